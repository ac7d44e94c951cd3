// The level scene an import builds: the quads of a cell in their order and
// under their conditions (borders, step walls, doors, edge flags, liquids,
// switches, indices outside the tables), the stage blocks and physics
// attributes, and the invariants of a level of many rooms.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/level/vek_test_gld_level.h"
#include "game/level/vek_test_gld_scene.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"

namespace test_gld_level_import {

using gld_writer::Level;
using UV = std::vector<std::pair<float, float>>;
using vek_test::GldScene;

// Compares the coordinates with a tolerance of 1e-5, a tenth of the 0.0001 by which walls are
// moved off the cell lines, so a wall lying exactly on its line would fail. The checks are
// EXPECTs, so one wrong point reports each bad coordinate.
void expectPoint(const vek::Vector3<float>& p_point, float p_x, float p_y, float p_z, const std::string& p_what)
{
    EXPECT_NEAR(p_point.x, p_x, 1e-5f) << p_what;
    EXPECT_NEAR(p_point.y, p_y, 1e-5f) << p_what;
    EXPECT_NEAR(p_point.z, p_z, 1e-5f) << p_what;
}

// Block 1 without a ceiling; side 0 without a wall texture.
Level singleCellLevel()
{
    Level level = vek_test::gldRoomLevel();
    // Texture numbers count from 1 and 0 means none: number n selects material and slice n - 1, so
    // no ceiling quad is built here.
    level.blocks[1].ceilingTexture = 0;
    level.sides[0].wallTexture = 0;
    // Cells are addressed by row, then column. Row 40, column 70 becomes x from 70 to 71 and z
    // from -40 to -41, as rows run toward negative z.
    level.cell(40, 70) = 1;
    return level;
}

// Smallest level with geometry: one open cell among closed ones. With a single quad, the numbers
// in the mesh, the slice, the hull and the stage can be checked in full.
TEST(GldLevelImportTest, ASingleOpenCellIsOneFloorQuadAndOneStageBlock)
{
    vek_test::GldSetup setup;
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, singleCellLevel())) << setup.logText();
    GldScene scene(level);
    EXPECT_STREQ(scene.mesh->getName().getData(), "ImportedMap");
    EXPECT_TRUE(scene.mesh->isVisible(1));
    // The closed neighbours add nothing, since the wall texture of side 0 is 0; the floor is the
    // one quad left.
    ASSERT_EQ(scene.quadCount(), 1u);
    EXPECT_EQ(scene.sliceQuads(0), 1u);
    EXPECT_EQ(scene.sliceQuads(1), 0u);
    EXPECT_EQ(scene.sliceQuads(2), 0u);
    expectPoint(scene.point(0, 0), 70, 0, -40, "floor 0");
    expectPoint(scene.point(0, 1), 71, 0, -40, "floor 1");
    expectPoint(scene.point(0, 2), 71, 0, -41, "floor 2");
    expectPoint(scene.point(0, 3), 70, 0, -41, "floor 3");
    // The texture axes are turned against the cell's: from corner 0 to 1 x grows and v falls from
    // 1 to 0, from corner 1 to 2 z falls and u goes from 1 to 0.
    EXPECT_EQ(scene.uv(0, 0), (UV{{1, 1}, {1, 0}, {0, 0}, {0, 1}}));
    const vek::IMeshSlice3D<float>* slice = scene.slice(0);
    ASSERT_EQ(slice->getNumberOfVertices(), 4u);
    // Quad 0 owns points 0 to 3, so slice vertices, slice indices and hull indices all equal the
    // corner number here. In later quads the slice vertices name 4 * quad + corner.
    for (uint32_t corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(slice->getVertices()[corner], corner);
        EXPECT_EQ(slice->getNormals()[corner].y, 1.0f);
        EXPECT_EQ(slice->getQuads().m_data[0].indices[corner], corner);
        EXPECT_EQ(scene.hull->quads.m_data[0].indices[corner], corner);
    }
    EXPECT_EQ(scene.quadOf(0, 0), 0u);

    ASSERT_EQ(scene.stage->getBlocks().getSize(), 1u);
    EXPECT_EQ(scene.stage->getGrid().getSize(), 16384u);
    // The grid is row-major with 128 cells a row, so this cell is entry 40 * 128 + 70 = 5190. An
    // entry is a stage block number counted from 1, and 0 marks a cell without geometry.
    EXPECT_EQ(scene.stage->getGrid().m_data[40 * 128 + 70], 1u);
    const vek::GridStageBlock<float>* block = scene.stageBlock(40, 70);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->floor);
    EXPECT_FALSE(block->ceil);
    EXPECT_EQ(block->floorCollisionId, 0u);
    EXPECT_EQ(block->floorRigidBodyId, 0u);
    // The height is kept even though no ceiling quad exists: 128 level units at 64 units to one
    // world unit give 2.
    EXPECT_EQ(block->ceilHeight, 2.0f);
    for (const vek::GridStageEdge<float>& edge : block->edges) {
        EXPECT_FALSE(edge.enabled);
    }
    EXPECT_EQ(scene.stage->getHBlocks(), 128u);
    EXPECT_EQ(scene.stage->getVBlocks(), 128u);
    EXPECT_EQ(scene.stage->getBlockWidth(), 1.0f);
    EXPECT_EQ(scene.stage->getBlockDepth(), 1.0f);

    const vek::IArrayOfObjects* collisions = scene.stage->getCollisionAttributes();
    ASSERT_NE(collisions, nullptr);
    // The whole stage shares one hull and one body, which is why the floor's collision and body
    // ids above are both 0, the index of the sole entry in each list.
    ASSERT_EQ(collisions->getSize(), 1u);
    auto* hullAttribute = dynamic_cast<const vek::ICollision3DAttribute<float>*>(collisions->get(0));
    // The cast gives null for an attribute of another type, so this has to stop the test before
    // the pointer is used.
    ASSERT_NE(hullAttribute, nullptr);
    EXPECT_STREQ(hullAttribute->getEventString().getData(), "StageHull");
    EXPECT_EQ(hullAttribute->getEventParent(), 0u);
    const vek::IArrayOfObjects* bodies = scene.stage->getRigidBodyAttributes();
    ASSERT_NE(bodies, nullptr);
    ASSERT_EQ(bodies->getSize(), 1u);
    auto* body = dynamic_cast<const vek::IRigidBody3DAttribute<float>*>(bodies->get(0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getFrictionCoefficient(), 1.0f);
    EXPECT_EQ(body->getRestitutionFactor(), 0.0f);
    // The stage is static: its body must not move, whatever hits it.
    EXPECT_TRUE(body->getInfiniteMass());
    EXPECT_TRUE(body->getImmovable());
    EXPECT_EQ(body->getExclusionGroup(), 0u);
}

