// The box and the rounded box: the face grids and their quads, the side
// strips in ring order, the rounded edges' rings and corner fans, the counts
// that stand for missing segments, and what a given hull keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"
#include "vek_geometry/shapes/vek_test_solid_meshes.h"

namespace test_shape_cuboids {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
Cuboid<T> cuboid(double p_w, double p_h, double p_d)
{
    Cuboid<T> shape;
    shape.width = static_cast<T>(p_w);
    shape.height = static_cast<T>(p_h);
    shape.depth = static_cast<T>(p_d);
    return shape;
}

template <typename T>
RoundedCuboid<T> roundedCuboid(double p_w, double p_h, double p_d, bool p_fillet, double p_radius)
{
    RoundedCuboid<T> shape;
    shape.width = static_cast<T>(p_w);
    shape.height = static_cast<T>(p_h);
    shape.depth = static_cast<T>(p_d);
    shape.fillet = p_fillet;
    shape.filletRadius = static_cast<T>(p_radius);
    return shape;
}

template <typename T>
std::vector<std::vector<uint32_t>> quadsOf(const PolygonHull3D<T>& p_hull)
{
    std::vector<std::vector<uint32_t>> quads;
    for (const std::vector<uint32_t>& face : hullFaces(p_hull)) {
        if (face.size() == 4) {
            quads.push_back(face);
        }
    }
    return quads;
}

// A closed solid facing outward within the box of half sizes p_extent.
template <typename T>
void expectSolidWithin(const PolygonHull3D<T>& p_hull, const Vector3<double>& p_extent, double p_volume)
{
    EXPECT_EQ(countOpenEdges(p_hull), 0u);
    const double volume = signedVolume(p_hull);
    EXPECT_GT(volume, 0);
    if (p_volume > 0) {
        EXPECT_NEAR(volume, p_volume, 1e-5 * p_volume);
    }
    Box<T> box;
    ASSERT_TRUE(p_hull.getBoundingBox(box));
    EXPECT_NEAR(box.x, -p_extent.x, 1e-5);
    EXPECT_NEAR(box.y, -p_extent.y, 1e-5);
    EXPECT_NEAR(box.z, -p_extent.z, 1e-5);
    EXPECT_NEAR(box.width, 2 * p_extent.x, 1e-5);
    EXPECT_NEAR(box.height, 2 * p_extent.y, 1e-5);
    EXPECT_NEAR(box.depth, 2 * p_extent.z, 1e-5);
}

template <typename T>
void checkCuboids()
{
    ShapeGenerator<T> generator;
    SCOPED_TRACE(sizeof(T));
    // 2 x 1 x 1 in 2 x 1 x 1 segments, into a hull with a triangle of its own.
    PolygonHull3D<T> given;
    given.triangles.resize(1);
    given.triangles.m_data[0].indices[1] = 99;
    ASSERT_EQ(generator.generateCuboidAsPolygonHull3D(&given, 0, cuboid<T>(2, 1, 1), 2, 1, 1), &given);
    ASSERT_EQ(given.points.getSize(), 12u);
    EXPECT_EQ(given.triangles.getSize(), 1u);
    EXPECT_EQ(given.triangles.m_data[0].indices[1], 99u);
    const std::vector<std::vector<uint32_t>> expected = {
        {0, 1, 3, 2},  {2, 3, 5, 4},   {7, 6, 8, 9},    {9, 8, 10, 11}, {1, 0, 6, 7},
        {3, 1, 7, 9},  {5, 3, 9, 11},  {4, 5, 11, 10}, {2, 4, 10, 8},  {0, 2, 8, 6}};
    EXPECT_EQ(quadsOf(given), expected);
    // After the half turn the first grid lies at y = -0.5 with z negated.
    for (uint32_t j = 0; j <= 2; ++j) {
        for (uint32_t k = 0; k <= 1; ++k) {
            const Vector3<T>& top = given.points.m_data[j * 2 + k];
            EXPECT_EQ(top.x, T(j) - 1);
            EXPECT_EQ(top.y, T(-0.5));
            EXPECT_EQ(top.z, -(T(k) - T(0.5)));
            EXPECT_EQ(given.points.m_data[6 + j * 2 + k].y, T(0.5));
        }
    }
    given.triangles.clear();
    expectSolidWithin(given, Vector3<double>(1, 0.5, 0.5), 2);

    // Three height segments: rings at h/6 and -h/6 (their signs turned).
    PolygonHull3D<T>* tall = generator.generateCuboidAsPolygonHull3D(nullptr, 0, cuboid<T>(1, 3, 1), 1, 3, 1);
    ASSERT_NE(tall, nullptr);
    ASSERT_EQ(tall->points.getSize(), 16u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(tall->points.m_data[8 + i].y, -0.5, 1e-6);
        EXPECT_NEAR(tall->points.m_data[12 + i].y, 0.5, 1e-6);
    }
    const std::vector<std::vector<uint32_t>> sides = quadsOf(*tall);
    ASSERT_EQ(sides.size(), 14u);
    const std::vector<uint32_t> topToRing0 = {1, 0, 8, 9};
    const std::vector<uint32_t> ring0ToRing1 = {9, 8, 12, 13};
    const std::vector<uint32_t> ring1ToBottom = {13, 12, 4, 5};
    EXPECT_EQ(sides[2], topToRing0);
    EXPECT_EQ(sides[6], ring0ToRing1);
    EXPECT_EQ(sides[10], ring1ToBottom);
    expectSolidWithin(*tall, Vector3<double>(0.5, 1.5, 0.5), 3);
    tall->release();

    // Segment counts of 0: along x or z one, along y one as well.
    struct Case {
        uint32_t m_sx, m_sy, m_sz;
        uint32_t m_asX, m_asY, m_asZ;
    };
    for (const Case& item : {Case{0, 2, 3, 1, 2, 3}, Case{2, 2, 0, 2, 2, 1}, Case{2, 0, 3, 2, 1, 3}}) {
        PolygonHull3D<T>* zero =
            generator.generateCuboidAsPolygonHull3D(nullptr, 0, cuboid<T>(2, 3, 4), item.m_sx, item.m_sy, item.m_sz);
        PolygonHull3D<T>* one =
            generator.generateCuboidAsPolygonHull3D(nullptr, 0, cuboid<T>(2, 3, 4), item.m_asX, item.m_asY, item.m_asZ);
        ASSERT_NE(zero, nullptr);
        ASSERT_NE(one, nullptr);
        EXPECT_TRUE(*zero == *one);
        expectSolidWithin(*zero, Vector3<double>(1, 1.5, 2), 24);
        zero->release();
        one->release();
    }
}

template <typename T>
void checkRoundedCuboids()
{
    ShapeGenerator<T> generator;
    SCOPED_TRACE(sizeof(T));
    // Without fillet exactly the box.
    PolygonHull3D<T>* box = generator.generateCuboidAsPolygonHull3D(nullptr, 0, cuboid<T>(2, 3, 4), 2, 3, 4);
    PolygonHull3D<T>* plain =
        generator.generateRoundedCuboidAsPolygonHull3D(nullptr, 0, roundedCuboid<T>(2, 3, 4, false, 1), 2, 3, 4, 5);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(*box == *plain);
    box->release();
    plain->release();

    // 2 x 1 x 1, r = 0.5, one segment each, two fillet strips.
    PolygonHull3D<T>* rounded =
        generator.generateRoundedCuboidAsPolygonHull3D(nullptr, 0, roundedCuboid<T>(2, 1, 1, true, 0.5), 1, 1, 1, 2);
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->points.getSize(), 68u);
    EXPECT_EQ(rounded->quads.getSize(), 46u);
    EXPECT_EQ(rounded->triangles.getSize(), 16u);
    EXPECT_EQ(rounded->points.m_data[0].y, T(-1));
    EXPECT_EQ(rounded->points.m_data[4].y, T(1));
    // Ring 1 (points 20 ... 31): its side 0 point pushed out along -x by 0.5 sin 45.
    const double c45 = std::sqrt(0.5);
    const Vector3<T>& side = rounded->points.m_data[20 + 2];
    EXPECT_NEAR(side.y, -(0.5 + 0.5 * c45), 1e-6);
    EXPECT_NEAR(side.x, -1 - 0.5 * c45, 1e-6);
    expectSolidWithin(*rounded, Vector3<double>(1.5, 1, 1), 0);
    rounded->release();

