// The map queries of the player (floor following and the capsule clamp) and
// the dynamic light's walk, on a room with one chosen block beside the
// player's cell; and random walks through steps, walls, low ceilings and a
// moving lift.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_grid.h"
#include "game/level/vek_test_gld_level.h"

namespace test_gld_map_queries {

using gld_writer::Level;
using V = vek::Vector3<float>;

// Blocks: 0 solid, 1 open room (floor 0, ceiling 128, no walls), then the
// probes. Side 0 has a wall, side 1 none.
enum ProbeBlock : int16_t {
    // The values are indices into the block list of queryLevel and must keep its order. Numbers in
    // the names are heights in 1/64 units: STEP_24 is a floor at 24 / 64 = 0.375, just climbable,
    // and STEP_26 one at 0.40625, too high.
    SOLID = 0,
    ROOM = 1,
    STEP_24 = 2,
    STEP_26 = 3,
    LEDGE = 4,
    CEILING_63 = 5,
    CEILING_64 = 6,
    WALLED = 7,
    RAISED_7_WALLED = 8,
    RAISED_7 = 9,
    HIGH_STEP = 10,
    // The first free index: a block appended to the list gets number 11, which is how the random
    // walk places its lift.
    BLOCK_COUNT = 11
};

gld_writer::Block roomBlock(int16_t p_floor, int16_t p_ceiling, bool p_walls)
{
    gld_writer::Block block;
    block.floorHeight = p_floor;
    block.ceilingHeight = p_ceiling;
    block.floorTexture = 1;
    block.ceilingTexture = 2;
    // All four sides share one record, so a block is walled all round or not at all; the sides of
    // single cells cannot differ.
    for (int32_t& side : block.sides) {
        side = p_walls ? 0 : 1;
    }
    return block;
}

// Rows and columns 0 to 30 are room; the cells listed get their blocks.
Level queryLevel(const std::vector<std::pair<std::pair<uint32_t, uint32_t>, int16_t>>& p_cells)
{
    Level level;
    gld_writer::Block solid;
    for (int32_t& side : solid.sides) {
        side = -1;
    }
    level.blocks = {solid,
                    roomBlock(0, 128, false),
                    roomBlock(24, 128, false),
                    roomBlock(26, 128, false),
                    roomBlock(-32, 128, false),
                    roomBlock(0, 63, false),
                    roomBlock(0, 64, false),
                    roomBlock(0, 128, true),
                    roomBlock(7, 128, true),
                    roomBlock(7, 128, false),
                    roomBlock(80, 160, false)};
    gld_writer::Side wall;
    wall.wallTexture = 3;
    gld_writer::Side open;
    level.sides = {wall, open};
    level.materials = {"FLOOR", "CEIL", "WALL"};
    // The room is laid first and the listed cells after it, as the fill would otherwise overwrite
    // them. Everything beyond row and column 30 is not filled and counts as solid.
    level.fill(0, 0, 31, 31, ROOM);
    for (const auto& cell : p_cells) {
        level.cell(cell.first.first, cell.first.second) = cell.second;
    }
    return level;
}

class GldMapQueriesTest : public ::testing::Test, public vek_test::GldSetup {};

TEST_F(GldMapQueriesTest, GridTerms)
{
    EXPECT_EQ(gldCellOfPosition(0.0f, 0.0f), 0u);
    // The column is the whole part of x and the row that of -z, so the map extends towards
    // negative z. This position is row 127, column 127: 127 * 128 + 127 = 16383, the last cell.
    EXPECT_EQ(gldCellOfPosition(127.99f, -127.99f), 16383u);
    EXPECT_EQ(gldCellOfPosition(3.5f, -2.5f), 2u * 128 + 3);
    // Valid positions have x from 0 up to but not including 128, and z from 0 down to but not
    // including -128. One pair steps over each of the four limits.
    for (const auto& off : std::vector<std::pair<float, float>>{{-0.01f, -1}, {128, -1}, {1, 0.01f}, {1, -128}}) {
        EXPECT_EQ(gldCellOfPosition(off.first, off.second), GLD_NO_CELL);
    }
    // Directions 0 to 3 are column + 1, row + 1, column - 1 and row - 1. Plain index arithmetic
    // would turn 127 + 1 into 128, the first cell of the next row, so the map's edge needs its own
    // check.
    EXPECT_EQ(gldNeighbourCell(127, 0), GLD_NO_CELL);
    EXPECT_EQ(gldNeighbourCell(127 * 128, 1), GLD_NO_CELL);
    EXPECT_EQ(gldNeighbourCell(128, 2), GLD_NO_CELL);
    EXPECT_EQ(gldNeighbourCell(5, 3), GLD_NO_CELL);
    EXPECT_EQ(gldNeighbourCell(129, 1), 257u);

    Level data = queryLevel({{{15, 16}, WALLED}, {{15, 17}, 40}});  // 40: beyond the block table
    data.blocks[ROOM].sides[3] = 99;                                // beyond the side table: no wall
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    const uint32_t c = 15 * 128 + 15;
    EXPECT_NE(gldOpenBlock(level, c), nullptr);
    EXPECT_EQ(gldOpenBlock(level, 15 * 128 + 17), nullptr);
    EXPECT_EQ(gldOpenBlock(level, 40 * 128 + 40), nullptr) << "solid";
    // Both cells have a say in a passage: the room's own side has no wall, but the side of the
    // neighbour that faces it does, and that is enough to close the way.
    EXPECT_FALSE(gldHasPassage(level, c, 0)) << "the wall of the neighbour's facing side";
    EXPECT_TRUE(gldHasPassage(level, c, 1));
    EXPECT_TRUE(gldHasPassage(level, c, 3));
    EXPECT_FALSE(gldHasPassage(level, 15 * 128 + 16, 0)) << "into a closed cell";
}

struct FollowCase {
    const char* name;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, int16_t>> cells;
    V oldCentre;
    V newCentre;
    bool result;
    V expected;
    float climb;
};

TEST_F(GldMapQueriesTest, FollowFloor)
{
    const float c = 15.5f;
    const float z = -15.5f;
    // The move of 0.7 is taken in six parts of 0.11667. After the first, the disc reaches 15.61667
    // + 0.3 = 15.91667, still short of 16; the second would reach 16.03333 and is refused.
    const float stop = 15.5f + 0.7f / 6.0f;  // the last sub-move clear of the side at x = 16
    // The result says whether the walker is on the floor at the end. A foot 0.01 above the floor
    // still counts as standing and is set down, one 0.03 above it does not. Off the ledge, the
    // walk ends early at 16.375: at 16.25 the disc still reaches back to 15.95 over the room's
    // floor, at 16.375 only to 16.075. When x is blocked, z still advances, which is the slide
    // along the step.
    const std::vector<FollowCase> cases = {
        {"still on a flat floor", {}, V(c, 0.5f, z), V(c, 0.5f, z), true, V(c, 0.5f, z), 0.0f},
        {"a settling centre is put on the floor", {}, V(c, 0.51f, z), V(c, 0.4f, z), true, V(c, 0.5f, z), 0.0f},
        {"a step of 0.375 climbed", {{{15, 16}, STEP_24}}, V(c, 0.5f, z), V(16.3f, 0.5f, z), true,
         V(16.3f, 0.875f, z), 0.375f},
        {"a step of 26/64 stops the walker", {{{15, 16}, STEP_26}}, V(c, 0.5f, z), V(c + 0.7f, 0.5f, z), true,
         V(stop, 0.5f, z), 0.0f},
        {"a diagonal move slides along the step", {{{15, 16}, STEP_26}, {{16, 16}, STEP_26}}, V(c, 0.5f, z),
         V(c + 0.7f, 0.5f, z - 0.3f), true, V(stop, 0.5f, z - 0.3f), 0.0f},
        {"a wall side stops the walker", {{{15, 16}, WALLED}}, V(c, 0.5f, z), V(c + 0.7f, 0.5f, z), true,
         V(stop, 0.5f, z), 0.0f},
        {"off a ledge", {{{15, 16}, LEDGE}}, V(c, 0.5f, z), V(c + 1.0f, 0.5f, z), false, V(16.375f, 0.5f, z), 0.0f},
        {"jumping", {}, V(c, 0.53f, z), V(c + 0.5f, 0.6f, z), false, V(c + 0.5f, 0.6f, z), 0.0f},
        {"off the map", {}, V(-1.0f, 0.5f, 1.0f), V(-0.5f, 0.5f, 1.0f), false, V(-0.5f, 0.5f, 1.0f), 0.0f},
    };
    for (const FollowCase& test : cases) {
        SCOPED_TRACE(test.name);
        GLDLevel level;
        ASSERT_TRUE(import(level, queryLevel(test.cells)));
        V centre = test.newCentre;
        // The 7 is a value no case expects, so a climb left unwritten shows up. It has to be set
        // to 0 even when the result is false.
        float climb = 7.0f;
        EXPECT_EQ(level.followFloor(test.oldCentre, centre, &climb, 0.3f, 0.5f) != 0, test.result);
        EXPECT_NEAR(centre.x, test.expected.x, 1e-4f);
        EXPECT_NEAR(centre.y, test.expected.y, 1e-5f);
        EXPECT_NEAR(centre.z, test.expected.z, 1e-4f);
        EXPECT_NEAR(climb, test.climb, 1e-5f);
    }
}

struct ClampCase {
    const char* name;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, int16_t>> cells;
    V oldCentre;
    V newCentre;
    float speed;
    V expected;
    float expectedSpeed;
};

TEST_F(GldMapQueriesTest, ClampCapsule)
{
    const float c = 15.5f;
    const float z = -15.5f;
    // Height at which the capsule's lower ball rests on the edge of a floor 7/64 high. The ball's
    // centre lies 0.5 - 0.3 = 0.2 below the capsule's, and the edge at x = 16 is 0.1 away from
    // 15.9, so the height is 0.109375 + 0.2 + 0.28284 = 0.59222.
    const float beside = 7.0f / 64.0f + 0.2f + std::sqrt(0.09f - 0.01f);
    // The same for a cell corner, 0.1 away along both axes: the squared distance is 0.02 and the
    // height comes to about 0.57395.
    const float diagonal = 7.0f / 64.0f + 0.2f + std::sqrt(0.09f - 0.02f);
    // A refused move restores x and z but keeps height and speed, as the closed cell shows with y
    // = 0.6 and speed 1. Floor and ceiling contacts correct the height and set the speed to 0.
    // Whether a raised neighbour lifts depends on the old height: 0.6 is above the resting height
    // 0.59222, while 0.58 is more than 0.002 below it. A neighbour across a corner counts if one
    // of the two ways around the corner is free.
    const std::vector<ClampCase> cases = {
        {"still on the floor", {}, V(c, 0.5f, z), V(c, 0.45f, z), -3.0f, V(c, 0.5f, z), 0.0f},
        {"under the ceiling", {}, V(c, 1.5f, z), V(c, 1.7f, z), 2.0f, V(c, 1.5f, z), 0.0f},
        {"a ceiling 63/64 up refuses the move", {{{15, 16}, CEILING_63}}, V(c, 0.5f, z), V(16.1f, 0.5f, z), 0.0f,
         V(c, 0.5f, z), 0.0f},
        {"a ceiling 64/64 up lets it in", {{{15, 16}, CEILING_64}}, V(c, 0.5f, z), V(16.1f, 0.5f, z), 0.0f,
         V(16.1f, 0.5f, z), 0.0f},
        {"a closed cell refuses the move", {{{15, 16}, SOLID}}, V(c, 0.5f, z), V(16.1f, 0.6f, z), 1.0f,
         V(c, 0.6f, z), 1.0f},
        {"a raised neighbour within 0.002 lifts", {{{15, 16}, RAISED_7}}, V(15.9f, 0.6f, z), V(15.9f, 0.55f, z),
         -1.0f, V(15.9f, beside, z), 0.0f},
        {"a raised neighbour above 0.002 does not", {{{15, 16}, RAISED_7}}, V(15.9f, 0.58f, z),
         V(15.9f, 0.55f, z), -1.0f, V(15.9f, 0.55f, z), -1.0f},
        {"a raised neighbour behind a wall does not", {{{15, 16}, RAISED_7_WALLED}}, V(15.9f, 0.6f, z),
         V(15.9f, 0.55f, z), -1.0f, V(15.9f, 0.55f, z), -1.0f},
        {"a diagonal neighbour through one free path", {{{16, 16}, RAISED_7}, {{15, 16}, WALLED}},
         V(15.9f, 0.6f, -15.9f), V(15.9f, 0.55f, -15.9f), -1.0f, V(15.9f, diagonal, -15.9f), 0.0f},
        {"a diagonal neighbour without a free path", {{{16, 16}, RAISED_7}, {{15, 16}, WALLED}, {{16, 15}, SOLID}},
         V(15.9f, 0.6f, -15.9f), V(15.9f, 0.55f, -15.9f), -1.0f, V(15.9f, 0.55f, -15.9f), -1.0f},
        {"out of the map is refused", {}, V(0.2f, 0.5f, -0.5f), V(-0.2f, 0.5f, -0.5f), 0.0f, V(0.2f, 0.5f, -0.5f),
         0.0f},
        {"wholly outside is left alone", {}, V(-5.0f, 0.5f, 5.0f), V(-5.5f, 0.2f, 5.0f), -1.0f, V(-5.5f, 0.2f, 5.0f),
         -1.0f},
    };
    for (const ClampCase& test : cases) {
        SCOPED_TRACE(test.name);
        GLDLevel level;
        ASSERT_TRUE(import(level, queryLevel(test.cells)));
        V centre = test.newCentre;
        float speed = test.speed;
        level.clampCapsule(test.oldCentre, centre, speed, 0.3f, 0.5f);
        EXPECT_NEAR(centre.x, test.expected.x, 1e-5f);
        EXPECT_NEAR(centre.y, test.expected.y, 1e-5f);
        EXPECT_NEAR(centre.z, test.expected.z, 1e-5f);
        // Compared exactly, since the speed is either left untouched or set to 0, never computed.
        EXPECT_EQ(speed, test.expectedSpeed);
    }
}

TEST_F(GldMapQueriesTest, SweepCircleMargins)
{
    GLDLevel level;
    ASSERT_TRUE(import(level, queryLevel({{{15, 16}, STEP_24}})));
    float floor = -1.0f;
    // The step is walkable up to maxStep + 0.002; its floor is the end's.
    EXPECT_TRUE(level.sweepCircle(V(15.5f, 0.0f, -15.5f), V(0.7f, 0, 0), &floor, 0.3f, 1.0f, 0.375f));
    EXPECT_EQ(floor, 0.375f);
    // The limit here is 0.372 + 0.002 = 0.374, just under the step's 0.375.
    EXPECT_FALSE(level.sweepCircle(V(15.5f, 0.0f, -15.5f), V(0.7f, 0, 0), &floor, 0.3f, 1.0f, 0.372f));
    // A disc whose radius is 0.002 or less is a point.
    EXPECT_TRUE(level.sweepCircle(V(15.5f, 0.0f, -15.5f), V(0.49f, 0, 0), &floor, 0.002f, 1.0f, 0.0f));
    EXPECT_EQ(floor, 0.0f);
    // Not enough room under the ceiling.
    EXPECT_FALSE(level.sweepCircle(V(15.5f, 0.0f, -15.5f), V(0, 0, 0), &floor, 0.3f, 2.1f, 0.0f));
    // The sweep would end at x = -24.5, and leaving the map on the way counts as blocked.
    EXPECT_FALSE(level.sweepCircle(V(15.5f, 0.0f, -15.5f), V(-40, 0, 0), &floor, 0.3f, 1.0f, 0.0f));
}

// Seeded walks: followFloor then clampCapsule each sub-step, falling when not
// on the floor, with a lift moving under part of the room.
TEST_F(GldMapQueriesTest, RandomWalksStayInside)
{
    Level data = queryLevel({{{10, 10}, STEP_24},
                             {{10, 11}, STEP_26},
                             {{11, 10}, WALLED},
                             {{11, 11}, CEILING_63},
                             {{12, 12}, LEDGE},
                             {{9, 12}, HIGH_STEP},
                             {{12, 9}, RAISED_7},
                             {{12, 10}, 11}});
    // The lift takes index 11, the number already given to cell (12, 10) above. Its effect is
    // number 1, held in group 1, the group its trigger names.
    gld_writer::Block lift = roomBlock(0, 128, false);
    lift.effectId = 1;
    lift.triggerGroup = 1;
    data.blocks.push_back(lift);
    gld_writer::Effect effect;
    effect.id = 1;
    effect.type = 7;
    // The travel is 20 / 64 = 0.3125, below the climbing limit of 0.375, and the wait 10 / 50 =
    // 0.2 seconds.
    effect.high = 20;
    effect.low = 10;
    data.groups.push_back({effect});
    data.fill(0, 0, 31, 1, SOLID);
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    const float h = 0.5f;
    const float r = 0.3f;
    std::mt19937 random(72);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int64_t time = 1000000000;
    for (int walk = 0; walk < 10; ++walk) {
        // One draw per statement: the order of a call's arguments is open,
        // and each compiler would walk other paths.
        const float startX = unit(random);
        const float startZ = unit(random);
        // Starts lie between 9 and 12 along x and between -9 and -12 along z, so a walk may begin
        // on one of the steps, in the walled cell or under the low ceiling.
        V centre(10.5f + startX * 1.5f, 0.5f, -10.5f + startZ * 1.5f);
        float speed = 0.0f;
        const GLDMapBlock* start = gldOpenBlock(level, gldCellOfPosition(centre.x, centre.z));
        ASSERT_NE(start, nullptr);
        centre.y = start->floorHeight / 64.0f + h;
        for (int step = 0; step < 150; ++step) {
            if (step % 20 == 0) {
                level.fireTrigger(12 * 128 + 10, TRIGGER_KIND_WALK_IN, 0, 0, 0);
            }
            if (step % 4 == 0) {
                // Four steps of 0.02 seconds make 0.08 seconds, here in nanoseconds, so the lift
                // keeps pace with the walker.
                time += 80000000;
                ASSERT_TRUE(level.updateVertices(textures.get(), time));
            }
            const V old = centre;
            const float moveX = unit(random);
            const float moveZ = unit(random);
            // The height uses the speed from before gravity is added. A walker at rest therefore
            // gets no vertical move, but its speed then drops to -0.196, which sends it into
            // followFloor below.
            V next(centre.x + moveX * 0.15f, centre.y + speed * 0.02f, centre.z + moveZ * 0.15f);
            speed -= 9.8f * 0.02f;
            const uint32_t oldCell = gldCellOfPosition(old.x, old.z);
            if (speed <= 0.0f) {
                float climb = 0.0f;
                V walked = next;
                if (level.followFloor(old, walked, &climb, r, h)) {
                    speed = 0.0f;
                    EXPECT_LE(climb, 0.377f);
                    // Never across a wall side nor up a step above 0.377 from
                    // where the foot stood: a capsule whose disc overlaps a
                    // higher floor stands on it, whatever its centre cell's.
                    const uint32_t cell = gldCellOfPosition(walked.x, walked.z);
                    if (cell != oldCell) {
                        const uint32_t oldColumn = oldCell % 128, column = cell % 128;
                        const uint32_t oldRow = oldCell / 128, row = cell / 128;
                        // Only a move along one row or column crosses a single side; a diagonal
                        // one passes a corner and has no one direction to ask about.
                        if (oldRow == row || oldColumn == column) {
                            const uint32_t direction = column > oldColumn ? 0 : column < oldColumn ? 2 : row > oldRow ? 1 : 3;
                            EXPECT_TRUE(gldHasPassage(level, oldCell, direction));
                        }
                        const GLDMapBlock* to = gldOpenBlock(level, cell);
                        ASSERT_NE(to, nullptr);
                        EXPECT_LE(to->floorHeight / 64.0f - (old.y - h), 0.377f + 0.02f);
                    }
                }
                // Taken over even when followFloor returned false, because it may have stopped the
                // walker short of the wanted position, as it does off a ledge.
                next = walked;
            }
            // Runs last and for rising walkers too, with the position before the whole step as the
            // place to go back to if the new cell cannot be entered.
            level.clampCapsule(old, next, speed, r, h);
            centre = next;
            const uint32_t cell = gldCellOfPosition(centre.x, centre.z);
            const GLDMapBlock* block = gldOpenBlock(level, cell);
            ASSERT_NE(block, nullptr) << "walk " << walk << " step " << step;
            const float floor = block->floorHeight / 64.0f;
            const float ceiling = block->ceilingHeight / 64.0f;
            // Checked on entering alone: a walk can start under the ceiling of 63/64 = 0.984,
            // lower than the capsule's height of 1, and clampCapsule refuses moves in, not
            // staying.
            if (cell != oldCell) {
                EXPECT_LE(2.0f * h, ceiling - floor + 0.002f);
            }
            EXPECT_GE(centre.y, floor + h - 1e-5f);
            // Where the capsule does not fit, the floor wins: under the 63/64 ceiling the centre
            // stays at 0.5 although ceiling - h is only 0.484.
            if (ceiling - floor >= 2.0f * h) {
                EXPECT_LE(centre.y, ceiling - h + 1e-5f);
            }
        }
    }
}

struct LightCase {
    const char* name;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, int16_t>> cells;
    V position;
    uint32_t row;
    uint32_t column;
    float weight;  // expected K^2 x intensity of the target, or -1 for no call at all
};

TEST_F(GldMapQueriesTest, DynamicLight)
{
    // K is 1 - d * d / (R * R) with R = 3 and d measured between cell centres on the map: squared
    // distances of 1, 2 and 4 give these three. With intensity 2 a direct neighbour gets (8/9) *
    // (8/9) * 2 = 1.58.
    const float k1 = 1.0f - 1.0f / 9.0f;
    const float k2 = 1.0f - 2.0f / 9.0f;
    const float k2x = 1.0f - 4.0f / 9.0f;
    // Height does not weaken the light, but it decides where light can go: at height 1 it is
    // stopped by the high step's floor at 80 / 64 = 1.25 and by the low ceiling at 0.984. The
    // floor's own height is still inside the cell, the ceiling's is not, and a light outside its
    // cell's open space adds nothing.
    const std::vector<LightCase> cases = {
        {"at the cell centre", {}, V(15.5f, 1.0f, -15.5f), 15, 15, 2.0f},
        {"a neighbour", {}, V(15.5f, 1.0f, -15.5f), 15, 16, k1 * k1 * 2.0f},
        {"at distance R", {}, V(15.5f, 1.0f, -15.5f), 15, 18, 0.0f},
        {"behind a wall", {{{15, 16}, WALLED}}, V(15.5f, 1.0f, -15.5f), 15, 16, 0.0f},
        {"beyond a wall", {{{15, 16}, WALLED}}, V(15.5f, 1.0f, -15.5f), 15, 17, 0.0f},
        {"two cells away", {}, V(15.5f, 1.0f, -15.5f), 15, 17, k2x * k2x * 2.0f},
        {"through a free corner", {}, V(15.5f, 1.0f, -15.5f), 16, 16, k2 * k2 * 2.0f},
        {"through a corner beside a closed cell", {{{15, 16}, SOLID}}, V(15.5f, 1.0f, -15.5f), 16, 16, 0.0f},
        {"past a higher step", {{{15, 16}, HIGH_STEP}}, V(15.5f, 1.0f, -15.5f), 15, 17, 0.0f},
        {"past a low ceiling", {{{15, 16}, CEILING_63}}, V(15.5f, 1.0f, -15.5f), 15, 17, 0.0f},
        {"at floor height", {}, V(15.5f, 0.0f, -15.5f), 15, 15, 2.0f},
        {"at ceiling height", {}, V(15.5f, 2.0f, -15.5f), 15, 15, -1.0f},
        {"in a closed cell", {{{15, 15}, SOLID}}, V(15.5f, 1.0f, -15.5f), 15, 15, -1.0f},
    };
    const V colour(1.0f, 0.5f, 0.25f);
    for (const LightCase& test : cases) {
        SCOPED_TRACE(test.name);
        GLDLevel level;
        ASSERT_TRUE(import(level, queryLevel(test.cells)));
        // A radius or an intensity of 0 adds nothing and must not even allocate the light array,
        // so it is still empty after both calls.
        level.addDynamicLight(test.position, colour, 0.0f, 2.0f);
        level.addDynamicLight(test.position, colour, 3.0f, 0.0f);
        EXPECT_EQ(level.m_dynamicLight.getSize(), 0u);
        level.addDynamicLight(test.position, colour, 3.0f, 2.0f);
        if (test.weight < 0.0f) {
            EXPECT_EQ(level.m_dynamicLight.getSize(), 0u);
            EXPECT_EQ(level.m_dynamicLightChanged, 0);
            continue;
        }
        ASSERT_EQ(level.m_dynamicLight.getSize(), 16384u);
        EXPECT_EQ(level.m_dynamicLightChanged, 1);
        const V& got = level.m_dynamicLight.m_data[test.row * 128 + test.column];
        EXPECT_NEAR(got.x, colour.x * test.weight, 1e-5f);
        EXPECT_NEAR(got.y, colour.y * test.weight, 1e-5f);
        EXPECT_NEAR(got.z, colour.z * test.weight, 1e-5f);
        // A cell far beyond the radius must read 0, so the array has to be cleared when it is
        // first allocated.
        EXPECT_EQ(level.m_dynamicLight.m_data[100 * 128 + 100].x, 0.0f);
    }

    // Two lights add up; the refresh clamps to 1 and then shows black.
    GLDLevel level;
    ASSERT_TRUE(import(level, queryLevel({})));
    level.addDynamicLight(V(15.5f, 1.0f, -15.5f), V(0.75f, 0.25f, 0.0f), 3.0f, 1.0f);
    level.addDynamicLight(V(15.5f, 1.0f, -15.5f), V(0.75f, 0.25f, 0.0f), 3.0f, 1.0f);
    // The sum is kept unclamped, 0.75 + 0.75 = 1.5, and limited only when it is written to the
    // texture.
    EXPECT_FLOAT_EQ(level.m_dynamicLight.m_data[15 * 128 + 15].x, 1.5f);
    level.refreshLightVolume();
    const vek::IImage* image = level.m_lightVolumeTexture->getImage();
    const auto texel = [&](uint32_t p_x, uint32_t p_y) {
        const uint8_t* t = static_cast<const uint8_t*>(image->getData()) + size_t(p_y) * image->getPitch() + 4 * p_x;
        return std::vector<uint8_t>(t, t + 4);
    };
    // Texels are stored blue, green, red, alpha. Red 1.5 is clamped to 255, green 0.5 becomes
    // 127.5 rounded to 128, and alpha stays at 255.
    EXPECT_EQ(texel(15, 15), (std::vector<uint8_t>{0, 128, 255, 255}));
    EXPECT_EQ(level.m_dynamicLight.m_data[15 * 128 + 15].x, 0.0f);
    // The first refresh cleared the sums, so lights last for one refresh and have to be added
    // again before the next.
    level.refreshLightVolume();
    EXPECT_EQ(texel(15, 15), (std::vector<uint8_t>{0, 0, 0, 255}));
}

}  // namespace test_gld_map_queries
