// The layout solvers of anchored rectangles and boxes: a table of layouts,
// float against double, integer extremes, and the warning of an unknown
// anchor.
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

namespace {

struct LoggedLine {
    std::string m_module;
    bool_t m_echo;
    int32_t m_level;
    std::string m_function;
    std::string m_message;
};

std::vector<LoggedLine>& loggedLines()
{
    static std::vector<LoggedLine> s_lines;
    return s_lines;
}

bool_t captureLine(const char* p_module, bool_t p_echo, int32_t p_level, const char*, const char* p_function,
                   const char* p_format, va_list p_arguments)
{
    char message[512];
    std::vsnprintf(message, sizeof(message), p_format, p_arguments);
    loggedLines().push_back({p_module, p_echo, p_level, p_function, message});
    return 1;
}

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() : m_previous(vek_getLogSink())
    {
        loggedLines().clear();
        vek_setLogSink(captureLine);
    }
    ~LogCapture() { vek_setLogSink(m_previous); }

private:
    vek::LogSinkFunction m_previous;
};

// A field of solved that the solver must not write.
constexpr double kUntouched = -7777;
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();

enum Kind { kFloatRect, kInt32Rect, kFloatBox };

struct Six {
    double x = 0, y = 0, z = 0, width = 0, height = 0, depth = 0;
};

// One layout. Rectangles ignore z, depth and their anchors and limits.
struct Row {
    const char* m_name;
    Kind m_kind = kFloatRect;
    Six m_value = {};
    int m_xAnchor = 0, m_yAnchor = 0, m_zAnchor = 0, m_widthAnchor = 0, m_heightAnchor = 0, m_depthAnchor = 0;
    double m_minWidth = 0, m_maxWidth = 65536, m_minHeight = 0, m_maxHeight = 65536, m_minDepth = 0,
           m_maxDepth = 65536;
    Six m_parent = {};
    Six m_previous = {};
    Six m_next = {};
    double m_contentWidth = 0, m_contentHeight = 0, m_displayScaling = 1;
    const std::vector<double>* m_hSeparators = nullptr;
    const std::vector<double>* m_vSeparators = nullptr;
    double m_spacing = 0;
    bool m_solves = true;
    Six m_solved = {};
    const char* m_warning = "";
};

const std::vector<double> kTwoSeparators = {120, 240};
const std::vector<double> kOneSeparator = {120};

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

template <typename T>
vek::Rect<T> toRect(const Six& p_six)
{
    return vek::Rect<T>(static_cast<T>(p_six.x), static_cast<T>(p_six.y), static_cast<T>(p_six.width),
                        static_cast<T>(p_six.height));
}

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

template <typename T>
vek::ExtRect<T> toExtRect(const Row& p_row)
{
    return vek::ExtRect<T>(toRect<T>(p_row.m_value), p_row.m_xAnchor, p_row.m_yAnchor, p_row.m_widthAnchor,
                           p_row.m_heightAnchor, static_cast<T>(p_row.m_minWidth), static_cast<T>(p_row.m_maxWidth),
                           static_cast<T>(p_row.m_minHeight), static_cast<T>(p_row.m_maxHeight),
                           vek::ExtVector2<T>());
}

template <typename T>
void expectSolved(const Row& p_row, const char* p_field, T p_actual, double p_expected)
{
    if constexpr (std::is_integral_v<T>) {
        EXPECT_EQ(p_actual, static_cast<T>(p_expected)) << p_row.m_name << " " << p_field;
    } else {
        EXPECT_NEAR(p_actual, p_expected, 0.005) << p_row.m_name << " " << p_field;
    }
}

