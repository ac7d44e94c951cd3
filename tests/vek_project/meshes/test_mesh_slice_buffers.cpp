// The slice's buffer state: device buffer references, the two rebuild flags
// with the object's changed flag, and the 18 changed-range lists.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "vek_project/meshes/vek_test_mesh_setup.h"

namespace test_mesh_slice_buffers {

using namespace vek;
using namespace vek_test;

// Exercises the part of a slice that tells a renderer what to upload again: the changed-range
// lists, the vertex and index rebuild flags, and the references to device buffers. The lists are
// reached through a table of lambdas, so one loop can put every list through the same steps and a
// failure names the list. The flag tests rely on the difference between setChanged, which can
// empty the lists, and the two single flag setters, which leave them alone. The buffer test
// follows reference counts through get, set, replacement and destruction.
typedef MeshSlice3D<float> Slice;

// The three operations of one list.
struct RangeList {
    // Made from the macro arguments, such as "FogCoords" or "TexCoords 3", and used only in traces
    // and failure messages.
    const char* m_name;
    std::function<const MeshSliceChangedRanges*(Slice&)> m_get;
    std::function<MeshSliceChangedRanges*(Slice&)> m_getMutable;
    std::function<void(Slice&)> m_clear;
};

// Token pasting builds the three method names, so p_name must be spelled exactly as in the slice:
// FogCoords gives getFogCoordsChangedRanges, getMutableFogCoordsChangedRanges and
// clearFogCoordsChangedRanges.
#define VEK_TEST_LIST(p_name)                                                                       \
    RangeList{#p_name, [](Slice& s) { return s.get##p_name##ChangedRanges(); },                     \
              [](Slice& s) { return s.getMutable##p_name##ChangedRanges(); },                       \
              [](Slice& s) { s.clear##p_name##ChangedRanges(); }}
// The same for channels with several sets. The set is pasted into the lambda bodies as a literal,
// so the lambdas need no capture.
#define VEK_TEST_SET_LIST(p_name, p_set)                                                            \
    RangeList{#p_name " " #p_set, [](Slice& s) { return s.get##p_name##ChangedRanges(p_set); },     \
              [](Slice& s) { return s.getMutable##p_name##ChangedRanges(p_set); },                  \
              [](Slice& s) { s.clear##p_name##ChangedRanges(p_set); }}

// Every list in the order the changed flag empties them.
std::vector<RangeList> allLists()
{
    // Four single lists, two color sets, fog, eight tex coord sets and three bone lists: 4 + 2 + 1
    // + 8 + 3 = 18. Another test picks entries by position, so a new list shifts which ones it
    // covers.
    return {VEK_TEST_LIST(Vertices),      VEK_TEST_LIST(Normals),       VEK_TEST_LIST(Tangents),
            VEK_TEST_LIST(Bitangents),    VEK_TEST_SET_LIST(Colors, 0), VEK_TEST_SET_LIST(Colors, 1),
            VEK_TEST_LIST(FogCoords),     VEK_TEST_SET_LIST(TexCoords, 0), VEK_TEST_SET_LIST(TexCoords, 1),
            VEK_TEST_SET_LIST(TexCoords, 2), VEK_TEST_SET_LIST(TexCoords, 3), VEK_TEST_SET_LIST(TexCoords, 4),
            VEK_TEST_SET_LIST(TexCoords, 5), VEK_TEST_SET_LIST(TexCoords, 6), VEK_TEST_SET_LIST(TexCoords, 7),
            VEK_TEST_LIST(BoneWeights),   VEK_TEST_LIST(BoneIndices),   VEK_TEST_LIST(BoneTotals)};
}

// Each list is its own: made on first mutable use, kept by its clear.
TEST(MeshSliceBuffers, EachRangeListIsMadeOnceAndEmptiedInPlace)
{
    // Declared before the slice so that it is destroyed after it.
    MeshSetup setup;
    Owned<Slice> slice(new Slice());
    const std::vector<RangeList> lists = allLists();
    ASSERT_EQ(18u, lists.size());
    std::vector<const MeshSliceChangedRanges*> made;
    for (const RangeList& list : lists) {
        SCOPED_TRACE(list.m_name);
        EXPECT_EQ(nullptr, list.m_get(*slice.get()));
        // Clearing a list that was never made must not make it, hence the second null check.
        list.m_clear(*slice.get());
        EXPECT_EQ(nullptr, list.m_get(*slice.get()));
        MeshSliceChangedRanges* ranges = list.m_getMutable(*slice.get());
        ASSERT_NE(nullptr, ranges);
        EXPECT_EQ(ranges, list.m_getMutable(*slice.get()));
        EXPECT_EQ(ranges, list.m_get(*slice.get()));
        // The pointer is compared with those of all earlier lists, so two accessors that reach the
        // same storage would show up here.
        for (const MeshSliceChangedRanges* other : made) {
            EXPECT_NE(other, ranges);
        }
        made.push_back(ranges);
        // Gives the list two entries, so that the size of 0 after the clear is a real change.
        ranges->resize(2);
        ranges->m_data[1] = Pair<uint32_t, uint32_t>(4, 3);
        list.m_clear(*slice.get());
        // The same pointer after the clear means that a caller may keep it across clears.
        EXPECT_EQ(ranges, list.m_get(*slice.get()));
        EXPECT_EQ(0u, ranges->m_size);
    }
    // 2 and 8 are the first indices past the last set. Even the mutable getters answer null there
    // instead of making a list, and the two clears below only have to return.
    EXPECT_EQ(nullptr, slice->getColorsChangedRanges(2));
    EXPECT_EQ(nullptr, slice->getMutableColorsChangedRanges(2));
    EXPECT_EQ(nullptr, slice->getTexCoordsChangedRanges(8));
    EXPECT_EQ(nullptr, slice->getMutableTexCoordsChangedRanges(8));
    slice->clearColorsChangedRanges(2);
    slice->clearTexCoordsChangedRanges(8);
}

// false empties the lists that exist and creates none; true keeps them.
TEST(MeshSliceBuffers, TheChangedFlagSetsBothFlagsAndFalseEmptiesTheLists)
{
    MeshSetup setup;
    const std::vector<RangeList> lists = allLists();
    // Steps of 5 make one list per round at positions 0, 5, 10 and 15: Vertices, Colors 1,
    // TexCoords 3 and BoneWeights.
    for (size_t made = 0; made < lists.size(); made += 5) {
        Owned<Slice> slice(new Slice());
        lists[made].m_getMutable(*slice.get())->resize(1);
        slice->setChanged(1);
        EXPECT_EQ(1u, lists[made].m_get(*slice.get())->m_size);
        EXPECT_EQ(1, slice->isChanged());
        slice->setChanged(0);
        EXPECT_EQ(0, slice->isVertexBufferChanged());
        EXPECT_EQ(0, slice->isIndexBufferChanged());
        EXPECT_EQ(0, slice->isChanged());
        // Looks at all lists, not just the one made: emptying them through the mutable getters
        // would leave new, empty lists behind.
        for (size_t index = 0; index < lists.size(); ++index) {
            const MeshSliceChangedRanges* ranges = lists[index].m_get(*slice.get());
            if (index == made) {
                ASSERT_NE(nullptr, ranges);
                EXPECT_EQ(0u, ranges->m_size);
            } else {
                EXPECT_EQ(nullptr, ranges) << lists[index].m_name;
            }
        }
        slice->setChanged(1);
        EXPECT_EQ(1, slice->isVertexBufferChanged());
        EXPECT_EQ(1, slice->isIndexBufferChanged());
    }
}

// The object counts as changed while either flag is set; the lists stay.
TEST(MeshSliceBuffers, EachRebuildFlagKeepsTheObjectChanged)
{
    MeshSetup setup;
    Owned<Slice> slice(new Slice());
    // A new slice starts with both flags set, as nothing has been uploaded yet.
    EXPECT_EQ(1, slice->isVertexBufferChanged());
    EXPECT_EQ(1, slice->isIndexBufferChanged());
    slice->getMutableVerticesChangedRanges()->resize(1);
    slice->setChanged(1);
    // Lowers one flag at a time: with only the index flag left the object is still changed, and
    // with neither it is not.
    slice->setVertexBufferChanged(0);
    EXPECT_EQ(0, slice->isVertexBufferChanged());
    EXPECT_EQ(1, slice->isChanged());
    slice->setIndexBufferChanged(0);
    EXPECT_EQ(0, slice->isChanged());
    slice->setIndexBufferChanged(1);
    EXPECT_EQ(1, slice->isChanged());
    // The entry outlives the moment when both flags were 0, whereas setChanged(0) would have
    // emptied the list.
    EXPECT_EQ(1u, slice->getVerticesChangedRanges()->m_size);
}

// A get with addRef adds one reference, without none; a set references the
// new buffer before it releases the old, so setting the held one again keeps
// it alive; destruction gives both back.
TEST(MeshSliceBuffers, DeviceBuffersAreHeldWithOneReference)
{
    MeshSetup setup;
    Owned<Slice> slice(new Slice());
    EXPECT_EQ(nullptr, slice->getDeviceVertexBuffer(1));
    // The count leaves out the first reference: a new buffer held by the test alone stands at 0,
    // and at 1 once the slice holds it too.
    TestVertexBuffer* first = new TestVertexBuffer();
    TestVertexBuffer* second = new TestVertexBuffer();
    TestIndexBuffer* indices = new TestIndexBuffer();
    slice->setDeviceVertexBuffer(first);
    slice->setDeviceIndexBuffer(indices);
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(first, slice->getDeviceVertexBuffer(0));
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(first, slice->getDeviceVertexBuffer(1));
    EXPECT_EQ(2u, first->getReferenceCount());
    // Gives back the reference that the get with addRef took, which returns the count to 1.
    first->release();
    EXPECT_EQ(indices, slice->getDeviceIndexBuffer(1));
    EXPECT_EQ(2u, indices->getReferenceCount());
    indices->release();

    // The slice holds the only reference of its buffer: setting it again
    // must not destroy it.
    first->release();
    // The inner get passes 0 and adds nothing, so the count goes from 0 to 1 and back to 0.
    slice->setDeviceVertexBuffer(slice->getDeviceVertexBuffer(0));
    EXPECT_EQ(0u, slice->getDeviceVertexBuffer(0)->getReferenceCount());
    // The slice gives up the last reference to the first buffer here, so that pointer must not be
    // used from now on.
    slice->setDeviceVertexBuffer(second);
    EXPECT_EQ(1u, second->getReferenceCount());
    slice->setDeviceVertexBuffer(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
    slice->setDeviceVertexBuffer(second);
    // Destroys the slice while it holds both buffers. A count of 0 shows that only the test's own
    // references remain, and these are released last.
    slice.reset(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(0u, indices->getReferenceCount());
    second->release();
    indices->release();
}

}  // namespace test_mesh_slice_buffers
