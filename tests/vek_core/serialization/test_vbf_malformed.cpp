// Malformed, truncated and corrupted vbf input: the reader fails the
// operation with a warning and never reads outside the data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_test_vbf_stream.h"

namespace test_vbf_malformed {

using namespace vek;
using namespace vek_test;

// Named rather than anonymous: the fixtures stay warning-free in unity builds.
namespace vbf_malformed_test {

// An empty p_part is found in any text, so a case with "" as its log text accepts whatever was
// logged.
bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// Gives each test a fresh setup and lets it look at the log piece by piece. A test calls newLog
// before a step to drop older text and again afterwards to get the warnings of that step.
class VbfMalformedTest : public testing::Test {
protected:
    // Members are constructed before the body runs, so the setup is in place when the node classes
    // are registered.
    VbfMalformedTest() : m_setup(true) { registerTestNodeClasses(); }

    // What has been logged since the last call.
    std::string newLog()
    {
        const std::string log = m_setup.logText();
        // logText gives the whole log, so the part already handed out is cut off. This needs a log
        // that just grows: substr throws if m_logged is past the end.
        const std::string added = log.substr(m_logged);
        m_logged = log.size();
        return added;
    }

    CoreSetup m_setup;
    // Length of the log at the last call of newLog, hence where the next piece begins.
    size_t m_logged = 0;
};

// Used as the first structure of each table here. Structure ids count from 1, so it has id 1, a
// structure listed after it has id 2, and id 0 names none.
TableStructure mainHeader(std::vector<TableField> p_fields)
{
    return TableStructure{"main_header", p_fields};
}

// Ten base-128 bytes holding p_low plus 2^64: their low 64 bits are p_low.
Bytes beyond64Bits(uint8_t p_low)
{
    // Each byte carries seven bits, lowest group first, and its top bit says that another byte
    // follows. The eight middle bytes therefore add zeros and merely carry the number on.
    Bytes bytes(10, 0x80);
    // p_low must be below 0x80, since the top bit of the byte is taken by the continuation mark.
    bytes[0] = static_cast<uint8_t>(0x80 | p_low);
    // The tenth byte starts at bit 9 * 7 = 63, so the value 2 sets bit 64. Its top bit is clear,
    // which ends the number.
    bytes[9] = 0x02;
    return bytes;
}

// A record read through readMultipleRecords.
struct Record {
    int32_t m_x = 0;
    // Matches the name of the second structure in the table of MismatchedArrayUseKeepsTheLevels.
    // The static local is built once, so the returned reference stays valid.
    static const String& getClassNameStatic()
    {
        static const String s_name("Record");
        return s_name;
    }
    // Present for the record interface; it reports success and writes nothing.
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) { return 1; }
    bool_t readSerialized(IDeserializer* p_d)
    {
        bool_t exists = 0;
        // A missing "x" also counts as success and leaves m_x at 0.
        return p_d->readSingleInt32Variable(String("x"), exists, m_x);
    }
};

// A TestNode with every kind of member, as a whole stream.
Bytes nodeStream()
{
    Owned<TestNode> root(new TestNode());
    Owned<TestNode> inner(new TestNode());
    Owned<TestLeaf> leaf(new TestLeaf());
    root->m_int32 = -77;
    root->m_text = "text";
    const int32_t number = 5;
    // One optional is given and one is null, so that both forms occur in the stream.
    root->setOptionals(&number, nullptr);
    root->m_shorts.pushBack(uint16_t(9));
    root->m_texts.pushBack(String("t"));
    leaf->m_value = 4;
    // The leaf is reachable twice, through inner here and through the children of root below, so
    // the stream covers an object that is shared.
    inner->setChild(leaf.get());
    root->setChild(inner.get());
    // The null entry puts an empty item into the object array.
    ITestNode* children[] = {leaf.get(), nullptr};
    root->setChildren(2, children);
    FileFormatHeader header;
    header.m_format = "vbf";
    // The result is a vector of bytes of its own, so the nodes can be released when this function
    // returns.
    return writeVbf([&](VbfSerializer* p_s) { return p_s->writeFileContent(header, root.get()); });
}

bool_t readNode(const Bytes& p_bytes)
{
    // Starts as null so that the release below can tell whether the reader delivered an object.
    IObject* object = nullptr;
    const bool_t read = readVbf(p_bytes, [&](VbfDeserializer* p_d) {
        bool_t exists = 0;
        FileFormatHeader header;
        // The header is read before the object, in the order in which the content was written.
        // Each exists is tested right after its own read, because the next read overwrites it.
        return bool_t(p_d->readHeaderFromFile(exists, header) && exists &&
                      p_d->readSingleObject(String("fileObject"), exists, &object, String()) && exists);
    });
    // Done whether or not the read succeeded, as an object may have been delivered before a later
    // condition failed. Without it the thousands of reads of altered streams could pile up
    // objects.
    if (object != nullptr) {
        object->release();
    }
    return read;
}

}  // namespace vbf_malformed_test

