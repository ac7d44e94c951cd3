// The extrusion and the lathe: counts, the placement of caps and rings, the
// vertex order of the side faces, fans around the axis, slices, and the
// refusals that leave a given hull as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"
#include "vek_geometry/shapes/vek_test_solid_meshes.h"

namespace test_shape_sweeps {

using namespace vek;
using namespace vek_test;

namespace {

typedef std::vector<std::array<double, 2>> Ring;

const Ring kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Ring kOuter = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Ring kOuterReversed = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
const Ring kHole = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
const Ring kHoleReversed = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
const Ring kRectangle = {{-2, -1}, {-1, -1}, {-1, 1}, {-2, 1}};
const Ring kHalfDisc = {{0, 1}, {-0.6, 0.8}, {-1, 0}, {-0.6, -0.8}, {0, -1}};

template <typename T>
Extrusion<T> extrusionTo(double p_z)
{
    Extrusion<T> extrusion;
    extrusion.endTransform.position = Vector3<T>(0, 0, static_cast<T>(p_z));
    return extrusion;
}

template <typename T>
Lathe<T> sliceLathe(double p_from, double p_to)
{
    Lathe<T> lathe;
    lathe.slice = 1;
    lathe.sliceFrom = static_cast<T>(p_from);
    lathe.sliceTo = static_cast<T>(p_to);
    return lathe;
}

template <typename T>
std::string pointText(const Vector3<T>& p_point)
{
    return numberText(p_point.x) + "," + numberText(p_point.y) + "," + numberText(p_point.z);
}

// A face as the texts of its points, turned to start at its smallest text.
template <typename T>
std::string faceText(const PolygonHull3D<T>& p_hull, const std::vector<uint32_t>& p_face)
{
    std::vector<std::string> texts;
    for (uint32_t index : p_face) {
        texts.push_back(pointText(p_hull.points.m_data[index]));
    }
    const size_t first = std::min_element(texts.begin(), texts.end()) - texts.begin();
    std::string text;
    for (size_t k = 0; k < texts.size(); ++k) {
        text += texts[(first + k) % texts.size()] + " ";
    }
    return text;
}

// The side quads (the caps' triangles follow the tessellation).
template <typename T>
std::multiset<std::string> quadTexts(const PolygonHull3D<T>& p_hull)
{
    std::multiset<std::string> texts;
    for (const std::vector<uint32_t>& face : hullFaces(p_hull)) {
        if (face.size() == 4) {
            texts.insert(faceText(p_hull, face));
        }
    }
    return texts;
}

// The angle of a point about the y axis, in degrees within [0, 360).
template <typename T>
double azimuth(const Vector3<T>& p_point)
{
    const double degrees = std::atan2(double(p_point.z), double(p_point.x)) * 180 / M_PI;
    return degrees < -1e-9 ? degrees + 360 : std::fabs(degrees);
}

template <typename T>
void expectCounts(const PolygonHull3D<T>* p_hull, size_t p_points, size_t p_triangles, size_t p_quads)
{
    ASSERT_NE(p_hull, nullptr);
    EXPECT_EQ(p_hull->points.getSize(), p_points);
    EXPECT_EQ(p_hull->triangles.getSize(), p_triangles);
    EXPECT_EQ(p_hull->quads.getSize(), p_quads);
}

// A closed solid facing outward with the given volume (0: any positive).
template <typename T>
void expectSolid(const PolygonHull3D<T>& p_hull, double p_volume)
{
    EXPECT_EQ(countOpenEdges(p_hull), 0u);
    const double volume = signedVolume(p_hull);
    if (p_volume == 0) {
        EXPECT_GT(volume, 0);
    } else {
        EXPECT_NEAR(volume, p_volume, 1e-5 * p_volume);
    }
}

// The unit square from z = 0 to the end transform at z = 1 in n segments:
// the counts, the cap and ring heights after the half turn (z negated), and
// the quads of segment s between rings s and s + 1.
template <typename T>
void checkSquareExtrusions()
{
    ShapeGenerator<T> generator;
    PolygonSet<T> polygons;
    polygons.add(kUnitSquare);
    struct Case {
        uint32_t m_segments;
        size_t m_points;
        size_t m_quads;
    };
    for (const Case& item : {Case{1, 8, 4}, Case{3, 16, 12}, Case{0, 8, 0}}) {
        SCOPED_TRACE(item.m_segments);
        PolygonHull3D<T>* hull =
            generator.generateExtrusionAsPolygonHull3D(nullptr, extrusionTo<T>(1), polygons.list(), 0, item.m_segments, 7);
        expectCounts(hull, item.m_points, 4, item.m_quads);
        if (hull == nullptr) {
            continue;
        }
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(hull->points.m_data[i].z, T(0));
            EXPECT_EQ(hull->points.m_data[4 + i].z, T(-1));
            for (uint32_t r = 1; r < item.m_segments; ++r) {
                EXPECT_NEAR(hull->points.m_data[8 + 4 * (r - 1) + i].z, -double(r) / item.m_segments, 1e-6);
            }
        }
        // Start cap triangles face -z before the turn (+z after), end cap ones the other way.
        for (uint32_t t = 0; t < 4; ++t) {
            PolygonHull3D<T> one(*hull);
            one.calculateNormals();
            EXPECT_NEAR(one.triangles.m_data[t].normal.z, t < 2 ? 1 : -1, 1e-6) << t;
        }
        for (uint32_t q = 0; q < item.m_quads; ++q) {
            const uint32_t s = q / 4;
            for (uint32_t c = 0; c < 4; ++c) {
                const double z = -double(hull->points.m_data[hull->quads.m_data[q].indices[c]].z);
                EXPECT_TRUE(std::fabs(z - double(s) / item.m_segments) < 1e-6 ||
                            std::fabs(z - double(s + 1) / item.m_segments) < 1e-6)
                    << "quad " << q;
            }
        }
        if (item.m_segments > 0) {
            expectSolid(*hull, 1);
        }
        hull->release();
    }
}

// A square with a square hole: 8 points per cap, 8 cap triangles each, 4
// quads per contour facing away from the solid; contours traced the other
// way give the same side faces in space.
template <typename T>
void checkExtrusionWithHole()
{
    ShapeGenerator<T> generator;
    std::multiset<std::string> first;
    for (const std::array<const Ring*, 2>& rings :
         {std::array<const Ring*, 2>{&kOuter, &kHole}, std::array<const Ring*, 2>{&kOuter, &kHoleReversed},
          std::array<const Ring*, 2>{&kOuterReversed, &kHole}}) {
        PolygonSet<T> polygons;
        polygons.add(*rings[0]);
        polygons.add(*rings[1]);
        PolygonHull3D<T>* hull =
            generator.generateExtrusionAsPolygonHull3D(nullptr, extrusionTo<T>(1), polygons.list(), 0, 1, 0);
        expectCounts(hull, 16, 16, 8);
        if (hull == nullptr) {
            continue;
        }
        expectSolid(*hull, 12);
        hull->calculateNormals();
        for (size_t q = 0; q < 8; ++q) {
            const PolyQuad3D<T>& quad = hull->quads.m_data[q];
            Vector3<double> centre(0, 0, 0);
            for (uint32_t c = 0; c < 4; ++c) {
                const Vector3<T>& p = hull->points.m_data[quad.indices[c]];
                centre = centre + Vector3<double>(p.x, p.y, p.z) * 0.25;
            }
            // After the turn the square's centre lies at (2, -2).
            const double outward = (centre.x - 2) * quad.normal.x + (centre.y + 2) * quad.normal.y;
            const bool onHole = std::fabs(centre.x - 2) < 1.5 && std::fabs(centre.y + 2) < 1.5;
            EXPECT_GT(onHole ? -outward : outward, 0) << "quad " << q;
        }
        if (first.empty()) {
            first = quadTexts(*hull);
        } else {
            EXPECT_EQ(quadTexts(*hull), first);
        }
        hull->release();
    }
}

}  // namespace

