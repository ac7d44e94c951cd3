/*
 * Converts the audio enumerations between values and text names. Each enumeration has a table of
 * pairs, and a macro generates one converter function per table, all with the same signature so
 * that serialization code can take any of them as a parameter. The direction is picked by
 * p_nameToValue, and the lookup itself is done by the shared name maps.
 */
#include "vek_common/audio/vek_audio_enum_converters.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"
#include "vek_common/picture/vek_pixel_format_names.h"
#include "vek_common/values/vek_requirement_names.h"

namespace {

// Value and text name pairs in ascending value order (the pixel-format
// names' record, which the shared maps read).
const vek::NameValueEntry kCompressionTypeTextNames[] = {
    {0, "NONE"}, {1, "RLE"}, {2, "LZ4"}, {3, "ZIP"},
};

// The values are plain numbers that nothing here ties to the enumerators, so a change to the
// enumeration has to be repeated in its table. HALF_FLOAT_16 has a name although codec requests
// and proposals have no term for it.
const vek::NameValueEntry kAudioTypeBitsTextNames[] = {
    {0, "NONE"}, {1, "UINT_8"}, {2, "INT_16"}, {3, "INT_32"}, {4, "HALF_FLOAT_16"}, {5, "FLOAT_32"}, {6, "DOUBLE_64"},
};

// ATMOS can be converted too, but it is not among the models a codec negotiation covers.
const vek::NameValueEntry kAudioModelTextNames[] = {
    {0, "NONE"},         {1, "MONO"},         {2, "STEREO"},       {3, "QUADRAPHONIC"},
    {4, "SURROUND_5_1"}, {5, "SURROUND_6_1"}, {6, "SURROUND_7_1"}, {7, "ATMOS"},
};

// From value 2 on, the even values are little-endian and the odd ones big-endian; UINT_8 needs one
// entry because a single byte has no byte order.
const vek::NameValueEntry kAudioFormatTextNames[] = {
    {0, "NONE"},          {1, "UINT_8"},           {2, "INT_16_LE"},        {3, "INT_16_BE"},
    {4, "INT_32_LE"},     {5, "INT_32_BE"},        {6, "HALF_FLOAT_16_LE"}, {7, "HALF_FLOAT_16_BE"},
    {8, "FLOAT_32_LE"},   {9, "FLOAT_32_BE"},      {10, "DOUBLE_64_LE"},    {11, "DOUBLE_64_BE"},
};

// One channel model can have several orders: 5 and 6 hold the same six channels in a different
// sequence. Values are therefore not interchangeable with those of the model table, where
// SURROUND_5_1 is 4.
const vek::NameValueEntry kAudioOrderTextNames[] = {
    {0, "NONE"},
    {1, "MONO"},
    {2, "STEREO_L_R"},
    {3, "STEREO_R_L"},
    {4, "QUADRAPHONIC_FL_FR_BL_BR"},
    {5, "SURROUND_5_1_FL_FC_FR_SL_SR_LFE"},
    {6, "SURROUND_5_1_FL_FR_FC_LFE_SL_SR"},
    {7, "SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE"},
    {8, "SURROUND_6_1_FL_FR_FC_LFE_BC_SL_SR"},
    {9, "SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE"},
    {10, "SURROUND_7_1_FL_FR_FC_LFE_BL_BR_SL_SR"},
    {11, "ATMOS_R_LFE_O"},
};

}  // namespace

// A converter over one table: its two maps and locks are built on the first
// call (other first callers wait) and kept for the whole process.
#define VEK_DEFINE_AUDIO_ENUM_CONVERTER(p_function, p_names, p_count)                 \
    bool_t p_function(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue)    \
    {                                                                                 \
        static vek::NameValueMaps<unsigned char>& s_maps =                            \
            *new vek::NameValueMaps<unsigned char>(p_names, p_count);                 \
        return s_maps.convert(p_name, p_value, p_nameToValue);                        \
    }
// Needs the array itself, as for kAudioModelTextNames, where it gives 8; applied to a pointer it
// would divide the pointer's size instead.
#define VEK_TABLE_SIZE(p_names) (sizeof(p_names) / sizeof(p_names[0]))

// Codec priorities and supports are the requirement levels of requests and
// proposals, with their names.
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertCodecPriorityEnum, vek::kRequestRequirementNames,
                                vek::kRequestRequirementNameCount)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertCodecSupportEnum, vek::kProposalRequirementNames,
                                vek::kProposalRequirementNameCount)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertCompressionTypeEnum, kCompressionTypeTextNames,
                                VEK_TABLE_SIZE(kCompressionTypeTextNames))
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioTypeBitsEnum, kAudioTypeBitsTextNames,
                                VEK_TABLE_SIZE(kAudioTypeBitsTextNames))
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioModelEnum, kAudioModelTextNames, VEK_TABLE_SIZE(kAudioModelTextNames))
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioFormatEnum, kAudioFormatTextNames,
                                VEK_TABLE_SIZE(kAudioFormatTextNames))
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioOrderEnum, kAudioOrderTextNames, VEK_TABLE_SIZE(kAudioOrderTextNames))
