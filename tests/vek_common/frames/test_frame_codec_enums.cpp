// The frame codec enumerations: the seven converters of the records (three
// of their own, four shared) with every name both ways and exact matching,
// the first calls from eight threads at once, and the requirement priority
// and mandatory test over 0 to 40.
#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/frames/vek_frame_codec_enum_converters.h"
#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/picture/vek_pixel_format_names.h"
#include "vek_common/transport/vek_requirement_converters.h"

#include <gtest/gtest.h>

#include "vek_common/values/vek_test_converter_tables.h"

#include <string>
#include <vector>

namespace test_frame_codec_enums {

using namespace vek_test;

namespace {

const std::vector<ConverterTable>& converterTables()
{
    static const std::vector<ConverterTable> s_tables = {
        {"RequestRequirement", vek_convertRequestRequirementEnum, requirementNames()},
        {"ProposalRequirement", vek_convertProposalRequirementEnum, {"NONE", "OPTIONAL", "MANDATORY"}},
        {"FrameCodecRating",
         vek_convertFrameCodecRatingEnum,
         {"NONE", "ULTRA_SLOW", "SUPER_SLOW", "VERY_SLOW", "SLOW", "NORMAL", "FAST", "VERY_FAST", "SUPER_FAST",
          "ULTRA_FAST"}},
        {"PixelPlanesModel",
         vek_convertPixelPlanesModelEnum,
         {"NONE", "SINGLE", "I420", "YV12", "NV12", "NV21", "I410", "I411", "I422", "I444"}},
        {"ColorSpace", vek_convertColorSpaceEnum, {"NONE", "RGB", "BT_601", "BT_601_FR", "BT_709", "BT_709_FR"}},
        {"FrameCodecProfile", vek_convertFrameCodecProfileEnum, {"NONE", "BASELINE", "MAIN", "HIGH"}},
        {"CompressionType", vek_convertCompressionTypeEnum, {"NONE", "RLE", "LZ4", "ZIP"}},
    };
    return s_tables;
}

}  // namespace

// First in the area's process: the converters' first calls happen here, on
// eight threads at once, each seeing complete maps.
TEST(FrameCodecEnumConverters, FirstCallsFromEightThreads)
{
    for (int count : convertEveryNameOnThreads(converterTables(), 8, 20)) {
        EXPECT_EQ(0, count);
    }
}

TEST(FrameCodecEnumConverters, EveryNameBothWaysAndNoneBeyond)
{
    for (const ConverterTable& table : converterTables()) {
        SCOPED_TRACE(table.m_label);
        EXPECT_EQ(0, convertEveryName(table));
        // No value past the table has a name: false, the name and the value
        // unchanged.
        for (const uint32_t past : {static_cast<uint32_t>(table.m_names.size()), 0x80u, 0xFFu}) {
            vek::String kept("kept");
            uint8_t code = static_cast<uint8_t>(past);
            EXPECT_FALSE(table.m_convert(kept, code, 0)) << past;
            EXPECT_EQ("kept", toText(kept));
            EXPECT_EQ(past, code);
        }
    }
}

TEST(FrameCodecEnumConverters, NamedValues)
{
    struct Case {
        Converter m_convert;
        const char* m_name;
        uint8_t m_value;
    };
    const Case cases[] = {
        {vek_convertRequestRequirementEnum, "MANDATORY_16", 34}, {vek_convertRequestRequirementEnum, "OPTIONAL_7", 15},
        {vek_convertColorSpaceEnum, "BT_601_FR", 3},            {vek_convertColorSpaceEnum, "RGB", 1},
        {vek_convertPixelPlanesModelEnum, "YV12", 3},           {vek_convertPixelPlanesModelEnum, "NV12", 4},
        {vek_convertPixelPlanesModelEnum, "NV21", 5},           {vek_convertFrameCodecRatingEnum, "FAST", 6},
        {vek_convertFrameCodecProfileEnum, "HIGH", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        vek::String name(c.m_name);
        uint8_t value = 0xEE;
        EXPECT_TRUE(c.m_convert(name, value, 1));
        EXPECT_EQ(c.m_value, value);
        vek::String back;
        EXPECT_TRUE(c.m_convert(back, value, 0));
        EXPECT_EQ(c.m_name, toText(back));
    }
}

// Names match byte for byte: other letter case, spaces, a request name given
// to the proposal converter, a number as text have no value, and the value
// stays.
TEST(FrameCodecEnumConverters, InexactNamesLeaveTheValueAlone)
{
    struct Refusal {
        Converter m_convert;
        const char* m_name;
    };
    const Refusal refusals[] = {
        {vek_convertRequestRequirementEnum, "optional"},   {vek_convertRequestRequirementEnum, " OPTIONAL"},
        {vek_convertRequestRequirementEnum, "OPTIONAL "},  {vek_convertRequestRequirementEnum, "MANDATORY_17"},
        {vek_convertRequestRequirementEnum, "34"},         {vek_convertProposalRequirementEnum, "OPTIONAL_1"},
        {vek_convertFrameCodecRatingEnum, "fast"},         {vek_convertFrameCodecRatingEnum, "ULTRA FAST"},
        {vek_convertPixelPlanesModelEnum, "i420"},         {vek_convertPixelPlanesModelEnum, "I 420"},
        {vek_convertPixelPlanesModelEnum, ""},             {vek_convertColorSpaceEnum, "BT_601_fr"},
        {vek_convertFrameCodecProfileEnum, "Baseline"},    {vek_convertFrameCodecProfileEnum, "HIGH_10"},
        {vek_convertCompressionTypeEnum, "lz4"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(std::string("\"") + refusal.m_name + "\"");
        vek::String name(refusal.m_name);
        uint8_t value = 77;
        EXPECT_FALSE(refusal.m_convert(name, value, 1));
        EXPECT_EQ(77, value);
        EXPECT_EQ(refusal.m_name, toText(name));
    }
}

// Priority n for OPTIONAL_n (2n + 1) and MANDATORY_n (2n + 2), 0 for the
// plain levels and above 34; mandatory exactly for the even values 2 to 34.
TEST(FrameCodecRequirements, PriorityAndMandatoryOverZeroToForty)
{
    for (uint32_t value = 0; value <= 40; ++value) {
        SCOPED_TRACE(value);
        const uint32_t priority = value >= 3 && value <= 34 ? (value - 1) / 2 : 0;
        EXPECT_EQ(priority, vek_getRequirementPriority(value));
        EXPECT_EQ(value >= 2 && value <= 34 && value % 2 == 0, vek_isRequirementMandatory(value) != 0);
    }
    EXPECT_EQ(1, vek_getRequirementPriority(vek::VEK_REQUIREMENT_OPTIONAL_1));
    EXPECT_EQ(1, vek_getRequirementPriority(vek::VEK_REQUIREMENT_MANDATORY_1));
    EXPECT_EQ(16, vek_getRequirementPriority(vek::VEK_REQUIREMENT_MANDATORY_16));
    EXPECT_TRUE(vek_isRequirementMandatory(vek::VEK_REQUIREMENT_MANDATORY_7));
    EXPECT_FALSE(vek_isRequirementMandatory(vek::VEK_REQUIREMENT_OPTIONAL_7));
}

}  // namespace test_frame_codec_enums
