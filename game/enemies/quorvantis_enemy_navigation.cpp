/*
 * Answers geometric questions about the level grid for moving bodies and bolts. Cells are one unit
 * square: columns run along +x and rows along -z, so row r spans z from -(r + 1) to -r, and sides
 * 0 to 3 face +x, -z, -x and +z. traceLine walks a segment from cell to cell, stepTest sweeps a
 * square body over the cells it may touch, and buildDistanceMap floods outward from one cell. They
 * share the wall and height helpers at the top; segmentBoxEntry needs no level at all.
 */
#include "game/enemies/quorvantis_enemy_navigation.h"

#include "game/level/quorvantis_gld_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace quorvantis {

namespace {

// The largest float below 1. Hits on a floor, ceiling or wall are capped to it, so rounding cannot
// turn a stop just short of the target into the 1 that means the target was reached.
constexpr float kLastFraction = 0.99999994f;

// A square of half size a swept from p to q against an axis-aligned box
// [x0, x1] x [z0, z1] (a side when one extent is 0): separating axes x, z
// and the normal of the sweep.
bool sweptSquareOverlaps(const vek::Vector3<float>& p_p, const vek::Vector3<float>& p_q, float p_a, float p_x0,
                         float p_x1, float p_z0, float p_z1)
{
    // The margin widens the sweep slightly on each axis. It must stay well below the 0.002 that
    // stepTest takes off the radius, or a body resting exactly against a wall would count as
    // overlapping it.
    constexpr float margin = 0.0002f;
    if (!(p_x0 < std::max(p_p.x, p_q.x) + p_a + margin && p_x1 > std::min(p_p.x, p_q.x) - p_a - margin)) {
        return false;
    }
    if (!(p_z0 < std::max(p_p.z, p_q.z) + p_a + margin && p_z1 > std::min(p_p.z, p_q.z) - p_a - margin)) {
        return false;
    }
    // The normal separates boxes that only the sweep's bounding rectangle touches. With a = 0.25,
    // a move from (0.5, -0.5) to (2.5, -2.5) and the box [2, 3] x [-1, 0], both axis tests pass,
    // but the normal (2, 2) puts the centres 4 apart against a reach of about 3, so there is no
    // overlap.
    const float nx = -(p_q.z - p_p.z);
    const float nz = p_q.x - p_p.x;
    // Without movement the normal vanishes and the sweep is just the square, for which the x and z
    // tests are already complete.
    if (nx == 0.0f && nz == 0.0f) {
        return true;
    }
    const float sweptCentre = p_p.x * nx + p_p.z * nz;
    const float sweptHalf = p_a * (std::fabs(nx) + std::fabs(nz));
    const float boxCentre = (p_x0 + p_x1) * 0.5f * nx + (p_z0 + p_z1) * 0.5f * nz;
    const float boxHalf = (p_x1 - p_x0) * 0.5f * std::fabs(nx) + (p_z1 - p_z0) * 0.5f * std::fabs(nz);
    // The normal is not unit length, so the margin is scaled with it like both half extents.
    const float reach = sweptHalf + boxHalf + margin * (std::fabs(nx) + std::fabs(nz));
    return std::fabs(sweptCentre - boxCentre) < reach;
}

// Whether a wall of either block stands on the side between p_cell and its
// neighbour in p_direction.
bool gldIsWallSideBetween(const GLDLevel& p_level, uint32_t p_cell, uint32_t p_direction)
{
    // Unlike isWallBetween, this looks the blocks up itself and accepts a missing one, so a wall
    // held by just one of the two blocks still counts.
    const uint32_t next = gldNeighbourCell(p_cell, p_direction);
    if (p_level.m_grid == nullptr || next == GLD_NO_CELL) {
        return false;
    }
    const GLDMapBlock* a = gldBlockOfCell(p_level, p_cell);
    const GLDMapBlock* b = gldBlockOfCell(p_level, next);
    return (a != nullptr && gldIsWallSide(p_level, *a, p_direction)) ||
           (b != nullptr && gldIsWallSide(p_level, *b, gldOppositeDirection(p_direction)));
}

// The height test of a walkable crossing between two open blocks with a
// passage between them.
bool isWalkableBetween(const GLDMapBlock& p_a, const GLDMapBlock& p_b, float p_height)
{
    const float fa = blockFloor(p_a);
    const float fb = blockFloor(p_b);
    // The floor limit of 0.375 is 24 stored units and applies both up and down. Room is measured
    // from the higher floor to the lower ceiling: floors 0 and 0.375 under ceilings 1 and 1.25
    // leave 0.625, too little for a body of 0.7.
    return std::fabs(fa - fb) <= 0.375f &&
           std::min(blockCeiling(p_a), blockCeiling(p_b)) - std::max(fa, fb) + 0.002f >= p_height;
}

// Whether a wall of either open block stands on the side between them.
bool isWallBetween(const GLDLevel& p_level, const GLDMapBlock& p_from, const GLDMapBlock& p_to,
                   uint32_t p_direction)
{
    return gldIsWallSide(p_level, p_from, p_direction) ||
           gldIsWallSide(p_level, p_to, gldOppositeDirection(p_direction));
}

}  // namespace

