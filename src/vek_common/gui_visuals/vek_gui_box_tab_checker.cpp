/*
 * Traces GUI shapes as Path2D commands with y growing downwards. The tab builder runs around the
 * outer edge and, when a band fits, returns along an inner edge within the same contour; the flare
 * helpers supply the end points and handles of the inner flare arcs. The checker builder validates
 * and counts before it allocates, so a refused request leaves nothing to free.
 */
#include "vek_common/gui_visuals/vek_gui_box_tab_checker.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using vek::Path2D;

void vek_tabLineTo(Path2D<float>* p_path, float p_x, float p_y)
{
    p_path->pushBackLineTo(vek_makeExtVector2(p_x, p_y));
}

void vek_tabCurveTo(Path2D<float>* p_path, float p_x1, float p_y1, float p_x2, float p_y2, float p_x3, float p_y3)
{
    p_path->pushBackCurveTo(vek_makeExtVector2(p_x1, p_y1), vek_makeExtVector2(p_x2, p_y2),
                            vek_makeExtVector2(p_x3, p_y3));
}

// sqrt((2r + b)·b) in double, as float.
float vek_tabFlareReach(float p_radius, float p_band)
{
    // The inner arc shares the flare's centre with radius r + b; this is the horizontal distance
    // from that centre to where the arc meets the base. Radius 4 and band 1 give sqrt(9 · 1) = 3.
    const double radius = p_radius;
    const double band = p_band;
    return static_cast<float>(std::sqrt((2.0 * radius + band) * band));
}

// The cubic handle factor of the inner flare arc: 4/3 of the tangent of a
// quarter of its angle.
float vek_tabFlareHandle(float p_radius, float p_band, float p_reach)
{
    // t is the tangent of half the arc's angle: radius 4, band 1 and reach 3 give 4 / 8 = 0.5, and
    // the factor becomes about 0.315.
    const float t = p_radius / (p_band + p_radius + p_reach);
    return 1.3333334f * t / (std::sqrt(t * t + 1.0f) + 1.0f);
}

}  // namespace

vek::Path2D<float>* vek_buildGuiTabPath(const vek::RectSize<float>& p_size, const vek::GuiCorners& p_radii,
                                        float p_bandWidth)
{
    const float w = p_size.width;
    const float h = p_size.height;
    const float r0 = p_radii.topLeft;
    const float r1 = p_radii.topRight;
    const float r2 = p_radii.bottomRight;
    const float r3 = p_radii.bottomLeft;
    const float k = vek::kGuiBoxCornerK;
    const float b = p_bandWidth;

    Path2D<float>* path = new Path2D<float>(vek_makeExtVector2(0, 0), w, h);
    path->pushBackMoveTo(vek_makeExtVector2(-r3, h));
    // Handles sit at k · r from the box corner, not from the arc's end.
    vek_tabCurveTo(path, -k * r3, h, 0, h - k * r3, 0, h - r3);
    vek_tabLineTo(path, 0, r0);
    vek_tabCurveTo(path, 0, k * r0, k * r0, 0, r0, 0);
    vek_tabLineTo(path, w - r1, 0);
    vek_tabCurveTo(path, w - k * r1, 0, w, k * r1, w, r1);
    vek_tabLineTo(path, w, h - r2);
    vek_tabCurveTo(path, w, h - k * r2, w + k * r2, h, w + r2, h);

    // The inner edge needs a positive span between the sides and room above the flares; otherwise
    // the contour closes along the base as a full tab.
    if (b > 0 && w > 2 * b && h > std::max(r3, r2) + b) {
        const float x = w - b;
        const float span = w - 2 * b;
        float i0 = std::max(0.0f, r0 - b);
        float i1 = std::max(0.0f, r1 - b);
        // Inner radii shrink in proportion when they outgrow the inner top edge: w 10, b 2, r0 10
        // and r1 0 give 8 on a span of 6, so i0 becomes 6.
        if (i0 + i1 > span) {
            const float scale = span / (i0 + i1);
            i0 *= scale;
            i1 *= scale;
        }
        const float e2 = vek_tabFlareReach(r2, b);
        const float e3 = vek_tabFlareReach(r3, b);
        const float a2 = vek_tabFlareHandle(r2, b, e2);
        const float a3 = vek_tabFlareHandle(r3, b, e3);

        // From here the contour runs back from right to left, which leaves the base open between
        // the inner feet.
        vek_tabLineTo(path, w + r2 - e2, h);
        vek_tabCurveTo(path, w + r2 - e2 - r2 * a2, h - e2 * a2, x, h - r2 + (b + r2) * a2, x, h - r2);
        vek_tabLineTo(path, x, b + i1);
        vek_tabCurveTo(path, x, b + k * i1, x - k * i1, b, x - i1, b);
        vek_tabLineTo(path, b + i0, b);
        vek_tabCurveTo(path, b + k * i0, b, b, b + k * i0, b, b + i0);
        vek_tabLineTo(path, b, h - r3);
        vek_tabCurveTo(path, b, h - r3 + (b + r3) * a3, e3 - r3 + a3 * r3, h - e3 * a3, e3 - r3, h);
    }
    vek_tabLineTo(path, -r3, h);
    path->pushBackClose();
    return path;
}

vek::Path2D<float>* vek_buildGuiCheckerPath(const vek::RectSize<float>& p_size, float p_cellSize)
{
    const float w = p_size.width;
    const float h = p_size.height;
    if (!std::isfinite(p_cellSize) || !(p_cellSize > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        VEK_LOG_ERROR("Checker of %g x %g with cell %g: size and cell must be finite, the cell positive", w, h,
                      p_cellSize);
        return nullptr;
    }
    const double cell = p_cellSize;
    // 10 x 5 with cell 4 gives 3 columns and 2 rows. A negative size counts as 0 and yields an
    // empty path, not null.
    const double columns = std::ceil(std::max(static_cast<double>(w), 0.0) / cell);
    const double rows = std::ceil(std::max(static_cast<double>(h), 0.0) / cell);
    // The skipped cells count too. Testing the doubles first keeps the casts below within int64_t.
    if (columns * rows > kGuiCheckerMaxCells) {
        VEK_LOG_ERROR("Checker of %g x %g with cell %g has more than %u cells", w, h, p_cellSize, kGuiCheckerMaxCells);
        return nullptr;
    }
    const int64_t nx = static_cast<int64_t>(columns);
    const int64_t ny = static_cast<int64_t>(rows);

    Path2D<float>* path = new Path2D<float>(vek_makeExtVector2(0, 0), w, h);
    for (int64_t j = 0; j < ny; ++j) {
        const float y0 = static_cast<float>(static_cast<double>(j) * cell);
        const double yEnd = static_cast<double>(y0) + cell;
        const float y1 = yEnd > h ? h : static_cast<float>(yEnd);
        for (int64_t i = j % 2; i < nx; i += 2) {
            const float x0 = static_cast<float>(static_cast<double>(i) * cell);
            const double xEnd = static_cast<double>(x0) + cell;
            const float x1 = xEnd > w ? w : static_cast<float>(xEnd);
            path->pushBackMoveTo(vek_makeExtVector2(x0, y0));
            path->pushBackLineTo(vek_makeExtVector2(x1, y0));
            path->pushBackLineTo(vek_makeExtVector2(x1, y1));
            path->pushBackLineTo(vek_makeExtVector2(x0, y1));
            path->pushBackClose();
        }
    }
    return path;
}
