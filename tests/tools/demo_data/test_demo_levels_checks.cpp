// The demo levels' checks: the committed level table is what the generator
// makes now and each row tells what the level file holds; the twenty levels
// together place every enemy, pickup, key, door and effect, damage class
// and liquid, harder level by level; no reachable cell is too dark to see
// an enemy in; and a grid walk over each file read back leads from the
// start through its keys and doors to the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/level/quorvantis_gld_effects.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/vek_test_gld_level.h"
#include "game/play/quorvantis_pickup_table.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_level_table.h"
#include "tests/tools/demo_data/vek_test_gld_walk.h"
#include "tests/tools/demo_data/vek_test_refusal_plan.h"

namespace test_demo_levels_checks {

using namespace quorvantis::demo;

std::string readText(const std::string& p_path)
{
    std::ifstream file(p_path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The contents table's rows of the committed docs/levels.md by level (the
// tables under the headings after it apart).
std::map<uint32_t, std::string> committedRows()
{
    std::map<uint32_t, std::string> rows;
    std::istringstream lines(readText(VEK_TEST_LEVEL_TABLE));
    for (std::string line; std::getline(lines, line) && line.compare(0, 3, "## ") != 0;) {
        unsigned level = 0;
        if (std::sscanf(line.c_str(), "| %u |", &level) == 1) {
            rows[level] = line;
        }
    }
    return rows;
}

// The plan's level file read back through the game's import.
class ImportedLevel {
public:
    ImportedLevel(vek_test::GldSetup& p_setup, const LevelPlan& p_plan, const std::string& p_name)
    {
        std::string error;
        const std::string path = p_setup.path(p_name);
        m_written = p_plan.write(path, &error);
        EXPECT_TRUE(m_written) << error;
        m_imported = m_written && p_setup.importFile(m_level, path);
    }
    bool ok() const { return m_written && m_imported; }
    GLDLevel& level() { return m_level; }

private:
    GLDLevel m_level;
    bool m_written = false;
    bool m_imported = false;
};

// What the imported level holds, counted from its blocks, effects and
// objects (liquid names from the plan's material order).
LevelContents importedContents(const GLDLevel& p_level, const std::vector<std::string>& p_materials)
{
    LevelContents contents;
    const char* const keys[4] = {"KEYG", "KEYY", "KEYR", "KEYB"};
    for (uint64_t k = 0; k < p_level.m_objects.getSize(); ++k) {
        const GLDMapObject& object = p_level.m_objects.m_data[k];
        if (object.kind == 0 || object.kind > p_level.m_objectKindNames.getSize()) {
            continue;
        }
        const vek::String& name = p_level.m_objectKindNames.m_data[object.kind - 1];
        const std::string code(name.getData() != nullptr ? name.getData() : "");
        bool key = false;
        for (uint8_t n = 0; n < 4; ++n) {
            if (code == keys[n]) {
                contents.keys.insert(uint8_t(n + 1));
                key = true;
            }
        }
        if (!key) {
            ++(isEnemyKind(code) ? contents.enemies : contents.pickups)[code];
        }
    }
    for (auto it = p_level.m_effects.begin(); it != p_level.m_effects.end(); ++it) {
        const uint16_t type = uint16_t(it->m_second->type);
        (gldIsDoorGroup(type) ? contents.doorTypes : contents.effectTypes).insert(type);
    }
    bool first = true;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const GLDMapBlock* block = gldOpenBlock(p_level, cell);
        if (block == nullptr) {
            continue;
        }
        contents.skyCells += block->ceilingMaterial < -1 ? 1 : 0;
        if (p_level.isLiquidFloor(block) && size_t(block->floorMaterial) < p_materials.size()) {
            ++contents.liquids[p_materials[size_t(block->floorMaterial)]];
        }
        if ((block->triggerSides & 3u) != 0) {
            ++contents.damage[uint8_t(block->triggerSides & 3u)];
        }
        const int32_t light = int32_t(block->baseLight);
        int32_t dimmest = light;
        if (block->effect != nullptr && block->effect->type == EFFECT_TYPE_BLINKING_LIGHTS) {
            dimmest = std::max(dimmest, int32_t(block->effect->lightLevel));
        }
        if (block->lightEffect != nullptr && block->lightEffect->type == EFFECT_TYPE_LINKED_LIGHT) {
            dimmest = std::max(dimmest, light - int32_t(block->lightEffect->lightLevel));
        }
        contents.brightestLight = first ? light : std::min(contents.brightestLight, light);
        contents.darkestLight = first ? dimmest : std::max(contents.darkestLight, dimmest);
        first = false;
    }
    return contents;
}

TEST(DemoLevelTableTest, TheCommittedTableIsWhatTheGeneratorMakes)
{
    const std::string committed = readText(VEK_TEST_LEVEL_TABLE);
    EXPECT_TRUE(committed == demoLevelTable())
        << "docs/levels.md differs from the levels the generator makes: remake it with " << kLevelTableCommand;
    EXPECT_EQ(committed.substr(0, committed.find('\n')).find(kLevelTableCommand) != std::string::npos, true)
        << "the first line names the command that remakes the table";
}

// Each level file read back holds what its row of the committed table says,
// and the grid walk leads from its start through its keys to its exit.
TEST(DemoLevelFilesTest, EachFileHoldsItsTableRowAndIsWalkedToItsExit)
{
    const std::map<uint32_t, std::string> rows = committedRows();
    ASSERT_EQ(rows.size(), size_t(kDemoLevelCount));
    vek_test::GldSetup setup;
    double walkSeconds = 0.0;
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        ImportedLevel imported(setup, plan, "QRVS" + std::to_string(n + 5) + ".GLD");
        ASSERT_TRUE(imported.ok());
        EXPECT_EQ(levelTableRow(n, importedContents(imported.level(), plan.textures())), rows.at(n));
        const auto begin = std::chrono::steady_clock::now();
        const vek_test::GldWalk walk = vek_test::walkImportedLevel(imported.level());
        walkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ASSERT_TRUE(walk.m_reached) << walk.m_error;
        // The locked door of a grown level stands on the way: its key is in
        // hand at the exit.
        PlanRoute route;
        std::string error;
        ASSERT_TRUE(plan.route(route, &error)) << error;
        uint32_t lockedKeys = 0;
        for (const PlanTouch& touch : route.touches) {
            const PlanEffect* e = plan.effect(plan.cell(touch.row, touch.column).effectId);
            lockedKeys |= e != nullptr && e->requiredKey != 0 ? 1u << (e->requiredKey - 1) : 0u;
        }
        if (n >= 2) {
            EXPECT_NE(lockedKeys, 0u);
            EXPECT_EQ(walk.m_keysOnWay & lockedKeys, lockedKeys);
        }
    }
    std::printf("the walks of %u levels: %.1f ms\n", kDemoLevelCount, walkSeconds * 1000.0);
}

// The walk over a file read back refuses what the player cannot pass.
TEST(DemoLevelFilesTest, TheWalkRefusesWhatCannotBePassed)
{
    struct Case {
        const char* name;
        uint8_t key;      // the door's key
        bool keyInRoom;   // the key lies in the start room
        int16_t step;     // the floor of the far corridor
        int16_t ceiling;  // its clear height
        bool wall;        // a wall across the corridor
        bool reachable;
    };
    const Case cases[] = {
        {"open door", 0, false, 0, 128, false, true},
        {"locked, key at hand", 2, true, 0, 128, false, true},
        {"locked, no key", 2, false, 0, 128, false, false},
        {"step of 24", 0, false, 24, 128, false, true},
        {"step of 32", 0, false, 32, 128, false, false},
        {"too low to pass", 0, false, 0, 48, false, false},
        {"wall across", 0, false, 0, 128, true, false},
    };
    vek_test::GldSetup setup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlan plan = vek_test::refusalPlan(c.key, c.keyInRoom, c.step, c.ceiling, c.wall);
        ImportedLevel imported(setup, plan, "QRVS0006.GLD");
        ASSERT_TRUE(imported.ok());
        const vek_test::GldWalk walk = vek_test::walkImportedLevel(imported.level());
        EXPECT_EQ(walk.m_reached, c.reachable) << walk.m_error;
        if (c.reachable) {
            // Across the room to the corridor's four cells, by the key's corner.
            EXPECT_EQ(walk.m_cells, c.keyInRoom ? 11u : 9u);
        }
    }
}

