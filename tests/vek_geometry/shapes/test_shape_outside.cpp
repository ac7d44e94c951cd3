// The shape generator against outside geometry code: path arcs against
// svg.path's arcs, and tessellations of self-crossing polygons with holes
// against GEOS's areas of the odd-winding region (through shapely).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_test_glu_tessellation.h"
#include "vek_geometry/shapes/vek_path_arc.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"
#include "vek_test_built_files.h"

namespace test_shape_outside {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kPython = "/usr/bin/python3";
const int kSkipStatus = 77;

// The script on a file of p_input; its output lines and exit status.
bool runScript(const char* p_mode, const std::string& p_input, std::vector<std::string>& p_lines, int& p_status)
{
    if (access(kPython, X_OK) != 0) {
        p_lines.push_back(std::string("skip: ") + kPython + " cannot be run");
        p_status = kSkipStatus;
        return true;
    }
    char path[] = "/tmp/vek_shape_outside_XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) {
        return false;
    }
    close(descriptor);
    std::ofstream(path) << p_input;
    const std::string command = std::string(kPython) + " '" + getBuiltFile(VEK_TEST_SHAPE_OUTSIDE_SCRIPT) + "' " +
                                p_mode + " '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        std::remove(path);
        return false;
    }
    std::string output;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, count);
    }
    const int status = pclose(pipe);
    std::remove(path);
    p_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        p_lines.push_back(line);
    }
    return true;
}

#define VEK_TEST_RUN_SCRIPT(p_mode, p_input, p_lines)                                        \
    int status_ = 0;                                                                         \
    ASSERT_TRUE(runScript(p_mode, p_input, p_lines, status_)) << "cannot start " << kPython; \
    if (status_ == kSkipStatus) {                                                            \
        GTEST_SKIP() << (p_lines.empty() ? std::string() : p_lines[0]);                      \
    }                                                                                        \
    ASSERT_EQ(status_, 0) << (p_lines.empty() ? std::string() : p_lines.back());

std::string numbers(std::initializer_list<double> p_values)
{
    std::ostringstream text;
    text.precision(17);
    for (double value : p_values) {
        text << " " << value;
    }
    return text.str();
}

std::vector<double> fieldsOf(const std::string& p_line, const char* p_head)
{
    std::istringstream fields(p_line);
    std::string head;
    fields >> head;
    EXPECT_EQ(head, p_head) << p_line;
    std::vector<double> values;
    double value;
    while (fields >> value) {
        values.push_back(value);
    }
    return values;
}

// The difference of two angles in degrees, brought into (-180, 180].
double angleDifference(double p_a, double p_b)
{
    double difference = std::fmod(p_a - p_b, 360.0);
    if (difference > 180) {
        difference -= 360;
    } else if (difference <= -180) {
        difference += 360;
    }
    return difference;
}

struct RandomArc {
    Vector2<double> m_start;
    Vector2<double> m_end;
    double m_rx;
    double m_ry;
    double m_rotation;
    bool_t m_large;
    bool_t m_clockwise;
    std::vector<Vector2<double>> m_samples;
};

}  // namespace

// The framework converts degrees with pi = 3.14159265, 1.1e-9 of it below
// pi: an angle may differ from svg.path's by that part of a turn, and a
// position by that part of its distance from the points it is turned about,
// which the arc's scaling by rx / ry stretches.
const double kPiRelativeError = 1.2e-9;

struct ArcScale {
    double m_stretch;   // the larger of rx / ry and ry / rx
    double m_distance;  // of the arc's points from the origin, and the radii
};

ArcScale arcScale(const Vector2<double>& p_start, const Vector2<double>& p_end, double p_rx, double p_ry)
{
    const double stretch = std::max(p_rx / p_ry, p_ry / p_rx);
    const double chord = p_start.getDistance(p_end);
    return ArcScale{stretch, std::max({p_start.getLength(), p_end.getLength(), p_rx, p_ry, chord})};
}

double positionTolerance(const ArcScale& p_scale)
{
    return 1e-9 + 8 * M_PI * kPiRelativeError * p_scale.m_stretch * p_scale.m_distance;
}

double angleTolerance(const ArcScale& p_scale)
{
    return 1e-9 + 8 * 360 * kPiRelativeError * p_scale.m_stretch;
}