    struct Case {
        uint32_t m_sy;
        uint32_t m_fs;
        size_t m_points;
        size_t m_triangles;
        size_t m_quads;
    };
    // l = 12 (3 x 4 grids of 2 x 3 segments), c = 10 + 4 fs.
    for (const Case& item : {Case{1, 1, 24 + 3 * 14, 8, 12 + 3 * 14 - 8}, Case{0, 3, 24 + 6 * 22, 24, 12 + 6 * 22 - 24},
                             Case{2, 4, 24 + 10 * 26, 32, 12 + 10 * 26 - 32}}) {
        SCOPED_TRACE(item.m_fs);
        PolygonHull3D<T>* hull = generator.generateRoundedCuboidAsPolygonHull3D(
            nullptr, 0, roundedCuboid<T>(2, 1, 3, true, 0.25), 2, item.m_sy, 3, item.m_fs);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->points.getSize(), item.m_points);
        EXPECT_EQ(hull->triangles.getSize(), item.m_triangles);
        EXPECT_EQ(hull->quads.getSize(), item.m_quads);
        expectSolidWithin(*hull, Vector3<double>(1.25, 0.75, 1.75), 0);
        hull->release();
    }

    // A fillet of no strip: faces moved out by r, the triangles emptied, c
    // points more that nothing writes.
    PolygonHull3D<T> given;
    given.triangles.resize(3);
    ASSERT_EQ(generator.generateRoundedCuboidAsPolygonHull3D(&given, 0, roundedCuboid<T>(2, 1, 1, true, 0.5), 1, 2, 1, 0),
              &given);
    EXPECT_EQ(given.points.getSize(), 8u + 2 * 4);
    EXPECT_EQ(given.triangles.getSize(), 0u);
    EXPECT_EQ(given.quads.getSize(), 2u + 2 * 4);
    EXPECT_EQ(given.points.m_data[0].y, T(-1));
    EXPECT_EQ(countOpenEdges(given), 0u);

    // Normals only when asked: untouched otherwise, outward unit ones else.
    for (size_t q = 0; q < given.quads.getSize(); ++q) {
        given.quads.m_data[q].normal = Vector3<T>(7, 7, 7);
    }
    generator.generateRoundedCuboidAsPolygonHull3D(&given, 0, roundedCuboid<T>(2, 1, 1, true, 0.5), 1, 2, 1, 0);
    EXPECT_EQ(given.quads.m_data[3].normal.x, T(7));
    generator.generateRoundedCuboidAsPolygonHull3D(&given, 1, roundedCuboid<T>(2, 1, 1, true, 0.5), 1, 2, 1, 0);
    // The top face (y = -1 after the turn) faces -y.
    EXPECT_NEAR(given.quads.m_data[0].normal.y, -1, 1e-6);
    EXPECT_NEAR(given.quads.m_data[1].normal.y, 1, 1e-6);
}

}  // namespace

TEST(ShapeCuboids, BoxGridsStripsAndCounts)
{
    GeometrySetup setup;
    checkCuboids<float>();
    checkCuboids<double>();
}

TEST(ShapeCuboids, RoundedBoxRingsFansAndNormals)
{
    GeometrySetup setup;
    checkRoundedCuboids<float>();
    checkRoundedCuboids<double>();
}

}  // namespace test_shape_cuboids
