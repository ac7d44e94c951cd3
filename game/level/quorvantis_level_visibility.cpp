/*
 * Floods the level grid outward from the eye's cell through the open sides between cells, one
 * quarter of the view per pass. Each side is turned into forward and lateral distances, clipped to
 * the direction's 90 degree wedge and projected to a window, which is then cut by the window of
 * the cell it is seen from. A cell whose window grows is queued again unless it is still waiting.
 * Windows count for one pass, while frame stamps add up over passes with the same frameNumber.
 */
#include "game/level/quorvantis_level_visibility.h"

#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quorvantis {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kSlack = 1e-4f;

struct ViewPoint {
    float lateral;
    float forward;
};

// (X, R) relative to the eye seen along direction p_direction.
ViewPoint toView(float p_x, float p_r, uint32_t p_direction)
{
    // For x 3 and R -1, direction 0 gives forward 3 and lateral -1. Opposite directions share the
    // lateral sign, as windows are compared only within one pass.
    switch (p_direction) {
    case 0:
        return ViewPoint{p_r, p_x};
    case 1:
        return ViewPoint{p_x, p_r};
    case 2:
        return ViewPoint{p_r, -p_x};
    default:
        return ViewPoint{p_x, -p_r};
    }
}

float ceilingOf(const GLDMapBlock& p_block)
{
    // Heights are in 64ths of a cell, so 96 gives 1.5; a negative material means no upper limit.
    return p_block.ceilingMaterial >= 0 ? p_block.ceilingHeight / 64.0f : kInfinity;
}

// Clips [t0, t1] to where g, linear from g0 at 0 to g1 at 1, is not negative.
bool clipToHalfPlane(float p_g0, float p_g1, float& p_t0, float& p_t1)
{
    if (p_g0 < 0.0f && p_g1 < 0.0f) {
        return false;
    }
    // Just one end is negative here, so the divisor is not zero: from g0 = -1 to g1 = 3, t0 rises
    // to -1 / -4 = 0.25.
    if (p_g0 < 0.0f) {
        p_t0 = std::max(p_t0, p_g0 / (p_g0 - p_g1));
    } else if (p_g1 < 0.0f) {
        p_t1 = std::min(p_t1, p_g0 / (p_g0 - p_g1));
    }
    return p_t0 <= p_t1;
}

}  // namespace

LevelVisibility::LevelVisibility() : frameNumber(0), passNumber(0), isValid(0)
{
    std::memset(visibleFrame, 0, sizeof(visibleFrame));
    std::memset(cellViews, 0, sizeof(cellViews));
    std::memset(viewFrustum, 0, sizeof(viewFrustum));
    floodQueue.setStorageMode(vek::ARRAY_STORAGE_GROW_ONLY, vek::ARRAY_GROWTH_DOUBLING);
}

