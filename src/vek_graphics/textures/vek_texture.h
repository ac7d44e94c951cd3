// The texture base classes: resources through WResource, stored exactly as
// their resource members.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_TEXTURE_H
#define VEK_GRAPHICS_TEXTURES_VEK_TEXTURE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// Virtual inheritance leaves a derived texture with a single ITexture subobject, even where its
// own interface also derives virtually from ITexture.
class Texture : public WResource, public virtual ITexture {
    VEK_STORED_CLASS_MEMBERS(Texture)
    VEK_I_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    // A dimension level inherits this pointer and adds one of its own, so a Texture2D carries both
    // m_reservedTexture and m_reservedTexture2D.
    TextureReserved* m_reservedTexture;
};

class Texture1D : public Texture, public virtual ITexture1D {
    VEK_STORED_CLASS_MEMBERS(Texture1D)
    VEK_I_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    // Separate from m_reservedTexture, which is private to Texture and cannot be reached by name
    // from here.
    Texture1DReserved* m_reservedTexture1D;
};

class Texture2D : public Texture, public virtual ITexture2D {
    VEK_STORED_CLASS_MEMBERS(Texture2D)
    VEK_I_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Texture2DReserved* m_reservedTexture2D;
};

class Texture3D : public Texture, public virtual ITexture3D {
    VEK_STORED_CLASS_MEMBERS(Texture3D)
    VEK_I_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Texture3DReserved* m_reservedTexture3D;
};

}  // namespace vek

#endif