using namespace vbf_malformed_test;

// Tables that begin refuses, each with its warning.
TEST_F(VbfMalformedTest, BeginRefusesBrokenTables)
{
    // A length followed by the Base64 characters of the name, as a table stores it. It lets the
    // cases below build tables by hand that vbfTable would not produce.
    const Bytes mainName = vbfText("main_header");
    struct Case {
        const char* m_what;
        Bytes m_bytes;
        const char* m_log;
    };
    // Values are located from the end of the data backwards, with a block's length stored behind
    // its content in reversed byte order. So {0x01, 0x87} reads from the back as 7 + 1 * 128 =
    // 135, more than the whole stream, and the field cannot be located. A length of 5 with no
    // content does stay inside the stream but lands in the table, which is the other refusal. A
    // lone 0x81 asks for a further byte that would also have to come from the table.
    const Case cases[] = {
        {"no data", Bytes{}, "Unable to read the structure count"},
        {"an empty table", vbfTable({}), "Unable to get reading key for main_header"},
        {"no main_header", vbfTable({{"other", {}}}), "Unable to get reading key for main_header"},
        {"more structures than bytes", joinBytes({base128(1000), Bytes(20, 0)}), "1000 structures cannot fit"},
        {"more fields than bytes", joinBytes({base128(1), base128(1), mainName, base128(0xFFFFFFFF)}),
         "of 4294967295 fields cannot fit"},
        {"a name longer than the data", joinBytes({base128(1), base128(1), base128(50), Bytes(3, 'Q')}),
         "passes the end of its value"},
        {"a field record cut short",
         joinBytes({base128(1), base128(1), mainName, base128(1), vbfText("a"), base128(6)}),
         "Unable to read field 0 of structure main_header"},
        {"a gap in the field indices",
         vbfTable({mainHeader({{"a", VEK_RAW_TYPE_BOOL, 0, 0, 0}, {"b", VEK_RAW_TYPE_BOOL, 0, 2, 0}})}),
         "has index 2, which is not a free index below 2"},
        {"an index used twice",
         vbfTable({mainHeader({{"a", VEK_RAW_TYPE_BOOL, 0, 0, 0}, {"b", VEK_RAW_TYPE_BOOL, 0, 0, 0}})}),
         "has index 0, which is not a free index"},
        {"a field without a name", vbfTable({mainHeader({{"", VEK_RAW_TYPE_BOOL, 0, 0, 0}})}), "has no name"},
        {"a structure id past the table", vbfTable({mainHeader({{"a", VEK_RAW_TYPE_STRUCTURE, 0, 0, 5}})}),
         "names structure 5 of 1"},
        {"an undefined type code",
         joinBytes({vbfTable({mainHeader({{"a", 10, 0, 0, 0}})}), Bytes{0x01}}),
         "Unable to calculate length of unknown type: 0xA"},
        {"a block longer than the data",
         joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_STRING, 0, 0, 0}})}), Bytes{0x01, 0x87}}),
         "Unable to locate field a of structure main_header"},
        {"values reaching into the table",
         joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_STRING, 0, 0, 0}})}), Bytes{0x05}}),
         "Values of structure main_header begin in front of their block"},
        {"a fixed-width value cut short",
         joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_DOUBLE, 0, 0, 0}})}), Bytes{0x01, 0x02}}),
         "Values of structure main_header begin in front of their block"},
        {"a base-128 value without its last byte",
         joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_BASE128, 0, 0, 0}})}), Bytes{0x81}}),
         "Values of structure main_header begin in front of their block"},
    };
    // Numbers with bits beyond their width, whose low bits would read as a
    // valid stream.
    const Bytes mainNameCharacters(mainName.begin() + 1, mainName.end());
    // The low bits of each number are exactly what a valid stream would hold: 2^32 + 1 structures
    // would pass as 1, and type 256 + VEK_RAW_TYPE_BOOL as a Boolean. A reader that dropped the
    // upper bits would accept these streams, so begin returning 0 proves the width check. The
    // name's characters are used without their one-byte length, so that 65536 + size can stand in
    // its place.
    const Case overflowing[] = {
        {"a structure count beyond 32 bits",
         joinBytes({base128((uint64_t(1) << 32) + 1), base128(1), mainName, base128(0)}), "it does not fit in 32 bits"},
        {"a name length beyond 16 bits",
         joinBytes({base128(1), base128(1), base128(65536 + mainNameCharacters.size()), mainNameCharacters,
                    base128(0)}),
         "it does not fit in 16 bits"},
        {"a field type beyond 8 bits",
         joinBytes({base128(1), base128(1), mainName, base128(1), vbfText("a"), base128(256 + VEK_RAW_TYPE_BOOL),
                    base128(0), base128(0), base128(0), Bytes{0x01}}),
         "it does not fit in 8 bits"},
        {"a block length with bit 64 set",
         joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_STRING, 0, 0, 0}})}), vbfText("abc"),
                    reversedBytes(beyond64Bits(static_cast<uint8_t>(vbfText("abc").size())))}),
         "it does not fit in 64 bits"},
        {"a base-128 value with bit 64 set",
         joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_BASE128, 0, 0, 0}})}), reversedBytes(beyond64Bits(4))}),
         "it does not fit in 64 bits"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(overflowing), std::end(overflowing));
    for (const Case& item : all) {
        // Drops what earlier cases logged, so that a warning is credited to the right case.
        newLog();
        // A new reader for each case, so that no state is carried over from a failed begin.
        Owned<VbfDeserializer> deserializer(new VbfDeserializer());
        // The first case passes a size of 0, for which data() may be null.
        EXPECT_EQ(deserializer->begin(item.m_bytes.data(), item.m_bytes.size()), 0) << item.m_what;
        const std::string log = newLog();
        EXPECT_TRUE(contains(log, item.m_log)) << item.m_what << "\n" << log;
        // Nothing can be read after a failed begin.
        int32_t value = 0;
        bool_t exists = 0;
        // The result is 0, not the 1 with exists false that a missing field gives, so a reader
        // that was never opened is not mistaken for a stream without the field.
        EXPECT_EQ(deserializer->readSingleInt32Variable(String("a"), exists, value), 0) << item.m_what;
        // Closing succeeds even though begin failed, so callers may end a reader without
        // remembering how begin went.
        EXPECT_EQ(deserializer->end(), 1);
    }
}

