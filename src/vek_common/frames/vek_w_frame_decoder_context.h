// The public wrapper of IFrameDecoderContext.
#ifndef VEK_COMMON_FRAMES_VEK_W_FRAME_DECODER_CONTEXT_H
#define VEK_COMMON_FRAMES_VEK_W_FRAME_DECODER_CONTEXT_H

#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Stands in wherever an IFrameDecoderContext is expected and passes the operations on to the
// wrapped one. It declares the state steps but, unlike WFrameDecoder, no copy step.
class WFrameDecoderContext : public WObject, public virtual IFrameDecoderContext {
    VEK_WRAPPER_CLASS(WFrameDecoderContext, IFrameDecoderContext, FrameDecoderContext)

    VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
