// The vbf writer and reader: identity, stream states, exact bytes, round
// trips of every value kind and of nested objects, fields found by name, and
// what the writer refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_test_vbf_stream.h"

namespace test_vbf {

using namespace vek;
using namespace vek_test;

// Named rather than anonymous: the fixtures stay warning-free in unity builds.
namespace vbf_test {

// An empty p_part is found in any text, because find then returns 0. The refusal table relies on
// this for a case whose log text is not checked.
bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// Builds bytes from pairs of hex digits and skips other characters, so expected streams can be
// spaced freely and split over several literals. For "04 D8" the digits 0 and 4 give 4, then D and
// 8 give 13 * 16 + 8 = 216. A single digit left over at the end is dropped without notice.
Bytes hexBytes(const char* p_text)
{
    Bytes bytes;
    unsigned value = 0;
    int digits = 0;
    for (const char* c = p_text; *c != 0; ++c) {
        const int digit = vek_getHexDigitValue(*c);
        if (digit < 0) {
            continue;
        }
        value = value * 16 + unsigned(digit);
        if (++digits == 2) {
            bytes.push_back(static_cast<uint8_t>(value));
            value = 0;
            digits = 0;
        }
    }
    return bytes;
}

// Gives a GUID that is never zero, because the last byte is fixed. Only the first byte tells two
// of them apart, as with guidOf(1) and guidOf(3).
GUID_t guidOf(uint8_t p_first)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_first;
    guid.m_bytes[15] = 0xEE;
    return guid;
}

// Gives each test a core of its own. m_setup is built before the constructor body runs, so the
// core exists by the time the test node classes are registered. Reading a stream back into
// TestNode and TestLeaf objects depends on that registration.
class VbfTest : public testing::Test {
protected:
    VbfTest() : m_setup(true) { registerTestNodeClasses(); }

    CoreSetup m_setup;
};

const String kItem("item");
const String kCount("count");
const String kName("name");

// Declares the structure "Item" {count Int32, name String} and the field
// "item" of it in "main_header".
bool_t declareItem(ISerializer* p_serializer)
{
    bool_t has = 0;
    // The structure is opened inside main_header and has to be closed before item is declared;
    // otherwise item would become a field of Item itself. After an early return the header pass is
    // still open, and ending the stream releases it.
    if (!p_serializer->beginWriteHeader() || !p_serializer->beginWriteHeaderStructure(String("Item"))) {
        return 0;
    }
    const bool_t declared = p_serializer->writeHeaderSingleInt32Variable(kCount, 0, has) &&
                            p_serializer->writeHeaderSingleStringVariable(kName, String(), has);
    // Closed before the result is looked at, so a refused declaration does not leave the structure
    // open.
    p_serializer->endWriteHeaderStructure();
    if (!declared || !p_serializer->writeHeaderSingleVariable(kItem, VEK_RAW_TYPE_STRUCTURE, 0, String("Item"))) {
        return 0;
    }
    p_serializer->endWriteHeader();
    return 1;
}

}  // namespace vbf_test

using namespace vbf_test;

TEST_F(VbfTest, IdentityAndCreation)
{
    Owned<IObject> serializer(vek_createObjectFromName(String("VbfSerializer")));
    Owned<IObject> deserializer(vek_createObjectFromName(String("VbfDeserializer")));
    ASSERT_NE(serializer.get(), nullptr);
    ASSERT_NE(deserializer.get(), nullptr);
    EXPECT_EQ(serializer->getClassName(), "VbfSerializer");
    EXPECT_EQ(deserializer->getClassName(), "VbfDeserializer");
    EXPECT_EQ(serializer->getTypeName(), "");
    EXPECT_TRUE(serializer->getClassGUID() == VEK_VBF_SERIALIZER_CLASS_GUID);
    EXPECT_TRUE(deserializer->getClassGUID() == VEK_VBF_DESERIALIZER_CLASS_GUID);
    // The writer has to be found under its own GUID and under those of its base classes, and each
    // query has to lead to an ISerializer. The reader's GUID is refused further down, so the two
    // classes cannot be mistaken for each other.
    for (const GUID_t* guid : {&VEK_VBF_SERIALIZER_CLASS_GUID, &VEK_SERIALIZER_CLASS_GUID, &VEK_OBJECT_CLASS_GUID}) {
        EXPECT_EQ(serializer->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<ISerializer*>(serializer->queryInterface(*guid)), nullptr);
    }
    for (const GUID_t* guid : {&VEK_VBF_DESERIALIZER_CLASS_GUID, &VEK_DESERIALIZER_CLASS_GUID}) {
        EXPECT_EQ(deserializer->findClassGUID(*guid), 1);
        EXPECT_NE(dynamic_cast<IDeserializer*>(deserializer->queryInterface(*guid)), nullptr);
    }
    EXPECT_EQ(serializer->findClassGUID(VEK_VBF_DESERIALIZER_CLASS_GUID), 0);
    EXPECT_EQ(deserializer->findClassGUID(VEK_VBF_SERIALIZER_CLASS_GUID), 0);
    ISerializer* s = dynamic_cast<ISerializer*>(serializer.get());
    IDeserializer* d = dynamic_cast<IDeserializer*>(deserializer.get());
    EXPECT_EQ(s->isBinaryFormat(), 1);
    // The stream starts with a table of structures that is built in the header pass. A caller that
    // wants to read the stream back therefore runs the declarations (pass 1) before the values
    // (pass 0).
    EXPECT_EQ(s->isHeaderPassRequired(), 1);
    EXPECT_EQ(d->isBinaryFormat(), 1);
    EXPECT_EQ(d->isHeaderPassRequired(), 1);

    // The factory table slots create the same classes.
    ISerializer* (*createSerializer)() = m_setup->m_core->getEntry<ISerializer* (*)()>(VEK_CORE_SLOT_VBF_SERIALIZER);
    // The caller states the slot and the function type together. They have to belong to each
    // other, since the entry is called through the type named here.
    IDeserializer* (*createDeserializer)() =
        m_setup->m_core->getEntry<IDeserializer* (*)()>(VEK_CORE_SLOT_VBF_DESERIALIZER);
    ASSERT_NE(createSerializer, nullptr);
    ASSERT_NE(createDeserializer, nullptr);
    Owned<ISerializer> created(createSerializer());
    Owned<IDeserializer> createdReader(createDeserializer());
    // A newly created object counts 0 references and Owned takes it over without adding one, which
    // is also why the tests can wrap a plain new in it.
    EXPECT_EQ(created->getReferenceCount(), 0u);
    EXPECT_EQ(created->getClassName(), "VbfSerializer");
    EXPECT_EQ(createdReader->getClassName(), "VbfDeserializer");
}

TEST_F(VbfTest, StreamStates)
{
    // Without a begin() there is no stream: the data pointer is null, the size is 0, and end() as
    // well as the writes tried here report 0 instead of starting one.
    Owned<VbfSerializer> serializer(new VbfSerializer());
    EXPECT_EQ(serializer->getData(), nullptr);
    EXPECT_EQ(serializer->getDataSize(), 0u);
    EXPECT_EQ(serializer->end(), 0);
    EXPECT_EQ(serializer->writeSingleInt32Variable(kCount, 5, 0, 0), 0);
    EXPECT_EQ(serializer->beginWriteSingleVariable(kItem, 0), 0);
    EXPECT_EQ(serializer->begin(), 1);
    // A second begin() is refused while a stream is open. It does not discard the running one,
    // since the declarations below still go into it.
    EXPECT_EQ(serializer->begin(), 0);
    serializer->setBaseDirectory(String("/data/"));
    serializer->setSavingDeferredFiles(0);
    EXPECT_EQ(declareItem(serializer.get()), 1);
    // The size of the structure table alone. The bytes are there as soon as declareItem has closed
    // the header pass, before any value is written.
    EXPECT_EQ(serializer->getDataSize(), 71u);
    EXPECT_EQ(serializer->end(), 1);
    EXPECT_EQ(serializer->getData(), nullptr);
    // Ending the stream also puts the settings back to an empty base directory and to saving
    // deferred files, so a caller has to set both again for the next stream.
    EXPECT_EQ(serializer->getBaseDirectory(), "");
    EXPECT_EQ(serializer->isSavingDeferredFiles(), 1);
    // A second stream starts empty, with a table of its own.
    EXPECT_EQ(serializer->begin(), 1);
    EXPECT_EQ(serializer->getDataSize(), 0u);
    EXPECT_EQ(declareItem(serializer.get()), 1);
    EXPECT_EQ(serializer->getDataSize(), 71u);
    // A header pass left open is released with the stream.
    EXPECT_EQ(serializer->end(), 1);
    EXPECT_EQ(serializer->begin(), 1);
    EXPECT_EQ(serializer->beginWriteHeader(), 1);
    // "main_header" is declared already.
    EXPECT_EQ(serializer->beginWriteHeader(), 0);
    // With this structure and the header pass still open, clear() has both to drop. The
    // declaration after it is refused because there is no longer a structure to add the field to.
    EXPECT_EQ(serializer->beginWriteHeaderStructure(String("Open")), 1);
    serializer->clear();
    EXPECT_EQ(serializer->getData(), nullptr);
    EXPECT_EQ(serializer->writeHeaderSingleVariable(kName, VEK_RAW_TYPE_STRING, 0, String()), 0);

    Owned<VbfDeserializer> deserializer(new VbfDeserializer());
    // This value has to survive all the refused reads below; the last line of the test checks that
    // it is still 3.
    int32_t value = 3;
    bool_t exists = 0;
    EXPECT_EQ(deserializer->end(), 0);
    EXPECT_EQ(deserializer->readSingleInt32Variable(kCount, exists, value), 0);
    EXPECT_EQ(deserializer->readNumberOfItems(), 0);
    const Bytes stream = writeVbf([](VbfSerializer* p_s) { return declareItem(p_s); });
    ASSERT_EQ(stream.size(), 71u);
    // A failed begin still needs end.
    EXPECT_EQ(deserializer->begin(stream.data(), 5), 0);
    // Refused because the cut-off stream above has not been ended yet. The same bytes are tried
    // once more after an end() further down, where they fail for another reason.
    EXPECT_EQ(deserializer->begin(stream.data(), stream.size()), 0);
    EXPECT_EQ(deserializer->readSingleInt32Variable(kCount, exists, value), 0);
    EXPECT_EQ(deserializer->end(), 1);
    // A null pointer is refused although a size of 4 is given, and this failure too has to be
    // closed with end().
    EXPECT_EQ(deserializer->begin(nullptr, 4), 0);
    EXPECT_EQ(deserializer->end(), 1);
    // A table whose "main_header" has a field but no data for it.
    EXPECT_EQ(deserializer->begin(stream.data(), stream.size()), 0);
    EXPECT_EQ(deserializer->end(), 1);
    EXPECT_EQ(value, 3);
}

