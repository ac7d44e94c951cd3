// The device-independent textures: resources a graphics device makes its
// device textures from. ITexture1D, ITexture2D and ITexture3D only add the
// accessor of their private part.
#ifndef VEK_COMMON_RENDERING_VEK_I_TEXTURE_H
#define VEK_COMMON_RENDERING_VEK_I_TEXTURE_H

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/resources/vek_i_resource.h"

// The operations of each texture interface after its base's, in order
// (vek_operation_lists.h).
#define VEK_I_TEXTURE_OPERATIONS(X) X(TextureReserved*, getTextureReserved, (), (), )
// The Reserved types named here are declared further down. That works because macro text is looked
// up only where the list is expanded, inside the interfaces.
#define VEK_I_TEXTURE_1D_OPERATIONS(X) X(Texture1DReserved*, getTexture1DReserved, (), (), )
#define VEK_I_TEXTURE_2D_OPERATIONS(X) X(Texture2DReserved*, getTexture2DReserved, (), (), )
#define VEK_I_TEXTURE_3D_OPERATIONS(X) X(Texture3DReserved*, getTexture3DReserved, (), (), )

namespace vek {

// These four declarations must stay ahead of the interfaces, whose accessors return pointers to
// the types. Each texture level has a private part of its own, reached by a differently named
// accessor, so a derived interface does not hide its base's.
VEK_DECLARE_PRIVATE_PART(TextureReserved, Texture, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(Texture1DReserved, Texture1D, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(Texture2DReserved, Texture2D, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(Texture3DReserved, Texture3D, SerializablePartSteps)

class ITexture : public virtual IResource {
public:
    // Static, so the interface named in the call picks the GUID, not the object's actual class.
    // Each derived interface hides this with its own version; one that left it out would silently
    // answer with its base's GUID.
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXTURE_CLASS_GUID; }

    VEK_I_TEXTURE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// Virtual inheritance keeps a single ITexture subobject in a class that reaches it by several
// paths, so converting to ITexture stays unambiguous.
class ITexture1D : public virtual ITexture {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXTURE_1D_CLASS_GUID; }

    VEK_I_TEXTURE_1D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class ITexture2D : public virtual ITexture {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXTURE_2D_CLASS_GUID; }

    VEK_I_TEXTURE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class ITexture3D : public virtual ITexture {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXTURE_3D_CLASS_GUID; }

    VEK_I_TEXTURE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A full specialization is an ordinary function, so it needs inline to be defined in a header that
// several sources include. It must also be visible before the first call that would instantiate
// the primary template for this type.
template <>
inline vek::ITexture* vek_createObject<vek::ITexture>()
{
    return vek_createGraphicsObjectFromSlot<vek::ITexture>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_TEXTURE, "Texture");
}

template <>
inline vek::ITexture1D* vek_createObject<vek::ITexture1D>()
{
    return vek_createGraphicsObjectFromSlot<vek::ITexture1D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_TEXTURE_1D, "Texture1D");
}

template <>
inline vek::ITexture2D* vek_createObject<vek::ITexture2D>()
{
    return vek_createGraphicsObjectFromSlot<vek::ITexture2D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_TEXTURE_2D, "Texture2D");
}

template <>
inline vek::ITexture3D* vek_createObject<vek::ITexture3D>()
{
    // Interface, slot and class name are paired by hand in each of these specializations, so a
    // copied one needs all three changed.
    return vek_createGraphicsObjectFromSlot<vek::ITexture3D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_TEXTURE_3D, "Texture3D");
}

#endif
