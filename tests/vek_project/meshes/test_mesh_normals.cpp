// Slice normals from the hull's face normals: flat, full and angle-limited
// blending on a cube whose 8 points carry 24 vertices, and the cases that
// write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_project/meshes/vek_test_mesh_setup.h"

namespace test_mesh_normals {

using namespace vek;
using namespace vek_test;

// Points at (±1, ±1, ±1), point k having the signs of its bits x, y, z; one
// quad per side, wound so that its normal points outwards.
template <typename T>
PolygonHull3D<T> cubeHull()
{
    PolygonHull3D<T> hull;
    hull.points.resize(8);
    for (uint32_t k = 0; k < 8; ++k) {
        hull.points.m_data[k] = Vector3<T>(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
    }
    const uint32_t sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}};
    hull.quads.resize(6);
    for (uint32_t side = 0; side < 6; ++side) {
        for (uint32_t k = 0; k < 4; ++k) {
            hull.quads.m_data[side].indices[k] = sides[side][k];
        }
    }
    return hull;
}

// The unit normal of a side from its points, as the test works it out.
template <typename T>
std::vector<double> sideNormal(const PolygonHull3D<T>& p_hull, uint32_t p_side)
{
    const uint32_t* corner = p_hull.quads.m_data[p_side].indices;
    const Vector3<T>& a = p_hull.points.m_data[corner[0]];
    const Vector3<T>& b = p_hull.points.m_data[corner[1]];
    const Vector3<T>& c = p_hull.points.m_data[corner[2]];
    const double u[3] = {double(b.x - a.x), double(b.y - a.y), double(b.z - a.z)};
    const double v[3] = {double(c.x - a.x), double(c.y - a.y), double(c.z - a.z)};
    std::vector<double> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& value : n) {
        value /= length;
    }
    return n;
}

double degreesBetween(const std::vector<double>& p_a, const std::vector<double>& p_b)
{
    const double dot = p_a[0] * p_b[0] + p_a[1] * p_b[1] + p_a[2] * p_b[2];
    return std::acos(std::max(-1.0, std::min(1.0, dot))) * 180.0 / M_PI;
}

template <typename T>
class MeshNormalsTest : public testing::Test {
protected:
    // The cube's quads with a vertex per corner and normals enabled.
    void SetUp() override
    {
        m_hull = cubeHull<T>();
        m_slice.reset(new MeshSlice3D<T>());
        ASSERT_EQ(1, m_slice->copyFromPolygonHull3D(m_hull, 0, -1, 0, -1, 0));
        ASSERT_EQ(24u, m_slice->getNumberOfVertices());
        ASSERT_TRUE(m_slice->enableNormals());
    }

    std::vector<double> normalOf(uint32_t p_vertex) const
    {
        const Vector3<T>& n = m_slice->getNormals()[p_vertex];
        return {double(n.x), double(n.y), double(n.z)};
    }

    MeshSetup m_setup;
    PolygonHull3D<T> m_hull;
    Owned<MeshSlice3D<T>> m_slice;
};

typedef testing::Types<float, double> NormalTypes;
TYPED_TEST_SUITE(MeshNormalsTest, NormalTypes);

// Vertex 4s + k belongs to side s. Its expected normal: the normalized sum
// of its own side's normal and of the other sides at its point less than
// the angle away (all of them at 180; none at 0).
TYPED_TEST(MeshNormalsTest, TheAngleDecidesWhichSidesBlend)
{
    const float angles[] = {0, 30, 91, 180, -5, std::numeric_limits<float>::quiet_NaN()};
    for (float angle : angles) {
        SCOPED_TRACE(angle);
        ASSERT_EQ(1, this->m_slice->calculateNormals(this->m_hull, 1, angle));
        for (uint32_t vertex = 0; vertex < 24; ++vertex) {
            const uint32_t side = vertex / 4;
            const uint32_t point = this->m_slice->getVertices()[vertex];
            const std::vector<double> own = sideNormal(this->m_hull, side);
            std::vector<double> sum = own;
            for (uint32_t other = 0; other < 6; ++other) {
                bool touches = false;
                for (uint32_t k = 0; k < 4; ++k) {
                    touches = touches || this->m_hull.quads.m_data[other].indices[k] == point;
                }
                const std::vector<double> normal = sideNormal(this->m_hull, other);
                if (other != side && touches && (angle == 180 || degreesBetween(own, normal) < angle)) {
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += normal[c];
                    }
                }
            }
            const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
            const std::vector<double> actual = this->normalOf(vertex);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(sum[c] / length, actual[c], 1e-6) << "vertex " << vertex << " component " << c;
            }
        }
    }
    // The blend at a corner is (±1, ±1, ±1)/√3, the corner's own signs.
    ASSERT_EQ(1, this->m_slice->calculateNormals(this->m_hull, 0, 91));
    const Vector3<TypeParam>& corner = this->m_hull.points.m_data[this->m_slice->getVertices()[0]];
    const double third = 1 / std::sqrt(3.0);
    EXPECT_NEAR(double(corner.x) * third, this->normalOf(0)[0], 1e-6);
    EXPECT_NEAR(double(corner.z) * third, this->normalOf(0)[2], 1e-6);
}

