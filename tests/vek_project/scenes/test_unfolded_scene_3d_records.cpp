// The records of the 3D unfolded data and the sequence entries: default
// records, the record arrays' growing and moving, the pose lists, an
// entry's writer and the sequence reader's closing up of absent items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/project/vek_scene_sequence_entry.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_project/scenes/vek_test_scene_3d_setup.h"
#include "vek_project/scenes/vek_unfolded_scene_containers.h"
#include "vek_project/vek_test_absent_items.h"
#include "vek_test_owned.h"

namespace test_unfolded_scene_3d_records {

using namespace vek;
using namespace vek_test;

// Typed on the number type, so each test of this suite runs once for float and once for double.
template <typename T>
class UnfoldedRecords3DTest : public testing::Test {
protected:
    // Made anew with the fixture for each test. The tests reach it as this->m_setup because the
    // base class depends on the type parameter.
    ElementSetup m_setup;
};

typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(UnfoldedRecords3DTest, NumberTypes);

// A record told apart by its kind and matrix; its pointers are bare.
template <typename T>
UnfoldedElement3DMetadata<T> markedRecord(uint32_t p_mark, IElement3D<T>* p_element)
{
    UnfoldedElement3DMetadata<T> record;
    // The mark goes into three places: the kind, the x translation and the clear rectangle's
    // height. For mark 7 all three are 7, so a record whose fields were moved only in part no
    // longer agrees with itself.
    record.m_kind = p_mark;
    record.m_element = p_element;
    record.m_matrix.setTranslation(Vector3<T>(static_cast<T>(p_mark), 0, 0));
    record.m_clearDepthRect = Rect<T>(-1, -1, 2, static_cast<T>(p_mark));
    record.m_clearDepthBuffer = 1;
    record.m_visible = 1;
    return record;
}

// Answers the kinds in array order and checks on the way that each record's three marks still
// agree. A default record passes as mark 0, since its kind, translation and height are all 0.
template <typename T>
std::vector<uint32_t> marksOf(Array<UnfoldedElement3DMetadata<T>>& p_records)
{
    std::vector<uint32_t> marks;
    for (size_t index = 0; index < p_records.getSize(); ++index) {
        const UnfoldedElement3DMetadata<T>& record = p_records.getData()[index];
        // Element 12 is where setTranslation put the x value in markedRecord.
        EXPECT_EQ(static_cast<T>(record.m_kind), record.m_matrix.getElement(12));
        EXPECT_EQ(static_cast<T>(record.m_kind), record.m_clearDepthRect.height);
        marks.push_back(record.m_kind);
    }
    return marks;
}

template <typename T>
void expectDefaultRecord(const UnfoldedElement3DMetadata<T>& p_record)
{
    EXPECT_EQ(0u, p_record.m_kind);
    EXPECT_EQ(nullptr, p_record.m_instance);
    EXPECT_EQ(nullptr, p_record.m_element);
    EXPECT_EQ(nullptr, p_record.m_parent);
    // Matrix and rectangle are compared with freshly made ones, so this check follows whatever
    // their default constructors set.
    EXPECT_TRUE(p_record.m_matrix == Matrix4x4<T>());
    EXPECT_TRUE(p_record.m_clearDepthRect == Rect<T>());
    EXPECT_EQ(0, p_record.m_clearDepthBuffer);
    EXPECT_EQ(nullptr, p_record.m_pose);
    EXPECT_EQ(0, p_record.m_visible);
}

// Growing keeps the records and adds default ones; erasing and inserting
// move the records that follow, whole; copies take no references.
TYPED_TEST(UnfoldedRecords3DTest, RecordArraysMoveWholeRecords)
{
    typedef TypeParam T;
    Owned<Element3D<T>> element(new Element3D<T>());
    struct Case {
        const char* m_what;
        std::vector<uint32_t> m_start;
        std::function<void(Array<UnfoldedElement3DMetadata<T>>&)> m_change;
        std::vector<uint32_t> m_marks;
    };
    // A plain pointer, so that the insert case can capture it by value and the records can hold it
    // without a reference.
    Element3D<T>* e = element.get();
    // Erasing one record at index 1 of 1 2 3 4 must bring 3 and 4 forward to give 1 3 4. Inserting
    // two at index 1 of 1 2 3 must push 2 and 3 back to give 1 7 8 2 3.
    const Case cases[] = {
        {"grow 3 to 5", {1, 2, 3}, [](Array<UnfoldedElement3DMetadata<T>>& p_a) { EXPECT_EQ(1, p_a.resize(5)); },
         {1, 2, 3, 0, 0}},
        {"erase 1 of 4", {1, 2, 3, 4},
         [](Array<UnfoldedElement3DMetadata<T>>& p_a) { EXPECT_EQ(1, p_a.erase(1, 1, 0)); }, {1, 3, 4}},
        {"insert 2 at 1 of 3", {1, 2, 3},
         [e](Array<UnfoldedElement3DMetadata<T>>& p_a) {
             // These records are gone when the lambda returns, while the marks are read after it,
             // so the array must hold copies of its own.
             const UnfoldedElement3DMetadata<T> added[2] = {markedRecord<T>(7, e), markedRecord<T>(8, e)};
             EXPECT_EQ(1, p_a.insert(added, 1, 2, 0));
         },
         {1, 7, 8, 2, 3}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        Array<UnfoldedElement3DMetadata<T>> records;
        for (uint32_t mark : item.m_start) {
            records.pushBack(markedRecord<T>(mark, e));
        }
        item.m_change(records);
        EXPECT_EQ(item.m_marks, marksOf(records));
        for (size_t index = 0; index < records.getSize(); ++index) {
            // The marks put in start at 1, so kind 0 can only be a record that resize added.
            if (records.getData()[index].m_kind == 0) {
                expectDefaultRecord(records.getData()[index]);
            } else {
                EXPECT_EQ(e, records.getData()[index].m_element);
            }
        }
    }
    // The arrays of the loop are gone by now. A count of 0 means the test's own reference alone,
    // so no record left one behind.
    EXPECT_EQ(0u, element->getReferenceCount());
    Array<UnfoldedElement3DMetadata<T>> empty;
    // Popping an empty array must answer a default record and leave the size at 0; an unsigned
    // size counted down from 0 would wrap to a huge number. The second form reports 0.
    expectDefaultRecord(empty.popBack());
    EXPECT_EQ(0u, empty.getSize());
    EXPECT_EQ(0u, empty.popBack(nullptr, 1));
}

// An empty pose list answers an empty default pose, and popping from it
// changes nothing with a warning; copies of poses share nothing.
TYPED_TEST(UnfoldedRecords3DTest, PoseListsCopyPosesAndWarnWhenEmpty)
{
    typedef TypeParam T;
    List<InstancePose3D<T>> poses;
    EXPECT_TRUE(poses.front().m_matrices.isEmpty());
    EXPECT_TRUE(poses.back().m_matrices.isEmpty());
    // Remembers where the log ends, so that the count below sees just the messages of the two pops
    // and not earlier text.
    const size_t logged = this->m_setup.logText().size();
    poses.popFront();
    poses.popBack();
    EXPECT_TRUE(poses.isEmpty());
    const std::string log = this->m_setup.logText().substr(logged);
    size_t warnings = 0;
    // Counts the message by searching again from one character after each hit until none is left.
    // Two pops must give two warnings.
    for (size_t at = log.find("Cannot pop further, the list is empty"); at != std::string::npos;
         at = log.find("Cannot pop further, the list is empty", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(2u, warnings) << log;
    EXPECT_NE(std::string::npos, log.find("WARN  project")) << log;

    Owned<Element3D<T>> a(new Element3D<T>());
    Owned<Element3D<T>> b(new Element3D<T>());
    Owned<Element3D<T>> c(new Element3D<T>());
    InstancePose3D<T> pose;
    Matrix4x4<T> matrix;
    for (Element3D<T>* element : {a.get(), b.get(), c.get()}) {
        // The size is read before the insert, so the matrices get x translations 0, 1 and 2 for a,
        // b and c. That is why c is looked up with 2 below.
        matrix.setTranslation(Vector3<T>(static_cast<T>(pose.m_matrices.getSize()), 0, 0));
        pose.m_matrices.insert(element, matrix);
    }
    poses.pushBack(pose);
    // With one entry both calls must answer the same object in the list, not copies of it.
    EXPECT_EQ(&poses.front(), &poses.back());
    // A default iterator points at no entry; removing it must be logged and leave the one pose in
    // place.
    typename List<InstancePose3D<T>>::iterator nowhere;
    poses.remove(nowhere);
    EXPECT_EQ(1u, poses.getSize());
    EXPECT_NE(std::string::npos, this->m_setup.logText().find("Unable to remove NULL entry from the list"));
    InstancePose3D<T>& copy = poses.back();
    // Stops the test if the copy is incomplete, because the next line uses the result of find
    // without a check.
    ASSERT_EQ(3u, copy.m_matrices.getSize());
    EXPECT_EQ(T(2), copy.m_matrices.find(c.get())->m_second.getElement(12));
    // Removes from the pose inside the list. The local pose must still hold three matrices, which
    // shows that the two maps are separate.
    copy.m_matrices.remove(a.get());
    EXPECT_EQ(3u, pose.m_matrices.getSize());
    EXPECT_EQ(0u, a->getReferenceCount());
    // Ends the life of the pose that copy refers to, so copy must not be used from here on.
    poses.clear();
    EXPECT_TRUE(poses.front().m_matrices.isEmpty());
}

// A default entry writes thirty-two zero digits in the 8-4-4-4-12 layout,
// an empty clip and three zero times, each an attribute.
TEST(SceneSequenceEntryTest, ADefaultEntryWritesZeroTexts)
{
    SceneSequenceEntry entry;
    RecordingValueSerializer recorder(false);
    bool_t flag = 0;
    ASSERT_EQ(1, entry.writeSerialized(&recorder, 0, flag));
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    // The whole vector is compared, so the order of the six calls is checked along with their
    // texts.
    EXPECT_EQ((std::vector<std::string>{"writeSingleStringVariable target=" + zero + " attr",
                                        "writeSingleStringVariable owner=" + zero + " attr",
                                        "writeSingleStringVariable clip= attr", "writeSingleDoubleVariable start=0 attr",
                                        "writeSingleDoubleVariable in=0 attr", "writeSingleDoubleVariable out=0 attr"}),
              recorder.m_calls);
}

// The lenient scan: the bytes the text gives, never past its length.
TEST(SceneSequenceEntryTest, TheGUIDScanStopsAtTheFirstCharacterOutOfPlace)
{
    struct Case {
        const char* m_text;
        size_t m_length;
        const char* m_guid;
    };
    // An odd last digit fills the high half of its byte in the text order shown: "abc" gives ab
    // 0c. "abcd" with length 3 must give the same, since the length and not the terminator ends
    // the scan. "g123" stops at once and leaves zeros.
    const Case cases[] = {
        {"ab", 2, "ab000000-0000-0000-0000-000000000000"},
        {"abc", 3, "ab0c0000-0000-0000-0000-000000000000"},
        {"abcd", 3, "ab0c0000-0000-0000-0000-000000000000"},
        {"0123abcd_", 9, "0123abcd-0000-0000-0000-000000000000"},
        {"0123abcd-", 9, "0123abcd-0000-0000-0000-000000000000"},
        {"g123", 4, "00000000-0000-0000-0000-000000000000"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_text);
        GUID_t guid;
        // Filled with 0x77 beforehand, so a byte that the scan fails to clear shows up as 77 in
        // the text.
        std::memset(guid.m_bytes, 0x77, sizeof guid.m_bytes);
        vek_scanGUIDPrefix(item.m_text, item.m_length, guid);
        EXPECT_STREQ(item.m_guid, vek_convertGUIDToString(guid).getData());
    }
    // A strict parse still refuses the short forms.
    GUID_t strict{};
    EXPECT_EQ(0, vek_parseGUID(strict, "ab"));
}

// Absent items take no entry; an absent sequence leaves the array alone.
TEST(SceneSequenceEntryTest, TheSequenceReaderClosesUpAbsentItems)
{
    AbsentSecondItemDeserializer deserializer("sequence");
    Array<SceneSequenceEntry> sequence;
    bool_t exists = 0;
    // Success and presence are separate answers: the call returns 1 here and also for the absent
    // sequence below, where exists becomes 0.
    ASSERT_EQ(1, vek_readSceneSequence(&deserializer, String("sequence"), exists, sequence));
    EXPECT_EQ(1, exists);
    EXPECT_EQ(2u, sequence.getSize());
    AbsentSecondItemDeserializer other("other");
    // Size 1 differs from both an emptied array and the two entries read above, so an unchanged
    // array can be told apart.
    sequence.resize(1);
    ASSERT_EQ(1, vek_readSceneSequence(&other, String("sequence"), exists, sequence));
    EXPECT_EQ(0, exists);
    EXPECT_EQ(1u, sequence.getSize());
}

}  // namespace test_unfolded_scene_3d_records
