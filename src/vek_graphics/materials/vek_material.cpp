/*
 * Owns a material's stages, node map, layout and descriptor as counted pointers, where null means
 * that the part has not been created. The getMutable accessors create a part on first use, copying
 * clones it, and clearing or the release methods drop it. The GUID walks visit the base resource,
 * then the existing stages, and enter the node map only when recursive. Replacing GUIDs ends by
 * rebuilding that map, because its keys are the GUIDs of the nodes it holds.
 */
#include "vek_graphics/materials/vek_material.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

// A clone of p_source held by its new owner, or null for null.
template <typename I>
I* vek_cloneMaterialMember(const I* p_source)
{
    // Null stays null, so a copy does not gain parts that its source never created.
    if (p_source == nullptr) {
        return nullptr;
    }
    // The const_cast is there to call clone() on a const source. The dynamic_cast brings the
    // result back to the member's interface and gives null if the clone does not implement it,
    // which the assertion catches.
    I* copy = dynamic_cast<I*>(const_cast<I*>(p_source)->clone());
    VEK_ASSERT(copy != NULL);
    return copy;
}

// Takes the pointer by reference so that the owner's member itself becomes null. A second call
// then does nothing, and a later getMutable call sees that it must create a new object.
template <typename I>
void vek_releaseMaterialMember(I*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Material, WResource, MaterialReserved, getMaterialReserved,
                                        VEK_MATERIAL_CLASS_GUID, WResource::initObjectInterface())
VEK_DEFINE_CLASS_READ(Material)
VEK_DEFINE_CLASS_WRITE(Material)

void Material::init_Backwards()
{
    // The pointers are overwritten without a release, so they must hold no reference when this
    // runs; on a material in use, release_Backwards has to come first or the old parts leak.
    m_displacementStage = nullptr;
    m_baseColorStage = nullptr;
    m_lightingStage = nullptr;
    m_opacityStage = nullptr;
    m_emissiveStage = nullptr;
    m_discardAlphaThreshold = 0.0f;
    m_alphaMode = VEK_ALPHA_MODE_DEFAULT;
    m_shadingModel = VEK_SHADING_MODEL_LEGACY;
    m_nodes = nullptr;
    m_vertexAttributesLayout = nullptr;
    m_uniformBufferDescriptor = nullptr;
    m_materialNodesWithTextures = nullptr;
}

// Leaves the members dangling: init_Backwards or the end of the object follows.
void Material::release_Backwards()
{
    // Each call also sets its member to null, so a repeated run drops no reference twice. The
    // threshold, alpha mode and shading model keep their old values until init_Backwards resets
    // them.
    vek_releaseMaterialMember(m_displacementStage);
    vek_releaseMaterialMember(m_baseColorStage);
    vek_releaseMaterialMember(m_lightingStage);
    vek_releaseMaterialMember(m_opacityStage);
    vek_releaseMaterialMember(m_emissiveStage);
    vek_releaseMaterialMember(m_nodes);
    vek_releaseMaterialMember(m_vertexAttributesLayout);
    vek_releaseMaterialMember(m_uniformBufferDescriptor);
    vek_releaseMaterialMember(m_materialNodesWithTextures);
}

// Runs on a cleared material: every member is null.
void Material::copy_Backwards(const Material* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WResource::copy_Backwards(p_src);
    // Parts are cloned rather than shared, so changing a stage of the copy leaves the source's
    // stage alone. The assignments release nothing, which is why the members must be null
    // beforehand.
    m_displacementStage = vek_cloneMaterialMember(p_src->m_displacementStage);
    m_baseColorStage = vek_cloneMaterialMember(p_src->m_baseColorStage);
    m_lightingStage = vek_cloneMaterialMember(p_src->m_lightingStage);
    m_opacityStage = vek_cloneMaterialMember(p_src->m_opacityStage);
    m_emissiveStage = vek_cloneMaterialMember(p_src->m_emissiveStage);
    m_nodes = vek_cloneMaterialMember(p_src->m_nodes);
    m_vertexAttributesLayout = vek_cloneMaterialMember(p_src->m_vertexAttributesLayout);
    m_uniformBufferDescriptor = vek_cloneMaterialMember(p_src->m_uniformBufferDescriptor);
    // m_materialNodesWithTextures is left out on purpose: it stays null in the copy until
    // relocateMaterialNodes builds it from m_nodes.
    m_discardAlphaThreshold = p_src->m_discardAlphaThreshold;
    m_alphaMode = p_src->m_alphaMode;
    m_shadingModel = p_src->m_shadingModel;
}