// An import that yields no quad reports failure. The same level object is used for each attempt,
// so a failed import must also leave it fit for the next one.
TEST(GldLevelImportTest, ALevelWithoutGeometryFails)
{
    vek_test::GldSetup setup;
    GLDLevel level;
    Level closed = vek_test::gldRoomLevel();
    // Block 0 is the solid block, so filling the 128 x 128 grid with it leaves no open cell.
    closed.fill(0, 0, 128, 128, 0);
    EXPECT_FALSE(setup.import(level, closed));
    Level missing = vek_test::gldRoomLevel();
    missing.cell(4, 4) = 50;  // not a block: closed
    EXPECT_FALSE(setup.import(level, missing));
    Level empty;
    EXPECT_FALSE(setup.import(level, empty)) << "no blocks at all";
    // The lowest texture numbers still mean no floor and no wall.
    Level lowest = vek_test::gldRoomLevel();
    // The lowest value of a signed type has no positive counterpart in that type. Deriving a
    // material index from it must still end below zero rather than wrap round to a valid index.
    lowest.blocks[1].floorTexture = INT16_MIN;
    lowest.blocks[1].ceilingTexture = 0;
    lowest.sides[0].wallTexture = INT32_MIN;
    lowest.cell(4, 4) = 1;
    EXPECT_FALSE(setup.import(level, lowest));
    // The block and edge tables can be read although the import failed, which lets the derived
    // indices be checked directly.
    EXPECT_LT(level.m_blocks.getData()[1].floorMaterial, 0);
    EXPECT_LT(level.m_edges.getData()[0].wallMaterial, 0);
}

