// The Ogg Vorbis audio encoder, over the sample module's AudioEncoder that
// its wrapper base creates (which keeps the options): it answers an "ogg"
// request with its proposal, keeps the agreed codec info and creates
// encoding contexts.
#ifndef VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_ENCODER_H
#define VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_ENCODER_H

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_w_audio_encoder.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"

#include <cstdint>

namespace vek {

class OggVorbisAudioEncoder : public WAudioEncoder {
public:
    OggVorbisAudioEncoder();
    ~OggVorbisAudioEncoder() override;

    VEK_CLASS_IDENTITY

    // "ogg".
    const String& getCodecImplementation() const override;
    const String& getCodecName() const override;
    // 0.
    int32_t getCodecPreference() const override;
    // False for a codec name other than "ogg"; otherwise the encoder's
    // proposal matched against p_request into p_codecInfo, and on a match
    // copied into p_proposal.
    bool_t matchCodecRequest(const AudioCodecRequest& p_request, AudioCodecProposal& p_proposal,
                             AudioCodecInfo& p_codecInfo) override;
    bool_t setCodecInfo(const AudioCodecInfo& p_codecInfo) override;
    bool_t isCodecAvailable() const override;
    const AudioCodecInfo* getCodecInfo() const override;
    // A new context (count 0) holding a reference to this encoder's
    // outermost object.
    IAudioEncoderContext* createContext() override;

private:
    AudioCodecInfo m_codecInfo;
};

}  // namespace vek

#endif
