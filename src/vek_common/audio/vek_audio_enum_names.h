// The display names of the audio enumerations, for log messages. Channel
// types are named by their upper-case enumerator names.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_ENUM_NAMES_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_ENUM_NAMES_H

#include "vek_common/audio/vek_audio_enums.h"

// The value's name, constant text that lives for the whole process and is
// never null: "Unknown" for a value outside the enumeration.
const char* vek_getAudioSampleFormatName(vek::AudioFormatEnum p_value);
const char* vek_getAudioTypeBitsDisplayName(vek::AudioTypeBitsEnum p_value);
const char* vek_getAudioSampleKindName(vek::AudioSampleKindEnum p_value);
const char* vek_getAudioModelDisplayName(vek::AudioModelEnum p_value);
const char* vek_getAudioOrderDisplayName(vek::AudioOrderEnum p_value);
const char* vek_getAudioChannelTypeName(vek::AudioChannelTypeEnum p_value);
const char* vek_getAudioChannelGroupName(vek::AudioChannelGroupEnum p_value);
const char* vek_getAudioCompressionKindName(vek::AudioCompressionKindEnum p_value);

#endif
