// The demo levels: every level imports through the game's own texture
// loader over the generated textures and shaders without a warning, starts
// the player on an open cell, and reaches its exit; level 1 holds what the
// end-to-end tests rely on; an independent reader agrees on level 1; the
// plan's route refuses what cannot be walked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "game/level/quorvantis_gld_grid.h"
#include "game/level/vek_test_gld_level.h"
#include "game/loaders/quorvantis_texture_loader.h"
#include "game/play/quorvantis_play_step.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_level_table.h"
#include "tools/demo_data/quorvantis_demo_level_textures.h"
#include "vek_test_built_files.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "tests/tools/demo_data/vek_test_refusal_plan.h"

namespace test_demo_levels {

using namespace quorvantis::demo;
using vek_test::TemporaryDirectory;

// The level files alone, written once for the suite.
class DemoLevelsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_tree = new TemporaryDirectory("vek_demo_levels");
        vek_test::GldSetup setup;  // the picture module
        std::vector<DemoFile> files;
        addLevelFiles(files);
        Lettering lettering;
        for (const DemoFile& file : files) {
            const std::string path = s_tree->directory() + file.m_path;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            s_written = file.m_write(path, lettering) && s_written;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_tree;
        s_tree = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_written); }

    static std::string levelPath(uint32_t p_level)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "gfx/QRVS%04u.GLD", p_level + 5);
        return s_tree->directory() + name;
    }

    static inline TemporaryDirectory* s_tree = nullptr;
    static inline bool s_written = true;
};

uint32_t groupTypes(const LevelPlan& p_plan, uint8_t p_group, uint16_t p_type)
{
    uint32_t count = 0;
    if (p_group >= 1 && p_group <= p_plan.groups().size()) {
        for (const PlanEffect& e : p_plan.groups()[p_group - 1]) {
            count += e.type == p_type ? 1 : 0;
        }
    }
    return count;
}

TEST_F(DemoLevelsTest, EveryLevelImportsWithItsTexturesAndShaders)
{
    vek_test::GldSetup setup;
    GLDLevel::setTextureLoader(nullptr);  // the game's loader over the files
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        for (const std::string& name : plan.textures()) {
            EXPECT_LE(name.size(), 8u);
            EXPECT_EQ(name.find('/'), std::string::npos);
            EXPECT_TRUE(std::filesystem::is_regular_file(s_tree->directory() + "gfx/textures/" + name + ".png"))
                << name;
        }
        GLDLevel level;
        ASSERT_TRUE(setup.importFile(level, levelPath(n))) << setup.logText();
        EXPECT_EQ(level.m_skyNumber, demoLevelWorld(n));
        EXPECT_GE(level.m_switchMaterial, 0);
        EXPECT_EQ(level.m_shaderMaterials.getSize(), n == 1 ? 0u : 1u) << "the liquid got its shader";
        // The player start as the level loading checks it.
        const GLDMapObject* start = nullptr;
        for (uint64_t k = 0; k < level.m_objects.getSize() && start == nullptr; ++k) {
            start = level.m_objects.m_data[k].kind == 0 ? &level.m_objects.m_data[k] : nullptr;
        }
        ASSERT_NE(start, nullptr);
        EXPECT_LE(start->positionX, 8191);
        EXPECT_LE(start->positionZ, 8191);
        const uint32_t cell = (start->positionZ / 64u) * 128u + start->positionX / 64u;
        EXPECT_NE(gldOpenBlock(level, cell), nullptr);
        EXPECT_EQ(start->heading & 2047u, 0u);
        // The route walks through passages of the imported grid.
        PlanRoute route;
        std::string error;
        ASSERT_TRUE(plan.route(route, &error)) << error;
        for (size_t k = 1; k < route.waypoints.size(); ++k) {
            const uint32_t from = route.waypoints[k - 1].row * 128 + route.waypoints[k - 1].column;
            const uint32_t to = route.waypoints[k].row * 128 + route.waypoints[k].column;
            bool passage = false;
            for (uint32_t side = 0; side < 4; ++side) {
                passage = passage || (gldNeighbourCell(from, side) == to && gldHasPassage(level, from, side));
            }
            const PlanTouch& before = route.waypoints[k - 1];
            const PlanEffect* teleport = plan.effect(plan.cell(before.row, before.column).effectId);
            EXPECT_TRUE(passage || (teleport != nullptr && teleport->type == PLAN_TELEPORT)) << k;
        }
        const PlanTouch& exit = route.touches.back();
        EXPECT_EQ(groupTypes(plan, plan.cell(exit.row, exit.column).triggerGroup, PLAN_END_LEVEL), 1u);
        const GLDMapBlock* exitBlock = gldBlockOfCell(level, exit.row * 128 + exit.column);
        ASSERT_NE(exitBlock, nullptr);
        EXPECT_NE(exitBlock->triggerSides & (16u << exit.side), 0u);
        if (n >= 2) {
            // Doors of the three kinds the switch tester opens, a lift, lights, a key.
            std::set<uint16_t> types;
            for (const auto& group : plan.groups()) {
                for (const PlanEffect& e : group) {
                    types.insert(e.type);
                }
            }
            EXPECT_TRUE(types.count(PLAN_LIFT_UP) + types.count(PLAN_LIFT_DOWN) > 0);
            EXPECT_TRUE(types.count(PLAN_LINKED_LIGHT) > 0 && types.count(PLAN_BLINKING_LIGHT) > 0);
            bool locked = false;
            bool enemy = false;
            for (const auto& group : plan.groups()) {
                for (const PlanEffect& e : group) {
                    locked = locked || e.requiredKey != 0;
                }
            }
            for (const PlanObject& object : plan.objects()) {
                enemy = enemy || isEnemyKind(object.kind);
            }
            EXPECT_TRUE(locked && enemy);
            bool keyOnRoute = false;
            for (const PlanObject& pickup : route.pickups) {
                keyOnRoute = keyOnRoute || pickup.kind.compare(0, 3, "KEY") == 0;
            }
            EXPECT_TRUE(keyOnRoute) << "the locked door's key is fetched on the way";
        }
    }
    EXPECT_EQ(setup.countInLog("WARN"), 0u) << setup.logText();
}

