// The base of the frame encoding contexts: stands for an absent codec.
// Every operation answers false, NULL or 0 and logs nothing.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_ENCODER_CONTEXT_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_ENCODER_CONTEXT_H

#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class FrameEncoderContext : public WObject, public virtual IFrameEncoderContext {
public:
    FrameEncoderContext();
    ~FrameEncoderContext() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    FrameEncoderContextReserved* m_reservedFrameEncoderContext;
};

}  // namespace vek

#endif
