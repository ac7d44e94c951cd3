/*
 * Converts three frame codec enumerations between their names and their byte values. Each
 * converter owns a set of maps, filled from its constant table on the first call, and leaves the
 * lookup and the result to NameValueMaps::convert.
 */
#include "vek_common/frames/vek_frame_codec_enum_converters.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// Each row states its value explicitly, so the number comes from the row and not from its
// position: "NORMAL" is 5 because its entry says so.
const vek::NameValueEntry kFrameCodecRatingNames[] = {
    {0, "NONE"}, {1, "ULTRA_SLOW"}, {2, "SUPER_SLOW"}, {3, "VERY_SLOW"},  {4, "SLOW"},
    {5, "NORMAL"}, {6, "FAST"},     {7, "VERY_FAST"},  {8, "SUPER_FAST"}, {9, "ULTRA_FAST"},
};

const vek::NameValueEntry kPixelPlanesModelNames[] = {
    {0, "NONE"}, {1, "SINGLE"}, {2, "I420"}, {3, "YV12"}, {4, "NV12"},
    {5, "NV21"}, {6, "I410"},   {7, "I411"}, {8, "I422"}, {9, "I444"},
};

const vek::NameValueEntry kFrameCodecProfileNames[] = {
    {0, "NONE"},
    {1, "BASELINE"},
    {2, "MAIN"},
    {3, "HIGH"},
};

// Takes the array by reference so that N is deduced at compile time, 4 for
// kFrameCodecProfileNames. A row added to a table is counted without further edits, and a plain
// pointer does not compile.
template <uint32_t N>
constexpr uint32_t tableSize(const vek::NameValueEntry (&)[N])
{
    return N;
}

}  // namespace

bool_t vek_convertFrameCodecRatingEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    // Allocated with new and never deleted, so no destructor runs at exit and a call made while
    // other statics are being destroyed still finds the maps.
    static vek::NameValueMaps<unsigned char>& s_maps =
        *new vek::NameValueMaps<unsigned char>(kFrameCodecRatingNames, tableSize(kFrameCodecRatingNames));
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertPixelPlanesModelEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<unsigned char>& s_maps =
        *new vek::NameValueMaps<unsigned char>(kPixelPlanesModelNames, tableSize(kPixelPlanesModelNames));
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertFrameCodecProfileEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<unsigned char>& s_maps =
        *new vek::NameValueMaps<unsigned char>(kFrameCodecProfileNames, tableSize(kFrameCodecProfileNames));
    return s_maps.convert(p_name, p_value, p_toValue);
}
