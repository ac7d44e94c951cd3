// The element enumerations' converters in the four encodings: a record of
// the six stored fields written by name in XML and JSON (a number where a
// value has no name) and read back, numbers read, other texts refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/elements/vek_element_enum_names.h"
#include "vek_core/serialization/vek_test_enum_field_texts.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_element_enum_encodings {

using namespace vek;
using namespace vek_test;

// Sends six small enumeration values through the serializers as names or as numbers and checks
// what comes back. A record holds five one-byte fields and one four-byte field, and the field
// index selects its key and, for the byte fields, its converter, so writing, reading and the
// expected lists all share one order. Helpers turn a list of six numbers into a record and back,
// which lets the tests compare whole records at once. The tests go from round trips through
// outside parsers and edited documents to the binary encodings, each with the core set up by the
// fixture.
enum ElementEnumField : uint32_t {
    FIELD_FIT_TO_RESOURCE,
    FIELD_ANIMATION_STATUS,
    FIELD_ANIMATION_CYCLE,
    FIELD_RIG_NODE,
    FIELD_HUMANOID_JOINT,
    // Comes after the byte fields, so its value 5 is also their count: it sizes the byte and
    // converter arrays and ends the loops over them. A new byte field has to go before it.
    FIELD_LIGHT_TYPE,
    FIELD_COUNT
};

// In the order of ElementEnumField. The same texts serve as serializer keys and as the names
// looked up in the written documents.
const char* const kElementEnumFieldNames[FIELD_COUNT] = {"fitToResourceWidth", "animationStatus", "animationCycle",
                                                         "rigNode",            "humanoidJoint",   "lightType"};

// The String objects are built once, at the first call, and live until the program ends, so the
// returned reference stays valid. p_field is not checked and must be below FIELD_COUNT.
const String& elementEnumFieldName(uint32_t p_field)
{
    static const String s_names[FIELD_COUNT] = {String(kElementEnumFieldNames[0]), String(kElementEnumFieldNames[1]),
                                                String(kElementEnumFieldNames[2]), String(kElementEnumFieldNames[3]),
                                                String(kElementEnumFieldNames[4]), String(kElementEnumFieldNames[5])};
    return s_names[p_field];
}

// Indexed like m_bytes. The light type's converter works on a uint32_t and so cannot stand in this
// table; it is passed by hand where it is needed.
const ValueTextConverter<uint8_t> kByteConverters[FIELD_LIGHT_TYPE] = {
    &vek_convertFitToResourceEnum, &vek_convertAnimationStatusEnum, &vek_convertAnimationCycleEnum,
    &vek_convertRigNodeEnum, &vek_convertHumanoidJointEnum};

// The six fields as elements store them: five bytes and the light type in
// four bytes, as values (no attributes, no hexadecimal form).
struct ElementEnumRecord {
    // The joint starts at 255 because that is its NONE; 0 would be PELVIS, a real joint.
    uint8_t m_bytes[FIELD_LIGHT_TYPE] = {0, 0, 0, 0, 255};
    uint32_t m_lightType = 0;

    static const String& getClassNameStatic()
    {
        static const String s_name("ElementEnumRecord");
        return s_name;
    }

