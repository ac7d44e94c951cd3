/*
 * Gives the texture base and its three dimension levels their copy, read and write steps through
 * shared class macros. Calls run up the class chain: a dimension level hands each one to Texture,
 * and Texture hands it to WResource, with arguments and result passed through unchanged. The
 * forwarding bodies here neither read nor write a field of their own.
 */
#include "vek_graphics/textures/vek_texture.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

// The last argument is where Texture differs from its dimension levels in more than names: it
// passes WResource::initObjectInterface(), while they pass (void)0, an expression that does
// nothing.
VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Texture, WResource, TextureReserved, getTextureReserved,
                                        VEK_TEXTURE_CLASS_GUID, WResource::initObjectInterface())
VEK_DEFINE_STATELESS_CLASS_STEPS(Texture, WResource::copy_Backwards(p_src))
VEK_DEFINE_CLASS_READ(Texture)
VEK_DEFINE_CLASS_WRITE(Texture)

bool_t Texture::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // WResource's result is returned as it is, so a failed resource read fails the texture read.
    return WResource::readSerialized_Backwards(p_deserializer);
}

// p_hasObjectMembers goes on by reference, so a change WResource makes to it reaches this method's
// caller. A field added to the stream here needs its counterpart at the same place in the read
// method above.
bool_t Texture::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                          bool_t& p_hasObjectMembers)
{
    return WResource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

// The three dimension levels add nothing but their private part.
#define VEK_DEFINE_TEXTURE_LEVEL(p_class, p_part, p_accessor, p_guid)                                         \
    VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(p_class, Texture, p_part, p_accessor, p_guid, (void)0)            \
    VEK_DEFINE_STATELESS_CLASS_STEPS(p_class, Texture::copy_Backwards(p_src))                                 \
    VEK_DEFINE_CLASS_READ(p_class)                                                                            \
    VEK_DEFINE_CLASS_WRITE(p_class)                                                                           \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                   \
    {                                                                                                         \
        return Texture::readSerialized_Backwards(p_deserializer);                                             \
    }                                                                                                         \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, \
                                              bool_t& p_hasObjectMembers)                                     \
    {                                                                                                         \
        return Texture::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);   \
    }

// The class, private part, accessor and GUID of one line must belong to the same dimension level,
// as the macro pastes them into one set of definitions.
VEK_DEFINE_TEXTURE_LEVEL(Texture1D, Texture1DReserved, getTexture1DReserved, VEK_TEXTURE_1D_CLASS_GUID)
VEK_DEFINE_TEXTURE_LEVEL(Texture2D, Texture2DReserved, getTexture2DReserved, VEK_TEXTURE_2D_CLASS_GUID)
VEK_DEFINE_TEXTURE_LEVEL(Texture3D, Texture3DReserved, getTexture3DReserved, VEK_TEXTURE_3D_CLASS_GUID)

#undef VEK_DEFINE_TEXTURE_LEVEL

}  // namespace vek