template <typename T>
void runRectRow(const Row& p_row)
{
    const vek::ExtRect<T> value = toExtRect<T>(p_row);
    vek::Rect<T> solved = toRect<T>(rect(kUntouched, kUntouched, kUntouched, kUntouched));
    std::unique_ptr<vek::Array<T>> hSeparators = toArray<T>(p_row.m_hSeparators);
    std::unique_ptr<vek::Array<T>> vSeparators = toArray<T>(p_row.m_vSeparators);
    const vek::RectSize<T> content(static_cast<T>(p_row.m_contentWidth), static_cast<T>(p_row.m_contentHeight));
    bool_t solves = 0;
    {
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
    ASSERT_EQ(loggedLines().size(), warning.empty() ? 0u : 1u) << p_row.m_name;
    if (!warning.empty()) {
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ(line.m_message, warning);
        EXPECT_EQ(line.m_module, "common");
        EXPECT_EQ(line.m_echo, 0);
        EXPECT_EQ(line.m_level, vek::LOG_LEVEL_WARN);
        EXPECT_NE(line.m_function.find("vek::ExtRect<T>::solveRect("), std::string::npos) << line.m_function;
    }
}

void runBoxRow(const Row& p_row)
{
    const Six& v = p_row.m_value;
    const vek::ExtBox<float> value(vek::Box<float>(v.x, v.y, v.z, v.width, v.height, v.depth), p_row.m_xAnchor,
                                   p_row.m_yAnchor, p_row.m_zAnchor, p_row.m_widthAnchor, p_row.m_heightAnchor,
                                   p_row.m_depthAnchor, p_row.m_minWidth, p_row.m_maxWidth, p_row.m_minHeight,
                                   p_row.m_maxHeight, p_row.m_minDepth, p_row.m_maxDepth, vek::ExtVector3<float>());
    const Six& p = p_row.m_parent;
    vek::Box<float> solved(kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched);
    bool_t solves = 0;
    {
        LogCapture capture;
        solves = value.solveBox(solved, vek::Box<float>(p.x, p.y, p.z, p.width, p.height, p.depth));
    }
    EXPECT_EQ(solves, p_row.m_solves ? 1 : 0) << p_row.m_name;
    EXPECT_TRUE(loggedLines().empty()) << p_row.m_name;
    const Six& e = p_row.m_solved;
    EXPECT_TRUE(solved == vek::Box<float>(e.x, e.y, e.z, e.width, e.height, e.depth))
        << p_row.m_name << ": " << solved.x << " " << solved.y << " " << solved.z << " " << solved.width << " "
        << solved.height << " " << solved.depth;
}

}  // namespace

TEST(RectSolver, LayoutTable)
{
    const Six untouched = box(kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched);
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
         .m_kind = kFloatBox,
         .m_value = box(0, 0, 0, 1, 2, 1),
         .m_widthAnchor = 3,
         .m_heightAnchor = 3,
         .m_depthAnchor = 3,
         .m_parent = box(0, 0, 0, 100, 100, 100),
         .m_solved = box(0, 0, 0, 50, 100, 50)},
        {.m_name = "box ratio limited by the depth",
         .m_kind = kFloatBox,
         .m_value = box(0, 0, 0, 1, 1, 4),
         .m_widthAnchor = 4,
         .m_heightAnchor = 4,
         .m_depthAnchor = 4,
         .m_parent = box(0, 0, 0, 100, 100, 100),
         .m_solved = box(0, 0, 0, 25, 25, 100)},
        {.m_name = "box positions, edge and limits",
         .m_kind = kFloatBox,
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
        {.m_name = "box width anchor 5",
         .m_kind = kFloatBox,
         .m_widthAnchor = 5,
         .m_solves = false,
         .m_solved = untouched},
        {.m_name = "box unknown z anchor keeps the earlier fields",
         .m_kind = kFloatBox,
         .m_value = box(1, 2, 3, -10, 5, 6),
         .m_zAnchor = 5,
         .m_widthAnchor = 8,
         .m_parent = box(0, 0, 0, 100, 100, 100),
         .m_solves = false,
         .m_solved = box(1, 2, kUntouched, 90, 5, 6)},
    };
    for (const Row& row : rows) {
        switch (row.m_kind) {
        case kFloatRect:
            runRectRow<float>(row);
            break;
        case kInt32Rect:
            runRectRow<int32_t>(row);
            break;
        case kFloatBox:
            runBoxRow(row);
            break;
        }
    }
}

}  // namespace test_rect_solver
