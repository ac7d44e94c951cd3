// Device-local buffers made during one pass whose contents go up together:
// their bytes are gathered and, at the end of the pass, copied through one
// staging buffer instead of one staging buffer each.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_STAGED_UPLOADS_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_STAGED_UPLOADS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

class VulkanBuffer;
class VulkanGraphicsDevice;

class VulkanStagedUploads {
public:
    explicit VulkanStagedUploads(VulkanGraphicsDevice& p_device) : m_device(p_device) {}
    VulkanStagedUploads(const VulkanStagedUploads&) = delete;
    VulkanStagedUploads& operator=(const VulkanStagedUploads&) = delete;
    // Commits what is still gathered.
    ~VulkanStagedUploads();

    // A new device-local buffer of p_usage holding p_size bytes, whose
    // contents (a copy of p_data, taken now) are uploaded by the commit.
    // The buffer is the caller's; a failed resize leaves it empty.
    VulkanBuffer* upload(uint32_t p_usage, const void* p_data, size_t p_size);
    // Records the copies of everything gathered (one staging buffer; each
    // buffer alone when it cannot be had) in the device's upload work.
    void commit();

private:
    struct Gathered {
        VulkanBuffer* m_buffer;
        size_t m_offset;
        size_t m_size;
    };

    VulkanGraphicsDevice& m_device;
    std::vector<uint8_t> m_bytes;
    std::vector<Gathered> m_gathered;
};

}  // namespace vek

#endif