// The stream of the format's example, byte for byte, and read back.
TEST_F(VbfTest, ExactBytesOfASmallStream)
{
    const Bytes expected = hexBytes(
        "02 01 10 62 57 46 70 62 6C 39 6F 5A 57 46 6B 5A 58 49 3D 01 08 61 58 52 6C 62 51 3D 3D FE 01 00 00 02"
        "02 08 53 58 52 6C 62 51 3D 3D 02 08 59 32 39 31 62 6E 51 3D 10 00 00 00 08 62 6D 46 74 5A 51 3D 3D 0F"
        "00 01 00 04 D8 04 59 57 4A 6A 05 08");
    ASSERT_EQ(expected.size(), 80u);
    // The steps return bool_t(0) and not a plain 0, because all returns of a lambda without a
    // stated type have to deduce the same one. The table comes first, then the values inside item,
    // count before name as declared.
    const Bytes written = writeVbf([](VbfSerializer* p_s) {
        if (!declareItem(p_s) || !p_s->beginWriteSingleVariable(kItem, 0)) {
            return bool_t(0);
        }
        // The table takes 71 of the 80 bytes. The remaining 9 come from here: two for count, six
        // for name and one when the structure is closed.
        const bool_t values = p_s->writeSingleInt32Variable(kCount, 300, 0, 0) &&
                              p_s->writeSingleStringVariable(kName, String("abc"), 0);
        p_s->endWriteSingleVariable();
        return values;
    });
    EXPECT_EQ(showBytes(written), showBytes(expected));

    int32_t count = 0;
    String name;
    // Reads the literal bytes and not the written ones. Writer and reader are thus each held to
    // the format; a mistake made alike in both could otherwise pass.
    EXPECT_EQ(readVbf(expected,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          bool_t found = 0;
                          // The call can succeed although the structure is absent, so found is
                          // checked as well. In that case nothing was opened, and returning
                          // without endReadSingleVariable is right.
                          if (!p_d->beginReadSingleVariable(kItem, found) || !found) {
                              return bool_t(0);
                          }
                          // Any order, each by name.
                          const bool_t read = p_d->readSingleStringVariable(kName, exists, name) && exists &&
                                              p_d->readSingleInt32Variable(kCount, exists, count) && exists;
                          p_d->endReadSingleVariable();
                          return read;
                      }),
              1);
    EXPECT_EQ(count, 300);
    EXPECT_EQ(name, "abc");
}

// Single operations of the data pass, byte for byte.
TEST_F(VbfTest, ValueEncodings)
{
    // The steps run without a header pass, so the stream holds nothing but the bytes of the
    // operation under test. The field name does not appear in the expected bytes: names live in
    // the table alone, which is why values have to be written in the order in which they were
    // declared.
    struct Case {
        const char* m_what;
        std::function<bool_t(VbfSerializer*)> m_steps;
        const char* m_bytes;
    };
    const String empty;
    const Case cases[] = {
        {"boolean 1", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleBooleanVariable(kName, 1, 0); }, "01"},
        {"boolean 2", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleBooleanVariable(kName, 2, 0); }, "00"},
        {"int8 -2", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleInt8Variable(kName, -2, 0, 0); }, "FE"},
        {"int16 300", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleInt16Variable(kName, 300, 0, 0); }, "04 D8"},
        {"int32 -1", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleInt32Variable(kName, -1, 0, 0); }, "03"},
        {"uint32 300", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleUInt32Variable(kName, 300, 0, 0); }, "02 AC"},
        {"int64 minimum", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleInt64Variable(kName, INT64_MIN, 0, 0); },
         "01"},
        {"uint64 2^63",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleUInt64Variable(kName, uint64_t(1) << 63, 0, 0); },
         "01 80 80 80 80 80 80 80 80 80"},
        {"float 1", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleFloatVariable(kName, 1.0f, 0); }, "00 00 80 3F"},
        {"empty string", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleStringVariable(kName, empty, 0); }, "00 01"},
        {"string abc", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeSingleStringVariable(kName, String("abc"), 0); },
         "04 59 57 4A 6A 05"},
        {"bare string", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeStringValue(String("abc")); }, "04 59 57 4A 6A"},
        {"item count", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeNumberOfItems(200); }, "C8 01"},
        {"no strings",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->writeMultipleStringVariables(kName, 0, nullptr, 0); }, "00 01"},
        {"int32 array",
         [&](VbfSerializer* p_s) -> bool_t {
             // The 300 appears as D8 04 here but as 04 D8 when written as a single int16 above.
             // Array items and single values order their bytes differently, so neither form can be
             // derived by copying the other.
             const int32_t values[] = {1, -1, 300};
             return p_s->writeMultipleInt32Variables(kName, 3, values, 0, 0);
         },
         "03 02 03 D8 04 05"},
        {"boolean array",
         [&](VbfSerializer* p_s) -> bool_t {
             // A boolean counts as true only if it is exactly 1. The 2 is written like the 0, just
             // as in the single case above.
             const bool_t values[] = {1, 2, 0};
             return p_s->writeMultipleBooleanVariables(kName, 3, values, 0);
         },
         "03 01 00 00 04"},
        {"string array",
         [&](VbfSerializer* p_s) -> bool_t {
             // Inside the array, abc has the bytes of the bare string, without the trailing byte
             // of a single string variable. The empty string still takes a byte and keeps its
             // place, and one trailing byte follows the whole array.
             const String values[] = {String("abc"), String()};
             return p_s->writeMultipleStringVariables(kName, 2, values, 0);
         },
         "02 04 59 57 4A 6A 00 07"},
        {"null object", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeNullSingleObject(); }, "00 01"},
        {"empty value", [&](VbfSerializer* p_s) -> bool_t { return p_s->writeEmptyValue(); }, "00"},
        {"object",
         [&](VbfSerializer* p_s) -> bool_t {
             // The GUID text may be shorter than a full GUID: the six bytes it spells out come
             // first and zeros fill up the rest.
             if (!p_s->beginWriteSingleObject(kItem, String("A"), String("01020304-0506"))) {
                 return bool_t(0);
             }
             p_s->endWriteSingleObject();
             return bool_t(1);
         },
         "04 51 51 3D 3D 01 02 03 04 05 06 00 00 00 00 00 00 00 00 00 00 00 16"},
        {"type name",
         [&](VbfSerializer* p_s) -> bool_t {
             if (!p_s->beginWriteUnknownSingleVariableItem(0, String("A"))) {
                 return bool_t(0);
             }
             p_s->endWriteSingleVariableItem();
             return bool_t(1);
         },
         "04 51 51 3D 3D 05"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(showBytes(writeVbf(item.m_steps)), showBytes(hexBytes(item.m_bytes))) << item.m_what;
    }

    // Codes of 128 and more take two bytes in the table; 4 to 9 become 16.
    const Bytes table = writeVbf([](VbfSerializer* p_s) {
        bool_t has = 0;
        if (!p_s->beginWriteHeader()) {
            return bool_t(0);
        }
        const int64_t values[] = {0};
        const bool_t declared = p_s->writeHeaderMultipleInt64Variables(kName, 1, values, has) &&
                                p_s->writeHeaderSingleVariable(kItem, VEK_RAW_TYPE_OBJECT, 0, String());
        p_s->endWriteHeader();
        return declared;
    });
    // vbfText supplies the stored form of the names, so only the numbers around them are spelled
    // out. The pass declares main_header alone, and item gets by without a structure name because
    // an object brings its class name with its data.
    EXPECT_EQ(showBytes(table), showBytes(joinBytes({hexBytes("01 01"), vbfText("main_header"), hexBytes("02"),
                                                     vbfText("name"), hexBytes("FD 01 10 00 00"), vbfText("item"),
                                                     hexBytes("FF 01 00 01 00")})));
}