bool isNoFlyBlock(const GLDMapBlock& p_block)
{
    // traceLine applies this mark to flying bodies, and buildDistanceMap applies it when p_noFly
    // is set.
    return (p_block.triggerSides & 0x08u) != 0;
}

bool isWalkableCrossing(const GLDLevel& p_level, uint32_t p_cell, uint32_t p_direction, float p_height)
{
    // The passage test has to come first, because both block pointers are dereferenced below
    // without a null check.
    if (!gldHasPassage(p_level, p_cell, p_direction)) {
        return false;
    }
    return isWalkableBetween(*gldOpenBlock(p_level, p_cell),
                             *gldOpenBlock(p_level, gldNeighbourCell(p_cell, p_direction)), p_height);
}

// Each pass handles one cell: check the height at entry, find the nearest side ahead, test floor
// and ceiling up to there, then test the crossing. From x = 0.5 to 2.5 within one row, the sides
// are crossed at 0.25 and 0.75, and the third cell's side at 1.25 lies past the end, so the result
// is 1. p_record may be null; its flags are only ever set here, so the caller must clear them
// between traces.
float traceLine(const GLDLevel& p_level, const vek::Vector3<float>& p_from, const vek::Vector3<float>& p_to,
                SightRecord* p_record)
{
    uint32_t cell = gldCellOfPosition(p_from.x, p_from.z);
    const GLDMapBlock* block = gldOpenBlock(p_level, cell);
    if (block == nullptr) {
        return 0.0f;
    }
    const vek::Vector3<float> d = p_to - p_from;
    float tIn = 0.0f;
    int32_t column = int32_t(cell % GLD_GRID_SIDE);
    int32_t row = int32_t(cell / GLD_GRID_SIDE);
    const float infinity = std::numeric_limits<float>::infinity();
    for (;;) {
        const float floor = blockFloor(*block);
        const float ceiling = blockCeiling(*block);
        const float yIn = p_from.y + tIn * d.y;
        // On the first pass this returns 0 for a start outside the cell's height. Later it catches
        // a higher floor or lower ceiling behind the side just crossed, so the trace stops at that
        // side.
        if (yIn < floor || yIn > ceiling) {
            return tIn;
        }
        // An axis without movement keeps infinity and is never chosen over one that moves. For a
        // vertical segment both stay infinite, and only floor and ceiling can stop it.
        float tx = infinity;
        if (d.x > 0.0f) {
            tx = (float(column + 1) - p_from.x) / d.x;
        } else if (d.x < 0.0f) {
            tx = (float(column) - p_from.x) / d.x;
        }
        float tz = infinity;
        if (d.z < 0.0f) {
            tz = (-float(row + 1) - p_from.z) / d.z;
        } else if (d.z > 0.0f) {
            tz = (-float(row) - p_from.z) / d.z;
        }
        const float tOut = std::min(tx, tz);
        const float tEnd = std::min(tOut, 1.0f);
        const float yEnd = p_from.y + tEnd * d.y;
        // The height is checked where the segment leaves the cell or ends, which is enough because
        // y changes linearly. From y = 1 with d.y = -2 and a floor at 0.5, the hit is at (0.5 - 1)
        // / -2 = 0.25.
        if (d.y < 0.0f && yEnd <= floor) {
            return std::min((floor - p_from.y) / d.y, kLastFraction);
        }
        if (d.y > 0.0f && yEnd >= ceiling) {
            return std::min((ceiling - p_from.y) / d.y, kLastFraction);
        }
        // The comparison is strict so that a segment ending exactly on a side still has that side
        // tested for a wall.
        if (tOut > 1.0f) {
            return 1.0f;
        }
        uint32_t direction;
        // When both sides are reached at once, at a corner, the z side is crossed first and the x
        // side follows in the next pass at the same fraction.
        if (tx < tz) {
            direction = d.x > 0.0f ? 0u : 2u;
        } else {
            direction = d.z < 0.0f ? 1u : 3u;
        }
        const uint32_t next = gldNeighbourCell(cell, direction);
        const GLDMapBlock* nextBlock = gldOpenBlock(p_level, next);
        // Both blocks are open here: the passage is the walls' test alone.
        if (nextBlock == nullptr || isWallBetween(p_level, *block, *nextBlock, direction)) {
            return std::min(tOut, kLastFraction);
        }
        // Recorded before the next pass checks the height, so the flags also cover a crossing at
        // whose far side the trace then stops.
        if (p_record != nullptr) {
            if (!p_record->m_notWalkable &&
                (!isWalkableBetween(*block, *nextBlock, p_record->m_bodyHeight) ||
                 (p_record->m_flying && isNoFlyBlock(*nextBlock)))) {
                p_record->m_notWalkable = true;
            }
            if (floor > blockFloor(*nextBlock) + 0.375f) {
                p_record->m_dropSeen = true;
            }
        }
        cell = next;
        block = nextBlock;
        column = int32_t(cell % GLD_GRID_SIDE);
        row = int32_t(cell / GLD_GRID_SIDE);
        tIn = tOut;
    }
}

