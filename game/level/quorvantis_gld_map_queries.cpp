// The player's map queries: a disc swept over the grid, walking along the
// floor with small steps up and down, and keeping a capsule inside the
// cells it fits in and between their floors and ceilings.
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Slack for contact: sweepCircle() takes it off the radius and grants it on heights, so a disc
// resting exactly against a wall, or under a ceiling just high enough, is not stopped by rounding.
constexpr float kMargin = 0.002f;
constexpr float kMaxWalkStep = 0.375f;
// kMaxWalkStep plus kMargin, so a ledge that can be climbed can also be walked down.
constexpr float kMaxDrop = 0.377f;
constexpr float kOnFloor = 0.02f;
// Moves longer than this (or not finite) are not walked: no walk on the
// grid is this long, and the sub-move count would not fit.
constexpr float kLongestWalk = 512.0f;

struct Rect {
    float x0, x1, z0, z1;
};

float squaredDistanceToRect(float p_x, float p_z, const Rect& p_rect)
{
    // Clamping the point into the rectangle gives the nearest point, so the distance is 0 inside.
    // A rectangle without width or depth works as a segment.
    const float dx = p_x - std::max(p_rect.x0, std::min(p_x, p_rect.x1));
    const float dz = p_z - std::max(p_rect.z0, std::min(p_z, p_rect.z1));
    return dx * dx + dz * dz;
}

// Whether P + t * M for some t in [0, 1] lies in the rectangle.
bool slabHits(float p_px, float p_pz, float p_mx, float p_mz, const Rect& p_rect)
{
    float tMin = 0.0f;
    float tMax = 1.0f;
    const float start[2] = {p_px, p_pz};
    const float move[2] = {p_mx, p_mz};
    const float low[2] = {p_rect.x0, p_rect.z0};
    const float high[2] = {p_rect.x1, p_rect.z1};
    for (int axis = 0; axis < 2; ++axis) {
        // Without motion on this axis there is nothing to divide by: the start lies within the
        // slab for the whole move or not at all.
        if (move[axis] == 0.0f) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (low[axis] - start[axis]) / move[axis];
        float t2 = (high[axis] - start[axis]) / move[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // Both axes narrow the span of t spent inside. From x = 0 with a move of 2, the slab 1 ..
        // 3 gives 0.5 .. 1.5, cut to 0.5 .. 1.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
    }
    return tMin <= tMax;
}

// Whether the disc of radius p_r moving from (px, pz) to (ex, ez) touches the
// closed rectangle.
bool sweptDiscTouches(float p_px, float p_pz, float p_ex, float p_ez, float p_r, const Rect& p_rect)
{
    float mx = p_ex - p_px;
    float mz = p_ez - p_pz;
    if (mx == 0.0f && mz == 0.0f) {
        return squaredDistanceToRect(p_px, p_pz, p_rect) <= p_r * p_r;
    }
    if (std::fabs(mx) < 1e-6f) {
        mx = 0.0f;
    }
    if (std::fabs(mz) < 1e-6f) {
        mz = 0.0f;
    }
    // The disc touches if its centre enters the rectangle grown by p_r with rounded corners. The
    // full grown box can only reject, the two crossed boxes inside it accept, and the corner areas
    // left over are settled by distance.
    const Rect grown = {p_rect.x0 - p_r, p_rect.x1 + p_r, p_rect.z0 - p_r, p_rect.z1 + p_r};
    if (!slabHits(p_px, p_pz, mx, mz, grown)) {
        return false;
    }
    const Rect wide = {p_rect.x0 - p_r, p_rect.x1 + p_r, p_rect.z0, p_rect.z1};
    const Rect deep = {p_rect.x0, p_rect.x1, p_rect.z0 - p_r, p_rect.z1 + p_r};
    if (slabHits(p_px, p_pz, mx, mz, wide) || slabHits(p_px, p_pz, mx, mz, deep)) {
        return true;
    }
    const float length2 = mx * mx + mz * mz;
    const float corners[4][2] = {
        {p_rect.x0, p_rect.z0}, {p_rect.x1, p_rect.z0}, {p_rect.x0, p_rect.z1}, {p_rect.x1, p_rect.z1}};
    for (const auto& corner : corners) {
        const float cx = corner[0] - p_px;
        const float cz = corner[1] - p_pz;
        // The point of the path nearest to the corner, held to the segment. length2 is 0 when both
        // components were dropped above, and then the start point is used.
        const float t = length2 > 0.0f ? std::max(0.0f, std::min(1.0f, (cx * mx + cz * mz) / length2)) : 0.0f;
        const float dx = cx - t * mx;
        const float dz = cz - t * mz;
        if (dx * dx + dz * dz <= p_r * p_r) {
            return true;
        }
    }
    return false;
}

Rect cellSquare(int32_t p_row, int32_t p_column)
{
    // A cell is one unit wide; columns run along +x and rows along -z. Row 3, column 5 covers x 5
    // .. 6 and z -4 .. -3.
    return Rect{float(p_column), float(p_column + 1), -float(p_row) - 1.0f, -float(p_row)};
}

float floorOf(const GLDMapBlock& p_block)
{
    return p_block.floorHeight / 64.0f;
}

float ceilingOf(const GLDMapBlock& p_block)
{
    return p_block.ceilingHeight / 64.0f;
}

uint32_t cellAt(int32_t p_row, int32_t p_column)
{
    return uint32_t(p_row) * GLD_GRID_SIDE + uint32_t(p_column);
}

}  // namespace

