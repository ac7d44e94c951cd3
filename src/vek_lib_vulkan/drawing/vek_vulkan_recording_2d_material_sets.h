// The material sets of one 2D recording. Records that name the same
// attribute, transform buffer and path buffers would get sets of the same
// contents: the first one's set is written in full (initDescriptorSetForMaterial,
// then the completion of its other bindings), every later one takes that
// set (sets are not changed after the recording) and the texture size the
// first one found.
#ifndef VEK_LIB_VULKAN_DRAWING_VEK_VULKAN_RECORDING_2D_MATERIAL_SETS_H
#define VEK_LIB_VULKAN_DRAWING_VEK_VULKAN_RECORDING_2D_MATERIAL_SETS_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_material_set_table.h"

#include <cstdint>

namespace vek {

class IDrawingAttribute;
class VulkanGraphicsDevice;
class VulkanStorageBuffer;
class VulkanMaterial;
class VulkanUniformBuffer;

class VulkanRecording2DMaterialSets {
public:
    VulkanRecording2DMaterialSets(VulkanGraphicsDevice& p_device, VkDescriptorPool p_pool,
                                  VulkanUniformBuffer* p_environment);

    // Fills p_set for a record drawn with p_attribute, whose device material
    // is p_material (a set of a material of another device is written
    // without being shared). The texture size is written only when a
    // texture is bound, as the full write does.
    void write(VkDescriptorSet_T*& p_set, IDrawingAttribute* p_attribute, VulkanMaterial* p_material,
               VulkanUniformBuffer* p_transform, uint32_t& p_textureWidth, uint32_t& p_textureHeight,
               VulkanStorageBuffer* p_contours, VulkanStorageBuffer* p_segments);

private:
    using Key = VulkanMaterialSetKey;
    using Written = VulkanWrittenMaterialSet;

    // The full write of a new set; false (nothing written, as logged) when refused.
    bool_t writeFull(VkDescriptorSet_T*& p_set, IDrawingAttribute* p_attribute, VulkanUniformBuffer* p_transform,
                     uint32_t& p_textureWidth, uint32_t& p_textureHeight, VulkanStorageBuffer* p_contours,
                     VulkanStorageBuffer* p_segments);

    VulkanGraphicsDevice& m_device;
    VkDescriptorPool m_pool;
    VulkanUniformBuffer* m_environment;
    // The device's kept table, emptied for this recording.
    VulkanMaterialSetTable& m_written;
    // The last key found: runs of records of one attribute skip the lookup.
    Key m_lastKey;
    Written* m_last;
    // The material asked about last and whether it is this device's.
    VulkanMaterial* m_lastMaterial;
    bool_t m_lastMaterialHere;
};

}  // namespace vek

#endif
