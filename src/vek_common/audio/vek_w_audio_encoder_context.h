// The public wrapper of IAudioEncoderContext, also the base of the encoding
// contexts of codec modules.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_ENCODER_CONTEXT_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_ENCODER_CONTEXT_H

#include "vek_common/audio/vek_i_audio_encoder_context.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WAudioEncoderContext : public WObject, public virtual IAudioEncoderContext {
    VEK_WRAPPER_CLASS(WAudioEncoderContext, IAudioEncoderContext, AudioEncoderContext)

    VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
