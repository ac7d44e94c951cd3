/*
 * Keeps one table of string literals per audio enumeration and answers a lookup by using the value
 * as the index. The public functions only pick the table; a shared template does the range check
 * and supplies the fallback text. Position is the only link between a value and its name, so a new
 * enumerator needs its text at the same position, and an entry left out shifts the later names
 * without a compile error. The tables are constant, so calls need no set-up, order or lock.
 */
#include "vek_common/audio/vek_audio_enum_names.h"

#include <cstddef>

namespace {

// Display names indexed by value.
const char* const kAudioSampleFormatDisplayNames[] = {
    "None", "UInt8", "Int16(LittleEndian)", "Int16(BigEndian)", "Int32(LittleEndian)", "Int32(BigEndian)",
    "HalfFloat(LittleEndian)", "HalfFloat(BigEndian)", "Float(LittleEndian)", "Float(BigEndian)",
    "Double(LittleEndian)", "Double(BigEndian)",
};

// Unlike the sample format names, these carry no byte order: value 2 is "int16" for either one.
const char* const kAudioTypeBitsDisplayNames[] = {
    "None", "uint8", "int16", "int32", "half float16", "float32", "double64",
};

// The order is not by size: position 3 is "float" and position 4 "half float".
const char* const kAudioSampleKindDisplayNames[] = {
    "None", "uint", "int", "float", "half float", "double",
};

const char* const kAudioModelDisplayNames[] = {
    "None", "Mono", "Stereo", "Quadraphonic", "Surround 5.1", "Surround 6.1", "Surround 7.1", "Atmos",
};

// The braces give the channel order, which is all that separates some entries: values 2 and 3 are
// both stereo and differ only in which side comes first, and 5 and 6 are both 5.1.
const char* const kAudioOrderDisplayNames[] = {
    "None",
    "Mono",
    "Stereo {Left, Right}",
    "Stereo {Right, Left}",
    "Quadraphonic {Front-Left, Front-Right, Back-Left, Back-Right}",
    "Surround 5.1 {Front-Left, Front-Center, Front-Right, Side-Left, Side-Right, Subwoofer}",
    "Surround 5.1 {Front-Left, Front-Right, Front-Center, Subwoofer, Back-Left, Back-Right}",
    "Surround 6.1 {Front-Left, Front-Center, Front-Right, Side-Left, Side-Right, Back-Center, Subwoofer}",
    "Surround 6.1 {Front-Left, Front-Right, Front-Center, Subwoofer, Back-Center, Side-Left, Side-Right}",
    "Surround 7.1 {Front-Left, Front-Center, Front-Right, Side-Left, Side-Right, Back-Left, Back-Right, Subwoofer}",
    "Surround 7.1 {Front-Left, Front-Right, Front-Center, Subwoofer, Back-Left, Back-Right, Side-Left, Side-Right}",
    "Atmos {Regular, Subwoofer, Overhead}",
};

// 94 entries in blocks: 0 to 28 are NONE up to the 7.1 subwoofer, ATMOS_REGULAR_k sits at 28 + k
// (29 to 60), the ATMOS subwoofer at 61 and ATMOS_OVERHEAD_k at 61 + k (62 to 93). A name added
// inside a block moves all those after it.
const char* const kAudioChannelTypeDisplayNames[] = {
    "NONE", "MONO", "STEREO_LEFT", "STEREO_RIGHT", "QUADRAPHONIC_FRONT_LEFT", "QUADRAPHONIC_FRONT_RIGHT",
    "QUADRAPHONIC_BACK_LEFT", "QUADRAPHONIC_BACK_RIGHT", "SURROUND_5_1_FRONT_LEFT", "SURROUND_5_1_FRONT_RIGHT",
    "SURROUND_5_1_FRONT_CENTER", "SURROUND_5_1_SIDE_LEFT", "SURROUND_5_1_SIDE_RIGHT", "SURROUND_5_1_SUBWOOFER",
    "SURROUND_6_1_FRONT_LEFT", "SURROUND_6_1_FRONT_RIGHT", "SURROUND_6_1_FRONT_CENTER", "SURROUND_6_1_SIDE_LEFT",
    "SURROUND_6_1_SIDE_RIGHT", "SURROUND_6_1_BACK_CENTER", "SURROUND_6_1_SUBWOOFER", "SURROUND_7_1_FRONT_LEFT",
    "SURROUND_7_1_FRONT_RIGHT", "SURROUND_7_1_FRONT_CENTER", "SURROUND_7_1_SIDE_LEFT", "SURROUND_7_1_SIDE_RIGHT",
    "SURROUND_7_1_BACK_LEFT", "SURROUND_7_1_BACK_RIGHT", "SURROUND_7_1_SUBWOOFER", "ATMOS_REGULAR_1",
    "ATMOS_REGULAR_2", "ATMOS_REGULAR_3", "ATMOS_REGULAR_4", "ATMOS_REGULAR_5", "ATMOS_REGULAR_6", "ATMOS_REGULAR_7",
    "ATMOS_REGULAR_8", "ATMOS_REGULAR_9", "ATMOS_REGULAR_10", "ATMOS_REGULAR_11", "ATMOS_REGULAR_12",
    "ATMOS_REGULAR_13", "ATMOS_REGULAR_14", "ATMOS_REGULAR_15", "ATMOS_REGULAR_16", "ATMOS_REGULAR_17",
    "ATMOS_REGULAR_18", "ATMOS_REGULAR_19", "ATMOS_REGULAR_20", "ATMOS_REGULAR_21", "ATMOS_REGULAR_22",
    "ATMOS_REGULAR_23", "ATMOS_REGULAR_24", "ATMOS_REGULAR_25", "ATMOS_REGULAR_26", "ATMOS_REGULAR_27",
    "ATMOS_REGULAR_28", "ATMOS_REGULAR_29", "ATMOS_REGULAR_30", "ATMOS_REGULAR_31", "ATMOS_REGULAR_32",
    "ATMOS_SUBWOOFER", "ATMOS_OVERHEAD_1", "ATMOS_OVERHEAD_2", "ATMOS_OVERHEAD_3", "ATMOS_OVERHEAD_4",
    "ATMOS_OVERHEAD_5", "ATMOS_OVERHEAD_6", "ATMOS_OVERHEAD_7", "ATMOS_OVERHEAD_8", "ATMOS_OVERHEAD_9",
    "ATMOS_OVERHEAD_10", "ATMOS_OVERHEAD_11", "ATMOS_OVERHEAD_12", "ATMOS_OVERHEAD_13", "ATMOS_OVERHEAD_14",
    "ATMOS_OVERHEAD_15", "ATMOS_OVERHEAD_16", "ATMOS_OVERHEAD_17", "ATMOS_OVERHEAD_18", "ATMOS_OVERHEAD_19",
    "ATMOS_OVERHEAD_20", "ATMOS_OVERHEAD_21", "ATMOS_OVERHEAD_22", "ATMOS_OVERHEAD_23", "ATMOS_OVERHEAD_24",
    "ATMOS_OVERHEAD_25", "ATMOS_OVERHEAD_26", "ATMOS_OVERHEAD_27", "ATMOS_OVERHEAD_28", "ATMOS_OVERHEAD_29",
    "ATMOS_OVERHEAD_30", "ATMOS_OVERHEAD_31", "ATMOS_OVERHEAD_32",
};

const char* const kAudioChannelGroupDisplayNames[] = {
    "None", "Regular", "Subwoofer", "Overhead",
};

// Three names, so 2 gives "Lossless" and 3 already gives "Unknown".
const char* const kAudioCompressionKindDisplayNames[] = {
    "None", "Lossy", "Lossless",
};

// N is deduced from the array itself, so the bound follows the table when entries are added. The
// parameter must stay a reference to an array: a plain pointer would lose the length.
template <size_t N>
const char* displayNameOrUnknown(const char* const (&p_names)[N], uint32_t p_value)
{
    // The comparison is unsigned and strict: with the 12 sample format names, 11 gives
    // "Double(BigEndian)" and 12 gives "Unknown".
    return p_value < N ? p_names[p_value] : "Unknown";
}

}  // namespace

