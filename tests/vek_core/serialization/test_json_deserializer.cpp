/*
 * Runs the JSON deserializer over hand-written texts and over the output of the JSON serializer,
 * and compares values, flags and log messages with what is expected. The fixture's write and read
 * each put a callback between begin and end of a new stream object, with one temporary directory
 * as the base for relative paths; writeOne and readOne build on them to pass an object tree
 * through the member "fileObject". Other tests go through the library's load and save functions or
 * drive a deserializer step by step.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/serialization/vek_json_deserializer.h"
#include "vek_core/serialization/vek_json_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_core/vek_test_trees.h"
#include "vek_core/vek_test_value_kinds.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_json_deserializer {

using namespace vek;
using vek_test::Owned;
using namespace vek_test;

namespace {

size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

std::string text(const String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

}  // namespace

// Outside the anonymous namespace: the tests derive from it.
class JsonDeserializerTest : public testing::Test {
protected:
    // Members are built in the order of their declaration, so the setup and the temporary folder
    // are both there when the body runs.
    JsonDeserializerTest() : m_setup(true)
    {
        // The documents name classes such as TestLeaf, so these must be registered before a test
        // can create objects from them.
        registerTestNodeClasses();
        m_directory = m_folder.directory();
    }

    // Gives an empty text when the steps report failure, which is why callers assert that the
    // result is not empty before they read it back.
    std::string write(const std::function<bool_t(ISerializer*)>& p_steps)
    {
        Owned<JsonSerializer> serializer(new JsonSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        serializer->setBaseDirectory(String(m_directory.c_str()));
        std::string written;
        if (p_steps(serializer.get())) {
            // The text is copied out while the stream is still open, so the result does not depend
            // on what end does with the serializer's buffer.
            written.assign(reinterpret_cast<const char*>(serializer->getData()), serializer->getDataSize());
        }
        serializer->end();
        return written;
    }

    // The result of the steps over the text; false when begin fails.
    bool_t read(const std::string& p_text, const std::function<bool_t(IDeserializer*)>& p_steps)
    {
        Owned<JsonDeserializer> deserializer(new JsonDeserializer());
        // If begin refuses the text, the steps never run and whatever the callback was to fill in
        // keeps its start value. ValueTexts uses this to tell the two cases apart.
        if (!deserializer->begin(p_text.data(), p_text.size())) {
            return 0;
        }
        deserializer->setBaseDirectory(String(m_directory.c_str()));
        const bool_t result = p_steps(deserializer.get());
        // Expected even when the steps failed: a value that could not be read must not stop the
        // stream from closing.
        EXPECT_EQ(deserializer->end(), 1);
        return result;
    }

    std::string writeOne(IObject* p_object)
    {
        // The member name must be the one readOne asks for; the hand-written documents use it as
        // well.
        return write([&](ISerializer* s) { return s->writeSingleObject(String("fileObject"), p_object); });
    }

    // A found object comes back through p_object with a reference that the caller must release;
    // the tests hand it to an Owned at once, before any assertion can leave the body.
    template <typename T>
    bool_t readOne(const std::string& p_text, bool_t& p_exists, T*& p_object)
    {
        return read(p_text, [&](IDeserializer* d) {
            return d->readSingleObject<T>(String("fileObject"), p_exists, &p_object, String());
        });
    }

    // Declared first and so destroyed last: the folder and its path go away while the core setup
    // still stands.
    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_json_test"};
    std::string m_directory;
};

namespace {

// Stands for a caller's own text form of a number: "=21" gives 42. It refuses whatever does not
// begin with '=', and also the direction from value to text, so the reader has to fall back on
// plain numbers.
bool_t doublingConverter(String& p_text, int32_t& p_value, bool_t p_toValue)
{
    // The check for an empty text comes first, since the one after it looks at the first
    // character.
    if (!p_toValue || p_text.isEmpty() || p_text.getData()[0] != '=') {
        return 0;
    }
    p_value = 2 * std::atoi(p_text.getData() + 1);
    return 1;
}

}  // namespace

TEST_F(JsonDeserializerTest, IdentityAndStreamStates)
{
    Owned<IObject> created(vek_createObjectFromName(String("JsonDeserializer")));
    ASSERT_NE(created.get(), nullptr);
    EXPECT_EQ(created->getClassName(), "JsonDeserializer");
    EXPECT_TRUE(created->getClassGUID() == VEK_JSON_DESERIALIZER_CLASS_GUID);
    // The object must answer to its own class GUID and to the general deserializer's, and give a
    // usable interface for both.
    for (const GUID_t* guid : {&VEK_JSON_DESERIALIZER_CLASS_GUID, &VEK_DESERIALIZER_CLASS_GUID}) {
        EXPECT_EQ(created->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<IDeserializer*>(created->queryInterface(*guid)), nullptr);
    }

    Owned<JsonDeserializer> deserializer(new JsonDeserializer());
    EXPECT_EQ(deserializer->isBinaryFormat(), 0);
    EXPECT_EQ(deserializer->isHeaderPassRequired(), 0);
    // From here to the first begin, nothing is streaming: the item count is 1, and each read and
    // end reports failure without needing a document.
    EXPECT_EQ(deserializer->readNumberOfItems(), 1);
    String ignored;
    EXPECT_EQ(deserializer->readStringValue(ignored), 0);
    // Kept across the whole test: the value is 3 until the first successful read makes it 5, and
    // the later read of an absent member must leave that 5 alone.
    bool_t exists = 0;
    int32_t value = 3;
    EXPECT_EQ(deserializer->end(), 0);
    EXPECT_EQ(deserializer->readSingleInt32Variable(String("v"), exists, value), 0);
    EXPECT_EQ(deserializer->beginReadSingleVariable(String("v"), exists), 0);
    deserializer->endReadSingleVariable();
    // A null pointer with a length is refused and leaves the object not streaming, since the next
    // begin succeeds. A null pointer with length 0, further down, is a valid empty document.
    EXPECT_EQ(deserializer->begin(nullptr, 4), 0);
    // The text has no outer braces and ends with a comma and a blank; both are accepted.
    const std::string document = "\"v\":5, ";
    EXPECT_EQ(deserializer->begin(document.data(), document.size()), 1);
    // The second begin is refused but does not disturb the open stream: "v" can still be read
    // after it.
    EXPECT_EQ(deserializer->begin(document.data(), document.size()), 0);
    // Ends without begins stay at the root.
    deserializer->endReadSingleObject();
    EXPECT_EQ(deserializer->readSingleInt32Variable(String("v"), exists, value), 1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(deserializer->end(), 1);
    EXPECT_EQ(deserializer->begin(nullptr, 0), 1);
    // Set to 1 so that the read has to clear it. An absent member is no failure: the call returns
    // 1, exists becomes 0 and the value stays as it was.
    exists = 1;
    EXPECT_EQ(deserializer->readSingleInt32Variable(String("v"), exists, value), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(deserializer->end(), 1);
    // The log is taken once at the end and must hold the messages of both misuses above: the
    // second begin and the reads without a stream.
    const std::string log = m_setup.logText();
    EXPECT_NE(log.find("Unable to begin, the deserializer is already streaming"), std::string::npos);
    EXPECT_NE(log.find("Unable to read a value, the deserializer is not streaming"), std::string::npos);
}

// The saved form of a descriptor, as a text written by hand, loads back.
TEST_F(JsonDeserializerTest, SavedDescriptorLoads)
{
    // The GUID text is made from the constant, so the document always names the class that is
    // registered.
    const std::string guid = vek_convertGUIDToString(VEK_LZ4_COMPRESSION_INFO_CLASS_GUID).getData();
    const std::string document = "\"fileHeader\":{\"format\":\"json\", \"version\":100, \n"
                                 "    \"info\":\"\"}, \n"
                                 "\"fileObject\":{\"className\":\"Lz4CompressionInfo\", \"classGUID\":\"" +
                                 guid + "\", \"guid\":\"\", \"formatName\":\"\", \"decompressSize\":4096, "
                                        "\"acceleration\":1}";
    FileFormatHeader header;
    // A value that differs from the stored 100, so the check below cannot pass unless the header
    // was really read.
    header.m_version = 7;
    bool_t found = 0;
    // The same text is used twice: here only its header is read, and below the whole document is
    // loaded as an object.
    EXPECT_EQ(read(document, [&](IDeserializer* d) { return d->readHeaderFromFile(found, header); }), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(text(header.m_format), "json");
    EXPECT_EQ(header.m_version, 100u);
    EXPECT_EQ(text(header.m_info), "");

    Array<unsigned char> bytes;
    bytes.pushBack(reinterpret_cast<const unsigned char*>(document.data()), document.size());
    Owned<IObject> object(vek_loadFromData(bytes, String("json"), String(m_directory.c_str())));
    // The cast gives null both for a failed load and for an object of another class, so the one
    // assertion covers both.
    ILz4CompressionInfo* info = dynamic_cast<ILz4CompressionInfo*>(object.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(object->getClassName(), "Lz4CompressionInfo");
    EXPECT_EQ(info->getDecompressSize(), 4096u);
    EXPECT_EQ(info->getAcceleration(), 1u);
}

// Texts of single values and arrays as they may be found in a document.
TEST_F(JsonDeserializerTest, ValueTexts)
{
    // These three helpers each build a reader that returns "result exists value" as one text. The
    // start values 7, -99, 9 and "old" cannot be mistaken for a result, so an output that was not
    // touched shows up: an absent number gives "1 0 -99".
    auto int32Of = [](const char* p_name) {
        // Captures by copy, because the reader is stored in the table and runs after this call has
        // returned. The copied pointer stays good, as each name is a string literal.
        return [=](IDeserializer* d) {
            bool_t exists = 7;
            int32_t value = -99;
            const bool_t result = d->readSingleInt32Variable(String(p_name), exists, value);
            return std::to_string(result) + " " + std::to_string(exists) + " " + std::to_string(value);
        };
    };
    auto booleanOf = [](const char* p_name) {
        return [=](IDeserializer* d) {
            bool_t exists = 7;
            bool_t value = 9;
            const bool_t result = d->readSingleBooleanVariable(String(p_name), exists, value);
            return std::to_string(result) + " " + std::to_string(exists) + " " + std::to_string(value);
        };
    };
    auto stringOf = [](const char* p_name) {
        return [=](IDeserializer* d) {
            bool_t exists = 7;
            String value("old");
            const bool_t result = d->readSingleStringVariable(String(p_name), exists, value);
            return std::to_string(result) + " " + std::to_string(exists) + " " + text(value);
        };
    };
    // The first cases fix the number syntax: 0x64 is 100, a leading zero means octal, so 010 is 8,
    // and a minus may stand before 0x. A quoted "12" is read as a number, a list gives its first
    // item, and without a converter the bare word abc gives 0 and still counts as read.
    struct Case {
        const char* m_document;
        std::function<std::string(IDeserializer*)> m_read;
        const char* m_expected;
    } cases[] = {
        {"\"v\":0x64", int32Of("v"), "1 1 100"},
        {"\"v\":010", int32Of("v"), "1 1 8"},
        {"\"v\":2\n    }", int32Of("v"), "1 1 2"},
        {"\"v\":-0x5", int32Of("v"), "1 1 -5"},
        {"\"v\":\"12\", \"v\":13", int32Of("v"), "1 1 12"},
        {"\"v\":abc", int32Of("v"), "1 1 0"},
        {"\"v\":[4, 5]", int32Of("v"), "1 1 4"},
        {"\"w\":1", int32Of("v"), "1 0 -99"},
        {"\"v\":\"=21\"", [](IDeserializer* d) {
             // The converter is asked first and takes the text after '=', so 21 becomes 42.
             bool_t exists = 0;
             int32_t value = 0;
             d->readSingleInt32Variable(String("v"), exists, value, doublingConverter);
             return std::to_string(value);
         }, "42"},
        // A text the converter refuses must be a number.
        {"\"v\":\" 7 \", \"w\":\"seven\", \"x\":[\"=1\", \"2x\"]", [](IDeserializer* d) {
             // The converter refuses " 7 ", which is then read as the number 7 despite the blanks.
             // "seven" is no number, so the read fails and word keeps its -1. In the list "=1"
             // would convert, but "2x" is neither form, and that one item fails the whole list.
             bool_t exists = 0;
             int32_t value = 0, word = -1;
             int32_t values[2] = {-1, -1};
             const bool_t number = d->readSingleInt32Variable(String("v"), exists, value, doublingConverter);
             const bool_t text = d->readSingleInt32Variable(String("w"), exists, word, doublingConverter);
             const bool_t list = d->readMultipleInt32Variables(String("x"), exists, 2, values, doublingConverter);
             return std::to_string(number) + " " + std::to_string(value) + " " + std::to_string(text) + " " +
                    std::to_string(word) + " " + std::to_string(list);
         }, "1 7 0 -1 0"},
        {"\"v\":0xFFFFFFFE", [](IDeserializer* d) {
             // 0xFFFFFFFE is the 32-bit pattern of -2. The narrower types take it as the same -2,
             // 0xFE in 8 bits and 0xFFFE in 16, and do not refuse it as too large.
             bool_t exists = 0;
             int8_t small = 0;
             int16_t middle = 0;
             d->readSingleInt8Variable(String("v"), exists, small);
             d->readSingleInt16Variable(String("v"), exists, middle);
             return std::to_string(small) + " " + std::to_string(middle);
         }, "-2 -2"},
        {"\"v\":0xffffffffffffffff", [](IDeserializer* d) {
             // All 64 bits set is the pattern of -1, so a hexadecimal text can fill the whole
             // signed type.
             bool_t exists = 0;
             int64_t value = 0;
             d->readSingleInt64Variable(String("v"), exists, value);
             return std::to_string(value);
         }, "-1"},
        {"\"f\":0x10, \"d\":1.5e3, \"n\":nan, \"i\":-inf", [](IDeserializer* d) {
             // The hexadecimal form works for floating point too, 0x10 giving 16. The NaN is
             // tested with isnan, because the text std::to_string makes of it may differ between
             // platforms.
             bool_t exists = 0;
             float f = 0;
             double values[3] = {};
             d->readSingleFloatVariable(String("f"), exists, f);
             d->readSingleDoubleVariable(String("d"), exists, values[0]);
             d->readSingleDoubleVariable(String("n"), exists, values[1]);
             d->readSingleDoubleVariable(String("i"), exists, values[2]);
             return std::to_string(f) + " " + std::to_string(values[0]) + " " +
                    (std::isnan(values[1]) ? "nan" : "?") + " " + std::to_string(values[2]);
         }, "16.000000 1500.000000 nan -inf"},
        {"\"a\":true, \"b\":TRUE, \"c\":xTRUEx", [&](IDeserializer* d) {
             // Only the upper case word counts: "true" is found and read without failure but gives
             // 0. The word may also stand inside a longer text, so xTRUEx gives 1.
             return booleanOf("a")(d) + ", " + booleanOf("b")(d) + ", " + booleanOf("c")(d);
         }, "1 1 0, 1 1 1, 1 1 1"},
        {"\"a\":[TRUE, FALSE, 1, TRUE]", [](IDeserializer* d) {
             // The list of four items gives three booleans, 1 0 1. The fixed array therefore keeps
             // its 7 in the last place, which makes "1017", and the sized array ends up with three
             // entries.
             bool_t exists = 0;
             bool_t fixed[4] = {7, 7, 7, 7};
             Array<bool_t> sized;
             d->readMultipleBooleanVariables(String("a"), exists, 4, fixed);
             d->readMultipleBooleanVariables(String("a"), exists, sized);
             std::string shown;
             for (bool_t flag : fixed) {
                 shown += std::to_string(flag);
             }
             for (size_t index = 0; index < sized.getSize(); ++index) {
                 shown += " " + std::to_string(sized.getData()[index]);
             }
             return shown;
         }, "1017 1 0 1"},
        {"\"a\":[\n    1, 2, \n    0x10\n]", [](IDeserializer* d) {
             // Asked for two of three items, the fixed read must not touch the third slot: 1, 2
             // and the old 9 make "129". The sized read takes all three, with 0x10 as 16, across
             // the line breaks.
             bool_t exists = 0;
             int32_t fixed[4] = {9, 9, 9, 9};
             Array<uint64_t> sized;
             d->readMultipleInt32Variables(String("a"), exists, 2, fixed);
             d->readMultipleUInt64Variables(String("a"), exists, sized);
             return std::to_string(fixed[0]) + std::to_string(fixed[1]) + std::to_string(fixed[2]) + " " +
                    std::to_string(sized.getSize()) + " " + std::to_string(sized.getData()[2]);
         }, "129 3 16"},
        {"\"a\":[], \"b\":[\"x\\\"y\", \"\", \"z\\n\"]", [](IDeserializer* d) {
             // The array starts with one entry, so size 0 shows that a stored empty list clears it
             // while exists is still 1. In the second list the escapes are decoded, and the empty
             // string stays an item of its own between the two others.
             bool_t exists = 0;
             Array<double> empty;
             empty.pushBack(1.0);
             Array<String> strings;
             d->readMultipleDoubleVariables(String("a"), exists, empty);
             std::string shown = std::to_string(exists) + " " + std::to_string(empty.getSize());
             d->readMultipleStringVariables(String("b"), exists, strings);
             for (size_t index = 0; index < strings.getSize(); ++index) {
                 shown += "|" + text(strings.getData()[index]);
             }
             return shown;
         }, "1 0|x\"y||z\n"},
        {"\"t\":[\"a\",\n         \"b\\\"\", \n\"\"], \"u\":\"\\u0041\\/\\t\"", [&](IDeserializer* d) {
             return stringOf("t")(d) + "|" + stringOf("u")(d) + "|" + stringOf("w")(d);
         }, "1 1 a\nb\"\n|1 1 \\u0041\\/\t|1 0 old"},
        {"\"a\":[{\"x\":1}, {\"x\":2}, {\"x\":3}]", [](IDeserializer* d) {
             bool_t exists = 0;
             bool_t found = 0;
             int32_t x = 0;
             d->beginReadMultipleVariables(String("a"), exists, nullptr);
             std::string shown = std::to_string(d->getNumberOfItems());
             // Index 5 is past the three items, so found is 0 and nothing is entered. That is why
             // no end call belongs to it, and why item 2 can be opened straight afterwards.
             d->beginReadSingleVariableItem(5, found);
             shown += " " + std::to_string(found);
             d->beginReadSingleVariableItem(2, found);
             d->readSingleInt32Variable(String("x"), exists, x);
             d->endReadSingleVariableItem();
             d->endReadMultipleVariables(0);
             return shown + " " + std::to_string(found) + " " + std::to_string(x);
         }, "3 0 1 3"},
        {"\"s\":{\"struct\":\"Point\", \"x\":1}, \"p\":{\"x\":2}", [](IDeserializer* d) {
             // Starts as "old" so that the later lookups have to clear it: an element without a
             // type name and a missing element must both leave it empty.
             String typeName("old");
             bool_t exists = 0;
             int32_t x = 0;
             d->beginReadUnknownSingleVariable(String("s"), typeName);
             d->readSingleInt32Variable(String("x"), exists, x);
             // Only the typed element stays open after its begin, so only it needs an end call.
             d->endReadSingleVariable();
             std::string shown = text(typeName) + " " + std::to_string(x);
             // Without a type name the element is left again at once.
             d->beginReadUnknownSingleVariable(String("p"), typeName);
             // The element "p" does hold an x, so exists turning 0 proves that the read looked at
             // the root again and not inside it.
             exists = 7;
             d->readSingleInt32Variable(String("x"), exists, x);
             shown += " [" + text(typeName) + "] " + std::to_string(exists);
             d->beginReadUnknownSingleVariable(String("missing"), typeName);
             return shown + " [" + text(typeName) + "]";
         }, "Point 1 [] 0 []"},
    };
    for (const Case& c : cases) {
        // Stays in place if begin refuses the document, so the mismatch below tells that apart
        // from a wrong value.
        std::string shown = "<begin failed>";
        // The members of an object that closes after them.
        read(std::string(c.m_document) + "\n}", [&](IDeserializer* d) {
            shown = c.m_read(d);
            return bool_t(1);
        });
        EXPECT_EQ(shown, c.m_expected) << c.m_document;
    }
}

// Every member kind, nested objects, a null member and a null item come
// back field by field.
TEST_F(JsonDeserializerTest, ObjectTreeRoundTrip)
{
    Owned<TestNode> tree(makeTestTree());
    const std::string written = writeOne(tree.get());
    ASSERT_FALSE(written.empty());
    // A null member is left out of the text entirely instead of being written as an empty entry.
    EXPECT_EQ(written.find("\"nothing\""), std::string::npos);
    // The value 200 is written in hexadecimal, 0xC8, so the way back depends on the reader
    // accepting that form.
    EXPECT_NE(written.find("\"uint8\":0xC8"), std::string::npos);
    bool_t exists = 0;
    ITestNode* object = nullptr;
    EXPECT_EQ(readOne(written, exists, object), 1);
    // Takes over the reference that readOne returned; the object pointer stays usable until the
    // end of the test.
    Owned<ITestNode> owned(object);
    EXPECT_EQ(exists, 1);
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(object));

    // Written again, the copy gives the same text.
    EXPECT_EQ(writeOne(object), written);

    // A null object member reads as absent.
    const std::string nothing = writeOne(nullptr);
    EXPECT_EQ(nothing, "");
    // Set to 1 first, so the 0 below must have been written by the read of the empty text.
    exists = 1;
    ITestNode* none = nullptr;
    EXPECT_EQ(readOne(nothing, exists, none), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(none, nullptr);
}

// Objects kept in files of their own and objects stored compressed.
TEST_F(JsonDeserializerTest, DeferredFileAndCompressedMembers)
{
    // The folder for the leaf's file is created before anything is written to it. The path is
    // joined without a separator, so m_directory must already end in one.
    ASSERT_EQ(mkdir((m_directory + "sub").c_str(), 0700), 0);
    Owned<TestNode> root(new TestNode());
    Owned<TestLeaf> leaf(new TestLeaf());
    leaf->m_value = 31;
    // An object with a file path is written to that file, and the parent's text only refers to it.
    // The path is relative to the base directory that the fixture's write and read both set.
    leaf->setFilePath(String("sub/leaf.json"));
    root->setChild(leaf.get());
    const std::string written = writeOne(root.get());
    ASSERT_FALSE(written.empty());
    std::ifstream file(m_directory + "sub/leaf.json");
    std::stringstream contents;
    contents << file.rdbuf();
    // rfind with position 0 can only match at the very start, so this checks that the file begins
    // with a header of its own, as a complete document does.
    EXPECT_EQ(contents.str().rfind("\"fileHeader\":{\"format\":\"json\"", 0), 0u) << contents.str();

    bool_t exists = 0;
    ITestNode* object = nullptr;
    EXPECT_EQ(readOne(written, exists, object), 1);
    Owned<ITestNode> owned(object);
    TestNode* node = dynamic_cast<TestNode*>(object);
    ASSERT_NE(node, nullptr);
    TestLeaf* loaded = dynamic_cast<TestLeaf*>(node->m_child);
    ASSERT_NE(loaded, nullptr);
    // The 31 must have come from the leaf's own file, so the reader followed the reference while
    // it loaded the parent.
    EXPECT_EQ(loaded->m_value, 31);
    ASSERT_NE(loaded->getFilePath(), nullptr);
    EXPECT_EQ(text(*loaded->getFilePath()), "sub/leaf.json");

    Owned<TestNode> tree(makeTestTree());
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(info.get(), nullptr);
    info->setFormatName(String("lz4"));
    // The attached compression info is what makes the serializer store the tree as a
    // CompressedObject instead of writing its members out.
    tree->setAttachedObject(info.get());
    const std::string compressed = writeOne(tree.get());
    ASSERT_FALSE(compressed.empty());
    EXPECT_NE(compressed.find("\"className\":\"CompressedObject\""), std::string::npos);
    IObject* unpacked = nullptr;
    EXPECT_EQ(readOne(compressed, exists, unpacked), 1);
    Owned<IObject> ownedUnpacked(unpacked);
    // Detached so that the original is again the plain tree that makeTestTree built. The Owned
    // still holds the info, which is needed for the comparison at the end.
    tree->setAttachedObject(nullptr);
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(unpacked));
    // The info travels with the object: after unpacking it is attached to the loaded tree, and its
    // format name and size must match the original's.
    ICompressionInfo* readInfo = dynamic_cast<ICompressionInfo*>(unpacked->getAttachedObject(0));
    ASSERT_NE(readInfo, nullptr);
    EXPECT_EQ(text(readInfo->getFormatName()), "lz4");
    // Compared with the info object after the write, so a size filled in during compression is
    // covered as well.
    EXPECT_EQ(readInfo->getDecompressSize(), info->getDecompressSize());
}

TEST_F(JsonDeserializerTest, FilesRoundTrip)
{
    Owned<TestNode> tree(makeTestTree());
    const String path((m_directory + "tree.json").c_str());
    // Uses the library's own file functions instead of the fixture's callbacks, so opening the
    // file and its header are part of the round trip.
    ASSERT_EQ(vek_saveToFile(tree.get(), path, String(), 1, String()), 1);
    Owned<IObject> loaded(vek_loadFromFile(path, String(), String()));
    ASSERT_NE(loaded.get(), nullptr);
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(loaded.get()));
}

// Each kind of typed value, written as a record and read back.
TEST_F(JsonDeserializerTest, VariableValuesRoundTrip)
{
    // Owns the values that the loop walks over, so it has to outlive the loop; the pointers in it
    // are not released here.
    const ValueKinds kinds(true);
    for (VariableValue* value : kinds.m_values) {
        SCOPED_TRACE(text(value->getName()));
        // A new pair of streams for each kind, so nothing left over from one value can help or
        // harm the next.
        Owned<JsonSerializer> serializer(new JsonSerializer());
        Owned<JsonDeserializer> deserializer(new JsonDeserializer());
        std::string written;
        // The written text is handed out as well, so a failing comparison can show it in the
        // trace.
        Owned<VariableValue> read(roundTripValue(*value, serializer.get(), deserializer.get(), &written));
        SCOPED_TRACE(written);
        expectSameValue(*value, *read.get());
    }
}

// Bad documents fail cleanly, each with its reason in the log.
TEST_F(JsonDeserializerTest, MalformedInputFails)
{
    const std::string guid = vek_convertGUIDToString(TEST_LEAF_CLASS_GUID).getData();
    const std::string header = "\"fileHeader\":{\"format\":\"json\", \"version\":100, \"info\":\"\"}, \n";
    // Repeats the opening without ever closing it. With 100000 levels the input goes far past the
    // limit of 512 that the expected message names, so the reader has to refuse it with an error
    // and not follow it all the way down.
    auto nested = [](const std::string& p_opening, size_t p_count) {
        std::string text;
        for (size_t index = 0; index < p_count; ++index) {
            text += p_opening;
        }
        return text;
    };
    // Builds a document that is complete apart from the members passed in, so the value or GUID
    // placed there is the only thing wrong with it.
    auto leaf = [&](const std::string& p_members) {
        return header + "\"fileObject\":{\"className\":\"TestLeaf\", \"classGUID\":\"" + guid + "\"" + p_members + "}";
    };
    struct Case {
        const char* m_what;
        // The truncated case keeps 20 characters after the header and so ends inside the first
        // member name, at "fileObject":{"class. The case with \x80 starts with a byte that UTF-8
        // allows only as a continuation, never as the first of a character.
        std::string m_document;
        // The number cases stand just past the edge of int32: 2147483648 is one above the largest
        // value, -2147483649 one below the smallest, and 0x100000000 needs a 33rd bit. The message
        // must quote the number as it was written.
        const char* m_message;
    } cases[] = {
        {"empty", "", "The file header cannot be deserialized from data: bad data format"},
        {"no header", "\"fileObject\":{}", "The file header cannot be deserialized from data: bad data format"},
        {"other format", "\"fileHeader\":{\"format\":\"xml\"}",
         "The file format: xml doesn't match the requested format: json"},
        {"no object", header, "The object cannot be deserialized from data: bad data format"},
        {"truncated", leaf(", \"value\":5").substr(0, header.size() + 20),
         "The object cannot be deserialized from data: bad data format"},
        {"unknown class", header + "\"fileObject\":{\"className\":\"Nothing\"}",
         "The object cannot be deserialized from data: bad data format"},
        {"bad GUID", leaf(", \"guid\":\"zz\""), "The object cannot be deserialized from data: bad data format"},
        {"too large", leaf(", \"value\":2147483648"), "The value 2147483648 of value does not fit the type int32"},
        {"too small", leaf(", \"value\":-2147483649"), "The value -2147483649 of value does not fit the type int32"},
        {"hexadecimal too large", leaf(", \"value\":0x100000000"),
         "The value 0x100000000 of value does not fit the type int32"},
        {"in an array", leaf(", \"value\":[99999999999999999999]"),
         "The value 99999999999999999999 of value does not fit the type int32"},
        {"invalid UTF-8", "\x80" + header, "Not a valid utf-8 format. Unable to parse json"},
        {"nested too deep", header + nested("\"a\":{", 100000),
         "Nesting deeper than 512 levels. Unable to parse json"},
        {"arrays nested too deep", header + nested("\"a\":[", 1) + nested("[", 100000), "Unable to parse the json data"},
    };
    for (const Case& c : cases) {
        // Repeated log lines are folded: a line between the cases keeps them apart.
        vek_log("test", 0, 2, "case", "case %s", c.m_what);
        // The log grows over the whole test and several cases expect the same message, so finding
        // it is not enough: its count must rise with this case.
        const size_t before = countOf(m_setup.logText(), c.m_message);
        Array<unsigned char> bytes;
        // The length is passed on its own, so the empty document really arrives as zero bytes.
        bytes.pushBack(reinterpret_cast<const unsigned char*>(c.m_document.data()), c.m_document.size());
        Owned<IObject> object(vek_loadFromData(bytes, String("json"), String(m_directory.c_str())));
        EXPECT_EQ(object.get(), nullptr) << c.m_what;
        EXPECT_GT(countOf(m_setup.logText(), c.m_message), before) << c.m_what;
    }

    // Out of range for the type asked for, also through the other readers.
    const std::string document = "\"u\":-1, \"b\":256, \"f\":1e300, \"d\":9e308, \"l\":9223372036854775808, "
                                 "\"a\":[1, 70000]";
    // Each member lies outside its type: -1 is below uint32, 256 above 255, 1e300 above the float
    // range, 9e308 above the double range of about 1.8e308, the long number is 2^63 and so one
    // above the int64 maximum, and 70000 is above 32767.
    read(document, [&](IDeserializer* d) {
        bool_t exists = 0;
        // All scalars start at 3 and must still be 3 afterwards: a refused number leaves the
        // caller's value alone.
        uint32_t u = 3;
        uint8_t b = 3;
        float f = 3;
        double v = 3;
        int64_t l = 3;
        Array<int16_t> a;
        // A list behaves differently from a scalar: after the failure the array is empty. Neither
        // the old 5 nor the 1 that did fit is left in it.
        a.pushBack(int16_t(5));
        EXPECT_EQ(d->readSingleUInt32Variable(String("u"), exists, u), 0);
        EXPECT_EQ(d->readSingleUInt8Variable(String("b"), exists, b), 0);
        EXPECT_EQ(d->readSingleFloatVariable(String("f"), exists, f), 0);
        EXPECT_EQ(d->readSingleDoubleVariable(String("d"), exists, v), 0);
        EXPECT_EQ(d->readSingleInt64Variable(String("l"), exists, l), 0);
        EXPECT_EQ(d->readMultipleInt16Variables(String("a"), exists, a), 0);
        EXPECT_EQ(u, 3u);
        EXPECT_EQ(b, 3);
        EXPECT_EQ(f, 3.0f);
        EXPECT_EQ(v, 3.0);
        EXPECT_EQ(l, 3);
        EXPECT_EQ(a.getSize(), 0u);
        // Still standing where it was: a later member reads.
        EXPECT_EQ(d->readSingleDoubleVariable(String("f"), exists, v), 1);
        EXPECT_DOUBLE_EQ(v, 1e300);
        return bool_t(1);
    });
}

}  // namespace test_json_deserializer