// Reads that meet broken values fail with a warning; names of 1024 Base64
// characters are the longest accepted.
TEST_F(VbfMalformedTest, ReadsRefuseBrokenValues)
{
    // Four Base64 characters make three bytes, so this name decodes to 1024 / 4 * 3 = 768
    // characters, the length the first case checks.
    const std::string longest(1024, 'Q');
    const std::string tooLong(1025, 'Q');
    // An object's value holds these 17 bytes between its class name and its fields.
    const Bytes guid(17, 0);
    // Listed second where it is used, so fields refer to it by id 2. Its one Int32 needs four
    // bytes, which is why an object with just two bytes of values is refused.
    const TableStructure point{"Point", {{"x", VEK_RAW_TYPE_INT32, 0, 0, 0}}};
    struct Case {
        const char* m_what;
        std::vector<TableStructure> m_table;
        Bytes m_data;
        // Runs on the opened reader; its return value is compared with m_result. The lambdas
        // capture by reference, so exists and text have to outlive the cases.
        std::function<bool_t(VbfDeserializer*)> m_read;
        bool_t m_result;
        const char* m_log;
    };
    // Shared by all cases and not reset between them, so a case that looks at exists must do so
    // after its own read.
    bool_t exists = 0;
    String text;
    const Case cases[] = {
        {"a class name of 1024 characters",
         {mainHeader({{"o", VEK_RAW_TYPE_OBJECT, 0, 0, 0}})},
         vbfBlock(joinBytes({rawText(longest), guid})),
         [&](VbfDeserializer* p_d) {
             // The table has no structure for this class. The call still succeeds and the class
             // name can be read, while exists is false.
             return bool_t(p_d->beginReadSingleObject(String("o"), exists) && !exists &&
                           p_d->getObjectClassName().getLength() == 768);
         },
         1, ""},
        {"a class name of 1025 characters",
         {mainHeader({{"o", VEK_RAW_TYPE_OBJECT, 0, 0, 0}})},
         vbfBlock(joinBytes({rawText(tooLong), guid})),
         [&](VbfDeserializer* p_d) { return p_d->beginReadSingleObject(String("o"), exists); }, 0,
         "Variable className is too large (length: 1025 bytes > 1024 bytes). Invalid format"},
        {"a type name of 1025 characters",
         {mainHeader({{"s", VEK_RAW_TYPE_STRUCTURE, 0, 0, 2}}), point},
         vbfBlock(joinBytes({rawText(tooLong), Bytes(4, 0)})),
         [&](VbfDeserializer* p_d) { return p_d->beginReadUnknownSingleVariable(String("s"), text); }, 0,
         "Variable className is too large (length: 1025 bytes > 1024 bytes)"},
        {"an item type name of 1025 characters",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE, 0, 2}}), point},
         vbfBlock(joinBytes({base128(1), vbfBlock(joinBytes({rawText(tooLong), Bytes(4, 0)}))})),
         [&](VbfDeserializer* p_d) {
             // Receives the element type of the opened array, which has to be handed back when the
             // array is closed.
             uint8_t code = 0;
             if (!p_d->beginReadMultipleVariables(String("a"), exists, &code)) {
                 return bool_t(0);
             }
             const bool_t read = p_d->beginReadUnknownSingleVariableItem(0, text);
             // Closes the array even though the item failed; the item's result is kept in read so
             // that closing does not hide it.
             p_d->endReadMultipleVariables(code);
             return read;
         },
         0, "Variable typeName is too large (length: 1025 bytes > 1024 bytes)"},
        {"an object cut before its class GUID",
         {mainHeader({{"o", VEK_RAW_TYPE_OBJECT, 0, 0, 0}})},
         vbfBlock(joinBytes({vbfText("Point"), Bytes(3, 0)})),
         [&](VbfDeserializer* p_d) { return p_d->beginReadSingleObject(String("o"), exists); }, 0,
         "ends before its class GUID"},
        {"object values reaching into the object's header",
         {mainHeader({{"o", VEK_RAW_TYPE_OBJECT, 0, 0, 0}}), point},
         vbfBlock(joinBytes({vbfText("Point"), guid, Bytes(2, 0)})),
         [&](VbfDeserializer* p_d) { return p_d->beginReadSingleObject(String("o"), exists); }, 0,
         "Values of structure Point begin in front of their block"},
        {"a structure value naming no structure",
         {mainHeader({{"s", VEK_RAW_TYPE_STRUCTURE, 0, 0, 0}})},
         vbfBlock(Bytes{}),
         [&](VbfDeserializer* p_d) { return p_d->beginReadSingleVariable(String("s"), exists); }, 0,
         "Field s names no structure of the table (id 0)"},
        {"a text longer than its block",
         {mainHeader({{"t", VEK_RAW_TYPE_STRING, 0, 0, 0}})},
         vbfBlock(joinBytes({base128(12), Bytes(4, 'Q')})),
         [&](VbfDeserializer* p_d) { return p_d->readSingleStringVariable(String("t"), exists, text); }, 0,
         "Text of 12 characters passes the end of its value"},
        {"a count larger than its array",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BASE128, 0, 0}})},
         vbfBlock(joinBytes({base128(50), Bytes{0x02, 0x04}})),
         [&](VbfDeserializer* p_d) {
             // An item takes at least one byte, so 50 items in 2 bytes are refused by comparing
             // the count with the size, before any item is decoded.
             Array<int32_t> values;
             return p_d->readMultipleInt32Variables(String("a"), exists, values);
         },
         0, "Array a of 50 items cannot fit in 2 bytes"},
        {"fixed-width elements past their array",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_INT32, 0, 0}})},
         vbfBlock(joinBytes({base128(3), Bytes(8, 1)})),
         [&](VbfDeserializer* p_d) {
             // Stored and requested types are the same here: 3 * 4 = 12 bytes are needed and 8 are
             // present.
             int32_t values[3];
             return p_d->readMultipleInt32Variables(String("a"), exists, 3, values);
         },
         0, "3 elements of 4 bytes pass the end of their array"},
        {"converted elements past their array",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_DOUBLE, 0, 0}})},
         vbfBlock(joinBytes({base128(3), Bytes(8, 1)})),
         [&](VbfDeserializer* p_d) {
             // The same shortage on the converting path. The stored width counts, not the
             // requested one: 3 * 8 = 24 bytes against 8.
             Array<int32_t> values;
             return p_d->readMultipleInt32Variables(String("a"), exists, values);
         },
         0, "3 elements of 8 bytes pass the end of array a"},
        {"base-128 elements past their array",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BASE128, 0, 0}, {"b", VEK_RAW_TYPE_INT8, 0, 1, 0}})},
         joinBytes({vbfBlock(joinBytes({base128(2), Bytes{0x80, 0x80}})), Bytes{0x01}}),
         [&](VbfDeserializer* p_d) {
             // Both bytes have the continuation bit set, so the number does not end inside the
             // array. The bytes behind it would complete the number, so the array's own end has to
             // stop the read.
             Array<int64_t> values;
             return p_d->readMultipleInt64Variables(String("a"), exists, values);
         },
         0, "Elements pass the end of their array"},
        {"object items reaching in front of their array",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_OBJECT, 0, 0}})},
         vbfBlock(joinBytes({base128(2), vbfBlock(Bytes{0x00})})),
         [&](VbfDeserializer* p_d) { return p_d->beginReadMultipleVariables(String("a"), exists, nullptr); }, 0,
         "Unable to locate the 2 items of array a"},
        {"an array count beyond 32 bits",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BASE128, 0, 0}})},
         vbfBlock(joinBytes({base128((uint64_t(1) << 32) + 2), Bytes{0x02, 0x04}})),
         [&](VbfDeserializer* p_d) {
             // The low 32 bits of the count are 2, which would fit the two items that follow.
             Array<int32_t> values;
             return p_d->readMultipleInt32Variables(String("a"), exists, values);
         },
         0, "Unable to read base128 value, it does not fit in 32 bits"},
        {"a base-128 element with bit 64 set",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BASE128, 0, 0}})},
         vbfBlock(joinBytes({base128(1), beyond64Bits(4)})),
         [&](VbfDeserializer* p_d) {
             // Cut to 64 bits this element would be 4, a valid number, so the overflow has to be
             // noticed while decoding.
             Array<int64_t> values;
             return p_d->readMultipleInt64Variables(String("a"), exists, values);
         },
         0, "Unable to read base128 value, it does not fit in 64 bits"},
        {"a text length beyond 32 bits",
         {mainHeader({{"t", VEK_RAW_TYPE_STRING, 0, 0, 0}})},
         vbfBlock(joinBytes({base128((uint64_t(1) << 32) + 4), Bytes{'Y', 'W', 'J', 'j'}})),
         [&](VbfDeserializer* p_d) { return p_d->readSingleStringVariable(String("t"), exists, text); }, 0,
         "Unable to read base128 value, it does not fit in 32 bits"},
        {"a string item of another array",
         {mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRING, 0, 0}})},
         vbfBlock(joinBytes({base128(1), vbfText("x")})),
         [&](VbfDeserializer* p_d) {
             // Opening the array of strings works; the refusal comes when an item is asked for as
             // an object.
             uint8_t code = 0;
             if (!p_d->beginReadMultipleVariables(String("a"), exists, &code)) {
                 return bool_t(0);
             }
             const bool_t read = p_d->beginReadSingleObjectItem(0, exists);
             p_d->endReadMultipleVariables(code);
             return read;
         },
         0, "Item 0 is not in an open array of objects"},
    };
    for (const Case& item : cases) {
        newLog();
        const Bytes stream = joinBytes({vbfTable(item.m_table), item.m_data});
        EXPECT_EQ(readVbf(stream, item.m_read), item.m_result) << item.m_what;
        const std::string log = newLog();
        // The first case expects success and gives "", which matches any log.
        EXPECT_TRUE(contains(log, item.m_log)) << item.m_what << "\n" << log;
    }
}

