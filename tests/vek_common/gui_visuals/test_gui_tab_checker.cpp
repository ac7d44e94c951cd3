// Tab outlines (with and without the inner band) checked from outside by
// area and by their corner and flare arcs; checker cells.
#include "vek_common/gui_visuals/vek_gui_box_tab_checker.h"
#include "vek_common/gui_visuals/vek_test_gui_outline_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace test_gui_tab_checker {

namespace {

using namespace vek;
using namespace vek_test_gui_outlines;

// The area a concave flare of radius r adds beside the tab.
double flareArea(double p_r)
{
    // The flare fills the gap between the tab's side, its base line and a quarter circle, so it
    // has the shape a rounded corner removes. For r = 8 both are (1 - pi/4) * 64, about 13.7.
    return cornerCut(p_r, p_r);
}

// The area between the inner edge of a band of width b and the base, beside
// the tab, where a flare of radius r leaves it (the inner flare has radius
// r + b about the same centre as the outer one).
double innerFlareArea(double p_r, double p_b)
{
    // The circle touches the inner side edge level with its centre and meets the base r further
    // down, at horizontal distance reach. Subtracting the circle's width from big over those r
    // units gives the area. For r = 4 and b = 2, big is 6, reach about 4.47 and the area about
    // 1.92; with b = 0 the result equals flareArea(r).
    const double big = p_r + p_b;
    const double reach = std::sqrt(big * big - p_r * p_r);
    return big * p_r - (p_r * reach + big * big * std::asin(p_r / big)) / 2;
}

// The radii run top left, top right, right flare, left flare. b is passed to the builder in every
// case, while band says whether an inner outline is expected from it.
struct TabCase {
    const char* name;
    float w, h;
    float r[4];
    float b;
    bool band;
};

}  // namespace

TEST(GuiTabCheckerTest, TabAreaAndArcs)
{
    // The last two cases sit at or past the limits where the band gives way to a filled tab: 3 is
    // below 2 * 2, and 12 equals the larger flare 6 plus b = 6, so equality already fills.
    const TabCase cases[] = {
        {"no band", 60, 30, {8, 5, 6, 4}, 0, false},
        {"band of 2", 60, 30, {8, 5, 6, 4}, 2, true},
        {"band wider than a top radius", 60, 40, {8, 15, 6, 4}, 10, true},
        {"inner top radius cut to the inner width", 30, 40, {0, 28, 2, 2}, 5, true},
        {"W not above 2b: filled", 3, 10, {1, 1, 1, 1}, 2, false},
        {"H not above flare + b: filled", 60, 12, {8, 4, 6, 4}, 6, false},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double w = c.w, h = c.h, b = c.b;
        const double r0 = c.r[0], r1 = c.r[1], r2 = c.r[2], r3 = c.r[3];
        Path2D<float>* path = vek_buildGuiTabPath(RectSize<float>(c.w, c.h), vek_setFloat4B(r0, r1, r2, r3), c.b);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->width, c.w);
        EXPECT_EQ(path->height, c.h);

        double area = w * h - cornerCut(r0, r0) - cornerCut(r1, r1) + flareArea(r2) + flareArea(r3);
        // The flare circles are centred outside the box, one radius beyond its side and one radius
        // above its base, which makes the flares concave.
        std::vector<Arc> arcs = {
            {r0, r0, r0, r0}, {w - r1, r1, r1, r1}, {-r3, h - r3, r3, r3}, {w + r2, h - r2, r2, r2}};
        if (c.band) {
            double i0 = std::max(0.0, r0 - b);
            double i1 = std::max(0.0, r1 - b);
            // Inner top radii that together exceed the inner width shrink by one common factor.
            // With w = 30, b = 5 and r1 = 28 the inner radius 23 becomes 20, the whole inner
            // width.
            if (i0 + i1 > w - 2 * b) {
                const double scale = (w - 2 * b) / (i0 + i1);
                i0 *= scale;
                i1 *= scale;
            }
            // The inner height is h - b, not h - 2 * b, because the band leaves the base open.
            const double inner = (w - 2 * b) * (h - b) - cornerCut(i0, i0) - cornerCut(i1, i1) +
                                 innerFlareArea(r3, b) + innerFlareArea(r2, b);
            area -= inner;
            const double x = w - b;
            arcs.push_back({b + i0, b + i0, i0, i0});
            arcs.push_back({x - i1, b + i1, i1, i1});
            arcs.push_back({-r3, h - r3, r3 + b, r3 + b});
            arcs.push_back({w + r2, h - r2, r2 + b, r2 + b});
        }
        const FlattenedOutline flat = flattenOutline(*path, 0.001f);
        ASSERT_TRUE(flat.ok);
        // Even with a band the outline is one closed subpath that runs along the outer edge and
        // back along the inner one, so its signed area is outer minus inner.
        EXPECT_EQ(flat.subpaths, 1u);
        EXPECT_NEAR(flat.area, area, areaSlack(arcs));
        EXPECT_NEAR(flat.minX, -r3, 1e-4);
        EXPECT_NEAR(flat.maxX, w + r2, 1e-4);
        uint32_t cubics = 0;
        EXPECT_TRUE(cubicsFollowArcs(*path, arcs, 0.0003, cubics));
        // Corners of radius 0 still count, since cubicsFollowArcs counts a cubic before it skips a
        // degenerate one.
        EXPECT_EQ(cubics, c.band ? 8u : 4u);
        const std::vector<CommandRow> rows = listCommands(*path);
        // Four line commands outside, four more inside; the close draws nothing.
        EXPECT_EQ(countKind(rows, VEK_PATH2D_COMMAND_LINE_TO), c.band ? 8u : 4u);
        EXPECT_EQ(rows.front().kind, VEK_PATH2D_COMMAND_MOVE_TO);
        EXPECT_EQ(rows.back().kind, VEK_PATH2D_COMMAND_CLOSE);
        path->release();
    }
}

