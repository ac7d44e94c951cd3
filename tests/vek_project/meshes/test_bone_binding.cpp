// The bone binding: defaults, copies and clones (the label stays behind),
// the weights' setter, GUID walks over the node reference, and readings of
// streams that hold less than a whole binding or claim more.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_project/meshes/vek_test_hull_elements.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/vek_test_absent_items.h"

namespace test_bone_binding {

using namespace vek;
using namespace vek_test;

template <typename T>
class BoneBindingTest : public testing::Test {
protected:
    MeshSetup m_setup;
};

typedef testing::Types<float, double> BindingTypes;
TYPED_TEST_SUITE(BoneBindingTest, BindingTypes);

TYPED_TEST(BoneBindingTest, ClonesCopyAllButTheLabel)
{
    typedef TypeParam T;
    Owned<BoneBinding3D<T>> binding(newBinding<T>(testGUID(7), {{T(0.5), 3}, {T(0.25), 9}}, T(4)));
    Owned<Element3D<T>> node(new Element3D<T>());
    binding->getMutableNodeRef().setObject(node.get(), testGUID(7));
    binding->getMutableNodeRef().setGUIDSet(0);
    BoneBinding3DReserved<T>* part = binding->getBoneBinding3DReserved();
    part->setLabel(String("left arm"));
    EXPECT_STREQ("left arm", part->getLabel()->getData());

    binding->getGUID();
    Owned<BoneBinding3D<T>> clone(dynamic_cast<BoneBinding3D<T>*>(binding->clone()));
    ASSERT_NE(nullptr, clone.get());
    expectSameBinding<T>(binding.get(), clone.get());
    EXPECT_EQ(binding->getGUID(), clone->getGUID());
    EXPECT_EQ(nullptr, clone->getNodeRef().getObject());
    EXPECT_EQ(1, clone->getNodeRef().isGUIDSet());
    EXPECT_TRUE(clone->getBoneBinding3DReserved()->getLabel()->isEmpty());
    // The clone's weights are its own.
    clone->getMutableWeights().m_data[0].weight = 1;
    EXPECT_EQ(T(0.5), binding->getWeights().m_data[0].weight);

    // Clearing brings back the defaults, the label emptied.
    binding->clear();
    EXPECT_EQ(Matrix4x4<T>(), binding->getOffsetMatrix());
    EXPECT_EQ(0u, binding->getWeights().getSize());
    EXPECT_EQ(GUID_t{}, binding->getNodeRef().getGUID());
    EXPECT_TRUE(part->getLabel()->isEmpty());

    // A binding of the other number type shares the class GUID: refused.
    Owned<IObject> other(sizeof(T) == 4 ? static_cast<IObject*>(new BoneBinding3D<double>())
                                        : static_cast<IObject*>(new BoneBinding3D<float>()));
    LogCapture capture;
    clone->copyFromSameClass(other.get());
    EXPECT_TRUE(capture.contains("nothing copied"));
    EXPECT_EQ(2u, clone->getWeights().getSize());
}

TYPED_TEST(BoneBindingTest, SetWeightsTakesAnOwnedCopy)
{
    typedef TypeParam T;
    Owned<BoneBinding3D<T>> binding(newBinding<T>(testGUID(1), {{T(0.5), 3}}));
    Array<BoneWeight<T>> weights;
    weights.resize(2);
    weights.m_data[1].weight = T(0.75);
    weights.m_data[1].pointIndex = 6;
    binding->setWeights(weights);
    weights.m_data[1].pointIndex = 99;
    ASSERT_EQ(2u, binding->getWeights().getSize());
    EXPECT_EQ(6u, binding->getWeights().m_data[1].pointIndex);
    // Its own array stays; an array without storage empties it.
    binding->setWeights(binding->getWeights());
    EXPECT_EQ(2u, binding->getWeights().getSize());
    binding->setWeights(Array<BoneWeight<T>>());
    EXPECT_EQ(0u, binding->getWeights().getSize());
    EXPECT_EQ(nullptr, binding->getWeights().m_data);
}

// The node reference is re-keyed (the object kept, the flag raised) and
// never collected.
TYPED_TEST(BoneBindingTest, GUIDWalks)
{
    typedef TypeParam T;
    Owned<Element3D<T>> node(new Element3D<T>());
    struct Case {
        const char* m_what;
        GUID_t m_node;
        bool m_mapped;
    };
    for (const Case& entry : {Case{"mapped", testGUID(2), true}, Case{"not in the map", testGUID(3), false},
                              Case{"zero", GUID_t{}, false}}) {
        SCOPED_TRACE(entry.m_what);
        Owned<BoneBinding3D<T>> binding(new BoneBinding3D<T>());
        const GUID_t own = binding->getGUID();
        binding->getMutableNodeRef().setObject(node.get(), entry.m_node);
        binding->getMutableNodeRef().setGUIDSet(0);
        List<GUID_t> guids;
        binding->collectGUIDsWhereAvailable(1, guids);
        ASSERT_EQ(1u, guids.getSize());
        EXPECT_EQ(own, *guids.begin());

        HashMap<GUID_t, GUID_t> map;
        map.insert(testGUID(2), testGUID(0x22));
        map.insert(GUID_t{}, testGUID(0x23));
        map.insert(own, testGUID(0x24));
        binding->replaceGUIDsWhereAvailable(1, map);
        EXPECT_EQ(testGUID(0x24), binding->getGUID());
        EXPECT_EQ(entry.m_mapped ? testGUID(0x22) : entry.m_node, binding->getNodeRef().getGUID());
        EXPECT_EQ(entry.m_mapped ? 1 : 0, binding->getNodeRef().isGUIDSet());
        EXPECT_NE(nullptr, binding->getNodeRef().getObject());
    }
}

// A stream with none of the three fields gives a cleared binding; absent
// weight items close up; a count that claims 2^32 items fails.
TYPED_TEST(BoneBindingTest, ReadingShortAndOverclaimingStreams)
{
    typedef TypeParam T;
    Owned<BoneBinding3D<T>> binding(newBinding<T>(testGUID(5), {{T(1), 1}}, T(2)));
    AbsentSecondItemDeserializer nothing("none");
    ASSERT_EQ(1, binding->readSerialized(&nothing));
    EXPECT_TRUE(nothing.m_unexpected.empty()) << nothing.m_unexpected.front();
    EXPECT_EQ(Matrix4x4<T>(), binding->getOffsetMatrix());
    EXPECT_EQ(0u, binding->getWeights().getSize());
    EXPECT_EQ(GUID_t{}, binding->getNodeRef().getGUID());

    AbsentSecondItemDeserializer weights("weights");
    ASSERT_EQ(1, binding->readSerialized(&weights));
    EXPECT_TRUE(weights.m_unexpected.empty()) << weights.m_unexpected.front();
    ASSERT_EQ(2u, binding->getWeights().getSize());
    for (uint32_t read = 0; read < 2; ++read) {
        const uint32_t item = read == 0 ? 0 : 2;
        EXPECT_EQ(T(AbsentSecondItemDeserializer::itemValue(item, "weight")), binding->getWeights().m_data[read].weight);
        EXPECT_EQ(uint32_t(AbsentSecondItemDeserializer::itemValue(item, "pointIndex")),
                  binding->getWeights().m_data[read].pointIndex);
    }

    // No weights: a count of 0 that reads back empty; in raw the count of
    // two weights sits before the first weight.
    Owned<BoneBinding3D<T>> empty(new BoneBinding3D<T>());
    Owned<BoneBinding3D<T>> read(loadedAs<BoneBinding3D<T>>(savedText(empty.get(), "vbf"), "vbf"));
    ASSERT_NE(nullptr, read.get());
    EXPECT_EQ(0u, read->getWeights().getSize());
    Owned<BoneBinding3D<T>> two(newBinding<T>(testGUID(5), {{T(1), 0x7a7a7a7a}, {T(1), 0x7b7b7b7b}}));
    const std::string raw = savedText(two.get(), "raw");
    const size_t firstPoint = raw.find("\x7a\x7a\x7a\x7a");
    ASSERT_NE(std::string::npos, firstPoint);
    const size_t count = firstPoint - sizeof(T) - 1;
    ASSERT_EQ('\x02', raw[count]);
    Owned<IObject> huge(loadedAs<IObject>(withHugeCount(raw, count), "raw"));
    EXPECT_EQ(nullptr, huge.get());
}

}  // namespace test_bone_binding
