/*
 * Checks the helpers that write and read an array of records as one named field, mainly by
 * comparing the exact sequence of serializer or deserializer calls they make. Two doubles stand in
 * for the real interfaces and append each call as text to a log the test owns; the reading double
 * also serves scripted values, absences and failures. A small record type with one integer field
 * is passed through them, so a log shows where each record's own field falls between the opening
 * and closing calls. The tests cover declaring the field, writing it and then reading it, each
 * with its empty and failing cases.
 */
#include "vek_common/serialization/vek_record_array_serialization.h"

#include "vek_test_null_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_record_array_serialization {

namespace {

using namespace vek;

using CallLog = std::vector<std::string>;

// Notes every call the helpers make as text, prefixed with its tag, and
// answers false to the call named in m_failOn.
class RecordingSerializer : public vek_test::NullSerializer {
public:
    RecordingSerializer(CallLog& p_log, const char* p_tag) : m_log(p_log), m_tag(p_tag) {}

    // Null makes the serializer its own top level, so in tests that leave it unset header calls
    // carry the same tag as the rest.
    IObject* m_topLevel = nullptr;
    std::string m_failOn;

    IObject* getTopLevelInterface() const override
    {
        // The method is const but has to hand out a mutable object, hence the cast when the
        // serializer answers for itself.
        return m_topLevel != nullptr ? m_topLevel : const_cast<RecordingSerializer*>(this);
    }
    bool_t beginWriteHeaderStructure(const String& p_structName) override
    {
        return note("beginWriteHeaderStructure(" + text(p_structName) + ")");
    }
    // A void call discards the answer of note, so naming an end call in m_failOn changes nothing.
    void endWriteHeaderStructure() override { note("endWriteHeaderStructure"); }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override
    {
        return note("writeHeaderSingleVariable(" + text(p_name) + "," + std::to_string(p_typeCode) + "," +
                    std::to_string(p_elementTypeCode) + "," + text(p_structName) + ")");
    }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override
    {
        return note("beginWriteMultipleVariables(" + text(p_name) + "," + std::to_string(p_count) + "," +
                    std::to_string(p_elementTypeCode) + ")");
    }
    void endWriteMultipleVariables() override { note("endWriteMultipleVariables"); }
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override
    {
        return note("beginWriteSingleVariableItem(" + std::to_string(p_index) + ")");
    }
    void endWriteSingleVariableItem() override { note("endWriteSingleVariableItem"); }
    // The records' own fields.
    bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t&, bool_t&) override
    {
        // Logs the name alone; the value is ignored and the flag is left as the caller set it.
        return note("declare " + text(p_name));
    }
    bool_t writeSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t, bool_t,
                                    ValueTextConverter<int32_t>) override
    {
        return note(text(p_name) + "=" + std::to_string(p_value));
    }

private:
    static std::string text(const String& p_text) { return p_text.getData(); }
    // The call is logged before its answer is decided, so a refused call still appears in the log.
    // The comparison uses the text without the tag: m_failOn "value=8" matches the call logged as
    // "S.value=8". The match is on the whole text, arguments included, which lets a test refuse
    // item 1 and accept item 0.
    bool_t note(const std::string& p_call)
    {
        m_log.push_back(m_tag + "." + p_call);
        return p_call == m_failOn ? 0 : 1;
    }

    // Held by reference so that two serializers can write into one log, which then shows how their
    // calls interleave. The log must outlive both.
    CallLog& m_log;
    std::string m_tag;
};

// Serves one array field: m_found, then m_values.size() items, of which
// those listed in m_absentItems are absent. m_failItemAt fails opening that
// item, m_failValueAt fails reading that item's value.
class ScriptedDeserializer : public vek_test::NullDeserializer {
public:
    explicit ScriptedDeserializer(CallLog& p_log) : m_log(p_log) {}

