// The material enumerations' converters in the four encodings: a record of
// the ten enumerated fields at their stored widths, written by name in XML
// and JSON (a number where a value has no name) and read back, numbers read,
// other texts refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_core/serialization/vek_test_enum_field_texts.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_material_enum_encodings {

using namespace vek;
using namespace vek_test;

// The order of the enumerators carries meaning: fields of one stored width stand together, so a
// field's group follows from two comparisons and its place in the group from one subtraction. The
// same order indexes the name table, the converter tables, the record's arrays and the value lists
// in the tests. A new field has to go inside the group of its width, and those tables and lists
// have to grow at the same position.
enum MaterialEnumField : uint32_t {
    FIELD_INTERPOLATION,
    FIELD_SUBSAMPLING,
    FIELD_EXTEND,
    FIELD_OPERATOR,
    FIELD_COLOR_ENCODING,
    FIELD_ALPHA_MODE,
    FIELD_SHADING_MODEL,
    FIELD_COMPOSITING_OPERATOR,
    FIELD_LINE_CAP,
    FIELD_LINE_JOIN,
    FIELD_COUNT
};

// The first four fields are 16-bit signed, the next three 32-bit unsigned,
// the last three 32-bit signed.
const uint32_t kMaterialFirstUInt32 = FIELD_COLOR_ENCODING;
// With the first limit at 4 and this one at 7, the groups hold 4, 3 and 3 fields. FIELD_ALPHA_MODE
// is 5, so it lands in m_unsigned[5 - 4]; FIELD_LINE_JOIN is 9, so it lands in m_signed[9 - 7].
const uint32_t kMaterialFirstInt32 = FIELD_COMPOSITING_OPERATOR;

// Indexed by MaterialEnumField. These are the keys the fields are stored under, and
// StoredTextsRead also builds its search texts from them, so the first entry stays "filtering"
// although its enumerator is FIELD_INTERPOLATION.
const char* const kMaterialEnumFieldNames[FIELD_COUNT] = {
    "filtering", "subsampling", "extend",  "operator", "colorEncoding",
    "alphaMode", "shadingModel", "compositingOperator", "lineCap", "lineJoin"};

// Hands out the key of a field as a String without building one per call. p_field is not checked
// and must be below FIELD_COUNT.
const String& materialEnumFieldName(uint32_t p_field)
{
    // The lambda runs once, on the first call, and C++ makes that initialization safe across
    // threads. The array stays allocated until the process ends, so a returned reference remains
    // valid for any caller that keeps it.
    static const String* s_names = [] {
        String* names = new String[FIELD_COUNT];
        for (uint32_t field = 0; field < FIELD_COUNT; ++field) {
            names[field] = String(kMaterialEnumFieldNames[field]);
        }
        return names;
    }();
    return s_names[p_field];
}

// One table per value type, because the converter's type depends on the type it converts. Within a
// table the position is the field's offset in its group; two converters swapped inside one table
// would still compile and would give fields each other's names.
const ValueTextConverter<int16_t> kMaterialInt16Converters[kMaterialFirstUInt32] = {
    &vek_convertInterpolationEnum, &vek_convertSubsamplingEnum, &vek_convertExtendEnum,
    &vek_convertMaterialOperatorEnum};
const ValueTextConverter<uint32_t> kMaterialUInt32Converters[kMaterialFirstInt32 - kMaterialFirstUInt32] = {
    &vek_convertColorEncodingEnum, &vek_convertAlphaModeEnum, &vek_convertShadingModelEnum};
const ValueTextConverter<int32_t> kMaterialInt32Converters[FIELD_COUNT - kMaterialFirstInt32] = {
    &vek_convertCompositingOperatorEnum, &vek_convertLineCapEnum, &vek_convertLineJoinEnum};

// The ten fields as the material classes store them, as values (no
// attributes, no hexadecimal form).
struct MaterialEnumRecord {
    // The defaults are not all zero: 1 and 2 are the values that OutsideParsersReadNamesAndNumbers
    // expects as LINEAR for filtering and ADDITION for operator.
    int16_t m_shorts[kMaterialFirstUInt32] = {1, 0, 0, 2};
    uint32_t m_unsigned[kMaterialFirstInt32 - kMaterialFirstUInt32] = {0, 0, 0};
    int32_t m_signed[FIELD_COUNT - kMaterialFirstInt32] = {0, 0, 0};

