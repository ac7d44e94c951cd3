/*
 * Turns a box size, four corner radii and four border widths into path outlines and box regions.
 * Raw parameters are normalized first, so that later steps can count on finite, non-negative
 * values and radii that fit their edges. Corner tables for the outer and, where there is one, the
 * inner box hold the points that the path walks append, and the regions are made along with those
 * paths. GuiBoxShapes keeps the results beside their parameters and reuses them when the same
 * values return. Direct callers of buildNormalized must pass normalized values.
 */
#include "vek_common/gui_visuals/vek_gui_box_outline.h"

#include <algorithm>
#include <cmath>

namespace {

using vek::GuiBoxCornerTable;
using vek::Path2D;
using vek::Vector2;

bool_t vek_isGuiBoxValueFinite(float p_value)
{
    return std::isfinite(p_value) ? 1 : 0;
}

// Lowers p_scale to p_extent / (p_a + p_b) when the radii overlap there.
void vek_lowerGuiBoxRadiusScale(double& p_scale, float p_extent, float p_a, float p_b)
{
    const double sum = static_cast<double>(p_a) + static_cast<double>(p_b);
    // Two square corners give a sum of 0, which must not become a divisor. An extent of 100 with
    // radii 80 and 40 gives 100 / 120, about 0.833.
    if (sum > 0) {
        const double scale = static_cast<double>(p_extent) / sum;
        if (scale < p_scale) {
            p_scale = scale;
        }
    }
}

// Shares p_extent between two borders in proportion when they exceed it.
void vek_shareGuiBoxBorders(float p_extent, float& p_first, float& p_second)
{
    const double sum = static_cast<double>(p_first) + static_cast<double>(p_second);
    if (sum > p_extent) {
        p_first = static_cast<float>(static_cast<double>(p_extent) / sum * static_cast<double>(p_first));
        // Taken as the remainder rather than scaled by itself, so that rounding does not push the
        // pair past the extent: borders 15 and 5 in an extent of 10 become 7.5 and 2.5.
        p_second = p_extent - p_first;
    }
}

// (max(p_r - p_bx, 0), max(p_r - p_by, 0)), or (0, 0) when either is 0.
Vector2<float> vek_innerGuiBoxRadius(float p_radius, float p_bx, float p_by)
{
    const float x = std::max(p_radius - p_bx, 0.0f);
    const float y = std::max(p_radius - p_by, 0.0f);
    // A border as wide as the radius in one direction leaves no curve inside, so the whole corner
    // turns square and its start, end and control points coincide.
    if (x == 0 || y == 0) {
        return Vector2<float>(0, 0);
    }
    return Vector2<float>(x, y);
}

void vek_lineToGuiBoxPoint(Path2D<float>* p_path, const Vector2<float>& p_point)
{
    p_path->pushBackLineTo(vek_makeExtVector2(p_point.x, p_point.y));
}

void vek_curveToGuiBoxPoints(Path2D<float>* p_path, const Vector2<float>& p_c1, const Vector2<float>& p_c2,
                             const Vector2<float>& p_end)
{
    p_path->pushBackCurveTo(vek_makeExtVector2(p_c1.x, p_c1.y), vek_makeExtVector2(p_c2.x, p_c2.y),
                            vek_makeExtVector2(p_end.x, p_end.y));
}

// Corner e + 1 walked forward, from end[e] to start[e + 1].
void vek_walkGuiBoxCornerForward(Path2D<float>* p_path, const GuiBoxCornerTable& p_table, uint32_t p_edge)
{
    const Vector2<float>& next = p_table.start[(p_edge + 1) % 4];
    if (p_table.round[p_edge]) {
        vek_curveToGuiBoxPoints(p_path, p_table.control1[p_edge], p_table.control2[p_edge], next);
    } else {
        vek_lineToGuiBoxPoint(p_path, next);
    }
}

// Corner e + 1 walked backward, from start[e + 1] to end[e].
void vek_walkGuiBoxCornerBackward(Path2D<float>* p_path, const GuiBoxCornerTable& p_table, uint32_t p_edge)
{
    if (p_table.round[p_edge]) {
        // The same cubic run the other way: its control points change places and it ends where the
        // forward walk began.
        vek_curveToGuiBoxPoints(p_path, p_table.control2[p_edge], p_table.control1[p_edge], p_table.end[p_edge]);
    } else {
        vek_lineToGuiBoxPoint(p_path, p_table.end[p_edge]);
    }
}

// One closed band per run of consecutive bordered sides. Sides are numbered
// as the edges: 0 top, 1 right, 2 bottom, 3 left.
void vek_appendGuiBoxBands(Path2D<float>* p_path, const GuiBoxCornerTable& p_outer, const GuiBoxCornerTable& p_inner,
                           const vek::GuiEdges& p_widths)
{
    // Reordered to the edge numbering of the corner tables; GuiEdges is normalized in the order
    // left, top, right, bottom.
    const float side[4] = {p_widths.top, p_widths.right, p_widths.bottom, p_widths.left};
    for (uint32_t s = 0; s < 4; ++s) {
        const uint32_t p = (s + 3) % 4;
        // A run starts at a bordered side whose predecessor p has no border, so each run is found
        // once. With all four sides bordered no side qualifies and nothing is appended; the caller
        // draws that case as two outlines.
        if (side[s] == 0 || side[p] > 0) {
            continue;
        }
        uint32_t n = 1;
        // The run has at most 3 sides because side p is bare. With only top and bottom bordered, s
        // = 0 and s = 2 each give n = 1 and two separate bands result.
        if (side[(s + 1) % 4] > 0) {
            n = side[(s + 2) % 4] > 0 ? 3 : 2;
        }
        // The bare side after the run. For a top border alone, s = 0, p = 3 and q = 1: the band
        // goes from the left edge over the outer top to the right edge, then back along the inner
        // top.
        const uint32_t q = (s + n) % 4;
        // Starting at the end of the bare side p, before corner s, puts the rounding of that
        // corner into the band.
        const Vector2<float>& from = p_outer.end[p];
        p_path->pushBackMoveTo(vek_makeExtVector2(from.x, from.y));
        vek_walkGuiBoxCornerForward(p_path, p_outer, p);
        for (uint32_t u = s; u < s + n; ++u) {
            const uint32_t e = u % 4;
            vek_lineToGuiBoxPoint(p_path, p_outer.end[e]);
            vek_walkGuiBoxCornerForward(p_path, p_outer, e);
        }
        // Crosses from the outer to the inner outline on side q. That side has no width, so both
        // points lie on the same edge of the box.
        vek_lineToGuiBoxPoint(p_path, p_inner.start[q]);
        // Visits s + n - 1 down to s. The test compares before it decrements, so the unsigned
        // counter also stops correctly when s is 0.
        for (uint32_t u = s + n; u-- > s;) {
            const uint32_t e = u % 4;
            vek_walkGuiBoxCornerBackward(p_path, p_inner, e);
            vek_lineToGuiBoxPoint(p_path, p_inner.start[e]);
        }
        // Corner s closes the inner way back at inner.end[p], which lies on the bare side p;
        // closing the path then returns along that side to the first point.
        vek_walkGuiBoxCornerBackward(p_path, p_inner, p);
        p_path->pushBackClose();
    }
}

template <typename T>
void vek_releaseGuiBoxShape(T*& p_shape)
{
    if (p_shape != nullptr) {
        p_shape->release();
        p_shape = nullptr;
    }
}

}  // namespace