// An array of values read as an array of records: the items are refused,
// the array closes as what it is, and the reading goes on at its level.
TEST_F(VbfMalformedTest, MismatchedArrayUseKeepsTheLevels)
{
    // The array holds 2 and 4, and the byte 0x2A behind it is field "b" with the value 42. "b"
    // serves to show at which level the reader stands afterwards.
    const Bytes stream =
        joinBytes({vbfTable({mainHeader({{"a", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BASE128, 0, 0},
                                         {"b", VEK_RAW_TYPE_INT8, 0, 1, 0}}),
                             {"Record", {{"x", VEK_RAW_TYPE_INT32, 0, 0, 0}}}}),
                   vbfBlock(joinBytes({base128(2), base128(2), base128(4)})), Bytes{0x2A}});
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          Array<Record> records;
                          // Opens the array, asks for item 0 as a structure and closes it as an
                          // array of structures. Both the item and the closing meet an array of
                          // element type 16, hence two warnings.
                          EXPECT_EQ(p_d->readMultipleRecords(String("a"), exists, records), 0);
                          const std::string log = newLog();
                          EXPECT_TRUE(contains(log, "Item 0 is not in an open array of structures")) << log;
                          EXPECT_TRUE(contains(log, "Array of element type 16 closed as element type 254")) << log;
                          int8_t value = 0;
                          // "b" belongs to main_header, so finding it shows that the array was
                          // closed despite the wrong type. Had it stayed open, or had one level
                          // too many been closed, this read would not reach the field.
                          EXPECT_EQ(p_d->readSingleInt8Variable(String("b"), exists, value), 1);
                          EXPECT_EQ(value, 42);
                          // Ends without their begin change nothing.
                          p_d->endReadMultipleVariables(VEK_RAW_TYPE_OBJECT);
                          p_d->endReadSingleVariable();
                          // The same read once more, now showing that the two unmatched ends did
                          // not close main_header.
                          EXPECT_EQ(p_d->readSingleInt8Variable(String("b"), exists, value), 1);
                          return bool_t(1);
                      }),
              1);
}