void Material::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WResource::collectResourceGUIDReferences(p_recursive, p_references);
    const IObject* stages[] = {m_displacementStage, m_baseColorStage, m_lightingStage, m_opacityStage,
                               m_emissiveStage};
    // Stages are visited whatever p_recursive says, which is only passed on to them; those not
    // created yet are null and skipped.
    for (const IObject* stage : stages) {
        if (stage != nullptr) {
            stage->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
    // The nodes are reached only by a recursive walk, unlike the stages above.
    if (p_recursive && m_nodes != nullptr) {
        m_nodes->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

void Material::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // Same order and same recursion rule as collectResourceGUIDReferences. Nothing here filters
    // duplicates out of p_guids.
    WResource::collectGUIDsWhereAvailable(p_recursive, p_guids);
    const IObject* stages[] = {m_displacementStage, m_baseColorStage, m_lightingStage, m_opacityStage,
                               m_emissiveStage};
    for (const IObject* stage : stages) {
        if (stage != nullptr) {
            stage->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    if (p_recursive && m_nodes != nullptr) {
        m_nodes->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

void Material::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WResource::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    IObject* stages[] = {m_displacementStage, m_baseColorStage, m_lightingStage, m_opacityStage, m_emissiveStage};
    for (IObject* stage : stages) {
        if (stage != nullptr) {
            stage->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    if (p_recursive && m_nodes != nullptr) {
        m_nodes->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        // The nodes may carry new GUIDs by now while the map still files them under the old ones.
        // Without this step, a node changed from G1 to G2 would still sit under G1, and
        // MaterialNodeBinder, searching for G2, would not find it.
        rekeyNodes();
    }
}

// Every node goes under its current GUID, in the old order; a node whose
// GUID an earlier one took is dropped.
void Material::rekeyNodes()
{
    // A second map is filled instead of changing keys in place, so the iteration over m_nodes is
    // not disturbed.
    IHashMapOfObjects<GUID_t>* nodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(nodes != NULL);
    for (IHashMapOfObjects<GUID_t>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        // pushBack fails when the key is already present. If two nodes were both mapped to G1, the
        // one that comes first in the old order stays and the second is dropped with this warning.
        if (!nodes->pushBack(it->m_second->getGUID(), it->m_second, nullptr)) {
            VEK_LOG_WARN("Material %s: node of class %s dropped, its GUID is taken by another node",
                         getName().getData(), it->m_second->getClassName().getData());
        }
    }
    // The old map goes only after the loop has read all of it. Callers that kept a pointer from
    // getNodes or getMutableNodes must fetch it again, since the material now uses a different map
    // object.
    m_nodes->release();
    m_nodes = nodes;
}

// The member pattern of the stages and the two layouts: const getter,
// getMutable (created on first use) and release.
#define VEK_DEFINE_MATERIAL_MEMBER(p_interface, p_name, p_member)      \
    const p_interface* Material::get##p_name() const                    \
    {                                                                   \
        return p_member;                                                \
    }                                                                   \
    p_interface* Material::getMutable##p_name(bool_t p_addRef)          \
    {                                                                   \
        if (p_member == nullptr) {                                      \
            p_member = vek_createObject<p_interface>();                 \
            VEK_ASSERT(p_member != NULL);                               \
        }                                                               \
        if (p_addRef) {                                                 \
            p_member->addRef();                                         \
        }                                                               \
        return p_member;                                                \
    }                                                                   \
    void Material::release##p_name()                                    \
    {                                                                   \
        vek_releaseMaterialMember(p_member);                            \
    }

// The const getter returns null until the part exists, whereas getMutable creates it and so
// changes the material. With a nonzero p_addRef the caller receives a reference of its own and
// must release it; with zero the pointer is borrowed from the material. After a release call the
// next getMutable starts with a new object.
VEK_DEFINE_MATERIAL_MEMBER(IDisplacementMaterialStage, DisplacementStage, m_displacementStage)
VEK_DEFINE_MATERIAL_MEMBER(IBaseColorMaterialStage, BaseColorStage, m_baseColorStage)
VEK_DEFINE_MATERIAL_MEMBER(ILightingMaterialStage, LightingStage, m_lightingStage)
VEK_DEFINE_MATERIAL_MEMBER(IOpacityMaterialStage, OpacityStage, m_opacityStage)
VEK_DEFINE_MATERIAL_MEMBER(IEmissiveMaterialStage, EmissiveStage, m_emissiveStage)
VEK_DEFINE_MATERIAL_MEMBER(IHashMapOfObjects<GUID_t>, Nodes, m_nodes)
VEK_DEFINE_MATERIAL_MEMBER(IVertexAttributesLayout, VertexAttributesLayout, m_vertexAttributesLayout)
VEK_DEFINE_MATERIAL_MEMBER(IUniformBufferDescriptor, UniformBufferDescriptor, m_uniformBufferDescriptor)

#undef VEK_DEFINE_MATERIAL_MEMBER

// A null source leaves an empty map. The map's own copy keeps everything
// when it is handed the map itself.
void Material::setNodesItems(const IHashMapOfObjects<GUID_t>* p_nodes, bool_t p_deep)
{
    // Zero asks for no extra reference, so there is nothing to release here. The call also creates
    // a missing map, even when the source is null.
    IHashMapOfObjects<GUID_t>* nodes = getMutableNodes(0);
    if (p_nodes == nullptr) {
        nodes->clear();
        return;
    }
    nodes->copy(p_nodes, p_deep);
}

// Null until relocateMaterialNodes has run on a material that has a node map.
const IListOfObjects* Material::getMaterialNodesWithTextures() const
{
    return m_materialNodesWithTextures;
}

IListOfObjects* Material::getMutableMaterialNodesWithTextures(bool_t p_addRef)
{
    // Unlike the getMutable methods generated above, this one does not create the list, so
    // p_addRef has no effect while it is null.
    if (p_addRef && m_materialNodesWithTextures != nullptr) {
        m_materialNodesWithTextures->addRef();
    }
    return m_materialNodesWithTextures;
}

float Material::getDiscardAlphaThreshold() const
{
    return m_discardAlphaThreshold;
}

void Material::setDiscardAlphaThreshold(float p_threshold)
{
    m_discardAlphaThreshold = p_threshold;
}

AlphaModeEnum Material::getAlphaMode() const
{
    return m_alphaMode;
}

void Material::setAlphaMode(AlphaModeEnum p_alphaMode)
{
    // The cast to unsigned lets one comparison reject both ends: -1 becomes 4294967295 and fails
    // like any value above the last mode. This relies on VEK_ALPHA_MODE_BLEND being the highest
    // enumerator. An unchanged value also returns early, so the changed flag is raised only for a
    // real change.
    if (static_cast<uint32_t>(p_alphaMode) > VEK_ALPHA_MODE_BLEND || p_alphaMode == m_alphaMode) {
        return;
    }
    m_alphaMode = p_alphaMode;
    setChanged(1);
}

ShadingModelEnum Material::getShadingModel() const
{
    return m_shadingModel;
}

void Material::setShadingModel(ShadingModelEnum p_shadingModel)
{
    // Same test as in setAlphaMode: a shading model added after
    // VEK_SHADING_MODEL_METALLIC_ROUGHNESS is ignored until this bound is moved.
    if (static_cast<uint32_t>(p_shadingModel) > VEK_SHADING_MODEL_METALLIC_ROUGHNESS ||
        p_shadingModel == m_shadingModel) {
        return;
    }
    m_shadingModel = p_shadingModel;
    setChanged(1);
}

}  // namespace vek
