// The public wrapper of IAudioDecoder, also the base of the decoders of codec
// modules.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_DECODER_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_DECODER_H

#include "vek_common/audio/vek_i_audio_decoder.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WAudioDecoder : public WObject, public virtual IAudioDecoder {
    VEK_WRAPPER_CLASS(WAudioDecoder, IAudioDecoder, AudioDecoder)

    VEK_I_AUDIO_DECODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
