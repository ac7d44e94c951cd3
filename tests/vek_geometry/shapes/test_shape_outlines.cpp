// The shape generator's outlines: rounded rectangles, circles, ellipses and
// arcs as path commands, for float and double.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"

namespace test_shape_outlines {

using namespace vek;
using namespace vek_test;

namespace {

// Runs the generator's outline methods on tables of cases and compares the commands they put in a
// path with expected texts. commandTexts gives one text per command: its letter, the coordinates,
// then after the bar the x and y anchors. The tables hold doubles, which the check templates cast
// to T, so one table serves float and double. Each TEST creates a GeometrySetup before it calls
// its checks. The checks return void, which the ASSERT macros need.
typedef std::vector<std::string> Texts;

// Position (10,20) and size 100 by 50 put the far corner at (110,70); the width is walked first,
// then the height.
const Texts kNoFilletBox = {"M(10,20|0,0)", "L(110,20|0,0)", "L(110,70|0,0)", "L(10,70|0,0)", "Z"};

struct RectangleCase {
    const char* m_name;
    // With 0 the position is the box's near corner, with 2 its middle: a box of 100 by 50 at
    // (10,20) then starts at (10 - 50, 20 - 25) = (-40,-5).
    uint8_t m_originAnchor;  // both axes
    // The flag alone decides whether the corners get arc commands: a set flag with radius 0 still
    // gives four arcs, each ending where it starts.
    bool_t m_fillet;
    double m_width;
    double m_radius;
    // Plain integers, so that a case can hold a value the anchor enums do not support (3 for the
    // width, 5 for the height); the call casts them.
    int32_t m_widthAnchor;
    int32_t m_heightAnchor;
    Texts m_commands;
    // Null means that the case must log nothing.
    const char* m_warning;
};

const std::vector<RectangleCase>& rectangleCases()
{
    // The explicit anchors make the size a coordinate instead of a length: with LEFT, CENTER or
    // RIGHT a width of 100 puts the far edge at x = 100, not at 10 + 100, and with anchor 0, 2 or
    // 1. So -10 from RIGHT is written as -10|1. An unsupported value gives the same commands as
    // LEFT or TOP, and a warning as well.
    static const std::vector<RectangleCase> s_cases = {
        {"plain box", 0, 0, 100, 0, 0, 0, kNoFilletBox, nullptr},
        {"centred origin", 2, 0, 100, 0, 0, 0,
         {"M(-40,-5|0,0)", "L(60,-5|0,0)", "L(60,45|0,0)", "L(-40,45|0,0)", "Z"}, nullptr},
        {"far edge from the right", 0, 0, -10, 0, VEK_SIZE_WIDTH_ANCHOR_RIGHT, 0,
         {"M(10,20|0,0)", "L(-10,20|1,0)", "L(-10,70|1,0)", "L(10,70|0,0)", "Z"}, nullptr},
        {"far edges at the size", 0, 0, 100, 0, VEK_SIZE_WIDTH_ANCHOR_CENTER, VEK_SIZE_HEIGHT_ANCHOR_BOTTOM,
         {"M(10,20|0,0)", "L(100,20|2,0)", "L(100,50|2,1)", "L(10,50|0,1)", "Z"}, nullptr},
        {"left and top anchors", 0, 0, 100, 0, VEK_SIZE_WIDTH_ANCHOR_LEFT, VEK_SIZE_HEIGHT_ANCHOR_TOP,
         {"M(10,20|0,0)", "L(100,20|0,0)", "L(100,50|0,0)", "L(10,50|0,0)", "Z"}, nullptr},
        {"unsupported width anchor", 0, 0, 100, 0, 3, 0,
         {"M(10,20|0,0)", "L(100,20|0,0)", "L(100,70|0,0)", "L(10,70|0,0)", "Z"}, "Unsupported width anchor:3"},
        {"unsupported height anchor", 0, 0, 100, 0, 0, 5,
         {"M(10,20|0,0)", "L(110,20|0,0)", "L(110,50|0,0)", "L(10,50|0,0)", "Z"}, "Unsupported height anchor:5"},
        {"fillet", 0, 1, 100, 5, 0, 0,
         {"M(10,25|0,0)", "A(5,5 0 0 1;15,20|0,0)", "L(105,20|0,0)", "A(5,5 0 0 1;110,25|0,0)", "L(110,65|0,0)",
          "A(5,5 0 0 1;105,70|0,0)", "L(15,70|0,0)", "A(5,5 0 0 1;10,65|0,0)", "Z"},
         nullptr},
        {"fillet of radius 0", 0, 1, 100, 0, 0, 0,
         {"M(10,20|0,0)", "A(0,0 0 0 1;10,20|0,0)", "L(110,20|0,0)", "A(0,0 0 0 1;110,20|0,0)", "L(110,70|0,0)",
          "A(0,0 0 0 1;110,70|0,0)", "L(10,70|0,0)", "A(0,0 0 0 1;10,70|0,0)", "Z"},
         nullptr},
    };
    return s_cases;
}

template <typename T>
void checkRectangles()
{
    ShapeGenerator<T> generator;
    for (const RectangleCase& item : rectangleCases()) {
        SCOPED_TRACE(item.m_name);
        // The height is 50 in all cases; the table varies the width alone.
        RoundedRectangle<T> rectangle(extPoint<T>(0, 0, item.m_originAnchor, item.m_originAnchor),
                                      static_cast<T>(item.m_width), 50, item.m_fillet, static_cast<T>(item.m_radius));
        // Made anew for each case: the two warning cases follow one another and each expects
        // exactly one line, so no line may carry over.
        LogCapture capture;
        // Given no path, the generator returns one that the caller has to release, as the end of
        // the loop does.
        Path2D<T>* path = generator.generateRoundedRectangleAsPath2D(
            nullptr, extPoint<T>(10, 20), rectangle, static_cast<SizeWidthAnchorEnum>(item.m_widthAnchor),
            static_cast<SizeHeightAnchorEnum>(item.m_heightAnchor));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(commandTexts(*path), item.m_commands);
        if (item.m_warning == nullptr) {
            EXPECT_TRUE(loggedLines().empty());
        } else {
            ASSERT_EQ(loggedLines().size(), 1u);
            const LoggedLine& line = loggedLines()[0];
            EXPECT_EQ(line.m_message, item.m_warning);
            EXPECT_EQ(line.m_module, "geometry");
            EXPECT_EQ(line.m_level, LOG_LEVEL_WARN);
            EXPECT_FALSE(line.m_echo);
            // A search accepts whatever stands around the method's name in the recorded function.
            EXPECT_NE(line.m_function.find("generateRoundedRectangleAsPath2D"), std::string::npos) << line.m_function;
        }
        path->release();
    }
}

// The position's anchors go to the near edges; a width anchor of WIDTH
// carries the position's x anchor to the far edge too.
template <typename T>
void checkPositionAnchors()
{
    ShapeGenerator<T> generator;
    RoundedRectangle<T> rectangle(extPoint<T>(0, 0), 100, 50, 0, 0);
    Path2D<T> path;
    // The far x, 10 + 100, keeps the position's x anchor 1, while TOP makes the far y the height
    // itself, 50 with anchor 0, in place of 20 + 50 with anchor 2.
    generator.generateRoundedRectangleAsPath2D(&path, extPoint<T>(10, 20, 1, 2), rectangle,
                                               VEK_SIZE_WIDTH_ANCHOR_WIDTH, VEK_SIZE_HEIGHT_ANCHOR_TOP);
    EXPECT_EQ(commandTexts(path), (Texts{"M(10,20|1,2)", "L(110,20|1,2)", "L(110,50|1,0)", "L(10,50|1,0)", "Z"}));
}

// A circle uses m_rx for both axes and leaves m_ry unread. m_segments counts for polygons; the
// curved cases carry values such as 7 to show that they change nothing.
struct RoundCase {
    const char* m_name;
    int m_shape;  // 0 circle, 1 ellipse
    double m_rx;
    double m_ry;
    // With 2 the centre lies on the position; with 0 the corner of the bounding box does, so a
    // circle of radius 1 at (0,0) has its centre at (1,1).
    uint8_t m_originAnchor;
    bool_t m_polygonal;
    uint32_t m_segments;
    Texts m_commands;
};

const std::vector<RoundCase>& roundCases()
{
    // The same pattern as a filleted box of 2 by 2 with radius 1: the sides have shrunk to
    // nothing, so each L goes to the point its arc has just reached.
    static const Texts curved = {"M(0,1|0,0)", "A(1,1 0 0 1;1,0|0,0)", "L(1,0|0,0)", "A(1,1 0 0 1;2,1|0,0)",
                                 "L(2,1|0,0)", "A(1,1 0 0 1;1,2|0,0)", "L(1,2|0,0)", "A(1,1 0 0 1;0,1|0,0)", "Z"};
    // Polygons start at the top, at (0,-ry), and go on to (rx,0): four segments are steps of 90
    // degrees. With no segment just the closing Z is left.
    static const std::vector<RoundCase> s_cases = {
        {"circle polygon from the top", 0, 1, 1, 2, 1, 4, {"M(0,-1|0,0)", "L(1,0|0,0)", "L(0,1|0,0)", "L(-1,0|0,0)", "Z"}},
        {"circle polygon of no segment", 0, 1, 1, 2, 1, 0, {"Z"}},
        {"curved circle", 0, 1, 1, 0, 0, 0, curved},
        {"curved circle ignores segments", 0, 1, 1, 0, 0, 7, curved},
        {"ellipse polygon", 1, 2, 1, 2, 1, 4, {"M(0,-1|0,0)", "L(2,0|0,0)", "L(0,1|0,0)", "L(-2,0|0,0)", "Z"}},
        {"ellipse polygon of no segment", 1, 2, 1, 2, 1, 0, {"Z"}},
        {"curved ellipse", 1, 2, 1, 0, 0, 3,
         {"M(0,1|0,0)", "A(2,1 0 0 1;2,0|0,0)", "L(2,0|0,0)", "A(2,1 0 0 1;4,1|0,0)", "L(4,1|0,0)",
          "A(2,1 0 0 1;2,2|0,0)", "L(2,2|0,0)", "A(2,1 0 0 1;0,1|0,0)", "Z"}},
    };
    return s_cases;
}

template <typename T>
void checkRounds()
{
    ShapeGenerator<T> generator;
    for (const RoundCase& item : roundCases()) {
        SCOPED_TRACE(item.m_name);
        const ExtVector2<T> origin = extPoint<T>(0, 0, item.m_originAnchor, item.m_originAnchor);
        Path2D<T> path;
        if (item.m_shape == 0) {
            generator.generateCircleAsPath2D(&path, extPoint<T>(0, 0), Circle<T>(origin, static_cast<T>(item.m_rx)),
                                             item.m_polygonal, item.m_segments);
        } else {
            Ellipse<T> ellipse(origin, Vector2<T>(static_cast<T>(item.m_rx), static_cast<T>(item.m_ry)));
            generator.generateEllipseAsPath2D(&path, extPoint<T>(0, 0), ellipse, item.m_polygonal, item.m_segments);
        }
        EXPECT_EQ(commandTexts(path), item.m_commands);
    }
}

// Angles are in degrees, 0 towards positive x and 90 towards positive y. A closed arc adds a line
// to the centre and a Z; a polygon has a Z of its own besides, hence the two in a row.
struct ArcCase {
    const char* m_name;
    double m_start;
    double m_end;
    bool_t m_closed;
    bool_t m_polygonal;
    uint32_t m_segments;
    Texts m_commands;
};

const std::vector<ArcCase>& arcCases()
{
    // The control points lie 4/3 * (sqrt(2) - 1) = 0.5523 of the radius along the tangents, the
    // usual cubic for a quarter circle: 2 * 0.5523 = 1.1046.
    static const Texts quarter = {"M(2,0|0,0)", "C(2,1.1046|0,0;1.1046,2|0,0;0,2|0,0)"};
    static const Texts half = {"M(0,2|0,0)", "C(-1.1046,2|0,0;-2,1.1046|0,0;-2,0|0,0)",
                               "C(-2,-1.1046|0,0;-1.1046,-2|0,0;0,-2|0,0)"};
    // A polygon of n segments has n + 1 points: 90 to 270 in 2 gives 90, 180 and 270. In 32 bits
    // 4294967295 + 1 is 0, so no point is left. Polygons keep the direction from start to end;
    // curves run from the smaller angle to the larger. A curve of sweep 0 has not even its M, but
    // when closed it still gets the line to the centre.
    static const std::vector<ArcCase> s_cases = {
        {"polygon, half turn", 90, 270, 0, 1, 2, {"M(0,2|0,0)", "L(-2,0|0,0)", "L(0,-2|0,0)", "Z"}},
        {"polygon, backwards", 270, 90, 0, 1, 2, {"M(0,-2|0,0)", "L(-2,0|0,0)", "L(0,2|0,0)", "Z"}},
        {"polygon, closed", 0, 90, 1, 1, 1, {"M(2,0|0,0)", "L(0,2|0,0)", "L(0,0|0,0)", "Z", "Z"}},
        {"polygon of no segment: the start point", 0, 90, 0, 1, 0, {"M(2,0|0,0)", "Z"}},
        {"closed polygon of no segment", 0, 90, 1, 1, 0, {"M(2,0|0,0)", "L(0,0|0,0)", "Z", "Z"}},
        {"polygon of 4294967295 segments has no point", 0, 90, 0, 1, 4294967295u, {"Z"}},
        {"curve, sweep 90", 0, 90, 0, 0, 9, quarter},
        {"curve, half turn", 90, 270, 0, 0, 0, half},
        {"curve, backwards is the same", 270, 90, 0, 0, 0, half},
        {"curve, sweep 0", 30, 30, 0, 0, 0, {}},
        {"curve, sweep 0 closed", 30, 30, 1, 0, 0, {"L(0,0|0,0)", "Z"}},
        {"curve, closed", 0, 90, 1, 0, 0,
         {"M(2,0|0,0)", "C(2,1.1046|0,0;1.1046,2|0,0;0,2|0,0)", "L(0,0|0,0)", "Z"}},
    };
    return s_cases;
}

template <typename T>
void checkArcs()
{
    ShapeGenerator<T> generator;
    for (const ArcCase& item : arcCases()) {
        SCOPED_TRACE(item.m_name);
        // Centred: the centre is the position; the position's anchors reach
        // only the polygon's points.
        Arc<T> arc(extPoint<T>(0, 0, 2, 2), Vector2<T>(2, 2), static_cast<T>(item.m_start),
                   static_cast<T>(item.m_end), item.m_closed);
        // A new path for each case, since the generator appends to what a path already holds.
        Path2D<T> path;
        generator.generateArcAsPath2D(&path, extPoint<T>(0, 0), arc, item.m_polygonal, item.m_segments);
        EXPECT_EQ(commandTexts(path), item.m_commands);
    }
}

template <typename T>
size_t curveCount(const Path2D<T>& p_path)
{
    // Each cubic piece is one curve command, so the count is the number of pieces.
    size_t curves = 0;
    for (auto it = p_path.getCommands()->begin(); it != p_path.getCommands()->end(); ++it) {
        curves += (*it)->getCommandType() == VEK_PATH2D_COMMAND_CURVE_TO ? 1 : 0;
    }
    return curves;
}

// Curved arcs take a piece per started 90 degrees, for at most four turns;
// a sweep that is not a number gives none.
template <typename T>
void checkArcPieceCounts()
{
    ShapeGenerator<T> generator;
    struct Count {
        double m_end;
        size_t m_curves;
    };
    // The start is 0, so the end is the sweep. 90.5 has begun a second quarter; 1440.5 would begin
    // a 17th, but four turns allow 16. Infinity gives no piece, while 1e30, finite in float too,
    // is cut to 16.
    const Count counts[] = {{90, 1}, {90.5, 2}, {180, 2}, {360, 4}, {720, 8}, {1440, 16}, {1440.5, 16},
                            {std::numeric_limits<double>::quiet_NaN(), 0},
                            {std::numeric_limits<double>::infinity(), 0},
                            {1e30, 16}};
    for (const Count& count : counts) {
        SCOPED_TRACE(count.m_end);
        Arc<T> arc(extPoint<T>(0, 0), Vector2<T>(1, 1), 0, static_cast<T>(count.m_end), 0);
        Path2D<T> path;
        generator.generateArcAsPath2D(&path, extPoint<T>(0, 0), arc, 0, 0);
        EXPECT_EQ(curveCount(path), count.m_curves);
    }
}

// The exact points: straight up and straight down the x is the centre's,
// bit for bit (also away from the origin).
template <typename T>
void checkVerticalArcPoints()
{
    ShapeGenerator<T> generator;
    // With origin anchors 0 and radii 1, the position (4,4) puts the centre at (5,5). Three
    // segments over 180 degrees give points at 90, 150, 210 and 270 degrees.
    Arc<T> arc(extPoint<T>(0, 0), Vector2<T>(1, 1), 90, 270, 0);
    Path2D<T> path;
    generator.generateArcAsPath2D(&path, extPoint<T>(4, 4), arc, 1, 3);
    const auto* first = static_cast<const MoveToPath2DCommand<T>*>(path.getCommands()->front());
    // Three steps from the front reach the fourth command, the last L before the Z. The cast holds
    // only while the polygon has exactly three segments.
    const auto* last = static_cast<const LineToPath2DCommand<T>*>(*++++++path.getCommands()->begin());
    // Copies: the packed members may sit anywhere.
    const T firstX = first->position.x;
    const T lastX = last->position.x;
    // Compared as numbers because the texts are rounded (5 - 0.8660 reads 4.134) and would hide a
    // small remainder of the cosine.
    EXPECT_EQ(firstX, T(5));
    EXPECT_EQ(lastX, T(5));
    EXPECT_EQ(commandTexts(path), (Texts{"M(5,6|0,0)", "L(4.134,5.5|0,0)", "L(4.134,4.5|0,0)", "L(5,4|0,0)", "Z"}));
}

// Commands already in the path stay in front; the path's size and origin
// are not touched.
template <typename T>
void checkAppending()
{
    ShapeGenerator<T> generator;
    // Size and origin differ from what the shapes below would give, so an overwrite would show.
    Path2D<T> path(extPoint<T>(3, 4, 1, 1), 30, 40);
    path.pushBackClose();
    generator.generateCircleAsPath2D(&path, extPoint<T>(0, 0), Circle<T>(extPoint<T>(0, 0), 1), 1, 0);
    generator.generateEllipseAsPath2D(&path, extPoint<T>(0, 0), Ellipse<T>(extPoint<T>(0, 0), Vector2<T>(1, 1)), 1, 0);
    generator.generateArcAsPath2D(&path, extPoint<T>(0, 0), Arc<T>(extPoint<T>(0, 0), Vector2<T>(1, 1), 0, 0, 1), 0,
                                  0);
    // The first Z is the one pushed by hand; the circle and the ellipse, polygons of no segment,
    // add one Z each. The closed curve of sweep 0 adds the line to its centre (1,1) and the last
    // Z.
    EXPECT_EQ(commandTexts(path), (Texts{"Z", "Z", "Z", "L(1,1|0,0)", "Z"}));
    EXPECT_EQ(path.width, T(30));
    EXPECT_EQ(path.height, T(40));
    EXPECT_TRUE(path.origin == extPoint<T>(3, 4, 1, 1));
}

}  // namespace

TEST(ShapeOutlines, RoundedRectangles)
{
    GeometrySetup setup;
    checkRectangles<float>();
    checkRectangles<double>();
    checkPositionAnchors<float>();
    checkPositionAnchors<double>();
}

TEST(ShapeOutlines, CirclesAndEllipses)
{
    GeometrySetup setup;
    checkRounds<float>();
    checkRounds<double>();
}

TEST(ShapeOutlines, Arcs)
{
    GeometrySetup setup;
    checkArcs<float>();
    checkArcs<double>();
    checkArcPieceCounts<float>();
    checkArcPieceCounts<double>();
    checkVerticalArcPoints<float>();
    checkVerticalArcPoints<double>();
}

TEST(ShapeOutlines, CommandsAlreadyInThePathStayInFront)
{
    GeometrySetup setup;
    checkAppending<float>();
    checkAppending<double>();
}

}  // namespace test_shape_outlines
