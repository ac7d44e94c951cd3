// A 3D texture that carries its width, height and depth in texels.
#ifndef VEK_COMMON_RENDERING_VEK_I_IMAGE_TEXTURE_3D_H
#define VEK_COMMON_RENDERING_VEK_I_IMAGE_TEXTURE_3D_H

#include "vek_common/rendering/vek_i_texture.h"

#include <cstdint>

// Each entry holds return type, name, parameter list, argument names and qualifier. The qualifier
// is empty for the setters and the private-part accessor, which are not const. Sizes are uint32_t
// throughout.
#define VEK_I_IMAGE_TEXTURE_3D_OPERATIONS(X)                  \
    X(uint32_t, getWidth, (), (), const)                      \
    X(void, setWidth, (uint32_t p_width), (p_width), )        \
    X(uint32_t, getHeight, (), (), const)                     \
    X(void, setHeight, (uint32_t p_height), (p_height), )     \
    X(uint32_t, getDepth, (), (), const)                      \
    X(void, setDepth, (uint32_t p_depth), (p_depth), )        \
    X(ImageTexture3DReserved*, getImageTexture3DReserved, (), (), )

namespace vek {

// Comes before the interface because the operation list names ImageTexture3DReserved in a return
// type when it is expanded there.
VEK_DECLARE_PRIVATE_PART(ImageTexture3DReserved, ImageTexture3D, SerializablePartSteps)

class IImageTexture3D : public virtual ITexture3D {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_IMAGE_TEXTURE_3D_CLASS_GUID; }

    VEK_I_IMAGE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IImageTexture3D* vek_createObject<vek::IImageTexture3D>()
{
    // __PRETTY_FUNCTION__ passes this specialization's own signature, so the requested interface
    // can be read from the text.
    return vek_createGraphicsObjectFromSlot<vek::IImageTexture3D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_3D, "ImageTexture3D");
}

#endif