// Value 0 has an entry of its own, so it gives "None" and not the fallback.
const char* vek_getAudioSampleFormatName(vek::AudioFormatEnum p_value)
{
    return displayNameOrUnknown(kAudioSampleFormatDisplayNames, p_value);
}

const char* vek_getAudioTypeBitsDisplayName(vek::AudioTypeBitsEnum p_value)
{
    return displayNameOrUnknown(kAudioTypeBitsDisplayNames, p_value);
}

const char* vek_getAudioSampleKindName(vek::AudioSampleKindEnum p_value)
{
    return displayNameOrUnknown(kAudioSampleKindDisplayNames, p_value);
}

const char* vek_getAudioModelDisplayName(vek::AudioModelEnum p_value)
{
    return displayNameOrUnknown(kAudioModelDisplayNames, p_value);
}

const char* vek_getAudioOrderDisplayName(vek::AudioOrderEnum p_value)
{
    return displayNameOrUnknown(kAudioOrderDisplayNames, p_value);
}

// The panning warnings call this with channels they have just refused, so values past the table do
// arrive here.
const char* vek_getAudioChannelTypeName(vek::AudioChannelTypeEnum p_value)
{
    return displayNameOrUnknown(kAudioChannelTypeDisplayNames, p_value);
}

const char* vek_getAudioChannelGroupName(vek::AudioChannelGroupEnum p_value)
{
    return displayNameOrUnknown(kAudioChannelGroupDisplayNames, p_value);
}

const char* vek_getAudioCompressionKindName(vek::AudioCompressionKindEnum p_value)
{
    return displayNameOrUnknown(kAudioCompressionKindDisplayNames, p_value);
}
