// The GUID reference, ResourceID array and aspect-variable array fields as a
// recording serializer sees them (declarations, items, closing after a
// failure), and their readers on absent fields and items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_test_null_objects.h"
#include "vek_test_recording_serializer.h"

namespace test_reference_array_fields {

using namespace vek;
using vek_test::EntryRecordingSerializer;

// The byte goes to both ends and the other fourteen stay zero, so GUIDs from different bytes
// differ at the first and the last position. guidOf(0) is the all-zero GUID.
GUID_t guidOf(uint8_t p_byte)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_byte;
    guid.m_bytes[15] = p_byte;
    return guid;
}

// The characters are copied into the std::string before the temporary String is destroyed at the
// end of the return statement. Expected entries are built with this, so no test spells out the
// text form of a GUID.
std::string guidTextOf(uint8_t p_byte) { return vek_convertGUIDToString(guidOf(p_byte)).getData(); }

// "speed" (an int32 value), "bare" (no value) and a null entry.
struct Variables {
    // The member initializers below have already created both variables when this body runs. The
    // check on setValue is an EXPECT because the fatal ASSERT macros cannot be used in a
    // constructor.
    Variables()
    {
        m_speed->setName(String("speed"));
        VariableDescriptor* descriptor = new VariableDescriptor(VEK_VARIABLE_INT32, VEK_VARIABLE_CATEGORY_SCALAR, 0);
        m_speed->setVariableDescriptor(descriptor);
        // Gives up the reference held since creation, now that the variable has the descriptor.
        // The value further down is handed over without such a release.
        descriptor->release();
        VariableValue* value = new VariableValue(VEK_VARIABLE_INT32);
        value->setValueInt32(5);
        EXPECT_EQ(1, m_speed->setValue(value));
        m_bare->setName(String("bare"));
    }
    // Releases the references that the member initializers created, one for each variable.
    ~Variables()
    {
        m_speed->release();
        m_bare->release();
    }

    AspectVariable* m_speed = new AspectVariable();
    AspectVariable* m_bare = new AspectVariable();
};

// One table row: a name for the failure trace, the write under test, and the entries it must
// record, in exact order. The write may run many times, each time with a fresh serializer, so it
// must not change the fixture.
struct WriteCase {
    const char* m_name;
    std::function<bool_t(ISerializer*)> m_write;
    std::vector<std::string> m_entries;
};

class ReferenceArrayFields : public testing::Test {
protected:
    bool_t m_flag = 0;
    ObjectGUIDReference m_reference;
    // The first image has a sub data ID of its own and the second has none. The GUID bytes 1 and 2
    // tell them apart in recorded text.
    const ResourceID m_images[2] = {ResourceID(guidOf(1), 3), ResourceID(guidOf(2), VEK_SUB_DATA_ID_NONE)};
    Variables m_variables;
};

// Each pass has to declare the item structure before the header of the field that uses it. Arrays
// without a usable item still write their field header, just with no structure before it.
TEST_F(ReferenceArrayFields, HeaderPassesDeclareTheStructuresOnceAndTheFields)
{
    AspectVariable* nullFirst[2] = {nullptr, m_variables.m_bare};
    AspectVariable* onlyNull[1] = {nullptr};
    const std::vector<WriteCase> cases = {
        {"reference",
         [&](ISerializer* s) {
             return vek_writeStructureFieldHeader(s, String("aspectTemplate"), m_reference, m_flag);
         },
         {"struct ObjectGUIDReference", "header string guidRef", "end struct",
          "header aspectTemplate 254/0 ObjectGUIDReference"}},
        {"two ResourceID arrays in one stream",
         [&](ISerializer* s) {
             // Every item opens the structure, but only the first opening is followed by its
             // fields and an end. So the two images record one full declaration and one bare
             // "struct ResourceID" before their header, and the single icon records one more bare
             // line before its own.
             return vek_writeResourceIDArrayHeader(s, String("images"), 2, m_images, m_flag) &&
                    vek_writeResourceIDArrayHeader(s, String("icons"), 1, m_images, m_flag);
         },
         {"struct ResourceID", "header string guidRef", "header uint32 subDataID", "end struct", "struct ResourceID",
          "header images 253/254 ResourceID", "struct ResourceID", "header icons 253/254 ResourceID"}},
        {"empty ResourceID array",
         [&](ISerializer* s) { return vek_writeResourceIDArrayHeader(s, String("images"), 0, m_images, m_flag); },
         {"header images 253/254 ResourceID"}},
        {"null ResourceID items with a count",
         [&](ISerializer* s) { return vek_writeResourceIDArrayHeader(s, String("images"), 3, nullptr, m_flag); },
         {"header images 253/254 ResourceID"}},
        // The null item declares nothing: the structure comes from the next.
        {"aspect variables, a null one first",
         [&](ISerializer* s) { return vek_writeAspectVariablesHeader(s, String("vars"), 2, nullFirst, m_flag); },
         {"struct AspectVariable*", "header string name", "header value 254/0 VariableValue", "end struct",
          "header vars 253/254 AspectVariable*"}},
        {"only a null aspect variable",
         [&](ISerializer* s) { return vek_writeAspectVariablesHeader(s, String("vars"), 1, onlyNull, m_flag); },
         {"header vars 253/254 AspectVariable*"}},
        {"null aspect-variable items with a count",
         [&](ISerializer* s) { return vek_writeAspectVariablesHeader(s, String("vars"), 2, nullptr, m_flag); },
         {"header vars 253/254 AspectVariable*"}},
    };
    for (const WriteCase& testCase : cases) {
        SCOPED_TRACE(testCase.m_name);
        // A new recorder for each case keeps a structure declared in one case from shortening the
        // declaration expected in the next.
        EntryRecordingSerializer serializer(1);
        serializer.m_declareOnce = 1;
        EXPECT_EQ(1, testCase.m_write(&serializer));
        EXPECT_EQ(testCase.m_entries, serializer.m_entries);
    }
}