// Seeded random arcs, radii too small for the chord among them, rotated,
// with the four flag pairs: the centre, start angle and sweep are
// svg.path's (within 1e-9 and the framework's pi); every sample of the cubic
// pieces lies within 3e-4 of the radius of svg.path's point at the same
// angle.
TEST(ShapeOutside, PathArcsMatchSvgPath)
{
    std::mt19937 random(7311);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    std::uniform_real_distribution<double> radius(0.1, 8);
    std::uniform_real_distribution<double> rotation(-180, 360);
    std::vector<RandomArc> arcs;
    std::string input;
    for (uint32_t k = 0; k < 240; ++k) {
        RandomArc arc;
        arc.m_start = Vector2<double>(coordinate(random), coordinate(random));
        arc.m_end = Vector2<double>(coordinate(random), coordinate(random));
        arc.m_rx = radius(random);
        arc.m_ry = radius(random);
        arc.m_rotation = k % 5 == 0 ? 0 : rotation(random);
        arc.m_large = (k / 2) % 2;
        arc.m_clockwise = k % 2;
        const PathArc solved(arc.m_start, arc.m_end, arc.m_rx, arc.m_ry, arc.m_rotation, arc.m_large,
                             arc.m_clockwise);
        Vector2<double> pieces[3 * PathArc::kMaxPieces];
        solved.getPiecePoints(pieces);
        Array<Vector2<double>> samples;
        Vector2<double> from = arc.m_start;
        for (uint32_t j = 0; j < solved.getPieceCount(); ++j) {
            ShapeGenerator<double>::pushBackBezierCubicPoints(samples, from, pieces[3 * j], pieces[3 * j + 1],
                                                              pieces[3 * j + 2], 8);
            from = pieces[3 * j + 2];
        }
        input += "arc" + numbers({arc.m_start.x, arc.m_start.y, arc.m_rx, arc.m_ry, arc.m_rotation,
                                  double(arc.m_large), double(arc.m_clockwise), arc.m_end.x, arc.m_end.y}) +
                 "\n";
        for (size_t s = 0; s < samples.getSize(); ++s) {
            arc.m_samples.push_back(samples.m_data[s]);
            input += "p" + numbers({samples.m_data[s].x, samples.m_data[s].y}) + "\n";
        }
        EXPECT_LE(samples.m_data[samples.getSize() - 1].getDistance(arc.m_end),
                  positionTolerance(arcScale(arc.m_start, arc.m_end, arc.m_rx, arc.m_ry)))
            << k;
        arcs.push_back(arc);
    }
    std::vector<std::string> lines;
    VEK_TEST_RUN_SCRIPT("arcs", input, lines);
    size_t line = 0;
    for (size_t k = 0; k < arcs.size(); ++k) {
        SCOPED_TRACE(k);
        const RandomArc& arc = arcs[k];
        const PathArc solved(arc.m_start, arc.m_end, arc.m_rx, arc.m_ry, arc.m_rotation, arc.m_large,
                             arc.m_clockwise);
        ASSERT_LT(line, lines.size());
        const std::vector<double> outside = fieldsOf(lines[line++], "arc");
        ASSERT_EQ(outside.size(), 6u);
        const Vector2<double> centre = solved.getCentre();
        const ArcScale scale = arcScale(arc.m_start, arc.m_end, arc.m_rx, arc.m_ry);
        EXPECT_NEAR(centre.x, outside[0], positionTolerance(scale));
        EXPECT_NEAR(centre.y, outside[1], positionTolerance(scale));
        EXPECT_NEAR(angleDifference(solved.getStartAngle(), outside[2]), 0, angleTolerance(scale));
        EXPECT_NEAR(solved.getEndAngle() - solved.getStartAngle(), outside[3], angleTolerance(scale));
        EXPECT_NEAR(solved.getRadius(), outside[4], positionTolerance(scale));
        const double radius = std::max(outside[4], outside[5]);
        for (const Vector2<double>& sample : arc.m_samples) {
            ASSERT_LT(line, lines.size());
            const std::vector<double> point = fieldsOf(lines[line++], "q");
            ASSERT_EQ(point.size(), 2u);
            EXPECT_LE(sample.getDistance(Vector2<double>(point[0], point[1])), 3e-4 * radius);
        }
    }
    EXPECT_EQ(line, lines.size());
}

// GLU places a crossing up to about 2e-7 from the exact one (GEOS's is
// exact), which moves the areas by up to 5e-9 of the whole; without
// crossings they agree to the last bits.
const double kCrossingError = 2e-8;

// Random polygons with holes given self-crossings (neighbouring points
// swapped, a bow tie across the outline): the triangles' areas add up to
// the area GEOS finds the rings fill by the odd rule, and so does their
// union, which covers that region and nothing else.
TEST(ShapeOutside, SelfCrossingPolygonsFillTheOddWindingRegion)
{
    GeometrySetup setup;
    ShapeGenerator<double> generator;
    std::mt19937 random(424242);
    std::vector<std::string> inputs;
    for (uint32_t round = 0; round < 12; ++round) {
        std::vector<GluRing> rings = randomPolygonWithHoles(random, 12 + round * 9, round % 4);
        std::uniform_int_distribution<size_t> place(1, rings[0].size() - 3);
        for (uint32_t swap = 0; swap < 1 + round % 3; ++swap) {
            const size_t at = place(random);
            std::swap(rings[0][at], rings[0][at + 1]);
        }
        if (round % 2 == 1) {
            rings.push_back({{5, -1}, {12, 1.5}, {12, -1}, {5, 1.5}});
        }
        PolygonSet<double> polygons;
        std::string input;
        for (const GluRing& ring : rings) {
            polygons.add(std::vector<std::array<double, 2>>(ring.begin(), ring.end()));
            input += "ring " + std::to_string(ring.size()) + "\n";
            for (const GluPoint& point : ring) {
                input += numbers({point[0], point[1]}).substr(1) + "\n";
            }
        }
        PolygonHull2D<double> hull;
        ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 1, 0), nullptr);
        for (size_t t = 0; t < hull.triangles.getSize(); ++t) {
            input += "tri";
            for (uint32_t c = 0; c < 3; ++c) {
                const Vector2<double>& point = hull.points.m_data[hull.triangles.m_data[t].indices[c]];
                input += numbers({point.x, point.y});
            }
            input += "\n";
        }
        inputs.push_back(input);
    }
    for (size_t round = 0; round < inputs.size(); ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> lines;
        VEK_TEST_RUN_SCRIPT("areas", inputs[round], lines);
        ASSERT_EQ(lines.size(), 4u);
        const double odd = fieldsOf(lines[0], "odd").at(0);
        ASSERT_GT(odd, 100);
        const double sum = fieldsOf(lines[1], "sum").at(0);
        const double united = fieldsOf(lines[2], "union").at(0);
        const double apart = fieldsOf(lines[3], "xor").at(0);
        // No overlap: the union is as large as the sum.
        EXPECT_NEAR(united, sum, 1e-12 * odd);
        EXPECT_NEAR(sum, odd, kCrossingError * odd);
        EXPECT_NEAR(apart, 0, kCrossingError * odd);
    }
}

}  // namespace test_shape_outside
