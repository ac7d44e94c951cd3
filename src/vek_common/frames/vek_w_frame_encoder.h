// The public wrapper of IFrameEncoder.
#ifndef VEK_COMMON_FRAMES_VEK_W_FRAME_ENCODER_H
#define VEK_COMMON_FRAMES_VEK_W_FRAME_ENCODER_H

#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The overrides are declared from the same list that the .cpp expands into forwarders, so a
// changed signature in the list changes declaration and definition together.
class WFrameEncoder : public WObject, public virtual IFrameEncoder {
    VEK_WRAPPER_CLASS(WFrameEncoder, IFrameEncoder, FrameEncoder)

    VEK_I_FRAME_ENCODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WFrameEncoder)
};

}  // namespace vek

#endif
