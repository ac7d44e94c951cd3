// The base of the audio encoding contexts: stands for an absent codec.
// Every operation answers false, NULL or 0 and logs nothing.
#ifndef VEK_SAMPLE_CODECS_VEK_AUDIO_ENCODER_CONTEXT_H
#define VEK_SAMPLE_CODECS_VEK_AUDIO_ENCODER_CONTEXT_H

#include "vek_common/audio/vek_i_audio_encoder_context.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class AudioEncoderContext : public WObject, public virtual IAudioEncoderContext {
public:
    AudioEncoderContext();
    ~AudioEncoderContext() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    AudioEncoderContextReserved* m_reservedAudioEncoderContext;
};

}  // namespace vek

#endif