namespace vbf_test {

// One value of every type, with two arrays of each.
struct AllValues {
    // The members have to stay in step with extremeValues, declareAll, writeAll, readAll and
    // expectSameValues. One that is added here but left out of extremeValues has no value at all,
    // and one left out of the others goes untested.
    bool_t m_flag;
    int8_t m_int8;
    uint8_t m_uint8;
    int16_t m_int16;
    uint16_t m_uint16;
    int32_t m_int32;
    uint32_t m_uint32;
    int64_t m_int64;
    uint64_t m_uint64;
    float m_float;
    double m_double;
    String m_text;
    // Works only because bool_t is a type other than bool: std::vector<bool> packs its items and
    // has no data(), which writeAll needs to pass the array on.
    std::vector<bool_t> m_flags;
    std::vector<int8_t> m_int8s;
    std::vector<uint8_t> m_uint8s;
    std::vector<int16_t> m_int16s;
    std::vector<uint16_t> m_uint16s;
    std::vector<int32_t> m_int32s;
    std::vector<uint32_t> m_uint32s;
    std::vector<int64_t> m_int64s;
    std::vector<uint64_t> m_uint64s;
    std::vector<float> m_floats;
    std::vector<double> m_doubles;
    // Held as std::string and converted to String for writing and back after reading, both times
    // with an explicit length, so a text is compared whole and not just up to a zero byte.
    std::vector<std::string> m_texts;
};

template <typename T>
T lowest()
{
    // For float and double, min() would be the smallest positive normal value. lowest() gives the
    // most negative one and equals min() for integers.
    return std::numeric_limits<T>::lowest();
}

template <typename T>
T highest()
{
    return std::numeric_limits<T>::max();
}

// Gives one of two opposite sets of values. ValuesRoundTrip writes one set and starts the reading
// object from the other, so a single value that was silently not read keeps the wrong extreme and
// is noticed.
AllValues extremeValues(bool p_highest)
{
    AllValues v;
    v.m_flag = p_highest ? 1 : 0;
    v.m_int8 = p_highest ? highest<int8_t>() : lowest<int8_t>();
    v.m_uint8 = p_highest ? highest<uint8_t>() : 0;
    v.m_int16 = p_highest ? highest<int16_t>() : lowest<int16_t>();
    v.m_uint16 = p_highest ? highest<uint16_t>() : 0;
    v.m_int32 = p_highest ? highest<int32_t>() : lowest<int32_t>();
    v.m_uint32 = p_highest ? highest<uint32_t>() : 0;
    v.m_int64 = p_highest ? highest<int64_t>() : lowest<int64_t>();
    v.m_uint64 = p_highest ? highest<uint64_t>() : 0;
    // The low set takes the negative number closest to zero and, for the double, negative zero.
    // Both are easily lost on the way, for instance when a tiny number is rounded to zero, and
    // expectSameValues compares them by their bits.
    v.m_float = p_highest ? highest<float>() : -std::numeric_limits<float>::denorm_min();
    v.m_double = p_highest ? highest<double>() : -0.0;
    // 3000 letters and one two-byte UTF-8 character make 3002 bytes, against an empty string in
    // the low set.
    v.m_text = p_highest ? String(std::string(3000, 'x') + "\xc3\xbc") : String();
    // From here on both sets share the same arrays, until the low set empties three of them at the
    // end.
    v.m_flags = {1, 0, 1};
    v.m_int8s = {lowest<int8_t>(), -1, 0, highest<int8_t>()};
    v.m_uint8s = {0, 1, 255};
    v.m_int16s = {lowest<int16_t>(), -300, highest<int16_t>()};
    v.m_uint16s = {0, 300, highest<uint16_t>()};
    v.m_int32s = {lowest<int32_t>(), -1, 0, 1, highest<int32_t>()};
    // 127 is the last value that fits into seven bits and 128 the first that does not. With 0 and
    // the highest value, the array mixes items of different stored length.
    v.m_uint32s = {0, 127, 128, highest<uint32_t>()};
    v.m_int64s = {lowest<int64_t>(), -1, highest<int64_t>()};
    // 2^63 is the first value beyond the highest int64, so an unsigned item cannot be handled as
    // if it were signed.
    v.m_uint64s = {0, uint64_t(1) << 63, highest<uint64_t>()};
    // Infinity equals itself, so these vectors can be compared with ==. A NaN would make that
    // comparison fail even after a perfect round trip.
    v.m_floats = {-1.5f, highest<float>(), std::numeric_limits<float>::infinity()};
    v.m_doubles = {1.0 / 3.0, lowest<double>(), -std::numeric_limits<double>::infinity()};
    // The last literal is split because a hex escape takes as many hex digits as follow it. Joined
    // up, the letter e would be read as part of \x9f and not as the end of the word.
    v.m_texts = {"", "abc", "gr\xc3\xbc\xc3\x9f"
                            "e"};
    if (!p_highest) {
        // Empty arrays are written too.
        v.m_flags.clear();
        v.m_doubles.clear();
        v.m_texts.clear();
    }
    return v;
}

// Declares the fields in the fixed order that writeAll repeats. Arrays are declared with a count
// of 0 and no data, since the table needs their type but not their length; the real counts come
// with the values. The chain stops at the first refusal, and opening and closing the header pass
// is left to the caller.
bool_t declareAll(ISerializer* p_s, const AllValues& p_v)
{
    bool_t has = 0;
    return p_s->writeHeaderSingleBooleanVariable(String("flag"), p_v.m_flag, has) &&
           p_s->writeHeaderSingleInt8Variable(String("int8"), p_v.m_int8, has) &&
           p_s->writeHeaderSingleUInt8Variable(String("uint8"), p_v.m_uint8, has) &&
           p_s->writeHeaderSingleInt16Variable(String("int16"), p_v.m_int16, has) &&
           p_s->writeHeaderSingleUInt16Variable(String("uint16"), p_v.m_uint16, has) &&
           p_s->writeHeaderSingleInt32Variable(String("int32"), p_v.m_int32, has) &&
           p_s->writeHeaderSingleUInt32Variable(String("uint32"), p_v.m_uint32, has) &&
           p_s->writeHeaderSingleInt64Variable(String("int64"), p_v.m_int64, has) &&
           p_s->writeHeaderSingleUInt64Variable(String("uint64"), p_v.m_uint64, has) &&
           p_s->writeHeaderSingleFloatVariable(String("float"), p_v.m_float, has) &&
           p_s->writeHeaderSingleDoubleVariable(String("double"), p_v.m_double, has) &&
           p_s->writeHeaderSingleStringVariable(String("text"), p_v.m_text, has) &&
           p_s->writeHeaderMultipleBooleanVariables(String("flags"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleInt8Variables(String("int8s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleUInt8Variables(String("uint8s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleInt16Variables(String("int16s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleUInt16Variables(String("uint16s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleInt32Variables(String("int32s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleUInt32Variables(String("uint32s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleInt64Variables(String("int64s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleUInt64Variables(String("uint64s"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleFloatVariables(String("floats"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleDoubleVariables(String("doubles"), 0, nullptr, has) &&
           p_s->writeHeaderMultipleStringVariables(String("texts"), 0, nullptr, has);
}

template <typename T>
uint32_t countOf(const std::vector<T>& p_values)
{
    return static_cast<uint32_t>(p_values.size());
}

// Writes the same names in the same order as declareAll. The data carries no names, so two values
// swapped here would be stored under each other's field. As there, the first refusal ends the
// chain and gives 0.
bool_t writeAll(ISerializer* p_s, const AllValues& p_v)
{
    std::vector<String> texts;
    for (const std::string& text : p_v.m_texts) {
        // These Strings have to stay alive until the last call of the chain, which reads them
        // through texts.data(). For an empty list that call gets a count of 0, and the pointer may
        // then be null.
        texts.push_back(String(text.data(), text.size()));
    }
    return p_s->writeSingleBooleanVariable(String("flag"), p_v.m_flag, 0) &&
           p_s->writeSingleInt8Variable(String("int8"), p_v.m_int8, 0, 0) &&
           p_s->writeSingleUInt8Variable(String("uint8"), p_v.m_uint8, 0, 0) &&
           p_s->writeSingleInt16Variable(String("int16"), p_v.m_int16, 0, 0) &&
           p_s->writeSingleUInt16Variable(String("uint16"), p_v.m_uint16, 0, 0) &&
           p_s->writeSingleInt32Variable(String("int32"), p_v.m_int32, 0, 0) &&
           p_s->writeSingleUInt32Variable(String("uint32"), p_v.m_uint32, 0, 0) &&
           p_s->writeSingleInt64Variable(String("int64"), p_v.m_int64, 0, 0) &&
           p_s->writeSingleUInt64Variable(String("uint64"), p_v.m_uint64, 0, 0) &&
           p_s->writeSingleFloatVariable(String("float"), p_v.m_float, 0) &&
           p_s->writeSingleDoubleVariable(String("double"), p_v.m_double, 0) &&
           p_s->writeSingleStringVariable(String("text"), p_v.m_text, 0) &&
           p_s->writeMultipleBooleanVariables(String("flags"), countOf(p_v.m_flags), p_v.m_flags.data(), 0) &&
           p_s->writeMultipleInt8Variables(String("int8s"), countOf(p_v.m_int8s), p_v.m_int8s.data(), 0, 0) &&
           p_s->writeMultipleUInt8Variables(String("uint8s"), countOf(p_v.m_uint8s), p_v.m_uint8s.data(), 0, 0) &&
           p_s->writeMultipleInt16Variables(String("int16s"), countOf(p_v.m_int16s), p_v.m_int16s.data(), 0, 0) &&
           p_s->writeMultipleUInt16Variables(String("uint16s"), countOf(p_v.m_uint16s), p_v.m_uint16s.data(), 0, 0) &&
           p_s->writeMultipleInt32Variables(String("int32s"), countOf(p_v.m_int32s), p_v.m_int32s.data(), 0, 0) &&
           p_s->writeMultipleUInt32Variables(String("uint32s"), countOf(p_v.m_uint32s), p_v.m_uint32s.data(), 0, 0) &&
           p_s->writeMultipleInt64Variables(String("int64s"), countOf(p_v.m_int64s), p_v.m_int64s.data(), 0, 0) &&
           p_s->writeMultipleUInt64Variables(String("uint64s"), countOf(p_v.m_uint64s), p_v.m_uint64s.data(), 0, 0) &&
           p_s->writeMultipleFloatVariables(String("floats"), countOf(p_v.m_floats), p_v.m_floats.data(), 0) &&
           p_s->writeMultipleDoubleVariables(String("doubles"), countOf(p_v.m_doubles), p_v.m_doubles.data(), 0) &&
           p_s->writeMultipleStringVariables(String("texts"), countOf(p_v.m_texts), texts.data(), 0);
}

// Copies the items between two pointers. An empty Array gives an empty range and so an empty
// vector, even if its data pointer is null.
template <typename T>
std::vector<T> toVector(Array<T>& p_array)
{
    return std::vector<T>(p_array.getData(), p_array.getData() + p_array.getSize());
}

// Reads the arrays in their Array form, the fields in reverse order.
bool_t readAll(IDeserializer* p_d, AllValues& p_v)
{
    // Shared by all the calls and not looked at afterwards. A read of an absent field succeeds and
    // leaves the old value, which then shows up as a difference in expectSameValues.
    bool_t e = 0;
    Array<bool_t> flags;
    Array<int8_t> int8s;
    Array<uint8_t> uint8s;
    Array<int16_t> int16s;
    Array<uint16_t> uint16s;
    Array<int32_t> int32s;
    Array<uint32_t> uint32s;
    Array<int64_t> int64s;
    Array<uint64_t> uint64s;
    Array<float> floats;
    Array<double> doubles;
    Array<String> texts;
    // The reads run from the last field to the first, so each has to find its field by name
    // instead of following the stream. A failing call ends the chain: single values read before it
    // are already in p_v, while the vectors are filled only after all reads have succeeded.
    if (!p_d->readMultipleStringVariables(String("texts"), e, texts) ||
        !p_d->readMultipleDoubleVariables(String("doubles"), e, doubles) ||
        !p_d->readMultipleFloatVariables(String("floats"), e, floats) ||
        !p_d->readMultipleUInt64Variables(String("uint64s"), e, uint64s) ||
        !p_d->readMultipleInt64Variables(String("int64s"), e, int64s) ||
        !p_d->readMultipleUInt32Variables(String("uint32s"), e, uint32s) ||
        !p_d->readMultipleInt32Variables(String("int32s"), e, int32s) ||
        !p_d->readMultipleUInt16Variables(String("uint16s"), e, uint16s) ||
        !p_d->readMultipleInt16Variables(String("int16s"), e, int16s) ||
        !p_d->readMultipleUInt8Variables(String("uint8s"), e, uint8s) ||
        !p_d->readMultipleInt8Variables(String("int8s"), e, int8s) ||
        !p_d->readMultipleBooleanVariables(String("flags"), e, flags) ||
        !p_d->readSingleStringVariable(String("text"), e, p_v.m_text) ||
        !p_d->readSingleDoubleVariable(String("double"), e, p_v.m_double) ||
        !p_d->readSingleFloatVariable(String("float"), e, p_v.m_float) ||
        !p_d->readSingleUInt64Variable(String("uint64"), e, p_v.m_uint64) ||
        !p_d->readSingleInt64Variable(String("int64"), e, p_v.m_int64) ||
        !p_d->readSingleUInt32Variable(String("uint32"), e, p_v.m_uint32) ||
        !p_d->readSingleInt32Variable(String("int32"), e, p_v.m_int32) ||
        !p_d->readSingleUInt16Variable(String("uint16"), e, p_v.m_uint16) ||
        !p_d->readSingleInt16Variable(String("int16"), e, p_v.m_int16) ||
        !p_d->readSingleUInt8Variable(String("uint8"), e, p_v.m_uint8) ||
        !p_d->readSingleInt8Variable(String("int8"), e, p_v.m_int8) ||
        !p_d->readSingleBooleanVariable(String("flag"), e, p_v.m_flag)) {
        return 0;
    }
    p_v.m_flags = toVector(flags);
    p_v.m_int8s = toVector(int8s);
    p_v.m_uint8s = toVector(uint8s);
    p_v.m_int16s = toVector(int16s);
    p_v.m_uint16s = toVector(uint16s);
    p_v.m_int32s = toVector(int32s);
    p_v.m_uint32s = toVector(uint32s);
    p_v.m_int64s = toVector(int64s);
    p_v.m_uint64s = toVector(uint64s);
    p_v.m_floats = toVector(floats);
    p_v.m_doubles = toVector(doubles);
    p_v.m_texts.clear();
    for (size_t index = 0; index < texts.getSize(); ++index) {
        p_v.m_texts.push_back(std::string(texts.getData()[index].getData(), texts.getData()[index].getLength()));
    }
    return 1;
}

// Compares member by member, so a failure names the type that went wrong instead of reporting only
// that the two sets differ.
void expectSameValues(const AllValues& p_read, const AllValues& p_written)
{
    EXPECT_EQ(p_read.m_flag, p_written.m_flag);
    EXPECT_EQ(p_read.m_int8, p_written.m_int8);
    EXPECT_EQ(p_read.m_uint8, p_written.m_uint8);
    EXPECT_EQ(p_read.m_int16, p_written.m_int16);
    EXPECT_EQ(p_read.m_uint16, p_written.m_uint16);
    EXPECT_EQ(p_read.m_int32, p_written.m_int32);
    EXPECT_EQ(p_read.m_uint32, p_written.m_uint32);
    EXPECT_EQ(p_read.m_int64, p_written.m_int64);
    EXPECT_EQ(p_read.m_uint64, p_written.m_uint64);
    // Compared by bits, as is the double below: -0.0 == 0.0 holds, so with a plain comparison a
    // lost sign in the low set would go unnoticed.
    EXPECT_EQ(std::memcmp(&p_read.m_float, &p_written.m_float, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&p_read.m_double, &p_written.m_double, sizeof(double)), 0);
    EXPECT_EQ(p_read.m_text, p_written.m_text);
    EXPECT_EQ(p_read.m_flags, p_written.m_flags);
    EXPECT_EQ(p_read.m_int8s, p_written.m_int8s);
    EXPECT_EQ(p_read.m_uint8s, p_written.m_uint8s);
    EXPECT_EQ(p_read.m_int16s, p_written.m_int16s);
    EXPECT_EQ(p_read.m_uint16s, p_written.m_uint16s);
    EXPECT_EQ(p_read.m_int32s, p_written.m_int32s);
    EXPECT_EQ(p_read.m_uint32s, p_written.m_uint32s);
    EXPECT_EQ(p_read.m_int64s, p_written.m_int64s);
    EXPECT_EQ(p_read.m_uint64s, p_written.m_uint64s);
    EXPECT_EQ(p_read.m_floats, p_written.m_floats);
    EXPECT_EQ(p_read.m_doubles, p_written.m_doubles);
    EXPECT_EQ(p_read.m_texts, p_written.m_texts);
}

}  // namespace vbf_test

// Every type at its extremes, the minimum signed values included, read back
// in another order than written.
TEST_F(VbfTest, ValuesRoundTrip)
{
    // The first round writes the low set with its three empty arrays, the second the high set with
    // every array filled.
    for (bool highestValues : {false, true}) {
        SCOPED_TRACE(highestValues ? "highest" : "lowest");
        const AllValues written = extremeValues(highestValues);
        const Bytes stream = writeVbf([&](VbfSerializer* p_s) -> bool_t {
            // The whole table has to be declared and closed before the first value. If a
            // declaration is refused, the header pass stays open and goes away with the stream.
            if (!p_s->beginWriteHeader() || !declareAll(p_s, written)) {
                return bool_t(0);
            }
            p_s->endWriteHeader();
            return writeAll(p_s, written);
        });
        // Without a stream there is nothing to read back, so the test ends here instead of
        // reporting a second failure from the reader.
        ASSERT_FALSE(stream.empty());
        AllValues read = extremeValues(!highestValues);
        EXPECT_EQ(readVbf(stream, [&](VbfDeserializer* p_d) { return readAll(p_d, read); }), 1);
        expectSameValues(read, written);
    }
}

// Fixed-count arrays, optional values and bare values, and fields that are
// missing or stored with another block type.
TEST_F(VbfTest, FixedArraysOptionalsAndMissingFields)
{
    const int32_t optional = 42;
    // An optional has three states in this test: a value (42), none (a null pointer) and a value
    // that happens to be empty. This text is the third, which must not come back as the second.
    const String optionalText;
    const Bytes stream = writeVbf([&](VbfSerializer* p_s) -> bool_t {
        bool_t has = 0;
        if (!p_s->beginWriteHeader() ||
            !p_s->writeHeaderSingleOptionalInt32Variable(String("present"), &optional, has) ||
            !p_s->writeHeaderSingleOptionalInt32Variable(String("absent"), nullptr, has) ||
            !p_s->writeHeaderSingleOptionalStringVariable(String("emptyText"), &optionalText, has) ||
            !p_s->writeHeaderMultipleInt32Variables(String("numbers"), 0, nullptr, has) ||
            !p_s->writeHeaderMultipleStringVariables(String("words"), 0, nullptr, has) ||
            !p_s->writeHeaderSingleVariable(String("bare"), VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRING, String())) {
            return bool_t(0);
        }
        p_s->endWriteHeader();
        const int32_t numbers[] = {5, -6, 7, 8};
        const String words[] = {String("one"), String("two"), String("three")};
        if (!p_s->writeSingleOptionalInt32Variable(String("present"), &optional, 0, 0) ||
            !p_s->writeSingleOptionalInt32Variable(String("absent"), nullptr, 0, 0) ||
            !p_s->writeSingleOptionalStringVariable(String("emptyText"), &optionalText, 0) ||
            !p_s->writeMultipleInt32Variables(String("numbers"), 4, numbers, 0, 0) ||
            !p_s->writeMultipleStringVariables(String("words"), 3, words, 0) ||
            !p_s->beginWriteMultipleVariables(String("bare"), 2, VEK_RAW_TYPE_STRING)) {
            return bool_t(0);
        }
        // The count of 2 was given when the array was opened, so two nameless values have to
        // follow before it is closed.
        const bool_t bare = p_s->writeStringValue(String("x")) && p_s->writeStringValue(String("yz"));
        p_s->endWriteMultipleVariables();
        return bare;
    });
    ASSERT_FALSE(stream.empty());
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          int32_t* present = nullptr;
                          int32_t* absent = nullptr;
                          String* emptyText = nullptr;
                          EXPECT_EQ(p_d->readSingleOptionalInt32Variable(String("present"), exists, present), 1);
                          EXPECT_EQ(exists, 1);
                          EXPECT_TRUE(present != nullptr && *present == 42);
                          // A marker that shows whether the call writes to exists. An optional
                          // stored without a value succeeds, gives a null pointer and leaves
                          // exists alone, so callers have to test the pointer.
                          exists = 7;
                          EXPECT_EQ(p_d->readSingleOptionalInt32Variable(String("absent"), exists, absent), 1);
                          EXPECT_EQ(absent, nullptr);
                          EXPECT_EQ(exists, 7);
                          EXPECT_EQ(p_d->readSingleOptionalStringVariable(String("emptyText"), exists, emptyText), 1);
                          EXPECT_TRUE(emptyText != nullptr && emptyText->isEmpty());
                          // Both results belong to the caller but are freed differently: the
                          // number is plain memory from the library's allocator, the String an
                          // object that needs its destructor.
                          vek_freeMemory(present);
                          delete emptyText;

                          // At most the count asked for; the rest is untouched.
                          int32_t numbers[6] = {0, 0, 0, 0, 99, 99};
                          // Six items are asked for and four are stored, so the item count becomes
                          // 4 and entries 4 and 5 keep their 99.
                          EXPECT_EQ(p_d->readMultipleInt32Variables(String("numbers"), exists, 6, numbers), 1);
                          EXPECT_EQ(p_d->getNumberOfItems(), 4u);
                          EXPECT_EQ(numbers[0], 5);
                          EXPECT_EQ(numbers[3], 8);
                          EXPECT_EQ(numbers[4], 99);
                          // Here only two of the four stored items are wanted. The reported count
                          // follows the request, not the stored length, and the third entry shows
                          // that nothing is written past it.
                          int32_t two[3] = {0, 0, 99};
                          EXPECT_EQ(p_d->readMultipleInt32Variables(String("numbers"), exists, 2, two), 1);
                          EXPECT_EQ(p_d->getNumberOfItems(), 2u);
                          EXPECT_EQ(two[1], -6);
                          EXPECT_EQ(two[2], 99);
                          // The third stored word stays unread. Leaving it behind must not disturb
                          // the reads that follow.
                          String words[2];
                          EXPECT_EQ(p_d->readMultipleStringVariables(String("words"), exists, 2, words), 1);
                          EXPECT_EQ(words[1], "two");

                          // Nameless values in sequence after the count.
                          uint8_t code = 0;
                          String first;
                          String second;
                          EXPECT_EQ(p_d->beginReadMultipleVariables(String("bare"), exists, &code), 1);
                          // The reader reports the item type of the array, and the same code is
                          // handed back when the array is closed.
                          EXPECT_EQ(code, VEK_RAW_TYPE_STRING);
                          // Values without names are read by position: the first call gives the
                          // first one written, the next call the second.
                          EXPECT_EQ(p_d->readStringValue(first), 1);
                          EXPECT_EQ(p_d->readStringValue(second), 1);
                          p_d->endReadMultipleVariables(code);
                          EXPECT_EQ(first, "x");
                          EXPECT_EQ(second, "yz");

                          // Missing, or another block type: absent, untouched.
                          int32_t number = 11;
                          // text and typeName both start as kept but end differently. A mismatch
                          // leaves the text untouched, while the type name is emptied to report
                          // that nothing was found.
                          String text("kept");
                          String typeName("kept");
                          // Set back to 1 before each of these checks. A 0 left by the previous
                          // call would make the next one pass without proving anything.
                          exists = 1;
                          EXPECT_EQ(p_d->readSingleInt32Variable(String("missing"), exists, number), 1);
                          EXPECT_EQ(exists, 0);
                          exists = 1;
                          // present is stored as an int32 and asked for as a string. A wrong type
                          // counts as absence, so the call succeeds with exists 0 and a caller
                          // cannot tell this from a field that is missing.
                          EXPECT_EQ(p_d->readSingleStringVariable(String("present"), exists, text), 1);
                          EXPECT_EQ(exists, 0);
                          exists = 1;
                          // A begin that reports absence has opened nothing, so no matching end
                          // call follows here or in the checks below.
                          EXPECT_EQ(p_d->beginReadSingleVariable(String("words"), exists), 1);
                          EXPECT_EQ(exists, 0);
                          exists = 1;
                          EXPECT_EQ(p_d->beginReadSingleObject(String("words"), exists), 1);
                          EXPECT_EQ(exists, 0);
                          exists = 1;
                          EXPECT_EQ(p_d->beginReadMultipleVariables(String("present"), exists, nullptr), 1);
                          EXPECT_EQ(exists, 0);
                          // This call has no exists argument; an empty type name is its way of
                          // reporting absence.
                          EXPECT_EQ(p_d->beginReadUnknownSingleVariable(String("words"), typeName), 1);
                          EXPECT_TRUE(typeName.isEmpty());
                          Array<String> strings;
                          exists = 1;
                          // Both sides are arrays here. It is the item type, int32 against string,
                          // that makes the field count as absent.
                          EXPECT_EQ(p_d->readMultipleStringVariables(String("numbers"), exists, strings), 1);
                          EXPECT_EQ(exists, 0);
                          EXPECT_EQ(number, 11);
                          EXPECT_EQ(text, "kept");
                          return bool_t(1);
                      }),
              1);
}

// Every member kind of a nested object graph, through the whole-stream
// operations and through the file functions' envelope.
TEST_F(VbfTest, NestedObjectsRoundTrip)
{
    Owned<TestNode> root(new TestNode());
    Owned<TestNode> inner(new TestNode());
    Owned<TestLeaf> leaf(new TestLeaf());
    root->setGUID(guidOf(1));
    root->m_flag = 1;
    root->m_int8 = -8;
    // The unsigned values lie above the highest signed value of the same width: 200 > 127, 60000 >
    // 32767 and 4000000000 > 2147483647. m_int64 in turn does not fit into 32 bits, so a read
    // through the wrong type would show.
    root->m_uint8 = 200;
    root->m_int16 = -300;
    root->m_uint16 = 60000;
    root->m_int32 = INT32_MIN;
    root->m_uint32 = 4000000000u;
    root->m_int64 = -5000000000LL;
    root->m_uint64 = 18000000000000000000ULL;
    root->m_float = 2.5f;
    root->m_double = -1e300;
    root->m_text = "root";
    const int32_t number = -12;
    const String word("word");
    root->setOptionals(&number, &word);
    root->m_fixed[0] = -1;
    root->m_fixed[2] = 300;
    root->m_flags.pushBack(bool_t(1));
    root->m_shorts.pushBack(uint16_t(65535));
    root->m_doubles.pushBack(0.25);
    root->m_texts.pushBack(String("t"));
    root->m_fixedTexts[1] = "second";
    root->m_point.m_x = 7;
    root->m_point.m_y = -0.5f;
    root->m_typedPoint.m_x = -9;
    inner->m_text = "inner";
    inner->m_int32 = 77;
    leaf->m_value = 31;
    leaf->setGUID(guidOf(3));
    // leaf and inner are each reached twice: leaf below inner and first in the list, inner below
    // root and last in the list. The links only lead downwards, so following them comes to an end.
    inner->setChild(leaf.get());
    root->setChild(inner.get());
    // The null in the middle has to keep its place, so that three children come back with inner
    // still at index 2.
    ITestNode* children[] = {leaf.get(), nullptr, inner.get()};
    root->setChildren(3, children);

    FileFormatHeader header;
    header.m_format = "vbf";
    header.m_info = "info";
    const Bytes stream = writeVbf([&](VbfSerializer* p_s) -> bool_t { return p_s->writeFileContent(header, root.get()); });
    ASSERT_FALSE(stream.empty());

    // Stays null if nothing is read, which the assertion below catches before the pointer is used
    // or handed to Owned.
    IObject* object = nullptr;
    FileFormatHeader readHeader;
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          // The header is read first, then the object, which writeFileContent
                          // stores under the field name fileObject. exists is checked after each
                          // read, because a missing header or object would not fail the call
                          // itself.
                          return p_d->readHeaderFromFile(exists, readHeader) && exists &&
                                 p_d->readSingleObject(String("fileObject"), exists, &object, String()) && exists;
                      }),
              1);
    ASSERT_NE(object, nullptr);
    // readSingleObject leaves the new object to its caller. Owned takes it over here, so a later
    // failing assertion does not leak it.
    Owned<IObject> owned(object);
    EXPECT_EQ(readHeader.m_format, "vbf");
    EXPECT_EQ(readHeader.m_version, 100u);
    EXPECT_EQ(readHeader.m_info, "info");
    TestNode* node = dynamic_cast<TestNode*>(object);
    // The cast succeeds only if the reader created the class named in the stream, which a plain
    // check for a non-null IObject would not show.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->getGUID() == guidOf(1));
    EXPECT_EQ(node->m_flag, 1);
    EXPECT_EQ(node->m_int8, -8);
    EXPECT_EQ(node->m_uint8, 200);
    EXPECT_EQ(node->m_int16, -300);
    EXPECT_EQ(node->m_uint16, 60000);
    EXPECT_EQ(node->m_int32, INT32_MIN);
    EXPECT_EQ(node->m_uint32, 4000000000u);
    EXPECT_EQ(node->m_int64, -5000000000LL);
    EXPECT_EQ(node->m_uint64, 18000000000000000000ULL);
    EXPECT_EQ(node->m_float, 2.5f);
    EXPECT_EQ(node->m_double, -1e300);
    EXPECT_EQ(node->m_text, "root");
    ASSERT_NE(node->m_optionalNumber, nullptr);
    EXPECT_EQ(*node->m_optionalNumber, -12);
    ASSERT_NE(node->m_optionalText, nullptr);
    EXPECT_EQ(*node->m_optionalText, "word");
    EXPECT_EQ(node->m_fixed[0], -1);
    EXPECT_EQ(node->m_fixed[2], 300);
    ASSERT_EQ(node->m_flags.getSize(), 1u);
    ASSERT_EQ(node->m_shorts.getSize(), 1u);
    EXPECT_EQ(node->m_shorts.getData()[0], 65535);
    ASSERT_EQ(node->m_doubles.getSize(), 1u);
    ASSERT_EQ(node->m_texts.getSize(), 1u);
    EXPECT_EQ(node->m_texts.getData()[0], "t");
    EXPECT_EQ(node->m_fixedTexts[1], "second");
    EXPECT_TRUE(node->m_point == root->m_point);
    EXPECT_TRUE(node->m_typedPoint == root->m_typedPoint);
    // The typed point is stored with its type name, and this member holds the name that came back
    // with it.
    EXPECT_EQ(node->m_pointTypeName, "TestPoint");
    EXPECT_EQ(node->m_nothing, nullptr);
    TestNode* readInner = dynamic_cast<TestNode*>(node->m_child);
    ASSERT_NE(readInner, nullptr);
    EXPECT_EQ(readInner->m_text, "inner");
    EXPECT_EQ(readInner->m_int32, 77);
    // inner was written without optionals, so a null pointer has to come back and not a pointer to
    // 0.
    EXPECT_EQ(readInner->m_optionalNumber, nullptr);
    TestLeaf* innerLeaf = dynamic_cast<TestLeaf*>(readInner->m_child);
    ASSERT_NE(innerLeaf, nullptr);
    EXPECT_EQ(innerLeaf->m_value, 31);
    ASSERT_EQ(node->m_childCount, 3u);
    TestLeaf* firstChild = dynamic_cast<TestLeaf*>(node->m_children[0]);
    ASSERT_NE(firstChild, nullptr);
    EXPECT_EQ(firstChild->m_value, 31);
    // The GUID differs from that of root, which shows that a nested object keeps its own and does
    // not take over that of its parent.
    EXPECT_TRUE(firstChild->getGUID() == guidOf(3));
    EXPECT_EQ(node->m_children[1], nullptr);
    TestNode* thirdChild = dynamic_cast<TestNode*>(node->m_children[2]);
    ASSERT_NE(thirdChild, nullptr);
    EXPECT_EQ(thirdChild->m_text, "inner");

    // The same object through the envelope of the data functions.
    Array<unsigned char> data;
    // The text vbf selects the format when saving and again when loading. Both calls have to name
    // the same one, and both get the same base directory.
    ASSERT_EQ(vek_saveToData(root.get(), data, String("vbf"), 0, String("/tmp/")), 1);
    Owned<IObject> loaded(vek_loadFromData(data, String("vbf"), String("/tmp/")));
    TestNode* loadedNode = dynamic_cast<TestNode*>(loaded.get());
    ASSERT_NE(loadedNode, nullptr);
    EXPECT_EQ(loadedNode->m_uint64, 18000000000000000000ULL);
    ASSERT_EQ(loadedNode->m_childCount, 3u);
    EXPECT_NE(dynamic_cast<TestLeaf*>(loadedNode->m_children[0]), nullptr);
}

// Fields of a class version that the reader's class does not know are
// skipped; fields the stream lacks read as absent.
TEST_F(VbfTest, ClassVersionsReadEachOther)
{
    // Newer writer: an added field in the middle, "value" after it.
    const Bytes stream = writeVbf([](VbfSerializer* p_s) {
        bool_t has = 0;
        // The structure takes the name TestLeaf, and that name ties these fields to the object
        // written under the same class name below.
        if (!p_s->beginWriteHeader() || !p_s->beginWriteHeaderStructure(String("TestLeaf")) ||
            !p_s->writeHeaderSingleStringVariable(String("guid"), String(), has) ||
            !p_s->writeHeaderMultipleDoubleVariables(String("added"), 0, nullptr, has) ||
            !p_s->writeHeaderSingleInt64Variable(String("value"), 0, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        if (!p_s->writeHeaderSingleVariable(String("fileObject"), VEK_RAW_TYPE_OBJECT, 0, String())) {
            return bool_t(0);
        }
        p_s->endWriteHeader();
        const double added[] = {1.0, 2.0};
        // The table says only that fileObject is an object. Which structure its data follows is
        // decided by the class name given here.
        if (!p_s->beginWriteSingleObject(String("fileObject"), String("TestLeaf"), String(TEST_LEAF_CLASS_GUID_TEXT))) {
            return bool_t(0);
        }
        // All three fields are written in the order of their declaration. Nothing in the data
        // would tell the reader that one had been left out.
        const bool_t written = p_s->writeSingleStringVariable(String("guid"), String(), 1) &&
                               p_s->writeMultipleDoubleVariables(String("added"), 2, added, 0) &&
                               p_s->writeSingleInt64Variable(String("value"), 123456, 0, 1);
        p_s->endWriteSingleObject();
        return written;
    });
    ASSERT_FALSE(stream.empty());
    IObject* object = nullptr;
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          const bool_t read = p_d->readSingleObject(String("fileObject"), exists, &object, String());
                          // The GUID text from the stream is still available after the object has
                          // been read completely.
                          EXPECT_EQ(p_d->getObjectClassGUID(), TEST_LEAF_CLASS_GUID_TEXT);
                          return read;
                      }),
              1);
    Owned<IObject> owned(object);
    TestLeaf* leaf = dynamic_cast<TestLeaf*>(object);
    ASSERT_NE(leaf, nullptr);
    // value lies behind the unknown array, so getting 123456 proves that the two doubles were
    // stepped over in the data and not just ignored in the table.
    EXPECT_EQ(leaf->m_value, 123456);

    // Older writer: a TestNode stream without most of its members.
    const Bytes older = writeVbf([](VbfSerializer* p_s) {
        bool_t has = 0;
        TestPoint point;
        point.m_x = 3;
        // writeSerialized declares the fields of the point with pass 1 and writes them with pass 0
        // further down. Using one method for both keeps the table and the data in the same order.
        if (!p_s->beginWriteHeader() || !p_s->beginWriteHeaderStructure(String("TestPoint")) ||
            !point.writeSerialized(p_s, 1, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        if (!p_s->beginWriteHeaderStructure(String("TestNode")) ||
            !p_s->writeHeaderSingleVariable(String("typedPoint"), VEK_RAW_TYPE_STRUCTURE, 0, String("TestPoint")) ||
            !p_s->writeHeaderSingleInt32Variable(String("int32"), 0, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        if (!p_s->writeHeaderSingleVariable(String("fileObject"), VEK_RAW_TYPE_OBJECT, 0, String())) {
            return bool_t(0);
        }
        p_s->endWriteHeader();
        // No class GUID is given for this object. It still comes back as a TestNode, so the class
        // name is enough to create it.
        if (!p_s->beginWriteSingleObject(String("fileObject"), String("TestNode"), String())) {
            return bool_t(0);
        }
        // The type name is written together with the value, as TestNode reads this member back
        // along with the name of its type.
        bool_t written = p_s->beginWriteUnknownSingleVariable(String("typedPoint"), String("TestPoint"), 0) &&
                         point.writeSerialized(p_s, 0, has);
        p_s->endWriteSingleVariable();
        written = written && p_s->writeSingleInt32Variable(String("int32"), -4, 0, 1);
        p_s->endWriteSingleObject();
        return written;
    });
    // The first object already belongs to owned, so the pointer can be used again. Null makes sure
    // that a read which creates nothing is noticed.
    object = nullptr;
    EXPECT_EQ(readVbf(older,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          return p_d->readSingleObject(String("fileObject"), exists, &object, String());
                      }),
              1);
    Owned<IObject> ownedNode(object);
    TestNode* node = dynamic_cast<TestNode*>(object);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_int32, -4);
    EXPECT_EQ(node->m_typedPoint.m_x, 3);
    // Members whose fields the stream lacks stay as the constructor left them: an empty text and
    // no child.
    EXPECT_EQ(node->m_text, "");
    EXPECT_EQ(node->m_child, nullptr);
}

// What the writer refuses so that every stream it writes can be read back.
TEST_F(VbfTest, WriterRefusesWhatCannotBeReadBack)
{
    bool_t has = 0;
    // Base64 turns every three bytes into four characters, rounding up: 768 letters give 768 / 3 *
    // 4 = 1024 and just fit, while 769 give 257 * 4 = 1028 and do not. The limit applies to the
    // encoded length, so 768 bytes is the longest class or type name.
    const String typeName1024(std::string(768, 'a').c_str());
    const String typeName1025(std::string(769, 'a').c_str());
    struct Case {
        const char* m_what;
        std::function<bool_t(VbfSerializer*)> m_steps;
        // Text that has to appear in the log of this case. An empty one means that only the
        // failure itself is checked.
        const char* m_log;
    };
    const Case cases[] = {
        {"empty field name",
         [&](VbfSerializer* p_s) -> bool_t {
             return p_s->beginWriteHeader() && p_s->writeHeaderSingleInt32Variable(String(), 0, has);
         },
         "cannot be stored in the structure table"},
        {"field name over 65535 Base64 characters",
         [&](VbfSerializer* p_s) -> bool_t {
             // 49152 / 3 * 4 = 65536, one character over the limit. As the encoded length grows in
             // steps of four, the longest name that fits has 49149 bytes and takes 65532
             // characters.
             return p_s->beginWriteHeader() &&
                    p_s->writeHeaderSingleInt32Variable(String(std::string(49152, 'n').c_str()), 0, has);
         },
         "cannot be stored in the structure table"},
        {"structure name over 65535 Base64 characters",
         [&](VbfSerializer* p_s) -> bool_t {
             return p_s->beginWriteHeader() &&
                    p_s->beginWriteHeaderStructure(String(std::string(49152, 's').c_str()));
         },
         "too long for the structure table"},
        {"field declared twice in one pass",
         [&](VbfSerializer* p_s) -> bool_t {
             // Positions count from 0: name takes 0 and count takes 1, so the second name arrives
             // at 2 and clashes with its first position.
             return p_s->beginWriteHeader() && p_s->writeHeaderSingleInt32Variable(kName, 0, has) &&
                    p_s->writeHeaderSingleInt32Variable(kCount, 0, has) &&
                    p_s->writeHeaderSingleInt32Variable(kName, 0, has);
         },
         "declared at position 2, where the structure has position 0"},
        {"structure declared again with its fields in another order",
         [&](VbfSerializer* p_s) -> bool_t {
             // A structure may be declared a second time, but only with its fields in the same
             // order. The first round puts name at 0 and count at 1; the second starts with count,
             // so position 0 meets a field that belongs at 1.
             if (!p_s->beginWriteHeader() || !p_s->beginWriteHeaderStructure(kItem) ||
                 !p_s->writeHeaderSingleInt32Variable(kName, 0, has) ||
                 !p_s->writeHeaderSingleInt32Variable(kCount, 0, has)) {
                 return bool_t(0);
             }
             p_s->endWriteHeaderStructure();
             return p_s->beginWriteHeaderStructure(kItem) && p_s->writeHeaderSingleInt32Variable(kCount, 0, has);
         },
         "declared at position 0, where the structure has position 1"},
        {"structure declared again with fewer fields",
         [&](VbfSerializer* p_s) -> bool_t {
             // The first round declares two fields, the second only name. Each call is valid by
             // itself, so the shortfall cannot show before the structure is closed for the second
             // time.
             for (int pass = 0; pass < 2; ++pass) {
                 if (!p_s->beginWriteHeaderStructure(kItem) || !p_s->writeHeaderSingleInt32Variable(kName, 0, has) ||
                     (pass == 0 && !p_s->writeHeaderSingleInt32Variable(kCount, 0, has))) {
                     return bool_t(0);
                 }
                 p_s->endWriteHeaderStructure();
             }
             return p_s->beginWriteHeader() &&
                    p_s->writeHeaderSingleVariable(kItem, VEK_RAW_TYPE_STRUCTURE, 0, String("Item"));
         },
         "declared with 1 of its 2 fields"},
        {"declaration outside any structure",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->writeHeaderSingleInt32Variable(kName, 0, has); }, ""},
        {"class name of 1025 Base64 characters",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->beginWriteSingleObject(kItem, typeName1025, String()); },
         "Variable className is too large (length: 1028 bytes > 1024 bytes)"},
        {"object item class name of 1025 Base64 characters",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->beginWriteSingleObjectItem(0, typeName1025, String()); },
         "Variable className is too large"},
        {"type name of 1025 Base64 characters",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->beginWriteUnknownSingleVariable(kItem, typeName1025, 0); },
         "Variable typeName is too large"},
        {"item type name of 1025 Base64 characters",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->beginWriteUnknownSingleVariableItem(0, typeName1025); },
         "Variable typeName is too large"},
        {"nesting beyond the limit",
         [&](VbfSerializer* p_s) -> bool_t {
             // The loop goes one step beyond the limit and closes nothing, so all levels are open
             // at once and it is the last begin that has to be refused.
             for (uint32_t level = 0; level <= VEK_VBF_MAX_NESTING_DEPTH; ++level) {
                 if (!p_s->beginWriteSingleVariable(kItem, 0)) {
                     return bool_t(0);
                 }
             }
             return bool_t(1);
         },
         "nested deeper than 1024 levels"},
        {"values from NULL",
         [&](VbfSerializer* p_s) -> bool_t { return p_s->writeMultipleInt32Variables(kName, 2, nullptr, 0, 0); },
         "from NULL"},
    };
    for (const Case& item : cases) {
        // Remembers where the log ends before the case runs. Only the text after this point is
        // searched, so an equal message from an earlier case cannot satisfy the check.
        const size_t logged = m_setup.logText().size();
        bool failed = false;
        // The bytes are of no interest here. The second argument receives whether a step failed,
        // which an empty stream alone would not say clearly.
        writeVbf(item.m_steps, &failed);
        EXPECT_TRUE(failed) << item.m_what;
        EXPECT_TRUE(contains(m_setup.logText().substr(logged), item.m_log)) << item.m_what;
    }