// The value passes of a binary encoding, and every failing entry of them:
// false, with nothing but closings after it and every opened part closed.
TEST_F(ReferenceArrayFields, ValuePassesWriteTheItemsAndCloseWhatAFailureLeftOpen)
{
    m_reference.setGUID(guidOf(7));
    // The null comes second here. It still takes its place in the array, as an item with an empty
    // type name and nothing between its opening and its end, so the count stays 2. The variable
    // without a value likewise writes an empty "value" part.
    AspectVariable* variables[2] = {m_variables.m_bare, nullptr};
    const std::vector<WriteCase> cases = {
        {"reference", [&](ISerializer* s) { return vek_writeStructureField(s, String("aspectTemplate"), m_reference); },
         {"begin aspectTemplate", "string guidRef=" + guidTextOf(7) + " attribute", "end"}},
        {"ResourceID array", [&](ISerializer* s) { return vek_writeResourceIDArray(s, String("images"), 1, m_images); },
         {"array images 1/254", "item 0", "string guidRef=" + guidTextOf(1) + " attribute",
          "uint32 subDataID=3 attribute", "end item", "end array"}},
        {"empty ResourceID array",
         [&](ISerializer* s) { return vek_writeResourceIDArray(s, String("images"), 0, m_images); },
         {"array images 0/254", "end array"}},
        {"null ResourceID items with a count",
         [&](ISerializer* s) { return vek_writeResourceIDArray(s, String("images"), 3, nullptr); },
         {"array images 0/254", "end array"}},
        {"aspect variables with a null one",
         [&](ISerializer* s) { return vek_writeAspectVariables(s, String("vars"), 2, variables); },
         {"array vars 2/254", "item 0 AspectVariable", "string name=bare attribute", "begin value ", "end",
          "end item", "item 1 ", "end item", "end array"}},
        {"null aspect-variable items with a count",
         [&](ISerializer* s) { return vek_writeAspectVariables(s, String("vars"), 2, nullptr); },
         {"array vars 0/254", "end array"}},
    };
    // Openings are matched by prefix because they carry names and counts, closings by the whole
    // entry. A prefix match on "end" would also count "end item" and "end array" as closing a
    // "begin".
    const std::pair<std::string, std::string> parts[] = {{"array ", "end array"}, {"item ", "end item"},
                                                         {"begin ", "end"}};
    for (const WriteCase& testCase : cases) {
        SCOPED_TRACE(testCase.m_name);
        EntryRecordingSerializer full(1);
        // Fatal on failure, since the entries recorded here supply the positions for the failing
        // runs.
        ASSERT_EQ(1, testCase.m_write(&full));
        EXPECT_EQ(testCase.m_entries, full.m_entries);
        for (size_t index = 0; index < full.m_entries.size(); ++index) {
            // rfind with position 0 tests only the start of the string. Closings are not chosen as
            // failure points.
            if (full.m_entries[index].rfind("end", 0) == 0) {
                continue;
            }
            SCOPED_TRACE(full.m_entries[index]);
            EntryRecordingSerializer failing(1);
            // An index from the full record can serve as the failure point because both runs write
            // the same entries up to there.
            failing.m_failAt = static_cast<int>(index);
            EXPECT_EQ(0, testCase.m_write(&failing));
            for (size_t later = index + 1; later < failing.m_entries.size(); ++later) {
                EXPECT_EQ(0u, failing.m_entries[later].rfind("end", 0)) << failing.m_entries[later];
            }
            // The failing opening itself leaves nothing to close.
            for (const auto& part : parts) {
                // Balance for one kind of part. In the ResourceID array, a failure at the string
                // (entry 2) leaves the array and item 0 open, so both closings must follow. A
                // failure at "item 0" (entry 1) must be followed by "end array" alone, as an "end
                // item" would bring the item count to -1.
                int open = 0;
                for (size_t at = 0; at < failing.m_entries.size(); ++at) {
                    const std::string& entry = failing.m_entries[at];
                    if (entry.rfind(part.first, 0) == 0 && at != index) {
                        ++open;
                    } else if (entry == part.second) {
                        --open;
                    }
                }
                EXPECT_EQ(0, open) << part.first;
            }
        }
    }
}

