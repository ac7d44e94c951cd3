// Slices made from stretches of a polygon hull's faces: per-corner and
// shared vertices, the stretches' bounds and what they leave unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/shapes/vek_w_mesh_slice_3d.h"
#include "vek_project/meshes/vek_test_mesh_setup.h"

namespace test_mesh_slice_hull {

using namespace vek;
using namespace vek_test;

// Builds small polygon hulls, copies stretches of their triangles and quads into a mesh slice with
// copyFromPolygonHull3D, and compares the outcome as plain vectors. hullOf supplies the faces;
// verticesOf, trianglesOf and quadsOf read a slice back, so gtest can compare and print whole
// results. One table holds stretches that must be accepted, another those that must be refused,
// and the last test looks at vertex channels and at the wrapper class. The MeshSetup stands first
// in each test, so it is destroyed after the slices.
typedef MeshSlice3D<float> Slice;

// A hull with the triangles and quads given by their point indices (the
// points themselves are not read).
PolygonHull3D<float> hullOf(std::initializer_list<std::vector<uint32_t>> p_triangles,
                            std::initializer_list<std::vector<uint32_t>> p_quads = {})
{
    PolygonHull3D<float> hull;
    hull.triangles.resize(p_triangles.size());
    size_t index = 0;
    for (const std::vector<uint32_t>& corners : p_triangles) {
        // Exactly three corners are read, so an inner list with fewer would be read past its end;
        // the quads below need four in the same way.
        for (uint32_t k = 0; k < 3; ++k) {
            hull.triangles.m_data[index].indices[k] = corners[k];
        }
        ++index;
    }
    hull.quads.resize(p_quads.size());
    index = 0;
    for (const std::vector<uint32_t>& corners : p_quads) {
        for (uint32_t k = 0; k < 4; ++k) {
            hull.quads.m_data[index].indices[k] = corners[k];
        }
        ++index;
    }
    return hull;
}

std::vector<uint32_t> verticesOf(IMeshSlice3D<float>* p_slice)
{
    // The slice's vertices are point indices of the hull, not positions. With no vertices the two
    // pointers are equal and the result is empty.
    return std::vector<uint32_t>(p_slice->getVertices(), p_slice->getVertices() + p_slice->getNumberOfVertices());
}

// Each triangle as its three vertex numbers and its polygon index.
std::vector<std::vector<uint32_t>> trianglesOf(IMeshSlice3D<float>* p_slice)
{
    std::vector<std::vector<uint32_t>> faces;
    for (size_t i = 0; i < p_slice->getTriangles().m_size; ++i) {
        const MeshTriangle3D<float>& face = p_slice->getTriangles().m_data[i];
        faces.push_back({face.indices[0], face.indices[1], face.indices[2], face.polygonIndex});
    }
    return faces;
}

std::vector<std::vector<uint32_t>> quadsOf(IMeshSlice3D<float>* p_slice)
{
    std::vector<std::vector<uint32_t>> faces;
    for (size_t i = 0; i < p_slice->getQuads().m_size; ++i) {
        const MeshQuad3D<float>& face = p_slice->getQuads().m_data[i];
        faces.push_back({face.indices[0], face.indices[1], face.indices[2], face.indices[3], face.polygonIndex});
    }
    return faces;
}

// One call's arguments and the slice expected from it. A count of -1 takes everything from the
// first face to the end. Rows of m_triangles hold three vertex numbers and the polygon index, rows
// of m_quads four and the polygon index.
struct HullCase {
    const char* m_what;
    uint32_t m_firstTriangle;
    int32_t m_triangleCount;
    uint32_t m_firstQuad;
    int32_t m_quadCount;
    // With 0 every corner gets a vertex of its own; with 1 corners on the same hull point use one
    // vertex.
    bool_t m_share;
    std::vector<uint32_t> m_vertices;
    std::vector<std::vector<uint32_t>> m_triangles;
    std::vector<std::vector<uint32_t>> m_quads;
};

TEST(MeshSliceHull, StretchesBecomeFacesOverNumberedVertices)
{
    MeshSetup setup;
    // Neighbouring faces have points in common, so sharing makes a difference: triangles 0 and 1
    // have six corners but only the four points 0 to 3.
    const PolygonHull3D<float> hull =
        hullOf({{0, 1, 2}, {2, 1, 3}, {3, 4, 5}, {5, 6, 7}, {7, 8, 9}}, {{1, 3, 10, 11}, {11, 12, 13, 14}});
    // Shared vertices are numbered by first appearance: from triangle 1 on, the corners 2, 1, 3
    // become vertices 0, 1, 2, and the next triangle's 3, 4, 5 become 2, 3, 4. The polygon index
    // stays the face's number in the hull, so that stretch starts at 1, not 0. A first index equal
    // to the number of faces is accepted when the stretch is empty.
    const HullCase cases[] = {
        {"per corner", 0, 2, 0, 0, 0, {0, 1, 2, 2, 1, 3}, {{0, 1, 2, 0}, {3, 4, 5, 1}}, {}},
        {"shared", 0, 2, 0, 0, 1, {0, 1, 2, 3}, {{0, 1, 2, 0}, {2, 1, 3, 1}}, {}},
        {"from 1 to the end",
         1,
         -1,
         2,
         0,
         1,
         {2, 1, 3, 4, 5, 6, 7, 8, 9},
         {{0, 1, 2, 1}, {2, 3, 4, 2}, {4, 5, 6, 3}, {6, 7, 8, 4}},
         {}},
        {"the last triangle", 4, 1, 2, 0, 0, {7, 8, 9}, {{0, 1, 2, 4}}, {}},
        {"empty stretches at the ends", 5, 0, 2, -1, 0, {}, {}, {}},
        // Quads number their polygons from their own first and reuse the
        // triangles' vertices.
        {"quads after triangles, shared",
         0,
         2,
         0,
         -1,
         1,
         {0, 1, 2, 3, 10, 11, 12, 13, 14},
         {{0, 1, 2, 0}, {2, 1, 3, 1}},
         {{1, 3, 4, 5, 0}, {5, 6, 7, 8, 1}}},
        {"one quad per corner", 0, 1, 1, 1, 0, {0, 1, 2, 11, 12, 13, 14}, {{0, 1, 2, 0}}, {{3, 4, 5, 6, 1}}},
    };
    for (const HullCase& item : cases) {
        SCOPED_TRACE(item.m_what);
        Owned<Slice> slice(new Slice());
        // Nine old faces of each kind are more than any case yields, so faces left over from
        // before would show in the comparison.
        slice->getMutableTriangles().resize(9);
        slice->getMutableQuads().resize(9);
        ASSERT_EQ(1, slice->copyFromPolygonHull3D(hull, item.m_firstTriangle, item.m_triangleCount,
                                                  item.m_firstQuad, item.m_quadCount, item.m_share));
        EXPECT_EQ(item.m_vertices, verticesOf(slice.get()));
        EXPECT_EQ(item.m_triangles, trianglesOf(slice.get()));
        EXPECT_EQ(item.m_quads, quadsOf(slice.get()));
    }
}

// Refused before anything changes: ranges past the end (also ones whose
// end wraps around in 32 bits) and counts below -1.
TEST(MeshSliceHull, StretchesPastTheEndAreRefused)
{
    MeshSetup setup;
    // Five triangles and one quad are the limits that the ranges below overstep.
    const PolygonHull3D<float> hull = hullOf({{0, 1, 2}, {2, 1, 3}, {3, 4, 5}, {5, 6, 7}, {7, 8, 9}}, {{1, 2, 3, 4}});
    struct Range {
        uint32_t m_firstTriangle;
        int32_t m_triangleCount;
        uint32_t m_firstQuad;
        int32_t m_quadCount;
    };
    // 0xFFFFFFF0 + 20 wraps to 4, which would pass a 32-bit check against five triangles; + 32
    // wraps to 16. A start of 6 is refused even with count 0. The last three rows pair a good
    // triangle stretch with a bad quad stretch, so both must be checked before either is copied.
    const Range refused[] = {
        {3, 3, 0, 0}, {6, 0, 0, 0}, {6, -1, 0, 0}, {0xFFFFFFF0u, 32, 0, 0}, {0xFFFFFFF0u, 20, 0, 0}, {0, -2, 0, 0},
        {0, 1, 1, 1},  {0, 1, 2, -1}, {0, 1, 0, -7},
    };
    Owned<Slice> slice(newFullSlice<float>());
    // Taken once: no refused call may change anything, so the same contents must hold after every
    // range and both share values.
    const auto before = sliceContents<float>(slice.get());
    for (const Range& range : refused) {
        SCOPED_TRACE(testing::Message() << range.m_firstTriangle << " " << range.m_triangleCount << " "
                                        << range.m_firstQuad << " " << range.m_quadCount);
        for (bool_t share : {0, 1}) {
            EXPECT_EQ(0, slice->copyFromPolygonHull3D(hull, range.m_firstTriangle, range.m_triangleCount,
                                                      range.m_firstQuad, range.m_quadCount, share));
            EXPECT_EQ(before, sliceContents<float>(slice.get()));
        }
    }
}

// Enabled channels follow the new vertex count (their values stay as the
// resize leaves them); the work goes through the outermost object.
TEST(MeshSliceHull, EnabledChannelsFollowAndWrappersSeeTheWork)
{
    MeshSetup setup;
    const PolygonHull3D<float> hull = hullOf({{0, 1, 2}, {2, 1, 3}});
    Owned<Slice> slice(new Slice());
    slice->setNumberOfVertices(2);
    ASSERT_TRUE(slice->enableNormals() && slice->enableBones());
    // Two triangles with a vertex per corner raise the count from 2 to 6; the hull has no quads,
    // so -1 takes none there.
    ASSERT_EQ(1, slice->copyFromPolygonHull3D(hull, 0, -1, 0, -1, 0));
    EXPECT_EQ(6u, slice->getNumberOfVertices());
    EXPECT_EQ(18u, channelValues(slice->getNormals(), 6).size());
    // Normals are counted as vectors, 6 giving 18 numbers, but bone weights as single numbers,
    // four to a vertex: 4 * 6 = 24.
    EXPECT_EQ(24u, channelValues(slice->getBoneWeights(), 24).size());

    Owned<WMeshSlice3D<float>> wrapper(new WMeshSlice3D<float>());
    wrapper->initObjectInterface();
    ASSERT_EQ(1, wrapper->copyFromPolygonHull3D(hull, 0, -1, 0, -1, 1));
    EXPECT_EQ(std::vector<uint32_t>({0, 1, 2, 3}), verticesOf(wrapper.get()));
    EXPECT_EQ(2u, wrapper->getTriangles().m_size);
}

}  // namespace test_mesh_slice_hull
