// One Ogg Vorbis encoding context: a track in; packed audio data whose bytes
// are one Ogg Vorbis stream, compressed once more with LZ4 or zip when the
// codec info says so, out, through the "ogg" export to data.
#ifndef VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_ENCODER_CONTEXT_H
#define VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_ENCODER_CONTEXT_H

#include "vek_common/audio/vek_w_audio_encoder_context.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"

#include <cstdint>

namespace vek {

class OggVorbisAudioEncoderContext : public WAudioEncoderContext {
public:
    OggVorbisAudioEncoderContext();
    // Releases the encoder.
    ~OggVorbisAudioEncoderContext() override;

    VEK_CLASS_IDENTITY

    // Releases the encoder held, keeps p_encoder with a reference (none for
    // NULL); true.
    bool_t setEncoder(IAudioEncoder* p_encoder) override;
    bool_t releaseEncoder() override;
    // New packed audio data (count 0), or NULL (logged) when the track's
    // format or model cannot be encoded with the agreed codec info, or the
    // conversion, the Ogg Vorbis export or the extra compression fails. The
    // caller's track never changes: conversions work on a clone. Needs a
    // track and an encoder.
    IPackedAudioData* encode(IAudioTrack* p_track) override;
    // No reference added.
    IAudioEncoder* getEncoder() const override;
    // Hundredths of the Vorbis quality; 60 when new.
    uint8_t getQuality() const override;
    bool_t setQuality(uint8_t p_quality) override;

private:
    uint8_t m_quality;
    IAudioEncoder* m_encoder;
};

}  // namespace vek

#endif
