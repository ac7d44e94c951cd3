// Counts whose points, faces or working memory the process cannot hold:
// every generator a count reaches answers null (or false) with one warning
// before it allocates, its outputs as they were, and the process goes on;
// sizes it can hold come out as without a limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_test_memory_limit.h"
#include "vek_geometry/shapes/vek_shape_memory.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"

namespace test_shape_memory_headroom {

using namespace vek;
using namespace vek_test;

namespace {

// The data the process may still map in the cases below.
constexpr uint64_t kLimit = uint64_t(1) << 30;

struct Outputs;

// One call: true when it answers the refusal with its outputs as they were;
// the start of its one warning.
struct LargeCase {
    const char* m_name;
    std::function<bool(ShapeGenerator<float>&, Outputs&)> m_refuses;
    const char* m_warning;
};

// p_count points on a circle of radius 1 about (-3, 0), clear of the axis.
std::vector<std::array<double, 2>> circlePoints(uint32_t p_count)
{
    std::vector<std::array<double, 2>> points(p_count);
    for (uint32_t k = 0; k < p_count; ++k) {
        const double angle = 6.283185307179586 * k / p_count;
        points[k] = {std::cos(angle) - 3, std::sin(angle)};
    }
    return points;
}

// The generator's outputs a refusal must leave as they were, and its input
// polygons: 32 points, and 2^18 points.
struct Outputs {
    PolygonHull3D<float> m_hull;
    PolygonHull3D<float> m_hullBefore;
    Path2D<float> m_path;
    Polygon2D<float> m_polygon;
    List<Spline2D<float>*> m_splines;
    PolygonSet<float> m_ring;
    PolygonSet<float> m_dense;

    Outputs()
    {
        m_ring.add(circlePoints(32));
        m_dense.add(circlePoints(1u << 18));
        m_hull.points.resize(2);
        m_hull.quads.resize(1);
        m_hull.quads.m_data[0].indices[2] = 5;
        m_hullBefore = m_hull;
        m_path.pushBackMoveTo(extPoint<float>(1, 2));
        m_polygon.points.pushBack(Vector2<float>(7, 8));
        m_splines.pushBack(new Spline2D<float>());
    }
    ~Outputs()
    {
        for (auto it = m_splines.begin(); it != m_splines.end(); ++it) {
            (*it)->release();
        }
    }
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;