bool_t vek_normalizeGuiBoxParameters(const vek::RectSize<float>& p_size, const vek::GuiCorners& p_radii,
                                     const vek::GuiEdges& p_widths, vek::RectSize<float>& p_outSize,
                                     vek::GuiCorners& p_outRadii, vek::GuiEdges& p_outWidths)
{
    const float values[10] = {p_size.width,        p_size.height,      p_radii.topLeft,   p_radii.topRight,
                              p_radii.bottomRight, p_radii.bottomLeft, p_widths.left,     p_widths.top,
                              p_widths.right,      p_widths.bottom};
    // This test has to come before the clamping: std::max(value, 0.0f) returns a NaN first
    // argument unchanged, and an infinite size or radius would spoil the scale.
    for (float value : values) {
        if (!vek_isGuiBoxValueFinite(value)) {
            return 0;
        }
    }
    const float w = std::max(p_size.width, 0.0f);
    const float h = std::max(p_size.height, 0.0f);
    // Local copies take all inputs before an output is written, which is what lets the outputs
    // alias them.
    float r[4] = {std::max(p_radii.topLeft, 0.0f), std::max(p_radii.topRight, 0.0f),
                  std::max(p_radii.bottomRight, 0.0f), std::max(p_radii.bottomLeft, 0.0f)};
    float b[4] = {std::max(p_widths.left, 0.0f), std::max(p_widths.top, 0.0f), std::max(p_widths.right, 0.0f),
                  std::max(p_widths.bottom, 0.0f)};

    // The smallest ratio of the four edges wins and applies to all radii, so their proportions
    // stay. In a 100 x 100 box, radii 80, 40, 0, 0 become about 66.7, 33.3, 0, 0.
    double scale = 1.0;
    vek_lowerGuiBoxRadiusScale(scale, w, r[0], r[1]);
    vek_lowerGuiBoxRadiusScale(scale, h, r[1], r[2]);
    vek_lowerGuiBoxRadiusScale(scale, w, r[2], r[3]);
    vek_lowerGuiBoxRadiusScale(scale, h, r[3], r[0]);
    for (float& radius : r) {
        radius = static_cast<float>(static_cast<double>(radius) * scale);
    }
    // b is ordered left, top, right, bottom, so indices 0 and 2 share the width and 1 and 3 the
    // height.
    vek_shareGuiBoxBorders(w, b[0], b[2]);
    vek_shareGuiBoxBorders(h, b[1], b[3]);

    p_outSize = vek::RectSize<float>(w, h);
    p_outRadii = vek::vek_setFloat4B(r[0], r[1], r[2], r[3]);
    p_outWidths = vek::vek_setFloat4(b[0], b[1], b[2], b[3]);
    return 1;
}

