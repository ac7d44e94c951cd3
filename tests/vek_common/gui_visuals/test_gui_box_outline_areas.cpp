// Box outlines, rings and partial border bands checked from outside: the
// area they enclose once flattened against the area of the rounded boxes,
// and every corner cubic against its circle or ellipse.
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_test_gui_outline_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test_gui_box_outline_areas {

namespace {

using namespace vek;
using namespace vek_test_gui_outlines;

// Passed to flattenOutline for every path, so all measured areas rest on the same fineness.
const float kFlatness = 0.001f;
// A quarter circle drawn as one cubic strays by up to about 0.00027 of its radius, so a tighter
// relative bound would reject even a good corner.
const double kRadialError = 0.0003;

// The radii run clockwise from the top left, with y pointing down, as the arc centres in outerArcs
// show.
struct BoxCase {
    float w, h;
    float r[4];
};

// Chosen for the limits: in the 12 x 100 box the radii use up the whole width (6 + 6), the 20 x 20
// box is a full circle, the 50 x 30 box mixes sharp and round corners, and the 40 x 25 box has no
// round corner at all.
const BoxCase kBoxes[] = {
    {100, 60, {10, 6, 12, 8}},
    {12, 100, {6, 6, 6, 6}},
    {50, 30, {0, 15, 0, 15}},
    {20, 20, {10, 10, 10, 10}},
    {40, 25, {0, 0, 0, 0}},
};

// The quarter circles of the round corners of a box of radii r.
std::vector<Arc> outerArcs(double p_w, double p_h, const float* p_r)
{
    // Each centre lies one radius inwards from its corner. For the 100 x 60 box the top right
    // radius of 6 gives (94, 6) and the bottom right one of 12 gives (88, 48).
    const Arc all[4] = {{p_r[0], p_r[0], p_r[0], p_r[0]},
                        {p_w - p_r[1], p_r[1], p_r[1], p_r[1]},
                        {p_w - p_r[2], p_h - p_r[2], p_r[2], p_r[2]},
                        {p_r[3], p_h - p_r[3], p_r[3], p_r[3]}};
    std::vector<Arc> arcs;
    for (const Arc& arc : all) {
        // A sharp corner has no curve, so it adds no arc.
        if (arc.rx > 0) {
            arcs.push_back(arc);
        }
    }
    return arcs;
}

// The full rectangle less what each rounding cuts off. For the 20 x 20 box with radii of 10 that
// leaves the circle, about 314.16 of 400.
double outerArea(double p_w, double p_h, const float* p_r)
{
    double area = p_w * p_h;
    for (uint32_t c = 0; c < 4; ++c) {
        area -= cornerCut(p_r[c], p_r[c]);
    }
    return area;
}

// The box inside the borders (left, top, right, bottom) of a box with radii
// r: its area and its corner ellipses (the corners that stay round).
struct InnerBox {
    double area;
    std::vector<Arc> arcs;
};

// Each inner radius is the outer one less the border beside it, separately in x and y, so unequal
// borders turn a circle into an ellipse. The sizes iw and ih are not clamped, so the borders must
// leave some room inside.
InnerBox innerBox(double p_w, double p_h, const float* p_r, const float* p_b)
{
    const double left = p_b[0], top = p_b[1], right = p_b[2], bottom = p_b[3];
    const double iw = p_w - left - right;
    const double ih = p_h - top - bottom;
    // Per corner: the border across x and across y, and the ellipse centre's
    // offset direction from the inner corner.
    const double across[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const double cornerX[4] = {left, p_w - right, p_w - right, left};
    const double cornerY[4] = {top, top, p_h - bottom, p_h - bottom};
    const double towardX[4] = {1, -1, -1, 1};
    const double towardY[4] = {1, 1, -1, -1};
    // Starts with sharp corners; the loop then takes off what each round one cuts away.
    InnerBox inner{iw * ih, {}};
    for (uint32_t c = 0; c < 4; ++c) {
        // With radius 10 and borders of 3 (left) and 2 (top) the ellipse is 7 by 8 and its centre
        // (3 + 7, 2 + 8) = (10, 10), the same as that of the outer arc.
        const double rx = std::max(p_r[c] - across[c][0], 0.0);
        const double ry = std::max(p_r[c] - across[c][1], 0.0);
        // If the border uses up the radius in either direction, the inner corner is sharp: it cuts
        // off nothing and has no arc.
        if (rx > 0 && ry > 0) {
            inner.area -= cornerCut(rx, ry);
            inner.arcs.push_back({cornerX[c] + towardX[c] * rx, cornerY[c] + towardY[c] * ry, rx, ry});
        }
    }
    return inner;
}

// p_area is signed: a reversed outline has a negative one. p_arcs serves twice, for the tolerance
// of the area and as the arcs the cubics must follow, so it has to cover the inner corners too
// when the path has an inner contour.
void expectOutline(const Path2D<float>& p_path, double p_area, uint32_t p_subpaths, const std::vector<Arc>& p_arcs,
                   float p_w, float p_h)
{
    const FlattenedOutline flat = flattenOutline(p_path, kFlatness);
    ASSERT_TRUE(flat.ok);
    EXPECT_EQ(flat.subpaths, p_subpaths);
    EXPECT_NEAR(flat.area, p_area, areaSlack(p_arcs));
    // The box starts at the origin, so these four checks keep the outline within it, with a little
    // room for float rounding.
    EXPECT_GE(flat.minX, -1e-4);
    EXPECT_GE(flat.minY, -1e-4);
    EXPECT_LE(flat.maxX, p_w + 1e-4);
    EXPECT_LE(flat.maxY, p_h + 1e-4);
    uint32_t cubics = 0;
    EXPECT_TRUE(cubicsFollowArcs(p_path, p_arcs, kRadialError, cubics));
}

}  // namespace

// The same table draws the outline in both directions, which must differ only in the sign of the
// area.
TEST(GuiBoxOutlineAreasTest, ForwardAndReversedOutlines)
{
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(testing::Message() << box.w << " x " << box.h << " radii " << box.r[0] << ", " << box.r[1]
                                        << ", " << box.r[2] << ", " << box.r[3]);
        // Equal x and y radii, because outerArcs and outerArea assume circular corners.
        const Vector2<float> radii[4] = {Vector2<float>(box.r[0], box.r[0]), Vector2<float>(box.r[1], box.r[1]),
                                         Vector2<float>(box.r[2], box.r[2]), Vector2<float>(box.r[3], box.r[3])};
        GuiBoxCornerTable table;
        table.compute(Rect<float>(0, 0, box.w, box.h), radii);
        const double area = outerArea(box.w, box.h, box.r);
        const std::vector<Arc> arcs = outerArcs(box.w, box.h, box.r);
        const uint32_t roundCorners =
            static_cast<uint32_t>(std::count_if(box.r, box.r + 4, [](float p_r) { return p_r > 0; }));
        for (bool_t reversed : {bool_t(0), bool_t(1)}) {
            SCOPED_TRACE(reversed ? "reversed" : "forward");
            // A new path for each direction, as appendOutline adds to what is there and two
            // outlines would cancel each other's area.
            Path2D<float> path(vek_makeExtVector2(0, 0), box.w, box.h);
            table.appendOutline(&path, reversed);
            expectOutline(path, reversed ? -area : area, 1, arcs, box.w, box.h);
            const std::vector<CommandRow> rows = listCommands(path);
            // One curve for each round corner and none for a sharp one, while the number of
            // commands stays 10 for every box. The square box thus has ten commands that are not
            // curves.
            EXPECT_EQ(countKind(rows, VEK_PATH2D_COMMAND_CURVE_TO), roundCorners);
            EXPECT_EQ(rows.size(), 10u);
        }
    }
}

TEST(GuiBoxOutlineAreasTest, ShapesOfFullyBorderedBoxesAreRings)
{
    const float widths[4] = {3, 2, 4, 5};
    // In the second box the borders use up the radii of 2 and 3, so of its three round outer
    // corners only the bottom right one is round inside, as an ellipse of 8 by 7.
    for (const BoxCase& box : {kBoxes[0], BoxCase{100, 60, {2, 0, 12, 3}}}) {
        SCOPED_TRACE(testing::Message() << "radii " << box.r[0] << ", " << box.r[1] << ", " << box.r[2] << ", "
                                        << box.r[3]);
        GuiBoxShapes shapes;
        ASSERT_TRUE(shapes.build(RectSize<float>(box.w, box.h),
                                 vek_setFloat4B(box.r[0], box.r[1], box.r[2], box.r[3]),
                                 vek_setFloat4(widths[0], widths[1], widths[2], widths[3])));
        ASSERT_NE(shapes.getOutlinePath(), nullptr);
        ASSERT_NE(shapes.getBorderPath(), nullptr);
        const InnerBox inner = innerBox(box.w, box.h, box.r, widths);
        std::vector<Arc> arcs = outerArcs(box.w, box.h, box.r);
        expectOutline(*shapes.getOutlinePath(), outerArea(box.w, box.h, box.r), 1, arcs, box.w, box.h);
        // Appended only after the outline was checked, since the outline has the outer arcs alone
        // and the ring has both.
        arcs.insert(arcs.end(), inner.arcs.begin(), inner.arcs.end());
        // Two contours whose signed areas add up to the difference, so the inner one must run
        // against the outer one.
        expectOutline(*shapes.getBorderPath(), outerArea(box.w, box.h, box.r) - inner.area, 2, arcs, box.w, box.h);
    }
}

TEST(GuiBoxOutlineAreasTest, EveryPartlyBorderedSetGivesBandsOfTheRing)
{
    // Bits: 1 left, 2 top, 4 right, 8 bottom, as the widths are ordered.
    const float fullWidths[4] = {3, 2, 4, 5};
    for (const BoxCase& box : {kBoxes[0], BoxCase{100, 60, {2, 0, 12, 3}}}) {
        // Starts at 1 because at least one side must have a border. Set 5, for example, is left
        // and right and gives the widths 3, 0, 4, 0.
        for (uint32_t set = 1; set < 16; ++set) {
            SCOPED_TRACE(testing::Message() << "radii " << box.r[0] << ", " << box.r[1] << ", " << box.r[2] << ", "
                                            << box.r[3] << " bordered set " << set);
            float widths[4];
            for (uint32_t k = 0; k < 4; ++k) {
                widths[k] = (set >> k) & 1 ? fullWidths[k] : 0.0f;
            }
            // Runs of bordered sides around the box (top, right, bottom, left).
            const bool on[4] = {widths[1] > 0, widths[2] > 0, widths[3] > 0, widths[0] > 0};
            uint32_t runs = 0;
            for (uint32_t s = 0; s < 4; ++s) {
                // A run starts at a bordered side whose predecessor has none; (s + 3) % 4 steps
                // back one side and wraps from top to left. Left and right give 2 runs, left and
                // top give 1. With all four sides no run has a start and the count is 0, which is
                // why set 15 expects 2 contours below instead.
                runs += on[s] && !on[(s + 3) % 4] ? 1 : 0;
            }
            GuiBoxShapes shapes;
            ASSERT_TRUE(shapes.build(RectSize<float>(box.w, box.h),
                                     vek_setFloat4B(box.r[0], box.r[1], box.r[2], box.r[3]),
                                     vek_setFloat4(widths[0], widths[1], widths[2], widths[3])));
            ASSERT_NE(shapes.getBorderPath(), nullptr);
            ASSERT_NE(shapes.getBorderRegion(), nullptr);
            EXPECT_TRUE(shapes.getBorderRegion()->hasInnerRegion());
            // Where a side has no border its width is 0, so the inner box touches the outer one
            // there. Corners between two such sides cut the same from both areas and drop out of
            // the difference.
            const InnerBox inner = innerBox(box.w, box.h, box.r, widths);
            std::vector<Arc> arcs = outerArcs(box.w, box.h, box.r);
            arcs.insert(arcs.end(), inner.arcs.begin(), inner.arcs.end());
            expectOutline(*shapes.getBorderPath(), outerArea(box.w, box.h, box.r) - inner.area,
                          set == 15 ? 2 : runs, arcs, box.w, box.h);
        }
    }
}

TEST(GuiBoxOutlineAreasTest, BordersWithoutInnerBoxCoverTheWholeBox)
{
    struct Case {
        const char* name;
        BoxCase box;
        float widths[4];
    };
    // In the first case the borders need 16 of a width of 10. In the second the left border leaves
    // a width of 15, but the top right radius stays 20, as neither side next to it has a border.
    const Case cases[] = {
        {"borders meet across the width", {10, 30, {2, 2, 2, 2}}, {8, 0, 8, 0}},
        {"inner radius wider than the inner box", {20, 40, {0, 20, 0, 0}}, {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiBoxShapes shapes;
        ASSERT_TRUE(shapes.build(RectSize<float>(c.box.w, c.box.h),
                                 vek_setFloat4B(c.box.r[0], c.box.r[1], c.box.r[2], c.box.r[3]),
                                 vek_setFloat4(c.widths[0], c.widths[1], c.widths[2], c.widths[3])));
        ASSERT_NE(shapes.getBorderPath(), nullptr);
        ASSERT_NE(shapes.getBorderRegion(), nullptr);
        EXPECT_FALSE(shapes.getBorderRegion()->hasInnerRegion());
        // With no inner box to leave out, the border is the filled outline itself, so the check
        // below expects one contour with the full outer area.
        EXPECT_TRUE(*shapes.getBorderPath() == *shapes.getOutlinePath());
        expectOutline(*shapes.getBorderPath(), outerArea(c.box.w, c.box.h, c.box.r), 1,
                      outerArcs(c.box.w, c.box.h, c.box.r), c.box.w, c.box.h);
    }
}

}  // namespace test_gui_box_outline_areas