    bool_t m_beginResult = 1;
    bool_t m_found = 1;
    std::vector<int32_t> m_values;
    std::vector<uint32_t> m_absentItems;
    // The failure positions are signed and wider than an item index, so -1 equals no index and
    // means that nothing fails.
    int64_t m_failItemAt = -1;
    int64_t m_failValueAt = -1;
    int64_t m_claimedCount = -1;  // the stored count, when no values back it

    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) override
    {
        // Records only whether the caller asked for the stored element type code; the code itself
        // is not filled in.
        m_log.push_back(std::string("beginReadMultipleVariables(") + p_name.getData() + "," +
                        (p_elementTypeCode == nullptr ? "null" : "code") + ")");
        // On failure p_exists stays untouched, so a test can tell whether its own exists variable
        // was changed by anyone else.
        if (m_beginResult) {
            p_exists = m_found;
        }
        return m_beginResult;
    }
    uint32_t getNumberOfItems() override
    {
        // A claimed count of 0 or more replaces the real one. The 64-bit field holds both the
        // marker -1 and 0xFFFFFFFF, the largest count the return type can carry.
        return static_cast<uint32_t>(m_claimedCount >= 0 ? m_claimedCount : static_cast<int64_t>(m_values.size()));
    }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        m_log.push_back("beginReadSingleVariableItem(" + std::to_string(p_index) + ")");
        // Fails after logging but before m_item and p_exists are set, so the log ends with the
        // attempt to open the item.
        if (static_cast<int64_t>(p_index) == m_failItemAt) {
            return 0;
        }
        m_item = p_index;
        p_exists = 1;
        // An absent item is still a successful answer: the call returns 1 and only p_exists tells
        // the difference.
        for (uint32_t absent : m_absentItems) {
            if (absent == p_index) {
                p_exists = 0;
            }
        }
        return 1;
    }
    void endReadSingleVariableItem() override { m_log.push_back("endReadSingleVariableItem"); }
    void endReadMultipleVariables(uint8_t p_elementTypeCode) override
    {
        m_log.push_back("endReadMultipleVariables(" + std::to_string(p_elementTypeCode) + ")");
    }
    bool_t readSingleInt32Variable(const String&, bool_t& p_exists, int32_t& p_value,
                                   ValueTextConverter<int32_t>) override
    {
        // Reading a value adds nothing to the log, whether it succeeds or fails. A failed read
        // leaves p_exists and p_value as they were.
        if (static_cast<int64_t>(m_item) == m_failValueAt) {
            return 0;
        }
        p_exists = 1;
        // There is no bounds check here. A test that claims more items than m_values holds must
        // stop the read with m_failItemAt at or before m_values.size().
        p_value = m_values[m_item];
        return 1;
    }

private:
    CallLog& m_log;
    // The item opened last. The value read receives no index, so it relies on this being set by a
    // successful opening call first.
    uint32_t m_item = 0;
};

// A value record with one field, "value".
class TestRecord {
public:
    TestRecord() = default;
    explicit TestRecord(int32_t p_value) : m_value(p_value) {}
    virtual ~TestRecord() = default;
    TestRecord(const TestRecord&) = default;
    TestRecord& operator=(const TestRecord&) = default;

    // This name is what the expected logs show in the structure and field declarations. The static
    // local lives until the program ends, so the returned reference stays valid.
    static const String& getClassNameStatic()
    {
        static const String s_name("TestRecord");
        return s_name;
    }
    // Called once per pass: the header pass only declares the field, the other pass writes its
    // value. p_flag matters only in the header pass.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag)
    {
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleInt32Variable("value", m_value, p_flag);
        }
        return p_serializer->writeSingleInt32Variable("value", m_value, 0, 0, nullptr);
    }
    virtual bool_t readSerialized(IDeserializer* p_deserializer)
    {
        // Whether the field existed is dropped; only the result of the read decides if the record
        // counts as read.
        bool_t exists = 0;
        return p_deserializer->readSingleInt32Variable("value", exists, m_value, nullptr);
    }

    // The tests serve no negative values, so a slot that was created but not read shows up as -1
    // in valuesOf.
    int32_t m_value = -1;
};

std::vector<int32_t> valuesOf(Array<TestRecord>& p_records)
{
    std::vector<int32_t> values;
    for (size_t index = 0; index < p_records.getSize(); ++index) {
        values.push_back(p_records.getData()[index].m_value);
    }
    return values;
}