// Level data read from memory builds what its file builds, and fails where
// the file fails.
TEST(GldLevelImportTest, LevelDataInMemoryImportsAsItsFile)
{
    vek_test::GldSetup setup;
    Level closed = vek_test::gldRoomLevel();
    closed.fill(0, 0, 128, 128, 0);
    Level rooms = vek_test::gldRoomLevel();
    rooms.fill(10, 20, 4, 6, 1);
    rooms.fill(30, 40, 1, 1, 1);
    std::vector<uint8_t> badMagic;
    ASSERT_TRUE(gld_writer::levelData(rooms, badMagic, nullptr));
    // Flipping every bit of the first byte makes it differ whatever its value was. It must happen
    // before the case table is built, because the table copies the vector.
    badMagic[0] ^= 0xFF;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        bool imports;
    };
    // The first two entries get their data just below, by position, so their order here has to
    // match the indices 0 and 1 used there. The last entry stays empty on purpose.
    std::vector<Case> cases = {{"rooms", {}, true}, {"no geometry", {}, false}, {"bad magic", badMagic, false},
                               {"empty", {}, false}};
    ASSERT_TRUE(gld_writer::levelData(rooms, cases[0].data, nullptr));
    ASSERT_TRUE(gld_writer::levelData(closed, cases[1].data, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLDLevel fromFile;
        // The file route wraps the same bytes in a packed level file, so any difference from the
        // memory route comes from reading, not from the level.
        EXPECT_EQ(setup.importBytes(fromFile, gld_writer::levelFile(c.data, gld_writer::Packing::Greedy)), c.imports);
        const size_t fileTextures = setup.textures->getSize();
        // Both imports add to the same lists. Emptying them in between makes the second count
        // comparable with the first, for the failing cases as well.
        setup.resetLists();
        GLDLevel fromMemory;
        const vek::String path(setup.path("QRVS0006.GLD").c_str());
        EXPECT_EQ(fromMemory.importFromLevelData(path, c.data.data(), c.data.size(), setup.textures.get(),
                                                 setup.materials.get()) != 0,
                  c.imports);
        EXPECT_EQ(setup.textures->getSize(), fileTextures);
        // A refused level has no scene to compare; the result and the texture count are all that
        // can be checked.
        if (!c.imports) {
            continue;
        }
        GldScene file(fromFile);
        GldScene memory(fromMemory);
        EXPECT_EQ(memory.quadCount(), file.quadCount());
        EXPECT_EQ(memory.stage->getBlocks().getSize(), file.stage->getBlocks().getSize());
        // Has to stop on a difference, since the loop below indexes both grids with the size of
        // one.
        ASSERT_EQ(memory.stage->getGrid().getSize(), file.stage->getGrid().getSize());
        for (size_t cell = 0; cell < file.stage->getGrid().getSize(); ++cell) {
            ASSERT_EQ(memory.stage->getGrid().m_data[cell], file.stage->getGrid().m_data[cell]) << cell;
        }
        for (uint32_t k = 0; k < file.quadCount(); ++k) {
            for (uint32_t corner = 0; corner < 4; ++corner) {
                // Points are stored four to a quad in emission order, so equal points at equal
                // positions mean the same quads in the same order.
                ASSERT_EQ(memory.hull->points.m_data[4 * k + corner], file.hull->points.m_data[4 * k + corner]);
            }
        }
    }
}

