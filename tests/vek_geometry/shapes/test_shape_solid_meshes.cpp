// Every solid over a grid of segment counts, whole and sliced: closed after
// welding, facing outward, of the polyhedron's volume where it has a
// formula, within the shape's extent, the same in float and double; admesh's
// verdict on the unsliced ones; and counts beyond the 32-bit indices.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"
#include "vek_geometry/shapes/vek_test_solid_meshes.h"

namespace test_shape_solid_meshes {

using namespace vek;
using namespace vek_test;

namespace {

// Segment counts: around the axis (or along x), along the profile, and the
// third and fourth counts; whether the solid is sliced.
struct Counts {
    // Around the axis for the round solids. The two cuboid makers take it modulo 4, so the grid's
    // 3, 4 and 7 become 3, 0 and 3 there, which brings in a count of 0.
    uint32_t m_first;
    // Must be at least 1, because makeRoundedCuboid subtracts 1 from it and an unsigned 0 would
    // wrap to 4294967295.
    uint32_t m_second;
    // Makers with two fillets pass this for one and this plus 1 for the other, so the two ends
    // differ in segments and a mix-up of the counts can show.
    uint32_t m_third;
    bool m_slice;
};

// One solid: how to make it in either precision, the half sizes of its box
// and its exact volume (0 when it has no simple formula).
struct Solid {
    const char* m_name;
    std::function<PolygonHull3D<float>*(ShapeGenerator<float>&, const Counts&)> m_float;
    std::function<PolygonHull3D<double>*(ShapeGenerator<double>&, const Counts&)> m_double;
    // Compared as an upper bound on each side of the origin, so the solids have to be centred
    // there.
    Vector3<double> m_extent;
    // A result of 0 makes expectSolid skip the comparison with an exact volume; the sign and
    // closure checks still run.
    std::function<double(const Counts&)> m_volume;
    // Decides whether countGrid adds sliced counts. It is false for the solids whose makers ignore
    // m_slice, which would otherwise be built twice alike.
    bool m_sliceable;
};

// S is deduced, so this serves any shape with the three slice fields. The angles are set even when
// p_slice is false, so the unsliced cylinder's exact volume also shows that they have no effect
// without the flag.
template <typename T, typename S>
void setSlice(S& p_shape, bool p_slice)
{
    p_shape.slice = p_slice;
    p_shape.sliceFrom = 20;
    p_shape.sliceTo = 250;
}

// Passing nullptr as the hull makes the generator return a new one, which the caller must release;
// the other makers work alike. The second count is raised by 1, so the grid's 1, 2 and 5 become 2,
// 3 and 6.
template <typename T>
PolygonHull3D<T>* makeSphere(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Sphere<T> sphere;
    sphere.radius = T(1.5);
    setSlice<T>(sphere, p_counts.m_slice);
    return p_generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere, p_counts.m_first, p_counts.m_second + 1);
}

// The second count is raised by 2, so the tube's cross-section has at least 3 segments. The radii
// give a reach of 2 + 0.5 = 2.5 in x and z and 0.5 in y, as listed in solids().
template <typename T>
PolygonHull3D<T>* makeTorus(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Torus<T> torus;
    torus.ringRadius = 2;
    torus.tubeRadius = T(0.5);
    setSlice<T>(torus, p_counts.m_slice);
    return p_generator.generateTorusAsPolygonHull3D(nullptr, 0, torus, p_counts.m_first, p_counts.m_second + 2, 0);
}

// The rounded ends lie beyond the height: half of 2 plus the radius 1 gives the half size 2 in y
// that solids() lists.
template <typename T>
PolygonHull3D<T>* makeCapsule(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Capsule<T> capsule;
    capsule.radius = 1;
    capsule.height = 2;
    capsule.upperFillet = 1;
    capsule.lowerFillet = 1;
    setSlice<T>(capsule, p_counts.m_slice);
    return p_generator.generateCapsuleAsPolygonHull3D(nullptr, 0, capsule, p_counts.m_first, p_counts.m_second,
                                                      p_counts.m_third, p_counts.m_third + 1);
}

// The plain cylinder has no fillets. Its volume depends on the first count alone, so varying the
// second must leave it unchanged.
template <typename T>
PolygonHull3D<T>* makeCylinder(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Cylinder<T> cylinder;
    cylinder.radius = 1;
    cylinder.height = 2;
    setSlice<T>(cylinder, p_counts.m_slice);
    return p_generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder, p_counts.m_first, p_counts.m_second, 1,
                                                       1);
}

