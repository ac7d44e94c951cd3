#include "vek_sample/codecs/vek_audio_decoder.h"

#include "vek_sample/codecs/vek_codec_base_answers.h"

namespace vek {

namespace {

class AudioDecoderPart : public StepsClassPart<AudioDecoder, AudioDecoderReserved> {
public:
    using StepsClassPart<AudioDecoder, AudioDecoderReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioDecoder, WObject, AudioDecoderPart, AudioDecoderReserved, getAudioDecoderReserved,
                          VEK_AUDIO_DECODER_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(AudioDecoder, WObject)

void AudioDecoder::init_Backwards()
{
}

void AudioDecoder::release_Backwards()
{
}

const String& AudioDecoder::getCodecImplementation() const
{
    return vek_getEmptyCodecName();
}

const String& AudioDecoder::getCodecName() const
{
    return vek_getEmptyCodecName();
}

int32_t AudioDecoder::getCodecPreference() const
{
    return vek_getAbsentCodecPreference();
}

void AudioDecoder::appendCodecRequests(List<AudioCodecRequest*>&)
{
}

bool_t AudioDecoder::matchCodec(const AudioCodecProposal&, AudioCodecInfo&)
{
    return 0;
}

bool_t AudioDecoder::setCodecInfo(const AudioCodecInfo&)
{
    return 0;
}

bool_t AudioDecoder::isCodecAvailable() const
{
    return 0;
}

const AudioCodecInfo* AudioDecoder::getCodecInfo() const
{
    return nullptr;
}

IAudioDecoderContext* AudioDecoder::createContext()
{
    return nullptr;
}

}  // namespace vek
