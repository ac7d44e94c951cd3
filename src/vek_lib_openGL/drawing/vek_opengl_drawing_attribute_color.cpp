/*
 * Reduces a drawing attribute to one flat colour by following it through its device material and
 * material to the base-colour stage and the node that feeds it. White is stored before the walk,
 * so a break in that chain returns 0 and leaves white. Once the colour node is found the result is
 * 1, whether the colour is static or comes from the attribute's uniform values.
 */
#include "vek_lib_openGL/drawing/vek_opengl_drawing_attribute_color.h"

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

bool_t vekOpenGLGetDrawingAttributeColor(IDrawingAttribute* p_drawingAttribute, ColorRGBA<float>& p_color)
{
    p_color = ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f);
    if (p_drawingAttribute == nullptr || !p_drawingAttribute->isEnabled()) {
        return 0;
    }
    IDeviceMaterial* deviceMaterial = p_drawingAttribute->getMutableDeviceMaterial(0);
    IMaterial* material = deviceMaterial != nullptr ? deviceMaterial->getMaterial(0) : nullptr;
    const IBaseColorMaterialStage* stage = material != nullptr ? material->getBaseColorStage() : nullptr;
    if (stage == nullptr || !stage->isEnabled()) {
        return 0;
    }
    IObject* object = stage->getInput().getObject();
    if (object == nullptr || object->getClassGUID() != VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID) {
        return 0;
    }
    const IColorRGBAMaterialNode* node = dynamic_cast<const IColorRGBAMaterialNode*>(object);
    if (node == nullptr) {
        return 0;
    }
    const MaterialInput<ColorRGBA<float>>& input = node->getValue();
    // The static colour goes in first and serves as the fallback: if the uniform buffer or the
    // value is missing, or the value has another type, the function still returns 1 with this
    // colour.
    p_color = input.staticValue;
    if (input.inputType != VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER) {
        return 1;
    }
    IDeviceUniformBuffer* deviceBuffer = p_drawingAttribute->getMutableDeviceUniformBuffer(0);
    IUniformBuffer* values = deviceBuffer != nullptr ? deviceBuffer->getUniformBuffer(0) : nullptr;
    VariableValue* value = values != nullptr ? values->getUniform(input.inputIndex) : nullptr;
    if (value != nullptr && value->getType() == VEK_VARIABLE_COLOR_RGBA_FLOAT) {
        p_color = value->getValueColorRGBAFloat();
    }
    return 1;
}

}  // namespace vek