// With separate tags for the two serializers, the log proves the split: the structure and field
// declarations reach the top level, while each record declares its own value on the serializer the
// helper was called on.
TEST(RecordArrayHeaderTest, StructuresAndFieldGoToTopLevelRecordsToSerializer)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    RecordingSerializer topLevel(log, "T");
    serializer.m_topLevel = &topLevel;
    TestRecord records[2] = {TestRecord(4), TestRecord(5)};
    bool_t flag = 0;

    EXPECT_TRUE(serializer.writeHeaderMultipleRecords("items", 2, records, flag));
    // Two records of the same type give two structure declarations; the helper does not merge
    // them. In the last entry 253 is passed as the type code and 254 as the element type code.
    EXPECT_EQ(log, (CallLog{"T.beginWriteHeaderStructure(TestRecord)", "S.declare value", "T.endWriteHeaderStructure",
                            "T.beginWriteHeaderStructure(TestRecord)", "S.declare value", "T.endWriteHeaderStructure",
                            "T.writeHeaderSingleVariable(items,253,254,TestRecord)"}));

    // The field declaration's result is the result.
    log.clear();
    // Written without the "T." tag, since the comparison is made before the tag is added.
    topLevel.m_failOn = "writeHeaderSingleVariable(items,253,254,TestRecord)";
    EXPECT_FALSE(serializer.writeHeaderMultipleRecords("items", 2, records, flag));
}

// When opening the structure is refused, the record declares nothing and no end call follows, yet
// the array field is still declared and the result is true.
TEST(RecordArrayHeaderTest, RefusedStructureSkipsOnlyThatRecord)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    serializer.m_failOn = "beginWriteHeaderStructure(TestRecord)";
    TestRecord records[1] = {TestRecord(4)};
    bool_t flag = 0;

    EXPECT_TRUE(serializer.writeHeaderMultipleRecords("items", 1, records, flag));
    EXPECT_EQ(log, (CallLog{"S.beginWriteHeaderStructure(TestRecord)",
                            "S.writeHeaderSingleVariable(items,253,254,TestRecord)"}));
}

// A null pointer with a count of 3 and a valid pointer with a count of 0 are treated alike: no
// structure is opened.
TEST(RecordArrayHeaderTest, NoRecordsDeclaresOnlyTheField)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    bool_t flag = 0;
    TestRecord records[1];

    // The record type is spelled out because it cannot be deduced from nullptr.
    EXPECT_TRUE(serializer.writeHeaderMultipleRecords<TestRecord>("items", 3, nullptr, flag));
    EXPECT_TRUE(serializer.writeHeaderMultipleRecords("items", 0, records, flag));
    EXPECT_EQ(log, (CallLog{"S.writeHeaderSingleVariable(items,253,254,TestRecord)",
                            "S.writeHeaderSingleVariable(items,253,254,TestRecord)"}));
}

// The top level shares the log but no "T." entry is expected: unlike the header pass, writing goes
// entirely to the serializer itself.
TEST(RecordArrayWriteTest, WritesEveryItemInOrder)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    RecordingSerializer topLevel(log, "T");
    serializer.m_topLevel = &topLevel;
    TestRecord records[2] = {TestRecord(7), TestRecord(8)};

    EXPECT_TRUE(serializer.writeMultipleRecords("items", 2, records));
    EXPECT_EQ(log, (CallLog{"S.beginWriteMultipleVariables(items,2,254)", "S.beginWriteSingleVariableItem(0)",
                            "S.value=7", "S.endWriteSingleVariableItem", "S.beginWriteSingleVariableItem(1)",
                            "S.value=8", "S.endWriteSingleVariableItem", "S.endWriteMultipleVariables"}));
}

// The count of 5 is replaced by 0 when there are no records, so the stored count matches the items
// that follow. A refused opening is returned as failure and is not closed.
TEST(RecordArrayWriteTest, NullRecordsWriteAnEmptyField)
{
    CallLog log;
    RecordingSerializer serializer(log, "S");
    EXPECT_TRUE(serializer.writeMultipleRecords<TestRecord>("items", 5, nullptr));
    EXPECT_EQ(log, (CallLog{"S.beginWriteMultipleVariables(items,0,254)", "S.endWriteMultipleVariables"}));

    log.clear();
    serializer.m_failOn = "beginWriteMultipleVariables(items,0,254)";
    EXPECT_FALSE(serializer.writeMultipleRecords<TestRecord>("items", 5, nullptr));
    EXPECT_EQ(log, (CallLog{"S.beginWriteMultipleVariables(items,0,254)"}));
}