// Every supply terminal is a screen set in a wall: open only toward the cell
// in front, its side there a wall of the world's screen texture, that cell
// lit brighter than the rooms; from it, facing the screen, the game finds
// the terminal to use (its prompt), and turned away it does not.
TEST_F(DemoLevelsTest, EveryTerminalShowsItsScreenToTheCellItIsUsedFrom)
{
    vek_test::GldSetup setup;
    GLDLevel::setTextureLoader(nullptr);
    const float yaws[4] = {-90.0f, 180.0f, 90.0f, 0.0f};  // facing column + 1, row + 1, column - 1, row - 1
    uint32_t terminals = 0;
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const std::vector<std::string> materials = plan.textures();
        GLDLevel level;
        ASSERT_TRUE(setup.importFile(level, levelPath(n))) << setup.logText();
        for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
            const GLDMapBlock* block = gldOpenBlock(level, cell);
            if (block == nullptr || groupTypes(plan, block->triggerGroup, PLAN_TERMINAL) == 0) {
                continue;
            }
            ++terminals;
            uint32_t fronts = 0;
            for (uint32_t side = 0; side < 4; ++side) {
                const uint32_t front = gldNeighbourCell(cell, side);
                const GLDMapBlock* open = gldOpenBlock(level, front);
                if (open == nullptr) {
                    continue;
                }
                ++fronts;
                ASSERT_NE(block->triggerSides & (16u << side), 0u) << "the switch faces the cell in front";
                ASSERT_LT(uint32_t(block->sideEdges[side]), level.m_edges.getSize());
                const int32_t wall = level.m_edges.m_data[block->sideEdges[side]].wallMaterial;
                ASSERT_GE(wall, 0);
                EXPECT_EQ(materials.at(size_t(wall)), worldTexture(demoLevelWorld(n), WORLD_SCREEN));
                EXPECT_LE(int32_t(open->baseLight), kPlanDarkestLight - 16) << "lit";
                const vek::Vector3<float> standing(float(front % 128) + 0.5f, open->baseFloorHeight / 64.0f + 0.5f,
                                                   -(float(front / 128) + 0.5f));
                const uint32_t toward = gldOppositeDirection(side);
                const quorvantis::UseTarget target = quorvantis::findUseTarget(&level, standing, yaws[toward]);
                EXPECT_TRUE(target.m_present);
                EXPECT_EQ(target.m_cell, cell);
                EXPECT_EQ(target.m_flag, 1u);
                EXPECT_FALSE(quorvantis::findUseTarget(&level, standing, yaws[side]).m_present);
            }
            EXPECT_EQ(fronts, 1u) << "set in a wall";
        }
    }
    EXPECT_EQ(terminals, 7u) << "level 1 and every third";
}