// Every open cell the sweep overlaps must be standable, no overlapped cell may be closed, and no
// wall side may be touched. *p_floorOut is left unwritten when one of these checks fails, but it
// is written before the final headroom test, so it can be set although the result is false.
bool stepTest(const GLDLevel& p_level, const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_delta,
              bool p_allowDrop, float* p_floorOut, float p_radius, float p_height, float p_maxStep)
{
    const vek::Vector3<float> q = p_position + p_delta;
    const uint32_t startCell = gldCellOfPosition(p_position.x, p_position.z);
    const uint32_t endCell = gldCellOfPosition(q.x, q.z);
    const GLDMapBlock* start = gldOpenBlock(p_level, startCell);
    if (start == nullptr || gldOpenBlock(p_level, endCell) == nullptr) {
        return false;
    }
    const float startFloor = blockFloor(*start);
    // A body above its floor measures step height and headroom from its own y, while the drop
    // limit below stays tied to the start cell's floor.
    const float base = std::max(startFloor, p_position.y);
    const float infinity = std::numeric_limits<float>::infinity();
    float floorOut = -infinity;
    float lowestCeiling = infinity;
    float highestFloor = -infinity;
    const float a = p_radius - 0.002f;
    // Rows grow towards -z, so the z bounds are negated and swapped to keep first <= last.
    const GLDCellRange rows = gldCellRange(-(std::max(p_position.z, q.z) + a), -(std::min(p_position.z, q.z) - a));
    const GLDCellRange columns = gldCellRange(std::min(p_position.x, q.x) - a, std::max(p_position.x, q.x) + a);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            const uint32_t cell = uint32_t(row) * GLD_GRID_SIDE + uint32_t(column);
            const float x0 = float(column);
            const float z0 = -float(row + 1);
            const bool overlaps = sweptSquareOverlaps(p_position, q, a, x0, x0 + 1.0f, z0, z0 + 1.0f);
            const GLDMapBlock* block = gldOpenBlock(p_level, cell);
            if (block == nullptr) {
                if (overlaps) {
                    return false;
                }
                continue;
            }
            const float floor = blockFloor(*block);
            const float ceiling = blockCeiling(*block);
            // With a base of 1 and a p_maxStep of 0.25, a floor at 1.25 passes and one at 1.375
            // fails. The 0.002 absorbs rounding in positions that rest exactly on a limit.
            const bool standable = floor <= p_maxStep + base + 0.002f &&
                                   (p_allowDrop || floor >= startFloor - 0.375f - 0.002f) &&
                                   base + p_height <= ceiling + 0.002f;
            if (overlaps) {
                if (!standable) {
                    return false;
                }
                lowestCeiling = std::min(lowestCeiling, ceiling);
                highestFloor = std::max(highestFloor, floor);
                if (cell == endCell) {
                    floorOut = std::max(floorOut, floor);
                }
            }
            // Testing just the +x and -z sides visits a shared side once, from the lower-numbered
            // cell. The side is passed as a box of zero width.
            if (column + 1 <= columns.last && gldIsWallSideBetween(p_level, cell, 0) &&
                sweptSquareOverlaps(p_position, q, a, x0 + 1.0f, x0 + 1.0f, z0, z0 + 1.0f)) {
                return false;
            }
            if (row + 1 <= rows.last && gldIsWallSideBetween(p_level, cell, 1) &&
                sweptSquareOverlaps(p_position, q, a, x0, x0 + 1.0f, z0, z0)) {
                return false;
            }
        }
    }
    if (floorOut == -infinity) {
        return false;
    }
    *p_floorOut = floorOut;
    // Cells that pass one by one can still be too tight together. With a height of 0.7, a cell
    // with floor 0.25 and ceiling 1 beside one with floor 0 and ceiling 0.8 would need 0.95 under
    // 0.8.
    return highestFloor + p_height <= lowestCeiling + 0.002f;
}