TEST(RecordArrayWriteTest, FailuresCloseWhatWasOpened)
{
    struct Case {
        const char* m_failOn;
        CallLog m_expected;
    };
    // Each row fails one level deeper. A refused field closes nothing; a refused item 1 closes the
    // field but not the item; a failed value in item 1 closes the item and then the field. Item 0
    // is complete in the last two rows.
    const Case cases[] = {
        {"beginWriteMultipleVariables(items,2,254)", {"S.beginWriteMultipleVariables(items,2,254)"}},
        {"beginWriteSingleVariableItem(1)",
         {"S.beginWriteMultipleVariables(items,2,254)", "S.beginWriteSingleVariableItem(0)", "S.value=7",
          "S.endWriteSingleVariableItem", "S.beginWriteSingleVariableItem(1)", "S.endWriteMultipleVariables"}},
        {"value=8",
         {"S.beginWriteMultipleVariables(items,2,254)", "S.beginWriteSingleVariableItem(0)", "S.value=7",
          "S.endWriteSingleVariableItem", "S.beginWriteSingleVariableItem(1)", "S.value=8",
          "S.endWriteSingleVariableItem", "S.endWriteMultipleVariables"}},
    };
    for (const Case& testCase : cases) {
        CallLog log;
        RecordingSerializer serializer(log, "S");
        serializer.m_failOn = testCase.m_failOn;
        TestRecord records[2] = {TestRecord(7), TestRecord(8)};
        EXPECT_FALSE(serializer.writeMultipleRecords("items", 2, records)) << testCase.m_failOn;
        EXPECT_EQ(log, testCase.m_expected) << testCase.m_failOn;
    }
}

// The "null" in the first entry shows that the helper does not ask for the stored element type
// code, yet it passes 254 when closing the field.
TEST(RecordArrayReadTest, ReadsPresentItemsInOrder)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    Array<TestRecord> records;
    bool_t exists = 0;

    EXPECT_TRUE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(
        log, (CallLog{"beginReadMultipleVariables(items,null)", "beginReadSingleVariableItem(0)",
                      "endReadSingleVariableItem", "beginReadSingleVariableItem(1)", "endReadSingleVariableItem",
                      "beginReadSingleVariableItem(2)", "endReadSingleVariableItem", "endReadMultipleVariables(254)"}));
}

// Two runs: with a successful answer the field is merely absent, so the read succeeds and exists
// becomes 0; with a failed one the read fails and exists is not touched. Neither run closes the
// field, and the record already held stays.
TEST(RecordArrayReadTest, AbsentOrUnreadableFieldLeavesArrayAndExists)
{
    for (bool_t beginResult : {bool_t(1), bool_t(0)}) {
        CallLog log;
        ScriptedDeserializer deserializer(log);
        deserializer.m_beginResult = beginResult;
        deserializer.m_found = 0;
        Array<TestRecord> records;
        records.pushBack(TestRecord(3));
        // 7 is neither true nor false as the helpers write it, so finding it afterwards proves
        // that exists was not assigned.
        bool_t exists = 7;

        EXPECT_EQ(deserializer.readMultipleRecords("items", exists, records), beginResult);
        EXPECT_EQ(exists, beginResult ? 0 : 7);
        EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{3}));
        EXPECT_EQ(log, (CallLog{"beginReadMultipleVariables(items,null)"}));
    }
}

// The item whose value fails was opened, so it is closed before the field is. Its slot is not
// kept: the array ends with 10 and 11.
TEST(RecordArrayReadTest, FailingRecordKeepsTheRecordsReadBefore)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12, 13};
    deserializer.m_failValueAt = 2;
    Array<TestRecord> records;
    bool_t exists = 7;

    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 11}));
    // One call opens the field, items 0, 1 and 2 take two each, and one closes the field: 1 + 3 *
    // 2 + 1 = 8.
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log[5], "beginReadSingleVariableItem(2)");
    EXPECT_EQ(log[6], "endReadSingleVariableItem");
    EXPECT_EQ(log[7], "endReadMultipleVariables(254)");
}

