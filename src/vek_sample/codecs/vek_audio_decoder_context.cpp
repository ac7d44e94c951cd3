#include "vek_sample/codecs/vek_audio_decoder_context.h"

namespace vek {

namespace {

class AudioDecoderContextPart : public StepsClassPart<AudioDecoderContext, AudioDecoderContextReserved> {
public:
    using StepsClassPart<AudioDecoderContext, AudioDecoderContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioDecoderContext, WObject, AudioDecoderContextPart, AudioDecoderContextReserved,
                          getAudioDecoderContextReserved, VEK_AUDIO_DECODER_CONTEXT_CLASS_GUID,
                          WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(AudioDecoderContext, WObject)

void AudioDecoderContext::init_Backwards()
{
}

void AudioDecoderContext::release_Backwards()
{
}

bool_t AudioDecoderContext::setDecoder(IAudioDecoder*)
{
    return 0;
}

bool_t AudioDecoderContext::releaseDecoder()
{
    return 0;
}

IAudioTrack* AudioDecoderContext::decode(IPackedAudioData*)
{
    return nullptr;
}

IAudioDecoder* AudioDecoderContext::getDecoder() const
{
    return nullptr;
}

}  // namespace vek