    static const String& getClassNameStatic()
    {
        static const String s_name("MaterialEnumRecord");
        return s_name;
    }

    // Serves both passes of a serializer. With p_header set, each field goes through the header
    // call, which gets p_flag; otherwise the value itself is written with its converter and p_flag
    // is left alone. Both passes visit the fields in the same order, and the first call that fails
    // ends the pass with 0.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        for (uint32_t field = 0; field < FIELD_COUNT; ++field) {
            const String& name = materialEnumFieldName(field);
            bool_t written = 0;
            if (field < kMaterialFirstUInt32) {
                const int16_t& value = m_shorts[field];
                written = p_header ? p_serializer->writeHeaderSingleInt16Variable(name, value, p_flag)
                                   : p_serializer->writeSingleInt16Variable(name, value, 0, 0,
                                                                            kMaterialInt16Converters[field]);
            } else if (field < kMaterialFirstInt32) {
                const uint32_t index = field - kMaterialFirstUInt32;
                written = p_header ? p_serializer->writeHeaderSingleUInt32Variable(name, m_unsigned[index], p_flag)
                                   : p_serializer->writeSingleUInt32Variable(name, m_unsigned[index], 0, 0,
                                                                             kMaterialUInt32Converters[index]);
            } else {
                const uint32_t index = field - kMaterialFirstInt32;
                written = p_header ? p_serializer->writeHeaderSingleInt32Variable(name, m_signed[index], p_flag)
                                   : p_serializer->writeSingleInt32Variable(name, m_signed[index], 0, 0,
                                                                            kMaterialInt32Converters[index]);
            }
            if (!written) {
                return 0;
            }
        }
        return 1;
    }

    // Reads the fields in the order writeSerialized wrote them, through the same converters. The
    // calls require exists, but its content is not examined here; a field's return value alone
    // decides. A failure stops the loop, so fields before the failing one may already hold new
    // values while later ones keep their old ones.
    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        for (uint32_t field = 0; field < FIELD_COUNT; ++field) {
            const String& name = materialEnumFieldName(field);
            bool_t read = 0;
            if (field < kMaterialFirstUInt32) {
                read = p_deserializer->readSingleInt16Variable(name, exists, m_shorts[field],
                                                               kMaterialInt16Converters[field]);
            } else if (field < kMaterialFirstInt32) {
                const uint32_t index = field - kMaterialFirstUInt32;
                read = p_deserializer->readSingleUInt32Variable(name, exists, m_unsigned[index],
                                                                kMaterialUInt32Converters[index]);
            } else {
                const uint32_t index = field - kMaterialFirstInt32;
                read = p_deserializer->readSingleInt32Variable(name, exists, m_signed[index],
                                                               kMaterialInt32Converters[index]);
            }
            if (!read) {
                return 0;
            }
        }
        return 1;
    }

    // Flattens the three arrays into one list in field order, so a whole record compares with a
    // single EXPECT_EQ. 64 bits hold every stored width without changing a value: an unsigned
    // 0xFFFFFFFF comes out as 4294967295, distinct from a signed -1.
    std::vector<int64_t> values() const
    {
        std::vector<int64_t> result(m_shorts, m_shorts + kMaterialFirstUInt32);
        result.insert(result.end(), m_unsigned, m_unsigned + (kMaterialFirstInt32 - kMaterialFirstUInt32));
        result.insert(result.end(), m_signed, m_signed + (FIELD_COUNT - kMaterialFirstInt32));
        return result;
    }
};

// The inverse of values(): p_values needs one entry per field, in field order. The casts narrow to
// the stored width, so a value survives the trip back only if it fits its own field; 70000 is fine
// for shadingModel at 32 bits but would be cut to 4464 in a 16-bit field.
MaterialEnumRecord makeMaterialEnumRecord(const std::vector<int64_t>& p_values)
{
    MaterialEnumRecord record;
    for (uint32_t field = 0; field < FIELD_COUNT; ++field) {
        if (field < kMaterialFirstUInt32) {
            record.m_shorts[field] = static_cast<int16_t>(p_values[field]);
        } else if (field < kMaterialFirstInt32) {
            record.m_unsigned[field - kMaterialFirstUInt32] = static_cast<uint32_t>(p_values[field]);
        } else {
            record.m_signed[field - kMaterialFirstInt32] = static_cast<int32_t>(p_values[field]);
        }
    }
    return record;
}