// A structure that holds itself, nested deeper than the limit.
TEST_F(VbfMalformedTest, NestingIsBounded)
{
    // As the second structure it has id 2, and its field names id 2 again, so the table allows
    // nesting without end and just the reader's limit can stop it.
    const TableStructure self{"Self", {{"s", VEK_RAW_TYPE_STRUCTURE, 0, 0, 2}}};
    Bytes value = vbfBlock(Bytes{});
    // Ten levels beyond the limit, so that the descent is stopped by the limit and not by running
    // out of data.
    for (uint32_t level = 0; level < VEK_VBF_MAX_NESTING_DEPTH + 10; ++level) {
        value = vbfBlock(value);
    }
    const Bytes stream = joinBytes({vbfTable({mainHeader({{"s", VEK_RAW_TYPE_STRUCTURE, 0, 0, 2}}), self}), value});
    uint32_t entered = 0;
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          // Ends at the first begin that fails. That begin opened no level, so it
                          // is not counted.
                          while (p_d->beginReadSingleVariable(String("s"), exists) && exists) {
                              ++entered;
                          }
                          // One end for each successful begin, which brings the reader back to
                          // main_header.
                          for (uint32_t level = 0; level < entered; ++level) {
                              p_d->endReadSingleVariable();
                          }
                          return bool_t(1);
                      }),
              1);
    // The limit itself is still allowed; the begin after it is the one refused.
    EXPECT_EQ(entered, VEK_VBF_MAX_NESTING_DEPTH);
    EXPECT_TRUE(contains(newLog(), "Structures nested deeper than 1024 levels. Invalid format"));
}

