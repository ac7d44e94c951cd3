// The Ogg Vorbis audio decoder, over the sample module's AudioDecoder that
// its wrapper base creates: it asks for an "ogg" stream, keeps the agreed
// codec info and creates decoding contexts.
#ifndef VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_DECODER_H
#define VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_DECODER_H

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_w_audio_decoder.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"

#include <cstdint>

namespace vek {

class OggVorbisAudioDecoder : public WAudioDecoder {
public:
    OggVorbisAudioDecoder();
    ~OggVorbisAudioDecoder() override;

    VEK_CLASS_IDENTITY

    // "oggvorbis".
    const String& getCodecImplementation() const override;
    const String& getCodecName() const override;
    // 0.
    int32_t getCodecPreference() const override;
    // Appends one new request (the list's owner deletes it).
    void appendCodecRequests(List<AudioCodecRequest*>& p_requests) override;
    // Matches p_proposal against this decoder's requests in order; the first
    // match fills p_codecInfo. The decoder's own codec info stays.
    bool_t matchCodec(const AudioCodecProposal& p_proposal, AudioCodecInfo& p_codecInfo) override;
    bool_t setCodecInfo(const AudioCodecInfo& p_codecInfo) override;
    bool_t isCodecAvailable() const override;
    const AudioCodecInfo* getCodecInfo() const override;
    // A new context (count 0) holding a reference to this decoder's
    // outermost object.
    IAudioDecoderContext* createContext() override;

private:
    AudioCodecInfo m_codecInfo;
};

}  // namespace vek

#endif
