/*
 * Builds a material whose base colour comes from one node and has the graphics context turn it
 * into a device material. The colour function creates both objects, leaves the connection to the
 * shared wiring function, and gives up its own references before it returns the result.
 */
#include "game/interface/quorvantis_color_material.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

namespace quorvantis {

void addBaseColorNode(vek::IMaterial* p_material, vek::IMaterialNode* p_node, uint32_t p_output)
{
    p_material->getMutableNodes(0)->pushBack(p_node->getGUID(), p_node, nullptr);
    vek::IBaseColorMaterialStage* baseColor = p_material->getMutableBaseColorStage(0);
    // The stage names its source by pointer and by GUID, and that GUID is also the node's key in
    // the list above.
    baseColor->getMutableInput().setObjectAndOutput(p_node, p_node->getGUID(), p_output);
    baseColor->setEnabled(1);
}

vek::IDeviceMaterial* createColorDeviceMaterial(vek::IGraphicsContext* p_context, const vek::ColorRGBA<float>& p_color)
{
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    VEK_ASSERT(material != NULL);
    vek::IColorRGBAMaterialNode* colorMaterialNode = vek_createObject<vek::IColorRGBAMaterialNode>();
    VEK_ASSERT(colorMaterialNode != NULL);
    colorMaterialNode->getMutableValue().staticValue = p_color;
    addBaseColorNode(material, colorMaterialNode, 0);
    colorMaterialNode->release();
    material->relocateMaterialNodes();
    vek::IDeviceMaterial* deviceMaterial = p_context->createDeviceMaterial(material, nullptr);
    // Released whether or not a device material came back, so a null result takes the same path
    // out.
    material->release();
    return deviceMaterial;
}

}  // namespace quorvantis