// p_map must hold GLD_GRID_CELLS entries. The wall and height tests read the same in both
// directions, so a value is also the distance from that cell back to p_start, and stepping to ever
// smaller values leads there. If the start is out of range, closed or a barred no-fly block, the
// whole map stays -1.
void buildDistanceMap(const GLDLevel& p_level, uint32_t p_start, int16_t* p_map, bool p_noFly)
{
    std::fill(p_map, p_map + GLD_GRID_CELLS, int16_t(-1));
    const GLDMapBlock* start = p_start < GLD_GRID_CELLS ? gldOpenBlock(p_level, p_start) : nullptr;
    if (start == nullptr || (p_noFly && isNoFlyBlock(*start))) {
        return;
    }
    std::array<uint16_t, GLD_GRID_CELLS> queue;
    size_t head = 0;
    size_t tail = 0;
    p_map[p_start] = 0;
    queue[tail++] = uint16_t(p_start);
    while (head < tail) {
        const uint32_t cell = queue[head++];
        const int16_t distance = p_map[cell];
        // Cells at 22 are written but not expanded, which bounds the flood.
        if (distance > 21) {
            continue;
        }
        // Only open cells are queued.
        const GLDMapBlock& here = *gldOpenBlock(p_level, cell);
        for (uint32_t side = 0; side < 4; ++side) {
            const uint32_t next = gldNeighbourCell(cell, side);
            if (next == GLD_NO_CELL || p_map[next] != -1) {
                continue;
            }
            const GLDMapBlock* there = gldOpenBlock(p_level, next);
            if (there == nullptr || isWallBetween(p_level, here, *there, side) ||
                !isWalkableBetween(here, *there, 0.7f) || (p_noFly && isNoFlyBlock(*there))) {
                continue;
            }
            // The distance is set on queueing, not on removal, so a cell enters the queue at most
            // once and the fixed array cannot overflow.
            p_map[next] = int16_t(distance + 1);
            queue[tail++] = uint16_t(next);
        }
    }
}

// Clips the fraction range [0, 1] against the box's extent on each axis in turn. Moving from x = 0
// to 4 towards a box centred at 2 with half width 0.5 narrows it to [0.375, 0.625], so the entry
// is 0.375 if y and z agree. A start inside the box gives 0, and a mere touch counts as a hit.
float segmentBoxEntry(const vek::Vector3<float>& p_from, const vek::Vector3<float>& p_to,
                      const vek::Vector3<float>& p_base, float p_halfWidth, float p_height)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float from[3] = {p_from.x, p_from.y, p_from.z};
    const float d[3] = {p_to.x - p_from.x, p_to.y - p_from.y, p_to.z - p_from.z};
    const float low[3] = {p_base.x - p_halfWidth, p_base.y, p_base.z - p_halfWidth};
    const float high[3] = {p_base.x + p_halfWidth, p_base.y + p_height, p_base.z + p_halfWidth};
    float tMin = 0.0f;
    float tMax = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment nearly parallel to the faces would divide by almost zero; it only has to lie
        // between them.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return infinity;
            }
            continue;
        }
        float t0 = (low[axis] - from[axis]) / d[axis];
        float t1 = (high[axis] - from[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) {
            return infinity;
        }
    }
    return tMin;
}

}  // namespace quorvantis