GLDCellRange gldCellRange(float p_low, float p_high)
{
    // The slack takes in a neighbour whose border is just touched: 2.0 .. 2.9 gives cells 1 .. 2.
    const float first = std::floor(p_low - 0.0002f);
    const float last = std::floor(p_high + 0.0002f);
    GLDCellRange range;
    // Comparing as floats first keeps huge values out of the int conversion. A span wholly outside
    // the grid ends with first above last, so loops over it do not run.
    range.first = first > 0.0f ? (first < float(GLD_GRID_SIDE) ? int32_t(first) : int32_t(GLD_GRID_SIDE)) : 0;
    range.last = last < float(GLD_GRID_SIDE - 1) ? (last >= 0.0f ? int32_t(last) : -1) : int32_t(GLD_GRID_SIDE - 1);
    return range;
}

bool_t GLDLevel::sweepCircle(const vek::Vector3<float>& p_start, const vek::Vector3<float>& p_move, float* p_floorOut,
                             float p_radius, float p_height, float p_maxStep) const
{
    const float r = p_radius - kMargin;
    const float px = p_start.x;
    const float pz = p_start.z;
    const float ex = p_start.x + p_move.x;
    const float ez = p_start.z + p_move.z;
    const GLDMapBlock* startBlock = gldOpenBlock(*this, gldCellOfPosition(px, pz));
    if (startBlock == nullptr || gldOpenBlock(*this, gldCellOfPosition(ex, ez)) == nullptr) {
        return 0;
    }
    // Steps and headroom are measured from the feet, or from the floor under the start if that is
    // higher.
    const float base = std::max(floorOf(*startBlock), p_start.y);
    float floorOut = -kInfinity;
    float highest = base;
    float lowestCeiling = kInfinity;
    const GLDCellRange columns = gldCellRange(std::min(px, ex) - r, std::max(px, ex) + r);
    const GLDCellRange rows = gldCellRange(-std::max(pz, ez) - r, -std::min(pz, ez) + r);
    for (int32_t i = rows.first; i <= rows.last; ++i) {
        for (int32_t j = columns.first; j <= columns.last; ++j) {
            const Rect square = cellSquare(i, j);
            const uint32_t cell = cellAt(i, j);
            const GLDMapBlock* block = gldOpenBlock(*this, cell);
            // The floor has no lower limit here; followFloor() deals with drops.
            const bool walkable = block != nullptr && floorOf(*block) <= base + p_maxStep + kMargin &&
                                  ceilingOf(*block) + kMargin >= base + p_height;
            if (walkable) {
                // Floors and ceilings count along the whole path, but the floor handed back is the
                // highest one under the disc at its end.
                if (sweptDiscTouches(px, pz, ex, ez, r, square)) {
                    highest = std::max(highest, floorOf(*block));
                    lowestCeiling = std::min(lowestCeiling, ceilingOf(*block));
                }
                if (squaredDistanceToRect(ex, ez, square) <= r * r) {
                    floorOut = std::max(floorOut, floorOf(*block));
                }
            } else {
                bool ignored = false;
                // A cell that cannot be entered but is overlapped from the start must not hold the
                // disc fast. It is passed over if it lies to one side of the centre on some axis
                // and the move does not go towards it there: with x0 = 5 and a centre at x = 4.9,
                // a move of -0.1 or 0 along x is let go.
                if (squaredDistanceToRect(px, pz, square) <= r * r) {
                    ignored = (square.x0 > px && p_move.x <= 0.0f) || (square.x1 < px && p_move.x >= 0.0f) ||
                              (square.z0 > pz && p_move.z <= 0.0f) || (square.z1 < pz && p_move.z >= 0.0f);
                }
                if (!ignored && sweptDiscTouches(px, pz, ex, ez, r, square)) {
                    return 0;
                }
            }
            if (block == nullptr) {
                continue;
            }
            // Looking only towards the next column and the next row meets each border inside the
            // range once; a wall marked from either cell blocks. Unlike the cells above, a wall
            // side already touched at the start is not passed over.
            if (j < columns.last) {
                const GLDMapBlock* next = gldOpenBlock(*this, cell + 1);
                if (next != nullptr && (gldIsWallSide(*this, *block, 0) || gldIsWallSide(*this, *next, 2))) {
                    const Rect side = {square.x1, square.x1, square.z0, square.z1};
                    if (sweptDiscTouches(px, pz, ex, ez, r, side)) {
                        return 0;
                    }
                }
            }
            if (i < rows.last) {
                const GLDMapBlock* next = gldOpenBlock(*this, cell + GLD_GRID_SIDE);
                if (next != nullptr && (gldIsWallSide(*this, *block, 1) || gldIsWallSide(*this, *next, 3))) {
                    const Rect side = {square.x0, square.x1, square.z0, square.z0};
                    if (sweptDiscTouches(px, pz, ex, ez, r, side)) {
                        return 0;
                    }
                }
            }
        }
    }
    if (floorOut == -kInfinity) {
        return 0;
    }
    if (p_floorOut != nullptr) {
        *p_floorOut = floorOut;
    }
    // The highest floor and the lowest ceiling may belong to different cells: with base 0 and
    // height 0.8, a floor at 0.25 beside a ceiling at 1.0 fails, though either alone would pass.
    // The floor output has been written even when this gives 0.
    return lowestCeiling + kMargin >= highest + p_height;
}

