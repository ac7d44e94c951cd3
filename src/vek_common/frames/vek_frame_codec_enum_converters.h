// The converters between the text names and the values of the frame codec
// enumerations that are the frame records' own (the requirement, colour
// space and compression converters are those of the transport, picture and
// audio records). With p_toValue 1 the exact name in p_name (letter case and
// every byte) gives its value in p_value; with 0 the value gives its name,
// which replaces p_name. False, with the output untouched, for a name or
// value outside the enumeration. Safe on any thread: the maps are filled
// once, on the first call, then only read, each under its read lock.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_ENUM_CONVERTERS_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_ENUM_CONVERTERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

bool_t vek_convertFrameCodecRatingEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertPixelPlanesModelEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertFrameCodecProfileEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

#endif