// The twenty levels together place every kind the game knows, the enemies
// growing stronger and more numerous from world to world.
TEST(DemoLevelPlanTest, TheLevelsTogetherPlaceEverythingHarderLevelByLevel)
{
    LevelContents all;
    std::map<std::string, uint32_t> health;
    for (const quorvantis::EnemyKind& kind : quorvantis::kEnemyKinds) {
        health[kind.m_code] = kind.m_health;
    }
    std::vector<uint64_t> worldStrength(5, 0);
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelContents contents = levelContents(demoLevelPlan(n));
        uint32_t enemies = 0;
        for (const auto& [kind, count] : contents.enemies) {
            all.enemies[kind] += count;
            enemies += count;
            worldStrength[demoLevelWorld(n)] += uint64_t(health.at(kind)) * count;
            if (kind == "ALN2" || kind == "DEV2") {
                EXPECT_GE(n, 16u) << "a boss early";
            }
            if (n <= 5) {
                EXPECT_LE(health.at(kind), 20u) << kind << " in the first world";
            }
        }
        EXPECT_LE(enemies, n == 1 ? 1u : 4u * n) << "a few in the first levels";
        EXPECT_GT(contents.skyCells, 0u);
        for (const auto& [kind, count] : contents.pickups) {
            all.pickups[kind] += count;
        }
        all.keys.insert(contents.keys.begin(), contents.keys.end());
        all.doorTypes.insert(contents.doorTypes.begin(), contents.doorTypes.end());
        all.effectTypes.insert(contents.effectTypes.begin(), contents.effectTypes.end());
        all.liquids.insert(contents.liquids.begin(), contents.liquids.end());
        all.damage.insert(contents.damage.begin(), contents.damage.end());
    }
    EXPECT_EQ(all.enemies.size(), size_t(quorvantis::kEnemyKindCount));
    for (const quorvantis::PickupDefinition& pickup : quorvantis::pickupDefinitions) {
        const std::string name(pickup.name);
        EXPECT_TRUE(all.pickups.count(name) != 0 || name.compare(0, 3, "KEY") == 0) << name;
    }
    EXPECT_EQ(all.keys, (std::set<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(all.doorTypes, (std::set<uint16_t>{PLAN_CEIL_DOWN, PLAN_DOOR, PLAN_DOOR2, PLAN_DOOR_DOWN}));
    for (uint16_t type : {PLAN_CEIL_UP, PLAN_FLOOR_UP, PLAN_FLOOR_DOWN, PLAN_LIFT_UP, PLAN_LIFT_DOWN, PLAN_TERMINAL,
                          PLAN_LINKED_LIGHT, PLAN_END_LEVEL, PLAN_TELEPORT, PLAN_BLINKING_LIGHT,
                          PLAN_ACTIVE_ENEMY}) {
        EXPECT_EQ(all.effectTypes.count(type), 1u) << effectTypeName(type);
    }
    EXPECT_EQ(all.liquids.size(), 3u);
    EXPECT_EQ(all.damage.size(), 3u);
    for (uint32_t world = 2; world <= 4; ++world) {
        EXPECT_GT(worldStrength[world], worldStrength[world - 1]) << "world " << world;
    }
}

// The enemies of an active-enemy group carry its id, so that it wakes them.
TEST(DemoLevelPlanTest, TheWokenEnemiesCarryTheirGroupsId)
{
    for (uint32_t n = 2; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        std::set<uint8_t> wakeIds;
        for (const auto& group : plan.groups()) {
            for (const PlanEffect& e : group) {
                if (e.type == PLAN_ACTIVE_ENEMY) {
                    ASSERT_LT(e.id, 256u) << "the tag is one byte";
                    wakeIds.insert(uint8_t(e.id));
                }
            }
        }
        uint32_t tagged = 0;
        for (const PlanObject& object : plan.objects()) {
            if (object.tag != 0) {
                EXPECT_TRUE(isEnemyKind(object.kind)) << object.kind;
                EXPECT_EQ(wakeIds.count(object.tag), 1u);
                ++tagged;
            }
        }
        EXPECT_GT(tagged, 0u);
    }
}

// Every open cell the player can get to (every open cell joined to the
// start, doors open, teleports taken) is at most the darkest light at which
// an enemy reads clearly; a blinking or linked light counts at its dimmest.
TEST(DemoLevelPlanTest, NoReachableCellIsDarkerThanTheLeastLight)
{
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const PlanObject& start = plan.objects().front();
        ASSERT_TRUE(start.kind.empty());
        std::vector<bool> seen(GLD_GRID_CELLS, false);
        std::vector<uint32_t> stack{start.row * kPlanSide + start.column};
        seen[stack.back()] = true;
        uint32_t cells = 0;
        while (!stack.empty()) {
            const uint32_t cell = stack.back();
            stack.pop_back();
            ++cells;
            const PlanCell& here = plan.cell(cell / kPlanSide, cell % kPlanSide);
            // But for level 1's first health pickup, kept dim under the
            // heads-up display's weapon panel at the start.
            const bool firstHealth = n == 1 && cell == (start.row - 2) * kPlanSide + start.column;
            EXPECT_TRUE(plan.dimmestLight(here) <= kPlanDarkestLight || firstHealth)
                << "cell " << cell / kPlanSide << ", " << cell % kPlanSide << ": " << plan.dimmestLight(here);
            std::vector<uint32_t> next;
            for (uint32_t side = 0; side < 4; ++side) {
                next.push_back(gldNeighbourCell(cell, side));
            }
            if (const PlanEffect* e = plan.effect(here.effectId); e != nullptr && e->type == PLAN_TELEPORT) {
                next.push_back(e->low * kPlanSide + e->high);
            }
            for (uint32_t other : next) {
                if (other < GLD_GRID_CELLS && !seen[other] && plan.isOpen(other / kPlanSide, other % kPlanSide)) {
                    seen[other] = true;
                    stack.push_back(other);
                }
            }
        }
        EXPECT_GT(cells, 100u);
    }
}