bool_t GLDLevel::followFloor(const vek::Vector3<float>& p_oldCentre, vek::Vector3<float>& p_newCentre, float* p_climb,
                             float p_radius, float p_halfHeight) const
{
    if (p_climb != nullptr) {
        *p_climb = 0.0f;
    }
    vek::Vector3<float> foot(p_oldCentre.x, p_oldCentre.y - p_halfHeight, p_oldCentre.z);
    const GLDMapBlock* block = gldOpenBlock(*this, gldCellOfPosition(foot.x, foot.z));
    if (block == nullptr) {
        return 0;
    }
    const float height = 2.0f * p_halfHeight;
    const float floor = floorOf(*block);
    const vek::Vector3<float> zero(0.0f, 0.0f, 0.0f);
    float ground = floor;
    float probed = 0.0f;
    // A sweep without a move finds the highest floor under the whole disc, reaching up no further
    // than the feet. With the centre over floor 0 and the rim on a ledge at 0.25 where the feet
    // are, the ground is 0.25. If the sweep fails, the floor under the centre counts.
    if (sweepCircle(vek::Vector3<float>(foot.x, floor, foot.z), zero, &probed, p_radius, height,
                    std::max(0.0f, foot.y - floor))) {
        ground = probed;
    }
    // Feet further than kOnFloor from the ground are not standing, and the new centre is left
    // untouched. The negated test also turns away a NaN.
    if (!(std::fabs(foot.y - ground) <= kOnFloor)) {
        return 0;
    }
    foot.y = ground;
    const float dx = p_newCentre.x - p_oldCentre.x;
    const float dz = p_newCentre.z - p_oldCentre.z;
    const float longest = std::max(std::fabs(dx), std::fabs(dz));
    if (!(longest <= kLongestWalk)) {
        return 0;
    }
    // Sub-moves are at most 1/8 per axis: dx = 0.3 gives ceil(2.4) = 3 steps of 0.1. Without
    // horizontal motion n is 0 and only the height is settled on the ground.
    const int32_t n = int32_t(std::ceil(longest * 8.0f));
    if (n > 0) {
        const vek::Vector3<float> step(dx / float(n), 0.0f, dz / float(n));
        const vek::Vector3<float> stepX(step.x, 0.0f, 0.0f);
        const vek::Vector3<float> stepZ(0.0f, 0.0f, step.z);
        for (int32_t k = 0; k < n; ++k) {
            vek::Vector3<float> probe = foot;
            float y = 0.0f;
            // A blocked step slides along x, then along z; if neither works the feet stay put and
            // the next sub-move tries again. A zero component is skipped because a sweep without a
            // move could succeed and change the height alone.
            if (sweepCircle(probe, step, &y, p_radius, height, kMaxWalkStep)) {
                probe.x += step.x;
                probe.z += step.z;
                probe.y = y;
            } else if (step.x != 0.0f && sweepCircle(probe, stepX, &y, p_radius, height, kMaxWalkStep)) {
                probe.x += step.x;
                probe.y = y;
            } else if (step.z != 0.0f && sweepCircle(probe, stepZ, &y, p_radius, height, kMaxWalkStep)) {
                probe.z += step.z;
                probe.y = y;
            }
            const float drop = foot.y - probe.y;
            foot = probe;
            // The limit holds per sub-move, so stairs of 24/64 are followed down one by one. A
            // ledge of 25/64 = 0.390625 ends the walk: x and z are those beyond the edge, y keeps
            // the caller's value, and 0 tells that the floor was lost.
            if (drop > kMaxDrop) {
                p_newCentre.x = foot.x;
                p_newCentre.z = foot.z;
                return 0;
            }
        }
    }
    p_newCentre.x = foot.x;
    p_newCentre.z = foot.z;
    p_newCentre.y = foot.y + p_halfHeight;
    if (p_climb != nullptr) {
        *p_climb = foot.y - ground;
    }
    return 1;
}

