/*
 * Pins down the exact text JsonSerializer produces, separators, line breaks and indentation
 * included. Most checks pass a lambda of write calls to the fixture, which runs it between begin()
 * and end() on a new serializer and hands back the text for comparison with a literal. The value
 * and array tests are tables of such lambdas, each run inside an element named "e". Two tests go
 * other ways: one drives the stream states by hand and checks class identity, the other saves a
 * whole object through vek_saveToData.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_json_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_json_serializer {

using namespace vek;
using vek_test::Owned;

namespace {

}  // namespace

// Outside the anonymous namespace: the tests derive from it.
class JsonSerializerTest : public testing::Test {
protected:
    JsonSerializerTest() : m_setup(true) {}

    // The text the steps write; "<failed>" when a step fails.
    std::string write(const std::function<bool_t(ISerializer*)>& p_steps)
    {
        // A new serializer for each call, so no separator, nesting or failure from one table row
        // can affect the text of the next.
        Owned<JsonSerializer> serializer(new JsonSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        // The marker keeps a refused write distinct from steps that succeed but write nothing,
        // which give an empty string.
        std::string text = "<failed>";
        if (p_steps(serializer.get())) {
            // The copy has to come before end(), as IdentityAndStreamStates expects getData() to
            // be null afterwards. The length is taken from getDataSize(), so no terminator is
            // needed.
            const uint8_t* data = serializer->getData();
            text.assign(reinterpret_cast<const char*>(data), serializer->getDataSize());
        }
        // Checked after failed steps too: a refused write must still leave a stream that end() can
        // close.
        EXPECT_EQ(serializer->end(), 1);
        return text;
    }

    // The text of the steps inside an element named "e".
    std::string writeInElement(const std::function<bool_t(ISerializer*)>& p_steps)
    {
        return write([&](ISerializer* s) {
            // The 0 asks for a new line, but the first element of a stream gets no break before
            // it, so the expected texts start directly with "e".
            if (!s->beginWriteSingleVariable(String("e"), 0)) {
                return bool_t(0);
            }
            const bool_t written = p_steps(s);
            // Closes "e" even when the steps failed, so that the begin and end calls are balanced
            // before write() ends the stream.
            s->endWriteSingleVariable();
            return written;
        });
    }

    // gtest builds a new fixture for each test, so every test has its own setup and log. As a
    // member it also outlives the serializers, which are locals of the test bodies.
    vek_test::CoreSetup m_setup;
};

namespace {

// Shared by many rows and often written twice into the same element; the expected texts keep both
// entries, so repeated names are neither merged nor refused.
const String kName("v");

// Doubles the number so that the output shows whose text was used: 21 comes out as "42", in quotes
// because converted text is written as a string. Only the value-to-text direction is handled.
bool_t upperConverter(String& p_text, int32_t& p_value, bool_t p_toValue)
{
    if (p_toValue) {
        return 0;
    }
    p_text = String::format("%d", p_value * 2);
    return 1;
}

// Returns 0 without touching the text. The writer must then fall back to the plain value, so 21
// appears as an unquoted number and the write still succeeds.
bool_t refusingConverter(String&, int32_t&, bool_t)
{
    return 0;
}

// String counterpart of the converter above: "x" becomes "<x>", and the opposite direction is
// declined.
bool_t textConverter(String& p_text, String& p_value, bool_t p_toValue)
{
    if (p_toValue) {
        return 0;
    }
    p_text = "<";
    p_text += p_value;
    p_text += ">";
    return 1;
}

}  // namespace

TEST_F(JsonSerializerTest, IdentityAndStreamStates)
{
    Owned<IObject> created(vek_createObjectFromName(String("JsonSerializer")));
    ASSERT_NE(created.get(), nullptr);
    EXPECT_EQ(created->getClassName(), "JsonSerializer");
    EXPECT_TRUE(created->getClassGUID() == VEK_JSON_SERIALIZER_CLASS_GUID);
    // Each GUID of the inheritance chain must be found, and querying by any of them must yield an
    // object that is still an ISerializer.
    for (const GUID_t* guid : {&VEK_JSON_SERIALIZER_CLASS_GUID, &VEK_SERIALIZER_CLASS_GUID, &VEK_OBJECT_CLASS_GUID}) {
        EXPECT_EQ(created->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<ISerializer*>(created->queryInterface(*guid)), nullptr);
    }
    EXPECT_EQ(created->findClassGUID(VEK_JSON_DESERIALIZER_CLASS_GUID), 0);

    Owned<JsonSerializer> serializer(new JsonSerializer());
    EXPECT_EQ(serializer->isBinaryFormat(), 0);
    EXPECT_EQ(serializer->isHeaderPassRequired(), 0);
    EXPECT_EQ(serializer->getData(), nullptr);
    EXPECT_EQ(serializer->getDataSize(), 0u);
    // Before begin() the stream is closed, so both ending it and opening an element are refused.
    EXPECT_EQ(serializer->end(), 0);
    EXPECT_EQ(serializer->beginWriteSingleVariable(kName, 0), 0);
    EXPECT_EQ(serializer->begin(), 1);
    // A second begin() is refused and logs the message checked at the end of this test. The
    // running stream survives, as the calls below still succeed.
    EXPECT_EQ(serializer->begin(), 0);
    // The header pass and counts write nothing.
    EXPECT_EQ(serializer->beginWriteHeader(), 1);
    serializer->endWriteHeader();
    // Returns 0 even though the stream is open, unlike the other header calls here, and the
    // matching end call is made regardless.
    EXPECT_EQ(serializer->beginWriteHeaderStructure(String("S")), 0);
    serializer->endWriteHeaderStructure();
    EXPECT_EQ(serializer->writeHeaderSingleVariable(kName, 6, 0, String()), 1);
    EXPECT_EQ(serializer->writeNumberOfItems(3), 1);
    // Of these three value calls only the string is refused; the null object and the empty value
    // report success. None of them may add a byte, which the size check below confirms.
    EXPECT_EQ(serializer->writeStringValue(String("x")), 0);
    EXPECT_EQ(serializer->writeNullSingleObject(), 1);
    EXPECT_EQ(serializer->writeEmptyValue(), 1);
    EXPECT_EQ(serializer->getDataSize(), 0u);
    serializer->setBaseDirectory(String("/data/"));
    EXPECT_EQ(serializer->end(), 1);
    EXPECT_EQ(serializer->getBaseDirectory(), "");
    EXPECT_EQ(serializer->getData(), nullptr);
    EXPECT_TRUE(m_setup.logText().find("Unable to begin, the serializer is already streaming") != std::string::npos);
}

// A saved descriptor, byte for byte: the header's first pass inline, "info"
// on a new line, the object's members inline.
TEST_F(JsonSerializerTest, SavedObjectText)
{
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(info.get(), nullptr);
    info->setDecompressSize(4096);
    info->setAcceleration(1);
    Array<unsigned char> bytes;
    // The format is chosen by name here, so this covers the path from the "json" string to the
    // finished bytes, not just the serializer class.
    ASSERT_EQ(vek_saveToData(info.get(), bytes, String("json"), 1, String("/tmp/")), 1);
    const std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    // Taken from the constant at run time, so the expected text follows the GUID. The std::string
    // copies the characters before the temporary returned by the conversion is destroyed.
    const std::string guid = vek_convertGUIDToString(VEK_LZ4_COMPRESSION_INFO_CLASS_GUID).getData();
    EXPECT_EQ(text, "\"fileHeader\":{\"format\":\"json\", \"version\":100, \n"
                    "    \"info\":\"\"}, \n"
                    "\"fileObject\":{\"className\":\"Lz4CompressionInfo\", \"classGUID\":\"" +
                        guid + "\", \"guid\":\"\", \"formatName\":\"\", \"decompressSize\":4096, \"acceleration\":1}");
}

// In these calls the last flag, or the one before a converter, keeps the value on the current line
// when 1 and starts a new line when 0. For integers the flag before it selects hexadecimal.
TEST_F(JsonSerializerTest, SingleValueTexts)
{
    // Non-finite values are expected as the bare words nan and -inf, without quotes.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Rows worth tracing: int8 -2 in hexadecimal is widened to 32 bits first, giving 0xFFFFFFFE,
    // and 64-bit values use lower-case digits where narrower ones use upper case. A string
    // containing a line break, written with flag 0, becomes an array of lines; the second line is
    // indented by 9 columns, 4 for the level plus 5 for "v":[ so that the quotes align. With flag
    // 1, quote, backslash and tab are escaped, while the slash, the 0x01 byte and the UTF-8 pair
    // pass unchanged.
    struct Case {
        const char* m_what;
        std::function<bool_t(ISerializer*)> m_write;
        const char* m_text;
    } cases[] = {
        {"booleans", [](ISerializer* s) { return s->writeSingleBooleanVariable(kName, 1, 1) &&
                                                 s->writeSingleBooleanVariable(kName, 0, 1); },
         "\"e\":{\"v\":TRUE, \"v\":FALSE}"},
        {"int8", [](ISerializer* s) { return s->writeSingleInt8Variable(kName, -5, 0, 1); }, "\"e\":{\"v\":-5}"},
        {"int8 hex", [](ISerializer* s) { return s->writeSingleInt8Variable(kName, -2, 1, 1); },
         "\"e\":{\"v\":0xFFFFFFFE}"},
        {"uint8 hex", [](ISerializer* s) { return s->writeSingleUInt8Variable(kName, 200, 1, 1); },
         "\"e\":{\"v\":0xC8}"},
        {"int16", [](ISerializer* s) { return s->writeSingleInt16Variable(kName, -32768, 0, 1); },
         "\"e\":{\"v\":-32768}"},
        {"uint16 hex", [](ISerializer* s) { return s->writeSingleUInt16Variable(kName, 0xabcd, 1, 1); },
         "\"e\":{\"v\":0xABCD}"},
        {"int32", [](ISerializer* s) { return s->writeSingleInt32Variable(kName, INT32_MIN, 0, 1); },
         "\"e\":{\"v\":-2147483648}"},
        {"uint32", [](ISerializer* s) { return s->writeSingleUInt32Variable(kName, UINT32_MAX, 0, 1); },
         "\"e\":{\"v\":4294967295}"},
        {"int64", [](ISerializer* s) { return s->writeSingleInt64Variable(kName, INT64_MIN, 0, 1); },
         "\"e\":{\"v\":-9223372036854775808}"},
        {"int64 hex", [](ISerializer* s) { return s->writeSingleInt64Variable(kName, -1, 1, 1); },
         "\"e\":{\"v\":0xffffffffffffffff}"},
        {"uint64", [](ISerializer* s) { return s->writeSingleUInt64Variable(kName, UINT64_MAX, 0, 1); },
         "\"e\":{\"v\":18446744073709551615}"},
        {"uint64 hex", [](ISerializer* s) { return s->writeSingleUInt64Variable(kName, 0xABCDEFull, 1, 1); },
         "\"e\":{\"v\":0xabcdef}"},
        {"float", [](ISerializer* s) { return s->writeSingleFloatVariable(kName, 0.1f, 1); },
         "\"e\":{\"v\":0.100000001}"},
        {"doubles", [](ISerializer* s) { return s->writeSingleDoubleVariable(kName, 0.5, 1) &&
                                                s->writeSingleDoubleVariable(kName, 3.0, 1) &&
                                                s->writeSingleDoubleVariable(kName, -1e10, 1) &&
                                                s->writeSingleDoubleVariable(kName, 0.0, 1); },
         "\"e\":{\"v\":0.5, \"v\":3, \"v\":-1.000000e+10, \"v\":0}"},
        {"nan and infinity", [&](ISerializer* s) { return s->writeSingleDoubleVariable(kName, nan, 1) &&
                                                          s->writeSingleDoubleVariable(kName, -infinity, 1); },
         "\"e\":{\"v\":nan, \"v\":-inf}"},
        {"escaped string",
         [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("a\"b\\c\td/\x01\xc3\xa9"), 1); },
         "\"e\":{\"v\":\"a\\\"b\\\\c\\td/\x01\xc3\xa9\"}"},
        {"lines", [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("a\nb"), 0); },
         "\"e\":{\n    \"v\":[\"a\",\n         \"b\"]}"},
        {"new line", [](ISerializer* s) { return s->writeSingleInt32Variable(kName, 1, 0, 1) &&
                                                 s->writeSingleInt32Variable(kName, 2, 0, 0); },
         "\"e\":{\"v\":1, \n    \"v\":2}"},
        {"converted number", [](ISerializer* s) { return s->writeSingleInt32Variable(kName, 21, 0, 1, upperConverter); },
         "\"e\":{\"v\":\"42\"}"},
        {"refusing converter",
         [](ISerializer* s) { return s->writeSingleInt32Variable(kName, 21, 0, 1, refusingConverter); },
         "\"e\":{\"v\":21}"},
        {"converted string",
         [](ISerializer* s) { return s->writeSingleStringVariable(kName, String("x"), 1, textConverter); },
         "\"e\":{\"v\":\"<x>\"}"},
        {"optionals", [](ISerializer* s) {
             // Optionals are passed by address. A null pointer counts as success but writes
             // nothing, not even a separator, so "o" comes first in the element.
             const int32_t present = 7;
             return s->writeSingleOptionalInt32Variable(kName, nullptr, 0, 1) &&
                    s->writeSingleOptionalInt32Variable(String("o"), &present, 0, 1); },
         "\"e\":{\"o\":7}"},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT, so one wrong row does not hide the others; m_what names the
        // row in the failure message.
        EXPECT_EQ(writeInElement(c.m_write), c.m_text) << c.m_what;
    }
}

// The argument after the values is the number of items per line: 2 splits three numbers into "1,
// 2, " and "3", while 0, or a number above the count such as 5, keeps them together. Items sit one
// level deeper than the name, at 8 columns, and the closing bracket returns to 4.
TEST_F(JsonSerializerTest, ArrayLayout)
{
    const int32_t numbers[] = {1, 2, 3};
    const bool_t flags[] = {1, 0, 1};
    // As hexadecimal, -1 is widened to 0xFFFFFFFF and 10 is written as 0xA, without zero padding.
    const int16_t negatives[] = {-1, 10};
    const float floats[] = {0.5f, 0.1f};
    // Inside an array a line break is escaped as \n, unlike the single string above that was split
    // into lines.
    const String texts[] = {String("a\"b"), String(), String("c\nd")};
    // The last two rows differ on purpose: boolean and string arrays with a zero count or null
    // pointer succeed and leave no trace, while numeric ones still write the name with []. A null
    // pointer counts as empty even when the count is not zero.
    struct Case {
        const char* m_what;
        std::function<bool_t(ISerializer*)> m_write;
        const char* m_text;
    } cases[] = {
        {"two per line after a member",
         [&](ISerializer* s) { return s->writeSingleInt32Variable(String("n"), 0, 0, 1) &&
                                      s->writeMultipleInt32Variables(String("values"), 3, numbers, 2, 0); },
         "\"e\":{\"n\":0, \n    \"values\":[\n        1, 2, \n        3\n    ]\n}"},
        {"all on one line", [&](ISerializer* s) { return s->writeMultipleInt32Variables(kName, 3, numbers, 0, 0); },
         "\"e\":{\n    \"v\":[\n        1, 2, 3\n    ]\n}"},
        {"booleans", [&](ISerializer* s) { return s->writeMultipleBooleanVariables(kName, 3, flags, 5); },
         "\"e\":{\n    \"v\":[\n        TRUE, FALSE, TRUE\n    ]\n}"},
        {"hexadecimal", [&](ISerializer* s) { return s->writeMultipleInt16Variables(kName, 2, negatives, 1, 1); },
         "\"e\":{\n    \"v\":[\n        0xFFFFFFFF, \n        0xA\n    ]\n}"},
        {"floats", [&](ISerializer* s) { return s->writeMultipleFloatVariables(kName, 2, floats, 0); },
         "\"e\":{\n    \"v\":[\n        0.5, 0.100000001\n    ]\n}"},
        {"strings", [&](ISerializer* s) { return s->writeMultipleStringVariables(kName, 3, texts, 2); },
         "\"e\":{\n    \"v\":[\n        \"a\\\"b\", \"\", \n        \"c\\nd\"\n    ]\n}"},
        {"empty boolean and string arrays",
         [&](ISerializer* s) { return s->writeMultipleBooleanVariables(kName, 0, flags, 0) &&
                                      s->writeMultipleStringVariables(kName, 3, nullptr, 0); },
         "\"e\":{}"},
        {"empty numbers", [&](ISerializer* s) { return s->writeMultipleInt32Variables(kName, 0, numbers, 0, 0) &&
                                                       s->writeMultipleDoubleVariables(kName, 2, nullptr, 0); },
         "\"e\":{\n    \"v\":[], \n    \"v\":[]\n}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeInElement(c.m_write), c.m_text) << c.m_what;
    }
}

TEST_F(JsonSerializerTest, StructuresObjectsAndItems)
{
    // Passed as a struct name, class name or class GUID, it makes the serializer leave that key
    // out, so an element given nothing else is just {}.
    const String empty;
    EXPECT_EQ(write([&](ISerializer* s) {
                  // The variable written carries the first failure through the chain. The end
                  // calls run unconditionally, but once a begin has failed the result stays 0 and
                  // the text is "<failed>".
                  bool_t written = s->beginWriteUnknownSingleVariable(String("p"), String("Point"), 0) &&
                                   s->writeSingleInt32Variable(String("x"), 1, 0, 1);
                  s->endWriteSingleVariable();
                  written = written && s->beginWriteUnknownSingleVariable(String("q"), empty, 0);
                  s->endWriteSingleVariable();
                  // Class name and GUID text are written as given: the braces in the name are not
                  // altered, and "g-1" is accepted although it is no real GUID.
                  written = written && s->beginWriteSingleObject(String("o"), String("Box{double}"), String("g-1"));
                  s->endWriteSingleObject();
                  written = written && s->beginWriteSingleObject(String("n"), empty, empty);
                  s->endWriteSingleObject();
                  return written;
              }),
              "\"p\":{\"struct\":\"Point\", \"x\":1}, \n\"q\":{}, \n\"o\":{\"className\":\"Box{double}\", "
              "\"classGUID\":\"g-1\"}, \n\"n\":{}");

    // Items carry no name; a null object item is an empty element.
    EXPECT_EQ(write([&](ISerializer* s) {
                  // The count given is 3 while four items follow, and the expected text holds all
                  // four, so the count does not limit the output. The item indexes do not appear
                  // in the text either.
                  bool_t written = s->beginWriteMultipleVariables(String("a"), 3, 255);
                  written = written && s->beginWriteSingleObjectItem(0, String("C"), empty) &&
                            s->writeSingleInt32Variable(String("x"), 1, 0, 1);
                  s->endWriteSingleObjectItem();
                  // writeNullSingleObject() adds nothing here; the {} comes from the begin and end
                  // calls around it.
                  written = written && s->beginWriteSingleObjectItem(1, empty, empty) && s->writeNullSingleObject();
                  s->endWriteSingleObjectItem();
                  written = written && s->beginWriteUnknownSingleVariableItem(2, String("T"));
                  s->endWriteSingleVariableItem();
                  written = written && s->beginWriteSingleVariableItem(3);
                  s->endWriteSingleVariableItem();
                  s->endWriteMultipleVariables();
                  return written;
              }),
              "\"a\":[\n    {\"className\":\"C\", \"x\":1}, \n    {}, \n    {\"struct\":\"T\"}, \n    {}\n]");

    // A value that is to stay on the line after a nested element closed is
    // refused.
    EXPECT_EQ(writeInElement([&](ISerializer* s) {
                  const bool_t nested = s->beginWriteSingleVariable(String("inner"), 0);
                  // Closing the nested element is what makes the next inline value unacceptable.
                  // The siblings above that follow a closed element ask for a new line with 0 and
                  // are accepted.
                  s->endWriteSingleVariable();
                  return nested && s->writeSingleInt32Variable(kName, 1, 0, 1);
              }),
              "<failed>");
}

}  // namespace test_json_serializer
