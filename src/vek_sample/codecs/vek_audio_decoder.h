// The base of the audio decoders: stands for an absent codec. Every
// operation answers false, NULL, an empty name or the lowest preference and
// logs nothing; a codec module derives from WAudioDecoder and overrides what
// it supports.
#ifndef VEK_SAMPLE_CODECS_VEK_AUDIO_DECODER_H
#define VEK_SAMPLE_CODECS_VEK_AUDIO_DECODER_H

#include "vek_common/audio/vek_i_audio_decoder.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class AudioDecoder : public WObject, public virtual IAudioDecoder {
public:
    AudioDecoder();
    ~AudioDecoder() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_AUDIO_DECODER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    AudioDecoderReserved* m_reservedAudioDecoder;
};

}  // namespace vek

#endif