// Serves one field of stored ResourceIDs (a GUID byte per item, 0 for an
// absent item); the item m_failItem fails its read. Counts what is open.
class ItemsDeserializer : public vek_test::NullDeserializer {
public:
    // Absent but successful: a missing field is no read error. This holds whatever m_found says,
    // which governs only the array fields.
    bool_t beginReadSingleVariable(const String&, bool_t& p_exists) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t beginReadMultipleVariables(const String&, bool_t& p_exists, uint8_t*) override
    {
        p_exists = m_found;
        // Only a field that was found counts as open. A reader that ends an absent one drives
        // m_open below zero.
        m_open += m_found;
        return 1;
    }
    void endReadMultipleVariables(uint8_t) override { --m_open; }
    uint32_t getNumberOfItems() override { return static_cast<uint32_t>(m_items.size()); }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        // Remembered because the string read that follows gets no index and has to look up its
        // byte through this one.
        m_item = static_cast<int>(p_index);
        p_exists = m_items[p_index] != 0;
        // An absent item is not opened, so the reader must not end it. The index has to be below
        // the size of m_items, since the access is unchecked.
        m_open += p_exists;
        return 1;
    }
    void endReadSingleVariableItem() override { --m_open; }
    bool_t readSingleStringVariable(const String&, bool_t& p_exists, String& p_value,
                                    ValueTextConverter<String>) override
    {
        // The item is already open at this point, so the reader has to close both it and the field
        // after the failure. p_exists and p_value stay untouched.
        if (m_item == m_failItem) {
            return 0;
        }
        p_exists = 1;
        p_value = vek_convertGUIDToString(guidOf(m_items[m_item]));
        return 1;
    }
    bool_t readSingleUInt32Variable(const String&, bool_t& p_exists, uint32_t&, ValueTextConverter<uint32_t>) override
    {
        // With the sub data ID reported absent, items that were read keep VEK_SUB_DATA_ID_NONE,
        // which guidBytes checks.
        p_exists = 0;
        return 1;
    }

    bool_t m_found = 1;
    std::vector<uint8_t> m_items;
    // -1 matches no item index, so by default no item read fails. Outside an item m_item is -1 as
    // well, and a string read there returns 0.
    int m_failItem = -1;
    int m_item = -1;
    // Fields and items share this one counter: 0 means balanced, above 0 something left open,
    // below 0 something ended without being opened.
    int m_open = 0;
};

// Reduces each item to its first GUID byte, so an array compares directly with the bytes given to
// the deserializer. A default item gives 0, the same number that marks an absent item there.
std::vector<int> guidBytes(const Array<ResourceID>& p_items)
{
    std::vector<int> bytes;
    for (size_t index = 0; index < p_items.getSize(); ++index) {
        EXPECT_EQ(VEK_SUB_DATA_ID_NONE, p_items.m_data[index].m_subDataID);
        bytes.push_back(p_items.m_data[index].m_guid.m_bytes[0]);
    }
    return bytes;
}

