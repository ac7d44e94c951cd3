#include "vek_sample/codecs/vek_audio_encoder_context.h"

namespace vek {

namespace {

class AudioEncoderContextPart : public StepsClassPart<AudioEncoderContext, AudioEncoderContextReserved> {
public:
    using StepsClassPart<AudioEncoderContext, AudioEncoderContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioEncoderContext, WObject, AudioEncoderContextPart, AudioEncoderContextReserved,
                          getAudioEncoderContextReserved, VEK_AUDIO_ENCODER_CONTEXT_CLASS_GUID,
                          WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(AudioEncoderContext, WObject)

void AudioEncoderContext::init_Backwards()
{
}

void AudioEncoderContext::release_Backwards()
{
}

bool_t AudioEncoderContext::setEncoder(IAudioEncoder*)
{
    return 0;
}

bool_t AudioEncoderContext::releaseEncoder()
{
    return 0;
}

IPackedAudioData* AudioEncoderContext::encode(IAudioTrack*)
{
    return nullptr;
}

IAudioEncoder* AudioEncoderContext::getEncoder() const
{
    return nullptr;
}

uint8_t AudioEncoderContext::getQuality() const
{
    return 0;
}

bool_t AudioEncoderContext::setQuality(uint8_t)
{
    return 0;
}

}  // namespace vek
