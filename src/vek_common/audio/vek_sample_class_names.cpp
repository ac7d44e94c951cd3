// The class names of the sample and codec classes, each built by its first
// caller while any other waits, and kept for the process.
#include "vek_common/audio/vek_i_audio_decoder.h"
#include "vek_common/audio/vek_i_audio_decoder_context.h"
#include "vek_common/audio/vek_i_audio_encoder.h"
#include "vek_common/audio/vek_i_audio_encoder_context.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_ogg_vorbis_format_info.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/text/vek_string.h"

namespace vek {

#define VEK_DEFINE_SAMPLE_CLASS_NAME(p_class)      \
    const String& I##p_class::getClassNameStatic() \
    {                                              \
        static const String s_className(#p_class); \
        return s_className;                        \
    }
VEK_DEFINE_SAMPLE_CLASS_NAME(OggVorbisFormatInfo)
VEK_DEFINE_SAMPLE_CLASS_NAME(AudioTrack)
VEK_DEFINE_SAMPLE_CLASS_NAME(PackedAudioData)
VEK_DEFINE_SAMPLE_CLASS_NAME(AudioDecoder)
VEK_DEFINE_SAMPLE_CLASS_NAME(AudioDecoderContext)
VEK_DEFINE_SAMPLE_CLASS_NAME(AudioEncoder)
VEK_DEFINE_SAMPLE_CLASS_NAME(AudioEncoderContext)
#undef VEK_DEFINE_SAMPLE_CLASS_NAME

}  // namespace vek
