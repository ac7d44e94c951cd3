#include "vek_common/serialization/vek_load_budget.h"

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_test_null_objects.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace test_load_budget {

namespace {

using namespace vek;
using vek_test::LogCapture;


class ReleasedObject : public vek_test::NullObject {
public:
    void onCall(const char* p_operation) const override { m_releases += std::string(p_operation) == "release"; }
    mutable int m_releases = 0;
};

}  // namespace

// File loads and bytes read are counted over the outermost scope and every
// scope nested in it, up to the limit exactly; the next outermost scope
// starts again.
TEST(LoadBudgetScopeTest, LoadsAndBytesAreCountedPerTopLevelLoad)
{
    LogCapture log;
    ReleasedObject object;
    {
        LoadBudget load;
        EXPECT_TRUE(load.isOutermost());
        EXPECT_TRUE(load.countBytesRead(VEK_MAX_BYTES_READ_PER_LOAD - 1, "/a.raw"));
        {
            LoadBudget nested;
            EXPECT_FALSE(nested.isOutermost());
            EXPECT_TRUE(nested.countBytesRead(1, "/b.raw"));
            EXPECT_FALSE(nested.countBytesRead(1, "/c.raw"));
            // Spent: the result of the nested load is dropped without a line.
            EXPECT_EQ(nested.finish(&object, "file: /b.raw"), nullptr);
        }
        EXPECT_EQ(load.finish(nullptr, "file: /a.raw"), nullptr);
    }
    EXPECT_EQ(object.m_releases, 1);
    EXPECT_TRUE(log.contains("Unable to load file: /c.raw: its 1 bytes are more than one load may still read "
                             "(0 of 4294967296)"));
    EXPECT_FALSE(log.contains("/b.raw: what it refers to"));
    EXPECT_TRUE(log.contains("Unable to load file: /a.raw: what it refers to exceeds the budget of one load"));

    {
        LoadBudget load;
        EXPECT_TRUE(load.isOutermost());
        EXPECT_TRUE(load.countBytesRead(VEK_MAX_BYTES_READ_PER_LOAD, "/d.raw"));
        for (uint32_t count = 0; count < VEK_MAX_FILE_LOADS_PER_LOAD; ++count) {
            ASSERT_TRUE(load.countFileLoad("/d.raw"));
        }
        EXPECT_EQ(load.finish(&object, "file: /d.raw"), &object);
        EXPECT_FALSE(load.countFileLoad("/e.raw"));
        // Spent: nothing more is counted, not even what would fit.
        EXPECT_FALSE(load.takeDecompressed(0, "zip"));
    }
    EXPECT_TRUE(log.contains("Unable to load file: /e.raw: one load may load at most 16384 files"));
    EXPECT_EQ(object.m_releases, 1);
}

// What one load may decompress: the ratio times its input plus the floor,
// summed over every decompression in it. Input is what the outermost scope
// is handed and what any scope reads from files.
TEST(LoadBudgetScopeTest, DecompressionIsBoundedByTheInputOfTheLoad)
{
    LogCapture log;
    struct Case {
        const char* m_name;
        uint64_t m_outsideInput;
        uint64_t m_nestedOutsideInput;
        uint64_t m_nestedBytesRead;
        uint64_t m_allowed;
    };
    const uint64_t ratio = VEK_MAXIMUM_DECOMPRESSION_RATIO;
    const uint64_t floor = VEK_DECOMPRESSION_FLOOR_PER_LOAD;
    const Case cases[] = {
        {"no input", 0, 0, 0, floor},
        {"data of the load", 1000, 0, 0, floor + 1000 * ratio},
        {"decompressed data of a nested load", 0, 1000, 0, floor},
        {"file read by a nested load", 10, 0, 1000, floor + 1010 * ratio},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        LoadBudget load;
        load.countOutsideInput(entry.m_outsideInput);
        LoadBudget nested;
        nested.countOutsideInput(entry.m_nestedOutsideInput);
        EXPECT_TRUE(nested.countBytesRead(entry.m_nestedBytesRead, "/f.raw"));
        EXPECT_TRUE(load.takeDecompressed(entry.m_allowed - 5, "zip"));
        EXPECT_FALSE(nested.takeDecompressed(6, "lz4"));
        EXPECT_EQ(nested.finish(nullptr, "data"), nullptr);
    }
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        LoadBudget load;
        load.countOutsideInput(entry.m_outsideInput);
        LoadBudget nested;
        nested.countOutsideInput(entry.m_nestedOutsideInput);
        EXPECT_TRUE(nested.countBytesRead(entry.m_nestedBytesRead, "/f.raw"));
        EXPECT_TRUE(load.takeDecompressed(entry.m_allowed - 5, "zip"));
        EXPECT_TRUE(nested.takeDecompressed(5, "lz4"));
        ReleasedObject object;
        EXPECT_EQ(load.finish(&object, "data"), &object);
    }
    EXPECT_TRUE(log.contains("The object cannot be deserialized from data in lz4: 6 decompressed bytes are more "
                             "than one load may decompress (5 bytes left for 0 bytes of input)"));
}

}  // namespace test_load_budget