// A blinking light darker than its cell, or a linked light of negative
// level, makes the cell as dark as it gets.
TEST(DemoLevelPlanTest, TheDimmestLightCountsBlinkingAndLinkedLights)
{
    LevelPlan plan("WALL");
    PlanCell cell;
    cell.floor = "FLOOR";
    cell.light = -8;
    EXPECT_EQ(plan.dimmestLight(cell), -8);
    const uint8_t group = plan.addGroup();
    const uint16_t dark = plan.addEffect(group, PLAN_BLINKING_LIGHT, 12, 25);
    const uint16_t bright = plan.addEffect(group, PLAN_BLINKING_LIGHT, uint16_t(uint8_t(-20)), 25);
    const uint16_t darkening = plan.addEffect(group, PLAN_LINKED_LIGHT, uint16_t(uint8_t(-10)), 1);
    const uint16_t brightening = plan.addEffect(group, PLAN_LINKED_LIGHT, 10, 1);
    cell.effectId = uint8_t(dark);
    EXPECT_EQ(plan.dimmestLight(cell), 12);
    cell.effectId = uint8_t(bright);
    EXPECT_EQ(plan.dimmestLight(cell), -8);
    cell.lightEffectId = uint8_t(darkening);
    EXPECT_EQ(plan.dimmestLight(cell), 2);
    cell.lightEffectId = uint8_t(brightening);
    EXPECT_EQ(plan.dimmestLight(cell), -8);
}

}  // namespace test_demo_levels_checks
