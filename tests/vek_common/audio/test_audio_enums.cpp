// The audio enumerations: the five text converters both ways with exact
// matching, a first call from several threads at once, the display names,
// the sample-format properties and the codec priority levels.
#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_audio_sample_formats.h"
#include "vek_common/audio/vek_codec_priority.h"

#include <gtest/gtest.h>

#include "vek_common/values/vek_test_converter_tables.h"

#include <cstring>
#include <string>
#include <vector>

namespace test_audio_enums {

using namespace vek_test;

namespace {

const std::vector<ConverterTable>& converterTables()
{
    static const std::vector<ConverterTable> s_tables = {
        {"CodecPriority", vek_convertCodecPriorityEnum, requirementNames()},
        {"CodecSupport", vek_convertCodecSupportEnum, {"NONE", "OPTIONAL", "MANDATORY"}},
        {"CompressionType", vek_convertCompressionTypeEnum, {"NONE", "RLE", "LZ4", "ZIP"}},
        {"AudioTypeBits",
         vek_convertAudioTypeBitsEnum,
         {"NONE", "UINT_8", "INT_16", "INT_32", "HALF_FLOAT_16", "FLOAT_32", "DOUBLE_64"}},
        {"AudioModel",
         vek_convertAudioModelEnum,
         {"NONE", "MONO", "STEREO", "QUADRAPHONIC", "SURROUND_5_1", "SURROUND_6_1", "SURROUND_7_1", "ATMOS"}},
    };
    return s_tables;
}

}  // namespace

// Run in a process of its own: the converters' first calls happen here, on
// eight threads at once.
TEST(AudioEnumConverters, FirstCallsFromEightThreads)
{
    for (int count : convertEveryNameOnThreads(converterTables(), 8, 20)) {
        EXPECT_EQ(0, count);
    }
}

TEST(AudioEnumConverters, EveryNameBothWays)
{
    for (const ConverterTable& table : converterTables()) {
        SCOPED_TRACE(table.m_label);
        for (size_t value = 0; value < table.m_names.size(); ++value) {
            vek::String name(table.m_names[value].c_str());
            uint8_t read = 0xEE;
            EXPECT_TRUE(table.m_convert(name, read, 1)) << table.m_names[value];
            EXPECT_EQ(value, read) << table.m_names[value];
            vek::String written("before");
            uint8_t code = static_cast<uint8_t>(value);
            EXPECT_TRUE(table.m_convert(written, code, 0)) << value;
            EXPECT_EQ(table.m_names[value], toText(written));
        }
        // No value past the table has a name.
        const uint8_t pastEnd[] = {static_cast<uint8_t>(table.m_names.size()), 0x80, 0xFF};
        for (uint8_t value : pastEnd) {
            vek::String kept("kept");
            uint8_t code = value;
            EXPECT_FALSE(table.m_convert(kept, code, 0)) << int(value);
            EXPECT_EQ("kept", toText(kept));
            EXPECT_EQ(value, code);
        }
    }
}

// Names match exactly: other letter case, extra characters, a priority name
// given to the support converter have no value, and the value stays.
TEST(AudioEnumConverters, InexactNamesLeaveTheValueAlone)
{
    struct Refusal {
        Converter m_convert;
        const char* m_name;
    };
    const Refusal refusals[] = {
        {vek_convertCodecPriorityEnum, "mandatory_16"},  {vek_convertCodecPriorityEnum, "OPTIONAL_0"},
        {vek_convertCodecPriorityEnum, "MANDATORY_17"},  {vek_convertCodecPriorityEnum, "MANDATORY_01"},
        {vek_convertCodecPriorityEnum, " OPTIONAL"},     {vek_convertCodecPriorityEnum, "NONE "},
        {vek_convertCodecPriorityEnum, ""},              {vek_convertCodecPriorityEnum, "3"},
        {vek_convertCodecSupportEnum, "OPTIONAL_1"},     {vek_convertCodecSupportEnum, "OPTIONAL_0"},
        {vek_convertCodecSupportEnum, "Mandatory"},      {vek_convertCompressionTypeEnum, "rle"},
        {vek_convertCompressionTypeEnum, "ZIP2"},        {vek_convertCompressionTypeEnum, "OPTIONAL_0"},
        {vek_convertAudioTypeBitsEnum, "INT16"},         {vek_convertAudioTypeBitsEnum, "float_32"},
        {vek_convertAudioModelEnum, "Stereo"},           {vek_convertAudioModelEnum, "SURROUND_5.1"},
        {vek_convertAudioModelEnum, "OPTIONAL_0"},
    };
    for (const Refusal& refusal : refusals) {
        vek::String name(refusal.m_name);
        uint8_t value = 77;
        EXPECT_FALSE(refusal.m_convert(name, value, 1)) << '"' << refusal.m_name << '"';
        EXPECT_EQ(77, value) << '"' << refusal.m_name << '"';
        EXPECT_EQ(refusal.m_name, toText(name));
    }
    // A name with a NUL inside is not its prefix.
    vek::String withNul("ZIP\0X", 5);
    uint8_t value = 77;
    EXPECT_FALSE(vek_convertCompressionTypeEnum(withNul, value, 1));
    EXPECT_EQ(77, value);
}

TEST(AudioEnumNames, DisplayNamesWithUnknownPastTheTable)
{
    struct NameFunction {
        const char* m_label;
        const char* (*m_name)(uint32_t);
        std::vector<const char*> m_names;
    };
    const std::vector<NameFunction> functions = {
        {"SampleFormat",
         [](uint32_t p_value) { return vek_getAudioSampleFormatName(static_cast<vek::AudioFormatEnum>(p_value)); },
         {"None", "UInt8", "Int16(LittleEndian)", "Int16(BigEndian)", "Int32(LittleEndian)", "Int32(BigEndian)",
          "HalfFloat(LittleEndian)", "HalfFloat(BigEndian)", "Float(LittleEndian)", "Float(BigEndian)",
          "Double(LittleEndian)", "Double(BigEndian)"}},
        {"TypeBits",
         [](uint32_t p_value) { return vek_getAudioTypeBitsDisplayName(static_cast<vek::AudioTypeBitsEnum>(p_value)); },
         {"None", "uint8", "int16", "int32", "half float16", "float32", "double64"}},
        {"SampleKind",
         [](uint32_t p_value) { return vek_getAudioSampleKindName(static_cast<vek::AudioSampleKindEnum>(p_value)); },
         {"None", "uint", "int", "float", "half float", "double"}},
        {"Model",
         [](uint32_t p_value) { return vek_getAudioModelDisplayName(static_cast<vek::AudioModelEnum>(p_value)); },
         {"None", "Mono", "Stereo", "Quadraphonic", "Surround 5.1", "Surround 6.1", "Surround 7.1", "Atmos"}},
        {"Order",
         [](uint32_t p_value) { return vek_getAudioOrderDisplayName(static_cast<vek::AudioOrderEnum>(p_value)); },
         {"None", "Mono", "Stereo {Left, Right}", "Stereo {Right, Left}",
          "Quadraphonic {Front-Left, Front-Right, Back-Left, Back-Right}",
          "Surround 5.1 {Front-Left, Front-Center, Front-Right, Side-Left, Side-Right, Subwoofer}",
          "Surround 5.1 {Front-Left, Front-Right, Front-Center, Subwoofer, Back-Left, Back-Right}",
          "Surround 6.1 {Front-Left, Front-Center, Front-Right, Side-Left, Side-Right, Back-Center, Subwoofer}",
          "Surround 6.1 {Front-Left, Front-Right, Front-Center, Subwoofer, Back-Center, Side-Left, Side-Right}",
          "Surround 7.1 {Front-Left, Front-Center, Front-Right, Side-Left, Side-Right, Back-Left, Back-Right, "
          "Subwoofer}",
          "Surround 7.1 {Front-Left, Front-Right, Front-Center, Subwoofer, Back-Left, Back-Right, Side-Left, "
          "Side-Right}",
          "Atmos {Regular, Subwoofer, Overhead}"}},
        {"ChannelGroup",
         [](uint32_t p_value) {
             return vek_getAudioChannelGroupName(static_cast<vek::AudioChannelGroupEnum>(p_value));
         },
         {"None", "Regular", "Subwoofer", "Overhead"}},
        {"CompressionKind",
         [](uint32_t p_value) {
             return vek_getAudioCompressionKindName(static_cast<vek::AudioCompressionKindEnum>(p_value));
         },
         {"None", "Lossy", "Lossless"}},
    };
    for (const NameFunction& function : functions) {
        SCOPED_TRACE(function.m_label);
        for (uint32_t value = 0; value < function.m_names.size(); ++value) {
            EXPECT_STREQ(function.m_names[value], function.m_name(value)) << value;
        }
        const uint32_t pastEnd[] = {static_cast<uint32_t>(function.m_names.size()), 255, 256, 0xFFFFFFFFu};
        for (uint32_t value : pastEnd) {
            EXPECT_STREQ("Unknown", function.m_name(value)) << value;
        }
    }
}

TEST(AudioEnumNames, ChannelTypes)
{
    const char* const firsts[] = {
        "NONE", "MONO", "STEREO_LEFT", "STEREO_RIGHT", "QUADRAPHONIC_FRONT_LEFT", "QUADRAPHONIC_FRONT_RIGHT",
        "QUADRAPHONIC_BACK_LEFT", "QUADRAPHONIC_BACK_RIGHT", "SURROUND_5_1_FRONT_LEFT", "SURROUND_5_1_FRONT_RIGHT",
        "SURROUND_5_1_FRONT_CENTER", "SURROUND_5_1_SIDE_LEFT", "SURROUND_5_1_SIDE_RIGHT", "SURROUND_5_1_SUBWOOFER",
        "SURROUND_6_1_FRONT_LEFT", "SURROUND_6_1_FRONT_RIGHT", "SURROUND_6_1_FRONT_CENTER", "SURROUND_6_1_SIDE_LEFT",
        "SURROUND_6_1_SIDE_RIGHT", "SURROUND_6_1_BACK_CENTER", "SURROUND_6_1_SUBWOOFER", "SURROUND_7_1_FRONT_LEFT",
        "SURROUND_7_1_FRONT_RIGHT", "SURROUND_7_1_FRONT_CENTER", "SURROUND_7_1_SIDE_LEFT", "SURROUND_7_1_SIDE_RIGHT",
        "SURROUND_7_1_BACK_LEFT", "SURROUND_7_1_BACK_RIGHT", "SURROUND_7_1_SUBWOOFER",
    };
    std::vector<std::string> names(std::begin(firsts), std::end(firsts));
    for (int number = 1; number <= 32; ++number) {
        names.push_back("ATMOS_REGULAR_" + std::to_string(number));
    }
    names.push_back("ATMOS_SUBWOOFER");
    for (int number = 1; number <= 32; ++number) {
        names.push_back("ATMOS_OVERHEAD_" + std::to_string(number));
    }
    ASSERT_EQ(94u, names.size());
    for (uint32_t value = 0; value < names.size(); ++value) {
        EXPECT_EQ(names[value], vek_getAudioChannelTypeName(static_cast<vek::AudioChannelTypeEnum>(value))) << value;
    }
    EXPECT_STREQ("ATMOS_REGULAR_1", vek_getAudioChannelTypeName(vek::VEK_AUDIO_CHANNEL_TYPE_ATMOS_REGULAR_1));
    EXPECT_STREQ("ATMOS_SUBWOOFER", vek_getAudioChannelTypeName(vek::VEK_AUDIO_CHANNEL_TYPE_ATMOS_SUBWOOFER));
    EXPECT_STREQ("ATMOS_OVERHEAD_32", vek_getAudioChannelTypeName(vek::VEK_AUDIO_CHANNEL_TYPE_ATMOS_OVERHEAD_32));
    EXPECT_EQ(29u, vek::VEK_AUDIO_CHANNEL_TYPE_ATMOS_REGULAR_1);
    EXPECT_EQ(61u, vek::VEK_AUDIO_CHANNEL_TYPE_ATMOS_SUBWOOFER);
    EXPECT_EQ(93u, vek::VEK_AUDIO_CHANNEL_TYPE_ATMOS_OVERHEAD_32);
    EXPECT_STREQ("Unknown", vek_getAudioChannelTypeName(static_cast<vek::AudioChannelTypeEnum>(94)));
}

TEST(AudioSampleFormats, InfoOfEveryFormat)
{
    struct Row {
        uint32_t m_format;
        bool m_known;
        uint32_t m_bytes;
        uint32_t m_kind;
        uint32_t m_endianness;
    };
    const Row rows[] = {
        {0, false, 0, 0, 0}, {1, true, 1, 1, 0},  {2, true, 2, 2, 1},  {3, true, 2, 2, 2},
        {4, true, 4, 2, 1},  {5, true, 4, 2, 2},  {6, true, 2, 4, 1},  {7, true, 2, 4, 2},
        {8, true, 4, 3, 1},  {9, true, 4, 3, 2},  {10, true, 8, 5, 1}, {11, true, 8, 5, 2},
        {12, false, 0, 0, 0}, {255, false, 0, 0, 0}, {0xFFFFFFFFu, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        vek::AudioSampleFormatInfo info = {91, 92, 93, 94};
        const bool_t known = vek_getAudioSampleFormatInfo(static_cast<vek::AudioFormatEnum>(row.m_format), info);
        EXPECT_EQ(row.m_known ? 1 : 0, known) << row.m_format;
        if (row.m_known) {
            EXPECT_EQ(row.m_bytes, info.bytesPerSample) << row.m_format;
            EXPECT_EQ(row.m_format, info.format) << row.m_format;
            EXPECT_EQ(row.m_kind, info.kind) << row.m_format;
            EXPECT_EQ(row.m_endianness, info.endianness) << row.m_format;
        } else {
            EXPECT_EQ(91u, info.bytesPerSample) << row.m_format;
            EXPECT_EQ(92u, info.format) << row.m_format;
            EXPECT_EQ(93u, info.kind) << row.m_format;
            EXPECT_EQ(94u, info.endianness) << row.m_format;
        }
    }
    EXPECT_EQ(16u, sizeof(vek::AudioSampleFormatInfo));
}

TEST(CodecPriority, LevelsAndMandatoryFlags)
{
    struct Row {
        uint32_t m_value;
        uint8_t m_level;
        bool m_mandatory;
    };
    const Row rows[] = {
        {0, 0, false},   {1, 0, false},  {2, 0, true},   {3, 1, false},  {4, 1, true},
        {11, 5, false},  {12, 5, true},  {33, 16, false}, {34, 16, true}, {35, 0, false},
        {36, 0, false},  {255, 0, false}, {0x80000002u, 0, false}, {0xFFFFFFFFu, 0, false},
    };
    for (const Row& row : rows) {
        const vek::CodecPriorityEnum priority = static_cast<vek::CodecPriorityEnum>(row.m_value);
        EXPECT_EQ(row.m_level, vek_getCodecPriorityLevel(priority)) << row.m_value;
        EXPECT_EQ(row.m_mandatory ? 1 : 0, vek_isCodecPriorityMandatory(priority)) << row.m_value;
    }
    // Every named priority: its level is the number in its name, and it is
    // mandatory exactly when its name says so.
    const std::vector<std::string> names = requirementNames();
    for (uint32_t value = 0; value < names.size(); ++value) {
        const std::string& name = names[value];
        const size_t underscore = name.find('_');
        const int level = underscore == std::string::npos ? 0 : std::stoi(name.substr(underscore + 1));
        const vek::CodecPriorityEnum priority = static_cast<vek::CodecPriorityEnum>(value);
        EXPECT_EQ(level, vek_getCodecPriorityLevel(priority)) << name;
        EXPECT_EQ(name.rfind("MANDATORY", 0) == 0 ? 1 : 0, vek_isCodecPriorityMandatory(priority)) << name;
    }
}

}  // namespace test_audio_enums
