// The lighting stage of a material: the node outputs its surface is lit
// from (nine references) and the specular exponent and factor. Which of
// them count depends on the material's shading model.
#ifndef VEK_COMMON_MATERIALS_VEK_I_LIGHTING_MATERIAL_STAGE_H
#define VEK_COMMON_MATERIALS_VEK_I_LIGHTING_MATERIAL_STAGE_H

#include "vek_common/materials/vek_i_material_stage.h"

// The three operations of one reference member: const getter, getter for
// change in place, setter by assignment (GUID and output index only).
#define VEK_LIGHTING_REFERENCE_OPERATIONS(X, p_name)                             \
    X(const ExpressionNodeReference<IMaterialNode>&, get##p_name, (), (), const) \
    X(ExpressionNodeReference<IMaterialNode>&, getMutable##p_name, (), (), )     \
    X(void, set##p_name, (const ExpressionNodeReference<IMaterialNode>& p_reference), (p_reference), )

// The operations of ILightingMaterialStage after IMaterialStage's, in order
// (vek_operation_lists.h). The setters store their argument unchanged (the
// numbers have no range) and leave the changed flag alone. The private-part
// getter comes before the ambient-occlusion operations.
#define VEK_I_LIGHTING_MATERIAL_STAGE_OPERATIONS(X)                               \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, Ambient)                                 \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, Diffuse)                                 \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, Specular)                                \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, Metallic)                                \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, Roughness)                               \
    X(float, getShininess, (), (), const)                                         \
    X(void, setShininess, (float p_shininess), (p_shininess), )                   \
    X(float, getStrength, (), (), const)                                          \
    X(void, setStrength, (float p_strength), (p_strength), )                      \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, NormalMap)                               \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, HeightMap)                               \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, LightMap)                                \
    X(LightingMaterialStageReserved*, getLightingMaterialStageReserved, (), (), ) \
    VEK_LIGHTING_REFERENCE_OPERATIONS(X, AmbientOcclusion)

namespace vek {

VEK_DECLARE_PRIVATE_PART(LightingMaterialStageReserved, LightingMaterialStage, SerializablePartSteps)

class ILightingMaterialStage : public virtual IMaterialStage {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LIGHTING_MATERIAL_STAGE_CLASS_GUID; }

    VEK_I_LIGHTING_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ILightingMaterialStage* vek_createObject<vek::ILightingMaterialStage>()
{
    return vek_createGraphicsObjectFromSlot<vek::ILightingMaterialStage>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_LIGHTING_MATERIAL_STAGE, "LightingMaterialStage");
}

#endif
