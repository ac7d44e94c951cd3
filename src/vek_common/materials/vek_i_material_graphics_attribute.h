// The graphics attribute that gives an element a material: the material by
// GUID, per-element uniform values, per-slot texture and sampler settings,
// and the device objects the graphics engine resolved for the element.
#ifndef VEK_COMMON_MATERIALS_VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// The operations of IMaterialGraphicsAttribute after those of
// IGraphicsAttribute, in order (vek_operation_lists.h). Slot setters grow
// their array with default entries up to the slot; slots from
// VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT up are refused with a warning.
#define VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(X)                                                      \
    X(const GUIDReference<IMaterial>&, getMaterial, (), (), const)                                           \
    X(GUIDReference<IMaterial>&, getMutableMaterial, (), (), )                                               \
    /* Takes the GUID only: the reference is left without object, to be resolved again. */                  \
    X(void, setMaterial, (const GUIDReference<IMaterial>& p_material), (p_material), )                       \
    /* Never creates the buffer; adds a reference when asked and there is one. */                            \
    X(IUniformBuffer*, getMutableMaterialUniforms, (bool_t p_addReference), (p_addReference), )              \
    /* ExtendEnum values by slot. */                                                                         \
    X(const Array<int16_t>&, getExtendSlots, (), (), const)                                                  \
    X(bool_t, setExtendSlot, (uint32_t p_slot, int16_t p_extend), (p_slot, p_extend), )                      \
    X(void, clearExtendSlots, (), (), )                                                                      \
    /* InterpolationEnum values by slot. */                                                                  \
    X(const Array<int16_t>&, getFilteringSlots, (), (), const)                                               \
    X(bool_t, setFilteringSlot, (uint32_t p_slot, int16_t p_filtering), (p_slot, p_filtering), )             \
    X(void, clearFilteringSlots, (), (), )                                                                   \
    /* SubsamplingEnum values by slot. */                                                                    \
    X(const Array<int16_t>&, getSubsamplingSlots, (), (), const)                                             \
    X(bool_t, setSubsamplingSlot, (uint32_t p_slot, int16_t p_subsampling), (p_slot, p_subsampling), )       \
    X(void, clearSubsamplingSlots, (), (), )                                                                 \
    /* Run-time state of the graphics engine: never copied nor stored. */                                    \
    X(IDeviceMaterial*, getMutableDeviceMaterial, (bool_t p_addReference), (p_addReference), )               \
    X(void, setDeviceMaterial, (IDeviceMaterial * p_material), (p_material), )                               \
    X(IDeviceUniformBuffer*, getMutableDeviceUniformBuffer, (bool_t p_addReference), (p_addReference), )     \
    X(void, setDeviceUniformBuffer, (IDeviceUniformBuffer * p_buffer), (p_buffer), )                         \
    /* Entry i is the device texture of texture slot i; one reference held per non-null entry. */            \
    X(const Array<IDeviceTexture*>&, getDeviceTextures, (), (), const)                                       \
    X(Array<IDeviceTexture*>&, getMutableDeviceTextures, (), (), )                                           \
    /* Takes over one reference per non-null new entry, then releases each old non-null entry once. */      \
    X(void, setDeviceTextures, (const Array<IDeviceTexture*>& p_textures), (p_textures), )                   \
    X(MaterialGraphicsAttributeReserved*, getMaterialGraphicsAttributeReserved, (), (), )

namespace vek {

class IMaterial;
class IUniformBuffer;
class IDeviceMaterial;
class IDeviceUniformBuffer;
class IDeviceTexture;

// Slot numbers from this one up are refused by the slot setters and paths.
constexpr uint32_t VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT = 65536;

VEK_DECLARE_PRIVATE_PART(MaterialGraphicsAttributeReserved, MaterialGraphicsAttribute, SerializablePartSteps)

// Other names met for the same operations:
//   clearMaterialUniforms                    removeMaterialUniforms
//   getMaterialGraphicsAttributeReserved     getReserved
class IMaterialGraphicsAttribute : public virtual IGraphicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID; }

    VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IMaterialGraphicsAttribute* vek_createObject<vek::IMaterialGraphicsAttribute>()
{
    return vek_createGraphicsObjectFromSlot<vek::IMaterialGraphicsAttribute>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_MATERIAL_GRAPHICS_ATTRIBUTE, "MaterialGraphicsAttribute");
}

#endif
