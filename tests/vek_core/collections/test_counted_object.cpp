#include <gtest/gtest.h>

#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_counted_object {

using namespace vek;
using namespace vek_test;

class CountedObjectTest : public testing::Test {
protected:
    CountedObjectTest() : m_setup(true) { registerTestCountedClass(); }

    CoreSetup m_setup;
};

// The tallies follow creation, cloning, copying and destruction; the
// reference count reads as the number of owners.
TEST_F(CountedObjectTest, TalliesAndReferences)
{
    const CountedTally before = TestCounted::tally();
    TestCounted* object = new TestCounted(5, "five");
    EXPECT_EQ(object->references(), 1u);
    object->addRef();
    EXPECT_EQ(object->references(), 2u);
    IObject* clone = object->clone();
    TestCounted copy;
    copy.copyFromSameClass(object);
    copy.copyFromSameClass(&copy);
    EXPECT_EQ(copy.m_value, 5);
    EXPECT_EQ(TestCounted::tally().m_live, before.m_live + 3);
    EXPECT_EQ(TestCounted::tally().m_clones, before.m_clones + 1);
    // The clone's fill and the explicit copy; a copy from itself is none.
    EXPECT_EQ(TestCounted::tally().m_copies, before.m_copies + 2);
    clone->release();
    object->release();
    EXPECT_EQ(TestCounted::tally().m_live, before.m_live + 2);
    object->release();
    EXPECT_EQ(TestCounted::tally().m_live, before.m_live + 1);
    EXPECT_EQ(TestCounted::tally().m_destroyed, before.m_destroyed + 2);
}

// Saved and loaded in every encoding, it comes back with its class, GUID
// and values.
TEST_F(CountedObjectTest, RoundTripsInEveryEncoding)
{
    Owned<TestCounted> object(new TestCounted(-7, "a <label> \"quoted\""));
    GUID_t guid{};
    guid.m_bytes[3] = 0x42;
    object->setGUID(guid);
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Array<unsigned char> data;
        ASSERT_EQ(vek_saveToData(object.get(), data, String(format), 0, String()), 1);
        Owned<IObject> loaded(vek_loadFromData(data, String(format), String()));
        TestCounted* counted = dynamic_cast<TestCounted*>(loaded.get());
        ASSERT_NE(counted, nullptr);
        EXPECT_TRUE(counted->peekGUID() == guid);
        EXPECT_EQ(counted->m_value, -7);
        EXPECT_EQ(counted->m_label, "a <label> \"quoted\"");
    }
}

}  // namespace test_counted_object