// Ending a structure with no current structure is a violated precondition.
TEST(VbfMalformedDeathTest, EndWithoutReadingKeyEndsTheProcess)
{
    // The statement runs in a child process, so the exit does not end the test program. The
    // matcher looks at standard error, and dup2 sends standard output there too, so the assertion
    // text is found on either stream. The setup is built in the child, which is why this test does
    // without the fixture. Exit code 1 means an orderly exit, not a signal.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            VbfDeserializer* deserializer = new VbfDeserializer();
            deserializer->endReadSingleObject();
        },
        testing::ExitedWithCode(1), "assert\\(m_curStructureReadingKey != NULL\\)");
}

// Every shorter stream and every stream with one byte changed is read
// without a crash; no shorter stream reads as a whole.
TEST_F(VbfMalformedTest, TruncatedAndCorruptedStreams)
{
    const Bytes stream = nodeStream();
    ASSERT_FALSE(stream.empty());
    // The unchanged stream must read first; otherwise the failures expected below would prove
    // nothing about the missing bytes.
    ASSERT_EQ(readNode(stream), 1);
    for (size_t length = 0; length < stream.size(); ++length) {
        // Copied into a vector of just this length, so that a memory checker can notice a read
        // past the shortened end.
        const Bytes shorter(stream.begin(), stream.begin() + length);
        EXPECT_EQ(readNode(shorter), 0) << "length " << length;
    }
    for (size_t position = 0; position < stream.size(); ++position) {
        // 0xFF inverts the whole byte, 0x80 flips the continuation bit of a base-128 number, and
        // 0x01 flips the lowest bit, which is the sign of a signed number or changes a length by
        // one.
        for (uint8_t change : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x01)}) {
            Bytes corrupted = stream;
            corrupted[position] ^= change;
            // The result is left unchecked because a changed byte can still form a valid stream,
            // for example with another number in it. What counts is that the call returns.
            readNode(corrupted);
        }
    }
}

}  // namespace test_vbf_malformed
