/*
 * Hands out material descriptor sets during one 2D recording, writing each distinct combination of
 * attribute, transform and path buffers once where it can. A request goes first to the last entry
 * used, then to the device's table, and only then to a full write, whose result is stored for
 * later records. Materials that are null or belong to another device bypass the table.
 */
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d_material_sets.h"

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace {

// No texture is this wide: the size outputs still hold it when the full
// write bound none.
const uint32_t g_materialSetsUnsized = 0xFFFFFFFFu;

}  // namespace

namespace vek {

VulkanRecording2DMaterialSets::VulkanRecording2DMaterialSets(VulkanGraphicsDevice& p_device, VkDescriptorPool p_pool,
                                                             VulkanUniformBuffer* p_environment)
    : m_device(p_device),
      m_pool(p_pool),
      m_environment(p_environment),
      m_written(p_device.m_materialSetTable),
      m_lastKey(),
      m_last(nullptr),
      m_lastMaterial(nullptr),
      m_lastMaterialHere(0)
{
    // The table belongs to the device and may still name sets of an earlier recording. Creating a
    // second object on the same device empties it under the first one, so their use must not
    // overlap.
    m_written.clear();
}

void VulkanRecording2DMaterialSets::write(VkDescriptorSet_T*& p_set, IDrawingAttribute* p_attribute,
                                          VulkanMaterial* p_material, VulkanUniformBuffer* p_transform,
                                          uint32_t& p_textureWidth, uint32_t& p_textureHeight,
                                          VulkanStorageBuffer* p_contours, VulkanStorageBuffer* p_segments)
{
    // A material of another device is refused with a warning per record:
    // such sets are not shared.
    if (p_material != m_lastMaterial) {
        // The starting state, a null material marked as not this device's, already agrees with
        // this test.
        m_lastMaterial = p_material;
        m_lastMaterialHere = p_material != nullptr && p_material->vulkanDevice() == &m_device;
    }
    if (!m_lastMaterialHere) {
        writeFull(p_set, p_attribute, p_transform, p_textureWidth, p_textureHeight, p_contours, p_segments);
        return;
    }
    const Key key{p_attribute, p_transform, p_contours, p_segments};
    // A null m_last, as at the start, sends the request to the table.
    Written* written = m_last != nullptr && m_lastKey == key ? m_last : nullptr;
    if (written == nullptr) {
        written = m_written.find(key);
    }
    if (written != nullptr) {
        p_set = written->m_set;
        // Without a bound texture the caller's sizes stay as they were, just as after a full
        // write.
        if (written->m_sized) {
            p_textureWidth = written->m_width;
            p_textureHeight = written->m_height;
        }
        m_lastKey = key;
        m_last = written;
        return;
    }
    // Written to locals first, so that an untouched width shows that no texture was bound.
    uint32_t width = g_materialSetsUnsized;
    uint32_t height = g_materialSetsUnsized;
    // A refused write is not stored: the next record with this key tries again, and the caller's
    // sizes stay unchanged.
    if (!writeFull(p_set, p_attribute, p_transform, width, height, p_contours, p_segments)) {
        return;
    }
    Written entry{p_set, width != g_materialSetsUnsized, width, height};
    if (entry.m_sized) {
        p_textureWidth = width;
        p_textureHeight = height;
    }
    // m_last is replaced by the pointer from insert, so no entry pointer obtained before the
    // insert is used after it.
    m_lastKey = key;
    m_last = m_written.insert(key, entry);
}

bool_t VulkanRecording2DMaterialSets::writeFull(VkDescriptorSet_T*& p_set, IDrawingAttribute* p_attribute,
                                                VulkanUniformBuffer* p_transform, uint32_t& p_textureWidth,
                                                uint32_t& p_textureHeight, VulkanStorageBuffer* p_contours,
                                                VulkanStorageBuffer* p_segments)
{
    VulkanUniformBuffer* material = const_cast<VulkanUniformBuffer*>(
        vek_classObjectOf<VulkanUniformBuffer>(p_attribute->getMutableDeviceUniformBuffer(0)));
    if (!m_device.initDescriptorSetForMaterial(m_environment, p_transform, material, p_textureWidth, p_textureHeight,
                                               p_attribute, m_pool, p_set, p_contours, p_segments)) {
        return 0;
    }
    // Runs only after the first step succeeded, since it works on the set that step put in p_set.
    vek_vulkanCompleteMaterialSet(m_device, p_set, p_attribute);
    return 1;
}

}  // namespace vek
