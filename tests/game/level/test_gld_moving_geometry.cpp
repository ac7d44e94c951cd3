// The per-frame geometry update against the test's own recomputation from
// the block heights: hull points, wall texture coordinates, the slices'
// changed runs and the stage blocks' heights and speeds.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_cell_quads.h"
#include "game/level/vek_test_gld_level.h"
#include "game/level/vek_test_gld_scene.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"

namespace test_gld_moving_geometry {

using gld_writer::Level;
using V = vek::Vector3<float>;

// Update times are counted in billionths of a second: steps of kSecond / 20 give speeds that equal
// the height gained times 20.
constexpr int64_t kSecond = 1000000000;

struct QuadReference {
    V points[4];
    float u[4];
    float v[4];
};

// The quad from the current heights, as the update must write it (textures
// of 64 x 64: one texture height per 64 file units).
QuadReference reference(const GLDCell& p_cell, const GLDCellQuad& p_quad)
{
    QuadReference q{};
    const GLDMapBlock& b = *p_cell.block;
    // Columns run along +x and rows along -z, one cell per unit, so the cell at row 15, column 12
    // covers x 12 to 13 and z -15 to -16.
    const float c = float(p_cell.column);
    const float r = float(p_cell.row);
    const float F = b.floorHeight;
    const float C = b.ceilingHeight;
    const float f = F / 64.0f;
    const float h = C / 64.0f;
    const float k = 1.0f / 64.0f;
    if (p_quad.kind == GLD_QUAD_FLOOR) {
        // These corners run counter-clockwise seen from above, so the normal points up; the
        // ceiling below starts at the other x, runs the opposite way and faces down.
        const V points[4] = {V(c, f, -r), V(c + 1, f, -r), V(c + 1, f, -r - 1), V(c, f, -r - 1)};
        std::copy(points, points + 4, q.points);
        return q;
    }
    if (p_quad.kind == GLD_QUAD_CEILING) {
        const V points[4] = {V(c + 1, h, -r), V(c, h, -r), V(c, h, -r - 1), V(c + 1, h, -r - 1)};
        std::copy(points, points + 4, q.points);
        return q;
    }
    // Walls stand 0.0001 outside the cell and reach 0.0001 past both ends. check() compares
    // positions exactly, so the sums have to keep their order: the same terms added differently
    // may round to another float.
    const float e = 0.0001f;
    // Sides 0 to 3 lie towards column + 1, row + 1, column - 1 and row - 1; an entry holds x and z
    // of the wall's two ends.
    const float corners[4][4] = {{c + 1 + e, -r + e, c + 1 + e, -r - 1 - e},
                                 {c + 1 + e, -r - 1 - e, c - e, -r - 1 - e},
                                 {c - e, -r - 1 - e, c - e, -r + e},
                                 {c - e, -r + e, c + 1 + e, -r + e}};
    const float* pq = corners[p_quad.side];
    const GLDMapBlock& n = *p_cell.neighbours[p_quad.side];
    const uint16_t flags = p_cell.sides[p_quad.side]->edgeFlags;
    float yb = f, yt = h, anchor = 0.0f;
    if (p_quad.kind == GLD_QUAD_LOWER) {
        // The higher cell owns the step: its wall hangs from its own floor down to the
        // neighbour's. With F = 40 and a neighbour at 25, d is 15 and the quad spans 25 / 64 to 40
        // / 64. For a level or higher neighbour max keeps d at 0, which gives a quad of no height,
        // not one turned upside down.
        const float d = std::max(0.0f, F - n.floorHeight);
        yb = (F - d) / 64.0f;
        yt = f;
        // With flag 2 clear the texture hangs from the floor edge: v is 0 at the top and the
        // picture travels with the block. With it set, v counts from floorOffset and does not
        // follow the moving floor.
        anchor = (flags & 2) != 0 ? b.floorOffset : F;
    } else if (p_quad.kind == GLD_QUAD_UPPER) {
        const float d = std::max(0.0f, n.ceilingHeight - C);
        yb = h;
        yt = (C + d) / 64.0f;
        // Here the flag works the other way round: set, v counts from the block's own ceiling,
        // clear, from ceilingOffset. With C = 48, a neighbour at 64 and flag 1 set, v is 0 at the
        // bottom and -0.25 at the top.
        anchor = (flags & 1) != 0 ? C : b.ceilingOffset;
    }
    const V points[4] = {V(pq[0], yb, pq[1]), V(pq[2], yb, pq[3]), V(pq[2], yt, pq[3]), V(pq[0], yt, pq[1])};
    std::copy(points, points + 4, q.points);
    const float u[4] = {0, 1, 1, 0};
    std::copy(u, u + 4, q.u);
    for (uint32_t i = 0; i < 4; ++i) {
        // v grows downwards. A middle wall has 0 at the ceiling and (C - F) / 64 at the floor
        // (corners 0 and 1), so 64 file units show the texture once; lower and upper walls turn y
        // back into file units and measure it from the anchor.
        q.v[i] = p_quad.kind == GLD_QUAD_MIDDLE ? (i < 2 ? (C - F) * k : 0.0f) : (anchor - 64.0f * points[i].y) * k;
    }
    return q;
}

// Blocks: 1 room (walls), 2 a lift, 3 a door, 4 a crushing ceiling, 5 the
// trigger cell firing group 1 (all three).
Level movingLevel(bool p_withEffects)
{
    Level level = vek_test::gldRoomLevel();
    level.sides[0].upperTexture = 3;
    level.sides[0].lowerTexture = 3;
    gld_writer::Side flagged = level.sides[0];
    flagged.edgeFlags = 3;
    level.sides.push_back(flagged);
    level.fill(10, 10, 12, 12, 1);
    // The copies are appended in order after block 1, so effect id drives block id + 1. Without
    // effects the same blocks get effectId 0: both variants have the same cells and walls, and
    // differ only in what can move.
    for (uint8_t id = 1; id <= 3; ++id) {
        gld_writer::Block block = level.blocks[1];
        block.effectId = p_withEffects ? id : 0;
        if (id == 2) {
            for (int32_t& side : block.sides) {
                side = 1;
            }
        }
        level.blocks.push_back(block);
    }
    gld_writer::Block trigger = level.blocks[1];
    trigger.triggerGroup = 1;
    level.blocks.push_back(trigger);
    level.cell(12, 12) = 2;
    level.cell(12, 15) = 3;
    level.cell(15, 12) = 4;
    level.cell(15, 15) = 5;
    level.cell(16, 12) = 4;  // two blocks of one effect
    gld_writer::Effect lift;
    lift.id = 1;
    lift.type = 7;
    lift.high = 40;
    lift.low = 25;
    gld_writer::Effect door = lift;
    door.id = 2;
    door.type = 5;
    door.high = 64;
    gld_writer::Effect crusher = lift;
    crusher.id = 3;
    crusher.type = 3;
    crusher.high = 48;
    // The three effects share one group, so a single trigger starts them together and one update
    // has to write moving floors and moving ceilings.
    level.groups.push_back({lift, door, crusher});
    return level;
}

// snapshot() and check() belong on either side of one updateVertices() call: the first empties the
// change lists and stores the old values, the second demands that the lists name exactly the
// vertices that differ from those values.
class GldMovingGeometryTest : public ::testing::Test, public vek_test::GldSetup {
protected:
    vek::IMeshSlice3D<float>* slice(GLDLevel& p_level, uint32_t p_material)
    {
        vek::IArrayOfObjects* slices = p_level.m_gridStage3D->getMutableGraphicsAspect(0)->getMutableSlices(0);
        return dynamic_cast<vek::IMeshSlice3D<float>*>(slices->get(p_material));
    }
    uint32_t sliceCount(GLDLevel& p_level)
    {
        return uint32_t(p_level.m_gridStage3D->getMutableGraphicsAspect(0)->getMutableSlices(0)->getSize());
    }

