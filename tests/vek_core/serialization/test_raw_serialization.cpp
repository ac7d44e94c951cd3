/*
 * Exercises the raw binary encoding from both ends, comparing exact bytes as well as values that
 * went out and came back. A test passes its calls as a lambda to the fixture's write(), which runs
 * them between begin and end and returns the bytes; read() does the same for a deserializer over
 * those bytes or over bytes built by hand. The format stores no member names, so a reading lambda
 * has to make its calls in the order of the writing one. Refused input is checked by a result of 0
 * and, in most of those tests, by a line in the log that the fixture's setup collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_raw_serialization {

using namespace vek;
using vek_test::Owned;

// Named rather than anonymous: the fixtures stay warning-free in unity builds.
namespace raw_serialization_test {

typedef std::vector<uint8_t> Bytes;

// Used on the log, which holds lines from the whole test, so a part is searched for and not the
// full text.
bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// Turns bytes into text such as "00 0A " so that a failed comparison prints both sequences
// readably.
std::string show(const Bytes& p_bytes)
{
    std::string text;
    // Two hex digits, the space and the terminating zero fill the four characters exactly.
    char hex[4];
    for (uint8_t byte : p_bytes) {
        std::snprintf(hex, sizeof(hex), "%02X ", byte);
        text += hex;
    }
    return text;
}

class RawSerializationTest : public testing::Test {
protected:
    RawSerializationTest() : m_setup(true) {}

    // The bytes the writing steps produce; empty when a step fails.
    Bytes write(const std::function<bool_t(ISerializer*)>& p_steps)
    {
        // Owned holds the serializer for the duration of this call, so each call to write() works
        // on a new stream.
        Owned<RawSerializer> serializer(new RawSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        Bytes bytes;
        if (p_steps(serializer.get())) {
            // The bytes have to be copied before end(), after which getData() returns null, as
            // StreamStates checks.
            bytes.assign(serializer->getData(), serializer->getData() + serializer->getDataSize());
        } else {
            // An empty result alone is ambiguous, since some successful calls write nothing. The
            // flag is not cleared here, so a test that calls write() in a loop resets it before
            // each round.
            m_writeFailed = true;
        }
        EXPECT_EQ(serializer->end(), 1);
        return bytes;
    }

    // The result of the reading steps over the bytes.
    bool_t read(const Bytes& p_bytes, const std::function<bool_t(IDeserializer*)>& p_steps)
    {
        Owned<RawDeserializer> deserializer(new RawDeserializer());
        // An empty vector may hand over a null pointer, which begin accepts together with size 0.
        // p_bytes belongs to the caller and stays alive until end.
        EXPECT_EQ(deserializer->begin(p_bytes.data(), p_bytes.size()), 1);
        // Kept in a variable so that the stream is ended whether or not the steps succeed. Bytes
        // left over after the steps are not reported.
        const bool_t result = p_steps(deserializer.get());
        EXPECT_EQ(deserializer->end(), 1);
        return result;
    }

    vek_test::CoreSetup m_setup;
    bool m_writeFailed = false;
};

// One name serves for all values, because this format neither writes names nor looks them up.
const String kName("name");

}  // namespace raw_serialization_test

using namespace raw_serialization_test;

// Both classes have to be reachable through the factory by their registered names, and then answer
// for their own GUID and for those of their bases.
TEST_F(RawSerializationTest, IdentityAndCreationByName)
{
    Owned<IObject> serializer(vek_createObjectFromName(String("RawSerializer")));
    Owned<IObject> deserializer(vek_createObjectFromName(String("RawDeserializer")));
    ASSERT_NE(serializer.get(), nullptr);
    ASSERT_NE(deserializer.get(), nullptr);
    EXPECT_EQ(serializer->getClassName(), "RawSerializer");
    EXPECT_EQ(deserializer->getClassName(), "RawDeserializer");
    EXPECT_TRUE(serializer->getClassGUID() == VEK_RAW_SERIALIZER_CLASS_GUID);
    EXPECT_TRUE(deserializer->getClassGUID() == VEK_RAW_DESERIALIZER_CLASS_GUID);
    // Each GUID is tested in two ways: findClassGUID says whether the class knows it, and
    // queryInterface has to return an object that can still be cast to the serializer interface.
    for (const GUID_t* guid : {&VEK_RAW_SERIALIZER_CLASS_GUID, &VEK_SERIALIZER_CLASS_GUID, &VEK_OBJECT_CLASS_GUID}) {
        EXPECT_EQ(serializer->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<ISerializer*>(serializer->queryInterface(*guid)), nullptr);
    }
    for (const GUID_t* guid : {&VEK_RAW_DESERIALIZER_CLASS_GUID, &VEK_DESERIALIZER_CLASS_GUID}) {
        EXPECT_EQ(deserializer->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<IDeserializer*>(deserializer->queryInterface(*guid)), nullptr);
    }
    // The opposite case, so that a findClassGUID that accepts anything would not pass.
    EXPECT_EQ(serializer->findClassGUID(VEK_RAW_DESERIALIZER_CLASS_GUID), 0);
    EXPECT_EQ(serializer->getTypeName(), "");
    // These pointers borrow the objects held by the Owned variables above and must not be
    // released.
    ISerializer* s = dynamic_cast<ISerializer*>(serializer.get());
    IDeserializer* d = dynamic_cast<IDeserializer*>(deserializer.get());
    EXPECT_EQ(s->isBinaryFormat(), 1);
    // Without a header pass a caller goes straight to the values; ByteLayout shows that header
    // calls made anyway leave no bytes.
    EXPECT_EQ(s->isHeaderPassRequired(), 0);
    EXPECT_EQ(d->isBinaryFormat(), 1);
    EXPECT_EQ(d->isHeaderPassRequired(), 0);
}

// Walks through the life of a stream: end, write and read return 0 before begin, a second begin
// returns 0 while a stream is open, and after end the object can be started again.
TEST_F(RawSerializationTest, StreamStates)
{
    Owned<RawSerializer> serializer(new RawSerializer());
    EXPECT_EQ(serializer->getData(), nullptr);
    EXPECT_EQ(serializer->getDataSize(), 0u);
    EXPECT_EQ(serializer->end(), 0);
    EXPECT_EQ(serializer->writeSingleInt32Variable(kName, 5, 0, 0), 0);
    EXPECT_EQ(serializer->begin(), 1);
    EXPECT_EQ(serializer->begin(), 0);
    // Changes two settings from their initial state so that the checks after end can show that it
    // puts them back.
    serializer->setBaseDirectory(String("/data/"));
    serializer->setSavingDeferredFiles(0);
    EXPECT_EQ(serializer->writeSingleInt8Variable(kName, 7, 0, 0), 1);
    // An int8 takes a single byte, which also shows that neither its name nor a type tag was
    // stored.
    EXPECT_EQ(serializer->getDataSize(), 1u);
    EXPECT_EQ(serializer->end(), 1);
    EXPECT_EQ(serializer->getData(), nullptr);
    EXPECT_EQ(serializer->getBaseDirectory(), "");
    EXPECT_EQ(serializer->isSavingDeferredFiles(), 1);
    // A second stream starts empty.
    EXPECT_EQ(serializer->begin(), 1);
    EXPECT_EQ(serializer->getDataSize(), 0u);
    EXPECT_EQ(serializer->end(), 1);

    Owned<RawDeserializer> deserializer(new RawDeserializer());
    int32_t value = 3;
    bool_t exists = 0;
    EXPECT_EQ(deserializer->end(), 0);
    EXPECT_EQ(deserializer->readSingleInt32Variable(kName, exists, value), 0);
    // A null pointer is refused when the size is not 0, and the refusal leaves the stream closed:
    // the begin two lines below succeeds.
    EXPECT_EQ(deserializer->begin(nullptr, 4), 0);
    const uint8_t byte = 9;
    EXPECT_EQ(deserializer->begin(&byte, 1), 1);
    EXPECT_EQ(deserializer->begin(&byte, 1), 0);
    EXPECT_EQ(deserializer->end(), 1);
    // Null with size 0 is a valid empty stream. Opening it works, but the first read finds no
    // bytes, returns 0 and leaves value at 3.
    EXPECT_EQ(deserializer->begin(nullptr, 0), 1);
    EXPECT_EQ(deserializer->readSingleInt32Variable(kName, exists, value), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(deserializer->end(), 1);
}

// The bytes of single operations: primitives little-endian, counts and text
// lengths base-128, texts Base64, names and presentation flags ignored.
TEST_F(RawSerializationTest, ByteLayout)
{
    // Its Base64 form is "cmF3", the bytes 63 6D 46 33, so the text is stored as the length 4
    // followed by these four. The same five bytes open the typed structures and the object
    // headers.
    const String raw("raw");
    const String empty;
    const int32_t numbers[] = {1, -1};
    // "a" becomes "YQ==" with its padding stored, giving length 4 and four characters, while the
    // empty text is the single length byte 0.
    const String texts[] = {String("a"), String()};
    const int32_t absent = 0;
    (void)absent;
    // Four different bytes make the byte order visible: 04 03 02 01 after the presence byte 1. An
    // absent optional takes the same five bytes, all zero.
    const int32_t present = 0x01020304;
    // Each case pairs one group of calls with the bytes it has to produce. A count of 300 is 2 *
    // 128 + 44, so the low seven bits come first with the continuation bit set, 44 + 0x80 = 0xAC,
    // and then 0x02. Of the booleans, 1 is stored as 0x01 and 2 as 0x00.
    struct Case {
        const char* m_what;
        std::function<bool_t(ISerializer*)> m_steps;
        Bytes m_bytes;
    } cases[] = {
        {"boolean 1", [](ISerializer* s) { return s->writeSingleBooleanVariable(kName, 1, 1); }, {0x01}},
        {"boolean 2", [](ISerializer* s) { return s->writeSingleBooleanVariable(kName, 2, 0); }, {0x00}},
        {"int8", [](ISerializer* s) { return s->writeSingleInt8Variable(kName, -2, 1, 1); }, {0xFE}},
        {"int16", [](ISerializer* s) { return s->writeSingleInt16Variable(kName, -2, 0, 0); }, {0xFE, 0xFF}},
        {"uint32",
         [](ISerializer* s) { return s->writeSingleUInt32Variable(kName, 0x01020304u, 1, 0); },
         {0x04, 0x03, 0x02, 0x01}},
        {"int64",
         [](ISerializer* s) { return s->writeSingleInt64Variable(kName, -1, 0, 0); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"float", [](ISerializer* s) { return s->writeSingleFloatVariable(kName, 1.0f, 0); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double",
         [](ISerializer* s) { return s->writeSingleDoubleVariable(kName, -2.0, 0); },
         {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        {"string", [&](ISerializer* s) { return s->writeSingleStringVariable(kName, raw, 1); },
         {0x04, 0x63, 0x6D, 0x46, 0x33}},
        {"empty string", [&](ISerializer* s) { return s->writeSingleStringVariable(kName, empty, 1); }, {0x00}},
        {"string value", [&](ISerializer* s) { return s->writeStringValue(raw); }, {0x04, 0x63, 0x6D, 0x46, 0x33}},
        {"absent optional",
         [](ISerializer* s) { return s->writeSingleOptionalInt32Variable(kName, nullptr, 0, 0); },
         {0x00, 0, 0, 0, 0}},
        {"present optional",
         [&](ISerializer* s) { return s->writeSingleOptionalInt32Variable(kName, &present, 0, 0); },
         {0x01, 0x04, 0x03, 0x02, 0x01}},
        {"int32 array",
         [&](ISerializer* s) { return s->writeMultipleInt32Variables(kName, 2, numbers, 8, 1); },
         {0x02, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"empty array", [](ISerializer* s) { return s->writeMultipleDoubleVariables(kName, 0, nullptr, 0); }, {0x00}},
        {"string array",
         [&](ISerializer* s) { return s->writeMultipleStringVariables(kName, 2, texts, 0); },
         {0x02, 0x04, 'Y', 'Q', '=', '=', 0x00}},
        {"count of 300", [](ISerializer* s) { return s->writeNumberOfItems(300); }, {0xAC, 0x02}},
        {"array of objects", [](ISerializer* s) { return s->beginWriteMultipleVariables(kName, 3, 255); }, {0x03}},
        {"typed structure",
         [](ISerializer* s) { return s->beginWriteUnknownSingleVariable(kName, String("raw"), 0); },
         {0x04, 0x63, 0x6D, 0x46, 0x33}},
        {"typed item",
         [](ISerializer* s) { return s->beginWriteUnknownSingleVariableItem(4, String("raw")); },
         {0x04, 0x63, 0x6D, 0x46, 0x33}},
        {"object",
         [](ISerializer* s) {
             // The GUID text is stored as 16 bytes in the order of its hex digits, with no length
             // in front, and one zero byte ends the header: 5 + 16 + 1 = 22 bytes. Without a GUID
             // the 16 bytes are zero.
             return s->beginWriteSingleObject(kName, String("raw"), String("98880ce6-8e7d-4d88-89a8-8a97997c03b1"));
         },
         {0x04, 0x63, 0x6D, 0x46, 0x33, 0x98, 0x88, 0x0c, 0xe6, 0x8e, 0x7d, 0x4d, 0x88, 0x89, 0xa8, 0x8a, 0x97,
          0x99, 0x7c, 0x03, 0xb1, 0x00}},
        {"object item without GUID",
         [](ISerializer* s) { return s->beginWriteSingleObjectItem(0, String("raw"), String()); },
         {0x04, 0x63, 0x6D, 0x46, 0x33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00}},
        {"null object", [](ISerializer* s) { return s->writeNullSingleObject(); }, {0x00}},
        {"what writes nothing",
         [](ISerializer* s) {
             bool_t flag = 0;
             const bool_t all = s->beginWriteHeader() && s->writeHeaderSingleVariable(kName, 6, 0, String()) &&
                                s->beginWriteSingleVariable(kName, 0) && s->beginWriteSingleVariableItem(2) &&
                                s->writeEmptyValue() && s->writeHeaderSingleInt32Variable(kName, 5, flag);
             // None of the end calls adds a byte, so nothing in the stream marks where a structure
             // or an array stops; the reader has to know it from its own calls.
             s->endWriteSingleVariableItem();
             s->endWriteSingleVariable();
             s->endWriteSingleObject();
             s->endWriteSingleObjectItem();
             s->endWriteMultipleVariables();
             s->endWriteHeader();
             // The header structure call is expected to return 0, so it is negated to count as
             // success; the case then passes with an empty byte list.
             return all && !s->beginWriteHeaderStructure(String("Anything"));
         },
         {}},
    };
    for (const Case& c : cases) {
        // The flag keeps its value between calls to write(), so one failed case would otherwise be
        // blamed on those after it.
        m_writeFailed = false;
        const Bytes bytes = write(c.m_steps);
        EXPECT_FALSE(m_writeFailed) << c.m_what;
        EXPECT_EQ(show(bytes), show(c.m_bytes)) << c.m_what;
    }
}

TEST_F(RawSerializationTest, ValuesRoundTrip)
{
    // Contains characters of two and three bytes in UTF-8. The space after \xAC matters: a hex
    // escape takes as many hex digits as follow, so an "a" directly behind it would become part of
    // the escape.
    const String unicode("Grüße, \xE2\x82\xAC and a longer text that takes several Base64 groups");
    const bool_t flags[] = {1, 0, 1};
    const uint64_t bigs[] = {0, UINT64_MAX, 1234567890123ull};
    const float floats[] = {1.5f, -0.0f, INFINITY};
    const String texts[] = {unicode, String(), String("x")};
    // 5000 characters become 6668 in Base64, stored with a length of two bytes. That is far above
    // the limit of 1024, which applies to class and type names and not to ordinary texts. The
    // single 'Z' exposes a block that was moved or repeated.
    std::string huge(5000, 'q');
    huge[4321] = 'Z';
    const String hugeText(huge.c_str());
    const int32_t optional = -77;
    // The && chain stops at the first call that fails, and write() then returns no bytes, which
    // the ASSERT after it catches. The texts are written twice because they are read once into a
    // plain array and once into an Array.
    const Bytes bytes = write([&](ISerializer* s) {
        return s->writeSingleBooleanVariable(kName, 1, 0) && s->writeSingleInt8Variable(kName, -128, 0, 0) &&
               s->writeSingleUInt8Variable(kName, 255, 0, 0) && s->writeSingleInt16Variable(kName, -32768, 0, 0) &&
               s->writeSingleUInt16Variable(kName, 65535, 0, 0) &&
               s->writeSingleInt32Variable(kName, INT32_MIN, 0, 0) &&
               s->writeSingleUInt32Variable(kName, UINT32_MAX, 0, 0) &&
               s->writeSingleInt64Variable(kName, INT64_MIN, 0, 0) &&
               s->writeSingleUInt64Variable(kName, UINT64_MAX, 0, 0) &&
               s->writeSingleFloatVariable(kName, 3.25f, 0) && s->writeSingleDoubleVariable(kName, -1e300, 0) &&
               s->writeSingleStringVariable(kName, unicode, 0) && s->writeSingleStringVariable(kName, hugeText, 0) &&
               s->writeSingleOptionalInt32Variable(kName, &optional, 0, 0) &&
               s->writeSingleOptionalStringVariable(kName, nullptr, 0) &&
               s->writeMultipleBooleanVariables(kName, 3, flags, 0) &&
               s->writeMultipleUInt64Variables(kName, 3, bigs, 0, 0) &&
               s->writeMultipleFloatVariables(kName, 3, floats, 0) &&
               s->writeMultipleStringVariables(kName, 3, texts, 0) &&
               s->writeMultipleStringVariables(kName, 3, texts, 0);
    });
    ASSERT_FALSE(bytes.empty());
    bool_t flag = 0;
    int8_t int8 = 0;
    uint8_t uint8 = 0;
    int16_t int16 = 0;
    uint16_t uint16 = 0;
    int32_t int32 = 0;
    uint32_t uint32 = 0;
    int64_t int64 = 0;
    uint64_t uint64 = 0;
    float real = 0;
    double precise = 0;
    String text;
    String longText;
    int32_t* optionalRead = nullptr;
    // An address that is not null and is never dereferenced; finding null afterwards proves that
    // the reader stored it.
    String* absentRead = reinterpret_cast<String*>(1);
    // For a plain array the caller states the count, and it has to equal the stored one; the Array
    // targets below take their size from the stream.
    bool_t readFlags[3] = {};
    Array<uint64_t> readBigs;
    Array<float> readFloats;
    String readTexts[3];
    Array<String> textArray;
    bool_t exists = 0;
    // 7 is neither of the values a reader would store, so an untouched variable can be recognised.
    bool_t absentExists = 7;
    // Repeats the writing order call by call. One read of the wrong width would shift the values
    // behind it.
    EXPECT_EQ(read(bytes,
                   [&](IDeserializer* d) {
                       return d->readSingleBooleanVariable(kName, exists, flag) &&
                              d->readSingleInt8Variable(kName, exists, int8) &&
                              d->readSingleUInt8Variable(kName, exists, uint8) &&
                              d->readSingleInt16Variable(kName, exists, int16) &&
                              d->readSingleUInt16Variable(kName, exists, uint16) &&
                              d->readSingleInt32Variable(kName, exists, int32) &&
                              d->readSingleUInt32Variable(kName, exists, uint32) &&
                              d->readSingleInt64Variable(kName, exists, int64) &&
                              d->readSingleUInt64Variable(kName, exists, uint64) &&
                              d->readSingleFloatVariable(kName, exists, real) &&
                              d->readSingleDoubleVariable(kName, exists, precise) &&
                              d->readSingleStringVariable(kName, exists, text) &&
                              d->readSingleStringVariable(kName, exists, longText) &&
                              d->readSingleOptionalInt32Variable(kName, exists, optionalRead) &&
                              d->readSingleOptionalStringVariable(kName, absentExists, absentRead) &&
                              d->readMultipleBooleanVariables(kName, exists, 3, readFlags) &&
                              d->readMultipleUInt64Variables(kName, exists, readBigs) &&
                              d->readMultipleFloatVariables(kName, exists, readFloats) &&
                              d->readMultipleStringVariables(kName, exists, 3, readTexts) &&
                              d->readMultipleStringVariables(kName, exists, textArray);
                   }),
              1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(int8, -128);
    EXPECT_EQ(uint8, 255);
    EXPECT_EQ(int16, -32768);
    EXPECT_EQ(uint16, 65535);
    EXPECT_EQ(int32, INT32_MIN);
    EXPECT_EQ(uint32, UINT32_MAX);
    EXPECT_EQ(int64, INT64_MIN);
    EXPECT_EQ(uint64, UINT64_MAX);
    EXPECT_EQ(real, 3.25f);
    EXPECT_EQ(precise, -1e300);
    EXPECT_EQ(text, unicode);
    EXPECT_EQ(longText, hugeText);
    ASSERT_NE(optionalRead, nullptr);
    EXPECT_EQ(*optionalRead, -77);
    // The reader allocated this integer and handed it over, so the caller has to free it, with the
    // library's own function.
    vek_freeMemory(optionalRead);
    // An absent optional value in raw: null, exists left as it was.
    EXPECT_EQ(absentRead, nullptr);
    EXPECT_EQ(absentExists, 7);
    EXPECT_EQ(std::vector<int>(readFlags, readFlags + 3), (std::vector<int>{1, 0, 1}));
    ASSERT_EQ(readBigs.getSize(), 3u);
    EXPECT_EQ(std::vector<uint64_t>(readBigs.getData(), readBigs.getData() + 3),
              std::vector<uint64_t>(bigs, bigs + 3));
    ASSERT_EQ(readFloats.getSize(), 3u);
    EXPECT_EQ(readFloats.getData()[0], 1.5f);
    // -0.0f compares equal to 0.0f, so the sign bit has to be looked at directly.
    EXPECT_TRUE(std::signbit(readFloats.getData()[1]));
    EXPECT_TRUE(std::isinf(readFloats.getData()[2]));
    ASSERT_EQ(textArray.getSize(), 3u);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(readTexts[index], texts[index]);
        EXPECT_EQ(textArray.getData()[index], texts[index]);
    }
}

// Texts decode up to their first zero byte; text that is not Base64 is kept
// as stored. An array of count 0 leaves the target array alone.
TEST_F(RawSerializationTest, StoredTextsAndEmptyArrays)
{
    struct Case {
        Bytes m_bytes;
        const char* m_text;
    } cases[] = {
        {{0x04, 'Y', 'Q', 'B', 'i'}, "a"},
        {{0x04, 'a', '!', 'b', '?'}, "a!b?"},
        {{0x03, 'Y', 'W', 'J'}, "YWJ"},
        {{0x00}, ""},
    };
    for (const Case& c : cases) {
        // Starts with other content so that the case of length 0 has to replace it with an empty
        // text.
        String text("previous");
        bool_t exists = 0;
        EXPECT_EQ(read(c.m_bytes, [&](IDeserializer* d) { return d->readSingleStringVariable(kName, exists, text); }),
                  1);
        EXPECT_EQ(text, c.m_text);
        EXPECT_EQ(exists, 1);
    }
    Array<int16_t> kept;
    const int16_t values[] = {4, 5};
    // The two values must survive: for a stored count of 0 the read succeeds and sets exists to 1,
    // but does not clear the array. A caller that wants an empty array has to empty it first.
    kept.pushBack(values, 2);
    bool_t exists = 0;
    EXPECT_EQ(read({0x00}, [&](IDeserializer* d) { return d->readMultipleInt16Variables(kName, exists, kept); }), 1);
    EXPECT_EQ(exists, 1);
    ASSERT_EQ(kept.getSize(), 2u);
    EXPECT_EQ(kept.getData()[1], 5);
}

// A name is at most 1024 Base64 characters (768 bytes): the writer refuses a
// longer one, the reader takes exactly 1024 and refuses 1025.
TEST_F(RawSerializationTest, NameLengthLimit)
{
    // Base64 turns three bytes into four characters: 768 / 3 * 4 = 1024 fits exactly, while 769
    // bytes need a 257th group and reach 1028, the length in the log lines below.
    const String longest(std::string(768, 'n').c_str());
    const String tooLong(std::string(769, 'n').c_str());
    Bytes bytes = write([&](ISerializer* s) { return s->beginWriteSingleObject(kName, longest, String()); });
    // Two bytes for the length 1024, the characters, then 16 bytes of zero GUID and the end byte.
    ASSERT_EQ(bytes.size(), 2u + 1024u + 17u);
    bool_t exists = 0;
    String className;
    EXPECT_EQ(read(bytes,
                   [&](IDeserializer* d) {
                       const bool_t result = d->beginReadSingleObject(kName, exists);
                       // Fetched inside the steps because the deserializer is gone once read()
                       // returns.
                       className = d->getObjectClassName();
                       return result;
                   }),
              1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(className, longest);

    // The four calls that store a class or type name. The first two report the name as className
    // and the other two as typeName, so both log lines are expected.
    for (auto steps : std::vector<std::function<bool_t(ISerializer*)>>{
             [&](ISerializer* s) { return s->beginWriteSingleObject(kName, tooLong, String()); },
             [&](ISerializer* s) { return s->beginWriteSingleObjectItem(1, tooLong, String()); },
             [&](ISerializer* s) { return s->beginWriteUnknownSingleVariable(kName, tooLong, 0); },
             [&](ISerializer* s) { return s->beginWriteUnknownSingleVariableItem(1, tooLong); },
         }) {
        m_writeFailed = false;
        write(steps);
        EXPECT_TRUE(m_writeFailed);
    }
    EXPECT_TRUE(contains(m_setup.logText(), "Variable className is too large (length: 1028 bytes > 1024 bytes)"));
    EXPECT_TRUE(contains(m_setup.logText(), "Variable typeName is too large (length: 1028 bytes > 1024 bytes)"));

    // 1025 Base64 characters: the length alone decides.
    bytes = {0x81, 0x08};
    // The two bytes already there are the length: 1 + 8 * 128 = 1025. The rest supplies as many
    // characters as announced plus the 17 bytes of a header, so the refusal cannot come from
    // missing data.
    bytes.resize(2 + 1025 + 17, 'A');
    // Set to 1 beforehand so that the check below shows the failed read putting it to 0.
    exists = 1;
    EXPECT_EQ(read(bytes, [&](IDeserializer* d) { return d->beginReadSingleObject(kName, exists); }), 0);
    EXPECT_EQ(exists, 0);
    EXPECT_TRUE(contains(m_setup.logText(),
                         "Variable className is too large (length: 1025 bytes > 1024 bytes). Invalid format"));
    String typeName;
    EXPECT_EQ(read(bytes, [&](IDeserializer* d) { return d->beginReadUnknownSingleVariableItem(0, typeName); }), 0);
    EXPECT_TRUE(contains(m_setup.logText(),
                         "Variable typeName is too large (length: 1025 bytes > 1024 bytes). Invalid format"));
}

// Malformed or truncated input fails the read, with a log line, without
// reading past the end or allocating what the input cannot hold.
TEST_F(RawSerializationTest, MalformedInputFails)
{
    String text;
    int32_t int32 = 0;
    double real = 0;
    // These targets are shared by the cases and keep what a case leaves in them, so the checks
    // after the loop cover the failed reads together.
    int32_t fixed[3] = {};
    Array<double> reals;
    Array<String> texts;
    String fixedTexts[2];
    bool_t exists = 0;
    // A count is compared with the bytes left, using the smallest size an item can have: three
    // int32 need 12 bytes where 4 remain, and five texts need at least 5, one length byte each,
    // where 2 remain. FF FF FF FF 0F is 4294967295, the largest 32-bit count, and has to be
    // refused before memory is requested for it.
    struct Case {
        const char* m_what;
        Bytes m_bytes;
        std::function<bool_t(IDeserializer*)> m_steps;
        // A part of the line expected in the log; where the message has numbers, it pins the
        // count, the item size and the bytes left.
        const char* m_log;
    } cases[] = {
        {"truncated int32", {1, 2, 3}, [&](IDeserializer* d) { return d->readSingleInt32Variable(kName, exists, int32); },
         "Unable to read bytes"},
        {"truncated double", {}, [&](IDeserializer* d) { return d->readSingleDoubleVariable(kName, exists, real); },
         "Unable to read bytes"},
        {"text longer than the data",
         {0x08, 'Y', 'W'},
         [&](IDeserializer* d) { return d->readSingleStringVariable(kName, exists, text); },
         "Unable to read 8 text bytes of at least 1 bytes each, only 2 bytes left"},
        {"text of 4 GiB",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         [&](IDeserializer* d) { return d->readStringValue(text); },
         "Unable to read 4294967295 text bytes"},
        {"length of six base-128 bytes",
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
         [&](IDeserializer* d) { return d->readSingleStringVariable(kName, exists, text); },
         "Unable to read base128 value, more than 5 bytes"},
        {"stored count differs",
         {0x04, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0},
         [&](IDeserializer* d) { return d->readMultipleInt32Variables(kName, exists, 3, fixed); },
         "Unable to read 3 values, the stream holds 4"},
        {"fixed array beyond the data",
         {0x03, 1, 0, 0, 0},
         [&](IDeserializer* d) { return d->readMultipleInt32Variables(kName, exists, 3, fixed); },
         "Unable to read 3 values of at least 4 bytes each, only 4 bytes left"},
        {"array count beyond the data",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0},
         [&](IDeserializer* d) { return d->readMultipleDoubleVariables(kName, exists, reals); },
         "Unable to read 4294967295 values of at least 8 bytes each, only 4 bytes left"},
        {"string array count beyond the data",
         {0x05, 0x00, 0x00},
         [&](IDeserializer* d) { return d->readMultipleStringVariables(kName, exists, texts); },
         "Unable to read 5 values of at least 1 bytes each, only 2 bytes left"},
        {"string array item cut short",
         {0x02, 0x00, 0x04, 'Y'},
         [&](IDeserializer* d) { return d->readMultipleStringVariables(kName, exists, 2, fixedTexts); },
         "Unable to read 4 text bytes"},
        {"object header without its GUID",
         {0x04, 'Y', 'W', 'J', 'j', 1, 2, 3},
         [&](IDeserializer* d) { return d->beginReadSingleObject(kName, exists); },
         "Unable to read bytes"},
        {"object header without its end byte",
         {0x00 + 4, 'Y', 'W', 'J', 'j', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         [&](IDeserializer* d) { return d->beginReadSingleObjectItem(0, exists); },
         "Unable to read bytes"},
        {"missing count", {}, [&](IDeserializer* d) { return d->readNumberOfItems(); }, "Unable to read bytes"},
        {"missing array count",
         {},
         [&](IDeserializer* d) { return d->beginReadMultipleVariables(kName, exists, nullptr); },
         "Unable to read bytes"},
    };
    for (const Case& c : cases) {
        // Restored for each case, since some of the failing reads change exists.
        exists = 9;
        EXPECT_EQ(read(c.m_bytes, c.m_steps), 0) << c.m_what;
        EXPECT_TRUE(contains(m_setup.logText(), c.m_log)) << c.m_what;
    }
    // A count that differs leaves exists and the values alone.
    exists = 9;
    // The stream holds two values and three are asked for. Reading stops after the count, so
    // neither exists nor the target is touched.
    read({0x02, 1, 0, 0, 0, 2, 0, 0, 0}, [&](IDeserializer* d) {
        return d->readMultipleInt32Variables(kName, exists, 3, fixed);
    });
    EXPECT_EQ(exists, 9);
    EXPECT_EQ(fixed[0], 0);
    // Still empty after the oversized counts, so the arrays were not grown before the check
    // failed.
    EXPECT_EQ(reals.getSize(), 0u);
    EXPECT_EQ(texts.getSize(), 0u);
}

// A stored length or count with bits beyond its 32 bits fails the read
// instead of being taken as its low bits (which would read on as valid).
TEST_F(RawSerializationTest, StoredLengthsAndCountsBeyondTheirWidthFail)
{
    String text;
    Array<int32_t> values;
    bool_t exists = 0;
    // 2^32 + 4 and 2^32 + 1: their low 32 bits fit the data that follows.
    const Bytes length = {0x84, 0x80, 0x80, 0x80, 0x10};
    const Bytes count = {0x81, 0x80, 0x80, 0x80, 0x10};
    // Takes the first part by value, so the shared length and count stay unchanged for the other
    // cases.
    auto join = [](Bytes p_first, const Bytes& p_second) {
        p_first.insert(p_first.end(), p_second.begin(), p_second.end());
        return p_first;
    };
    // Valid Base64 for "abc", so nothing but the length can make the read fail.
    const Bytes characters = {'Y', 'W', 'J', 'j'};
    struct Case {
        const char* m_what;
        Bytes m_bytes;
        std::function<bool_t(IDeserializer*)> m_steps;
    } cases[] = {
        {"text length", join(length, characters),
         [&](IDeserializer* d) { return d->readSingleStringVariable(kName, exists, text); }},
        {"class name length", join(join(length, characters), Bytes(17, 0)),
         [&](IDeserializer* d) { return d->beginReadSingleObject(kName, exists); }},
        {"array count", join(count, {7, 0, 0, 0}),
         [&](IDeserializer* d) { return d->readMultipleInt32Variables(kName, exists, values); }},
        {"item count", count, [&](IDeserializer* d) { return d->readNumberOfItems(); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.m_bytes, c.m_steps), 0) << c.m_what;
    }
    // The log file folds the repeated line.
    EXPECT_TRUE(contains(m_setup.logText(), "Unable to read base128 value, it does not fit in 32 bits"));
    EXPECT_EQ(values.getSize(), 0u);

    // The largest 32-bit count is read as such (and then found too large).
    EXPECT_EQ(read({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 7, 0, 0, 0},
                   [&](IDeserializer* d) { return d->readMultipleInt32Variables(kName, exists, values); }),
              0);
    EXPECT_TRUE(contains(m_setup.logText(), "Unable to read 4294967295 values of at least 4 bytes each"));
}

// An object header: class name, GUID text (empty for the zero GUID), the end
// byte; an empty class name is an absent object.
TEST_F(RawSerializationTest, ObjectHeaders)
{
    // Four headers directly behind one another, without contents, so a header read one byte too
    // long or too short spoils the next.
    const Bytes bytes = write([](ISerializer* s) {
        return s->beginWriteSingleObject(kName, String("Canvas{double}"),
                                         String("98880ce6-8e7d-4d88-89a8-8a97997c03b1")) &&
               s->beginWriteSingleObjectItem(0, String("Plain"), String()) && s->writeNullSingleObject() &&
               s->beginWriteMultipleVariables(kName, 7, 255);
    });
    std::vector<std::string> seen;
    bool_t first = 0;
    bool_t second = 0;
    // Starts at 1, unlike the others, because the absent object has to set it to 0.
    bool_t third = 1;
    bool_t array = 0;
    uint32_t count = 0;
    EXPECT_EQ(read(bytes,
                   [&](IDeserializer* d) {
                       // The result says whether the header could be read, and the flag says
                       // whether there is an object: for the absent one the call returns 1 and
                       // third becomes 0.
                       bool_t all = d->beginReadSingleObject(kName, first);
                       // Collected right after each header, because the getters take no argument
                       // and report the header read last.
                       seen.push_back(d->getObjectClassName().getData());
                       seen.push_back(d->getObjectClassGUID().getData());
                       all = all && d->beginReadSingleObjectItem(0, second);
                       seen.push_back(d->getObjectClassName().getData());
                       seen.push_back(d->getObjectClassGUID().getData());
                       all = all && d->beginReadSingleObject(kName, third);
                       seen.push_back(d->getObjectClassName().getData());
                       all = all && d->beginReadMultipleVariables(kName, array, nullptr);
                       // The array's count is kept by the deserializer and has to be fetched
                       // before read() lets go of it.
                       count = d->getNumberOfItems();
                       return all;
                   }),
              1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
    EXPECT_EQ(array, 1);
    EXPECT_EQ(count, 7u);
    // The fourth entry is empty because a zero GUID is reported as an empty text. The last one is
    // the absent object's name, which shows that "Plain" from the header before did not linger.
    EXPECT_EQ(seen, (std::vector<std::string>{"Canvas{double}", "98880ce6-8e7d-4d88-89a8-8a97997c03b1", "Plain", "",
                                              ""}));
}

}  // namespace test_raw_serialization