bool_t vek_computeGuiBoxInnerBox(const vek::RectSize<float>& p_size, const vek::GuiCorners& p_radii,
                                 const vek::GuiEdges& p_widths, vek::Rect<float>& p_innerRect,
                                 vek::Vector2<float>* p_innerRadii)
{
    const float iw = p_size.width - p_widths.left - p_widths.right;
    const float ih = p_size.height - p_widths.top - p_widths.bottom;
    // Borders that fill the box end here: widths of 12 and 8 in a box 20 wide leave iw = 0.
    if (!(iw > 0) || !(ih > 0)) {
        return 0;
    }
    p_innerRadii[0] = vek_innerGuiBoxRadius(p_radii.topLeft, p_widths.left, p_widths.top);
    p_innerRadii[1] = vek_innerGuiBoxRadius(p_radii.topRight, p_widths.right, p_widths.top);
    p_innerRadii[2] = vek_innerGuiBoxRadius(p_radii.bottomRight, p_widths.right, p_widths.bottom);
    p_innerRadii[3] = vek_innerGuiBoxRadius(p_radii.bottomLeft, p_widths.left, p_widths.bottom);
    auto fits = [](float p_a, float p_b, float p_extent) {
        return static_cast<double>(p_a) + static_cast<double>(p_b) <= static_cast<double>(p_extent);
    };
    // Fitting outer radii do not guarantee fitting inner ones. In a 100 x 100 box with topLeft 80,
    // topRight 20 and only a right border of 40, iw is 60 but the top-left inner radius is still
    // 80, so there is no usable inner box.
    if (!fits(p_innerRadii[0].x, p_innerRadii[1].x, iw) || !fits(p_innerRadii[1].y, p_innerRadii[2].y, ih) ||
        !fits(p_innerRadii[2].x, p_innerRadii[3].x, iw) || !fits(p_innerRadii[3].y, p_innerRadii[0].y, ih)) {
        return 0;
    }
    p_innerRect = vek::Rect<float>(p_widths.left, p_widths.top, iw, ih);
    return 1;
}

