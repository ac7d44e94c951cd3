// Four of the five stage kinds a material holds one of each: displacement,
// base colour and opacity are the base stage under their own class; the
// emissive stage adds a mask reference and two flags.
#ifndef VEK_COMMON_MATERIALS_VEK_I_MATERIAL_STAGE_KINDS_H
#define VEK_COMMON_MATERIALS_VEK_I_MATERIAL_STAGE_KINDS_H

#include "vek_common/materials/vek_i_material_stage.h"

// The operations of each stage interface after IMaterialStage's, in order
// (vek_operation_lists.h).
#define VEK_I_DISPLACEMENT_MATERIAL_STAGE_OPERATIONS(X) \
    X(DisplacementMaterialStageReserved*, getDisplacementMaterialStageReserved, (), (), )
#define VEK_I_BASE_COLOR_MATERIAL_STAGE_OPERATIONS(X) \
    X(BaseColorMaterialStageReserved*, getBaseColorMaterialStageReserved, (), (), )
#define VEK_I_OPACITY_MATERIAL_STAGE_OPERATIONS(X) \
    X(OpacityMaterialStageReserved*, getOpacityMaterialStageReserved, (), (), )
// The setters store their argument unchanged and leave the changed flag
// alone; setMask assigns GUID and output index only.
#define VEK_I_EMISSIVE_MATERIAL_STAGE_OPERATIONS(X)                                      \
    X(const ExpressionNodeReference<IMaterialNode>&, getMask, (), (), const)             \
    X(ExpressionNodeReference<IMaterialNode>&, getMutableMask, (), (), )                 \
    X(void, setMask, (const ExpressionNodeReference<IMaterialNode>& p_mask), (p_mask), ) \
    X(bool_t, isFromEmission, (), (), const)                                             \
    X(void, setFromEmission, (bool_t p_fromEmission), (p_fromEmission), )                \
    X(bool_t, isRadiateLight, (), (), const)                                             \
    X(void, setRadiateLight, (bool_t p_radiateLight), (p_radiateLight), )                \
    X(EmissiveMaterialStageReserved*, getEmissiveMaterialStageReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DisplacementMaterialStageReserved, DisplacementMaterialStage, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(BaseColorMaterialStageReserved, BaseColorMaterialStage, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(OpacityMaterialStageReserved, OpacityMaterialStage, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(EmissiveMaterialStageReserved, EmissiveMaterialStage, SerializablePartSteps)

class IDisplacementMaterialStage : public virtual IMaterialStage {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DISPLACEMENT_MATERIAL_STAGE_CLASS_GUID; }

    VEK_I_DISPLACEMENT_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IBaseColorMaterialStage : public virtual IMaterialStage {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_BASE_COLOR_MATERIAL_STAGE_CLASS_GUID; }

    VEK_I_BASE_COLOR_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IOpacityMaterialStage : public virtual IMaterialStage {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_OPACITY_MATERIAL_STAGE_CLASS_GUID; }

    VEK_I_OPACITY_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IEmissiveMaterialStage : public virtual IMaterialStage {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EMISSIVE_MATERIAL_STAGE_CLASS_GUID; }

    VEK_I_EMISSIVE_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDisplacementMaterialStage* vek_createObject<vek::IDisplacementMaterialStage>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDisplacementMaterialStage>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DISPLACEMENT_MATERIAL_STAGE, "DisplacementMaterialStage");
}

template <>
inline vek::IBaseColorMaterialStage* vek_createObject<vek::IBaseColorMaterialStage>()
{
    return vek_createGraphicsObjectFromSlot<vek::IBaseColorMaterialStage>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_BASE_COLOR_MATERIAL_STAGE, "BaseColorMaterialStage");
}

template <>
inline vek::IOpacityMaterialStage* vek_createObject<vek::IOpacityMaterialStage>()
{
    return vek_createGraphicsObjectFromSlot<vek::IOpacityMaterialStage>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_OPACITY_MATERIAL_STAGE, "OpacityMaterialStage");
}

template <>
inline vek::IEmissiveMaterialStage* vek_createObject<vek::IEmissiveMaterialStage>()
{
    return vek_createGraphicsObjectFromSlot<vek::IEmissiveMaterialStage>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_EMISSIVE_MATERIAL_STAGE, "EmissiveMaterialStage");
}

#endif
