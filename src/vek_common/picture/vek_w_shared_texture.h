// The public wrapper of ISharedTexture; device modules derive their shared
// textures from it.
#ifndef VEK_COMMON_PICTURE_VEK_W_SHARED_TEXTURE_H
#define VEK_COMMON_PICTURE_VEK_W_SHARED_TEXTURE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/picture/vek_i_shared_texture.h"

namespace vek {

class WSharedTexture : public WObject, public virtual ISharedTexture {
    VEK_WRAPPER_CLASS(WSharedTexture, ISharedTexture, SharedTexture)

    VEK_I_SHARED_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