TEST(ShapeSweeps, SquareExtrusionsCapsRingsAndQuads)
{
    GeometrySetup setup;
    checkSquareExtrusions<float>();
    checkSquareExtrusions<double>();
}

TEST(ShapeSweeps, ExtrusionWithAHoleFacesAwayFromTheSolid)
{
    GeometrySetup setup;
    checkExtrusionWithHole<float>();
    checkExtrusionWithHole<double>();
}

namespace {

// Lathes of small profiles: the counts, the axis vertices first, every
// solid closed and facing outward.
template <typename T>
void checkLatheCounts()
{
    ShapeGenerator<T> generator;
    const Ring upperCone = {{0, 1}, {-1, 2}, {0, 3}};
    const Ring lowerCone = {{0, -3}, {-1, -2}, {0, -1}};
    const Ring farRectangle = {{-4, -1}, {-3, -1}, {-3, 1}, {-4, 1}};
    struct Case {
        const char* m_name;
        std::vector<const Ring*> m_rings;
        bool m_slice;
        uint32_t m_segments;
        size_t m_points;
        size_t m_triangles;
        size_t m_quads;
        size_t m_axisVertices;
        double m_volume;  // 0: any positive
    };
    // (n / 2) sin(2 pi / n) (R^2 - r^2) H: the polyhedral volume of a turned rectangle.
    const auto ringVolume = [](double p_n, double p_outer, double p_inner, double p_height) {
        return p_n / 2 * std::sin(2 * M_PI / p_n) * (p_outer * p_outer - p_inner * p_inner) * p_height;
    };
    const std::vector<Case> cases = {
        {"rectangle, 3 steps", {&kRectangle}, false, 3, 12, 0, 12, 0, ringVolume(3, 2, 1, 2)},
        {"rectangle, 8 steps", {&kRectangle}, false, 8, 32, 0, 32, 0, ringVolume(8, 2, 1, 2)},
        {"half disc", {&kHalfDisc}, false, 6, 2 + 3 * 6, 12, 2 * 6, 2, 0},
        {"half disc, sliced", {&kHalfDisc}, true, 6, 10 + 2 + 3 * 5, 6 + 12, 2 * 6, 2, 0},
        {"rectangle, sliced", {&kRectangle}, true, 4, 8 + 4 * 3, 4, 16, 0, ringVolume(16, 2, 1, 2) / 4},
        {"two rectangles", {&kRectangle, &farRectangle}, false, 5, 40, 0, 40, 0,
         ringVolume(5, 2, 1, 2) + ringVolume(5, 4, 3, 2)},
        {"two cones", {&upperCone, &lowerCone}, false, 5, 4 + 2 * 5, 4 * 5, 0, 4, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        PolygonSet<T> polygons;
        for (const Ring* ring : item.m_rings) {
            polygons.add(*ring);
        }
        const Lathe<T> lathe = item.m_slice ? sliceLathe<T>(0, 90) : Lathe<T>();
        PolygonHull3D<T>* hull =
            generator.generateLatheAsPolygonHull3D(nullptr, lathe, polygons.list(), 0, item.m_segments, 9);
        expectCounts(hull, item.m_points, item.m_triangles, item.m_quads);
        if (hull == nullptr) {
            continue;
        }
        const size_t axisStart = item.m_slice ? 2 * polygons.list().begin().operator*()->points.getSize() : 0;
        for (size_t a = 0; a < item.m_axisVertices; ++a) {
            EXPECT_EQ(hull->points.m_data[axisStart + a].x, T(0));
            EXPECT_NEAR(hull->points.m_data[axisStart + a].z, 0, 1e-6);
        }
        expectSolid(*hull, item.m_volume);
        hull->release();
    }
}

// Without slice ring r of the rectangle is turned by 360 / n * r degrees;
// with the slice 0 to 90 in four steps the caps lie at 0 and 90 degrees and
// rings 1 to 3 at 22.5, 45 and 67.5.
template <typename T>
void checkLatheAngles()
{
    ShapeGenerator<T> generator;
    PolygonSet<T> polygons;
    polygons.add(kRectangle);
    PolygonHull3D<T>* hull = generator.generateLatheAsPolygonHull3D(nullptr, Lathe<T>(), polygons.list(), 0, 8, 0);
    ASSERT_NE(hull, nullptr);
    const double first = azimuth(hull->points.m_data[0]);
    for (uint32_t r = 0; r < 8; ++r) {
        for (uint32_t k = 0; k < 4; ++k) {
            const double turned = std::fmod(azimuth(hull->points.m_data[4 * r + k]) - first + 720, 360);
            const double expected = r * 45.0;
            EXPECT_NEAR(std::fmin(std::fabs(turned - expected), 360 - std::fabs(turned - expected)), 0, 1e-4)
                << "ring " << r;
        }
    }
    hull->release();

    hull = generator.generateLatheAsPolygonHull3D(nullptr, sliceLathe<T>(0, 90), polygons.list(), 0, 4, 0);
    ASSERT_NE(hull, nullptr);
    std::vector<double> angles;
    for (uint32_t block = 0; block < 5; ++block) {
        // Start cap, end cap, rings 1 ... 3.
        const uint32_t start = block < 2 ? 4 * block : 8 + 4 * (block - 2);
        angles.push_back(azimuth(hull->points.m_data[start]));
        for (uint32_t k = 1; k < 4; ++k) {
            EXPECT_NEAR(azimuth(hull->points.m_data[start + k]), angles.back(), 1e-4);
        }
    }
    // The sense of the turn is the matrix's; the steps are what the slice says.
    const double sense = std::fmod(angles[1] - angles[0] + 360, 360) > 180 ? -1 : 1;
    const double expected[5] = {0, 90, 22.5, 45, 67.5};
    for (uint32_t block = 0; block < 5; ++block) {
        EXPECT_NEAR(std::fmod(sense * (angles[block] - angles[0]) + 720, 360), expected[block], 1e-4) << block;
    }
    hull->release();
}

}  // namespace

TEST(ShapeSweeps, LatheCountsAxisVerticesAndSolids)
{
    GeometrySetup setup;
    checkLatheCounts<float>();
    checkLatheCounts<double>();
}

TEST(ShapeSweeps, LatheRingAngles)
{
    GeometrySetup setup;
    checkLatheAngles<float>();
    checkLatheAngles<double>();
}

namespace {

// A hull passed in comes back resized and overwritten; one that a refusal
// meets stays as it was, and no hull is made.
template <typename T>
void checkRefusals()
{
    ShapeGenerator<T> generator;
    PolygonHull3D<T> given;
    given.points.resize(3);
    given.points.m_data[1] = Vector3<T>(5, 6, 7);
    given.triangles.resize(1);
    given.triangles.m_data[0].indices[0] = 42;
    const PolygonHull3D<T> before(given);

    PolygonSet<T> square;
    square.add(kRectangle);
    for (uint32_t steps : {0u, 1u, 2u}) {
        EXPECT_EQ(generator.generateLatheAsPolygonHull3D(&given, Lathe<T>(), square.list(), 0, steps, 0), nullptr);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PolygonSet<T> broken;
    broken.add({{-1, 0}, {nan, 1}, {-2, 1}});
    PolygonSet<T> flat;
    flat.add({{-1, 0}, {-2, 0}, {-3, 0}});
    {
        LogCapture capture;
        EXPECT_EQ(generator.generateLatheAsPolygonHull3D(&given, Lathe<T>(), broken.list(), 0, 8, 0), nullptr);
        EXPECT_EQ(generator.generateExtrusionAsPolygonHull3D(&given, extrusionTo<T>(1), broken.list(), 0, 2, 0),
                  nullptr);
        EXPECT_TRUE(capture.contains("Unable to tessellate with error:"));
        EXPECT_EQ(generator.generateLatheAsPolygonHull3D(&given, Lathe<T>(), flat.list(), 0, 8, 0), nullptr);
    }
    EXPECT_TRUE(given == before);

    // Quads that cannot grow: the sizes come back, the line is logged.
    PolyQuad3D<T> fixed[1];
    given.quads.attachExternal(fixed, 1);
    {
        LogCapture capture;
        EXPECT_EQ(generator.generateLatheAsPolygonHull3D(&given, Lathe<T>(), square.list(), 0, 8, 0), nullptr);
        EXPECT_TRUE(capture.contains("Unable to generate hull: 32 points or faces cannot be sized"));
    }
    EXPECT_EQ(given.points.getSize(), 3u);
    EXPECT_EQ(given.points.m_data[1].x, T(5));
    EXPECT_EQ(given.triangles.getSize(), 1u);
    EXPECT_EQ(given.triangles.m_data[0].indices[0], 42u);
    given.quads.clear();

    EXPECT_EQ(generator.generateLatheAsPolygonHull3D(&given, Lathe<T>(), square.list(), 0, 3, 0), &given);
    expectCounts(&given, 12, 0, 12);
    EXPECT_EQ(generator.generateExtrusionAsPolygonHull3D(&given, extrusionTo<T>(2), square.list(), 0, 1, 0), &given);
    expectCounts(&given, 8, 4, 4);
    expectSolid(given, 4);
}

}  // namespace

// An extrusion of two points: no triangle and no contour, so nothing to
// sweep; 4294967294 segments come back at once as an empty hull (each step
// used to work out its ring's placement for nothing).
TEST(ShapeSweeps, AnExtrusionWithNothingToSweepTakesNoSteps)
{
    GeometrySetup setup;
    ShapeGenerator<double> generator;
    PolygonSet<double> line;
    line.add({{0, 0}, {1, 1}});
    PolygonHull3D<double>* hull =
        generator.generateExtrusionAsPolygonHull3D(nullptr, extrusionTo<double>(1), line.list(), 0, 4294967294u, 0);
    expectCounts(hull, 0, 0, 0);
    if (hull != nullptr) {
        hull->release();
    }
}

TEST(ShapeSweeps, RefusalsLeaveAGivenHullAsItWas)
{
    GeometrySetup setup;
    checkRefusals<float>();
    checkRefusals<double>();
}

}  // namespace test_shape_sweeps
