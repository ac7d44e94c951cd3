// The view enumerations' converters in the four encodings: a record of the
// seven fields stored by name in XML and JSON (a number where a value has no
// name), by number in raw and vbf, and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/project/vek_project_enums.h"
#include "vek_core/serialization/vek_test_enum_field_texts.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_view_enum_encodings {

using namespace vek;

// Four 32-bit fields, then three bytes.
constexpr uint32_t kWordCount = 4;
// Field indexes run from 0 to 6. Indexes 0 to 3 select m_words directly, and 4 to 6 select m_bytes
// after kWordCount is taken off, so field 5 is m_bytes[1].
constexpr uint32_t kFieldCount = 7;

// The order here is shared by the converter tables, the record's storage, values() and the rows of
// expected texts, so a field that moves must move in all of them.
const char* const kViewEnumFieldNames[kFieldCount] = {"cellKind",     "sortType",           "alignment", "editKind",
                                                      "treeViewMode", "itemBackgroundType", "viewMode"};

// Hands out a reference to a String that lives until the program exits. The table is built on the
// first call, and p_field must be below kFieldCount because it is not checked.
const String& viewEnumFieldName(uint32_t p_field)
{
    static const String s_names[kFieldCount] = {
        String(kViewEnumFieldNames[0]), String(kViewEnumFieldNames[1]), String(kViewEnumFieldNames[2]),
        String(kViewEnumFieldNames[3]), String(kViewEnumFieldNames[4]), String(kViewEnumFieldNames[5]),
        String(kViewEnumFieldNames[6])};
    return s_names[p_field];
}

// Entry i belongs to field i. The same function goes to the writer and to the reader, so one
// converter has to work in both directions.
const ValueTextConverter<uint32_t> kWordConverters[kWordCount] = {
    &vek_getViewCellKindFromName, &vek_getViewColumnSortTypeFromName, &vek_getViewColumnAlignmentFromName,
    &vek_getViewColumnEditKindFromName};
// Entry i belongs to field i + kWordCount: the converter for viewMode, field 6, is entry 2.
const ValueTextConverter<uint8_t> kByteConverters[kFieldCount - kWordCount] = {
    &vek_getTreeViewModeFromName, &vek_getItemBackgroundTypeFromName, &vek_getViewModeFromName};

struct ViewEnumRecord {
    uint32_t m_words[kWordCount] = {0, 0, 0, 0};
    uint8_t m_bytes[kFieldCount - kWordCount] = {0, 0, 0};

    static const String& getClassNameStatic()
    {
        static const String s_name("ViewEnumRecord");
        return s_name;
    }

    // Runs once per pass: with p_header set it announces the fields and passes p_flag on,
    // otherwise it stores the values with their converters. Both passes go through the fields in
    // the same order, and the first call that fails ends the loop with 0.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        for (uint32_t field = 0; field < kFieldCount; ++field) {
            const String& name = viewEnumFieldName(field);
            bool_t written = 0;
            if (field < kWordCount) {
                written = p_header ? p_serializer->writeHeaderSingleUInt32Variable(name, m_words[field], p_flag)
                                   : p_serializer->writeSingleUInt32Variable(name, m_words[field], 0, 0,
                                                                             kWordConverters[field]);
            } else {
                const uint32_t index = field - kWordCount;
                written = p_header ? p_serializer->writeHeaderSingleUInt8Variable(name, m_bytes[index], p_flag)
                                   : p_serializer->writeSingleUInt8Variable(name, m_bytes[index], 0, 0,
                                                                            kByteConverters[index]);
            }
            if (!written) {
                return 0;
            }
        }
        return 1;
    }

    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        // Set by each read but not tested here, so an absent field would not fail the call. It
        // would keep its old number, which the comparison in the test then shows.
        bool_t exists = 0;
        for (uint32_t field = 0; field < kFieldCount; ++field) {
            const String& name = viewEnumFieldName(field);
            // For a word field the unsigned subtraction wraps (field 0 gives 4294967292). That
            // does no harm, since the condition below uses index just for fields 4 to 6.
            const uint32_t index = field - kWordCount;
            const bool_t read =
                field < kWordCount
                    ? p_deserializer->readSingleUInt32Variable(name, exists, m_words[field], kWordConverters[field])
                    : p_deserializer->readSingleUInt8Variable(name, exists, m_bytes[index], kByteConverters[index]);
            if (!read) {
                return 0;
            }
        }
        return 1;
    }

    // Widens the bytes to 32 bits so that one comparison with the list of a case covers all seven
    // fields.
    std::vector<uint32_t> values() const
    {
        return {m_words[0], m_words[1], m_words[2], m_words[3], m_bytes[0], m_bytes[1], m_bytes[2]};
    }
};

