// The material sets one 2D recording has written, by the inputs that made
// them: a table the device keeps from one recording to the next (emptied by
// each, its storage grown only). Open addressing; a slot is taken when it
// holds the stamp of the current filling.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_MATERIAL_SET_TABLE_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_MATERIAL_SET_TABLE_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

class IDrawingAttribute;
class VulkanStorageBuffer;
class VulkanUniformBuffer;

struct VulkanMaterialSetKey {
    IDrawingAttribute* m_attribute;
    VulkanUniformBuffer* m_transform;
    VulkanStorageBuffer* m_contours;
    VulkanStorageBuffer* m_segments;

    bool operator==(const VulkanMaterialSetKey& p_other) const
    {
        return m_attribute == p_other.m_attribute && m_transform == p_other.m_transform &&
               m_contours == p_other.m_contours && m_segments == p_other.m_segments;
    }
};

// A written set and the texture size its full write found (m_sized: one
// was bound).
struct VulkanWrittenMaterialSet {
    VkDescriptorSet m_set;
    bool_t m_sized;
    uint32_t m_width;
    uint32_t m_height;
};

class VulkanMaterialSetTable {
public:
    // Empties the table; its storage stays.
    void clear();
    // The entry of p_key, null when there is none.
    VulkanWrittenMaterialSet* find(const VulkanMaterialSetKey& p_key);
    // Adds p_entry under p_key, which the table does not hold; the new
    // entry. Entries found before may move.
    VulkanWrittenMaterialSet* insert(const VulkanMaterialSetKey& p_key, const VulkanWrittenMaterialSet& p_entry);
    size_t getSize() const { return m_count; }

private:
    struct Slot {
        VulkanMaterialSetKey m_key;
        VulkanWrittenMaterialSet m_entry;
        uint32_t m_stamp;
    };

    // The slot of p_key in m_slots (a power of two long): its own or the
    // free one where it would go.
    size_t slotOf(const VulkanMaterialSetKey& p_key) const;
    void grow();

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    // Slots of another stamp are free.
    uint32_t m_stamp = 1;
};

}  // namespace vek

#endif