    bool hullKept() const { return m_hull == m_hullBefore; }
    bool pathKept() const { return commandTexts(m_path) == std::vector<std::string>{"M(1,2|0,0)"}; }
    bool polygonKept() const { return m_polygon.points.getSize() == 1 && m_polygon.points.m_data[0].x == 7; }
};

std::vector<LargeCase> largeCases()
{
    Cuboid<float> cuboid;
    cuboid.width = cuboid.height = cuboid.depth = 1;
    Sphere<float> sphere;
    sphere.radius = 1;
    Torus<float> torus;
    torus.ringRadius = 3;
    torus.tubeRadius = 1;
    Capsule<float> capsule;
    capsule.radius = 1;
    capsule.height = 2;
    Extrusion<float> extrusion;
    extrusion.endTransform.position = Vector3<float>(0, 0, 1);
    const Circle<float> circle(extPoint<float>(0, 0), 1);
    const Ellipse<float> ellipse(extPoint<float>(0, 0), Vector2<float>(2, 1));
    const Arc<float> arc(extPoint<float>(0, 0), Vector2<float>(1, 1), 90, 270, 0);
    return {
        {"cuboid 40000 x 40000 x 1 (51.5 GB of points)",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateCuboidAsPolygonHull3D(&p_out.m_hull, 1, cuboid, 40000, 40000, 1) && p_out.hullKept();
         },
         "Unable to generate hull: 3200160002 points and 3200160000 faces need 171798691840 bytes"},
        {"sphere 65535 x 65535",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateSphereAsPolygonHull3D(&p_out.m_hull, 0, sphere, 65535, 65535) && p_out.hullKept();
         },
         "Unable to generate hull: 4294770692 points and 4294836225 faces need 171801837568 bytes"},
        {"lathe of 32 points in 4000000 steps (5.4 GB)",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             const Lathe<float> lathe;
             return !p_g.generateLatheAsPolygonHull3D(&p_out.m_hull, lathe, p_out.m_ring.list(), 1, 4000000, 0) &&
                    p_out.hullKept();
         },
         "Unable to generate hull: 128000000 points and 128000000 faces need 5368709120 bytes"},
        {"extrusion of 32 points in 40000000 steps",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateExtrusionAsPolygonHull3D(nullptr, extrusion, p_out.m_ring.list(), 1, 40000000, 0);
         },
         "Unable to generate hull: 1280000032 points and 1280000060 faces need"},
        {"torus 3 x 100000000, the tube's outline",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateTorusAsPolygonHull3D(&p_out.m_hull, 0, torus, 3, 100000000, 1) && p_out.hullKept();
         },
         "Unable to generate outline: 100000000 segments need"},
        {"sphere 3 x 200000, the profile's tessellation",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateSphereAsPolygonHull3D(&p_out.m_hull, 0, sphere, 3, 200000) && p_out.hullKept();
         },
         "Unable to tessellate: 200001 points need about 819204096 bytes"},
        {"capsule of 4294967294 side segments",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateCapsuleAsPolygonHull3D(&p_out.m_hull, 0, capsule, 8, 4294967294u, 4, 4) &&
                    p_out.hullKept();
         },
         "Unable to draw profile: 4294967310 points need"},
        {"circle of 4294967295 segments",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateCircleAsPath2D(&p_out.m_path, extPoint<float>(0, 0), circle, 1, 4294967295u) &&
                    p_out.pathKept();
         },
         "Unable to generate outline: 4294967295 segments need"},
        {"ellipse of 300000000 segments",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateEllipseAsPath2D(&p_out.m_path, extPoint<float>(0, 0), ellipse, 1, 300000000) &&
                    p_out.pathKept();
         },
         "Unable to generate outline: 300000000 segments need"},
        {"arc of 4294967294 segments",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.generateArcAsPath2D(&p_out.m_path, extPoint<float>(0, 0), arc, 1, 4294967294u) &&
                    p_out.pathKept();
         },
         "Unable to generate outline: 4294967294 segments need"},
        {"curve sampled 4294967294 times",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             Path2D<float> path;
             path.pushBackMoveTo(extPoint<float>(0, 0));
             path.pushBackLineTo(extPoint<float>(1, 0));
             path.pushBackClose();
             path.pushBackMoveTo(extPoint<float>(0, 0));
             path.pushBackCurveTo(extPoint<float>(1, 0), extPoint<float>(1, 1), extPoint<float>(0, 1));
             return !p_g.convertPath2DToSplines2D(path, p_out.m_splines, 1, 4294967294u) &&
                    p_out.m_splines.getSize() == 1;
         },
         "Unable to sample curve: 4294967294 points need"},
        {"spline of 4 points sampled 4294967294 times a segment",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             Spline2D<float> spline;
             spline.type = VEK_SPLINE_TYPE_BEZIER_CUBIC;
             for (int k = 0; k < 4; ++k) {
                 spline.points.pushBack(Vector2<float>(float(k), 0));
             }
             return !p_g.convertSpline2DToPolygon2D(&p_out.m_polygon, spline, 4294967294u) && p_out.polygonKept();
         },
         "Unable to convert spline: 8589934589 points need"},
        {"tessellation of 262144 points",
         [=](ShapeGenerator<float>& p_g, Outputs& p_out) {
             return !p_g.tessellatePolygons2DToPolygonHull3D(&p_out.m_hull, p_out.m_dense.list(), 0) &&
                    p_out.hullKept();
         },
         "Unable to tessellate: 262144 points need about 1073741824 bytes"},
    };
}

// Whether the only line logged is one warning of the geometry module that
// starts with p_warning and ends as the refusals do.
bool warnedOnce(const char* p_warning)
{
    const std::vector<LoggedLine>& lines = loggedLines();
    return lines.size() == 1 && lines[0].m_level == LOG_LEVEL_WARN && lines[0].m_module == "geometry" &&
           lines[0].m_message.rfind(p_warning, 0) == 0 &&
           lines[0].m_message.find("more than can be held") != std::string::npos;
}

template <typename T>
PolygonHull3D<T>* ordinarySphere(ShapeGenerator<T>& p_generator)
{
    Sphere<T> sphere;
    sphere.radius = 2;
    return p_generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere, 16, 8);
}

}  // namespace

