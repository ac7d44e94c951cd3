// A material whose base colour a colour node reads from one member of the
// material's uniform block, as the device tests build their materials.
#ifndef VEK_TEST_UNIFORM_COLOR_MATERIAL_H
#define VEK_TEST_UNIFORM_COLOR_MATERIAL_H

#include <cstdint>

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

// Feeds p_material's base colour from member p_colorIndex of its uniform
// block "material" (type "materialUBO"), and returns that block's
// descriptor, to which the caller appends the members.
inline vek::IUniformBufferDescriptor* feedBaseColorFromUniform(vek::IMaterial* p_material, uint32_t p_colorIndex)
{
    vek::IColorRGBAMaterialNode* node = vek_createObject<vek::IColorRGBAMaterialNode>();
    vek::MaterialInput<vek::ColorRGBA<float>>& input = node->getMutableValue();
    input.inputType = vek::VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
    input.inputIndex = p_colorIndex;
    p_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    vek::IBaseColorMaterialStage* baseColor = p_material->getMutableBaseColorStage(0);
    baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
    baseColor->setEnabled(1);
    node->release();
    vek::IUniformBufferDescriptor* descriptor = p_material->getMutableUniformBufferDescriptor(0);
    descriptor->setName(vek::String("material"));
    descriptor->setTypeName(vek::String("materialUBO"));
    return descriptor;
}

}  // namespace vek_test

#endif
