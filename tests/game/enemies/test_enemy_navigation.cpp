// The navigation queries on a room of open cells with chosen blocks: traces
// through walls, ceilings, floors and drops with their sight records, steps
// up and down, the distance maps against a plain breadth-first search, and
// the segment's entry into a box; random traces against the grid queries
// stepped one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <random>

#include "game/enemies/quorvantis_enemy_navigation.h"
#include "game/enemies/vek_test_enemy_fixtures.h"
#include "game/level/quorvantis_gld_grid.h"

namespace test_enemy_navigation {

using namespace vek_test;
using quorvantis::SightRecord;
using V3 = vek::Vector3<float>;

// Checks the navigation queries in two ways: by tables of small situations whose results can be
// worked out by hand, and by random levels compared with slow reference versions written here.
// queryStepTrace is the reference for traceLine, and plainDistances the one for buildDistanceMap.
// The random comparisons demand equal results, not close ones, so a change of a rule or of the
// arithmetic in a query has to be made in its reference as well. Positions map to cells with the
// column along x and the row along -z.
TEST(EnemyNavigationTest, TracesStopWhereTheLevelStopsThem)
{
    EnemyTestLevel level;
    // The row comes first, then the column: this cell spans x from 10 to 11 and z from -5 to -6.
    level.set(5, 10, ENEMY_WALLED);
    level.set(5, 8, ENEMY_PIT);
    level.set(12, 8, ENEMY_NO_FLY);
    struct Case {
        const char* m_name;
        V3 m_from;
        V3 m_to;
        float m_fraction;
        bool m_flying;
        bool m_notWalkable;
        bool m_dropSeen;
    };
    // The largest float below 1. A blocked trace is capped here, so even a hit at the very end of
    // the segment stays distinct from 1, which means that the target was reached.
    const float last = 0.99999994f;
    // The fractions follow from the geometry. From x 8.5 to 12.5 the wall stands at x = 10, so 1.5
    // / 4 = 0.375; rising from 2 to 4 under a ceiling of 3 gives 0.5. Leaving the pit counts as
    // not walkable but not as a drop, because only a way down sets that flag.
    const Case cases[] = {
        {"ends in its own cell", V3(5.2f, 1.0f, -5.5f), V3(5.8f, 1.5f, -5.3f), 1.0f, false, false, false},
        {"from outside the map", V3(-1.0f, 1.0f, -5.5f), V3(3.0f, 1.0f, -5.5f), 0.0f, false, false, false},
        {"from a solid cell", V3(0.5f, 1.0f, -5.5f), V3(3.0f, 1.0f, -5.5f), 0.0f, false, false, false},
        {"into the ceiling halfway through a cell", V3(5.1f, 2.0f, -5.5f), V3(7.1f, 4.0f, -5.5f), 0.5f, false, false,
         false},
        {"down into the floor", V3(5.5f, 1.0f, -5.5f), V3(5.5f, -1.0f, -5.5f), 0.5f, false, false, false},
        {"from above the ceiling", V3(5.5f, 3.5f, -5.5f), V3(6.5f, 1.0f, -5.5f), 0.0f, false, false, false},
        {"through a wall (from the pit)", V3(8.5f, 1.0f, -5.5f), V3(12.5f, 1.0f, -5.5f), 0.375f, false, true, false},
        {"over a drop", V3(6.5f, 1.0f, -5.5f), V3(9.5f, 1.0f, -5.5f), 1.0f, false, true, true},
        {"into the solid border", V3(2.5f, 1.0f, -2.5f), V3(-1.5f, 1.0f, -2.5f), 0.375f, false, false, false},
        {"a flyer through a no-fly block", V3(6.5f, 1.0f, -12.5f), V3(10.5f, 1.0f, -12.5f), 1.0f, true, true, false},
        {"a walker through a no-fly block", V3(6.5f, 1.0f, -12.5f), V3(10.5f, 1.0f, -12.5f), 1.0f, false, false,
         false},
        {"diagonal through open cells", V3(3.3f, 1.0f, -3.7f), V3(20.6f, 1.2f, -19.1f), 1.0f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        SightRecord record;
        // Body height and flying are inputs of the record and have to be set before the trace; the
        // two flags are its results.
        record.m_bodyHeight = 0.9f;
        record.m_flying = c.m_flying;
        const float f = quorvantis::traceLine(*level, c.m_from, c.m_to, &record);
        // Applies the cap to the expected value as well, leaving only a full 1.0 as it is.
        EXPECT_NEAR(std::min(c.m_fraction, c.m_fraction == 1.0f ? 1.0f : last), f, 1e-6f);
        EXPECT_EQ(c.m_notWalkable, record.m_notWalkable);
        EXPECT_EQ(c.m_dropSeen, record.m_dropSeen);
        // The record only observes: the fraction must be the same without one.
        EXPECT_EQ(f, quorvantis::traceLine(*level, c.m_from, c.m_to, nullptr));
    }
}

// A room with a wall on its +x side only.
GLDMapBlock eastWallBlock()
{
    GLDMapBlock block = enemyTestBlock(0.0f, 3.0f, false);
    // Side 0 faces +x, the numbering that queryStepTrace uses as well; the other three sides stay
    // passable.
    block.sideEdges[0] = 0;
    return block;
}

// The trace stepped through the grid queries one by one, cell after cell.
float queryStepTrace(const GLDLevel& p_level, const V3& p_from, const V3& p_to, SightRecord* p_record)
{
    // A start outside the map or in a solid cell has no open block and ends the trace at 0.
    uint32_t cell = gldCellOfPosition(p_from.x, p_from.z);
    if (gldOpenBlock(p_level, cell) == nullptr) {
        return 0.0f;
    }
    const V3 d = p_to - p_from;
    const float last = 0.99999994f;
    // Stands for an axis the segment does not move along, so the other axis decides the exit. When
    // standing still both are infinite, and the trace ends with 1 in its own cell, provided the
    // height fits.
    const float infinity = std::numeric_limits<float>::infinity();
    float tIn = 0.0f;
    for (;;) {
        // The pointer is used unchecked: the start was tested above, and later cells are entered
        // only after gldHasPassage has allowed it.
        const GLDMapBlock& block = *gldOpenBlock(p_level, cell);
        // Block heights are stored in units of 1/64, so 24 means 0.375.
        const float floor = block.floorHeight / 64.0f;
        const float ceiling = block.ceilingHeight / 64.0f;
        const float yIn = p_from.y + tIn * d.y;
        // Checks the height at the moment of entry, which catches a higher floor or a lower
        // ceiling in the new cell. In the first cell it catches a start above the ceiling: y = 3.5
        // under 3 returns 0.
        if (yIn < floor || yIn > ceiling) {
            return tIn;
        }
        const float column = float(cell % GLD_GRID_SIDE);
        const float row = float(cell / GLD_GRID_SIDE);
        // The fraction of the whole segment at which it leaves the cell in x. From 8.5 to 12.5 in
        // column 8 that is (9 - 8.5) / 4 = 0.125.
        const float tx = d.x > 0.0f ? (column + 1.0f - p_from.x) / d.x
                                    : (d.x < 0.0f ? (column - p_from.x) / d.x : infinity);
        // Rows grow along -z, so the signs are turned round: row 5 is left at z = -6 when moving
        // towards -z and at z = -5 when moving towards +z.
        const float tz = d.z < 0.0f ? (-(row + 1.0f) - p_from.z) / d.z
                                    : (d.z > 0.0f ? (-row - p_from.z) / d.z : infinity);
        const float tOut = std::min(tx, tz);
        // The height at the exit or at the segment's end, whichever comes first, so a floor lying
        // beyond the end does not count as hit.
        const float yEnd = p_from.y + std::min(tOut, 1.0f) * d.y;
        if (d.y < 0.0f && yEnd <= floor) {
            return std::min((floor - p_from.y) / d.y, last);
        }
        if (d.y > 0.0f && yEnd >= ceiling) {
            return std::min((ceiling - p_from.y) / d.y, last);
        }
        // The comparison is strict: a segment ending exactly on a cell border still has to pass
        // that side.
        if (tOut > 1.0f) {
            return 1.0f;
        }
        // At an exact corner, with tx equal to tz, the z side is taken. traceLine has to break the
        // tie in the same way for the results to agree.
        const uint32_t side = tx < tz ? (d.x > 0.0f ? 0u : 2u) : (d.z < 0.0f ? 1u : 3u);
        if (!gldHasPassage(p_level, cell, side)) {
            return std::min(tOut, last);
        }
        const uint32_t next = gldNeighbourCell(cell, side);
        if (p_record != nullptr) {
            // These flags do not stop the trace; they only note what the line passed over. A
            // no-fly block matters to flyers alone, while the walkable test applies to both.
            if (!quorvantis::isWalkableCrossing(p_level, cell, side, p_record->m_bodyHeight) ||
                (p_record->m_flying && quorvantis::isNoFlyBlock(*gldOpenBlock(p_level, next)))) {
                p_record->m_notWalkable = true;
            }
            // A drop is a floor more than 0.375 lower than the present one, in the direction of
            // travel. From 0 down to -1 it is set, and on the way back it is not.
            if (floor > gldOpenBlock(p_level, next)->floorHeight / 64.0f + 0.375f) {
                p_record->m_dropSeen = true;
            }
        }
        cell = next;
        tIn = tOut;
    }
}

// Random segments over a room of every kind of block, single walls, a side
// index outside the edge table and a grid index outside the block table:
// the same fraction (to the bit) and record as the query-by-query trace.
TEST(EnemyNavigationTest, TracesMatchTheQueryByQueryStepping)
{
    EnemyTestLevel level;
    GLDMapBlock outsideEdge = enemyTestBlock(0.2f, 2.5f, false);
    outsideEdge.sideEdges[3] = 7;
    const uint16_t kinds[] = {ENEMY_SOLID,  ENEMY_STEP_375, ENEMY_STEP_38, ENEMY_LOW,
                              ENEMY_WALLED, ENEMY_NO_FLY,   ENEMY_PIT,     ENEMY_LOW_CEILING,
                              level.addBlock(eastWallBlock()), level.addBlock(outsideEdge), uint16_t(200)};
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        // Rows and columns 1 to 30 only, so row 0 and column 0 keep their solid border.
        level.set(1 + random() % 30, 1 + random() % 30, kinds[random() % std::size(kinds)]);
    }
    // Reaches past the map's edge, and the heights below reach under the floor at 0 and over the
    // ceiling at 3, so that starts without an open cell or a fitting height occur too.
    std::uniform_real_distribution<float> across(-1.0f, 33.0f);
    std::uniform_real_distribution<float> height(-1.5f, 3.5f);
    const float heights[] = {0.0f, 0.7f, 1.2f, 2.9f};
    size_t reached = 0;
    size_t notWalkable = 0;
    size_t drops = 0;
    for (int i = 0; i < 4000; ++i) {
        V3 from(across(random), height(random), -across(random));
        V3 to(across(random), height(random), -across(random));
        // Some segments along an axis, level, or standing still.
        switch (i % 8) {
        case 0:
            to.x = from.x;
            break;
        case 1:
            to.z = from.z;
            break;
        case 2:
            to.y = from.y;
            break;
        case 3:
            to = from;
            break;
        default:
            break;
        }
        SightRecord ours;
        ours.m_bodyHeight = heights[i % 4];
        // True for i % 8 from 4 to 7. The flyers thus get the unrestricted segments, while the
        // special ones above are traced for walkers.
        ours.m_flying = (i / 4) % 2 == 1;
        // Copied before the trace, so both versions start from the same inputs and with unset
        // flags.
        SightRecord steps = ours;
        const float fraction = quorvantis::traceLine(*level, from, to, &ours);
        // Floats compared without tolerance: the reference has to do the same operations in the
        // same order, and even an equivalent rearrangement can change the last bit.
        ASSERT_EQ(queryStepTrace(*level, from, to, &steps), fraction) << i;
        ASSERT_EQ(steps.m_notWalkable, ours.m_notWalkable) << i;
        ASSERT_EQ(steps.m_dropSeen, ours.m_dropSeen) << i;
        ASSERT_EQ(fraction, quorvantis::traceLine(*level, from, to, nullptr)) << i;
        reached += fraction >= 1.0f ? 1 : 0;
        notWalkable += ours.m_notWalkable ? 1 : 0;
        drops += ours.m_dropSeen ? 1 : 0;
    }
    // Every outcome is well represented.
    EXPECT_GT(reached, 200u);
    // Limits on both sides: at least about a twentieth of the 4000 segments must be blocked and as
    // many must arrive, or the comparison would prove little.
    EXPECT_LT(reached, 3800u);
    EXPECT_GT(notWalkable, 200u);
    EXPECT_GT(drops, 100u);
}

TEST(EnemyNavigationTest, StepsUpDownAndPastWalls)
{
    EnemyTestLevel level;
    level.set(5, 6, ENEMY_STEP_375);
    level.set(6, 6, ENEMY_STEP_38);
    level.set(7, 6, ENEMY_LOW);
    level.set(8, 6, ENEMY_WALLED);
    level.set(9, 6, ENEMY_PIT);
    // m_floor is the height expected after the step and is compared only where the step is
    // allowed.
    struct Case {
        const char* m_name;
        V3 m_from;
        V3 m_delta;
        bool m_allowDrop;
        float m_maxStep;
        bool m_result;
        float m_floor;
    };
    // The limit itself is allowed: 0.375 passes with a maximum step of 0.375, and 0.38 does not.
    // The case close to the border moves along it at x = 1.25, only 0.25 from the solid column,
    // which is less than the 0.28 passed below.
    const Case cases[] = {
        {"a step of 0.375 up", enemyCellCentre(5, 5), V3(1.0f, 0.0f, 0.0f), false, 0.375f, true, 0.375f},
        {"a step of 0.38 up", enemyCellCentre(6, 5), V3(1.0f, 0.0f, 0.0f), false, 0.375f, false, 0.0f},
        {"under a low ceiling", enemyCellCentre(7, 5), V3(1.0f, 0.0f, 0.0f), false, 0.375f, false, 0.0f},
        {"into a walled cell", enemyCellCentre(8, 5), V3(1.0f, 0.0f, 0.0f), false, 0.375f, false, 0.0f},
        {"down a drop", enemyCellCentre(9, 5), V3(1.0f, 0.0f, 0.0f), false, 0.375f, false, 0.0f},
        {"down a drop, drops allowed", enemyCellCentre(9, 5), V3(1.0f, 0.0f, 0.0f), true, 0.375f, true, -1.0f},
        {"into the solid border", enemyCellCentre(3, 1), V3(-1.0f, 0.0f, 0.0f), false, 0.375f, false, 0.0f},
        {"along the room", enemyCellCentre(3, 3), V3(0.3f, 0.0f, -0.2f), false, 0.375f, true, 0.0f},
        {"too close to the border", V3(1.25f, 0.0f, -3.5f), V3(0.0f, 0.0f, -0.1f), false, 0.375f, false, 0.0f},
        {"staying put", enemyCellCentre(3, 3), V3(0.0f, 0.0f, 0.0f), false, 0.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A value that no floor here has, so an allowed step that forgets to write its result is
        // noticed.
        float floor = 99.0f;
        EXPECT_EQ(c.m_result, quorvantis::stepTest(*level, c.m_from, c.m_delta, c.m_allowDrop, &floor, 0.28f, 0.6f,
                                                   c.m_maxStep));
        if (c.m_result) {
            EXPECT_FLOAT_EQ(c.m_floor, floor);
        }
    }
}

// The plain search: open cells, no walls, floors within 0.375, room for 0.7.
std::vector<int16_t> plainDistances(const GLDLevel& p_level, uint32_t p_start, bool p_noFly)
{
    // -1 marks a cell that was not reached and also serves as the "not visited yet" test below.
    std::vector<int16_t> map(GLD_GRID_CELLS, -1);
    const GLDMapBlock* start = gldOpenBlock(p_level, p_start);
    // A closed start, or a no-fly start when those blocks are avoided, leaves the whole map at -1,
    // without even a 0 for the start.
    if (start == nullptr || (p_noFly && (start->triggerSides & 8) != 0)) {
        return map;
    }
    std::deque<uint32_t> queue = {p_start};
    map[p_start] = 0;
    while (!queue.empty()) {
        const uint32_t cell = queue.front();
        queue.pop_front();
        // Cells at distance 22 keep their number but are not expanded, so 23 is never written.
        if (map[cell] >= 22) {
            continue;
        }
        for (uint32_t side = 0; side < 4; ++side) {
            const uint32_t next = gldNeighbourCell(cell, side);
            // The passage test has to come before the neighbour's block is used, because a solid
            // neighbour has no open block to point to.
            if (next == GLD_NO_CELL || map[next] != -1 || !gldHasPassage(p_level, cell, side)) {
                continue;
            }
            const GLDMapBlock& a = *gldOpenBlock(p_level, cell);
            const GLDMapBlock& b = *gldOpenBlock(p_level, next);
            const float fa = a.floorHeight / 64.0f;
            const float fb = b.floorHeight / 64.0f;
            // The usable height between two cells runs from the higher floor to the lower ceiling:
            // floors of 0 and 0.375 under a ceiling of 3 leave 2.625.
            const float room = std::min(a.ceilingHeight, b.ceilingHeight) / 64.0f - std::max(fa, fb);
            // The 0.002 is slack for rounding, so a room of 0.699 still counts as 0.7. The step
            // limit works in both directions, so a drop blocks the way as much as a ledge.
            if (std::fabs(fa - fb) > 0.375f || room + 0.002f < 0.7f || (p_noFly && (b.triggerSides & 8) != 0)) {
                continue;
            }
            // Marked when queued and not when taken out, so a cell enters the queue once; in a
            // breadth-first search that first number is also the shortest.
            map[next] = int16_t(map[cell] + 1);
            queue.push_back(next);
        }
    }
    return map;
}

TEST(EnemyNavigationTest, DistanceMapsMatchAPlainSearch)
{
    EnemyTestLevel level;
    std::mt19937 random(7);
    const uint16_t kinds[] = {ENEMY_SOLID, ENEMY_STEP_375, ENEMY_STEP_38,     ENEMY_LOW,
                              ENEMY_WALLED, ENEMY_NO_FLY,  ENEMY_PIT,         ENEMY_LOW_CEILING,
                              level.addBlock(eastWallBlock())};
    for (int i = 0; i < 260; ++i) {
        level.set(1 + random() % 30, 1 + random() % 30, kinds[random() % std::size(kinds)]);
    }
    // The random blocks may have closed the start cell, which would leave both maps empty and the
    // comparison without content.
    level.set(15, 15, ENEMY_ROOM);
    // Used again for the later searches without being cleared, so buildDistanceMap has to
    // overwrite old entries, the unreachable ones included.
    std::vector<int16_t> map(GLD_GRID_CELLS);
    for (const bool noFly : {false, true}) {
        quorvantis::buildDistanceMap(*level, 15 * GLD_GRID_SIDE + 15, map.data(), noFly);
        EXPECT_EQ(plainDistances(*level, 15 * GLD_GRID_SIDE + 15, noFly), map) << noFly;
    }
    // Far cells stop at 22; an enclosed cell holds only itself; no start,
    // nothing.
    EnemyTestLevel open;
    quorvantis::buildDistanceMap(*open, 1 * GLD_GRID_SIDE + 1, map.data(), false);
    // From column 1 to column 23 along the open row are 22 steps; column 24 would be the 23rd.
    EXPECT_EQ(22, map[1 * GLD_GRID_SIDE + 23]);
    EXPECT_EQ(-1, map[1 * GLD_GRID_SIDE + 24]);
    open.set(10, 10, ENEMY_WALLED);
    quorvantis::buildDistanceMap(*open, 10 * GLD_GRID_SIDE + 10, map.data(), false);
    // The one 0 is the start itself; its walls keep the search from leaving the cell.
    EXPECT_EQ(1, std::count(map.begin(), map.end(), 0));
    EXPECT_EQ(GLD_GRID_CELLS - 1, size_t(std::count(map.begin(), map.end(), -1)));
    // Having no start cell is a valid input and has to clear the map left by the search before.
    quorvantis::buildDistanceMap(*open, GLD_NO_CELL, map.data(), false);
    EXPECT_EQ(GLD_GRID_CELLS, size_t(std::count(map.begin(), map.end(), -1)));
}

TEST(EnemyNavigationTest, SegmentBoxEntry)
{
    // A miss is reported as infinity, so it compares as later than a real hit, whose fraction lies
    // between 0 and 1.
    const float miss = std::numeric_limits<float>::infinity();
    const V3 base(0.0f, 0.0f, 0.0f);
    struct Case {
        const char* m_name;
        V3 m_from;
        V3 m_to;
        float m_t;
    };
    // The box reaches 0.5 to each side of the base in x and z and from 0 to 2 in y. The crossing
    // enters at x = -0.5, so 1.5 / 4 = 0.375; the fall from 3 to 1 meets the top at 2, so 0.5. The
    // short segment ends at x = -1, before the box, and a start inside gives 0.
    const Case cases[] = {
        {"crossing", V3(-2.0f, 0.5f, 0.0f), V3(2.0f, 0.5f, 0.0f), 0.375f},
        {"parallel outside", V3(-2.0f, 0.5f, 0.6f), V3(2.0f, 0.5f, 0.6f), miss},
        {"starting inside", V3(0.1f, 0.5f, 0.1f), V3(3.0f, 0.5f, 0.0f), 0.0f},
        {"too short", V3(-2.0f, 0.5f, 0.0f), V3(-1.0f, 0.5f, 0.0f), miss},
        {"over the top", V3(-2.0f, 2.5f, 0.0f), V3(2.0f, 2.1f, 0.0f), miss},
        {"down through the top", V3(0.0f, 3.0f, 0.0f), V3(0.0f, 1.0f, 0.0f), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_FLOAT_EQ(c.m_t, quorvantis::segmentBoxEntry(c.m_from, c.m_to, base, 0.5f, 2.0f));
    }
}

}  // namespace test_enemy_navigation