// Face normals closer than 0.001 count as 0 degrees apart.
TYPED_TEST(MeshNormalsTest, NearlyEqualNormalsBlendAtAnyPositiveAngle)
{
    PolygonHull3D<TypeParam> hull;
    hull.points.resize(4);
    hull.triangles.resize(2);
    const uint32_t corners[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (uint32_t t = 0; t < 2; ++t) {
        for (uint32_t k = 0; k < 3; ++k) {
            hull.triangles.m_data[t].indices[k] = corners[t][k];
        }
    }
    hull.triangles.m_data[0].normal = Vector3<TypeParam>(0, 0, 1);
    hull.triangles.m_data[1].normal = Vector3<TypeParam>(TypeParam(0.0005), 0, 1);
    Owned<MeshSlice3D<TypeParam>> slice(new MeshSlice3D<TypeParam>());
    ASSERT_EQ(1, slice->copyFromPolygonHull3D(hull, 0, -1, 0, -1, 0));
    ASSERT_TRUE(slice->enableNormals());
    ASSERT_EQ(1, slice->calculateNormals(hull, 0, 0.01f));
    // Vertex 1 is point 1 of the first triangle, which the second shares.
    EXPECT_NEAR(0.00025, double(slice->getNormals()[1].x), 1e-6);
    // Vertex 0 is point 0, on the first triangle only.
    EXPECT_EQ(0, slice->getNormals()[0].x);
}

TYPED_TEST(MeshNormalsTest, WhatWritesNothing)
{
    // Disabled normals: 0 and a warning, whatever the arguments.
    {
        Owned<MeshSlice3D<TypeParam>> plain(new MeshSlice3D<TypeParam>());
        plain->setNumberOfVertices(3);
        LogCapture capture;
        EXPECT_EQ(0, plain->calculateNormals(this->m_hull, 1, 180));
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("Cannot calculate normals when they are disabled", loggedLines()[0].m_message);
        EXPECT_EQ(2, loggedLines()[0].m_level);
    }
    // No faces: 1, the normals as they were.
    Owned<MeshSlice3D<TypeParam>> faceless(new MeshSlice3D<TypeParam>());
    faceless->setNumberOfVertices(2);
    ASSERT_TRUE(faceless->enableNormals());
    faceless->getMutableNormals()[1] = Vector3<TypeParam>(1, 2, 3);
    EXPECT_EQ(1, faceless->calculateNormals(this->m_hull, 1, 180));
    EXPECT_EQ(Vector3<TypeParam>(1, 2, 3), faceless->getNormals()[1]);

    // A hull without points cannot recompute its normals: a warning, then
    // the present ones serve.
    PolygonHull3D<TypeParam> pointless = this->m_hull;
    pointless.points.clear();
    for (uint32_t side = 0; side < 6; ++side) {
        pointless.quads.m_data[side].normal = Vector3<TypeParam>(0, TypeParam(side), 0);
    }
    {
        LogCapture capture;
        EXPECT_EQ(1, this->m_slice->calculateNormals(pointless, 1, 0));
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("Unable to calculate normals for polygon hull", loggedLines()[0].m_message);
    }
    EXPECT_EQ(std::vector<double>({0, 5, 0}), this->normalOf(23));

    // Faces naming no hull quad write nothing; corners naming no vertex are
    // left out, the face's other corners still count.
    for (uint32_t v = 0; v < 24; ++v) {
        this->m_slice->getMutableNormals()[v] = Vector3<TypeParam>(7, 7, 7);
    }
    this->m_slice->getMutableQuads().m_data[0].polygonIndex = 6;
    this->m_slice->getMutableQuads().m_data[1].indices[0] = 24;
    ASSERT_EQ(1, this->m_slice->calculateNormals(this->m_hull, 1, 0));
    for (uint32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(std::vector<double>({7, 7, 7}), this->normalOf(v)) << v;
    }
    EXPECT_EQ(std::vector<double>({7, 7, 7}), this->normalOf(4));
    EXPECT_EQ(std::vector<double>({0, 0, 1}), this->normalOf(5));
    EXPECT_EQ(sideNormal(this->m_hull, 5), this->normalOf(20));
}

}  // namespace test_mesh_normals