template <typename T>
PolygonHull3D<T>* makeFilletedCylinder(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Cylinder<T> cylinder;
    cylinder.radius = 1;
    cylinder.height = 2;
    cylinder.upperFillet = 1;
    cylinder.upperFilletRadius = T(0.3);
    cylinder.lowerFillet = 1;
    // Far more than the radius 1 or the height 2 can hold. The solid is still expected to be
    // closed and within a half size of 1, so the generator has to limit the fillet.
    cylinder.lowerFilletRadius = 5;
    setSlice<T>(cylinder, p_counts.m_slice);
    return p_generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder, p_counts.m_first, p_counts.m_second,
                                                       p_counts.m_third, p_counts.m_third + 1);
}

// The wider lower radius, 1, sets the extent in x and z. Both fillets fit here, unlike the lower
// ones of the filleted cylinder and the tube.
template <typename T>
PolygonHull3D<T>* makeCone(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Cone<T> cone;
    cone.upperRadius = T(0.5);
    cone.lowerRadius = 1;
    cone.height = 2;
    cone.upperFillet = 1;
    cone.upperFilletRadius = T(0.2);
    cone.lowerFillet = 1;
    cone.lowerFilletRadius = T(0.3);
    setSlice<T>(cone, p_counts.m_slice);
    return p_generator.generateConeAsPolygonHull3D(nullptr, 0, cone, p_counts.m_first, p_counts.m_second,
                                                   p_counts.m_third, p_counts.m_third + 1);
}

template <typename T>
PolygonHull3D<T>* makeTube(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Tube<T> tube;
    tube.innerRadius = T(0.5);
    tube.outerRadius = T(1.5);
    tube.height = 2;
    tube.upperFillet = 1;
    tube.upperFilletRadius = T(0.25);
    tube.lowerFillet = 1;
    // Larger than the wall, which is 1.5 - 0.5 = 1 thick, so this too needs the generator to limit
    // the radius for the mesh to stay within its extent.
    tube.lowerFilletRadius = 4;
    setSlice<T>(tube, p_counts.m_slice);
    return p_generator.generateTubeAsPolygonHull3D(nullptr, 0, tube, p_counts.m_first, p_counts.m_second,
                                                   p_counts.m_third, p_counts.m_third + 1);
}

// The sizes differ along the three axes, so swapped axes would break the extent check. The volume
// is 2 * 1 * 3 = 6 for whatever counts.
template <typename T>
PolygonHull3D<T>* makeCuboid(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    Cuboid<T> cuboid;
    cuboid.width = 2;
    cuboid.height = 1;
    cuboid.depth = 3;
    return p_generator.generateCuboidAsPolygonHull3D(nullptr, 0, cuboid, p_counts.m_first % 4, p_counts.m_second,
                                                     p_counts.m_third);
}

// The fillet lies outside the given sizes: the half sizes 1, 0.5 and 1.5 grow by 0.4 to the 1.4,
// 0.9 and 1.9 in solids(). The reduced second count covers 0, 1 and 4.
template <typename T>
PolygonHull3D<T>* makeRoundedCuboid(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    RoundedCuboid<T> cuboid;
    cuboid.width = 2;
    cuboid.height = 1;
    cuboid.depth = 3;
    cuboid.fillet = 1;
    cuboid.filletRadius = T(0.4);
    return p_generator.generateRoundedCuboidAsPolygonHull3D(nullptr, 0, cuboid, p_counts.m_first % 4,
                                                            p_counts.m_second - 1, p_counts.m_third, p_counts.m_third);
}