    // Clears the change lists and flags, snapshots the slices' positions (by
    // slice vertex) and texture coordinates.
    void snapshot(GLDLevel& p_level, std::vector<std::vector<V>>& p_points, std::vector<std::vector<V>>& p_uv)
    {
        vek_test::GldScene scene(p_level);
        p_points.assign(sliceCount(p_level), {});
        p_uv.assign(sliceCount(p_level), {});
        for (uint32_t m = 0; m < sliceCount(p_level); ++m) {
            vek::IMeshSlice3D<float>* s = slice(p_level, m);
            // Runs, flag and mode left over from an earlier update would mix with the next one's,
            // and check() would find vertices listed that did not change.
            s->clearVerticesChangedRanges();
            s->clearTexCoordsChangedRanges(0);
            s->setChanged(0);
            s->setUpdateRangesMode(0);
            for (uint32_t v = 0; v < s->getNumberOfVertices(); ++v) {
                // Positions are looked up through the slice's index list but stored by slice
                // vertex, the numbering that the changed runs use.
                p_points[m].push_back(scene.hull->points.m_data[s->getVertices()[v]]);
                const vek::Vector4<float>& t = s->getTexCoords(0)[v];
                p_uv[m].push_back(V(t.x, t.y, 0));
            }
        }
    }

