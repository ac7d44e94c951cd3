// The texture base classes: resources through WResource, stored exactly as
// their resource members.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_TEXTURE_H
#define VEK_GRAPHICS_TEXTURES_VEK_TEXTURE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// Declares a stored texture class p_class over p_base with its interface's
// operations p_operations.
#define VEK_TEXTURE_CLASS_MEMBERS(p_class)                                                                       \
public:                                                                                                          \
    p_class();                                                                                                   \
    ~p_class() override;                                                                                         \
    p_class(const p_class&) = delete;                                                                            \
    p_class& operator=(const p_class&) = delete;                                                                 \
                                                                                                                 \
    VEK_CLASS_IDENTITY                                                                                           \
    VEK_CLASS_CLEARING_AND_COPYING(p_class)                                                                      \
    bool_t readSerialized(IDeserializer* p_deserializer) override;                                               \
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;     \
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);                                              \
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,             \
                                     bool_t& p_hasObjectMembers);

class Texture : public WResource, public virtual ITexture {
    VEK_TEXTURE_CLASS_MEMBERS(Texture)
    VEK_I_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    TextureReserved* m_reservedTexture;
};

class Texture1D : public Texture, public virtual ITexture1D {
    VEK_TEXTURE_CLASS_MEMBERS(Texture1D)
    VEK_I_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Texture1DReserved* m_reservedTexture1D;
};

class Texture2D : public Texture, public virtual ITexture2D {
    VEK_TEXTURE_CLASS_MEMBERS(Texture2D)
    VEK_I_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Texture2DReserved* m_reservedTexture2D;
};

class Texture3D : public Texture, public virtual ITexture3D {
    VEK_TEXTURE_CLASS_MEMBERS(Texture3D)
    VEK_I_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Texture3DReserved* m_reservedTexture3D;
};

}  // namespace vek

#endif