// Differs from a failing value: item 1 was never opened, so its opening attempt is followed
// directly by the close of the field.
TEST(RecordArrayReadTest, FailingItemIsNotClosed)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    deserializer.m_failItemAt = 1;
    Array<TestRecord> records;
    bool_t exists = 7;

    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10}));
    EXPECT_EQ(
        log, (CallLog{"beginReadMultipleVariables(items,null)", "beginReadSingleVariableItem(0)",
                      "endReadSingleVariableItem", "beginReadSingleVariableItem(1)", "endReadMultipleVariables(254)"}));
}

// An absent item leaves no slot: the records after it move up, none is lost.
TEST(RecordArrayReadTest, AbsentItemsArePackedOut)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    // Item 1, which would hold 11, is skipped, and 12 lands in the second slot.
    deserializer.m_absentItems = {1};
    Array<TestRecord> records;
    bool_t exists = 0;

    EXPECT_TRUE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 12}));
    // The absent item has an opening entry but no closing one; only items that exist are closed.
    EXPECT_EQ(log,
              (CallLog{"beginReadMultipleVariables(items,null)", "beginReadSingleVariableItem(0)",
                       "endReadSingleVariableItem", "beginReadSingleVariableItem(1)", "beginReadSingleVariableItem(2)",
                       "endReadSingleVariableItem", "endReadMultipleVariables(254)"}));
}

// A stored count far beyond the data (damaged or hostile input) reserves
// nothing ahead: the read fails at the first missing item with the records
// read so far, and the array grew only with them.
TEST(RecordArrayReadTest, CountWithoutDataAllocatesNothingAhead)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11};
    deserializer.m_claimedCount = 0xFFFFFFFFll;
    // Index 2 is the first one without a value, so the double stops there instead of indexing past
    // m_values.
    deserializer.m_failItemAt = 2;
    Array<TestRecord> records;
    bool_t exists = 7;

    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(valuesOf(records), (std::vector<int32_t>{10, 11}));
    // The bound is loose on purpose of the count, not of the two records: any room up to 8192
    // passes, while reserving the claimed 4294967295 would not.
    EXPECT_LE(records.getCapacity(), 8192u);
}

// Records beyond the first room are read too, and records already held are
// read over.
TEST(RecordArrayReadTest, ManyRecordsGrowTheRoom)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    // 10000 is above the 8192 capacity the previous test tolerates, so room taken once at that
    // size would not be enough.
    for (int32_t value = 0; value < 10000; ++value) {
        deserializer.m_values.push_back(value);
    }
    Array<TestRecord> records;
    // If the read appended instead of starting at the first slot, the result would hold 10001
    // values beginning with -1.
    records.pushBack(TestRecord(-1));
    bool_t exists = 0;

    EXPECT_TRUE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(valuesOf(records), deserializer.m_values);
}

// An array that cannot take the stored count (external storage) is never
// written past its end.
TEST(RecordArrayReadTest, ArrayRefusingTheCountFails)
{
    CallLog log;
    ScriptedDeserializer deserializer(log);
    deserializer.m_values = {10, 11, 12};
    TestRecord storage[1] = {TestRecord(5)};
    Array<TestRecord> records;
    // The array now works on storage with room for one record, while the field holds three.
    records.attachExternal(storage, 1);
    bool_t exists = 7;

    EXPECT_FALSE(deserializer.readMultipleRecords("items", exists, records));
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(storage[0].m_value, 5);
    // The refusal comes before any item is opened, but the field itself was opened and is
    // therefore closed.
    EXPECT_EQ(log, (CallLog{"beginReadMultipleVariables(items,null)", "endReadMultipleVariables(254)"}));
    TestRecord* data = nullptr;
    size_t size = 0;
    // Detaches the array while the stack storage is still alive. The pointer and size handed back
    // are not used, and nothing has to be freed.
    records.detach(data, size);
}

}  // namespace

}  // namespace test_record_array_serialization
