// The base of the audio decoding contexts: stands for an absent codec.
// Every operation answers false or NULL and logs nothing.
#ifndef VEK_SAMPLE_CODECS_VEK_AUDIO_DECODER_CONTEXT_H
#define VEK_SAMPLE_CODECS_VEK_AUDIO_DECODER_CONTEXT_H

#include "vek_common/audio/vek_i_audio_decoder_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class AudioDecoderContext : public WObject, public virtual IAudioDecoderContext {
public:
    AudioDecoderContext();
    ~AudioDecoderContext() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    AudioDecoderContextReserved* m_reservedAudioDecoderContext;
};

}  // namespace vek

#endif
