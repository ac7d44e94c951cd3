#include "vek_sample/codecs/vek_audio_encoder.h"

#include "vek_sample/codecs/vek_codec_base_answers.h"

namespace vek {

namespace {

class AudioEncoderPart : public StepsClassPart<AudioEncoder, AudioEncoderReserved> {
public:
    using StepsClassPart<AudioEncoder, AudioEncoderReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioEncoder, WObject, AudioEncoderPart, AudioEncoderReserved, getAudioEncoderReserved,
                          VEK_AUDIO_ENCODER_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(AudioEncoder, WObject)

void AudioEncoder::init_Backwards()
{
}

void AudioEncoder::release_Backwards()
{
    m_options.clear();
}

const String& AudioEncoder::getCodecImplementation() const
{
    return vek_getEmptyCodecName();
}

const String& AudioEncoder::getCodecName() const
{
    return vek_getEmptyCodecName();
}

int32_t AudioEncoder::getCodecPreference() const
{
    return vek_getAbsentCodecPreference();
}

bool_t AudioEncoder::matchCodecRequest(const AudioCodecRequest&, AudioCodecProposal&, AudioCodecInfo&)
{
    return 0;
}

const List<String>& AudioEncoder::getOptions() const
{
    return m_options;
}

List<String>& AudioEncoder::getMutableOptions()
{
    return m_options;
}

void AudioEncoder::setOptions(const List<String>& p_options)
{
    if (&p_options == &m_options) {
        return;
    }
    m_options.clear();
    for (List<String>::const_iterator it = p_options.begin(); it != p_options.end(); ++it) {
        m_options.pushBack(*it);
    }
}

bool_t AudioEncoder::setCodecInfo(const AudioCodecInfo&)
{
    return 0;
}

bool_t AudioEncoder::isCodecAvailable() const
{
    return 0;
}

const AudioCodecInfo* AudioEncoder::getCodecInfo() const
{
    return nullptr;
}

IAudioEncoderContext* AudioEncoder::createContext()
{
    return nullptr;
}

}  // namespace vek