    // p_header chooses between two passes: the header calls take the value and p_flag but no
    // converter, the value calls take the converter. Both visit the fields in the same order, and
    // the first failing write ends the pass with 0.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        for (uint32_t field = 0; field < FIELD_LIGHT_TYPE; ++field) {
            const bool_t written =
                p_header ? p_serializer->writeHeaderSingleUInt8Variable(elementEnumFieldName(field), m_bytes[field], p_flag)
                         : p_serializer->writeSingleUInt8Variable(elementEnumFieldName(field), m_bytes[field], 0, 0,
                                                                  kByteConverters[field]);
            if (!written) {
                return 0;
            }
        }
        // Written outside the loop because it needs the 32-bit calls and its own converter.
        const String& name = elementEnumFieldName(FIELD_LIGHT_TYPE);
        return p_header ? p_serializer->writeHeaderSingleUInt32Variable(name, m_lightType, p_flag)
                        : p_serializer->writeSingleUInt32Variable(name, m_lightType, 0, 0, &vek_convertLightTypeEnum);
    }

    // Follows the order of writeSerialized, which an encoding that stores no key names depends on.
    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        // Each call sets it anew and nobody looks at it, so a key reported as absent is no failure
        // here; only a read that returns 0 is.
        bool_t exists = 0;
        for (uint32_t field = 0; field < FIELD_LIGHT_TYPE; ++field) {
            if (!p_deserializer->readSingleUInt8Variable(elementEnumFieldName(field), exists, m_bytes[field],
                                                         kByteConverters[field])) {
                return 0;
            }
        }
        return p_deserializer->readSingleUInt32Variable(elementEnumFieldName(FIELD_LIGHT_TYPE), exists, m_lightType,
                                                        &vek_convertLightTypeEnum);
    }

    // Widens the bytes to uint32_t, so a record compares directly with the number lists of the
    // tests.
    std::vector<uint32_t> values() const
    {
        return {m_bytes[0], m_bytes[1], m_bytes[2], m_bytes[3], m_bytes[4], m_lightType};
    }
};

// The reverse of values(). The list must hold at least six numbers, and the first five must fit a
// byte, since the cast keeps only the low eight bits.
ElementEnumRecord makeElementEnumRecord(std::vector<uint32_t> p_values)
{
    ElementEnumRecord record;
    for (uint32_t field = 0; field < FIELD_LIGHT_TYPE; ++field) {
        record.m_bytes[field] = static_cast<uint8_t>(p_values[field]);
    }
    record.m_lightType = p_values[FIELD_LIGHT_TYPE];
    return record;
}

// Built from the whole range, so zero bytes inside binary data do not cut the text short.
std::string elementEnumText(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

class ElementEnumEncodingsTest : public ::testing::Test {
protected:
    // Made anew for each test, as the fixture is. StoredTextsRead also takes the warnings from its
    // log.
    vek_test::CoreSetup m_setup{true};
};

// Named values, numbers without a name (the setters store any value) and
// the defaults, each read over another record.
TEST_F(ElementEnumEncodingsTest, RoundTrips)
{
    // The fourth record uses 254 for the joint because 255 has a name there, while 255 has none in
    // the other byte fields.
    const std::vector<std::vector<uint32_t>> records = {
        {1, 2, 2, 2, 255, 3},
        {0, 1, 1, 1, 20, 1},
        {1, 7, 3, 5, 21, 7},
        {255, 255, 255, 255, 254, 0xFFFFFFFFu},
        {0, 0, 0, 0, 255, 0},
    };
    for (const char* encoding : vek_test::kEncodings) {
        for (size_t index = 0; index < records.size(); ++index) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(index));
            const ElementEnumRecord written = makeElementEnumRecord(records[index]);
            // The target starts as the next record, the last one wrapping round to the first, so a
            // field the read leaves alone shows up. Neighbours differ in every field except for
            // the last pair, where the joint is 255 in both.
            ElementEnumRecord read = makeElementEnumRecord(records[(index + 1) % records.size()]);
            ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, written), read));
            EXPECT_EQ(records[index], read.values());
        }
    }
}

