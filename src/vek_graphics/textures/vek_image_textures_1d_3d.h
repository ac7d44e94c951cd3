// The image textures that carry only their dimensions: "width" (1D), and
// "width", "height", "depth" (3D), uint32 each after the resource members.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_IMAGE_TEXTURES_1D_3D_H
#define VEK_GRAPHICS_TEXTURES_VEK_IMAGE_TEXTURES_1D_3D_H

#include "vek_common/rendering/vek_i_image_texture_1d.h"
#include "vek_common/rendering/vek_i_image_texture_3d.h"
#include "vek_graphics/textures/vek_texture.h"

#include <cstdint>

namespace vek {

class ImageTexture1D : public Texture1D, public virtual IImageTexture1D {
    VEK_STORED_CLASS_MEMBERS(ImageTexture1D)
    VEK_I_IMAGE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_width;
    ImageTexture1DReserved* m_reservedImageTexture1D;
};

class ImageTexture3D : public Texture3D, public virtual IImageTexture3D {
    VEK_STORED_CLASS_MEMBERS(ImageTexture3D)
    VEK_I_IMAGE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_depth;
    ImageTexture3DReserved* m_reservedImageTexture3D;
};

}  // namespace vek

#endif