// A side gets its wall when the cell it faces is open. At the map's border the cell itself stands
// in for the missing neighbour, so an open border cell is walled toward the outside.
TEST(GldLevelImportTest, BorderCellsAndDoorsGetTheirWalls)
{
    vek_test::GldSetup setup;
    struct Case {
        const char* what;
        bool effect;
        uint32_t middle, lower, upper;
    };
    // Cell (0, 0): sides 2 and 3 face the cell itself, sides 0 and 1 closed blocks.
    for (const Case& c : {Case{"without an effect", false, 2, 0, 0}, Case{"with a door", true, 2, 2, 2}}) {
        Level data = vek_test::gldRoomLevel();
        data.blocks[1].ceilingTexture = 0;
        // Each wall part gets a material of its own to be counted by slice: lower walls join the
        // floor in slice 0, upper walls go to slice 1 and full walls stay in slice 2.
        data.sides[0].lowerTexture = 1;
        data.sides[0].upperTexture = 2;
        if (c.effect) {
            // The block's effect id matches the first number of the group below; that link is what
            // makes the block a door.
            data.blocks[1].effectId = 4;
            data.groups = {{{4, 5, 128, 50, 0}}};
        }
        data.cell(0, 0) = 1;
        GLDLevel level;
        ASSERT_TRUE(setup.import(level, data)) << c.what;
        GldScene scene(level);
        // Sides 2 and 3 give the two full walls with or without the door. Sides 0 and 1 face
        // closed blocks and give none.
        EXPECT_EQ(scene.sliceQuads(2), c.middle) << c.what;
        // One floor quad plus the lower walls. The cell is its own neighbour, so the heights are
        // equal and step walls appear just for the door, whose heights can change.
        EXPECT_EQ(scene.sliceQuads(0), 1 + c.lower) << c.what;
        EXPECT_EQ(scene.sliceQuads(1), c.upper) << c.what;
        const vek::GridStageBlock<float>* block = scene.stageBlock(0, 0);
        ASSERT_NE(block, nullptr);
        EXPECT_FALSE(block->edges[0].enabled);
        EXPECT_TRUE(block->edges[2].enabled && block->edges[2].middle && block->edges[3].middle) << c.what;
        EXPECT_EQ(bool(block->edges[3].low), c.effect) << c.what;
        EXPECT_EQ(block->edges[3].lowHeight, 0.0f);
        // Side 2 of cell (0, 0): P = (-e, -1 - e), Q = (-e, e), from floor 0 to ceiling 2.
        const uint32_t quad = scene.quadOf(2, 0);
        expectPoint(scene.point(quad, 0), -0.0001f, 0, -1.0001f, c.what);
        expectPoint(scene.point(quad, 2), -0.0001f, 2, 0.0001f, c.what);
        EXPECT_EQ(scene.uv(2, 0), (UV{{0, 2}, {1, 2}, {1, 0}, {0, 0}})) << "texture 64 x 64 over 128 units";
        if (c.effect) {
            // Quad 0 of this slice is the floor, so quad 1 is the first lower wall. Points 0 and 3
            // are the bottom and top of the same end, and they coincide while the door has not
            // moved.
            const uint32_t lower = scene.quadOf(0, 1);
            EXPECT_EQ(scene.point(lower, 0).y, scene.point(lower, 3).y) << "zero height";
        }
    }

    // A solid block's side facing an open cell is a wall too: with side 0
    // on the solid blocks, cells (0, 1) and (1, 0) wall off (0, 0).
    {
        Level data = vek_test::gldRoomLevel();
        // Sides 2 and 3 face the previous column and the previous row, so for cells (0, 1) and (1,
        // 0) these are the sides toward the open corner cell.
        data.blocks[0].sides[2] = data.blocks[0].sides[3] = 0;
        data.cell(0, 0) = 1;
        GLDLevel level;
        ASSERT_TRUE(setup.import(level, data));
        GldScene scene(level);
        EXPECT_EQ(scene.sliceQuads(2), 4u);
        // Two border walls, two walls of the solid neighbours, one floor and one ceiling.
        EXPECT_EQ(scene.quadCount(), 6u);
        // Cells are visited row by row: the walls of cell (0, 0) come first as 0 and 1, then side
        // 2 of cell (0, 1) as 2. Its x is 1 - 0.0001.
        const uint32_t solidWall = scene.quadOf(2, 2);
        expectPoint(scene.point(solidWall, 0), 0.9999f, 0, -1.0001f, "side 2 of cell (0, 1)");
        const vek::GridStageBlock<float>* block = scene.stageBlock(0, 1);
        ASSERT_NE(block, nullptr);
        // A solid cell gets a stage block for its wall alone, without a floor.
        EXPECT_FALSE(block->floor);
        EXPECT_TRUE(block->edges[2].middle);
    }

    // Two open neighbours of equal heights: step walls only with a door.
    for (bool door : {false, true}) {
        Level data = vek_test::gldRoomLevel();
        data.sides[0].wallTexture = 0;
        // The copy is taken before the effect is set, so in the door case block 2 is a door and
        // block 1 is not.
        data.blocks.push_back(data.blocks[1]);
        if (door) {
            data.blocks[2].effectId = 9;
            data.groups = {{{9, 5, 128, 50, 0}}};
        }
        data.cell(20, 20) = 1;
        data.cell(20, 21) = 2;
        GLDLevel level;
        ASSERT_TRUE(setup.import(level, data));
        GldScene scene(level);
        // Each cell: floor, ceiling; with the door a lower and an upper wall on the shared side.
        EXPECT_EQ(scene.quadCount(), door ? 8u : 4u) << door;
        // Cell (20, 20) holds the plain block, yet its side toward the door gets a step wall too:
        // a door on either side of the shared edge is enough.
        EXPECT_EQ(bool(scene.stageBlock(20, 20)->edges[0].low), door);
        EXPECT_EQ(bool(scene.stageBlock(20, 21)->edges[2].high), door);
        EXPECT_FALSE(scene.stageBlock(20, 20)->edges[0].middle);
    }
}

