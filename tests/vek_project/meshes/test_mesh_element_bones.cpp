// calculateBones: the skeleton under the root numbered in pre-order, the
// offsets handed to the nodes, the four largest weights per hull point,
// and which slices take the channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_project/meshes/vek_test_hull_elements.h"

namespace test_mesh_element_bones {

using namespace vek;
using namespace vek_test;

template <typename T>
class MeshBonesTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, liveCountedBindings()); }

    MeshSetup m_setup;
};

typedef testing::Types<float, double> BoneTypes;
TYPED_TEST_SUITE(MeshBonesTest, BoneTypes);

template <typename E>
E* addNode(IElement* p_parent, E* p_child, const char* p_name)
{
    p_child->setName(String(p_name));
    p_child->getGUID();
    p_parent->pushBack(p_child);
    p_child->release();
    return p_child;
}

// skeleton -> a -> a1; skeleton -> b -> c; skeleton -> mesh. The mesh's hull
// has six points (P = 6); its slices: "bones" (vertices naming points 0, 2
// and 6), "plain" (no bone channels), a null entry, a slice of the other
// number type and a plain element.
template <typename T>
struct Rig {
    Rig()
    {
        m_skeleton = new Element3D<T>();
        m_skeleton->getGUID();
        m_a = addNode(m_skeleton, new Element3D<T>(), "a");
        m_a1 = addNode(m_a, new Element3D<T>(), "a1");
        m_b = addNode(m_skeleton, new Element3D<T>(), "b");
        m_c = addNode(m_b, new Element3D<T>(), "c");
        m_mesh = addNode(m_skeleton, new MeshElement3D<T>(), "mesh");
        PolygonHull3D<T>* hull = newHull<T>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});
        m_mesh->setPolygonHull3D(hull, 0);
        hull->release();
        IArrayOfObjects* slices = m_mesh->getMutableSlices(0);
        m_bones = newFullSlice<T>(3);
        m_bones->getMutableVertices()[0] = 0;
        m_bones->getMutableVertices()[1] = 2;
        m_bones->getMutableVertices()[2] = 6;
        m_bones->setChanged(0);
        adoptInto(slices, m_bones);
        m_plain = new MeshSlice3D<T>();
        m_plain->setNumberOfVertices(2);
        m_plain->setChanged(0);
        adoptInto(slices, m_plain);
        slices->pushBack(nullptr);
        if (sizeof(T) == 4) {
            adoptInto(slices, newFullSlice<double>(3));
        } else {
            adoptInto(slices, newFullSlice<float>(3));
        }
        adoptInto(slices, new Element());
        m_mesh->getMutableSkeletonRootNode().setGUID(m_skeleton->getGUID());
    }
    ~Rig() { m_skeleton->release(); }

    // A binding of p_node's GUID with p_weights, its offset a translation by
    // p_shift.
    void bind(IElement* p_node, const std::vector<std::pair<T, uint32_t>>& p_weights, T p_shift)
    {
        adoptInto(m_mesh->getMutableBoneBindings(0), newBinding<T>(p_node->getGUID(), p_weights, p_shift));
    }

    Element3D<T>* m_skeleton;
    Element3D<T>* m_a;
    Element3D<T>* m_a1;
    Element3D<T>* m_b;
    Element3D<T>* m_c;
    MeshElement3D<T>* m_mesh;
    MeshSlice3D<T>* m_bones;
    MeshSlice3D<T>* m_plain;
};

template <typename T>
std::vector<double> vertexWeights(MeshSlice3D<T>* p_slice, uint32_t p_vertex)
{
    return channelValues(p_slice->getBoneWeights() + 4 * p_vertex, 4);
}

template <typename T>
std::vector<double> vertexBones(MeshSlice3D<T>* p_slice, uint32_t p_vertex)
{
    return channelValues(p_slice->getBoneIndices() + 4 * p_vertex, 4);
}

template <typename T>
size_t runs(const MeshSliceChangedRanges* p_ranges)
{
    return p_ranges == nullptr ? 0 : p_ranges->getSize();
}

