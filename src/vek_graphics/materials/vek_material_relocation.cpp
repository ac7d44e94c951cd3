/*
 * Resolves the GUIDs in the enabled stages' references to nodes of the material's map, then
 * rebuilds the list of image texture nodes. The map must already be keyed by the nodes' current
 * GUIDs, because the binder finds them by key.
 */
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_graphics/materials/vek_material.h"
#include "vek_graphics/materials/vek_material_node_binder.h"

namespace vek {

// Binds the inputs of the enabled stages (base colour, displacement,
// opacity, emissive), then the nine references of an enabled lighting
// stage, then lists the image texture nodes. The changed flag stays.
void Material::relocateMaterialNodes()
{
    // This returns before the list is created, so getMaterialNodesWithTextures may still give null
    // afterwards.
    if (m_nodes == nullptr) {
        return;
    }
    // Shared by all stages, so the inputs of a node used by two stages are bound once.
    MaterialNodeBinder binder(m_nodes);
    IMaterialStage* stages[] = {m_baseColorStage, m_displacementStage, m_opacityStage, m_emissiveStage};
    for (IMaterialStage* stage : stages) {
        if (stage != nullptr && stage->isEnabled()) {
            binder.bind(stage->getMutableInput());
        }
    }
    if (m_lightingStage != nullptr && m_lightingStage->isEnabled()) {
        ILightingMaterialStage* lighting = m_lightingStage;
        ObjectInputGUIDReference* references[] = {
            &lighting->getMutableAmbient(),   &lighting->getMutableDiffuse(),   &lighting->getMutableSpecular(),
            &lighting->getMutableMetallic(),  &lighting->getMutableRoughness(), &lighting->getMutableNormalMap(),
            &lighting->getMutableHeightMap(), &lighting->getMutableLightMap(),  &lighting->getMutableAmbientOcclusion(),
        };
        for (ObjectInputGUIDReference* reference : references) {
            binder.bind(*reference);
        }
    }
    if (m_materialNodesWithTextures != nullptr) {
        // The list object is reused, so pointers to it held elsewhere stay valid.
        m_materialNodesWithTextures->clear();
    } else {
        m_materialNodesWithTextures = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_materialNodesWithTextures != NULL);
    }
    for (IHashMapOfObjects<GUID_t>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        // The scan covers the whole map, so texture nodes that no enabled stage reaches are listed
        // too.
        if (it->m_second != nullptr && it->m_second->getClassGUID() == VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            m_materialNodesWithTextures->pushBack(it->m_second);
        }
    }
}

}  // namespace vek