// Where two open cells differ in height, the cell with the higher floor or lower ceiling carries
// the visible step. The cases run with both edge flag bits clear and both set, which moves the
// origin of v.
TEST(GldLevelImportTest, StepWallsHangBetweenFloorsWithTheirTextureOrigins)
{
    vek_test::GldSetup setup;
    for (uint16_t flags : {uint16_t(0), uint16_t(3)}) {
        Level data = vek_test::gldRoomLevel();
        data.sides[0].wallTexture = 0;
        data.sides[0].lowerTexture = 1;
        data.sides[0].upperTexture = 1;
        data.sides[0].edgeFlags = flags;
        // Block 1: floor 64, ceiling 192; block 2: floor 0, ceiling 256 (lower and higher).
        data.blocks[1].floorHeight = 64;
        data.blocks[1].ceilingHeight = 192;
        data.blocks.push_back(data.blocks[1]);
        data.blocks[2].floorHeight = 0;
        data.blocks[2].ceilingHeight = 256;
        data.cell(30, 30) = 1;
        data.cell(30, 31) = 2;
        GLDLevel level;
        ASSERT_TRUE(setup.import(level, data));
        GldScene scene(level);
        // Cell (30, 30): floor, ceiling, lower and upper on side 0; cell (30, 31): floor,
        // ceiling, and on side 2 a zero-height lower wall and a zero-height upper wall.
        ASSERT_EQ(scene.sliceQuads(0), 6u);
        // Slice 0 holds, in order, the floor, lower and upper wall of cell (30, 30) and then the
        // same three of cell (30, 31). The ceilings lie in another slice.
        const uint32_t lower = scene.quadOf(0, 1);
        const uint32_t upper = scene.quadOf(0, 2);
        EXPECT_EQ(scene.point(lower, 0).y, 0.0f);
        EXPECT_EQ(scene.point(lower, 3).y, 1.0f);
        // The upper wall spans from this cell's ceiling, 192 / 64 = 3, to the neighbour's, 256 /
        // 64 = 4.
        EXPECT_EQ(scene.point(upper, 0).y, 3.0f);
        EXPECT_EQ(scene.point(upper, 3).y, 4.0f);
        // v = (origin - y) / 64: lower origin 64 (0 with bit 1), upper origin 0 (192 with bit 0).
        if (flags == 0) {
            EXPECT_EQ(scene.uv(0, 1), (UV{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
            EXPECT_EQ(scene.uv(0, 2), (UV{{0, -3}, {1, -3}, {1, -4}, {0, -4}}));
        } else {
            EXPECT_EQ(scene.uv(0, 1), (UV{{0, 0}, {1, 0}, {1, -1}, {0, -1}}));
            EXPECT_EQ(scene.uv(0, 2), (UV{{0, 0}, {1, 0}, {1, -1}, {0, -1}}));
        }
        const vek::GridStageBlock<float>* block = scene.stageBlock(30, 30);
        // Edge heights are relative to the cell's own: the neighbour's floor 0 less the own floor
        // 1 is -1, and the neighbour's ceiling 4 less the own ceiling 3 is 1.
        EXPECT_EQ(block->edges[0].lowHeight, -1.0f);
        EXPECT_EQ(block->edges[0].highHeight, 1.0f);
        EXPECT_EQ(block->floorHeight, 1.0f);
        EXPECT_EQ(block->ceilHeight, 3.0f);
        // Fifth quad of the slice: the lower wall of cell (30, 31). Its neighbour's floor is
        // higher, so the wall is held to zero height at its own floor.
        const uint32_t raised = scene.quadOf(0, 4);
        EXPECT_EQ(scene.point(raised, 0).y, 0.0f);
        EXPECT_EQ(scene.point(raised, 3).y, 0.0f);
        const vek::GridStageBlock<float>* neighbour = scene.stageBlock(30, 31);
        // The plain difference would be 1 - 0 = 1, but a low edge does not rise above the own
        // floor, so it is held to 0. The high edge, 3 - 4 = -1, is held to 0 likewise.
        EXPECT_EQ(neighbour->edges[2].lowHeight, 0.0f) << "the neighbour's floor is higher";
        EXPECT_EQ(neighbour->edges[2].highHeight, 0.0f);
    }
}

TEST(GldLevelImportTest, LiquidFloorsSwitchWallsAndIndicesOutsideTheTables)
{
    vek_test::GldSetup setup;
    const std::string shaders = setup.folder() + "Shaders";
    // Both shader files must exist before the import, as a liquid without them stays a plain
    // texture. The file name is the material's name in lower case.
    ASSERT_EQ(mkdir(shaders.c_str(), 0700), 0);
    ASSERT_TRUE(gld_writer::writeBytes(shaders + "/blob_common.glsl", {'c', ';'}));
    ASSERT_TRUE(gld_writer::writeBytes(shaders + "/blob01_1.glsl", {'o', ';'}));

    Level data = vek_test::gldRoomLevel();
    data.materials = {"Blob01_1", "Swtc03_1", "WALL"};
    data.blocks[1].ceilingTexture = 1;  // the liquid on the ceiling too
    data.sides[0].wallTexture = 2;      // the switch
    // The open cell's own sides face closed cells and give no walls, so the switch texture has to
    // hang on the sides of the solid block around it.
    data.blocks[0].sides[0] = data.blocks[0].sides[1] = data.blocks[0].sides[2] = data.blocks[0].sides[3] = 0;
    data.cell(10, 10) = 1;
    vek_test::gldTextureRequests().sizes["Swtc03_1.png"] = {128, 64};
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, data)) << setup.logText();
    EXPECT_EQ(level.m_switchMaterial, 1);
    GldScene scene(level);
    // Using row and column as coordinates lets the pattern run on from one liquid cell to the
    // next: here both go from 10 to 11.
    EXPECT_EQ(scene.uv(0, 0), (UV{{10, 10}, {10, 11}, {11, 11}, {11, 10}})) << "liquid floor: cell coordinates";
    EXPECT_EQ(scene.uv(0, 1), (UV{{1, 0}, {1, 1}, {0, 1}, {0, 0}})) << "liquid ceiling: fixed";
    // The solid neighbours' walls: the switch texture (128 x 64) counts as
    // 64 wide, one repeat per 64 units.
    ASSERT_EQ(scene.sliceQuads(1), 4u);
    // A wall of 64 units covers half of the 128 wide texture, so u ends at 0.5. The height of 128
    // units over 64 gives v = 2.
    EXPECT_EQ(scene.uv(1, 0), (UV{{0, 2}, {0.5f, 2}, {0.5f, 0}, {0, 0}}));

    // Without a switch texture material 0's walls keep full-width coordinates.
    data.materials = {"WALL", "CEIL", "FLOOR"};
    data.sides[0].wallTexture = 1;
    data.blocks[1].floorTexture = 3;
    data.blocks[1].ceilingTexture = 2;
    ASSERT_TRUE(setup.import(level, data));
    EXPECT_EQ(level.m_switchMaterial, -1);
    EXPECT_EQ(GldScene(level).uv(0, 0), (UV{{0, 2}, {1, 2}, {1, 0}, {0, 0}}));

    // Indices outside the tables: a cell naming a missing block is closed (its
    // neighbour gets no wall toward it), a side index outside the side table
    // gives no walls, a texture number past the material count no quad.
    Level odd = vek_test::gldRoomLevel();
    odd.blocks.push_back(odd.blocks[1]);
    odd.blocks[2].sides[1] = 99;
    odd.blocks[2].sides[3] = -2;
    // Number 9 means material 8, while the level has three.
    odd.blocks[2].ceilingTexture = 9;
    odd.cell(50, 50) = 2;
    // This cell is open, so side 1 of cell (50, 50) would get a wall; the index 99 is what
    // prevents it.
    odd.cell(51, 50) = 1;
    // Open as well, and side 2 has a valid index: the wall expected there shows that the other
    // sides fail for their own reasons.
    odd.cell(50, 49) = 1;
    odd.cell(50, 51) = 77;
    ASSERT_TRUE(setup.import(level, odd)) << setup.logText();
    GldScene oddScene(level);
    const vek::GridStageBlock<float>* block = oddScene.stageBlock(50, 50);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->ceil);
    EXPECT_FALSE(block->edges[0].enabled) << "toward the missing block";
    EXPECT_FALSE(block->edges[1].enabled) << "side index 99";
    EXPECT_FALSE(block->edges[3].enabled) << "side index -2";
    EXPECT_TRUE(block->edges[2].middle);
    EXPECT_EQ(oddScene.stageBlock(50, 51), nullptr);
    // The three open cells are the whole stage; the cell naming block 77 counts as closed and gets
    // no entry.
    EXPECT_EQ(oddScene.stage->getBlocks().getSize(), 3u);
}

