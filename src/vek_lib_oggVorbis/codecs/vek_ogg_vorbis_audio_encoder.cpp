/*
 * Answers codec requests for Ogg Vorbis encoding and creates the contexts that encode. A matching
 * request yields a proposal and the agreed info, both given to the caller and not kept. The caller
 * stores the info with setCodecInfo before encoding, since a context asks for it in each encode
 * call.
 */
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder.h"

#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder_context.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

namespace vek {

OggVorbisAudioEncoder::OggVorbisAudioEncoder() : WAudioEncoder(), m_codecInfo()
{
    WAudioEncoder::initObjectInterface();
}

OggVorbisAudioEncoder::~OggVorbisAudioEncoder()
{
}

VEK_DEFINE_CLASS_IDENTITY(OggVorbisAudioEncoder, WAudioEncoder, VEK_OGG_VORBIS_AUDIO_ENCODER_CLASS_GUID)

const String& OggVorbisAudioEncoder::getCodecImplementation() const
{
    return vek_getOggVorbisCodecName();
}

const String& OggVorbisAudioEncoder::getCodecName() const
{
    return m_codecInfo.m_codecName;
}

int32_t OggVorbisAudioEncoder::getCodecPreference() const
{
    return 0;
}

bool_t OggVorbisAudioEncoder::matchCodecRequest(const AudioCodecRequest& p_request, AudioCodecProposal& p_proposal,
                                                AudioCodecInfo& p_codecInfo)
{
    // Another codec's request is turned down before a proposal is built, with both outputs
    // untouched.
    if (p_request.m_codecName != vek_getOggVorbisCodecName()) {
        return 0;
    }
    // Built locally so that p_proposal changes only on a match. p_codecInfo goes straight into the
    // match, so read it only after a true result.
    AudioCodecProposal proposal;
    vek_fillOggVorbisCodecProposal(proposal);
    if (!proposal.matchWithCodecRequest(p_request, p_codecInfo)) {
        return 0;
    }
    p_proposal = proposal;
    return 1;
}

bool_t OggVorbisAudioEncoder::setCodecInfo(const AudioCodecInfo& p_codecInfo)
{
    m_codecInfo = p_codecInfo;
    return 1;
}

bool_t OggVorbisAudioEncoder::isCodecAvailable() const
{
    return 1;
}

const AudioCodecInfo* OggVorbisAudioEncoder::getCodecInfo() const
{
    // Points to the member itself, so a later setCodecInfo is seen by contexts already created.
    return &m_codecInfo;
}

IAudioEncoderContext* OggVorbisAudioEncoder::createContext()
{
    // Prefers the outer object when this encoder is wrapped, and falls back to this object
    // otherwise.
    IAudioEncoder* outermost = dynamic_cast<IAudioEncoder*>(getTopLevelInterface());
    OggVorbisAudioEncoderContext* context = new OggVorbisAudioEncoderContext();
    context->setEncoder(outermost != nullptr ? outermost : this);
    return context;
}

}  // namespace vek
