// The public wrappers of ITexture and its three dimension levels. The
// resource operations are forwarded by WResource.
#ifndef VEK_COMMON_RENDERING_VEK_W_TEXTURE_H
#define VEK_COMMON_RENDERING_VEK_W_TEXTURE_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// Common base of the dimension wrappers and, through them, of the image texture wrappers, so a
// change to its operation list or steps reaches all of those classes.
class WTexture : public WResource, public virtual ITexture {
    VEK_WRAPPER_CLASS(WTexture, ITexture, Texture)

    VEK_I_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTexture)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Adds the 1D operations and a reserved part for this level; WImageTexture1D derives from it.
class WTexture1D : public WTexture, public virtual ITexture1D {
    VEK_WRAPPER_CLASS(WTexture1D, ITexture1D, Texture1D)

    VEK_I_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTexture1D)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Parallel to the 1D level and not related to it except through WTexture, so the two can't stand
// in for each other.
class WTexture2D : public WTexture, public virtual ITexture2D {
    VEK_WRAPPER_CLASS(WTexture2D, ITexture2D, Texture2D)

    VEK_I_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTexture2D)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Adds the 3D operations; like its siblings it declares its own copy and serialization steps next
// to those of WTexture.
class WTexture3D : public WTexture, public virtual ITexture3D {
    VEK_WRAPPER_CLASS(WTexture3D, ITexture3D, Texture3D)

    VEK_I_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTexture3D)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
