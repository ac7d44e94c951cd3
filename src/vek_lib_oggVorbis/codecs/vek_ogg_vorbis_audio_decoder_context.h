// One Ogg Vorbis decoding context: packed audio data whose bytes are an Ogg
// Vorbis stream, possibly compressed once more with LZ4 or zip, in; a
// 16-bit track out, through the "ogg" import from data.
#ifndef VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_DECODER_CONTEXT_H
#define VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_AUDIO_DECODER_CONTEXT_H

#include "vek_common/audio/vek_w_audio_decoder_context.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"

namespace vek {

class OggVorbisAudioDecoderContext : public WAudioDecoderContext {
public:
    OggVorbisAudioDecoderContext();
    // Releases the decoder.
    ~OggVorbisAudioDecoderContext() override;

    VEK_CLASS_IDENTITY

    // Releases the decoder held, keeps p_decoder with a reference (none for
    // NULL); true.
    bool_t setDecoder(IAudioDecoder* p_decoder) override;
    bool_t releaseDecoder() override;
    // A new track (count 0), or NULL (logged) when the packed data's sample
    // type or model was not agreed, its extra compression cannot be undone
    // or the stream does not load. Needs a decoder.
    IAudioTrack* decode(IPackedAudioData* p_packedData) override;
    // No reference added.
    IAudioDecoder* getDecoder() const override;

private:
    IAudioDecoder* m_decoder;
};

}  // namespace vek

#endif