TEST(ReferenceArrayFieldReads, AMissingFieldLeavesTheTargetAndReportsItAbsent)
{
    ItemsDeserializer deserializer;
    deserializer.m_found = 0;
    ObjectGUIDReference reference;
    // The targets start with recognizable contents, so a reader that resets them before finding
    // the field absent is caught.
    reference.setGUID(guidOf(9));
    Array<ResourceID> images;
    images.pushBack(ResourceID(guidOf(4), 2));
    Array<AspectVariable*> variables;
    // Preset to 1 so that the zeros checked below must have been written by the readers.
    bool_t exists[3] = {1, 1, 1};
    EXPECT_EQ(1, vek_readStructureField(&deserializer, String("aspectTemplate"), exists[0], reference));
    EXPECT_EQ(1, vek_readResourceIDs(&deserializer, String("cellImages"), exists[1], images));
    EXPECT_EQ(1, vek_readAspectVariables(&deserializer, String("vars"), exists[2], variables));
    EXPECT_EQ(0, exists[0] + exists[1] + exists[2]);
    EXPECT_TRUE(reference.getGUID() == guidOf(9));
    ASSERT_EQ(1u, images.getSize());
    EXPECT_TRUE(images.m_data[0].m_guid == guidOf(4));
    EXPECT_EQ(2u, images.m_data[0].m_subDataID);
    EXPECT_EQ(0u, variables.getSize());
}

TEST(ReferenceArrayFieldReads, AnAbsentMiddleItemKeepsItsPlaceAsADefault)
{
    ItemsDeserializer deserializer;
    // Items 1 and 3 are absent. The one at the end shows that the array takes its size from the
    // item count and not from the last item present.
    deserializer.m_items = {1, 0, 3, 0};
    Array<ResourceID> images;
    // This earlier item must be gone after the read: a found field replaces the contents instead
    // of appending to them.
    images.pushBack(ResourceID(guidOf(8), 1));
    bool_t exists = 0;
    ASSERT_EQ(1, vek_readResourceIDs(&deserializer, String("cellImages"), exists, images));
    EXPECT_EQ(1, exists);
    EXPECT_EQ((std::vector<int>{1, 0, 3, 0}), guidBytes(images));
    EXPECT_EQ(0, deserializer.m_open);
}

TEST(ReferenceArrayFieldReads, AFailingItemKeepsTheItemsBeforeIt)
{
    ItemsDeserializer deserializer;
    deserializer.m_items = {1, 0, 3, 4};
    // Item 2 opens and then fails on its GUID. Items 0 and 1 remain, the absent one as a default,
    // while the failing item and item 3 leave no entry.
    deserializer.m_failItem = 2;
    Array<ResourceID> images;
    bool_t exists = 0;
    EXPECT_EQ(0, vek_readResourceIDs(&deserializer, String("cellImages"), exists, images));
    EXPECT_EQ((std::vector<int>{1, 0}), guidBytes(images));
    EXPECT_EQ(0, deserializer.m_open);
}

// The storage steps of a ResourceID array: new items are defaults and a
// reallocation keeps the first ones.
TEST(ResourceIDItemBlocks, NewItemsAreDefaultsAndAReallocationKeepsTheFirstOnes)
{
    GUID_t guid{};
    // Sixteen different bytes, so a copy that moves or drops one does not compare equal.
    ASSERT_TRUE(vek_parseGUID(guid, "0f0e0d0c-0b0a-0908-0706-050403020100"));
    ResourceID* block = vek_allocateResourceIDItems(nullptr, 3);
    ASSERT_NE(nullptr, block);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(GUID_t{}, block[i].m_guid);
        EXPECT_EQ(VEK_SUB_DATA_ID_NONE, block[i].m_subDataID);
        // The sub data ID records the item's own index, which shows after a reallocation whether
        // items kept their order.
        block[i] = ResourceID(guid, uint32_t(i));
    }
    // Growing from 3 to 5 must keep items 0 to 2 with their IDs and make items 3 and 4 defaults.
    // The result replaces the old pointer, which must not be used afterwards.
    block = vek_reallocateResourceIDItems(nullptr, block, 3, 5);
    ASSERT_NE(nullptr, block);
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(i < 3 ? guid : GUID_t{}, block[i].m_guid) << i;
        EXPECT_EQ(i < 3 ? i : VEK_SUB_DATA_ID_NONE, block[i].m_subDataID) << i;
    }
    block = vek_reallocateResourceIDItems(nullptr, block, 5, 2);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(1u, block[1].m_subDataID);
    // The count is the one from the last reallocation, 2, not the earlier 3 or 5.
    vek_destroyResourceIDItems(nullptr, block, 2);
    // Zero items give a null block, so null means a failed allocation only when the count is above
    // zero.
    EXPECT_EQ(nullptr, vek_allocateResourceIDItems(nullptr, 0));

    // The array takes its storage through them.
    Array<ResourceID> items;
    items.resize(4);
    EXPECT_EQ(VEK_SUB_DATA_ID_NONE, items.getData()[3].m_subDataID);
}

}  // namespace test_reference_array_fields
