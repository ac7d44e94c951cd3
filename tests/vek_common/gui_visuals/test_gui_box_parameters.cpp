// Box parameter normalization, the inner box, the corner table's square
// corners, the rebuild rule of the box shapes and the layout helpers.
#include "vek_common/gui_visuals/vek_gui_box_layout.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_test_gui_outline_geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace test_gui_box_parameters {

namespace {

using namespace vek;
using namespace vek_test_gui_outlines;

// A NaN compares unequal even to itself, so it serves as an input here and is not put on the
// expected side of a comparison.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Plain numbers of one box: size, radii and border widths. The floats stay separate members
// instead of vector types so that the case tables can be written in braces and a test can take the
// address of a single value and change it.
struct Box {
    float w, h;
    // Order: top left, top right, bottom right, bottom left. Neighbours in the array share a side,
    // and the last one shares the left side with the first.
    float r[4];
    // Order: left, top, right, bottom. Entries 0 and 2 therefore share the width, entries 1 and 3
    // the height.
    float b[4];
};

// Reads four floats in the order of Box::r, so the pointer must lead to at least four.
GuiCorners corners(const float* p_r)
{
    return vek_setFloat4B(p_r[0], p_r[1], p_r[2], p_r[3]);
}

// Reads four floats in the order of Box::b. Corners and edges are filled by different setters,
// vek_setFloat4B and vek_setFloat4, so the two helpers are not interchangeable.
GuiEdges edges(const float* p_b)
{
    return vek_setFloat4(p_b[0], p_b[1], p_b[2], p_b[3]);
}

}  // namespace