ViewEnumRecord makeViewEnumRecord(const std::vector<uint32_t>& p_values)
{
    ViewEnumRecord record;
    for (uint32_t field = 0; field < kWordCount; ++field) {
        record.m_words[field] = p_values[field];
    }
    for (uint32_t field = kWordCount; field < kFieldCount; ++field) {
        // The cast keeps the low eight bits, so numbers for the last three fields must not exceed
        // 255.
        record.m_bytes[field - kWordCount] = static_cast<uint8_t>(p_values[field]);
    }
    return record;
}

std::string viewEnumText(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

class ViewEnumEncodingsTest : public ::testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

// Each record in XML and JSON (names, "#n" for a number), read back in all
// four encodings over the next record.
TEST_F(ViewEnumEncodingsTest, StoredByNameAndReadBack)
{
    struct Case {
        std::vector<uint32_t> m_values;
        std::vector<std::string> m_texts;
    };
    // Numbers and texts stand in field order. The second row holds named values and the fourth is
    // the same row plus one, where no field has a name any more (5 is WIDGET, 6 becomes "#6"). The
    // last row mixes named values with the largest 32-bit and 8-bit numbers.
    const std::vector<Case> cases = {
        {{0, 1, 1, 1, 0, 0, 0}, {"TEXT", "TEXT", "RIGHT", "TEXT", "NONE", "NONE", "ICONS"}},
        {{5, 2, 2, 3, 3, 3, 2}, {"WIDGET", "NUMBER", "CENTER", "CHOICE", "HIERARCHY", "COLOR_IMAGE", "ROWS_COLUMNS"}},
        {{2, 0, 0, 0, 1, 2, 1}, {"CHECKBOX", "CONTENT", "LEFT", "NONE", "INDENTATION", "IMAGE", "ROWS"}},
        {{6, 3, 3, 4, 4, 4, 3}, {"#6", "#3", "#3", "#4", "#4", "#4", "#3"}},
        {{0xFFFFFFFFu, 70000, 1, 2, 255, 1, 0}, {"#4294967295", "#70000", "RIGHT", "NUMBER", "#255", "COLOR", "ICONS"}},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        const ViewEnumRecord record = makeViewEnumRecord(cases[index].m_values);
        vek_test::expectEnumFieldTexts(viewEnumText(vek_test::write("xml", record)),
                                       viewEnumText(vek_test::write("json", record)), kViewEnumFieldNames,
                                       cases[index].m_texts);
        for (const char* encoding : vek_test::kEncodings) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(index));
            // The target starts with other numbers, so a field that is not read shows up: for the
            // first record all seven differ, as cellKind 5 against 0. The modulo pairs the last
            // record with the first.
            ViewEnumRecord read = makeViewEnumRecord(cases[(index + 1) % cases.size()].m_values);
            ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, record), read));
            EXPECT_EQ(cases[index].m_values, read.values());
        }
    }
}

// Raw holds the numbers as they are (four bytes per 32-bit field, one per
// byte field); neither raw nor vbf holds a name.
TEST_F(ViewEnumEncodingsTest, BinaryEncodingsStoreNumbers)
{
    const ViewEnumRecord record = makeViewEnumRecord({4, 2, 1, 3, 2, 3, 2});
    // 4 * 4 + 3 = 19 bytes. The two arrays are copied separately because the struct itself may
    // carry padding after its three bytes.
    std::vector<uint8_t> expected(sizeof(record.m_words) + sizeof(record.m_bytes));
    std::memcpy(expected.data(), record.m_words, sizeof(record.m_words));
    std::memcpy(expected.data() + sizeof(record.m_words), record.m_bytes, sizeof(record.m_bytes));
    const std::vector<uint8_t> raw = vek_test::write("raw", record);
    // Looks for the 19 bytes as one unbroken run anywhere in the output, so whatever raw stores
    // around the fields does not matter, but nothing may stand between them.
    EXPECT_NE(raw.end(), std::search(raw.begin(), raw.end(), expected.begin(), expected.end()));
    for (const char* encoding : {"raw", "vbf"}) {
        // Built from a range of bytes, so zero bytes do not end the string and the search below
        // covers the whole output.
        const std::string stored = viewEnumText(vek_test::write(encoding, record));
        for (const char* name : {"ICON_STRIP", "NUMBER", "RIGHT", "CHOICE", "EXPLORER", "COLOR_IMAGE", "ROWS_COLUMNS"}) {
            EXPECT_EQ(std::string::npos, stored.find(name)) << encoding << " " << name;
        }
    }
}

}  // namespace test_view_enum_encodings
