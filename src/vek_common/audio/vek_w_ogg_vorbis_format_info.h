// The public wrapper of IOggVorbisFormatInfo.
#ifndef VEK_COMMON_AUDIO_VEK_W_OGG_VORBIS_FORMAT_INFO_H
#define VEK_COMMON_AUDIO_VEK_W_OGG_VORBIS_FORMAT_INFO_H

#include "vek_common/audio/vek_i_ogg_vorbis_format_info.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_w_native_format_info.h"

namespace vek {

// Builds on WNativeFormatInfo, so this class declares just the operations in the Ogg Vorbis list,
// with its own state, copy and serialization steps, each defined by a matching macro in the source
// file.
class WOggVorbisFormatInfo : public WNativeFormatInfo, public virtual IOggVorbisFormatInfo {
    VEK_WRAPPER_CLASS(WOggVorbisFormatInfo, IOggVorbisFormatInfo, OggVorbisFormatInfo)

    VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WOggVorbisFormatInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
