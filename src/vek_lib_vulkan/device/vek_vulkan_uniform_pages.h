// Small uniform blocks in slots of a few larger device-local buffers the
// device keeps (pages, each cut into slots of one power-of-two size), so a
// block costs no VkBuffer and memory block of its own. A slot given back
// while upload work is pending or a frame is being recorded may still be
// the target of a recorded copy or read by recorded draws: it is retired
// and taken again only after reclaim, which the device runs once that work
// has run or been dropped.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_UNIFORM_PAGES_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_UNIFORM_PAGES_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

class VulkanGraphicsDevice;

struct VulkanUniformSlot {
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    VkDeviceSize m_offset = 0;
    // Index of the slot size (the smallest size shifted left by it).
    uint32_t m_sizeClass = 0;
};

class VulkanUniformPages {
public:
    static constexpr size_t kPageSize = 64 * 1024;
    // Blocks larger than this keep a buffer of their own.
    static constexpr size_t kLargestSlot = 4096;
    static constexpr size_t kSmallestSlot = 16;
    static constexpr uint32_t kSizeClasses = 9;

    VulkanUniformPages() = default;
    VulkanUniformPages(const VulkanUniformPages&) = delete;
    VulkanUniformPages& operator=(const VulkanUniformPages&) = delete;

    // The slot size class for p_size bytes with slots aligned to
    // p_alignment (a power of two); false when such a block gets a buffer
    // of its own.
    static bool_t sizeClassOf(size_t p_size, size_t p_alignment, uint32_t& p_class);
    static size_t slotSize(uint32_t p_class, size_t p_alignment) { return p_alignment << p_class; }
    // The device's offset alignment of uniform descriptors, at least kSmallestSlot.
    static size_t slotAlignment(const VulkanGraphicsDevice& p_device);

    // A free slot of p_class, from a new page when none is free. False
    // (Vulkan failures logged) when no page can be made.
    bool_t take(VulkanGraphicsDevice& p_device, uint32_t p_class, VulkanUniformSlot& p_slot);
    // Frees p_slot, or retires it when p_mayBeUsed.
    void giveBack(const VulkanUniformSlot& p_slot, bool_t p_mayBeUsed);
    // The retired slots are free again.
    void reclaim();
    // Destroys every page (the device is idle); slots still out are lost.
    void release(VulkanGraphicsDevice& p_device);

    size_t getPageCount() const { return m_pages.size(); }
    size_t getFreeCount(uint32_t p_class) const { return p_class < kSizeClasses ? m_free[p_class].size() : 0; }
    size_t getRetiredCount() const { return m_retired.size(); }

private:
    struct Page {
        VkBuffer m_buffer;
        VkDeviceMemory m_memory;
    };
    // A new page cut into slots of p_class, all free.
    bool_t addPage(VulkanGraphicsDevice& p_device, uint32_t p_class);

    std::vector<Page> m_pages;
    std::vector<VulkanUniformSlot> m_free[kSizeClasses];
    std::vector<VulkanUniformSlot> m_retired;
};

}  // namespace vek

#endif
