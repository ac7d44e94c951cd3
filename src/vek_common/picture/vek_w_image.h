// The public wrapper of IImage.
#ifndef VEK_COMMON_PICTURE_VEK_W_IMAGE_H
#define VEK_COMMON_PICTURE_VEK_W_IMAGE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/picture/vek_i_image.h"

namespace vek {

// Can be passed wherever an IImage is expected, for example as the destination of another image's
// convert. The overrides follow the interface's own list.
class WImage : public WObject, public virtual IImage {
    VEK_WRAPPER_CLASS(WImage, IImage, Image)

    VEK_I_IMAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WImage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