void GLDLevel::clampCapsule(const vek::Vector3<float>& p_oldCentre, vek::Vector3<float>& p_newCentre,
                            float& p_verticalSpeed, float p_radius, float p_halfHeight) const
{
    const float r = p_radius;
    const float h = p_halfHeight;
    const uint32_t oldCell = gldCellOfPosition(p_oldCentre.x, p_oldCentre.z);
    uint32_t centreCell = gldCellOfPosition(p_newCentre.x, p_newCentre.z);
    const GLDMapBlock* block = gldOpenBlock(*this, centreCell);
    if (centreCell != oldCell) {
        // A new cell that is closed or too low takes back the whole horizontal move; the height is
        // then clamped in the old cell.
        if (block == nullptr || 2.0f * h > (ceilingOf(*block) - floorOf(*block)) + kMargin) {
            p_newCentre.x = p_oldCentre.x;
            p_newCentre.z = p_oldCentre.z;
            centreCell = oldCell;
            block = gldOpenBlock(*this, centreCell);
        }
    }
    if (block == nullptr) {
        return;
    }
    float low = floorOf(*block) + h;
    // high starts no lower than low, and the tests in the loop keep it so; the two clamps at the
    // end depend on that.
    float high = std::max(low, ceilingOf(*block) - h);
    const float x = p_newCentre.x;
    const float z = p_newCentre.z;
    const int32_t cr = int32_t(centreCell / GLD_GRID_SIDE);
    const int32_t cc = int32_t(centreCell % GLD_GRID_SIDE);
    const GLDCellRange columns = gldCellRange(x - r, x + r);
    const GLDCellRange rows = gldCellRange(-z - r, -z + r);
    for (int32_t i = rows.first; i <= rows.last; ++i) {
        for (int32_t j = columns.first; j <= columns.last; ++j) {
            if (i == cr && j == cc) {
                continue;
            }
            const GLDMapBlock* neighbour = gldOpenBlock(*this, cellAt(i, j));
            if (neighbour == nullptr) {
                continue;
            }
            const float px = std::max(float(j), std::min(x, float(j + 1)));
            const float pz = std::max(-float(i) - 1.0f, std::min(z, -float(i)));
            const float d = r * r - (x - px) * (x - px) - (z - pz) * (z - pz);
            if (d <= 0.0f) {
                continue;
            }
            // Directions 0 and 1 lead to the next column and row, 2 and 3 to the previous ones.
            const uint32_t rowDirection = i > cr ? 1 : 3;
            const uint32_t columnDirection = j > cc ? 0 : 2;
            bool connected;
            if (j == cc) {
                connected = gldHasPassage(*this, centreCell, rowDirection);
            } else if (i == cr) {
                connected = gldHasPassage(*this, centreCell, columnDirection);
            } else {
                const uint32_t beside = gldNeighbourCell(centreCell, columnDirection);
                const uint32_t behind = gldNeighbourCell(centreCell, rowDirection);
                // A diagonal cell counts if one of the two ways round the corner, column first or
                // row first, is open at both borders.
                connected = (gldHasPassage(*this, centreCell, columnDirection) &&
                             gldHasPassage(*this, beside, rowDirection)) ||
                            (gldHasPassage(*this, centreCell, rowDirection) &&
                             gldHasPassage(*this, behind, columnDirection));
            }
            if (!connected) {
                continue;
            }
            // Half the capsule's height at the nearest point of this cell: with r = 0.25, h = 0.5
            // and a distance of 0.15, d is 0.04 and w is 0.25 + 0.2 = 0.45.
            const float w = (h - r) + std::sqrt(d);
            const float nf = floorOf(*neighbour) + w;
            const float nc = ceilingOf(*neighbour) - w;
            // A neighbour's floor raises the limit only if the old centre was already high enough
            // for it; otherwise it is a face at the side and must not lift the capsule. The
            // ceiling test mirrors this.
            if (nf <= p_oldCentre.y + kMargin && nf <= high) {
                low = std::max(low, nf);
            }
            if (nc >= p_oldCentre.y - kMargin && nc >= low) {
                high = std::min(high, nc);
            }
        }
    }
    if (low >= p_newCentre.y) {
        p_newCentre.y = low;
        // Only the speed into the surface is removed, so a capsule leaving the floor upwards keeps
        // its speed.
        p_verticalSpeed = std::max(0.0f, p_verticalSpeed);
    }
    if (p_newCentre.y >= high) {
        p_newCentre.y = high;
        p_verticalSpeed = std::min(0.0f, p_verticalSpeed);
    }
}