TEST(GuiTabCheckerTest, CheckerCellsOfEvenRowPlusColumn)
{
    // Cells of 4 in a box of 10 give three columns and three rows, the last of each clipped to 2
    // units. Five of the nine cells have an even row plus column.
    Path2D<float>* path = vek_buildGuiCheckerPath(RectSize<float>(10, 10), 4);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->width, 10.0f);
    const float cells[5][4] = {{0, 0, 4, 4}, {8, 0, 10, 4}, {4, 4, 8, 8}, {0, 8, 4, 10}, {8, 8, 10, 10}};
    const std::vector<CommandRow> rows = listCommands(*path);
    path->release();
    // Each cell takes five commands: a move, three lines and a close. The assertion must stop the
    // test here because the loop below indexes rows without a check.
    ASSERT_EQ(rows.size(), 25u);
    for (uint32_t cell = 0; cell < 5; ++cell) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        const float x0 = cells[cell][0], y0 = cells[cell][1], x1 = cells[cell][2], y1 = cells[cell][3];
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (uint32_t k = 0; k < 4; ++k) {
            const CommandRow& row = rows[cell * 5 + k];
            EXPECT_EQ(row.kind, k == 0 ? VEK_PATH2D_COMMAND_MOVE_TO : VEK_PATH2D_COMMAND_LINE_TO);
            EXPECT_EQ(row.x[0], corners[k][0]);
            EXPECT_EQ(row.y[0], corners[k][1]);
        }
        EXPECT_EQ(rows[cell * 5 + 4].kind, VEK_PATH2D_COMMAND_CLOSE);
    }
}

TEST(GuiTabCheckerTest, CheckerCellLimitAndBadCells)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float w, h, cell;
        bool built;
        uint32_t subpaths;
    };
    // 2560 / 10 gives 256 * 256 = 65,536 cells, of which half are drawn. A cell of 9.9 needs 259
    // each way, 67,081 in all, and is refused. An empty box is no error: it yields a path without
    // subpaths.
    const Case cases[] = {
        {"65,536 cells", 2560, 2560, 10, true, 32768},
        {"more cells", 2560, 2560, 9.9f, false, 0},
        {"empty box", 0, 10, 4, true, 0},
        {"cell 0", 10, 10, 0, false, 0},
        {"negative cell", 10, 10, -4, false, 0},
        {"NaN cell", 10, 10, nan, false, 0},
        {"infinite cell", 10, 10, inf, false, 0},
        {"infinite width", inf, 10, 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path2D<float>* path = vek_buildGuiCheckerPath(RectSize<float>(c.w, c.h), c.cell);
        ASSERT_EQ(path != nullptr, c.built);
        if (path != nullptr) {
            EXPECT_EQ(countKind(listCommands(*path), VEK_PATH2D_COMMAND_MOVE_TO), c.subpaths);
            path->release();
        }
    }
}

}  // namespace test_gui_tab_checker
