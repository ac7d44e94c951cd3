// A 1D texture that carries its width in texels.
#ifndef VEK_COMMON_RENDERING_VEK_I_IMAGE_TEXTURE_1D_H
#define VEK_COMMON_RENDERING_VEK_I_IMAGE_TEXTURE_1D_H

#include "vek_common/rendering/vek_i_texture.h"

#include <cstdint>

#define VEK_I_IMAGE_TEXTURE_1D_OPERATIONS(X)                  \
    X(uint32_t, getWidth, (), (), const)                      \
    X(void, setWidth, (uint32_t p_width), (p_width), )        \
    X(ImageTexture1DReserved*, getImageTexture1DReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ImageTexture1DReserved, ImageTexture1D, SerializablePartSteps)

class IImageTexture1D : public virtual ITexture1D {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_IMAGE_TEXTURE_1D_CLASS_GUID; }

    VEK_I_IMAGE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IImageTexture1D* vek_createObject<vek::IImageTexture1D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IImageTexture1D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_1D, "ImageTexture1D");
}

#endif
