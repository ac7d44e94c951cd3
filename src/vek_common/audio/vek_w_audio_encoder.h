// The public wrapper of IAudioEncoder, also the base of the encoders of codec
// modules.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_ENCODER_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_ENCODER_H

#include "vek_common/audio/vek_i_audio_encoder.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WAudioEncoder : public WObject, public virtual IAudioEncoder {
    VEK_WRAPPER_CLASS(WAudioEncoder, IAudioEncoder, AudioEncoder)

    VEK_I_AUDIO_ENCODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
