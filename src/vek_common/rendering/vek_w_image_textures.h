// The public wrappers of the image textures, one per dimension.
#ifndef VEK_COMMON_RENDERING_VEK_W_IMAGE_TEXTURES_H
#define VEK_COMMON_RENDERING_VEK_W_IMAGE_TEXTURES_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_image_texture_1d.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_image_texture_3d.h"
#include "vek_common/rendering/vek_w_texture.h"

namespace vek {

// Inherits the overrides of WTexture1D and adds the image ones. The copy and serialization steps
// are declared again here because this level has a reserved part of its own, apart from the
// texture's.
class WImageTexture1D : public WTexture1D, public virtual IImageTexture1D {
    VEK_WRAPPER_CLASS(WImageTexture1D, IImageTexture1D, ImageTexture1D)

    VEK_I_IMAGE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WImageTexture1D)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Built on WTexture2D in the same way; there is no common image texture wrapper, so an operation
// shared by the image textures has to be in all three lists.
class WImageTexture2D : public WTexture2D, public virtual IImageTexture2D {
    VEK_WRAPPER_CLASS(WImageTexture2D, IImageTexture2D, ImageTexture2D)

    VEK_I_IMAGE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WImageTexture2D)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// The 3D case, on WTexture3D; each steps macro here needs its matching definition in the source
// file.
class WImageTexture3D : public WTexture3D, public virtual IImageTexture3D {
    VEK_WRAPPER_CLASS(WImageTexture3D, IImageTexture3D, ImageTexture3D)

    VEK_I_IMAGE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WImageTexture3D)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