// Under a data limit each case is refused before anything is allocated (an
// allocation past the limit would fail and end the process), and the
// process goes on: an ordinary sphere comes out as it did before the limit,
// and a box of half a million points is still made.
TEST(ShapeMemoryHeadroom, WhatCannotBeHeldIsRefusedWithOneWarning)
{
    const std::vector<LargeCase> cases = largeCases();
    for (size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].m_name);
        EXPECT_EXIT(
            {
                GeometrySetup setup(false);
                ShapeGenerator<float> generator;
                PolygonHull3D<float>* before = ordinarySphere(generator);
                Outputs outputs;
                bool held = before != nullptr && limitDataGrowth(kLimit);
                {
                    LogCapture capture;
                    if (!cases[index].m_refuses(generator, outputs) || !warnedOnce(cases[index].m_warning)) {
                        std::fprintf(stderr, "not refused as expected: %s\n",
                                     loggedLines().empty() ? "nothing logged" : loggedLines()[0].m_message.c_str());
                        held = false;
                    }
                }
                PolygonHull3D<float>* after = ordinarySphere(generator);
                Cuboid<float> cuboid;
                cuboid.width = cuboid.height = cuboid.depth = 1;
                PolygonHull3D<float>* box = generator.generateCuboidAsPolygonHull3D(nullptr, 0, cuboid, 500, 500, 1);
                if (after == nullptr || !(*after == *before) || box == nullptr || box->points.getSize() != 502002) {
                    std::fprintf(stderr, "ordinary sizes changed under the limit\n");
                    held = false;
                }
                std::_Exit(held ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// A path held before a data limit of 16 MB: its million lines in Bezier
// form (three points each) cannot be held once converted, so the
// conversion answers false with one warning and appends nothing.
TEST(ShapeMemoryHeadroom, SplinesOfAPathThatCannotBeHeldAreRefused)
{
    EXPECT_EXIT(
        {
            GeometrySetup setup(false);
            ShapeGenerator<float> generator;
            Path2D<float> path;
            path.pushBackMoveTo(extPoint<float>(0, 0));
            for (int k = 1; k <= 1000000; ++k) {
                path.pushBackLineTo(extPoint<float>(k % 2, k));
            }
            List<Spline2D<float>*> splines;
            bool held = limitDataGrowth(uint64_t(16) << 20);
            {
                LogCapture capture;
                held = held && !generator.convertPath2DToSplines2D(path, splines, 0, 8) && splines.isEmpty() &&
                       warnedOnce("Unable to convert path: ");
            }
            std::_Exit(held ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The bytes a resize is said to allocate are those of the buffer the array
// then holds, under each storage mode and growth policy; none when it keeps
// its buffer.
TEST(ShapeMemoryHeadroom, GrowthBytesAreTheArraysOwn)
{
    struct Growth {
        uint32_t m_mode;
        uint32_t m_policy;
        size_t m_from;
        size_t m_to;
    };
    const uint32_t kFitted = ARRAY_STORAGE_FITTED;
    const uint32_t kGrowOnly = ARRAY_STORAGE_GROW_ONLY;
    const Growth growths[] = {
        {kFitted, ARRAY_GROWTH_POWER_OF_TWO, 0, 5},    {kFitted, ARRAY_GROWTH_POWER_OF_TWO, 5, 7},
        {kFitted, ARRAY_GROWTH_POWER_OF_TWO, 7, 8},    {kFitted, ARRAY_GROWTH_POWER_OF_TWO, 100, 9},
        {kFitted, 10, 3, 25},                          {kFitted, 10, 25, 28},
        {kFitted, 0, 4, 6},                            {kGrowOnly, ARRAY_GROWTH_POWER_OF_TWO, 100, 9},
        {kGrowOnly, ARRAY_GROWTH_POWER_OF_TWO, 9, 300}, {kGrowOnly, ARRAY_GROWTH_DOUBLING, 3, 13},
    };
    for (const Growth& growth : growths) {
        SCOPED_TRACE(std::to_string(growth.m_mode) + " " + std::to_string(growth.m_policy) + " " +
                     std::to_string(growth.m_from) + " to " + std::to_string(growth.m_to));
        Array<Vector3<double>> array;
        array.resize(growth.m_from);
        ASSERT_TRUE(array.setStorageMode(growth.m_mode, growth.m_policy));
        const size_t capacity = array.getCapacity();
        const uint64_t said = vek_getArrayGrowthBytes(&array, growth.m_to);
        ASSERT_TRUE(array.resize(growth.m_to));
        EXPECT_EQ(said, array.getCapacity() == capacity ? 0 : array.getCapacity() * sizeof(Vector3<double>));
    }
    EXPECT_EQ(vek_getArrayGrowthBytes<Vector3<double>>(nullptr, 5), 8 * sizeof(Vector3<double>));
}

}  // namespace test_shape_memory_headroom