// 40 rooms of 3 x 3 cells with raised floors, lower ceilings, doors between
// them and lights; every invariant of the scene checked.
TEST(GldLevelImportTest, AManyRoomLevelKeepsItsInvariants)
{
    vek_test::GldSetup setup;
    Level data = vek_test::gldRoomLevel();
    data.materials = {"FLOOR", "CEIL", "WALL", "STEP"};
    data.sides[0].lowerTexture = 4;
    data.sides[0].upperTexture = 4;
    for (int room = 0; room < 40; ++room) {
        gld_writer::Block block = data.blocks[1];
        // Floors run from 0 to 64 units and ceilings from 128 to 192, so each room stays open
        // while its heights differ from those of the corridors.
        block.floorHeight = int16_t((room % 5) * 16);
        block.ceilingHeight = int16_t(128 + (room % 3) * 32);
        block.light = int8_t(room * 3 - 60);
        data.blocks.push_back(block);
        // Eight rooms to a row, five cells apart: room 9 starts at row 7, column 7, and covers
        // three cells each way, which leaves two columns for the corridor.
        const uint32_t row = 2 + (room / 8) * 5;
        const uint32_t column = 2 + (room % 8) * 5;
        // Blocks 0 and 1 come from the base level, so room n uses block 2 + n.
        data.fill(row, column, 3, 3, int16_t(2 + room));
        if (room % 8 != 7) {
            data.cell(row + 1, column + 3) = 1;  // a corridor cell toward the next room
            data.cell(row + 1, column + 4) = 1;
        }
    }
    // Set after the loop because each room's block was copied from block 1. Set earlier, it would
    // turn the rooms into doors as well as the corridors.
    data.blocks[1].effectId = 1;
    data.groups = {{{1, 5, 128, 50, 0}}};
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, data)) << setup.logText();
    GldScene scene(level);
    uint32_t sliceTotal = 0;
    // Marks the quads already found in a slice. No quad seen twice, together with the total below,
    // proves that each quad lies in exactly one slice.
    std::vector<bool> seen(scene.quadCount(), false);
    for (uint32_t m = 0; m < 4; ++m) {
        const vek::IMeshSlice3D<float>* slice = scene.slice(m);
        const uint32_t quads = scene.sliceQuads(m);
        sliceTotal += quads;
        EXPECT_EQ(slice->getNumberOfVertices(), 4 * quads);
        EXPECT_EQ(slice->getGraphicsAttributeID(), m);
        uint32_t previous = 0;
        for (uint32_t k = 0; k < quads; ++k) {
            const uint32_t quad = scene.quadOf(m, k);
            ASSERT_LT(quad, scene.quadCount());
            EXPECT_FALSE(seen[quad]);
            seen[quad] = true;
            EXPECT_TRUE(k == 0 || quad > previous) << "slice quads follow the emission order";
            previous = quad;
            for (uint32_t corner = 0; corner < 4; ++corner) {
                // A slice names points of the whole mesh: its k-th quad uses the four consecutive
                // points of the mesh quad it stands for.
                EXPECT_EQ(slice->getVertices()[4 * k + corner], 4 * quad + corner);
            }
        }
    }
    EXPECT_EQ(sliceTotal, scene.quadCount());
    EXPECT_EQ(scene.hull->points.getSize(), 4u * scene.quadCount());
    for (size_t k = 0; k < scene.hull->points.getSize(); ++k) {
        const vek::Vector3<float>& p = scene.hull->points.m_data[k];
        // The slack of 0.001 leaves room for walls moved 0.0001 past the map's border. Heights
        // stay within 0 to 4 world units.
        EXPECT_TRUE(p.x > -0.001f && p.x < 128.001f && p.z < 0.001f && p.z > -128.001f && p.y >= 0 && p.y <= 4);
    }
    // Stage numbers follow the visiting order, one per cell with geometry.
    uint32_t expected = 0;
    for (uint32_t cell = 0; cell < 16384; ++cell) {
        const uint32_t number = scene.stage->getGrid().m_data[cell];
        if (number != 0) {
            // Walking the grid row by row must meet 1, 2, 3 and so on without gaps; cells holding
            // 0 are skipped.
            EXPECT_EQ(number, ++expected);
        }
    }
    // Forty rooms of nine cells make 360. The five rows have seven corridors each of two cells, 70
    // more, as the last room of a row has none: 430 in all.
    EXPECT_EQ(expected, 40u * 9u + 7u * 5u * 2u);
    EXPECT_EQ(scene.stage->getBlocks().getSize(), expected);
    EXPECT_EQ(setup.materials->getSize(), 4u);
    EXPECT_EQ(setup.textures->getSize(), 4u);
}

}  // namespace test_gld_level_import