// Names where the value has one (in JSON as strings), decimal numbers
// otherwise (in JSON as numbers), as the outside parsers read them.
TEST_F(ElementEnumEncodingsTest, OutsideParsersReadNamesAndNumbers)
{
    struct Case {
        std::vector<uint32_t> m_values;
        std::vector<std::string> m_texts;  // a name, or "#" and the number
    };
    // The same number has a different name in each table: 0 is NONE for the width but PELVIS for
    // the joint. 70000 would not fit a byte, so it also shows that the light type is written from
    // all its bytes.
    const Case cases[] = {
        {{1, 2, 2, 2, 255, 3}, {"IMAGE", "PAUSE", "PINGPONG", "JOINT", "NONE", "SPOT"}},
        {{0, 1, 0, 0, 0, 2}, {"NONE", "PLAY", "ONCE", "NONE", "PELVIS", "POINT"}},
        {{2, 3, 3, 5, 21, 7}, {"#2", "#3", "#3", "#5", "#21", "#7"}},
        {{0, 0, 1, 1, 16, 70000}, {"NONE", "STOP", "LOOP", "ROOT", "LEFT_TOE", "#70000"}},
    };
    for (const Case& c : cases) {
        const ElementEnumRecord record = makeElementEnumRecord(c.m_values);
        const std::string xml = elementEnumText(vek_test::write("xml", record));
        const std::string json = elementEnumText(vek_test::write("json", record));
        expectEnumFieldTexts(xml, json, kElementEnumFieldNames, c.m_texts);
    }
}

