// The table of the demo levels' contents (docs/levels.md): one row per
// level with its enemies, pickups, keys, door and effect types, sky,
// liquids, damage floors and lights, counted from the level plans; then the
// campaign's credits level by level with the terminal weapons they buy,
// where each level's keys, terminals, lifts, pads and exit are, and where
// the walk along each route first has the enemies in view.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_TABLE_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_TABLE_H

#include "tools/demo_data/quorvantis_demo_level_checks.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace quorvantis::demo {

// What a level plan holds.
struct LevelContents {
    std::map<std::string, uint32_t> enemies;  // kind code: count
    std::map<std::string, uint32_t> pickups;  // kind code: count (keys apart)
    std::set<uint8_t> keys;                   // 1 green, 2 yellow, 3 red, 4 blue
    std::set<uint16_t> doorTypes;             // effect types of the door group
    std::set<uint16_t> effectTypes;           // the other effect types
    uint32_t skyCells = 0;
    std::map<std::string, uint32_t> liquids;  // floor texture: cells
    std::map<uint8_t, uint32_t> damage;       // damage class: cells
    int32_t brightestLight = 0;               // over the open cells
    int32_t darkestLight = 0;                 // the same, blinking and linked lights at their dimmest
};

// The enemy kind codes the game knows.
bool isEnemyKind(const std::string& p_kind);
// Counts what the plan holds.
LevelContents levelContents(const LevelPlan& p_plan);
// The name of an effect type in the table ("door", "teleport", ...).
std::string effectTypeName(uint16_t p_type);
// The table row of level p_level (a Markdown table line, no line feed).
std::string levelTableRow(uint32_t p_level, const LevelContents& p_contents);
// The row of the credits table for level p_level (1 to 20) of the campaign
// (a Markdown table line, no line feed).
inline constexpr const char* kCreditsHeading = "## Credits and the supply terminals";
std::string creditsTableRow(uint32_t p_level, const LevelPlan& p_plan, const std::vector<LevelCredits>& p_campaign);
// The row of the table of sightings for level p_level: its enemies and where the
// route first has each in view (a Markdown table line, no line feed).
std::string sightingTableRow(uint32_t p_level, const LevelPlan& p_plan);
// The heading above the second table.
inline constexpr const char* kSightingHeading = "## Where the player first sees the enemies";
// The whole table of the twenty levels and the tables after it, as
// docs/levels.md holds them.
std::string demoLevelTable();
// Writes the table to p_path; false, p_error set, when it cannot or when the
// levels fail their checks (quorvantis_demo_level_checks.h).
bool writeDemoLevelTable(const std::string& p_path, std::string* p_error);

// The command that remakes docs/levels.md from the source folder.
inline constexpr const char* kLevelTableCommand =
    "./build/release/tools/demo_data/quorvantis_demo_data --level-table docs/levels.md";

}  // namespace quorvantis::demo

#endif
