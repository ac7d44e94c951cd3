// The material sets one 2D recording has written, by the inputs that made
// them: a table the device keeps from one recording to the next (emptied by
// each, its storage grown only).
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_MATERIAL_SET_TABLE_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_MATERIAL_SET_TABLE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_stamped_table.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstddef>
#include <cstdint>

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

struct VulkanMaterialSetKeyHash {
    uint64_t operator()(const VulkanMaterialSetKey& p_key) const
    {
        uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(p_key.m_attribute));
        hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(p_key.m_transform))) * 0x9E3779B97F4A7C15ull;
        hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(p_key.m_contours))) * 0x9E3779B97F4A7C15ull;
        return (hash ^ uint64_t(reinterpret_cast<uintptr_t>(p_key.m_segments))) * 0x9E3779B97F4A7C15ull;
    }
};

using VulkanMaterialSetTable =
    StampedTable<VulkanMaterialSetKey, VulkanWrittenMaterialSet, VulkanMaterialSetKeyHash, 16>;

}  // namespace vek

#endif
