/*
 * Reads from drawing attributes what the 2D recording needs: the Vulkan material behind an
 * attribute, the stroke radius, and the path quad grown by that radius.
 */
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_graphics/attributes/vek_material_texture_matrix.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace vek {

const char* const g_vulkanEnd2DSignature =
    "virtual void vek::VulkanGraphicsDevice::endCommandBuffer2D(vek::IDeviceCommandBuffer2D*)";

VulkanMaterial* vek_vulkanMaterialOf(IDrawingAttribute* p_attribute)
{
    if (p_attribute == nullptr) {
        return nullptr;
    }
    return const_cast<VulkanMaterial*>(vek_classObjectOf<VulkanMaterial>(p_attribute->getMutableDeviceMaterial(0)));
}

// p_stroke must not be null; vek_vulkanPathQuad checks it before calling.
float vek_vulkanStrokeRadius(IDrawingAttribute* p_stroke)
{
    const float thickness = p_stroke->getThickness();
    // The floor applies before display scaling: thickness 0.4 gives 0.5, and a scaling of 2 then
    // makes it 1.
    float radius = thickness > 1.0f ? 0.5f * thickness : 0.5f;
    if (p_stroke->isThicknessDS()) {
        radius *= float(vek_drawingAttributeDisplayScaling(p_stroke));
    }
    return radius;
}

Rect<float> vek_vulkanPathQuad(const Rect<float>& p_pathBounds, IDrawingAttribute* p_stroke)
{
    Rect<float> quad = p_pathBounds;
    if (p_stroke == nullptr) {
        return quad;
    }
    float half = vek_vulkanStrokeRadius(p_stroke);
    if (p_stroke->getLineJoin() == VEK_LINE_JOIN_MITER) {
        half *= 10.0f;
    }
    // With an unscaled miter stroke of thickness 4, half is 2 * 10 = 20: x = 10, width = 100
    // become x = -10, width = 140.
    quad.x -= half;
    quad.y -= half;
    quad.width += 2.0f * half;
    quad.height += 2.0f * half;
    return quad;
}

}  // namespace vek