// Takes its length from the vector, so zero bytes are kept. The search through raw and vbf output
// in BinaryEncodingsStoreNumbers depends on this, as a string built from a plain char pointer
// would end at the first zero.
std::string materialEnumText(const std::vector<uint8_t>& p_bytes)
{
    return std::string(p_bytes.begin(), p_bytes.end());
}

class MaterialEnumEncodingsTest : public ::testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

// Named values, values without a name (operators 0 and 1, compositing 29,
// the extremes of each width) and the defaults, each read over another
// record.
TEST_F(MaterialEnumEncodingsTest, RoundTrips)
{
    // The third row holds values that OutsideParsersReadNamesAndNumbers expects as plain numbers
    // in all ten fields. The fourth puts 0xFFFFFFFF and 0x80000000 into unsigned fields, where
    // going through a signed 32-bit number would show, and the fifth has the limits of the signed
    // widths.
    const std::vector<std::vector<int64_t>> records = {
        {5, 1, 2, 5, 1, 3, 1, 28, 2, 2},
        {0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
        {6, 2, 3, 0, 2, 4, 2, 29, 3, 7},
        {-1, -2, -3, 1, 0xFFFFFFFFll, 0x80000000ll, 70000, -1, -2, -3},
        {32767, -32768, 0x7FFF, -32768, 0, 0, 0, 2147483647ll, -2147483647ll - 1, 0},
        {1, 0, 0, 2, 0, 0, 0, 0, 0, 0},
    };
    for (const char* encoding : vek_test::kEncodings) {
        for (size_t index = 0; index < records.size(); ++index) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(index));
            const MaterialEnumRecord written = makeMaterialEnumRecord(records[index]);
            // The target starts with the values of the following row, the last row wrapping round
            // to the first. A field that the read skipped would keep its neighbour's value and
            // fail the comparison wherever the two rows differ; a default-constructed target would
            // hide this for the row of defaults.
            MaterialEnumRecord read = makeMaterialEnumRecord(records[(index + 1) % records.size()]);
            ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, written), read));
            EXPECT_EQ(records[index], read.values());
        }
    }
}

// Names where the value has one (in JSON as strings), decimal numbers
// otherwise (in JSON as numbers), as the outside parsers read them.
TEST_F(MaterialEnumEncodingsTest, OutsideParsersReadNamesAndNumbers)
{
    struct Case {
        std::vector<int64_t> m_values;
        std::vector<std::string> m_texts;  // a name, or "#" and the number
    };
    // Some texts repeat with different meanings: in the second case LINEAR is 1 for filtering but
    // 0 for colorEncoding, and ROUND appears for both line fields. A field wired to another
    // field's converter therefore has a good chance of showing up here.
    const Case cases[] = {
        {{0, 1, 2, 3, 1, 2, 1, 28, 0, 2},
         {"NEAREST", "AREA", "MIRROR", "SUBTRACTION", "SRGB", "CUTOUT", "METALLIC_ROUGHNESS", "HSL_LUMINOSITY", "BUTT",
          "BEVEL"}},
        {{1, 0, 0, 2, 0, 0, 0, 0, 1, 1},
         {"LINEAR", "NONE", "NONE", "ADDITION", "LINEAR", "DEFAULT", "LEGACY", "OVER", "ROUND", "ROUND"}},
        {{6, 2, 3, 0, 2, 4, 2, 29, 3, 7}, {"#6", "#2", "#3", "#0", "#2", "#4", "#2", "#29", "#3", "#7"}},
        {{-1, -5, 1, 1, 3, 1, 0, -1, 2, 0},
         {"#-1", "#-5", "REPEAT", "#1", "#3", "OPAQUE", "LEGACY", "#-1", "SQUARE", "MITER"}},
    };
    for (const Case& c : cases) {
        const MaterialEnumRecord record = makeMaterialEnumRecord(c.m_values);
        const std::string xml = materialEnumText(vek_test::write("xml", record));
        const std::string json = materialEnumText(vek_test::write("json", record));
        expectEnumFieldTexts(xml, json, kMaterialEnumFieldNames, c.m_texts);
    }
}