// Level 1 as the end-to-end tests walk it.
TEST_F(DemoLevelsTest, LevelOneHoldsItsFixedLayout)
{
    const LevelPlan plan = demoLevelPlan(1);
    const PlanObject& start = plan.objects().front();
    ASSERT_TRUE(start.kind.empty());
    EXPECT_EQ(start.heading, 0u);
    auto objectAt = [&](const std::string& p_kind) -> const PlanObject* {
        for (const PlanObject& object : plan.objects()) {
            if (object.kind == p_kind) {
                return &object;
            }
        }
        return nullptr;
    };
    const PlanObject* health = objectAt("HLTH");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->row + 2, start.row);
    EXPECT_EQ(health->column, start.column);
    for (const char* kind : {"CRD1", "CRD4", "KEYG"}) {
        EXPECT_NE(objectAt(kind), nullptr) << kind;
    }
    // The start room: 8 x 10 open cells of one height around the start.
    uint32_t roomCells = 0;
    for (uint32_t r = 100; r < 110; ++r) {
        for (uint32_t c = 60; c < 68; ++c) {
            roomCells += plan.isOpen(r, c) ? 1 : 0;
        }
    }
    EXPECT_EQ(roomCells, 80u);
    EXPECT_FALSE(plan.isOpen(99, 60) || plan.isOpen(110, 60) || plan.isOpen(100, 59) || plan.isOpen(100, 68));
    // Straight ahead: the corridor with one step of 16 up, then the switch.
    int16_t steps = 0;
    uint32_t row = start.row;
    while (plan.isOpen(row - 1, start.column)) {
        const int16_t rise = int16_t(plan.cell(row - 1, start.column).floorHeight - plan.cell(row, start.column).floorHeight);
        steps = int16_t(steps + rise);
        --row;
    }
    EXPECT_EQ(steps, 16);
    const PlanCell& exit = plan.cell(row - 1, start.column);
    EXPECT_EQ(exit.walls[1], "Swtc03_1");
    EXPECT_EQ(exit.switchSides, 1u << 1);
    EXPECT_EQ(groupTypes(plan, exit.triggerGroup, PLAN_END_LEVEL), 1u);
    // Off the path: terminal, teleport, damage floor, sky, the green door.
    bool terminal = false;
    bool teleport = false;
    bool damage = false;
    bool sky = false;
    bool greenDoor = false;
    for (uint32_t r = 0; r < kPlanSide; ++r) {
        for (uint32_t c = 0; c < kPlanSide; ++c) {
            const PlanCell& cell = plan.cell(r, c);
            // The terminal is set in the east wall, its screen and its
            // switch toward the room.
            if (groupTypes(plan, cell.triggerGroup, PLAN_TERMINAL) != 0) {
                const PlanEffect& e = plan.groups()[cell.triggerGroup - 1].front();
                terminal = e.high == 1 && c == 68 && plan.isOpen(r, 67) && cell.switchSides == 4u &&
                           cell.walls[2] == worldTexture(1, WORLD_SCREEN);
            }
            // The teleport's two halves hold the destination column (H) and
            // row (L) in cells, not file units: here a cell of the sky yard.
            if (const PlanEffect* e = plan.effect(cell.effectId); e != nullptr && e->type == PLAN_TELEPORT) {
                teleport = plan.isOpen(e->low, e->high) && plan.cell(e->low, e->high).sky && e->high < 128 &&
                           e->low < 128 && cell.triggerGroup != 0 && cell.switchSides == 0 &&
                           groupTypes(plan, cell.triggerGroup, PLAN_TELEPORT) == 1;
            }
            if (const PlanEffect* e = plan.effect(cell.effectId); e != nullptr && e->type == PLAN_DOOR) {
                greenDoor = e->requiredKey == 1;
            }
            damage = damage || (cell.damageClass == 1 && plan.isOpen(r, c));
            sky = sky || (cell.sky && cell.ceiling == "Sky01");
        }
    }
    EXPECT_TRUE(terminal && teleport && damage && sky && greenDoor);
    PlanRoute route;
    std::string error;
    ASSERT_TRUE(plan.route(route, &error)) << error;
    EXPECT_EQ(route.pickups.front().kind, "HLTH");
    EXPECT_EQ(route.waypoints.size(), size_t(start.row - row + 1));
}

