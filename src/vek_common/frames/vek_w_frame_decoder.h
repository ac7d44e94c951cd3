// The public wrapper of IFrameDecoder.
#ifndef VEK_COMMON_FRAMES_VEK_W_FRAME_DECODER_H
#define VEK_COMMON_FRAMES_VEK_W_FRAME_DECODER_H

#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Carries no decoding logic of its own. Its overrides come from the operation list of
// IFrameDecoder, so the wrapper and the interface cannot drift apart when an operation is added.
class WFrameDecoder : public WObject, public virtual IFrameDecoder {
    VEK_WRAPPER_CLASS(WFrameDecoder, IFrameDecoder, FrameDecoder)

    VEK_I_FRAME_DECODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WFrameDecoder)
};

}  // namespace vek

#endif
