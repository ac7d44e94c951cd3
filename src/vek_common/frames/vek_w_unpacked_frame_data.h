// The public wrapper of IUnpackedFrameData.
#ifndef VEK_COMMON_FRAMES_VEK_W_UNPACKED_FRAME_DATA_H
#define VEK_COMMON_FRAMES_VEK_W_UNPACKED_FRAME_DATA_H

#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The image, texture and diffmap belong to the wrapped frame; the getters pass p_addRef on to it.
// Unlike WPackedFrameData, this wrapper has neither copy nor serialization steps.
class WUnpackedFrameData : public WObject, public virtual IUnpackedFrameData {
    VEK_WRAPPER_CLASS(WUnpackedFrameData, IUnpackedFrameData, UnpackedFrameData)

    VEK_I_UNPACKED_FRAME_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
