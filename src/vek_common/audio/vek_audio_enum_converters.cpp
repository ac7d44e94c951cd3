#include "vek_common/audio/vek_audio_enum_converters.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"
#include "vek_common/picture/vek_pixel_format_names.h"

namespace {

// Value and text name pairs in ascending value order (the pixel-format
// names' record, which the shared maps read).
const vek::NameValueEntry kCodecPriorityTextNames[] = {
    {0, "NONE"}, {1, "OPTIONAL"}, {2, "MANDATORY"}, {3, "OPTIONAL_1"}, {4, "MANDATORY_1"}, {5, "OPTIONAL_2"},
    {6, "MANDATORY_2"}, {7, "OPTIONAL_3"}, {8, "MANDATORY_3"}, {9, "OPTIONAL_4"}, {10, "MANDATORY_4"},
    {11, "OPTIONAL_5"}, {12, "MANDATORY_5"}, {13, "OPTIONAL_6"}, {14, "MANDATORY_6"}, {15, "OPTIONAL_7"},
    {16, "MANDATORY_7"}, {17, "OPTIONAL_8"}, {18, "MANDATORY_8"}, {19, "OPTIONAL_9"}, {20, "MANDATORY_9"},
    {21, "OPTIONAL_10"}, {22, "MANDATORY_10"}, {23, "OPTIONAL_11"}, {24, "MANDATORY_11"}, {25, "OPTIONAL_12"},
    {26, "MANDATORY_12"}, {27, "OPTIONAL_13"}, {28, "MANDATORY_13"}, {29, "OPTIONAL_14"}, {30, "MANDATORY_14"},
    {31, "OPTIONAL_15"}, {32, "MANDATORY_15"}, {33, "OPTIONAL_16"}, {34, "MANDATORY_16"},
};

const vek::NameValueEntry kCodecSupportTextNames[] = {
    {0, "NONE"}, {1, "OPTIONAL"}, {2, "MANDATORY"},
};

const vek::NameValueEntry kCompressionTypeTextNames[] = {
    {0, "NONE"}, {1, "RLE"}, {2, "LZ4"}, {3, "ZIP"},
};

const vek::NameValueEntry kAudioTypeBitsTextNames[] = {
    {0, "NONE"}, {1, "UINT_8"}, {2, "INT_16"}, {3, "INT_32"}, {4, "HALF_FLOAT_16"}, {5, "FLOAT_32"}, {6, "DOUBLE_64"},
};

const vek::NameValueEntry kAudioModelTextNames[] = {
    {0, "NONE"},         {1, "MONO"},         {2, "STEREO"},       {3, "QUADRAPHONIC"},
    {4, "SURROUND_5_1"}, {5, "SURROUND_6_1"}, {6, "SURROUND_7_1"}, {7, "ATMOS"},
};

const vek::NameValueEntry kAudioFormatTextNames[] = {
    {0, "NONE"},          {1, "UINT_8"},           {2, "INT_16_LE"},        {3, "INT_16_BE"},
    {4, "INT_32_LE"},     {5, "INT_32_BE"},        {6, "HALF_FLOAT_16_LE"}, {7, "HALF_FLOAT_16_BE"},
    {8, "FLOAT_32_LE"},   {9, "FLOAT_32_BE"},      {10, "DOUBLE_64_LE"},    {11, "DOUBLE_64_BE"},
};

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
#define VEK_DEFINE_AUDIO_ENUM_CONVERTER(p_function, p_names)                                              \
    bool_t p_function(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue)                        \
    {                                                                                                     \
        static vek::NameValueMaps<unsigned char>& s_maps =                                                \
            *new vek::NameValueMaps<unsigned char>(p_names, sizeof(p_names) / sizeof(p_names[0]));        \
        return s_maps.convert(p_name, p_value, p_nameToValue);                                            \
    }

VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertCodecPriorityEnum, kCodecPriorityTextNames)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertCodecSupportEnum, kCodecSupportTextNames)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertCompressionTypeEnum, kCompressionTypeTextNames)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioTypeBitsEnum, kAudioTypeBitsTextNames)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioModelEnum, kAudioModelTextNames)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioFormatEnum, kAudioFormatTextNames)
VEK_DEFINE_AUDIO_ENUM_CONVERTER(vek_convertAudioOrderEnum, kAudioOrderTextNames)