    // A refused declaration fails the header pass from then on.
    bool failed = false;
    writeVbf(
        [&](VbfSerializer* p_s) -> bool_t {
            // The lambda has only one result to return, so the first two steps are checked on the
            // spot. The declaration after them is valid in itself and fails only because of the
            // one before; otherwise a caller that overlooked a refusal would end up with a table
            // that lacks a field.
            EXPECT_EQ(p_s->beginWriteHeader(), 1);
            EXPECT_EQ(p_s->writeHeaderSingleInt32Variable(String(), 0, has), 0);
            return p_s->writeHeaderSingleInt32Variable(kName, 0, has);
        },
        &failed);
    EXPECT_TRUE(failed);

    // The longest names that can be read back are written and read.
    const Bytes stream = writeVbf([&](VbfSerializer* p_s) -> bool_t {
        // The table has to hold a structure under the same 1024-character name that the object
        // gives as its class below, because the fields of the object are looked up through it.
        if (!p_s->beginWriteHeader() || !p_s->beginWriteHeaderStructure(typeName1024) ||
            !p_s->writeHeaderSingleInt32Variable(kCount, 0, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        if (!p_s->writeHeaderSingleVariable(kItem, VEK_RAW_TYPE_OBJECT, 0, String())) {
            return bool_t(0);
        }
        p_s->endWriteHeader();
        if (!p_s->beginWriteSingleObject(kItem, typeName1024, String())) {
            return bool_t(0);
        }
        const bool_t written = p_s->writeSingleInt32Variable(kCount, 5, 0, 0);
        p_s->endWriteSingleObject();
        return written;
    });
    ASSERT_FALSE(stream.empty());
    int32_t count = 0;
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          // A begin can succeed without finding the object, so exists is checked
                          // too. Only an object that was really opened is read and ended.
                          if (!p_d->beginReadSingleObject(kItem, exists) || !exists) {
                              return bool_t(0);
                          }
                          const bool_t read = p_d->readSingleInt32Variable(kCount, exists, count);
                          p_d->endReadSingleObject();
                          // Class name and GUID text are asked for after the object has been
                          // closed and have to be available still. The GUID text is empty because
                          // none was written.
                          return bool_t(read && p_d->getObjectClassName() == typeName1024 &&
                                        p_d->getObjectClassGUID().isEmpty());
                      }),
              1);
    EXPECT_EQ(count, 5);
}

