// The visibility flood: conservative against rays marched through the grid
// from the eye, closed rooms stay hidden, and the portal, wall and counter
// rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/level/vek_test_gld_level.h"

namespace test_gld_visibility {

using gld_writer::Level;
using quorvantis::LevelVisibility;
using V = vek::Vector3<float>;

// The values are indices into the block list of visibilityLevel, so both must keep the same order.
// Heights are in 64ths of a world unit: a ceiling of 192 is at 3.0, and LOW's 80 is at 1.25.
enum VisibilityBlock : int16_t {
    SOLID = 0,
    HALL = 1,        // floor 0, ceiling 192
    STEP = 2,        // floor 40, ceiling 192
    LOW = 3,         // floor 0, ceiling 80
    WALLED = 4,      // walls on every side, ceiling 128
    SKY = 5,         // no ceiling (ceiling height 128)
    WALLED_SKY = 6,  // walls, no ceiling, ceiling height 128
    TALL = 7         // floor 0, ceiling 320
};

// Side 0 is the record with a wall texture and side 1 the blank one, in the order visibilityLevel
// lists them. Without a ceiling texture the block is open to the sky, yet its ceiling height still
// tells how high its walls stand.
gld_writer::Block block(int16_t p_floor, int16_t p_ceiling, bool p_ceilingQuad, bool p_walls)
{
    gld_writer::Block b;
    b.floorHeight = p_floor;
    b.ceilingHeight = p_ceiling;
    b.floorTexture = 1;
    b.ceilingTexture = p_ceilingQuad ? 2 : 0;
    for (int32_t& side : b.sides) {
        side = p_walls ? 0 : 1;
    }
    return b;
}

Level visibilityLevel()
{
    Level level;
    gld_writer::Block solid;
    for (int32_t& side : solid.sides) {
        side = -1;
    }
    level.blocks = {solid,
                    block(0, 192, true, false),
                    block(40, 192, true, false),
                    block(0, 80, true, false),
                    block(0, 128, true, true),
                    block(0, 128, false, false),
                    block(0, 128, false, true),
                    block(0, 320, true, false)};
    gld_writer::Side wall;
    wall.wallTexture = 3;
    level.sides = {wall, gld_writer::Side()};
    level.materials = {"FLOOR", "CEIL", "WALL"};
    return level;
}

class GldVisibilityTest : public ::testing::Test, public vek_test::GldSetup {
protected:
    GldVisibilityTest() : visibility(new LevelVisibility()) {}

    // Floods all four directions into one frame. Raising the frame number first makes the marks of
    // an earlier eye stale without clearing them, so one LevelVisibility serves many eyes and
    // levels. The eye has to stand in an open cell.
    void floodAll(const GLDLevel& p_level, const V& p_eye)
    {
        ++visibility->frameNumber;
        visibility->isValid = 1;
        const uint32_t cell = gldCellOfPosition(p_eye.x, p_eye.z);
        for (uint32_t b = 0; b < 4; ++b) {
            quorvantis::floodLevelVisibility(*visibility, p_level, p_eye, cell, b);
        }
    }
    bool visible(uint32_t p_cell) const { return visibility->visibleFrame[p_cell] == visibility->frameNumber; }

