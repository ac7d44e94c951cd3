// The public wrapper of IFrameEncoderContext.
#ifndef VEK_COMMON_FRAMES_VEK_W_FRAME_ENCODER_CONTEXT_H
#define VEK_COMMON_FRAMES_VEK_W_FRAME_ENCODER_CONTEXT_H

#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Adds no encoding behaviour: the operations go to the wrapped IFrameEncoderContext. The state
// steps declared here need their matching definition macro in the .cpp, and there is no copy step.
class WFrameEncoderContext : public WObject, public virtual IFrameEncoderContext {
    VEK_WRAPPER_CLASS(WFrameEncoderContext, IFrameEncoderContext, FrameEncoderContext)

    VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
