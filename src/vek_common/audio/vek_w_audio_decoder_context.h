// The public wrapper of IAudioDecoderContext, also the base of the decoding
// contexts of codec modules.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_DECODER_CONTEXT_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_DECODER_CONTEXT_H

#include "vek_common/audio/vek_i_audio_decoder_context.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WAudioDecoderContext : public WObject, public virtual IAudioDecoderContext {
    VEK_WRAPPER_CLASS(WAudioDecoderContext, IAudioDecoderContext, AudioDecoderContext)

    VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