    std::unique_ptr<LevelVisibility> visibility;
};

float ceilingOf(const GLDMapBlock& p_block)
{
    // A missing ceiling counts as infinitely high, so in a minimum of two ceilings the neighbour's
    // decides.
    return p_block.ceilingMaterial >= 0 ? p_block.ceilingHeight / 64.0f : INFINITY;
}

// The cells a ray from the eye passes through, each side crossed inside the
// opening between the two cells (walls of the cell left closing it below
// that cell's ceiling height).
std::vector<uint32_t> marchRay(const GLDLevel& p_level, const V& p_eye, float p_dx, float p_dy, float p_dq)
{
    std::vector<uint32_t> cells;
    uint32_t cell = gldCellOfPosition(p_eye.x, p_eye.z);
    // Rows grow toward -z, so the march works in q = -z, where both grid axes increase with their
    // cell numbers.
    const float q0 = -p_eye.z;
    int32_t column = int32_t(p_eye.x);
    int32_t row = int32_t(q0);
    // A straight ray crosses at most 127 column lines and 127 row lines inside the grid, so 600
    // steps are never used up by a proper march.
    for (int guard = 0; guard < 600; ++guard) {
        // Ray parameter at the next column line in the direction of travel. From x 30.3 with p_dx
        // 0.5 it is (31 - 30.3) / 0.5 = 1.4. A ray parallel to the lines gets infinity, so the
        // other axis decides.
        const float tx = p_dx > 0 ? (column + 1 - p_eye.x) / p_dx : p_dx < 0 ? (column - p_eye.x) / p_dx : INFINITY;
        const float tq = p_dq > 0 ? (row + 1 - q0) / p_dq : p_dq < 0 ? (row - q0) / p_dq : INFINITY;
        const float t = std::min(tx, tq);
        // Sides are numbered 0 for +x, 1 for the next row, 2 for -x and 3 for the previous row.
        // The flood's directions 0 and 2 are the same two ways along x.
        const uint32_t side = tx < tq ? (p_dx > 0 ? 0 : 2) : (p_dq > 0 ? 1 : 3);
        const uint32_t next = gldNeighbourCell(cell, side);
        const GLDMapBlock* a = gldOpenBlock(p_level, cell);
        const GLDMapBlock* b = gldOpenBlock(p_level, next);
        if (b == nullptr) {
            break;
        }
        float bottom = std::max(a->floorHeight, b->floorHeight) / 64.0f;
        const float top = std::min(ceilingOf(*a), ceilingOf(*b));
        // Only the wall of the cell being left counts. Leaving WALLED gives a bottom of 2.0 under
        // a top of 2.0, so nothing passes; leaving WALLED_SKY for TALL leaves 2.0 to 5.0 open.
        if (gldIsWallSide(p_level, *a, side)) {
            bottom = std::max(bottom, a->ceilingHeight / 64.0f);
        }
        const float y = p_eye.y + p_dy * t;
        // Rays within 0.001 of an edge stop here, so rounding in the march cannot demand a cell
        // that the flood rightly leaves out. Written as a negation, the test also stops a height
        // that is NaN.
        if (!(y > bottom + 1e-3f && y < top - 1e-3f)) {
            break;
        }
        cells.push_back(next);
        cell = next;
        if (side == 0 || side == 2) {
            column += side == 0 ? 1 : -1;
        } else {
            row += side == 1 ? 1 : -1;
        }
    }
    return cells;
}

TEST_F(GldVisibilityTest, ConservativeAgainstRays)
{
    // Later fills overwrite earlier ones, so the hall comes first and the gap in the solid row is
    // opened last.
    Level data = visibilityLevel();
    data.fill(20, 20, 30, 30, HALL);
    data.fill(24, 24, 2, 2, SOLID);  // pillars
    data.fill(24, 34, 2, 2, SOLID);
    data.fill(30, 22, 4, 6, STEP);
    data.fill(36, 30, 6, 4, LOW);
    data.fill(26, 40, 3, 3, WALLED);
    data.fill(40, 40, 5, 5, SKY);
    data.fill(44, 24, 2, 3, WALLED_SKY);
    data.fill(20, 45, 10, 5, TALL);
    data.fill(40, 20, 1, 10, SOLID);  // a wall of cells with a gap
    data.cell(40, 25) = HALL;
    GLDLevel level;
    ASSERT_TRUE(import(level, data));

    // A fixed seed repeats the same rays on each run, so a failing azimuth and slope can be
    // reproduced.
    std::mt19937 random(31);
    std::uniform_real_distribution<float> jitter(0.0f, 1.0f);
    // The eyes cover different situations: the third stands under the open sky, the fourth exactly
    // on a column line, and the last at 4.5 in the tall part, above the hall's ceiling of 3.0.
    const std::vector<V> eyes = {V(30.3f, 1.2f, -33.7f), V(22.5f, 0.5f, -21.5f), V(41.7f, 1.9f, -42.2f),
                                 V(35.0f, 1.0f, -28.5f), V(47.2f, 4.5f, -25.9f)};
    for (const V& eye : eyes) {
        SCOPED_TRACE("eye " + std::to_string(eye.x) + "," + std::to_string(eye.z));
        ASSERT_NE(gldOpenBlock(level, gldCellOfPosition(eye.x, eye.z)), nullptr);
        floodAll(level, eye);
        EXPECT_TRUE(visible(gldCellOfPosition(eye.x, eye.z)));
        size_t reached = 0;
        for (int a = 0; a < 720; ++a) {
            const float azimuth = (float(a) + jitter(random)) * 6.2831853f / 720.0f;
            for (int e = 0; e < 33; ++e) {
                // 33 bands of 0.0476 radians centred on the horizon span about 45 degrees down to
                // 45 degrees up. The horizontal direction has length 1, so the tangent is the rise
                // per unit travelled.
                const float slope = std::tan((float(e) + jitter(random) - 16.5f) * 0.0476f);
                const std::vector<uint32_t> cells =
                    marchRay(level, eye, std::cos(azimuth), slope, std::sin(azimuth));
                for (uint32_t cell : cells) {
                    ++reached;
                    // The check goes one way: a cell that a ray enters must be marked, while
                    // marked cells that no ray enters are accepted.
                    ASSERT_TRUE(visible(cell)) << "cell " << cell / 128 << "," << cell % 128 << " azimuth "
                                               << azimuth << " slope " << slope;
                }
            }
        }
        // Without a minimum count the test would pass even if the rays stopped at once. Cells are
        // counted once per ray, not once overall.
        EXPECT_GT(reached, 10000u);
    }
}

TEST_F(GldVisibilityTest, WalledRoomStaysHidden)
{
    Level data = visibilityLevel();
    data.fill(20, 20, 20, 20, HALL);
    // Filling 5 by 5 and then the inner 3 by 3 leaves a ring one cell thick. A view may enter the
    // ring from the hall, whose sides are blank, but the ring's own walls reach its ceiling and
    // stop it from going on inward.
    data.fill(28, 28, 5, 5, WALLED);  // the ring walls toward the room
    data.fill(29, 29, 3, 3, HALL);
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    for (const V& eye : {V(21.5f, 1.0f, -21.5f), V(30.5f, 1.0f, -35.5f), V(38.2f, 2.9f, -30.4f)}) {
        floodAll(level, eye);
        for (uint32_t row = 29; row < 32; ++row) {
            for (uint32_t column = 29; column < 32; ++column) {
                EXPECT_FALSE(visible(row * 128 + column)) << row << "," << column;
            }
        }
        // Corner cells are counted twice, which does no harm because only a sum above 0 matters.
        // It shows that the flood got as far as the ring, so the hidden room is not just the
        // result of a flood that stopped early.
        size_t ringSeen = 0;
        for (uint32_t k = 0; k < 5; ++k) {
            ringSeen += visible(28 * 128 + 28 + k) + visible(32 * 128 + 28 + k) + visible((28 + k) * 128 + 28) +
                        visible((28 + k) * 128 + 32);
        }
        EXPECT_GT(ringSeen, 0u) << "the ring itself is seen";
    }
}

TEST_F(GldVisibilityTest, PortalAndWallRules)
{
    // Two cells alone: A at (10, 10), B at (10, 11).
    struct Case {
        const char* name;
        int16_t a;
        int16_t b;
        V eye;
        bool bVisible;
    };
    // Each result follows from the opening between the cells. HALL to WALLED is open from 0 to
    // 2.0, since the facing wall belongs to the cell being entered. WALLED_SKY to LOW would need a
    // bottom of 2.0 under a top of 1.25, so it is shut.
    const Case cases[] = {
        {"an open side", HALL, HALL, V(10.5f, 1.0f, -10.5f), true},
        {"the eye's cell walls its side", WALLED, HALL, V(10.5f, 1.0f, -10.5f), false},
        {"a wall on the neighbour's facing side alone", HALL, WALLED, V(10.5f, 1.0f, -10.5f), true},
        {"a wall under an open sky, a taller neighbour", WALLED_SKY, TALL, V(10.5f, 1.0f, -10.5f), true},
        {"a wall under an open sky, a lower neighbour", WALLED_SKY, LOW, V(10.5f, 1.0f, -10.5f), false},
        {"the eye on the shared side", HALL, HALL, V(11.0f, 1.0f, -10.5f), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Level data = visibilityLevel();
        data.cell(10, 10) = test.a;
        data.cell(10, 11) = test.b;
        GLDLevel level;
        ASSERT_TRUE(import(level, data));
        floodAll(level, test.eye);
        EXPECT_EQ(visible(10 * 128 + 11), test.bVisible);
    }

    // Eye on the side in a pass across it: the neighbour gets the full window.
    Level data = visibilityLevel();
    data.fill(10, 10, 1, 4, HALL);
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    // The flood is called directly from here on, without floodAll, so the test sets the frame
    // number itself.
    visibility->frameNumber = 5;
    const V eye(11.0f, 1.0f, -10.5f);
    // The start cell is given as column 10 although the eye is at x 11.0, the line between columns
    // 10 and 11. The eye is thus at distance 0 from the side it looks through, and no finite slope
    // can bound the view.
    quorvantis::floodLevelVisibility(*visibility, level, eye, 10 * 128 + 10, 0);
    const quorvantis::CellView& view = visibility->cellViews[10 * 128 + 11];
    // The pass has to match first; otherwise the limits below could be left from an earlier flood.
    EXPECT_EQ(view.pass, visibility->passNumber);
    EXPECT_EQ(view.lateralMin, -1.0f);
    EXPECT_EQ(view.lateralMax, 1.0f);
    EXPECT_EQ(view.slopeMin, -INFINITY);
    EXPECT_EQ(view.slopeMax, INFINITY);
    // Direction 0 never moves toward -x: the cell behind stays unreached.
    const V middle(12.5f, 1.0f, -10.5f);
    visibility->frameNumber = 6;
    quorvantis::floodLevelVisibility(*visibility, level, middle, 10 * 128 + 12, 0);
    EXPECT_EQ(visibility->visibleFrame[10 * 128 + 13], 6u);
    EXPECT_NE(visibility->visibleFrame[10 * 128 + 11], 6u);
    // Same frame number, opposite direction: the marks of several floods add up within a frame,
    // which floodAll relies on.
    quorvantis::floodLevelVisibility(*visibility, level, middle, 10 * 128 + 12, 2);
    EXPECT_EQ(visibility->visibleFrame[10 * 128 + 11], 6u);

    // The pass counter wraps: every record's pass is cleared first.
    visibility->cellViews[100 * 128 + 100].pass = 7;
    // The next increment overflows to 0, the value of a cleared record, so the counter has to go
    // on to 1. Cell (100, 100) lies far from the open cells, so its 7 can turn into 0 only through
    // the clearing.
    visibility->passNumber = 0xFFFFFFFFu;
    quorvantis::floodLevelVisibility(*visibility, level, middle, 10 * 128 + 12, 1);
    EXPECT_EQ(visibility->passNumber, 1u);
    EXPECT_EQ(visibility->cellViews[100 * 128 + 100].pass, 0u);
    EXPECT_EQ(visibility->cellViews[10 * 128 + 12].pass, 1u);
    // The queue keeps its storage from pass to pass.
    const uint32_t* storage = visibility->floodQueue.m_data;
    // A repeat of the flood just made needs no more room than that one, so the data pointer must
    // not change.
    quorvantis::floodLevelVisibility(*visibility, level, middle, 10 * 128 + 12, 1);
    EXPECT_EQ(visibility->floodQueue.m_data, storage);
}

// The frustum test with its corners chosen once answers as the plain one:
// planes of every sign (zero and minus zero included), a NaN plane, boxes
// inside, across, on the 0.001 margin, outside, empty and NaN.
TEST(GldVisibilityFrustum, PreparedCornersAnswerAsThePlainTest)
{
    using quorvantis::BoundingBox;
    // Each set is six planes of four numbers, a normal followed by its distance term.
    const double planeSets[][24] = {
        {-1, 0, 0, 10.5, 0, 0, 1, 3, 1, 0, 0, 0, 0, -1, 0, 2, 0, 1, 0, 0, 0, 0, -1, 8},
        {0.6, -0.8, 0, -0.5, -0.0, 0, -0.0, 0.0005, 1, 1, 1, 1, -1, 0.25, -2, 7, 0, 0, 0, 1, 0, 0, 0, 1},
        {std::nan(""), 1, 0, 4, 0, 0, 1, 5, 0.5, 0.5, -0.5, 0.25, 0, 1, 0, 0, 0, 0, 0, 1, -3, 0, 0, 9},
    };
    const float nan = std::nanf("");
    const BoundingBox boxes[] = {
        {V(0, 0, 0), V(1, 1, 1)},
        {V(10.0f, 0, -1), V(10.8f, 0.4f, -0.5f)},
        {V(10.5f, 0, 0), V(10.501f, 0, 0)},
        {V(11.0f, 0, 0), V(12, 1, 1)},
        {V(-5, -2, -9), V(-4, -1, -8)},
        {V(1, 1, 1), V(0, 0, 0)},
        {V(nan, 0, 0), V(1, 1, 1)},
        {V(0.5f, 0.2f, -0.3f), V(0.5f, 0.2f, -0.3f)},
        {V(-1e30f, -1e30f, -1e30f), V(1e30f, 1e30f, 1e30f)},
    };
    LevelVisibility visibility;
    for (size_t set = 0; set < sizeof(planeSets) / sizeof(planeSets[0]); ++set) {
        std::copy(planeSets[set], planeSets[set] + 24, visibility.viewFrustum);
        // Built anew for each set, after the planes are copied, because the corners are chosen
        // from the planes' signs.
        const quorvantis::ViewFrustumCorners corners(visibility);
        for (size_t b = 0; b < sizeof(boxes) / sizeof(boxes[0]); ++b) {
            // The shifts of 0.0009 and 0.0011 fall on either side of the margin. For the box
            // starting at x 10.5 and the first plane, -x + 10.5 goes from 0 to -0.0009 and then
            // -0.0011.
            for (float shift : {0.0f, 0.0009f, 0.0011f, -3.25f}) {
                SCOPED_TRACE(std::to_string(set) + " / " + std::to_string(b) + " / " + std::to_string(shift));
                BoundingBox box = boxes[b];
                box.m_minimum.x += shift;
                box.m_maximum.x += shift;
                EXPECT_EQ(quorvantis::isBoxOutsideViewFrustum(visibility, box), corners.isBoxOutside(box));
            }
        }
    }
}

}  // namespace test_gld_visibility