// Arrays of structures and of objects, with and without type names, and
// items nested in items.
TEST_F(VbfTest, ArraysOfStructuresAndObjects)
{
    const String point("Point");
    const String special("Special");
    const Bytes stream = writeVbf([&](VbfSerializer* p_s) -> bool_t {
        bool_t has = 0;
        if (!p_s->beginWriteHeader() || !p_s->beginWriteHeaderStructure(point) ||
            !p_s->writeHeaderSingleInt32Variable(String("x"), 0, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        // The table calls this structure Special*, while item 1 is written with the type name
        // Special. That label can be read back below shows that the reader finds one through the
        // other.
        if (!p_s->beginWriteHeaderStructure(String("Special*")) ||
            !p_s->writeHeaderSingleStringVariable(String("label"), String(), has) ||
            !p_s->writeHeaderSingleInt32Variable(String("x"), 0, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        if (!p_s->beginWriteHeaderStructure(String("TestLeaf")) ||
            !p_s->writeHeaderSingleInt32Variable(String("value"), 0, has)) {
            return bool_t(0);
        }
        p_s->endWriteHeaderStructure();
        // points names Point as the structure of its items, whereas objects names none, because
        // every object in it brings its own class name.
        if (!p_s->writeHeaderSingleVariable(String("points"), VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE, point) ||
            !p_s->writeHeaderSingleVariable(String("objects"), VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_OBJECT, String())) {
            return bool_t(0);
        }
        p_s->endWriteHeader();
        if (!p_s->beginWriteMultipleVariables(String("points"), 3, VEK_RAW_TYPE_STRUCTURE)) {
            return bool_t(0);
        }
        // Item 0 gives no type name and therefore follows Point, the structure declared for the
        // array. The other two items state theirs: one departs from the declared structure, the
        // other repeats it.
        bool_t written = p_s->beginWriteSingleVariableItem(0) && p_s->writeSingleInt32Variable(String("x"), 10, 0, 0);
        p_s->endWriteSingleVariableItem();
        // label goes before x, as declared for Special*. Items of one array may thus have
        // different fields, as long as each keeps the order of its own structure.
        written = written && p_s->beginWriteUnknownSingleVariableItem(1, special) &&
                  p_s->writeSingleStringVariable(String("label"), String("s"), 0) &&
                  p_s->writeSingleInt32Variable(String("x"), 11, 0, 0);
        p_s->endWriteSingleVariableItem();
        written = written && p_s->beginWriteUnknownSingleVariableItem(2, point) &&
                  p_s->writeSingleInt32Variable(String("x"), 12, 0, 0);
        p_s->endWriteSingleVariableItem();
        p_s->endWriteMultipleVariables();
        if (!written || !p_s->beginWriteMultipleVariables(String("objects"), 3, VEK_RAW_TYPE_OBJECT)) {
            return bool_t(0);
        }
        // The null object takes up index 0, so the next one is written with index 1 and the count
        // of 3 given for the array stays right.
        written = p_s->writeNullSingleObject() &&
                  p_s->beginWriteSingleObjectItem(1, String("TestLeaf"), String(TEST_LEAF_CLASS_GUID_TEXT)) &&
                  p_s->writeSingleInt32Variable(String("value"), 5, 0, 0);
        p_s->endWriteSingleObjectItem();
        // Unknown has no structure in the table. Writing it is accepted nevertheless, but the
        // value 6 cannot be found again, as the end of the test shows.
        written = written && p_s->beginWriteSingleObjectItem(2, String("Unknown"), String()) &&
                  p_s->writeSingleInt32Variable(String("value"), 6, 0, 0);
        p_s->endWriteSingleObjectItem();
        p_s->endWriteMultipleVariables();
        return written;
    });
    ASSERT_FALSE(stream.empty());
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          uint8_t code = 0;
                          EXPECT_EQ(p_d->beginReadMultipleVariables(String("points"), exists, &code), 1);
                          EXPECT_EQ(code, VEK_RAW_TYPE_STRUCTURE);
                          EXPECT_EQ(p_d->getNumberOfItems(), 3u);
                          int32_t xs[3] = {0, 0, 0};
                          String label;
                          String typeName;
                          // Items in any order.
                          for (uint32_t index : {2u, 0u, 1u}) {
                              // Item 0 was written without a type name and is opened with the
                              // plain call. For the other two the reader gives back the name
                              // stored with the item, including the Point that merely repeats the
                              // declaration.
                              if (index == 0) {
                                  EXPECT_EQ(p_d->beginReadSingleVariableItem(index, exists), 1);
                              } else {
                                  EXPECT_EQ(p_d->beginReadUnknownSingleVariableItem(index, typeName), 1);
                                  EXPECT_EQ(typeName, index == 1 ? special : point);
                              }
                              // x is the first field in Point but the second in Special*. Looking
                              // it up by name makes the difference disappear for the caller.
                              EXPECT_EQ(p_d->readSingleInt32Variable(String("x"), exists, xs[index]), 1);
                              if (index == 1) {
                                  EXPECT_EQ(p_d->readSingleStringVariable(String("label"), exists, label), 1);
                              }
                              p_d->endReadSingleVariableItem();
                          }
                          // Index 3 lies behind the three items, and that is a failure (0). It
                          // differs from a null object, for which the begin call succeeds and only
                          // exists becomes 0.
                          EXPECT_EQ(p_d->beginReadSingleVariableItem(3, exists), 0);
                          p_d->endReadMultipleVariables(code);
                          EXPECT_EQ(xs[0], 10);
                          EXPECT_EQ(xs[1], 11);
                          EXPECT_EQ(xs[2], 12);
                          EXPECT_EQ(label, "s");

                          int32_t values[3] = {0, 0, 0};
                          EXPECT_EQ(p_d->beginReadMultipleVariables(String("objects"), exists, &code), 1);
                          EXPECT_EQ(code, VEK_RAW_TYPE_OBJECT);
                          for (uint32_t index = 0; index < 3; ++index) {
                              // Reset in every round, so that the null object at index 0 has to
                              // clear it itself and a 0 from the item before cannot hide the next
                              // one.
                              exists = 1;
                              EXPECT_EQ(p_d->beginReadSingleObjectItem(index, exists), 1);
                              // A null object opens nothing, so neither a read nor an end call may
                              // follow it. The read inside uses the same variable and may set it
                              // to 0, but the branch is already taken by then, so an opened item
                              // is still closed.
                              if (exists) {
                                  EXPECT_EQ(p_d->readSingleInt32Variable(String("value"), exists, values[index]), 1);
                                  p_d->endReadSingleObjectItem();
                              }
                              // The class name stays available after the item has been closed. For
                              // the null object it is an empty text, so it does not keep a name
                              // from elsewhere.
                              EXPECT_EQ(p_d->getObjectClassName(),
                                        index == 0 ? "" : (index == 1 ? "TestLeaf" : "Unknown"));
                          }
                          p_d->endReadMultipleVariables(code);
                          EXPECT_EQ(values[1], 5);
                          // A class without a structure in the table reads as absent.
                          EXPECT_EQ(values[2], 0);
                          // Back at the top level.
                          return bool_t(p_d->readSingleInt32Variable(String("x"), exists, values[0]) && !exists);
                      }),
              1);
}

}  // namespace test_vbf
