// The base of the frame decoding contexts: stands for an absent codec.
// Every operation answers false or NULL and logs nothing.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_DECODER_CONTEXT_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_DECODER_CONTEXT_H

#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class FrameDecoderContext : public WObject, public virtual IFrameDecoderContext {
public:
    FrameDecoderContext();
    ~FrameDecoderContext() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    FrameDecoderContextReserved* m_reservedFrameDecoderContext;
};

}  // namespace vek

#endif
