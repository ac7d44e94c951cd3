// What the writer and the reader of a serialized audio track share: the
// field names and the kinds of data format info.
#ifndef VEK_SAMPLE_TRACK_VEK_AUDIO_TRACK_STORED_FORM_H
#define VEK_SAMPLE_TRACK_VEK_AUDIO_TRACK_STORED_FORM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

#define VEK_AUDIO_TRACK_FIELD(p_function, p_name) \
    inline const String& p_function()             \
    {                                             \
        static const String s_name(p_name);       \
        return s_name;                            \
    }

VEK_AUDIO_TRACK_FIELD(audioTrackChannelsField, "numOfChannels")
VEK_AUDIO_TRACK_FIELD(audioTrackSamplesField, "numOfSamples")
VEK_AUDIO_TRACK_FIELD(audioTrackRateField, "samplesPerSec")
VEK_AUDIO_TRACK_FIELD(audioTrackFormatField, "format")
VEK_AUDIO_TRACK_FIELD(audioTrackModelField, "model")
VEK_AUDIO_TRACK_FIELD(audioTrackOrderField, "order")
VEK_AUDIO_TRACK_FIELD(audioTrackInfoField, "dataFormatInfo")
VEK_AUDIO_TRACK_FIELD(audioTrackDataField, "data")

#undef VEK_AUDIO_TRACK_FIELD

// How a data format info says the samples travel.
enum AudioTrackDataFormEnum : uint32_t {
    VEK_AUDIO_TRACK_DATA_PLAIN = 0,        // no info: the sample bytes
    VEK_AUDIO_TRACK_DATA_COMPRESSED = 1,   // a compression info
    VEK_AUDIO_TRACK_DATA_NATIVE = 2,       // a native format info: an audio file
    VEK_AUDIO_TRACK_DATA_UNSUPPORTED = 3,  // any other info
};

// The form, and the info as the interface of its kind.
inline AudioTrackDataFormEnum vek_getAudioTrackDataForm(IDataFormatInfo* p_info, ICompressionInfo*& p_compression,
                                                        INativeFormatInfo*& p_native)
{
    p_compression = nullptr;
    p_native = nullptr;
    if (p_info == nullptr) {
        return VEK_AUDIO_TRACK_DATA_PLAIN;
    }
    if (p_info->findClassGUID(ICompressionInfo::getClassGUIDStatic())) {
        p_compression = dynamic_cast<ICompressionInfo*>(p_info);
        if (p_compression != nullptr) {
            return VEK_AUDIO_TRACK_DATA_COMPRESSED;
        }
    }
    if (p_info->findClassGUID(INativeFormatInfo::getClassGUIDStatic())) {
        p_native = dynamic_cast<INativeFormatInfo*>(p_info);
    }
    return p_native != nullptr ? VEK_AUDIO_TRACK_DATA_NATIVE : VEK_AUDIO_TRACK_DATA_UNSUPPORTED;
}

}  // namespace vek

#endif