// The square of side 4 with a hole of side 2, swept towards +z from
// z = -0.75 to 0.75.
template <typename T>
PolygonHull3D<T>* makeExtrusion(ShapeGenerator<T>& p_generator, const Counts& p_counts)
{
    PolygonSet<T> polygons;
    polygons.add({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    // Listed in the same turning direction as the outer square, yet the expected volume is (16 -
    // 4) * 1.5 = 18, so this ring has to count as a hole whatever its direction.
    polygons.add({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    Extrusion<T> extrusion;
    extrusion.startTransform.position = Vector3<T>(0, 0, T(-0.75));
    extrusion.endTransform.position = Vector3<T>(0, 0, T(0.75));
    return p_generator.generateExtrusionAsPolygonHull3D(nullptr, extrusion, polygons.list(), 0, p_counts.m_third, 0);
}

// Expands to the first three initializers of a Solid, so it belongs inside that struct's braces.
// The name is turned into a string, which is why it may hold a space.
#define VEK_TEST_SOLID(p_name, p_function) #p_name, p_function<float>, p_function<double>

std::vector<Solid> solids()
{
    // Returns 0, the mark for a volume that is not compared.
    const auto none = [](const Counts&) { return 0.0; };
    return {
        {VEK_TEST_SOLID(sphere, makeSphere), {1.5, 1.5, 1.5}, none, true},
        {VEK_TEST_SOLID(torus, makeTorus), {2.5, 0.5, 2.5}, none, true},
        {VEK_TEST_SOLID(capsule, makeCapsule), {1, 2, 1}, none, true},
        // (s / 2) R^2 sin(2 pi / s) H, whatever the side's segments.
        {VEK_TEST_SOLID(cylinder, makeCylinder),
         {1, 1, 1},
         [](const Counts& p_counts) {
             // For 4 segments this gives 4 / 2 * sin(pi / 2) * 2 = 4, a square of area 2 times the
             // height 2. Dividing by 2.0 keeps the fraction for odd counts such as 7, where an
             // integer division would give 3.
             return p_counts.m_slice ? 0.0 : p_counts.m_first / 2.0 * std::sin(2 * M_PI / p_counts.m_first) * 2;
         },
         true},
        {VEK_TEST_SOLID(filleted cylinder, makeFilletedCylinder), {1, 1, 1}, none, true},
        {VEK_TEST_SOLID(cone, makeCone), {1, 1, 1}, none, true},
        {VEK_TEST_SOLID(tube, makeTube), {1.5, 1, 1.5}, none, true},
        {VEK_TEST_SOLID(cuboid, makeCuboid), {1, 0.5, 1.5}, [](const Counts&) { return 6.0; }, false},
        {VEK_TEST_SOLID(rounded cuboid, makeRoundedCuboid), {1.4, 0.9, 1.9}, none, false},
        {VEK_TEST_SOLID(extrusion, makeExtrusion), {2, 2, 0.75}, [](const Counts&) { return 12 * 1.5; }, false},
    };
}

// Makes 3 * 3 * 2 = 18 combinations, or 36 with slices. The counts include the smallest ring of 3
// and single segments, where degenerate faces are likeliest.
std::vector<Counts> countGrid(bool p_slices)
{
    std::vector<Counts> grid;
    for (uint32_t first : {3u, 4u, 7u}) {
        for (uint32_t second : {1u, 2u, 5u}) {
            for (uint32_t third : {1u, 3u}) {
                grid.push_back({first, second, third, false});
                if (p_slices) {
                    grid.push_back({first, second, third, true});
                }
            }
        }
    }
    return grid;
}

template <typename T>
void expectSolid(const PolygonHull3D<T>& p_hull, const Solid& p_solid, const Counts& p_counts)
{
    EXPECT_EQ(countOpenEdges(p_hull), 0u);
    const double volume = signedVolume(p_hull);
    // The sign follows the winding of the faces, so an inside-out mesh fails here although it has
    // no open edges.
    EXPECT_GT(volume, 0);
    const double exact = p_solid.m_volume(p_counts);
    if (exact > 0) {
        // The tolerance is relative, to suit the float hulls too: 1.2e-5 for the cuboid's volume
        // of 6.
        EXPECT_NEAR(volume, exact, 2e-6 * exact);
    }
    Box<T> box;
    // Without a box the comparisons below would mean nothing. A failure leaves this function only;
    // the calling test goes on.
    ASSERT_TRUE(p_hull.getBoundingBox(box));
    // Absorbs float rounding. The checks are one-sided because an inscribed polygon need not reach
    // the extent: a ring of 3 points cannot touch both ends of a diameter along x and along z.
    const double slack = 1e-5;
    EXPECT_GE(box.x, -p_solid.m_extent.x - slack);
    EXPECT_GE(box.y, -p_solid.m_extent.y - slack);
    EXPECT_GE(box.z, -p_solid.m_extent.z - slack);
    EXPECT_LE(box.x + box.width, p_solid.m_extent.x + slack);
    EXPECT_LE(box.y + box.height, p_solid.m_extent.y + slack);
    EXPECT_LE(box.z + box.depth, p_solid.m_extent.z + slack);
}

}  // namespace

TEST(ShapeSolidMeshes, ClosedOutwardAndAlikeInBothPrecisions)
{
    GeometrySetup setup;
    ShapeGenerator<float> floatGenerator;
    ShapeGenerator<double> doubleGenerator;
    for (const Solid& solid : solids()) {
        for (const Counts& counts : countGrid(solid.m_sliceable)) {
            // Adds the solid and its counts to failure messages, since the checks in expectSolid
            // do not name them.
            SCOPED_TRACE(std::string(solid.m_name) + " " + std::to_string(counts.m_first) + " " +
                         std::to_string(counts.m_second) + " " + std::to_string(counts.m_third) +
                         (counts.m_slice ? " sliced" : ""));
            PolygonHull3D<float>* single = solid.m_float(floatGenerator, counts);
            PolygonHull3D<double>* twice = solid.m_double(doubleGenerator, counts);
            ASSERT_NE(single, nullptr);
            ASSERT_NE(twice, nullptr);
            expectSolid(*single, solid, counts);
            expectSolid(*twice, solid, counts);
            // The sizes have to agree before the loop, which indexes both point arrays up to the
            // size of the double one.
            ASSERT_EQ(single->points.getSize(), twice->points.getSize());
            ASSERT_EQ(single->triangles.getSize(), twice->triangles.getSize());
            ASSERT_EQ(single->quads.getSize(), twice->quads.getSize());
            for (size_t i = 0; i < twice->points.getSize(); ++i) {
                const Vector3<float>& a = single->points.m_data[i];
                const Vector3<double>& b = twice->points.m_data[i];
                EXPECT_NEAR(a.x, b.x, 1e-5);
                EXPECT_NEAR(a.y, b.y, 1e-5);
                EXPECT_NEAR(a.z, b.z, 1e-5);
            }
            // Coordinates may differ by rounding, but the faces must match exactly, so a choice in
            // the generator that depends on precision shows up here.
            EXPECT_EQ(hullFaces(*single), hullFaces(*twice));
            single->release();
            twice->release();
        }
    }
}

namespace {

const char* const kAdmesh = "/usr/bin/admesh";

// admesh's report of a file: its lines.
bool runAdmesh(const std::string& p_path, std::string& p_output)
{
    // Error output is merged into the report, so that the test can print it when the run fails.
    FILE* pipe = popen((std::string(kAdmesh) + " '" + p_path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char buffer[4096];
    size_t count;
    // Reads to the end of the output before closing, so admesh is not cut off while it still
    // writes.
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        p_output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // The status from pclose is a wait status: WEXITSTATUS has a meaning only after a normal exit,
    // so a run ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The number after "p_label :" in admesh's report, or NaN.
double reportValue(const std::string& p_output, const std::string& p_label)
{
    const size_t at = p_output.find(p_label);
    if (at == std::string::npos) {
        // NaN fails both EXPECT_EQ and EXPECT_NEAR, so a label missing from the report cannot pass
        // as a value.
        return std::nan("");
    }
    const size_t colon = p_output.find(':', at + p_label.size());
    // The search for the colon starts after the label, which skips padding between them. strtod
    // then skips leading blanks and stops at the first character that is not part of the number.
    return colon == std::string::npos ? std::nan("") : std::strtod(p_output.c_str() + colon + 1, nullptr);
}

}  // namespace

// Every unsliced solid as an STL file: one part, nothing fixed, reversed or
// backwards, and admesh's volume ours.
TEST(ShapeSolidMeshes, AdmeshFindsClosedOutwardSolids)
{
    // A machine without admesh skips the test rather than failing it.
    if (access(kAdmesh, X_OK) != 0) {
        GTEST_SKIP() << kAdmesh << " cannot be run";
    }
    GeometrySetup setup;
    ShapeGenerator<double> generator;
    // An array and not a pointer to a literal, because mkstemp writes the final name over the X
    // characters.
    char path[] = "/tmp/vek_shape_solid_XXXXXX";
    const int descriptor = mkstemp(path);
    ASSERT_GE(descriptor, 0);
    // Just the unique name is needed: writeStl gets the path and rewrites the same file for each
    // hull.
    close(descriptor);
    for (const Solid& solid : solids()) {
        // For the cuboids, 5 and 8 modulo 4 give 1 and 0. The first count alone tells the two
        // cases apart in the trace.
        for (const Counts& counts : {Counts{5, 2, 3, false}, Counts{8, 5, 1, false}}) {
            SCOPED_TRACE(std::string(solid.m_name) + " " + std::to_string(counts.m_first));
            PolygonHull3D<double>* hull = solid.m_double(generator, counts);
            ASSERT_NE(hull, nullptr);
            ASSERT_TRUE(writeStl(*hull, path));
            std::string report;
            ASSERT_TRUE(runAdmesh(path, report)) << report;
            EXPECT_EQ(reportValue(report, "Number of parts"), 1) << report;
            EXPECT_EQ(reportValue(report, "Edges fixed"), 0) << report;
            EXPECT_EQ(reportValue(report, "Facets reversed"), 0) << report;
            EXPECT_EQ(reportValue(report, "Backwards edges"), 0) << report;
            const double volume = signedVolume(*hull);
            // The relative part grows with the solid; the fixed 5e-7, half a unit in the sixth
            // decimal place, allows for rounding in the printed figure.
            EXPECT_NEAR(reportValue(report, "Volume"), volume, 1e-6 * volume + 5e-7) << report;
            hull->release();
        }
    }
    std::remove(path);
}

namespace {

// Counts whose products pass 4294967295 refuse before any array is sized.
template <typename T>
void checkCountsBeyondTheIndices()
{
    ShapeGenerator<T> generator;
    PolygonHull3D<T> given;
    given.points.resize(2);
    given.quads.resize(1);
    // Gives the hull recognisable content, so that the comparison with the copy below would notice
    // a cleared, resized or rewritten array.
    given.quads.m_data[0].indices[2] = 5;
    const PolygonHull3D<T> before(given);
    Sphere<T> sphere;
    sphere.radius = 1;
    Cuboid<T> cuboid;
    cuboid.width = 1;
    cuboid.height = 1;
    cuboid.depth = 1;
    RoundedCuboid<T> rounded;
    rounded.fillet = 1;
    rounded.filletRadius = T(0.1);
    LogCapture capture;
    // The number in the message is 99999 rings of 100000 points plus 2 poles: 9999900000 + 2.
    EXPECT_EQ(generator.generateSphereAsPolygonHull3D(&given, 0, sphere, 100000, 100000), nullptr);
    EXPECT_TRUE(capture.contains("Unable to generate hull: 9999900002 points or faces exceed the index range"));
    // With a, b and c segments a box surface has 2(ab + bc + ca) + 2 points; for 70000, 1 and
    // 70000 that is 9800280002.
    EXPECT_EQ(generator.generateCuboidAsPolygonHull3D(&given, 1, cuboid, 70000, 1, 70000), nullptr);
    EXPECT_TRUE(capture.contains("Unable to generate hull: 9800280002 points or faces exceed the index range"));
    // By the same formula this is 2 * 4294967296^2 = 2^65 points, which is 0 modulo 2^64. A plain
    // 64-bit product would wrap to a small count and pass, so the refusal needs a check that
    // withstands overflow.
    EXPECT_EQ(generator.generateCuboidAsPolygonHull3D(nullptr, 1, cuboid, 4294967295u, 1, 4294967295u), nullptr);
    // Here the last count alone is huge, so it has to enter the check as well as the other three.
    EXPECT_EQ(generator.generateRoundedCuboidAsPolygonHull3D(&given, 0, rounded, 1, 1, 1, 4294967295u), nullptr);
    // Refused calls must leave a hull passed in by the caller as it was.
    EXPECT_TRUE(given == before);
    for (const LoggedLine& line : loggedLines()) {
        EXPECT_EQ(line.m_module, "geometry");
        EXPECT_EQ(line.m_level, vek::LOG_LEVEL_WARN);
    }
}

}  // namespace

TEST(ShapeSolidMeshes, CountsBeyondTheIndicesRefuse)
{
    GeometrySetup setup;
    checkCountsBeyondTheIndices<float>();
    checkCountsBeyondTheIndices<double>();
}

}  // namespace test_shape_solid_meshes
