#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"

namespace vek {

void VulkanGraphicsDevice::pushMaterialTextureMatrix(VkCommandBuffer p_commandBuffer, IDrawingAttribute* p_attribute,
                                                     uint32_t p_textureWidth, uint32_t p_textureHeight,
                                                     const Rect<float>* p_rect, bool_t)
{
    if (p_attribute == nullptr || p_rect == nullptr) {
        return;
    }
    const UVMapping2D& mapping = p_attribute->getUVMapping();
    // The texture lies in drawing space through the mapping's transform and
    // the display scaling, with its texel (0, 0) at the rectangle's corner
    // moved by the origin. The shaders multiply a drawing point by the
    // pushed matrix (GLSL's column-major mat3 of the nine values) to find
    // its texel, so the matrix is the way back: the inverse of the
    // transform and scaling after the move to the texture's corner. (The
    // inverse transpose of transform x scaling x translation would leave
    // the translation out of that product's x and y.)
    Matrix3x3<float> m = mapping.transform;
    const float scaling = float(vek_vulkanAttributeDisplayScaling(p_attribute));
    m.scale(Vector2<float>(mapping.hDisplayScaling ? scaling : 1.0f, mapping.vDisplayScaling ? scaling : 1.0f));
    m.invert();
    const ExtVector2<float> origin = mapping.origin;
    Vector2<float> o(0.0f, 0.0f);
    origin.solveVector(o, Vector2<float>(0.0f, 0.0f),
                       Rect<float>(0.0f, 0.0f, float(p_textureWidth), float(p_textureHeight)));
    m.translate(Vector2<float>(-p_rect->x - o.x, -p_rect->y - o.y));
    // textureMatrixV0 to textureMatrixV8 lie next to each other: one push.
    static_assert(sizeof(m.v) == 9 * sizeof(float), "nine contiguous floats");
    m_vk.vkCmdPushConstants(p_commandBuffer, m_vkPipelineLayout,
                            VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 64, sizeof(m.v), m.v);
}

}  // namespace vek