// Point 0 gets 0.5, 0.1, 0.2, 0.3 and 0.4 from five nodes, then 0.2 again:
// it keeps 0.5, 0.4, 0.2, 0.3 with their bones and a total of 4. Point 2
// gets one weight; a weight on point 6 (= P) is ignored; vertex 2 names
// point 6 and keeps its values.
TYPED_TEST(MeshBonesTest, FourLargestWeightsPerPoint)
{
    typedef TypeParam T;
    Rig<T> rig;
    rig.bind(rig.m_skeleton, {{T(0.5), 0}}, 1);
    rig.bind(rig.m_a, {{T(0.1), 0}, {T(0.9), 6}}, 2);
    rig.bind(rig.m_a1, {{T(0.2), 0}}, 3);
    rig.bind(rig.m_b, {{T(0.3), 0}, {T(0.75), 2}}, 4);
    rig.bind(rig.m_c, {{T(0.4), 0}, {T(0.2), 0}}, 5);
    const std::vector<double> thirdWeights = vertexWeights(rig.m_bones, 2);
    const std::vector<double> thirdBones = vertexBones(rig.m_bones, 2);
    const uint32_t thirdTotal = rig.m_bones->getBoneTotals()[2];
    ASSERT_EQ(1, rig.m_mesh->getSkeletonRootNode().isGUIDSet());

    rig.m_mesh->calculateBones();

    // Pre-order numbering: skeleton 0, a 1, a1 2, b 3, c 4, mesh 5.
    const Element3D<T>* nodes[] = {rig.m_skeleton, rig.m_a, rig.m_a1, rig.m_b, rig.m_c};
    for (int32_t index = 0; index < 5; ++index) {
        Element3DReserved<T>* part = const_cast<Element3D<T>*>(nodes[index])->getElement3DReserved();
        EXPECT_EQ(index, part->getBoneIndex());
        Matrix4x4<T> offset;
        offset.setTranslation(Vector3<T>(T(index + 1), T(2 * (index + 1)), -T(index + 1)));
        EXPECT_EQ(offset, part->getBoneOffsetMatrix());
    }
    EXPECT_EQ(5, rig.m_mesh->getElement3DReserved()->getBoneIndex());
    EXPECT_EQ(std::vector<double>({0.5, double(T(0.4)), double(T(0.2)), double(T(0.3))}),
              vertexWeights(rig.m_bones, 0));
    EXPECT_EQ(std::vector<double>({0, 4, 2, 3}), vertexBones(rig.m_bones, 0));
    EXPECT_EQ(4u, rig.m_bones->getBoneTotals()[0]);
    EXPECT_EQ(std::vector<double>({0.75, 0, 0, 0}), vertexWeights(rig.m_bones, 1));
    EXPECT_EQ(std::vector<double>({3, 0, 0, 0}), vertexBones(rig.m_bones, 1));
    EXPECT_EQ(1u, rig.m_bones->getBoneTotals()[1]);
    EXPECT_EQ(thirdWeights, vertexWeights(rig.m_bones, 2));
    EXPECT_EQ(thirdBones, vertexBones(rig.m_bones, 2));
    EXPECT_EQ(thirdTotal, rig.m_bones->getBoneTotals()[2]);

    // One run over every vertex in each bone list, the slice flagged; the
    // slice without bones untouched; the root's flag lowered.
    for (const MeshSliceChangedRanges* ranges :
         {rig.m_bones->getBoneWeightsChangedRanges(), rig.m_bones->getBoneIndicesChangedRanges(),
          rig.m_bones->getBoneTotalsChangedRanges()}) {
        ASSERT_EQ(1u, runs<T>(ranges));
        EXPECT_EQ(0u, ranges->m_data[0].m_first);
        EXPECT_EQ(3u, ranges->m_data[0].m_second);
    }
    EXPECT_EQ(1, rig.m_bones->isVertexBufferChanged());
    EXPECT_EQ(0u, runs<T>(rig.m_plain->getBoneWeightsChangedRanges()));
    EXPECT_EQ(0, rig.m_plain->isVertexBufferChanged());
    EXPECT_EQ(0, rig.m_mesh->getSkeletonRootNode().isGUIDSet());
}

