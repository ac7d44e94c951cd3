// The base of the audio encoders: stands for an absent codec, but keeps the
// option list every encoder shares. Every other operation answers false,
// NULL, an empty name or the lowest preference and logs nothing.
#ifndef VEK_SAMPLE_CODECS_VEK_AUDIO_ENCODER_H
#define VEK_SAMPLE_CODECS_VEK_AUDIO_ENCODER_H

#include "vek_common/audio/vek_i_audio_encoder.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class AudioEncoder : public WObject, public virtual IAudioEncoder {
public:
    AudioEncoder();
    ~AudioEncoder() override;

    VEK_CLASS_IDENTITY
    // Also empties the option list.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_AUDIO_ENCODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    List<String> m_options;
    AudioEncoderReserved* m_reservedAudioEncoder;
};

}  // namespace vek

#endif