void floodLevelVisibility(LevelVisibility& p_visibility, const GLDLevel& p_level, const vek::Vector3<float>& p_eye,
                          uint32_t p_eyeCell, uint32_t p_direction)
{
    if (gldOpenBlock(p_level, p_eyeCell) == nullptr) {
        return;
    }
    // Pass 0 means never reached. When the counter wraps, the old marks are wiped, or a view from
    // a long past pass could count as current.
    if (++p_visibility.passNumber == 0) {
        for (CellView& view : p_visibility.cellViews) {
            view.pass = 0;
        }
        p_visibility.passNumber = 1;
    }
    const uint32_t pass = p_visibility.passNumber;
    CellView* views = p_visibility.cellViews;
    views[p_eyeCell] = CellView{-1.0f, 1.0f, -kInfinity, kInfinity, pass, 1};
    vek::Array<uint32_t>& queue = p_visibility.floodQueue;
    queue.resize(0);
    queue.pushBack(p_eyeCell);
    const float ex = p_eye.x;
    const float ey = p_eye.y;
    const float ez = p_eye.z;
    const uint32_t backward = gldOppositeDirection(p_direction);

    for (size_t k = 0; k < queue.getSize(); ++k) {
        const uint32_t m = queue.m_data[k];
        // Cleared before the neighbours are handled, so that a later widening of this cell's
        // window queues it again.
        views[m].queued = 0;
        p_visibility.visibleFrame[m] = p_visibility.frameNumber;
        const GLDMapBlock& a = *gldOpenBlock(p_level, m);
        const float c = float(m % GLD_GRID_SIDE);
        const float r = float(m / GLD_GRID_SIDE);
        for (uint32_t i = 0; i < 4; ++i) {
            if (i == backward) {
                continue;
            }
            // Sides are crossed only away from the eye. With ex 5.5, the +x side of column 3 lies
            // at 4 - 5.5 = -1.5, behind the eye, and is skipped.
            if ((i == 0 && (c + 1.0f - ex) < -kSlack) || (i == 1 && (r + 1.0f + ez) < -kSlack) ||
                (i == 2 && (c - ex) > kSlack) || (i == 3 && (r + ez) > kSlack)) {
                continue;
            }
            const uint32_t n = gldNeighbourCell(m, i);
            const GLDMapBlock* b = gldOpenBlock(p_level, n);
            if (b == nullptr) {
                continue;
            }
            float bottom = std::max(a.floorHeight, b->floorHeight) / 64.0f;
            const float top = std::min(ceilingOf(a), ceilingOf(*b));
            // Where a has a ceiling, top is no higher than it, so this closes the side; without
            // one, the view may still pass above that height.
            if (gldIsWallSide(p_level, a, i)) {
                bottom = std::max(bottom, a.ceilingHeight / 64.0f);
            }
            if (!(bottom < top)) {
                continue;
            }
            float x1, r1, x2, r2;
            switch (i) {
            case 0:
                x1 = x2 = c + 1.0f - ex, r1 = r + ez, r2 = r + 1.0f + ez;
                break;
            case 1:
                x1 = c - ex, x2 = c + 1.0f - ex, r1 = r2 = r + 1.0f + ez;
                break;
            case 2:
                x1 = x2 = c - ex, r1 = r + ez, r2 = r + 1.0f + ez;
                break;
            default:
                x1 = c - ex, x2 = c + 1.0f - ex, r1 = r2 = r + ez;
                break;
            }
            const ViewPoint p1 = toView(x1, r1, p_direction);
            const ViewPoint p2 = toView(x2, r2, p_direction);
            float t0 = 0.0f;
            float t1 = 1.0f;
            // Keeps the part of the side where |lateral| <= forward, within the slack.
            if (!clipToHalfPlane(p1.forward - p1.lateral + kSlack, p2.forward - p2.lateral + kSlack, t0, t1) ||
                !clipToHalfPlane(p1.forward + p1.lateral + kSlack, p2.forward + p2.lateral + kSlack, t0, t1)) {
                continue;
            }
            const float f1 = p1.forward + (p2.forward - p1.forward) * t0;
            const float l1 = p1.lateral + (p2.lateral - p1.lateral) * t0;
            const float f2 = p1.forward + (p2.forward - p1.forward) * t1;
            const float l2 = p1.lateral + (p2.lateral - p1.lateral) * t1;
            const float nearest = std::min(f1, f2);
            const float farthest = std::max(f1, f2);
            CellView window;
            // So near the eye the ratios would divide by almost zero; the window stays open and
            // only the cell's own window limits it.
            if (nearest <= kSlack) {
                window = CellView{-1.0f, 1.0f, -kInfinity, kInfinity, pass, 0};
            } else {
                window.lateralMin = std::min(l1 / f1, l2 / f2) - kSlack;
                window.lateralMax = std::max(l1 / f1, l2 / f2) + kSlack;
                const float below = bottom - ey;
                const float above = top - ey;
                // A bottom below the eye looks lowest at the near end, otherwise at the far end:
                // -0.5 over distances 1 to 2 gives -0.5, not -0.25. The top mirrors this.
                window.slopeMin = below / (below < 0.0f ? nearest : farthest) - kSlack;
                window.slopeMax = above / (above > 0.0f ? nearest : farthest) + kSlack;
            }
            const CellView& own = views[m];
            window.lateralMin = std::max(window.lateralMin, own.lateralMin);
            window.lateralMax = std::min(window.lateralMax, own.lateralMax);
            window.slopeMin = std::max(window.slopeMin, own.slopeMin);
            window.slopeMax = std::min(window.slopeMax, own.slopeMax);
            if (!(window.lateralMin <= window.lateralMax) || !(window.slopeMin <= window.slopeMax)) {
                continue;
            }
            CellView& next = views[n];
            if (next.pass == pass) {
                // A window already covered shows nothing new; stopping here keeps cells that lead
                // back to each other from being queued endlessly.
                if (window.lateralMin >= next.lateralMin && window.lateralMax <= next.lateralMax &&
                    window.slopeMin >= next.slopeMin && window.slopeMax <= next.slopeMax) {
                    continue;
                }
                // The result is one window around both, so it may include gaps between them and
                // errs towards visible.
                next.lateralMin = std::min(next.lateralMin, window.lateralMin);
                next.lateralMax = std::max(next.lateralMax, window.lateralMax);
                next.slopeMin = std::min(next.slopeMin, window.slopeMin);
                next.slopeMax = std::max(next.slopeMax, window.slopeMax);
                if (next.queued) {
                    continue;
                }
            } else {
                next.lateralMin = window.lateralMin;
                next.lateralMax = window.lateralMax;
                next.slopeMin = window.slopeMin;
                next.slopeMax = window.slopeMax;
                next.pass = pass;
            }
            next.queued = 1;
            queue.pushBack(n);
        }
    }
}

}  // namespace quorvantis
