// A material resource: the graph of material nodes keyed by node GUID, the
// five stages that read it, a vertex-attributes layout, a uniform-buffer
// descriptor and three plain settings. Stages and nodes refer to nodes by
// GUID; relocateMaterialNodes binds those references to the node objects.
#ifndef VEK_COMMON_MATERIALS_VEK_I_MATERIAL_H
#define VEK_COMMON_MATERIALS_VEK_I_MATERIAL_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/resources/vek_i_resource.h"

#include <cstdint>

// The operations of IMaterial after IResource's, in order
// (vek_operation_lists.h). The getMutable operations create their member on
// first use and add a reference for the caller when p_addRef is true; the
// const getters never create.
#define VEK_I_MATERIAL_OPERATIONS(X)                                                                             \
    /* Binds stage and node references to the nodes of the map and gathers the image texture nodes. */         \
    X(void, relocateMaterialNodes, (), (), )                                                                     \
    /* The image texture nodes of the last relocation; null before one. */                                      \
    X(const IListOfObjects*, getMaterialNodesWithTextures, (), (), const)                                        \
    X(const IDisplacementMaterialStage*, getDisplacementStage, (), (), const)                                    \
    X(IDisplacementMaterialStage*, getMutableDisplacementStage, (bool_t p_addRef), (p_addRef), )                 \
    X(void, releaseDisplacementStage, (), (), )                                                                  \
    X(const IBaseColorMaterialStage*, getBaseColorStage, (), (), const)                                          \
    X(IBaseColorMaterialStage*, getMutableBaseColorStage, (bool_t p_addRef), (p_addRef), )                       \
    X(void, releaseBaseColorStage, (), (), )                                                                     \
    X(const ILightingMaterialStage*, getLightingStage, (), (), const)                                            \
    X(ILightingMaterialStage*, getMutableLightingStage, (bool_t p_addRef), (p_addRef), )                         \
    X(void, releaseLightingStage, (), (), )                                                                      \
    X(const IOpacityMaterialStage*, getOpacityStage, (), (), const)                                              \
    X(IOpacityMaterialStage*, getMutableOpacityStage, (bool_t p_addRef), (p_addRef), )                           \
    X(void, releaseOpacityStage, (), (), )                                                                       \
    X(const IEmissiveMaterialStage*, getEmissiveStage, (), (), const)                                            \
    X(IEmissiveMaterialStage*, getMutableEmissiveStage, (bool_t p_addRef), (p_addRef), )                         \
    X(void, releaseEmissiveStage, (), (), )                                                                      \
    X(float, getDiscardAlphaThreshold, (), (), const)                                                            \
    /* Unchecked; the changed flag stays. */                                                                     \
    X(void, setDiscardAlphaThreshold, (float p_threshold), (p_threshold), )                                      \
    X(const IHashMapOfObjects<GUID_t>*, getNodes, (), (), const)                                                 \
    X(IHashMapOfObjects<GUID_t>*, getMutableNodes, (bool_t p_addRef), (p_addRef), )                              \
    /* Replaces the map's items with p_nodes' (clones when p_deep, else the same objects). */                    \
    X(void, setNodesItems, (const IHashMapOfObjects<GUID_t>* p_nodes, bool_t p_deep), (p_nodes, p_deep), )       \
    X(void, releaseNodes, (), (), )                                                                              \
    X(const IVertexAttributesLayout*, getVertexAttributesLayout, (), (), const)                                  \
    X(IVertexAttributesLayout*, getMutableVertexAttributesLayout, (bool_t p_addRef), (p_addRef), )               \
    X(void, releaseVertexAttributesLayout, (), (), )                                                             \
    X(const IUniformBufferDescriptor*, getUniformBufferDescriptor, (), (), const)                                \
    X(IUniformBufferDescriptor*, getMutableUniformBufferDescriptor, (bool_t p_addRef), (p_addRef), )             \
    X(void, releaseUniformBufferDescriptor, (), (), )                                                            \
    /* Never creates the list. */                                                                                \
    X(IListOfObjects*, getMutableMaterialNodesWithTextures, (bool_t p_addRef), (p_addRef), )                     \
    X(MaterialReserved*, getMaterialReserved, (), (), )                                                          \
    X(AlphaModeEnum, getAlphaMode, (), (), const)                                                                \
    /* Ignores a value above 3; a new value sets the changed flag. */                                            \
    X(void, setAlphaMode, (AlphaModeEnum p_alphaMode), (p_alphaMode), )                                          \
    X(ShadingModelEnum, getShadingModel, (), (), const)                                                          \
    /* Ignores a value above 1; a new value sets the changed flag. */                                            \
    X(void, setShadingModel, (ShadingModelEnum p_shadingModel), (p_shadingModel), )

namespace vek {

class IDisplacementMaterialStage;
class IBaseColorMaterialStage;
class ILightingMaterialStage;
class IOpacityMaterialStage;
class IEmissiveMaterialStage;
class IVertexAttributesLayout;
class IUniformBufferDescriptor;

VEK_DECLARE_PRIVATE_PART(MaterialReserved, Material, SerializablePartSteps)

class IMaterial : public virtual IResource {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MATERIAL_CLASS_GUID; }

    VEK_I_MATERIAL_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IMaterial* vek_createObject<vek::IMaterial>()
{
    return vek_createGraphicsObjectFromSlot<vek::IMaterial>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_MATERIAL,
                                                            "Material");
}

#endif
