// The layout solvers of anchored rectangles and boxes: a table of layouts,
// float against double, integer extremes, and the warning of an unknown
// anchor.
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace test_rect_solver {

using vek_test::LogCapture;
using vek_test::LoggedLine;
using vek_test::loggedLines;

namespace {


// A field of solved that the solver must not write.
constexpr double kUntouched = -7777;
// Both int32 limits fit exactly in a double, so a row can carry them in a Six and the cast back to
// int32_t returns the same integer.
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();

// Selects the runner and the element type in LayoutTable. A box row is solved twice, as float and
// as double, while a rectangle row is solved once with the type in its name.
enum Kind { kFloatRect, kInt32Rect, kBox };

// Common storage for rectangles and boxes. Values stay double here and are converted to the
// element type just before a solve, so one table serves integer and floating point rows.
struct Six {
    double x = 0, y = 0, z = 0, width = 0, height = 0, depth = 0;
};

// One layout. Rectangles ignore z, depth and their anchors and limits.
struct Row {
    const char* m_name;
    // Rows that leave this out run as float rectangles.
    Kind m_kind = kFloatRect;
    Six m_value = {};
    // The same code means different things per field: 3 on x is a percentage of the parent, 3 on
    // width is a ratio fit. Anchor 2 on x adds half the parent, so -50 + 800 / 2 = 350; for int32
    // the half truncates toward zero, 101 giving 50 and -101 giving -50. Anchor 13 on x subtracts
    // the width from the right edge: 200 - 10 - 50 = 140.
    int m_xAnchor = 0, m_yAnchor = 0, m_zAnchor = 0, m_widthAnchor = 0, m_heightAnchor = 0, m_depthAnchor = 0;
    // The defaults clamp a solved extent to 0..65536, so a row expecting a negative extent has to
    // lower its minimum. When the minimum exceeds the maximum a single limit applies: with 50 and
    // 40, a width of 20 becomes 50 and is not lowered again, while 60 becomes 40.
    double m_minWidth = 0, m_maxWidth = 65536, m_minHeight = 0, m_maxHeight = 65536, m_minDepth = 0, m_maxDepth = 65536;
    Six m_parent = {};
    // The neighbour used by x anchor 6, which starts at its right edge. With width anchor 20 that
    // position can wrap: 60 + 50 = 110 exceeds a parent width of 100, so x returns to 0 and y
    // moves by the height, from 0 up to -20 or from 5 down to 25. The same code on the height does
    // not wrap.
    Six m_previous = {};
    Six m_next = {};
    // Content is the natural size. Extent anchor 5 scales it down to fit the parent but never up:
    // 400 x 300 in 200 x 600 gives 200 x 150. Anchor 6 scales up but never down: in 800 x 900 it
    // gives 800 x 600. Anchor 22 divides the content by the display scaling and adds the value:
    // 300 / 1.5 + 10 = 210.
    double m_contentWidth = 0, m_contentHeight = 0, m_displayScaling = 1;
    // Null means that no array is passed to the solver, which differs from passing an empty one.
    // Height anchor 128 makes the first separator plus the value a bottom edge: 120 + 30 = 150,
    // and y = 20 leaves a height of 130.
    const std::vector<double>* m_hSeparators = nullptr;
    // Codes from 128 index the separators, so x anchor 129 reads element 1: 240 + 5 = 245. With a
    // list too short for the index, or no list, the separator contributes nothing and x stays 5.
    const std::vector<double>* m_vSeparators = nullptr;
    // A side that touches the parent loses the full spacing and another side loses half. For a 100
    // x 100 value in a 200 x 100 parent with spacing 10, the width is 100 - 10 - 5 = 85 and the
    // height 100 - 10 - 10 = 80. In int32 the half of 5 is 2, hence the width 93. A negative
    // spacing changes nothing.
    double m_spacing = 0;
    // False marks a row whose anchor is unknown. Its m_solved then describes a partial result,
    // with kUntouched in the fields the solver had not reached.
    bool m_solves = true;
    Six m_solved = {};
    // An empty text means that no line may be logged. Box rows leave it empty even when they fail,
    // because the box solver is expected to report failure through its return value alone.
    const char* m_warning = "";
};

// The lists live at namespace scope because rows keep plain pointers to them. The shorter list
// makes index 1 fall outside the array.
const std::vector<double> kTwoSeparators = {120, 240};
const std::vector<double> kOneSeparator = {120};

// Leaves z and depth at 0; the rectangle runner does not read them.
Six rect(double p_x, double p_y, double p_width, double p_height)
{
    Six six;
    six.x = p_x;
    six.y = p_y;
    six.width = p_width;
    six.height = p_height;
    return six;
}

Six box(double p_x, double p_y, double p_z, double p_width, double p_height, double p_depth)
{
    return Six{p_x, p_y, p_z, p_width, p_height, p_depth};
}

// Integer types truncate toward zero here. The table's int32 inputs are whole numbers, so any
// rounding seen in a result comes from the solver and not from this conversion.
template <typename T>
vek::Rect<T> toRect(const Six& p_six)
{
    return vek::Rect<T>(static_cast<T>(p_six.x), static_cast<T>(p_six.y), static_cast<T>(p_six.width),
                        static_cast<T>(p_six.height));
}

// Keeps the difference between an absent list and an empty one: null stays null, while an empty
// vector becomes an array without elements. The caller owns the result and must keep it alive for
// as long as the solver uses the raw pointer.
template <typename T>
std::unique_ptr<vek::Array<T>> toArray(const std::vector<double>* p_values)
{
    if (p_values == nullptr) {
        return nullptr;
    }
    std::unique_ptr<vek::Array<T>> array(new vek::Array<T>());
    for (double value : *p_values) {
        array->pushBack(static_cast<T>(value));
    }
    return array;
}

// The anchors go in as x, y, width, height, although the solver works through them as width,
// height, x, y. The z and depth settings of the row are dropped.
template <typename T>
vek::ExtRect<T> toExtRect(const Row& p_row)
{
    return vek::ExtRect<T>(toRect<T>(p_row.m_value), p_row.m_xAnchor, p_row.m_yAnchor, p_row.m_widthAnchor,
                           p_row.m_heightAnchor, static_cast<T>(p_row.m_minWidth), static_cast<T>(p_row.m_maxWidth),
                           static_cast<T>(p_row.m_minHeight), static_cast<T>(p_row.m_maxHeight), vek::ExtVector2<T>());
}

// Compares integers exactly, since truncation and wrapping are part of what the rows pin down.
// Floating point results get a tolerance because expectations such as 1066.6667, from 600 * 16 /
// 9, are written with four decimals; the int32 row expects 1066.
template <typename T>
void expectSolved(const Row& p_row, const char* p_field, T p_actual, double p_expected)
{
    if constexpr (std::is_integral_v<T>) {
        EXPECT_EQ(p_actual, static_cast<T>(p_expected)) << p_row.m_name << " " << p_field;
    } else {
        EXPECT_NEAR(p_actual, p_expected, 0.005) << p_row.m_name << " " << p_field;
    }
}

// Solves one rectangle row and checks the return value, the four fields and the log. The fields
// are checked after failures too, so a row also fixes how far the solver got before it stopped.
template <typename T>
void runRectRow(const Row& p_row)
{
    const vek::ExtRect<T> value = toExtRect<T>(p_row);
    // Filled with the sentinel beforehand so that a field the solver skips can be told apart from
    // one it set to 0.
    vek::Rect<T> solved = toRect<T>(rect(kUntouched, kUntouched, kUntouched, kUntouched));
    std::unique_ptr<vek::Array<T>> hSeparators = toArray<T>(p_row.m_hSeparators);
    std::unique_ptr<vek::Array<T>> vSeparators = toArray<T>(p_row.m_vSeparators);
    const vek::RectSize<T> content(static_cast<T>(p_row.m_contentWidth), static_cast<T>(p_row.m_contentHeight));
    bool_t solves = 0;
    {
        // The capture covers just the solve. The lines are read after it has ended, so
        // loggedLines() has to keep them beyond the capture's lifetime.
        LogCapture capture;
        solves = value.solveRect(solved, toRect<T>(p_row.m_parent), toRect<T>(p_row.m_previous),
                                 toRect<T>(p_row.m_next), content, p_row.m_displayScaling, hSeparators.get(),
                                 vSeparators.get(), static_cast<T>(p_row.m_spacing));
    }
    EXPECT_EQ(solves, p_row.m_solves ? 1 : 0) << p_row.m_name;
    expectSolved<T>(p_row, "x", solved.x, p_row.m_solved.x);
    expectSolved<T>(p_row, "y", solved.y, p_row.m_solved.y);
    expectSolved<T>(p_row, "width", solved.width, p_row.m_solved.width);
    expectSolved<T>(p_row, "height", solved.height, p_row.m_solved.height);
    const std::string warning = p_row.m_warning;
    // An assertion rather than an expectation, because the checks below index element 0 and must
    // not run when the count is wrong.
    ASSERT_EQ(loggedLines().size(), warning.empty() ? 0u : 1u) << p_row.m_name;
    if (!warning.empty()) {
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ(line.m_message, warning);
        EXPECT_EQ(line.m_module, "common");
        EXPECT_EQ(line.m_echo, 0);
        EXPECT_EQ(line.m_level, vek::LOG_LEVEL_WARN);
        // The member's own signature, spelled as the compiler prints it.
        EXPECT_NE(line.m_function.find("vek::ExtRect<"), std::string::npos) << line.m_function;
        // Starts at the closing bracket of the template arguments, so the check holds for whatever
        // element type the signature spells out.
        EXPECT_NE(line.m_function.find(">::solveRect("), std::string::npos) << line.m_function;
    }
}

// Box counterpart of runRectRow, with a row's z and depth settings in use. It runs for float and
// double with the same expectations.
template <typename T>
void runBoxRow(const Row& p_row)
{
    const Six& v = p_row.m_value;
    const vek::ExtBox<T> value(vek::Box<T>(v.x, v.y, v.z, v.width, v.height, v.depth), p_row.m_xAnchor, p_row.m_yAnchor,
                               p_row.m_zAnchor, p_row.m_widthAnchor, p_row.m_heightAnchor, p_row.m_depthAnchor,
                               p_row.m_minWidth, p_row.m_maxWidth, p_row.m_minHeight, p_row.m_maxHeight,
                               p_row.m_minDepth, p_row.m_maxDepth, vek::ExtVector3<T>());
    const Six& p = p_row.m_parent;
    // As in runRectRow, the sentinel reveals unwritten fields: a z anchor of 5 fails after x, y
    // and the extents are done and leaves just z at -7777.
    vek::Box<T> solved(kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched);
    bool_t solves = 0;
    {
        LogCapture capture;
        solves = value.solveBox(solved, vek::Box<T>(p.x, p.y, p.z, p.width, p.height, p.depth));
    }
    EXPECT_EQ(solves, p_row.m_solves ? 1 : 0) << p_row.m_name;
    // Applies to failing rows as well: an unknown box anchor must return 0 without logging.
    EXPECT_TRUE(loggedLines().empty()) << p_row.m_name;
    const Six& e = p_row.m_solved;
    // Exact equality, with no tolerance. Box rows therefore need results that float and double
    // both represent exactly, such as 25 or 95, and a row giving a third would not fit here.
    EXPECT_TRUE(solved == vek::Box<T>(e.x, e.y, e.z, e.width, e.height, e.depth))
        << p_row.m_name << ": " << solved.x << " " << solved.y << " " << solved.z << " " << solved.width << " "
        << solved.height << " " << solved.depth;
}

}  // namespace

TEST(RectSolver, LayoutTable)
{
    // Expected result when the width anchor is already unknown. Width is the first step, so
    // nothing has been written by then.
    const Six untouched = box(kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched);
    // Designated initializers must follow the declaration order of Row, and omitted fields take
    // its defaults. An extent of 8 is first held as an edge and reduced by the position last: in
    // "right minus an edge width" the edge is 200 - 20 = 180, x is 200 - 10 - 180 = 10, and the
    // width becomes 180 - 10 = 170. The unknown y row stops before that reduction, so its width
    // stays 3 + 100 = 103.
    const Row rows[] = {
        {.m_name = "centred x",
         .m_value = rect(-50, 0, 100, 40),
         .m_xAnchor = 2,
         .m_parent = rect(0, 0, 800, 600),
         .m_solved = rect(350, 0, 100, 40)},
        {.m_name = "ratio, square parent",
         .m_value = rect(0, 0, 16, 9),
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_parent = rect(0, 0, 800, 800),
         .m_solved = rect(0, 0, 800, 450)},
        {.m_name = "ratio, wide parent",
         .m_value = rect(0, 0, 16, 9),
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_parent = rect(0, 0, 1600, 600),
         .m_solved = rect(0, 0, 1066.6667, 600)},
        {.m_name = "int32 ratio, wide parent",
         .m_kind = kInt32Rect,
         .m_value = rect(0, 0, 16, 9),
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_parent = rect(0, 0, 1600, 600),
         .m_solved = rect(0, 0, 1066, 600)},
        {.m_name = "int32 ratio, square parent",
         .m_kind = kInt32Rect,
         .m_value = rect(0, 0, 16, 9),
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_parent = rect(0, 0, 800, 800),
         .m_solved = rect(0, 0, 800, 450)},
        {.m_name = "right edge",
         .m_value = rect(10, 0, -10, 5),
         .m_widthAnchor = 8,
         .m_parent = rect(0, 0, 200, 100),
         .m_solved = rect(10, 0, 180, 5)},
        {.m_name = "spacing",
         .m_value = rect(0, 0, 100, 100),
         .m_parent = rect(0, 0, 200, 100),
         .m_spacing = 10,
         .m_solved = rect(10, 10, 85, 80)},
        {.m_name = "int32 spacing",
         .m_kind = kInt32Rect,
         .m_value = rect(0, 0, 100, 100),
         .m_parent = rect(0, 0, 200, 100),
         .m_spacing = 5,
         .m_solved = rect(5, 5, 93, 90)},
        {.m_name = "negative spacing does nothing",
         .m_value = rect(0, 0, 100, 100),
         .m_parent = rect(0, 0, 200, 100),
         .m_spacing = -10,
         .m_solved = rect(0, 0, 100, 100)},
        {.m_name = "second separator",
         .m_value = rect(5, 0, 10, 10),
         .m_xAnchor = 129,
         .m_vSeparators = &kTwoSeparators,
         .m_solved = rect(245, 0, 10, 10)},
        {.m_name = "separator beyond the array",
         .m_value = rect(5, 0, 10, 10),
         .m_xAnchor = 129,
         .m_vSeparators = &kOneSeparator,
         .m_solved = rect(5, 0, 10, 10)},
        {.m_name = "separator without an array",
         .m_value = rect(5, 0, 10, 10),
         .m_xAnchor = 129,
         .m_solved = rect(5, 0, 10, 10)},
        {.m_name = "height to the first separator, an edge",
         .m_value = rect(0, 20, 0, 30),
         .m_heightAnchor = 128,
         .m_hSeparators = &kTwoSeparators,
         .m_vSeparators = &kOneSeparator,
         .m_solved = rect(0, 20, 0, 130)},
        {.m_name = "minimum above maximum, small",
         .m_value = rect(0, 0, 20, 10),
         .m_minWidth = 50,
         .m_maxWidth = 40,
         .m_solved = rect(0, 0, 50, 10)},
        {.m_name = "minimum above maximum, large",
         .m_value = rect(0, 0, 60, 10),
         .m_minWidth = 50,
         .m_maxWidth = 40,
         .m_solved = rect(0, 0, 40, 10)},
        {.m_name = "percent without width",
         .m_value = rect(100, 0, 50, 10),
         .m_xAnchor = 15,
         .m_parent = rect(0, 0, 200, 100),
         .m_solved = rect(151, 0, 50, 10)},
        {.m_name = "percent minus width",
         .m_value = rect(50, 0, 50, 10),
         .m_xAnchor = 14,
         .m_parent = rect(0, 0, 200, 100),
         .m_solved = rect(50, 0, 50, 10)},
        {.m_name = "wrap up",
         .m_value = rect(0, 0, 50, 20),
         .m_xAnchor = 6,
         .m_yAnchor = 5,
         .m_widthAnchor = 20,
         .m_parent = rect(0, 0, 100, 100),
         .m_previous = rect(0, 0, 60, 20),
         .m_solved = rect(0, -20, 50, 20)},
        {.m_name = "wrap down",
         .m_value = rect(0, 5, 50, 20),
         .m_xAnchor = 6,
         .m_yAnchor = 5,
         .m_widthAnchor = 20,
         .m_parent = rect(0, 0, 100, 100),
         .m_previous = rect(0, 0, 60, 20),
         .m_solved = rect(0, 25, 50, 20)},
        {.m_name = "height newline does not wrap",
         .m_value = rect(0, 0, 50, 20),
         .m_xAnchor = 6,
         .m_heightAnchor = 20,
         .m_parent = rect(0, 0, 100, 100),
         .m_previous = rect(0, 0, 60, 20),
         .m_solved = rect(60, 0, 50, 20)},
        {.m_name = "upper limit keeps the natural size",
         .m_widthAnchor = 5,
         .m_heightAnchor = 5,
         .m_parent = rect(0, 0, 800, 600),
         .m_contentWidth = 400,
         .m_contentHeight = 300,
         .m_solved = rect(0, 0, 400, 300)},
        {.m_name = "upper limit shrinks",
         .m_widthAnchor = 5,
         .m_heightAnchor = 5,
         .m_parent = rect(0, 0, 200, 600),
         .m_contentWidth = 400,
         .m_contentHeight = 300,
         .m_solved = rect(0, 0, 200, 150)},
        {.m_name = "lower limit grows",
         .m_widthAnchor = 6,
         .m_heightAnchor = 6,
         .m_parent = rect(0, 0, 800, 900),
         .m_contentWidth = 400,
         .m_contentHeight = 300,
         .m_solved = rect(0, 0, 800, 600)},
        {.m_name = "lower limit keeps the natural size",
         .m_widthAnchor = 6,
         .m_heightAnchor = 6,
         .m_parent = rect(0, 0, 300, 900),
         .m_contentWidth = 400,
         .m_contentHeight = 300,
         .m_solved = rect(0, 0, 400, 300)},
        {.m_name = "content without display scaling",
         .m_value = rect(0, 0, 10, 0),
         .m_widthAnchor = 22,
         .m_contentWidth = 300,
         .m_displayScaling = 1.5,
         .m_solved = rect(0, 0, 210, 0)},
        {.m_name = "display scaling 0 gives infinity, then the maximum",
         .m_value = rect(0, 0, 10, 0),
         .m_widthAnchor = 22,
         .m_contentWidth = 300,
         .m_displayScaling = 0,
         .m_solved = rect(0, 0, 65536, 0)},
        {.m_name = "right minus width",
         .m_value = rect(-10, 0, 50, 10),
         .m_xAnchor = 13,
         .m_parent = rect(0, 0, 200, 100),
         .m_solved = rect(140, 0, 50, 10)},
        {.m_name = "right minus an edge width",
         .m_value = rect(-10, 0, -20, 10),
         .m_xAnchor = 13,
         .m_widthAnchor = 8,
         .m_parent = rect(0, 0, 200, 100),
         .m_solved = rect(10, 0, 170, 10)},
        {.m_name = "absolute",
         .m_value = rect(5, 6, 10, 10),
         .m_xAnchor = 4,
         .m_yAnchor = 4,
         .m_parent = rect(100, 200, 300, 400),
         .m_solved = rect(105, 206, 10, 10)},
        {.m_name = "int32 centre of an odd width",
         .m_kind = kInt32Rect,
         .m_xAnchor = 2,
         .m_parent = rect(0, 0, 101, 0),
         .m_solved = rect(50, 0, 0, 0)},
        {.m_name = "int32 centre of a negative odd width",
         .m_kind = kInt32Rect,
         .m_xAnchor = 2,
         .m_parent = rect(0, 0, -101, 0),
         .m_solved = rect(-50, 0, 0, 0)},
        {.m_name = "int32 percent truncates",
         .m_kind = kInt32Rect,
         .m_value = rect(33, 0, 0, 0),
         .m_xAnchor = 3,
         .m_parent = rect(0, 0, 10, 0),
         .m_solved = rect(3, 0, 0, 0)},
        {.m_name = "int32 negative percent truncates toward zero",
         .m_kind = kInt32Rect,
         .m_value = rect(-33, 0, 0, 0),
         .m_xAnchor = 3,
         .m_parent = rect(0, 0, 10, 0),
         .m_solved = rect(-3, 0, 0, 0)},
        {.m_name = "int32 ratio of zero extents divides to 0",
         .m_kind = kInt32Rect,
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_parent = rect(0, 0, 100, 50),
         .m_solved = rect(0, 0, 100, 0)},
        {.m_name = "int32 minimum divided by -1 stays the minimum",
         .m_kind = kInt32Rect,
         .m_value = rect(0, 0, kInt32Min, -1),
         .m_widthAnchor = 3,
         .m_minWidth = kInt32Min,
         .m_maxWidth = kInt32Max,
         .m_minHeight = kInt32Min,
         .m_parent = rect(0, 0, 10, 1),
         .m_solved = rect(0, 0, kInt32Min, -1)},
        {.m_name = "int32 display scaling 0 saturates, then wraps",
         .m_kind = kInt32Rect,
         .m_value = rect(0, 0, 10, 0),
         .m_widthAnchor = 22,
         .m_minWidth = kInt32Min,
         .m_maxWidth = kInt32Max,
         .m_contentWidth = 300,
         .m_displayScaling = 0,
         .m_solved = rect(0, 0, kInt32Min + 9, 0)},
        {.m_name = "int32 0 / 0 display scaling gives 0",
         .m_kind = kInt32Rect,
         .m_value = rect(0, 0, 10, 0),
         .m_widthAnchor = 22,
         .m_displayScaling = 0,
         .m_solved = rect(0, 0, 10, 0)},
        {.m_name = "unknown width anchor",
         .m_widthAnchor = 23,
         .m_solves = false,
         .m_solved = untouched,
         .m_warning = "Unknown width anchor type:23"},
        {.m_name = "unknown height anchor",
         .m_value = rect(1, 2, 3, 4),
         .m_heightAnchor = 127,
         .m_solves = false,
         .m_solved = rect(kUntouched, kUntouched, 3, kUntouched),
         .m_warning = "Unknown height anchor type:127"},
        {.m_name = "unknown x anchor",
         .m_value = rect(1, 2, 3, 4),
         .m_xAnchor = 16,
         .m_solves = false,
         .m_solved = rect(kUntouched, kUntouched, 3, 4),
         .m_warning = "Unknown x anchor type:16"},
        {.m_name = "int32 unknown y anchor, the edge not yet taken off",
         .m_kind = kInt32Rect,
         .m_value = rect(1, 2, 3, 4),
         .m_xAnchor = 2,
         .m_yAnchor = 144,
         .m_widthAnchor = 8,
         .m_parent = rect(0, 0, 100, 100),
         .m_solves = false,
         .m_solved = rect(51, kUntouched, 103, 4),
         .m_warning = "Unknown y anchor type:144"},
        {.m_name = "box ratio",
         .m_kind = kBox,
         .m_value = box(0, 0, 0, 1, 2, 1),
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_depthAnchor = 3,
         .m_parent = box(0, 0, 0, 100, 100, 100),
         .m_solved = box(0, 0, 0, 50, 100, 50)},
        {.m_name = "box ratio limited by the depth",
         .m_kind = kBox,
         .m_value = box(0, 0, 0, 1, 1, 4),
         .m_widthAnchor = 4,
         .m_heightAnchor = 4,
         .m_depthAnchor = 4,
         .m_parent = box(0, 0, 0, 100, 100, 100),
         .m_solved = box(0, 0, 0, 25, 25, 100)},
        {.m_name = "box positions, edge and limits",
         .m_kind = kBox,
         .m_value = box(-5, 1, 50, -10, 50, 5),
         .m_xAnchor = 2,
         .m_yAnchor = 4,
         .m_zAnchor = 3,
         .m_widthAnchor = 8,
         .m_heightAnchor = 2,
         .m_depthAnchor = 1,
         .m_maxDepth = 40,
         .m_parent = box(0, 10, 0, 200, 100, 40),
         .m_solved = box(95, 11, 20, 95, 50, 40)},
        {.m_name = "box width anchor 5", .m_kind = kBox, .m_widthAnchor = 5, .m_solves = false, .m_solved = untouched},
        {.m_name = "box unknown z anchor keeps the earlier fields",
         .m_kind = kBox,
         .m_value = box(1, 2, 3, -10, 5, 6),
         .m_zAnchor = 5,
         .m_widthAnchor = 8,
         .m_parent = box(0, 0, 0, 100, 100, 100),
         .m_solves = false,
         .m_solved = box(1, 2, kUntouched, 90, 5, 6)},
    };
    // For int32, 300 / 0 saturates to the maximum and adding 10 wraps to the minimum plus 9,
    // whereas 0 / 0 counts as 0 and leaves 10. Box ratios use the smallest scale of the three
    // axes: 1 x 1 x 4 in a cube of 100 is held to 25 by the depth and gives 25 x 25 x 100.
    for (const Row& row : rows) {
        switch (row.m_kind) {
        case kFloatRect:
            runRectRow<float>(row);
            break;
        case kInt32Rect:
            runRectRow<int32_t>(row);
            break;
        case kBox:
            // Both instantiations share one row, so a difference between the element types shows
            // up as a failure of one of them.
            runBoxRow<float>(row);
            runBoxRow<double>(row);
            break;
        }
    }
}

// The output may be the parent or the previous rectangle itself: every input
// is read before the output is written.
TEST(RectSolver, SolvedMayBeAnInput)
{
    // Right of the previous one, as wide as the parent plus 10, centred
    // vertically.
    const vek::ExtRect<float> value(vek::Rect<float>(0, 0, 10, 20), 6, 2, 1, 0, 0, 65536, 0, 65536,
                                    vek::ExtVector2<float>());
    // Expected values by hand: the width is 10 + 100 = 110, the height stays 20, x is the previous
    // right edge 5 + 30 = 35, and y is 50 / 2 = 25.
    const vek::Rect<float> parent(0, 0, 100, 50);
    const vek::Rect<float> previous(5, 0, 30, 20);
    const vek::Rect<float> expected(35, 25, 110, 20);
    // Solved into separate storage first, so that a failure of the aliased calls below points to
    // the aliasing and not to the layout.
    vek::Rect<float> separate;
    ASSERT_EQ(value.solveRect(separate, parent, previous, previous, vek::RectSize<float>(), 1.0, nullptr, nullptr, 0),
              1);
    EXPECT_TRUE(separate == expected);
    // Output and parent are one object. If the height of 20 were stored before the parent height
    // was read, y would come out as 20 / 2 = 10 instead of 25.
    vek::Rect<float> inPlace = parent;
    ASSERT_EQ(value.solveRect(inPlace, inPlace, previous, previous, vek::RectSize<float>(), 1.0, nullptr, nullptr, 0),
              1);
    EXPECT_TRUE(inPlace == expected);
    // Output, previous and next are one object. If the width of 110 were stored before the
    // previous width was read, x would become 5 + 110 = 115 instead of 35.
    inPlace = previous;
    ASSERT_EQ(value.solveRect(inPlace, parent, inPlace, inPlace, vek::RectSize<float>(), 1.0, nullptr, nullptr, 0), 1);
    EXPECT_TRUE(inPlace == expected);
}

namespace {

// The known anchor codes of each step.
std::vector<uint8_t> knownExtentAnchors()
{
    // Width and height accept 0 to 22 plus the separator codes. The unknown anchor test relies on
    // 23 being the first code outside this range, so both places have to change together.
    std::vector<uint8_t> codes;
    for (int code = 0; code <= 22; ++code) {
        codes.push_back(static_cast<uint8_t>(code));
    }
    // Sixteen separator codes, where code - 128 is the index. They end at 143; 144 is unknown
    // again.
    for (int code = 128; code < 144; ++code) {
        codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}

std::vector<uint8_t> knownPositionAnchors()
{
    // Positions accept fewer plain codes than extents, 0 to 15, so 16 is unknown for x and y but
    // valid for width and height.
    std::vector<uint8_t> codes;
    for (int code = 0; code <= 15; ++code) {
        codes.push_back(static_cast<uint8_t>(code));
    }
    for (int code = 128; code < 144; ++code) {
        codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}

// Every input of one solve, as doubles, with separator lists that may be
// absent.
struct Inputs {
    // The separator pointers inside this row stay null and solve() does not read them; the lists
    // below take their place. Holding the lists by value lets an Inputs be returned and copied
    // without dangling pointers.
    Row m_row;
    std::vector<double> m_h;
    std::vector<double> m_v;
    // While this is false the solver receives null, even if the matching list has elements.
    bool m_hPresent = false;
    bool m_vPresent = false;
};

// Runs one solve for inputs that may be absent, converting them to T. It does not capture the log,
// so a caller that expects a warning has to hold a LogCapture around the call. The temporary
// arrays live just until the solver returns.
template <typename T>
bool_t solve(const Inputs& p_inputs, const vek::ExtRect<T>& p_value, vek::Rect<T>& p_solved)
{
    const Row& row = p_inputs.m_row;
    std::unique_ptr<vek::Array<T>> h = toArray<T>(p_inputs.m_hPresent ? &p_inputs.m_h : nullptr);
    std::unique_ptr<vek::Array<T>> v = toArray<T>(p_inputs.m_vPresent ? &p_inputs.m_v : nullptr);
    return p_value.solveRect(p_solved, toRect<T>(row.m_parent), toRect<T>(row.m_previous), toRect<T>(row.m_next),
                             vek::RectSize<T>(static_cast<T>(row.m_contentWidth), static_cast<T>(row.m_contentHeight)),
                             row.m_displayScaling, h.get(), v.get(), static_cast<T>(row.m_spacing));
}

// Random layouts of whole numbers: every percentage base is a multiple of
// 100 and every half a multiple of 0.5, so float and double round only in
// the fits and the display scaling.
Inputs randomLayout(std::mt19937& p_random, const std::vector<uint8_t>& p_extents,
                    const std::vector<uint8_t>& p_positions)
{
    // Both bounds are inclusive and the result is a whole number, which float and double hold
    // exactly at these magnitudes.
    auto number = [&](int p_low, int p_high) {
        return static_cast<double>(std::uniform_int_distribution<int>(p_low, p_high)(p_random));
    };
    auto pick = [&](const std::vector<uint8_t>& p_codes) {
        // The list must not be empty: size() - 1 would wrap to the largest size_t and the index
        // would run out of bounds.
        return p_codes[std::uniform_int_distribution<size_t>(0, p_codes.size() - 1)(p_random)];
    };
    Inputs inputs;
    Row& row = inputs.m_row;
    // Extents may be zero or negative here, so the draws also reach the limits and degenerate
    // ratios.
    row.m_value = rect(number(-500, 500), number(-500, 500), number(-100, 600), number(-100, 600));
    row.m_xAnchor = pick(p_positions);
    row.m_yAnchor = pick(p_positions);
    row.m_widthAnchor = pick(p_extents);
    row.m_heightAnchor = pick(p_extents);
    // The two ranges overlap between 100 and 200, so a minimum above the maximum occurs as well.
    // The same holds for the height.
    row.m_minWidth = number(0, 200);
    row.m_maxWidth = number(100, 2000);
    row.m_minHeight = number(0, 200);
    row.m_maxHeight = number(100, 2000);
    // Parent extents are positive multiples of 100, which keeps percentages whole: 33 percent of
    // 300 is exactly 99.
    row.m_parent = rect(number(-300, 300), number(-300, 300), 100 * number(1, 20), 100 * number(1, 20));
    // Neighbours may have zero or negative extents, still in steps of 100. The parent does not go
    // below 100.
    row.m_previous = rect(number(-500, 500), number(-500, 500), 100 * number(-2, 8), 100 * number(-2, 8));
    row.m_next = rect(number(-500, 500), number(-500, 500), 100 * number(-2, 8), 100 * number(-2, 8));
    // At least 1, so fitting the content never divides by a zero natural size.
    row.m_contentWidth = number(1, 1500);
    row.m_contentHeight = number(1, 1500);
    // Nonzero factors; a scaling of 0 is left to the table and to IntegerExtremesNeverTrap. The
    // index bounds below must match the array length.
    const double scalings[] = {1, 1.25, 1.5, 2, 3};
    row.m_displayScaling = scalings[std::uniform_int_distribution<int>(0, 4)(p_random)];
    // Zero is listed twice to make layouts without spacing more frequent. The 7 gives a half of
    // 3.5, which float and double both hold exactly.
    const double spacings[] = {0, 0, -4, 4, 7, 10};
    row.m_spacing = spacings[std::uniform_int_distribution<int>(0, 5)(p_random)];
    // Draws 0 to 3 and treats 0 as absent, so about one layout in four has no array in this
    // direction.
    inputs.m_hPresent = number(0, 3) > 0;
    inputs.m_vPresent = number(0, 3) > 0;
    // The length is drawn once, in the loop initializer. It may be anything from 0 to 16 while
    // separator codes index up to 15, so short lists and indices beyond the end are part of the
    // mix.
    for (int k = static_cast<int>(number(0, 16)); k > 0; --k) {
        inputs.m_h.push_back(number(-1000, 1000));
    }
    for (int k = static_cast<int>(number(0, 16)); k > 0; --k) {
        inputs.m_v.push_back(number(-1000, 1000));
    }
    return inputs;
}

// NaN matches only NaN, and an infinity must have the same sign. Otherwise the tolerance is
// relative with a floor: 0.1 at 1000, but 0.01 for values of 100 or less, where a purely relative
// bound would shrink to nothing near 0. A NaN float against a finite double fails because the
// comparison is false.
bool agrees(float p_float, double p_double)
{
    if (std::isnan(p_double)) {
        return std::isnan(p_float);
    }
    if (std::isinf(p_double)) {
        return p_float == p_double;
    }
    return std::fabs(static_cast<double>(p_float) - p_double) <= 1e-4 * std::fmax(std::fabs(p_double), 100.0);
}

// An empty fixture that carries the element type into the typed test.
template <typename T>
class RectSolverUnknownAnchor : public ::testing::Test {
};

// Signed types throughout, since the test stores -7777 as its sentinel.
typedef ::testing::Types<int32_t, int64_t, float, double> RectSolverElements;
TYPED_TEST_SUITE(RectSolverUnknownAnchor, RectSolverElements);

}  // namespace

TEST(RectSolver, FloatAndDoubleAgreeOnKnownAnchors)
{
    // The fixed seed keeps runs repeatable. Distribution results and the evaluation order of
    // arguments may differ between toolchains, so a reported round identifies a layout just for
    // the same build.
    std::mt19937 random(20261217);
    const std::vector<uint8_t> extents = knownExtentAnchors();
    const std::vector<uint8_t> positions = knownPositionAnchors();
    for (int round = 0; round < 20000; ++round) {
        const Inputs inputs = randomLayout(random, extents, positions);
        vek::Rect<float> asFloat;
        vek::Rect<double> asDouble;
        // The codes come from the known lists, so a return value of 0 is a failure in itself; it
        // would also leave fields unset for the comparison below.
        ASSERT_EQ(solve(inputs, toExtRect<float>(inputs.m_row), asFloat), 1);
        ASSERT_EQ(solve(inputs, toExtRect<double>(inputs.m_row), asDouble), 1);
        const Row& row = inputs.m_row;
        // Stops at the first mismatch and prints the anchors, which identify the combination of
        // steps to look at.
        ASSERT_TRUE(agrees(asFloat.x, asDouble.x) && agrees(asFloat.y, asDouble.y) &&
                    agrees(asFloat.width, asDouble.width) && agrees(asFloat.height, asDouble.height))
            << "round " << round << " anchors x " << row.m_xAnchor << " y " << row.m_yAnchor << " width "
            << row.m_widthAnchor << " height " << row.m_heightAnchor << ": float (" << asFloat.x << ", " << asFloat.y
            << ", " << asFloat.width << ", " << asFloat.height << ") double (" << asDouble.x << ", " << asDouble.y
            << ", " << asDouble.width << ", " << asDouble.height << ")";
    }
}

// Extreme numbers, zero extents and odd display scalings: every known anchor
// solves, wrapping instead of trapping (the sanitizer build checks this).
TEST(RectSolver, IntegerExtremesNeverTrap)
{
    // The int32 and int64 runs share this generator, so the second continues the sequence and its
    // cases depend on how many numbers the first one drew.
    std::mt19937 random(77);
    const std::vector<uint8_t> extents = knownExtentAnchors();
    const std::vector<uint8_t> positions = knownPositionAnchors();
    // The zeros and the infinities differ in sign, and a division by 1e-300 gives a finite double
    // far outside any integer range. Each of these needs a defined conversion back to T.
    const double scalings[] = {0,
                               -0.0,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e-300,
                               -1.5};
    // The argument serves only to pass the type; its value is not used.
    auto run = [&](auto p_zero) {
        typedef decltype(p_zero) T;
        // The smallest value together with -1 gives the one signed division that overflows, and
        // zero, listed twice to come up more often, gives divisions by zero. The index range in
        // special() must match this length.
        const T specials[] = {std::numeric_limits<T>::min(),
                              static_cast<T>(std::numeric_limits<T>::min() + 1),
                              T(-1),
                              T(0),
                              T(0),
                              T(1),
                              T(100),
                              static_cast<T>(std::numeric_limits<T>::max() - 1),
                              std::numeric_limits<T>::max()};
        auto special = [&]() { return specials[std::uniform_int_distribution<int>(0, 8)(random)]; };
        auto pick = [&](const std::vector<uint8_t>& p_codes) {
            return p_codes[std::uniform_int_distribution<size_t>(0, p_codes.size() - 1)(random)];
        };
        // Sixteen elements put every separator code from 128 to 143 inside the array, so extreme
        // separator values really enter the sums.
        vek::Array<T> separators;
        for (int k = 0; k < 16; ++k) {
            separators.pushBack(special());
        }
        for (int round = 0; round < 20000; ++round) {
            // The limits are extreme too and in no particular order, so the minimum often exceeds
            // the maximum.
            const vek::ExtRect<T> value(vek::Rect<T>(special(), special(), special(), special()), pick(positions),
                                        pick(positions), pick(extents), pick(extents), special(), special(), special(),
                                        special(), vek::ExtVector2<T>());
            vek::Rect<T> solved;
            // The solved numbers are not compared with anything. The test asks that the call
            // returns 1 and that no arithmetic step traps on the way.
            const bool_t solves = value.solveRect(
                solved, vek::Rect<T>(special(), special(), special(), special()),
                vek::Rect<T>(special(), special(), special(), special()),
                vek::Rect<T>(special(), special(), special(), special()), vek::RectSize<T>(special(), special()),
                scalings[std::uniform_int_distribution<int>(0, 6)(random)], &separators, &separators, special());
            // A fatal failure returns from the lambda and not from the test, so the int64 run
            // still takes place after an int32 failure.
            ASSERT_EQ(solves, 1) << round;
        }
    };
    run(int32_t(0));
    run(int64_t(0));
}

// The first unknown anchor, in the order width, height, x, y, is reported
// once; the fields of later steps keep what the caller had in them.
TYPED_TEST(RectSolverUnknownAnchor, LogsOnceAndLeavesLaterFields)
{
    typedef TypeParam T;
    std::mt19937 random(5);
    const std::vector<uint8_t> extents = knownExtentAnchors();
    const std::vector<uint8_t> positions = knownPositionAnchors();
    // Indexed by failing, in the order of the solver's steps. The anchor pointers and the solved
    // fields below use the same order, and the three arrays must stay aligned.
    const char* const formats[] = {"Unknown width anchor type:%d", "Unknown height anchor type:%d",
                                   "Unknown x anchor type:%d", "Unknown y anchor type:%d"};
    for (int round = 0; round < 2000; ++round) {
        Inputs inputs = randomLayout(random, extents, positions);
        const int failing = std::uniform_int_distribution<int>(0, 3)(random);
        // An unknown code of that step, above or below the separators.
        const int firstUnknown = failing < 2 ? 23 : 16;
        // Draws from a range without the separator block and then shifts the upper part over it:
        // 127 stays 127, 128 becomes 144 and 239 becomes 255. The unknown codes up to 255 are thus
        // equally likely and no known one is produced.
        int code = std::uniform_int_distribution<int>(firstUnknown, 127 + 112)(random);
        if (code >= 128) {
            code += 16;
        }
        // Pointers into this round's row, so writing through them changes what toExtRect and solve
        // read afterwards.
        int* anchors[] = {&inputs.m_row.m_widthAnchor, &inputs.m_row.m_heightAnchor, &inputs.m_row.m_xAnchor,
                          &inputs.m_row.m_yAnchor};
        *anchors[failing] = code;
        // Later steps may hold unknown codes too: only the first one counts.
        for (int later = failing + 1; later < 4; ++later) {
            // 200 is unknown for extents and positions alike. A solver that went on after the
            // first failure would log a second line or report this code instead.
            if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
                *anchors[later] = 200;
            }
        }
        // Exactly representable in each of the four element types, so the equality checks below
        // are reliable.
        const T sentinel = T(-7777);
        vek::Rect<T> solved(sentinel, sentinel, sentinel, sentinel);
        // Starts at the success value, so the check for 0 cannot pass on the initial value.
        bool_t solves = 1;
        {
            LogCapture capture;
            solves = solve(inputs, toExtRect<T>(inputs.m_row), solved);
        }
        ASSERT_EQ(solves, 0) << round;
        // Must hold before element 0 is read. It also proves that a later unknown code added no
        // second warning.
        ASSERT_EQ(loggedLines().size(), 1u) << round;
        // The longest message, for a height anchor with a three-digit code, has 30 characters, so
        // 64 bytes leave ample room.
        char expected[64];
        std::snprintf(expected, sizeof(expected), formats[failing], code);
        EXPECT_EQ(loggedLines()[0].m_message, expected);
        // Steps: width, height, x, y; solved fields in the same order.
        const T fields[] = {solved.width, solved.height, solved.x, solved.y};
        // Begins at the failing step itself, whose field must stay untouched as well. With failing
        // = 2, x and y are checked, while width and height are skipped because they have already
        // been solved.
        for (int later = failing; later < 4; ++later) {
            EXPECT_EQ(fields[later], sentinel) << round << " field " << later;
        }
    }
}

}  // namespace test_rect_solver