namespace vek {

// For a 100 x 50 rectangle at the origin with radii of 10, the top-right corner leaves the top
// edge at end[0] = (90, 0), passes the controls (95.52, 0) and (100, 4.48) and meets the right
// edge at start[1] = (100, 10).
void GuiBoxCornerTable::compute(const Rect<float>& p_rect, const Vector2<float>* p_radii)
{
    const float l = p_rect.x;
    const float t = p_rect.y;
    const float r = p_rect.x + p_rect.width;
    const float b = p_rect.y + p_rect.height;
    const float k = kGuiBoxCornerK;
    const Vector2<float>* rho = p_radii;

    start[0] = Vector2<float>(l + rho[0].x, t);
    start[1] = Vector2<float>(r, t + rho[1].y);
    start[2] = Vector2<float>(r - rho[2].x, b);
    start[3] = Vector2<float>(l, b - rho[3].y);

    end[0] = Vector2<float>(r - rho[1].x, t);
    end[1] = Vector2<float>(r, b - rho[2].y);
    end[2] = Vector2<float>(l + rho[3].x, b);
    end[3] = Vector2<float>(l, t + rho[0].y);

    control1[0] = Vector2<float>(r - k * rho[1].x, t);
    control1[1] = Vector2<float>(r, b - k * rho[2].y);
    control1[2] = Vector2<float>(l + k * rho[3].x, b);
    control1[3] = Vector2<float>(l, t + k * rho[0].y);

    control2[0] = Vector2<float>(r, t + k * rho[1].y);
    control2[1] = Vector2<float>(r - k * rho[2].x, b);
    control2[2] = Vector2<float>(l, b - k * rho[3].y);
    control2[3] = Vector2<float>(l + k * rho[0].x, t);

    for (uint32_t j = 0; j < 4; ++j) {
        const Vector2<float>& corner = rho[(j + 1) % 4];
        round[j] = corner.x > 0 && corner.y > 0 ? 1 : 0;
    }
}

void GuiBoxCornerTable::appendOutline(Path2D<float>* p_path, bool_t p_reversed) const
{
    p_path->pushBackMoveTo(vek_makeExtVector2(start[0].x, start[0].y));
    if (!p_reversed) {
        for (uint32_t j = 0; j < 4; ++j) {
            vek_lineToGuiBoxPoint(p_path, end[j]);
            vek_walkGuiBoxCornerForward(p_path, *this, j);
        }
    } else {
        // Corner 0 comes first because the walk leaves start[0] backward. Corner c lies between
        // edges c - 1 and c, hence e = (c + 3) % 4; the last step, e = 0, ends on start[0] again.
        static const uint32_t s_corners[4] = {0, 3, 2, 1};
        for (uint32_t c : s_corners) {
            const uint32_t e = (c + 3) % 4;
            vek_walkGuiBoxCornerBackward(p_path, *this, e);
            vek_lineToGuiBoxPoint(p_path, start[e]);
        }
    }
    p_path->pushBackClose();
}

GuiBoxShapes::GuiBoxShapes()
    : m_size(0, 0),
      m_radii(vek_setFloat4B(0, 0, 0, 0)),
      m_widths(vek_setFloat4(0, 0, 0, 0)),
      m_outlinePath(nullptr),
      m_borderPath(nullptr),
      m_fillRegion(nullptr),
      m_borderRegion(nullptr),
      m_generation(0)
{
}

GuiBoxShapes::~GuiBoxShapes()
{
    // The regions are released before the paths they were made with.
    vek_releaseGuiBoxShape(m_fillRegion);
    vek_releaseGuiBoxShape(m_borderRegion);
    vek_releaseGuiBoxShape(m_outlinePath);
    vek_releaseGuiBoxShape(m_borderPath);
}

bool_t GuiBoxShapes::build(const RectSize<float>& p_size, const GuiCorners& p_radii, const GuiEdges& p_widths)
{
    RectSize<float> size;
    GuiCorners radii;
    GuiEdges widths;
    if (!vek_normalizeGuiBoxParameters(p_size, p_radii, p_widths, size, radii, widths)) {
        return 0;
    }
    // The reuse test sees normalized values, so inputs that differ only in what normalization
    // removes, such as a radius of -3 instead of 0, do not cause a rebuild.
    return buildNormalized(size, radii, widths);
}

bool_t GuiBoxShapes::buildNormalized(const RectSize<float>& p_size, const GuiCorners& p_radii,
                                     const GuiEdges& p_widths)
{
    // The counter test is needed because a new record already holds zeros: without it a first
    // build of an empty box would pass for a repeat and leave the generation at 0.
    if (m_generation != 0 && p_size == m_size && p_radii == m_radii && p_widths == m_widths) {
        return 1;
    }
    Path2D<float>* outlinePath = nullptr;
    Path2D<float>* borderPath = nullptr;
    BoxRegion2D* fillRegion = nullptr;
    BoxRegion2D* borderRegion = nullptr;
    const float w = p_size.width;
    const float h = p_size.height;
    // An empty box skips this block but still replaces the old shapes with nulls and counts as a
    // build.
    if (w > 0 && h > 0) {
        const Rect<float> bounds(0, 0, w, h);
        // Outer corners are circular, so both components are equal; inner ones may become
        // elliptical when adjacent borders differ in width.
        const Vector2<float> outerRadii[4] = {
            Vector2<float>(p_radii.topLeft, p_radii.topLeft), Vector2<float>(p_radii.topRight, p_radii.topRight),
            Vector2<float>(p_radii.bottomRight, p_radii.bottomRight),
            Vector2<float>(p_radii.bottomLeft, p_radii.bottomLeft)};
        GuiBoxCornerTable outer;
        outer.compute(bounds, outerRadii);
        const ExtVector2<float> origin = vek_makeExtVector2(0, 0);
        outlinePath = new Path2D<float>(origin, w, h);
        outer.appendOutline(outlinePath, 0);
        fillRegion = new BoxRegion2D(outlinePath, bounds, outerRadii, nullptr, nullptr, 0.0f);

        if (p_widths.left > 0 || p_widths.top > 0 || p_widths.right > 0 || p_widths.bottom > 0) {
            borderPath = new Path2D<float>(origin, w, h);
            Rect<float> innerRect;
            Vector2<float> innerRadii[4];
            // Without a usable inner box the border covers everything, so it gets the full outer
            // outline and a region without an inner rectangle.
            if (!vek_computeGuiBoxInnerBox(p_size, p_radii, p_widths, innerRect, innerRadii)) {
                outer.appendOutline(borderPath, 0);
                borderRegion = new BoxRegion2D(borderPath, bounds, outerRadii, nullptr, nullptr, 0.0f);
            } else {
                GuiBoxCornerTable inner;
                inner.compute(innerRect, innerRadii);
                if (p_widths.left > 0 && p_widths.top > 0 && p_widths.right > 0 && p_widths.bottom > 0) {
                    outer.appendOutline(borderPath, 0);
                    // The inner outline runs against the outer one, so the windings cancel inside
                    // it and the middle stays open.
                    inner.appendOutline(borderPath, 1);
                } else {
                    // With a bare side the inner and outer outlines would share that edge, so only
                    // the bordered runs are traced, as closed bands.
                    vek_appendGuiBoxBands(borderPath, outer, inner, p_widths);
                }
                borderRegion = new BoxRegion2D(borderPath, bounds, outerRadii, &innerRect, innerRadii, 0.0f);
            }
        }
    }
    // The old shapes go only once the new set is complete. Pointers obtained earlier from the
    // getters end here unless their holder took a reference of its own.
    vek_releaseGuiBoxShape(m_fillRegion);
    vek_releaseGuiBoxShape(m_borderRegion);
    vek_releaseGuiBoxShape(m_outlinePath);
    vek_releaseGuiBoxShape(m_borderPath);
    m_outlinePath = outlinePath;
    m_borderPath = borderPath;
    m_fillRegion = fillRegion;
    m_borderRegion = borderRegion;
    m_size = p_size;
    m_radii = p_radii;
    m_widths = p_widths;
    ++m_generation;
    // After 2^32 - 1 the counter wraps to 0, which stands for never built and would switch off the
    // reuse test above.
    if (m_generation == 0) {
        m_generation = 1;
    }
    return 1;
}

}  // namespace vek