// One field's stored text replaced: a name of its own table or a number
// (decimal, 0x hexadecimal, leading-zero octal) reads, anything else fails
// the read with a warning naming the field.
TEST_F(MaterialEnumEncodingsTest, StoredTextsRead)
{
    struct Case {
        MaterialEnumField m_field;
        const char* m_xml;   // the element's text; null: not asked
        const char* m_json;  // the JSON value; null: not asked
        bool m_read;
        // Compared only when m_read is true; the refused cases carry a 0 that nothing looks at.
        int64_t m_value;
    };
    // Names are matched by exact case and per field: AREA belongs to subsampling and is refused
    // for filtering, as MITER is for lineCap. The number forms give 0x3 as 3 and 010 as 8; both
    // have a null JSON entry because JSON's number grammar allows neither. A quoted JSON number
    // still reads, but "2 BEVEL" does not, so a number at the start of a text is not enough.
    const Case cases[] = {
        {FIELD_INTERPOLATION, "NEAREST", "\"NEAREST\"", true, 0},
        {FIELD_INTERPOLATION, "LINEAR", "\"LINEAR\"", true, 1},
        {FIELD_INTERPOLATION, "nearest", "\"nearest\"", false, 0},
        {FIELD_INTERPOLATION, "Nearest", "\"Nearest\"", false, 0},
        {FIELD_INTERPOLATION, "AREA", "\"AREA\"", false, 0},
        {FIELD_COLOR_ENCODING, "LINEAR", "\"LINEAR\"", true, 0},
        {FIELD_COLOR_ENCODING, "linear", "\"linear\"", false, 0},
        {FIELD_SUBSAMPLING, "AREA", "\"AREA\"", true, 1},
        {FIELD_EXTEND, "MIRROR", "\"MIRROR\"", true, 2},
        {FIELD_EXTEND, "2", "2", true, 2},
        {FIELD_EXTEND, "-7", "-7", true, -7},
        {FIELD_OPERATOR, "2", "2", true, 2},
        {FIELD_OPERATOR, "0x3", nullptr, true, 3},
        {FIELD_OPERATOR, "0", "0", true, 0},
        {FIELD_OPERATOR, "1", "1", true, 1},
        {FIELD_OPERATOR, "010", nullptr, true, 8},
        {FIELD_OPERATOR, nullptr, "\"5\"", true, 5},
        {FIELD_OPERATOR, " DIVISION ", "\"DIVISION\"", true, 5},
        {FIELD_OPERATOR, "ADD", "\"ADD\"", false, 0},
        {FIELD_OPERATOR, "addition", "\"addition\"", false, 0},
        {FIELD_ALPHA_MODE, "BLEND", "\"BLEND\"", true, 3},
        {FIELD_ALPHA_MODE, "blend", "\"blend\"", false, 0},
        {FIELD_SHADING_MODEL, "LEGACY", "\"LEGACY\"", true, 0},
        {FIELD_SHADING_MODEL, "METALLIC ROUGHNESS", "\"METALLIC ROUGHNESS\"", false, 0},
        {FIELD_COMPOSITING_OPERATOR, "HSL_LUMINOSITY", "\"HSL_LUMINOSITY\"", true, 28},
        {FIELD_COMPOSITING_OPERATOR, "29", "29", true, 29},
        {FIELD_COMPOSITING_OPERATOR, "ROUND", "\"ROUND\"", false, 0},
        {FIELD_LINE_CAP, "ROUND", "\"ROUND\"", true, 1},
        {FIELD_LINE_CAP, "MITER", "\"MITER\"", false, 0},
        {FIELD_LINE_JOIN, "ROUND", "\"ROUND\"", true, 1},
        {FIELD_LINE_JOIN, "7", "7", true, 7},
        {FIELD_LINE_JOIN, "round", "\"round\"", false, 0},
        {FIELD_LINE_JOIN, nullptr, "\"2 BEVEL\"", false, 0},
    };
    // Every field named, none with the value a case reads.
    const std::vector<int64_t> stored = {4, 0, 1, 4, 1, 1, 1, 11, 2, 2};
    // The names the writer produces for the values in stored, position by position. They form the
    // text that is searched for below, so a change to one list needs the matching change in the
    // other.
    const std::vector<std::string> storedNames = {"GOOD",   "NONE",   "REPEAT", "PRODUCT", "SRGB",
                                                  "OPAQUE", "METALLIC_ROUGHNESS", "XOR", "SQUARE", "BEVEL"};
    const MaterialEnumRecord record = makeMaterialEnumRecord(stored);
    const std::string xml = materialEnumText(vek_test::write("xml", record));
    const std::string json = materialEnumText(vek_test::write("json", record));
    for (const char* encoding : {"xml", "json"}) {
        const bool isXml = std::string(encoding) == "xml";
        for (const Case& c : cases) {
            const std::string field = kMaterialEnumFieldNames[c.m_field];
            const char* replacement = isXml ? c.m_xml : c.m_json;
            if (replacement == nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(encoding) + " " + field + " " + replacement);
            std::string document = isXml ? xml : json;
            // Must match the writer's layout to the character: XML puts a space on each side of
            // the value, JSON none around the colon. For extend, "<extend> REPEAT </extend>"
            // becomes "<extend>MIRROR</extend>", while the JSON value is put in without added
            // quotes, since the case's text brings its own when it is a string.
            const std::string old = isXml ? "<" + field + "> " + storedNames[c.m_field] + " </" + field + ">"
                                          : "\"" + field + "\":\"" + storedNames[c.m_field] + "\"";
            const size_t at = document.find(old);
            // Reports a changed layout together with the document; without this check, replace
            // would throw std::out_of_range for a position of npos.
            ASSERT_NE(std::string::npos, at) << document;
            document.replace(at, old.size(),
                             isXml ? "<" + field + ">" + replacement + "</" + field + ">"
                                   : "\"" + field + "\":" + replacement);
            // Starts from the defaults rather than from stored, so the untouched fields have to
            // come out of the document too: filtering, for one, must change from 1 to 4.
            MaterialEnumRecord read;
            // Remembers where the log ends before this read. The search for the warning starts
            // there, so a line left by an earlier case for the same field cannot satisfy this one.
            const size_t logged = m_setup.logText().size();
            const bool_t result =
                vek_test::read(encoding, std::vector<uint8_t>(document.begin(), document.end()), read);
            EXPECT_EQ(c.m_read, result != 0) << document;
            if (c.m_read) {
                // Exactly one field may differ from what was stored, which also catches a replaced
                // text that disturbs the reading of its neighbours.
                std::vector<int64_t> expected = stored;
                expected[c.m_field] = c.m_value;
                EXPECT_EQ(expected, read.values());
            } else {
                EXPECT_NE(std::string::npos,
                          m_setup.logText().find("of " + field + " is neither a known name nor a number", logged));
            }
        }
    }
}