// The radii share one scale, taken from the tightest side, so their proportions survive. The
// borders are scaled per axis: left with right against the width, top with bottom against the
// height.
TEST(GuiBoxParametersTest, NormalizationTable)
{
    struct Case {
        const char* name;
        Box in;
        Box out;
    };
    // In the fourth case the right side holds 40 + 40 = 80 in a height of 50, so the scale is
    // 0.625 and each radius becomes 25. A negative width counts as 0 and leaves no room for radii,
    // while the borders 1 and 2 still fit the height of 10. In the last case FLT_MAX + FLT_MAX
    // would be infinite in single precision and the scale would drop to 0 instead of giving 5.
    const Case cases[] = {
        {"radii scaled by 12 / 20", {12, 100, {10, 10, 10, 10}, {0, 0, 0, 0}}, {12, 100, {6, 6, 6, 6}, {0, 0, 0, 0}}},
        {"zero radii keep the scale", {12, 100, {0, 0, 0, 0}, {1, 2, 3, 4}}, {12, 100, {0, 0, 0, 0}, {1, 2, 3, 4}}},
        {"radii kept in proportion", {20, 100, {30, 10, 0, 0}, {0, 0, 0, 0}}, {20, 100, {15, 5, 0, 0}, {0, 0, 0, 0}}},
        {"height limits the right side", {100, 50, {0, 40, 40, 0}, {0, 0, 0, 0}},
         {100, 50, {0, 25, 25, 0}, {0, 0, 0, 0}}},
        {"borders share the width", {10, 30, {0, 0, 0, 0}, {8, 0, 8, 0}}, {10, 30, {0, 0, 0, 0}, {5, 0, 5, 0}}},
        {"borders share the height", {30, 20, {0, 0, 0, 0}, {0, 30, 0, 10}}, {30, 20, {0, 0, 0, 0}, {0, 15, 0, 5}}},
        {"negatives clamp to 0", {-5, 10, {4, -1, 2, 3}, {-2, 1, -3, 2}}, {0, 10, {0, 0, 0, 0}, {0, 1, 0, 2}}},
        {"largest floats summed in double", {10, 10, {FLT_MAX, FLT_MAX, 0, 0}, {FLT_MAX, 0, FLT_MAX, 0}},
         {10, 10, {5, 5, 0, 0}, {5, 0, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectSize<float> size;
        GuiCorners radii;
        GuiEdges widths;
        ASSERT_TRUE(vek_normalizeGuiBoxParameters(RectSize<float>(c.in.w, c.in.h), corners(c.in.r), edges(c.in.b),
                                                  size, radii, widths));
        EXPECT_EQ(size, RectSize<float>(c.out.w, c.out.h));
        EXPECT_EQ(radii, corners(c.out.r));
        EXPECT_EQ(widths, edges(c.out.b));
    }
}

// Puts each of the three non-finite values into each of the ten inputs in turn. A failed call must
// leave all three outputs as they were, so a caller can keep its previous values.
TEST(GuiBoxParametersTest, NonFiniteInputFailsAndWritesNothing)
{
    // Nothing in this box needs clamping or scaling, so a failure can come only from the one value
    // replaced below.
    const Box good = {10, 10, {1, 1, 1, 1}, {1, 1, 1, 1}};
    for (uint32_t index = 0; index < 10; ++index) {
        for (float bad : {kNaN, kInf, -kInf}) {
            SCOPED_TRACE(testing::Message() << "value " << index << " = " << bad);
            Box in = good;
            // The pointers lead into the local copy, which is made anew for each run. Index 0 and
            // 1 are the size, 2 to 5 the radii, 6 to 9 the borders; the trace message uses the
            // same index.
            float* values[10] = {&in.w, &in.h, &in.r[0], &in.r[1], &in.r[2], &in.r[3],
                                 &in.b[0], &in.b[1], &in.b[2], &in.b[3]};
            *values[index] = bad;
            // The 7 occurs nowhere in the input, so even a partial write to an output shows up in
            // the comparisons below.
            RectSize<float> size(7, 7);
            GuiCorners radii = vek_setFloat4B(7, 7, 7, 7);
            GuiEdges widths = vek_setFloat4(7, 7, 7, 7);
            EXPECT_FALSE(vek_normalizeGuiBoxParameters(RectSize<float>(in.w, in.h), corners(in.r), edges(in.b), size,
                                                       radii, widths));
            EXPECT_EQ(size, RectSize<float>(7, 7));
            EXPECT_EQ(radii, vek_setFloat4B(7, 7, 7, 7));
            EXPECT_EQ(widths, vek_setFloat4(7, 7, 7, 7));
        }
    }
}

// The inner box is the outer one moved in by the borders, and each inner radius is the outer
// radius less the border it runs into, at least 0. The box counts as missing when it has no area
// or when its radii do not fit into it.
TEST(GuiBoxParametersTest, InnerBoxTable)
{
    struct Case {
        const char* name;
        Box box;
        bool exists;
        Rect<float> rect;
        // One pair per corner, horizontal radius first. The horizontal one loses the left or right
        // border, the vertical one the top or bottom border, so unequal borders turn a circular
        // corner into an elliptical one.
        float radii[4][2];
    };
    // For the per side widths the size is 100 - 3 - 4 = 93 by 60 - 2 - 5 = 53, and the top left
    // corner is 10 - 3 = 7 by 10 - 2 = 8. A top border of 12 uses up a radius of 10, so the top
    // corners lose their horizontal 6 as well. In the last case the inner width is 15, but the top
    // right radius is still 20.
    const Case cases[] = {
        {"radius 10, border 4", {40, 40, {10, 10, 10, 10}, {4, 4, 4, 4}}, true, Rect<float>(4, 4, 32, 32),
         {{6, 6}, {6, 6}, {6, 6}, {6, 6}}},
        {"radius 3, border 4", {40, 40, {3, 3, 3, 3}, {4, 4, 4, 4}}, true, Rect<float>(4, 4, 32, 32),
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"per side widths", {100, 60, {10, 6, 12, 8}, {3, 2, 4, 5}}, true, Rect<float>(3, 2, 93, 53),
         {{7, 8}, {2, 4}, {8, 7}, {5, 3}}},
        {"one component 0 squares the corner", {40, 40, {10, 10, 10, 10}, {4, 12, 4, 4}}, true,
         Rect<float>(4, 12, 32, 24), {{0, 0}, {0, 0}, {6, 6}, {6, 6}}},
        {"no inner width", {10, 30, {0, 0, 0, 0}, {5, 0, 5, 0}}, false, Rect<float>(), {}},
        {"no inner height", {30, 10, {0, 0, 0, 0}, {0, 6, 0, 4}}, false, Rect<float>(), {}},
        {"inner radii do not fit", {20, 40, {0, 20, 0, 0}, {5, 0, 0, 0}}, false, Rect<float>(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect<float> rect;
        Vector2<float> radii[4];
        const bool exists = vek_computeGuiBoxInnerBox(RectSize<float>(c.box.w, c.box.h), corners(c.box.r),
                                                      edges(c.box.b), rect, radii);
        // Stops the test on a mismatch, because the values compared below have a meaning only when
        // both sides agree that the box exists.
        ASSERT_EQ(exists, c.exists);
        if (!exists) {
            continue;
        }
        EXPECT_EQ(rect, c.rect);
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(radii[k], Vector2<float>(c.radii[k][0], c.radii[k][1])) << "corner " << k;
        }
    }
}

// A corner is one line to its start and then a curve or a line to its end. The number of commands
// thus stays the same whether corners are round or square: one move, four times two, one close.
TEST(GuiBoxParametersTest, SquareCornersAreTwoLinesToOnePoint)
{
    // Corner 2 has the radii 0 and 3. It draws square, yet its start stays 3 above the bottom
    // edge, at y = 11 - 3 = 8.
    const Vector2<float> radii[4] = {Vector2<float>(0, 0), Vector2<float>(5, 5), Vector2<float>(0, 3),
                                     Vector2<float>(0, 0)};
    GuiBoxCornerTable table;
    table.compute(Rect<float>(2, 1, 20, 10), radii);
    Path2D<float> path;
    table.appendOutline(&path, 0);
    const std::vector<CommandRow> rows = listCommands(path);
    const float k = kGuiBoxCornerK;
    // The expected kind and end point of one command. The close row carries zeros that are not
    // compared.
    struct Row {
        uint32_t kind;
        float x, y;
    };
    // The last point of each command; corner 1 is the only round one (a
    // vector with a 0 component draws square, still through its points).
    const Row expected[] = {{VEK_PATH2D_COMMAND_MOVE_TO, 2, 1},  {VEK_PATH2D_COMMAND_LINE_TO, 17, 1},
                            {VEK_PATH2D_COMMAND_CURVE_TO, 22, 6}, {VEK_PATH2D_COMMAND_LINE_TO, 22, 8},
                            {VEK_PATH2D_COMMAND_LINE_TO, 22, 11}, {VEK_PATH2D_COMMAND_LINE_TO, 2, 11},
                            {VEK_PATH2D_COMMAND_LINE_TO, 2, 11},  {VEK_PATH2D_COMMAND_LINE_TO, 2, 1},
                            {VEK_PATH2D_COMMAND_LINE_TO, 2, 1},   {VEK_PATH2D_COMMAND_CLOSE, 0, 0}};
    // Must stop the test on a mismatch, since the loop indexes the expected table by the number of
    // rows found.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rows[index].kind, expected[index].kind);
        // A command without points has no last point, and pointCount - 1 would then lead outside
        // the arrays.
        if (rows[index].pointCount > 0) {
            EXPECT_EQ(rows[index].x[rows[index].pointCount - 1], expected[index].x);
            EXPECT_EQ(rows[index].y[rows[index].pointCount - 1], expected[index].y);
        }
    }
    // The control points of corner 1 lie on the two edges that meet in (22, 1). The factor k is
    // measured back from that square corner, not from the ends of the curve at (17, 1) and (22,
    // 6).
    EXPECT_EQ(rows[2].x[0], 22 - k * 5);
    EXPECT_EQ(rows[2].y[0], 1);
    EXPECT_EQ(rows[2].x[1], 22);
    EXPECT_EQ(rows[2].y[1], 1 + k * 5);
}

// Separates three results: invalid input fails and changes nothing, an empty box succeeds without
// shapes, and a box without borders has an outline and a fill but no border shapes.
TEST(GuiBoxParametersTest, EmptyAndInvalidBoxes)
{
    GuiBoxShapes shapes;
    EXPECT_EQ(shapes.getGeneration(), 0u);
    const float r[4] = {2, 2, 2, 2};
    const float b[4] = {1, 1, 1, 1};
    EXPECT_FALSE(shapes.build(RectSize<float>(kNaN, 20), corners(r), edges(b)));
    EXPECT_EQ(shapes.getGeneration(), 0u);

    // Width 0 is valid input, so the build counts as a generation and the size is kept although
    // there is nothing to draw.
    ASSERT_TRUE(shapes.build(RectSize<float>(0, 20), corners(r), edges(b)));
    EXPECT_EQ(shapes.getGeneration(), 1u);
    EXPECT_EQ(shapes.getOutlinePath(), nullptr);
    EXPECT_EQ(shapes.getBorderPath(), nullptr);
    EXPECT_EQ(shapes.getFillRegion(), nullptr);
    EXPECT_EQ(shapes.getBorderRegion(), nullptr);
    EXPECT_EQ(*shapes.getSize(), RectSize<float>(0, 20));

    const float none[4] = {0, 0, 0, 0};
    // Builds into the record that was just empty, so the shapes must appear again after a build
    // that had none.
    ASSERT_TRUE(shapes.build(RectSize<float>(30, 20), corners(r), edges(none)));
    ASSERT_NE(shapes.getOutlinePath(), nullptr);
    ASSERT_NE(shapes.getFillRegion(), nullptr);
    EXPECT_EQ(shapes.getBorderPath(), nullptr);
    EXPECT_EQ(shapes.getBorderRegion(), nullptr);
    const BoxRegion2D* fill = shapes.getFillRegion();
    // The fill region holds the same path object as the record, not an equal copy.
    EXPECT_EQ(fill->getPath(), shapes.getOutlinePath());
    EXPECT_EQ(*fill->getOuterRect(), Rect<float>(0, 0, 30, 20));
    EXPECT_EQ(fill->getOuterRadii()[3], Vector2<float>(2, 2));
    EXPECT_FALSE(fill->hasInnerRegion());
    EXPECT_EQ(fill->getCheckerCellSize(), 0.0f);
    // The record's reference and the region's.
    EXPECT_EQ(shapes.getOutlinePath()->getReferenceCount(), 1u);
}

// Equal values must keep the very same objects and the generation, so that users can detect a
// change by either. A change of any one value replaces all four shapes, even the outline when only
// a border width differs.
TEST(GuiBoxParametersTest, RebuildOnlyWhenAValueChanges)
{
    // The values fit with room to spare, so adding 0.5 to any one of them still gives normalized
    // parameters, as buildNormalized is handed them without a normalizing step here.
    const Box base = {60, 40, {8, 6, 4, 2}, {1, 2, 3, 4}};
    GuiBoxShapes shapes;
    ASSERT_TRUE(shapes.buildNormalized(RectSize<float>(base.w, base.h), corners(base.r), edges(base.b)));
    const uint32_t generation = shapes.getGeneration();
    // Stored as untyped addresses so that shapes of different classes can be compared in one loop.
    const void* before[4] = {shapes.getOutlinePath(), shapes.getBorderPath(), shapes.getFillRegion(),
                             shapes.getBorderRegion()};
    ASSERT_TRUE(shapes.buildNormalized(RectSize<float>(base.w, base.h), corners(base.r), edges(base.b)));
    EXPECT_EQ(shapes.getGeneration(), generation);
    const void* same[4] = {shapes.getOutlinePath(), shapes.getBorderPath(), shapes.getFillRegion(),
                           shapes.getBorderRegion()};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(same[k], before[k]) << "shape " << k;
    }

    for (uint32_t index = 0; index < 10; ++index) {
        SCOPED_TRACE(testing::Message() << "value " << index);
        Box changed = base;
        float* values[10] = {&changed.w,    &changed.h,    &changed.r[0], &changed.r[1], &changed.r[2],
                             &changed.r[3], &changed.b[0], &changed.b[1], &changed.b[2], &changed.b[3]};
        *values[index] += 0.5f;
        // A fresh record for each value, so the generation must go from 1 to exactly 2.
        GuiBoxShapes record;
        ASSERT_TRUE(record.buildNormalized(RectSize<float>(base.w, base.h), corners(base.r), edges(base.b)));
        // These are bare addresses without a reference. The comparison below relies on the new
        // shapes being made while the old ones still exist, since freed memory may be handed out
        // again at the same address.
        const void* old[4] = {record.getOutlinePath(), record.getBorderPath(), record.getFillRegion(),
                              record.getBorderRegion()};
        ASSERT_TRUE(record.buildNormalized(RectSize<float>(changed.w, changed.h), corners(changed.r),
                                           edges(changed.b)));
        EXPECT_EQ(record.getGeneration(), 2u);
        const void* rebuilt[4] = {record.getOutlinePath(), record.getBorderPath(), record.getFillRegion(),
                                  record.getBorderRegion()};
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_NE(rebuilt[k], nullptr);
            EXPECT_NE(rebuilt[k], old[k]) << "shape " << k;
        }
        EXPECT_EQ(*record.getCornerRadii(), corners(changed.r));
        EXPECT_EQ(*record.getBorderWidths(), edges(changed.b));
    }
}

// The content is what remains inside border and padding. Left and top are taken first, right and
// bottom from the rest, and neither size goes below 0.
TEST(GuiBoxParametersTest, ContentRectTable)
{
    struct Case {
        const char* name;
        float padding[4];
        float size[2];
        float widths[4];
        Rect<float> expected;
    };
    // First case: x = 1 + 2 = 3, width = 50 - 3 - (3 + 4) = 40; y = 2 + 3 = 5, height = 40 - 5 -
    // (4 + 5) = 26. A left padding of 80 stops at the right edge, x = 50, instead of placing the
    // content outside the box.
    const Case cases[] = {
        {"borders and padding", {2, 3, 4, 5}, {50, 40}, {1, 2, 3, 4}, Rect<float>(3, 5, 40, 26)},
        {"negative padding counts 0", {-2, -3, 4, 5}, {50, 40}, {1, 2, 3, 4}, Rect<float>(1, 2, 42, 29)},
        {"padding wider than the box", {80, 70, 10, 10}, {50, 40}, {0, 0, 0, 0}, Rect<float>(50, 40, 0, 0)},
        {"right and bottom take the rest", {10, 10, 80, 90}, {50, 40}, {0, 0, 0, 0}, Rect<float>(10, 10, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStyle style;
        style.padding = edges(c.padding);
        // No expected value is -1, so a member left unwritten is noticed.
        Rect<float> rect(-1, -1, -1, -1);
        vek_computeGuiBoxContentRect(rect, style, RectSize<float>(c.size[0], c.size[1]), edges(c.widths));
        EXPECT_EQ(rect, c.expected);
    }
}

// The glyph keeps its aspect ratio: one factor, at most 1, is taken from the slot width and the
// rectangle height, and the result is centred in both directions.
TEST(GuiBoxParametersTest, GlyphFitOnlyShrinks)
{
    struct Case {
        const char* name;
        Rect<float> rect;
        RectSize<float> natural;
        float slotX, slotWidth;
        Rect<float> expected;
    };
    // First case: x = 20 + (40 - 16) / 2 = 32 and y = 10 + (40 - 16) / 2 = 22. In the last one the
    // height gives 10 / 40 = 0.25, so the glyph is 5 by 10 and x = (40 - 5) / 2 = 17.5.
    const Case cases[] = {
        {"small glyph stays and is centred", Rect<float>(0, 10, 100, 40), RectSize<float>(16, 16), 20, 40,
         Rect<float>(32, 22, 16, 16)},
        {"slot width shrinks", Rect<float>(0, 0, 100, 40), RectSize<float>(32, 16), 4, 16, Rect<float>(4, 16, 16, 8)},
        {"rectangle height shrinks", Rect<float>(0, 0, 100, 10), RectSize<float>(20, 40), 0, 40,
         Rect<float>(17.5f, 0, 5, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect<float> placed;
        vek_fitGuiGlyphRect(placed, c.rect, c.natural, c.slotX, c.slotWidth);
        EXPECT_EQ(placed, c.expected);
    }
}

}  // namespace test_gui_box_parameters