// One field's stored text replaced: a name of its own table or a number
// reads, anything else fails the read with a warning naming the field.
TEST_F(ElementEnumEncodingsTest, StoredTextsRead)
{
    struct Case {
        ElementEnumField m_field;
        const char* m_xml;   // the element's text; null: not asked
        const char* m_json;  // the JSON value; null: not asked
        bool m_read;
        // Compared only when m_read is true; refused rows just carry 0.
        uint32_t m_value;
    };
    // Numbers follow C notation in XML: 0x1 gives 1 and 010 is octal and gives 8. Neither is a
    // JSON number, hence the null there. Spaces around a name are ignored, names must match in
    // case and in full, and a name from another table is refused, as SPOT is for the cycle. Digits
    // in a JSON string still count as a number, but "3 SPOT" does not.
    const Case cases[] = {
        {FIELD_ANIMATION_CYCLE, "2", "2", true, 2},
        {FIELD_ANIMATION_CYCLE, " LOOP ", "\"LOOP\"", true, 1},
        {FIELD_ANIMATION_CYCLE, "0x1", nullptr, true, 1},
        {FIELD_ANIMATION_CYCLE, "9", "9", true, 9},
        {FIELD_ANIMATION_CYCLE, "010", nullptr, true, 8},
        {FIELD_ANIMATION_CYCLE, nullptr, "\"2\"", true, 2},
        {FIELD_ANIMATION_CYCLE, "pingpong", "\"pingpong\"", false, 0},
        {FIELD_ANIMATION_CYCLE, "Pingpong", "\"Pingpong\"", false, 0},
        {FIELD_ANIMATION_CYCLE, "PING", "\"PING\"", false, 0},
        {FIELD_ANIMATION_CYCLE, "SPOT", "\"SPOT\"", false, 0},
        {FIELD_ANIMATION_STATUS, "play", "\"play\"", false, 0},
        {FIELD_ANIMATION_STATUS, "Play", "\"Play\"", false, 0},
        {FIELD_ANIMATION_STATUS, "PAUSE", "\"PAUSE\"", true, 2},
        {FIELD_FIT_TO_RESOURCE, "IMAGE", "\"IMAGE\"", true, 1},
        {FIELD_FIT_TO_RESOURCE, "image", "\"image\"", false, 0},
        {FIELD_RIG_NODE, "5", "5", true, 5},
        {FIELD_RIG_NODE, "PELVIS", "\"PELVIS\"", false, 0},
        {FIELD_HUMANOID_JOINT, "NONE", "\"NONE\"", true, 255},
        {FIELD_HUMANOID_JOINT, "RIGHT_TOE", "\"RIGHT_TOE\"", true, 20},
        {FIELD_HUMANOID_JOINT, "21", "21", true, 21},
        {FIELD_HUMANOID_JOINT, "right_toe", "\"right_toe\"", false, 0},
        {FIELD_LIGHT_TYPE, "7", "7", true, 7},
        {FIELD_LIGHT_TYPE, "DIRECTIONAL", "\"DIRECTIONAL\"", true, 1},
        {FIELD_LIGHT_TYPE, "spot", "\"spot\"", false, 0},
        {FIELD_LIGHT_TYPE, "PINGPONG", "\"PINGPONG\"", false, 0},
        {FIELD_LIGHT_TYPE, nullptr, "\"3 SPOT\"", false, 0},
    };
    // Every field named, none with the value a case reads.
    const std::vector<uint32_t> stored = {1, 1, 0, 2, 3, 3};
    const ElementEnumRecord record = makeElementEnumRecord(stored);
    // The names of the numbers in stored, field by field. They are searched for in the documents,
    // so the two lists have to change together.
    const std::vector<std::string> storedNames = {"IMAGE", "PLAY", "ONCE", "JOINT", "NECK", "SPOT"};
    const std::string xml = elementEnumText(vek_test::write("xml", record));
    const std::string json = elementEnumText(vek_test::write("json", record));
    // Encoding by encoding: a log line equal to the one before is held back.
    for (const char* encoding : {"xml", "json"}) {
        for (const Case& c : cases) {
            const std::string field = kElementEnumFieldNames[c.m_field];
            const char* replacement = std::string(encoding) == "xml" ? c.m_xml : c.m_json;
            if (replacement == nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(encoding) + " " + field + " " + replacement);
            std::string document = std::string(encoding) == "xml" ? xml : json;
            // Must match the writer's layout exactly, with one space on each side of the name in
            // XML and none after the colon in JSON. For the cycle, "<animationCycle> ONCE
            // </animationCycle>" becomes "<animationCycle>0x1</animationCycle>".
            const std::string old = std::string(encoding) == "xml"
                                        ? "<" + field + "> " + storedNames[c.m_field] + " </" + field + ">"
                                        : "\"" + field + "\":\"" + storedNames[c.m_field] + "\"";
            const size_t at = document.find(old);
            // Has to stop the test here, since replace throws when it is given npos as a position.
            ASSERT_NE(std::string::npos, at) << document;
            document.replace(at, old.size(),
                             std::string(encoding) == "xml" ? "<" + field + ">" + replacement + "</" + field + ">"
                                                            : "\"" + field + "\":" + replacement);
            // Starts from the defaults, so the fields that were not edited must come from the
            // document too: the joint has to turn from 255 into 3.
            ElementEnumRecord read;
            // The search for the warning starts at this length, so a warning from an earlier case
            // cannot satisfy a later one.
            const size_t logged = m_setup.logText().size();
            const bool_t result =
                vek_test::read(encoding, std::vector<uint8_t>(document.begin(), document.end()), read);
            EXPECT_EQ(c.m_read, result != 0) << document;
            if (c.m_read) {
                std::vector<uint32_t> expected = stored;
                expected[c.m_field] = c.m_value;
                EXPECT_EQ(expected, read.values());
            } else {
                EXPECT_NE(std::string::npos,
                          m_setup.logText().find("of " + field + " is neither a known name nor a number", logged));
            }
        }
    }
}

// Raw and vbf store the number itself: one byte per field, four for the
// light type.
TEST_F(ElementEnumEncodingsTest, BinaryEncodingsStoreNumbers)
{
    const ElementEnumRecord small = makeElementEnumRecord({0, 0, 0, 0, 0, 0});
    const ElementEnumRecord large = makeElementEnumRecord({1, 2, 2, 2, 255, 0x01020304u});
    const std::vector<uint8_t> bytes = vek_test::write("raw", large);
    // Names differ in length, so records with such different values take equal space only if the
    // numbers are stored.
    EXPECT_EQ(vek_test::write("raw", small).size(), bytes.size());
    // The five byte fields must lie next to each other in field order. The light type is left out,
    // so the test does not fix the order of its four bytes.
    const std::vector<uint8_t> expected = {1, 2, 2, 2, 255};
    EXPECT_NE(bytes.end(), std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()));
    for (const char* encoding : {"raw", "vbf"}) {
        // PINGPONG is the name of the cycle value 2 that the large record holds.
        EXPECT_EQ(std::string::npos, elementEnumText(vek_test::write(encoding, large)).find("PINGPONG")) << encoding;
    }
}

}  // namespace test_element_enum_encodings
