// The requirement converters of transport requests and proposals: every name
// both ways, exact names only, and the codec converters reading the same
// names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/transport/vek_requirement_converters.h"
#include "vek_common/values/vek_test_converter_tables.h"

namespace test_requirement_converters {

using namespace vek_test;

namespace {

// Pairs each converter with the names it must accept. A name's index in its list is the code
// expected for it, so the proposal list stands for codes 0 to 2.
const std::vector<ConverterTable>& converterTables()
{
    static const std::vector<ConverterTable> s_tables = {
        {"RequestRequirement", vek_convertRequestRequirementEnum, requirementNames()},
        {"ProposalRequirement", vek_convertProposalRequirementEnum, {"NONE", "OPTIONAL", "MANDATORY"}},
    };
    return s_tables;
}

}  // namespace

TEST(RequirementConverters, EveryNameBothWaysAndNoOther)
{
    for (const ConverterTable& table : converterTables()) {
        SCOPED_TRACE(table.m_label);
        // Covers every value a byte can hold, including those past the table: for proposals 2 must
        // give MANDATORY, while 3 must return 0 and leave "kept". The counter is wider than the
        // byte because a uint8_t would wrap from 255 to 0 and never end the loop.
        for (uint32_t value = 0; value < 256; ++value) {
            const bool named = value < table.m_names.size();
            vek::String written("kept");
            uint8_t code = static_cast<uint8_t>(value);
            // The last argument picks the direction: 0 writes the name of the code, 1 reads the
            // code of the name. The side that is read must come back unchanged, which the check of
            // code below covers.
            EXPECT_EQ(table.m_convert(written, code, 0), named ? 1 : 0) << value;
            EXPECT_EQ(toText(written), named ? table.m_names[value] : "kept") << value;
            EXPECT_EQ(code, value);
            if (named) {
                vek::String name(table.m_names[value].c_str());
                uint8_t read = 0xEE;
                EXPECT_EQ(table.m_convert(name, read, 1), 1) << table.m_names[value];
                EXPECT_EQ(read, value) << table.m_names[value];
            }
        }
    }
}

TEST(RequirementConverters, InexactNamesLeaveTheValueAlone)
{
    struct Refusal {
        Converter m_convert;
        const char* m_name;
    };
    // Near misses that a lenient parser would take: a number past 16, a leading zero, other letter
    // case, a space at either end, an empty name, and a code written as digits. Numbered levels
    // belong to requests, so the proposal converter must refuse even OPTIONAL_1.
    const Refusal refusals[] = {
        {vek_convertRequestRequirementEnum, "mandatory_16"}, {vek_convertRequestRequirementEnum, "OPTIONAL_0"},
        {vek_convertRequestRequirementEnum, "MANDATORY_17"}, {vek_convertRequestRequirementEnum, "OPTIONAL_01"},
        {vek_convertRequestRequirementEnum, "NONE "},        {vek_convertRequestRequirementEnum, ""},
        {vek_convertRequestRequirementEnum, "2"},            {vek_convertProposalRequirementEnum, "OPTIONAL_1"},
        {vek_convertProposalRequirementEnum, "MANDATORY_16"}, {vek_convertProposalRequirementEnum, "Optional"},
        {vek_convertProposalRequirementEnum, " NONE"},       {vek_convertProposalRequirementEnum, "1"},
    };
    for (const Refusal& refusal : refusals) {
        vek::String name(refusal.m_name);
        uint8_t value = 77;
        EXPECT_EQ(refusal.m_convert(name, value, 1), 0) << '"' << refusal.m_name << '"';
        EXPECT_EQ(value, 77) << '"' << refusal.m_name << '"';
        EXPECT_EQ(toText(name), refusal.m_name);
    }
    // A name with a NUL inside is not its prefix.
    vek::String withNul("NONE\0X", 6);
    // The length 6 counts the NUL and the X. A comparison that stopped at the NUL would see NONE,
    // return 1 and store 0 over the 77.
    uint8_t value = 77;
    EXPECT_EQ(vek_convertProposalRequirementEnum(withNul, value, 1), 0);
    EXPECT_EQ(value, 77);
}

// The codec priorities and supports are the same levels under the same
// names: the two pairs of converters answer alike for every value and name.
TEST(RequirementConverters, CodecConvertersAnswerAlike)
{
    const Converter pairs[][2] = {
        {vek_convertRequestRequirementEnum, vek_convertCodecPriorityEnum},
        {vek_convertProposalRequirementEnum, vek_convertCodecSupportEnum},
    };
    for (const auto& pair : pairs) {
        for (uint32_t value = 0; value < 256; ++value) {
            vek::String transportName("kept");
            vek::String codecName("kept");
            uint8_t transportCode = static_cast<uint8_t>(value);
            uint8_t codecCode = static_cast<uint8_t>(value);
            EXPECT_EQ(pair[0](transportName, transportCode, 0), pair[1](codecName, codecCode, 0)) << value;
            // Compared after refusals too: when neither converter knows the value, both texts must
            // still be "kept".
            EXPECT_EQ(toText(transportName), toText(codecName)) << value;
        }
        // Both pairs get the full list of request names, so a name that the proposal converter
        // refuses is compared as well: the codec converter must refuse it too, and both values
        // stay at 77.
        for (const std::string& name : requirementNames()) {
            vek::String transportName(name.c_str());
            vek::String codecName(name.c_str());
            uint8_t transportCode = 77;
            uint8_t codecCode = 77;
            EXPECT_EQ(pair[0](transportName, transportCode, 1), pair[1](codecName, codecCode, 1)) << name;
            EXPECT_EQ(transportCode, codecCode) << name;
        }
    }
}

}  // namespace test_requirement_converters
