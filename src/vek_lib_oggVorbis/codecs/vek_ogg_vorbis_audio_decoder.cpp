/*
 * Agrees on a codec for Ogg Vorbis decoding and creates the contexts that decode. Matching tests
 * this decoder's requests against a proposal and gives the agreed info to the caller without
 * keeping it. The caller stores it with setCodecInfo, and this has to happen before a context
 * decodes, because the context reads it back through getCodecInfo.
 */
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder.h"

#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder_context.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

namespace vek {

OggVorbisAudioDecoder::OggVorbisAudioDecoder() : WAudioDecoder(), m_codecInfo()
{
    WAudioDecoder::initObjectInterface();
}

OggVorbisAudioDecoder::~OggVorbisAudioDecoder()
{
}

VEK_DEFINE_CLASS_IDENTITY(OggVorbisAudioDecoder, WAudioDecoder, VEK_OGG_VORBIS_AUDIO_DECODER_CLASS_GUID)

const String& OggVorbisAudioDecoder::getCodecImplementation() const
{
    static const String s_implementation("oggvorbis");
    return s_implementation;
}

const String& OggVorbisAudioDecoder::getCodecName() const
{
    // Comes from the stored info, so it follows the last setCodecInfo call, unlike the fixed
    // implementation name.
    return m_codecInfo.m_codecName;
}

int32_t OggVorbisAudioDecoder::getCodecPreference() const
{
    return 0;
}

void OggVorbisAudioDecoder::appendCodecRequests(List<AudioCodecRequest*>& p_requests)
{
    AudioCodecRequest* request = new AudioCodecRequest();
    vek_fillOggVorbisCodecRequest(*request);
    p_requests.pushBack(request);
}

bool_t OggVorbisAudioDecoder::matchCodec(const AudioCodecProposal& p_proposal, AudioCodecInfo& p_codecInfo)
{
    List<AudioCodecRequest*> requests;
    appendCodecRequests(requests);
    bool_t matched = 0;
    for (List<AudioCodecRequest*>::iterator it = requests.begin(); it != requests.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        // The first match wins; later requests are only checked for null.
        if (matched) {
            continue;
        }
        // A fresh info for each attempt keeps a failed match from leaving partial values in
        // p_codecInfo.
        AudioCodecInfo info;
        if (p_proposal.matchWithCodecRequest(**it, info)) {
            p_codecInfo = info;
            matched = 1;
        }
    }
    // The list holds plain pointers owned by this call, so the requests are deleted whether or not
    // one matched.
    for (List<AudioCodecRequest*>::iterator it = requests.begin(); it != requests.end(); ++it) {
        delete *it;
    }
    requests.clear();
    return matched;
}

bool_t OggVorbisAudioDecoder::setCodecInfo(const AudioCodecInfo& p_codecInfo)
{
    m_codecInfo = p_codecInfo;
    return 1;
}

bool_t OggVorbisAudioDecoder::isCodecAvailable() const
{
    return 1;
}

const AudioCodecInfo* OggVorbisAudioDecoder::getCodecInfo() const
{
    return &m_codecInfo;
}

IAudioDecoderContext* OggVorbisAudioDecoder::createContext()
{
    // When this decoder is wrapped by another object, the context must refer to the outer one;
    // without an outer IAudioDecoder it falls back to this object.
    IAudioDecoder* outermost = dynamic_cast<IAudioDecoder*>(getTopLevelInterface());
    OggVorbisAudioDecoderContext* context = new OggVorbisAudioDecoderContext();
    context->setDecoder(outermost != nullptr ? outermost : this);
    return context;
}

}  // namespace vek