    // Checks every quad against the reference and the change lists against
    // what changed since the snapshot; returns the number of changed vertices.
    size_t check(GLDLevel& p_level, const std::vector<std::vector<V>>& p_points,
                 const std::vector<std::vector<V>>& p_uv)
    {
        vek_test::GldScene scene(p_level);
        const uint32_t materials = sliceCount(p_level);
        // The checks rely on the hull storing its quads in the order of this walk: g numbers them
        // over all materials, counters within one. The third quad overall, if it is the second of
        // its material, owns hull points 8 to 11 and slice vertices 4 to 7.
        std::vector<uint32_t> counters(materials, 0);
        uint32_t g = 0;
        for (uint32_t row = 0; row < 128; ++row) {
            for (uint32_t column = 0; column < 128; ++column) {
                const GLDCell cell = gldCellAt(p_level, row, column);
                gldForEachCellQuad(cell, materials, [&](const GLDCellQuad& p_quad) {
                    const QuadReference expected = reference(cell, p_quad);
                    const uint32_t q = counters[p_quad.material]++;
                    const vek::Vector4<float>* uv = slice(p_level, p_quad.material)->getTexCoords(0);
                    for (uint32_t i = 0; i < 4; ++i) {
                        const V& point = scene.hull->points.m_data[4 * g + i];
                        const std::string where = "cell " + std::to_string(row) + "," + std::to_string(column) +
                                                  " kind " + std::to_string(p_quad.kind) + " side " +
                                                  std::to_string(p_quad.side) + " corner " + std::to_string(i);
                        // Positions must match exactly; texture coordinates may differ in the last
                        // places, since reference() derives some of them from the already rounded
                        // stage height.
                        EXPECT_EQ(point.x, expected.points[i].x) << where;
                        EXPECT_EQ(point.y, expected.points[i].y) << where;
                        EXPECT_EQ(point.z, expected.points[i].z) << where;
                        if (p_quad.kind >= GLD_QUAD_MIDDLE) {
                            EXPECT_FLOAT_EQ(uv[4 * q + i].x, expected.u[i]) << where;
                            EXPECT_FLOAT_EQ(uv[4 * q + i].y, expected.v[i]) << where;
                        }
                    }
                    ++g;
                });
            }
        }
        EXPECT_EQ(g, scene.quadCount());
        size_t changedCount = 0;
        for (uint32_t m = 0; m < materials; ++m) {
            vek::IMeshSlice3D<float>* s = slice(p_level, m);
            std::set<uint32_t> moved, retextured;
            for (uint32_t v = 0; v < s->getNumberOfVertices(); ++v) {
                const V& now = scene.hull->points.m_data[s->getVertices()[v]];
                const V& before = p_points[m][v];
                if (now.x != before.x || now.y != before.y || now.z != before.z) {
                    moved.insert(v);
                }
                const vek::Vector4<float>& t = s->getTexCoords(0)[v];
                if (t.x != p_uv[m][v].x || t.y != p_uv[m][v].y) {
                    retextured.insert(v);
                }
            }
            const auto expand = [&](const vek::MeshSliceChangedRanges* p_ranges) {
                std::set<uint32_t> covered;
                int64_t end = -1;
                for (size_t k = 0; p_ranges != nullptr && k < p_ranges->getSize(); ++k) {
                    const auto& run = p_ranges->m_data[k];
                    // A run covers m_second vertices from m_first on. After the run {4, 4} end is
                    // 8, so the next may start at 9 but not at 8, where it should have been joined
                    // to the first. The initial -1 admits a run from vertex 0.
                    EXPECT_GT(int64_t(run.m_first), end) << "runs increase and do not touch";
                    end = int64_t(run.m_first) + run.m_second;
                    for (uint32_t v = run.m_first; v < run.m_first + run.m_second; ++v) {
                        covered.insert(v);
                    }
                }
                return covered;
            };
            // Equality works both ways: a moved vertex missing from the runs fails, and so does a
            // run over a vertex that stayed.
            EXPECT_EQ(expand(s->getVerticesChangedRanges()), moved) << "material " << m;
            EXPECT_EQ(expand(s->getTexCoordsChangedRanges(0)), retextured) << "material " << m;
            if (!moved.empty() || !retextured.empty()) {
                EXPECT_EQ(s->getUpdateRangesMode(), 1u);
            }
            EXPECT_EQ(s->isChanged() != 0, !moved.empty() || !retextured.empty()) << m;
            changedCount += moved.size() + retextured.size();
        }
        return changedCount;
    }
};

TEST_F(GldMovingGeometryTest, FollowsTheBlockHeights)
{
    GLDLevel level;
    ASSERT_TRUE(import(level, movingLevel(true)));
    vek_test::GldScene scene(level);
    std::vector<std::vector<V>> points, uv;
    snapshot(level, points, uv);
    ASSERT_TRUE(level.updateVertices(textures.get(), kSecond));
    EXPECT_EQ(check(level, points, uv), 0u);
    EXPECT_EQ(scene.stageBlock(12, 12)->floorSpeed, 0.0f) << "the first update reports no speed";
    // Cells are numbered row * 128 + column, so 15 * 128 + 15 = 1935 is the trigger block's cell.
    level.fireTrigger(15 * 128 + 15, TRIGGER_KIND_WALK_IN, 0, 0, 0);
    // A cell trying to hold the crusher back part of the way.
    const V underCrusher(12.5f, 0.0f, -15.5f);
    size_t changedSteps = 0;
    for (int step = 1; step <= 120; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // The point lies in the middle of the crusher's cell at row 15, column 12. It is passed
        // before updates 8 to 11 and then no more, so the later steps run without it.
        if (step >= 8 && step < 12) {
            level.touchDoors(&underCrusher, 1, 0.3f, 1.0f);
        }
        snapshot(level, points, uv);
        const float liftBefore = scene.stageBlock(12, 12)->floorHeight;
        ASSERT_TRUE(level.updateVertices(textures.get(), kSecond + step * (kSecond / 20)));
        if (check(level, points, uv) != 0) {
            ++changedSteps;
        }
        const vek::GridStageBlock<float>* liftBlock = scene.stageBlock(12, 12);
        EXPECT_EQ(liftBlock->floorHeight, level.m_blocks.m_data[2].floorHeight / 64.0f);
        EXPECT_NEAR(liftBlock->floorSpeed, (liftBlock->floorHeight - liftBefore) * 20.0f, 1e-3f);
        // 50 file units a second are 2.5 in a twentieth of a second, or 50 / 64 = 0.78125 stage
        // units a second. The window leaves out the first two steps and those after 16, where the
        // lift need not move at full speed.
        if (step >= 3 && step <= 16) {  // 2.5 file units a step until 40
            EXPECT_NEAR(liftBlock->floorSpeed, 50.0f / 64.0f, 1e-3f);
        }
        EXPECT_EQ(scene.stageBlock(12, 15)->ceilHeight, level.m_blocks.m_data[3].ceilingHeight / 64.0f);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(changedSteps, 60u);
    EXPECT_EQ(level.m_effects.find(3)->m_second->state, 5) << "the crusher came down for good";
}

TEST_F(GldMovingGeometryTest, StillLevelWritesNothing)
{
    GLDLevel level;
    ASSERT_TRUE(import(level, movingLevel(false)));
    std::vector<std::vector<V>> points, uv;
    ASSERT_TRUE(level.updateVertices(textures.get(), kSecond));
    for (int step = 1; step <= 3; ++step) {
        snapshot(level, points, uv);
        ASSERT_TRUE(level.updateVertices(textures.get(), kSecond + step * kSecond));
        EXPECT_EQ(check(level, points, uv), 0u);
        for (uint32_t m = 0; m < sliceCount(level); ++m) {
            const vek::MeshSliceChangedRanges* ranges = slice(level, m)->getVerticesChangedRanges();
            EXPECT_TRUE(ranges == nullptr || ranges->getSize() == 0);
            EXPECT_FALSE(slice(level, m)->isChanged());
        }
    }
    // A level that was not imported refuses the update and does not record its time, so the time
    // field is still 0 afterwards.
    GLDLevel empty;
    EXPECT_FALSE(empty.updateVertices(textures.get(), kSecond));
    EXPECT_EQ(empty.m_lastUpdateTime, 0);
}

// The bits of a float, so that -0 and 0 differ.
uint32_t bitsOf(float p_value)
{
    return std::bit_cast<uint32_t>(p_value);
}

// Everything an update writes, bit for bit: hull points, the slices' texture
// coordinates, changed runs and flags, the stage blocks' heights, speeds and
// walls.
std::vector<uint32_t> written(GLDLevel& p_level)
{
    // Reading also resets: the loop over the slices clears their runs, flags and modes. Call this
    // once per level after an update; a second call would return empty runs, and a skipped one
    // would let two updates mix.
    vek_test::GldScene scene(p_level);
    std::vector<uint32_t> out;
    auto add = [&](const vek::Vector3<float>& p_v) {
        out.insert(out.end(), {bitsOf(p_v.x), bitsOf(p_v.y), bitsOf(p_v.z)});
    };
    for (size_t k = 0; k < scene.hull->points.getSize(); ++k) {
        add(scene.hull->points.m_data[k]);
    }
    vek::IArrayOfObjects* slices = p_level.m_gridStage3D->getMutableGraphicsAspect(0)->getMutableSlices(0);
    for (size_t m = 0; m < slices->getSize(); ++m) {
        vek::IMeshSlice3D<float>* s = dynamic_cast<vek::IMeshSlice3D<float>*>(slices->get(m));
        // The marker 0xFFFFFFFF before a slice and 0xFFFFFFFE before a run list keep the parts
        // apart. Without them a run that moved from the position list to the texture list could
        // give the same sequence of numbers.
        out.insert(out.end(), {0xFFFFFFFFu, uint32_t(s->isChanged()), s->getUpdateRangesMode()});
        for (uint32_t v = 0; v < s->getNumberOfVertices(); ++v) {
            out.insert(out.end(), {bitsOf(s->getTexCoords(0)[v].x), bitsOf(s->getTexCoords(0)[v].y)});
        }
        for (const vek::MeshSliceChangedRanges* ranges :
             {s->getVerticesChangedRanges(), s->getTexCoordsChangedRanges(0)}) {
            out.push_back(0xFFFFFFFEu);
            for (size_t r = 0; ranges != nullptr && r < ranges->getSize(); ++r) {
                out.insert(out.end(), {ranges->m_data[r].m_first, ranges->m_data[r].m_second});
            }
        }
        s->clearVerticesChangedRanges();
        s->clearTexCoordsChangedRanges(0);
        s->setChanged(0);
        s->setUpdateRangesMode(0);
    }
    const vek::Array<vek::GridStageBlock<float>>& blocks = p_level.m_gridStage3D->getMutableBlocks();
    for (size_t b = 0; b < blocks.getSize(); ++b) {
        const vek::GridStageBlock<float>& block = blocks.m_data[b];
        out.insert(out.end(), {uint32_t(block.floor), uint32_t(block.ceil), bitsOf(block.floorHeight),
                               bitsOf(block.ceilHeight), bitsOf(block.floorSpeed), bitsOf(block.ceilSpeed)});
        for (const vek::GridStageEdge<float>& edge : block.edges) {
            out.insert(out.end(), {uint32_t(edge.enabled), uint32_t(edge.middle), uint32_t(edge.low),
                                   uint32_t(edge.high), bitsOf(edge.lowHeight), bitsOf(edge.highHeight),
                                   uint32_t(edge.switchOn)});
        }
    }
    return out;
}

// One level updated as in play (rewriting only the cells whose inputs
// changed) and a copy rewritten whole at every update, through moving
// effects, a switch turned on and tables changed from outside (a block
// raised so that its cell gains walls, a wall retextured): after every
// update both wrote the same.
TEST_F(GldMovingGeometryTest, KeptUpdatesMatchFullRewrites)
{
    GLDLevel kept, full;
    ASSERT_TRUE(import(kept, movingLevel(true)));
    ASSERT_TRUE(import(full, movingLevel(true)));
    const V underCrusher(12.5f, 0.0f, -15.5f);
    size_t changedSteps = 0;
    std::vector<uint32_t> before = written(kept);
    ASSERT_EQ(before, written(full));
    for (int step = 0; step <= 90; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Both levels get the same events before either is updated, so a difference can only come
        // from the way they update.
        for (GLDLevel* level : {&kept, &full}) {
            if (step == 1) {
                level->fireTrigger(15 * 128 + 15, TRIGGER_KIND_WALK_IN, 0, 0, 0);
            }
            if (step >= 8 && step < 12) {
                level->touchDoors(&underCrusher, 1, 0.3f, 1.0f);
            }
            if (step == 30) {
                vek::GridStageBlock<float>* blocks = level->m_gridStage3D->getMutableBlocks().m_data;
                // A grid cell holds its block's index plus one, hence the - 1 below; the cells
                // named there must be filled, as 0 - 1 would wrap around.
                const uint32_t* cells = level->m_gridStage3D->getMutableGrid().m_data;
                blocks[cells[10 * 128 + 10] - 1].edges[2].switchOn = 1;
                blocks[cells[11 * 128 + 12] - 1].edges[0].switchOn = 1;
            }
            if (step == 40) {
                // 8 file units raise the trigger cell's floor by 0.125 stage units. No effect
                // takes part, so the kept level has to notice the change from the table itself.
                level->m_blocks.m_data[5].floorHeight += 8.0f;
            }
            if (step == 50) {
                level->m_edges.m_data[0].edgeFlags ^= 3u;
            }
        }
        // Reset before its update, full starts that update afresh. Its change lists must
        // nevertheless equal those of the kept level, because written() puts them into the
        // comparison.
        full.resetUpdate();
        ASSERT_TRUE(kept.updateVertices(textures.get(), kSecond + step * (kSecond / 20)));
        ASSERT_TRUE(full.updateVertices(textures.get(), kSecond + step * (kSecond / 20)));
        const std::vector<uint32_t> now = written(kept);
        ASSERT_EQ(now, written(full));
        changedSteps += now != before ? 1 : 0;
        before = now;
    }
    EXPECT_GT(changedSteps, 40u);
}

}  // namespace test_gld_moving_geometry