// The Python reader, written from the file layout alone, reads what the
// plan stored.
TEST_F(DemoLevelsTest, AnIndependentReaderAgreesOnLevelOne)
{
    TemporaryDirectory output("vek_demo_reader");
    const vek_test::ToolResult result = vek_test::runTool(
        {"/usr/bin/python3", vek_test::getBuiltFile(VEK_TEST_GLD_READER), levelPath(1)}, output);
    ASSERT_EQ(result.m_status, 0) << result.m_output;
    gld_writer::Level level;
    ASSERT_TRUE(demoLevelPlan(1).build(level, nullptr));
    size_t effects = 0;
    for (const auto& group : level.groups) {
        effects += group.size();
    }
    uint64_t checksum = 0;
    for (size_t k = 0; k < level.grid.size(); ++k) {
        checksum = (checksum + uint64_t(std::abs(int32_t(level.grid[k]))) * (k + 1)) % (uint64_t(1) << 32);
    }
    std::ostringstream expected;
    expected << "magic 4C474C44\ncounts " << level.blocks.size() << ' ' << level.sides.size() << ' '
             << level.groups.size() << ' ' << effects << ' ' << level.materials.size() << ' ' << level.kinds.size()
             << ' ' << level.objects.size() << "\ngrid " << checksum << '\n';
    for (const std::string& name : level.materials) {
        expected << "material " << name << '\n';
    }
    for (const std::string& name : level.kinds) {
        expected << "kind " << name << '\n';
    }
    for (const gld_writer::Object& o : level.objects) {
        expected << "object " << o.kind << ' ' << o.x << ' ' << o.z << ' ' << o.heading << ' ' << int(o.extra1) << ' '
                 << int(o.extra2) << '\n';
    }
    EXPECT_EQ(result.m_output, expected.str());
    // The game's import reads the same counts.
    vek_test::GldSetup setup;
    GLDLevel imported;
    ASSERT_TRUE(setup.importFile(imported, levelPath(1)));
    EXPECT_EQ(imported.m_blocks.getSize(), level.blocks.size());
    EXPECT_EQ(imported.m_edges.getSize(), level.sides.size());
    EXPECT_EQ(imported.m_objects.getSize(), level.objects.size());
    EXPECT_EQ(imported.m_objectKindNames.getSize(), level.kinds.size());
    EXPECT_EQ(imported.m_effects.getSize(), effects);
}

// The route opens a locked door only with its key, passes no wall and
// climbs no step above the limit.
TEST(DemoLevelPlanTest, TheRouteRefusesWhatCannotBeWalked)
{
    struct Case {
        const char* name;
        uint8_t key;         // the door's key
        bool keyInRoom;      // the key lies in the start room
        int16_t corridorFloor;  // the floor of the corridor past the door
        bool wall;           // a wall across the corridor
        bool reachable;
    };
    const Case cases[] = {
        {"open door", 0, false, 0, false, true},
        {"locked, key at hand", 3, true, 0, false, true},
        {"locked, no key", 3, false, 0, false, false},
        {"step of 24", 0, false, 24, false, true},
        {"step of 32", 0, false, 32, false, false},
        {"wall across", 0, false, 0, true, false},
    };
    for (const Case& c : cases) {
        LevelPlan plan = vek_test::refusalPlan(c.key, c.keyInRoom, c.corridorFloor, 128, c.wall);
        PlanRoute route;
        std::string error;
        EXPECT_EQ(plan.route(route, &error), c.reachable) << c.name;
        if (c.reachable) {
            EXPECT_EQ(route.touches.size(), 2u) << c.name;
            EXPECT_EQ(route.touches.front().row, 10u);
            EXPECT_EQ(route.touches.front().column, 15u);
            EXPECT_EQ(route.touches.front().side, 2u);
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

}  // namespace test_demo_levels
