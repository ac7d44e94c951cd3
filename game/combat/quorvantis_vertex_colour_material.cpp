/*
 * Builds the parts of a material coloured by its vertices alone. The node from
 * createVertexColourNode reads COLOR1, which addCombatVertexAttributes has to put into the same
 * material's layout, and createMaterialAttribute wraps the device material made from it for
 * drawing.
 */
#include "game/combat/quorvantis_vertex_colour_material.h"

#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace quorvantis {

vek::IColorRGBAMaterialNode* createVertexColourNode()
{
    vek::IColorRGBAMaterialNode* node = vek_createObject<vek::IColorRGBAMaterialNode>();
    if (node != nullptr) {
        // The input is redirected to a vertex attribute, so the colour comes from each vertex and
        // not from a constant in the node.
        vek::MaterialInput<vek::ColorRGBA<float>>& value = node->getMutableValue();
        value.inputType = vek::VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE;
        value.inputIndex = vek::VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1;
    }
    return node;
}

void addCombatVertexAttributes(vek::IMaterial* p_material, bool p_texCoords)
{
    vek::IVertexAttributesLayout* layout = p_material->getMutableVertexAttributesLayout(0);
    // The order of insertion has to follow the fields of the vertex struct, as in
    // RocketModel::Vertex, where the position comes before the colour.
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, vek::VEK_VARIABLE_COLOR_RGBA_FLOAT, 0, 1);
    if (p_texCoords) {
        layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, vek::VEK_VARIABLE_VECTOR2_FLOAT, 0,
                                      1);
    }
}

vek::IMaterialGraphicsAttribute* createMaterialAttribute(vek::IDeviceMaterial* p_deviceMaterial)
{
    // Passing a failed device material on is allowed and gives null.
    if (p_deviceMaterial == nullptr) {
        return nullptr;
    }
    vek::IMaterialGraphicsAttribute* attribute = vek_createObject<vek::IMaterialGraphicsAttribute>();
    if (attribute != nullptr) {
        attribute->setDeviceMaterial(p_deviceMaterial);
    }
    return attribute;
}

}  // namespace quorvantis
