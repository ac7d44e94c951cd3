// Reading slot arrays of records: absent items keep their position, and a
// stored item count past the slot limit is refused.
#include <gtest/gtest.h>

#include <set>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_graphics/attributes/vek_attribute_slot_fields.h"
#include "vek_test_null_objects.h"

namespace test_attribute_slot_fields {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kSlotGUIDText = "03040506-0708-090a-0b0c-0d0e0f101112";

// An array field of m_count items of which those in m_absent are absent;
// each present item holds the GUID above.
class SlotItemsDeserializer : public NullDeserializer {
public:
    bool_t beginReadMultipleVariables(const String&, bool_t& p_exists, uint8_t*) override
    {
        p_exists = 1;
        return 1;
    }
    uint32_t getNumberOfItems() override { return m_count; }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        p_exists = m_absent.count(p_index) == 0 ? 1 : 0;
        return 1;
    }
    bool_t readSingleStringVariable(const String&, bool_t& p_exists, String& p_value,
                                    ValueTextConverter<String>) override
    {
        p_exists = 1;
        p_value = String(kSlotGUIDText);
        return 1;
    }

    uint32_t m_count = 0;
    std::set<uint32_t> m_absent;
};

}  // namespace

TEST(AttributeSlotFields, AbsentItemsKeepTheirPositionAsEmptyEntries)
{
    SlotItemsDeserializer deserializer;
    deserializer.m_count = 4;
    deserializer.m_absent = {0, 2};
    Array<ObjectGUIDReference> slots;
    ASSERT_EQ(1, vek_readSlotRecords(&deserializer, String("textureSlots"), slots));
    ASSERT_EQ(4u, slots.getSize());
    const bool present[] = {false, true, false, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(present[i], slots.m_data[i].getGUID() != GUID_t{}) << i;
    }
}

TEST(AttributeSlotFields, ACountPastTheSlotLimitIsRefused)
{
    SlotItemsDeserializer deserializer;
    deserializer.m_count = 0xFFFFFFFFu;
    Array<ObjectGUIDReference> slots;
    LogCapture log;
    EXPECT_EQ(0, vek_readSlotRecords(&deserializer, String("textureSlots"), slots));
    EXPECT_TRUE(log.contains("Too many items in textureSlots"));
    EXPECT_EQ(0u, slots.getSize());
}

}  // namespace test_attribute_slot_fields