// Raw and vbf store the numbers themselves, never a name; raw keeps each
// field at its width.
TEST_F(MaterialEnumEncodingsTest, BinaryEncodingsStoreNumbers)
{
    // The sizes of an all-zero record and one with larger values are compared: equal sizes show
    // that raw does not shorten small numbers.
    const MaterialEnumRecord small = makeMaterialEnumRecord({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const MaterialEnumRecord large = makeMaterialEnumRecord({5, 1, 2, 0x0102, 1, 3, 1, 0x01020304, 2, 2});
    const std::vector<uint8_t> bytes = vek_test::write("raw", large);
    EXPECT_EQ(vek_test::write("raw", small).size(), bytes.size());
    // The fields back to back with the low byte first: four of 2 bytes, three of 4 bytes, then
    // compositingOperator, 24 bytes in all. 0x0102 appears as 2, 1 and 0x01020304 as 4, 3, 2, 1,
    // which pins both width and byte order. lineCap and lineJoin come after the compared stretch.
    // The search leaves the position open, because headers surround the values.
    const std::vector<uint8_t> expected = {5, 0, 1, 0, 2, 0, 2, 1, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1};
    EXPECT_NE(bytes.end(), std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()));
    for (const char* encoding : {"raw", "vbf"}) {
        const std::string text = materialEnumText(vek_test::write(encoding, large));
        // MIRROR, BLEND, SQUARE and BEVEL are the names the text encodings give to values that
        // large holds, so a converter applied by a binary writer would leave them in the output.
        for (const char* name : {"BEST", "MIRROR", "BLEND", "SQUARE", "BEVEL"}) {
            EXPECT_EQ(std::string::npos, text.find(name)) << encoding << " " << name;
        }
    }
}

}  // namespace test_material_enum_encodings
