/*
 * Computes an attribute's 3x3 texture matrix for a texture size and a rectangle's origin, and
 * pushes it as constants for the vertex and fragment stages.
 */
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_graphics/attributes/vek_material_texture_matrix.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

void VulkanGraphicsDevice::pushMaterialTextureMatrix(VkCommandBuffer p_commandBuffer, IDrawingAttribute* p_attribute,
                                                     uint32_t p_textureWidth, uint32_t p_textureHeight,
                                                     const Rect<float>* p_rect, bool_t)
{
    // Nothing is pushed here, so the command buffer keeps the matrix values it had.
    if (p_attribute == nullptr || p_rect == nullptr) {
        return;
    }
    const Matrix3x3<float> m = vek_materialTextureMatrix(p_attribute, p_textureWidth, p_textureHeight,
                                                         Vector2<float>(p_rect->x, p_rect->y));
    // textureMatrixV0 to textureMatrixV8 lie next to each other: one push.
    static_assert(sizeof(m.v) == 9 * sizeof(float), "nine contiguous floats");
    // The 36 bytes fill offsets 64 to 99, between the 64-byte transform at 0 and the attribute
    // bits at 100 that the text recording pushes.
    m_vk.vkCmdPushConstants(p_commandBuffer, m_vkPipelineLayout,
                            VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 64, sizeof(m.v), m.v);
}

}  // namespace vek