// Without a root GUID, or with one that names no ancestor, the bone
// channels become zero (vertices below P); without a hull nothing happens;
// a shared slice array is never written.
TYPED_TEST(MeshBonesTest, WhatTheChannelsGetWithoutASkeleton)
{
    typedef TypeParam T;
    struct Case {
        const char* m_what;
        int m_root;  // 0 zero GUID, 1 a sibling's GUID, 2 no hull, 3 shared slices
    };
    for (const Case& entry : {Case{"zero root GUID", 0}, Case{"root not an ancestor", 1}, Case{"no hull", 2},
                              Case{"shared slices", 3}}) {
        SCOPED_TRACE(entry.m_what);
        Rig<T> rig;
        rig.bind(rig.m_a, {{T(0.5), 0}}, 1);
        const std::vector<std::pair<std::string, std::vector<double>>> before = sliceContents<T>(rig.m_bones);
        if (entry.m_root == 0) {
            rig.m_mesh->getMutableSkeletonRootNode().setGUID(GUID_t{});
        } else if (entry.m_root == 1) {
            rig.m_mesh->getMutableSkeletonRootNode().setGUID(rig.m_b->getGUID());
        } else if (entry.m_root == 2) {
            rig.m_mesh->setPolygonHull3D(nullptr, 0);
        } else {
            rig.m_mesh->setSlices(rig.m_mesh->getMutableSlices(0), 1);
        }
        rig.m_mesh->calculateBones();
        const bool untouched = entry.m_root >= 2;
        // Only a missing hull leaves the root's flag raised.
        EXPECT_EQ(entry.m_root == 2 ? 1 : 0, rig.m_mesh->getSkeletonRootNode().isGUIDSet());
        if (untouched) {
            EXPECT_EQ(before, sliceContents<T>(rig.m_bones));
            EXPECT_EQ(0u, runs<T>(rig.m_bones->getBoneWeightsChangedRanges()));
            EXPECT_EQ(0, rig.m_bones->isVertexBufferChanged());
            continue;
        }
        for (uint32_t vertex = 0; vertex < 2; ++vertex) {
            EXPECT_EQ(std::vector<double>(4, 0.0), vertexWeights(rig.m_bones, vertex));
            EXPECT_EQ(std::vector<double>(4, 0.0), vertexBones(rig.m_bones, vertex));
            EXPECT_EQ(0u, rig.m_bones->getBoneTotals()[vertex]);
        }
        EXPECT_NE(std::vector<double>(4, 0.0), vertexWeights(rig.m_bones, 2));
        EXPECT_EQ(1u, runs<T>(rig.m_bones->getBoneTotalsChangedRanges()));
        EXPECT_EQ(1, rig.m_bones->isVertexBufferChanged());
    }
}

// A binding naming the root itself binds the root; one naming an element
// outside the skeleton, or a plain element, is passed over.
TYPED_TEST(MeshBonesTest, NodesOutsideTheSkeletonArePassedOver)
{
    typedef TypeParam T;
    Rig<T> rig;
    Owned<Element3D<T>> outside(new Element3D<T>());
    Element* flat = addNode(rig.m_a, new Element(), "flat");
    rig.bind(outside.get(), {{T(0.9), 0}}, 7);
    rig.bind(flat, {{T(0.8), 0}}, 8);
    rig.bind(rig.m_skeleton, {{T(0.25), 0}}, 1);
    rig.m_mesh->calculateBones();
    EXPECT_EQ(std::vector<double>({0.25, 0, 0, 0}), vertexWeights(rig.m_bones, 0));
    EXPECT_EQ(1u, rig.m_bones->getBoneTotals()[0]);
    EXPECT_EQ(Matrix4x4<T>(), outside->getElement3DReserved()->getBoneOffsetMatrix());
}

}  // namespace test_mesh_element_bones
