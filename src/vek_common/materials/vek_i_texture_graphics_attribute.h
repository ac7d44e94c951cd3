// The graphics attribute of an element that shows one texture without a
// material: the texture by GUID and, at run time, its device texture. The
// graphics attribute operations keep the base's answers.
#ifndef VEK_COMMON_MATERIALS_VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/values/vek_object_references.h"

// The operations of ITextureGraphicsAttribute after those of
// IGraphicsAttribute, in order.
#define VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_OPERATIONS(X)                                              \
    X(const GUIDReference<ITexture>&, getTexture, (), (), const)                                    \
    X(GUIDReference<ITexture>&, getMutableTexture, (), (), )                                        \
    /* Takes the GUID only: the reference is left without object, to be resolved again. */         \
    X(void, setTexture, (const GUIDReference<ITexture>& p_texture), (p_texture), )                  \
    /* Run-time state of the graphics engine: never copied nor stored. */                           \
    X(IDeviceTexture*, getMutableDeviceTexture, (bool_t p_addReference), (p_addReference), )        \
    X(void, setDeviceTexture, (IDeviceTexture * p_texture), (p_texture), )                          \
    X(TextureGraphicsAttributeReserved*, getTextureGraphicsAttributeReserved, (), (), )

namespace vek {

class ITexture;
class IDeviceTexture;

VEK_DECLARE_PRIVATE_PART(TextureGraphicsAttributeReserved, TextureGraphicsAttribute, SerializablePartSteps)

// Other names met for the same operations:
//   getTextureGraphicsAttributeReserved    getReserved
class ITextureGraphicsAttribute : public virtual IGraphicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXTURE_GRAPHICS_ATTRIBUTE_CLASS_GUID; }

    VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ITextureGraphicsAttribute* vek_createObject<vek::ITextureGraphicsAttribute>()
{
    return vek_createGraphicsObjectFromSlot<vek::ITextureGraphicsAttribute>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_TEXTURE_GRAPHICS_ATTRIBUTE, "TextureGraphicsAttribute");
}

#endif
