/*
 * Turns the level plans into one Markdown document and writes it to a file. levelContents counts a
 * plan's objects, effects and open cells, and levelTableRow prints those counts as a line of the
 * first table. demoLevelTable adds the credits, places and sightings tables through a shared
 * section builder that calls a row function for each level. Plans are made anew for each table, so
 * the tables agree only as long as demoLevelPlan gives the same plan for the same number.
 * writeDemoLevelTable runs the campaign checks before any of this.
 */
#include "tools/demo_data/quorvantis_demo_level_table.h"

#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/shell/quorvantis_menu_model.h"
#include "game/support/quorvantis_weapons.h"
#include "tools/demo_data/quorvantis_demo_level_places.h"
#include "tools/demo_data/quorvantis_demo_level_sightings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace quorvantis::demo {

namespace {

// The position in both arrays is the key number less one, so their orders must match: "KEYR" at
// index 2 is key 3, named "red".
const char* const kTableKeyKinds[] = {"KEYG", "KEYY", "KEYR", "KEYB"};
const char* const kKeyNames[] = {"green", "yellow", "red", "blue"};

bool isDoorGroupType(uint16_t p_type)
{
    return p_type == PLAN_CEIL_DOWN || p_type == PLAN_DOOR || p_type == PLAN_DOOR2 || p_type == PLAN_DOOR_DOWN;
}

// "A x2, B x1", or with a unit "A: 2 cells, B: 1 cells"; "-" when empty.
template <typename Map>
std::string counts(const Map& p_map, const std::string& p_unit = "")
{
    // The write position doubles as the test for a first entry: at 0 no separator is due, and
    // still at 0 after the loop means the map was empty.
    std::ostringstream out;
    for (const auto& [name, count] : p_map) {
        out << (out.tellp() > 0 ? ", " : "") << name;
        if (p_unit.empty()) {
            out << " x" << count;
        } else {
            out << ": " << count << p_unit;
        }
    }
    return out.tellp() > 0 ? out.str() : "-";
}

std::string typeNames(const std::set<uint16_t>& p_types)
{
    // The set runs in ascending type number, so types 12 and 5 print as "door, sinking door"
    // whatever order the plan added them in.
    std::string text;
    for (uint16_t type : p_types) {
        text += (text.empty() ? "" : ", ") + effectTypeName(type);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

bool isEnemyKind(const std::string& p_kind)
{
    for (const EnemyKind& kind : kEnemyKinds) {
        if (p_kind == kind.m_code) {
            return true;
        }
    }
    return false;
}

LevelContents levelContents(const LevelPlan& p_plan)
{
    LevelContents contents;
    for (const PlanObject& object : p_plan.objects()) {
        // An object without a kind is the player start, which belongs in no column.
        if (object.kind.empty()) {
            continue;
        }
        // Keys are tested first because whatever is neither key nor enemy falls through to the
        // pickups. They go into a set, so two pickups of the same key show once.
        const auto key = std::find(std::begin(kTableKeyKinds), std::end(kTableKeyKinds), object.kind);
        if (key != std::end(kTableKeyKinds)) {
            contents.keys.insert(uint8_t(key - std::begin(kTableKeyKinds) + 1));
        } else if (isEnemyKind(object.kind)) {
            ++contents.enemies[object.kind];
        } else {
            ++contents.pickups[object.kind];
        }
    }
    // Doors get a column of their own, so the effect types split into two sets; a type used by
    // several groups is named once.
    for (const std::vector<PlanEffect>& group : p_plan.groups()) {
        for (const PlanEffect& e : group) {
            (isDoorGroupType(e.type) ? contents.doorTypes : contents.effectTypes).insert(e.type);
        }
    }
    bool first = true;
    for (uint32_t r = 0; r < kPlanSide; ++r) {
        for (uint32_t c = 0; c < kPlanSide; ++c) {
            if (!p_plan.isOpen(r, c)) {
                continue;
            }
            const PlanCell& cell = p_plan.cell(r, c);
            contents.skyCells += cell.sky ? 1 : 0;
            // Liquids are told by the first four letters of the floor texture. compare clips to
            // the string's length, so a shorter name is simply unequal.
            if (cell.floor.compare(0, 4, "Blob") == 0) {
                ++contents.liquids[cell.floor];
            }
            if (cell.damageClass != 0) {
                ++contents.damage[cell.damageClass];
            }
            // Larger values are darker, so the brightest light is a minimum and the darkest a
            // maximum. The first open cell sets both: steady lights of -6 and -2 give "-6 to -2",
            // where starting from 0 would give "-6 to 0". Without an open cell both stay 0.
            const int32_t dimmest = p_plan.dimmestLight(cell);
            contents.brightestLight = first ? cell.light : std::min(contents.brightestLight, int32_t(cell.light));
            contents.darkestLight = first ? dimmest : std::max(contents.darkestLight, dimmest);
            first = false;
        }
    }
    return contents;
}

std::string effectTypeName(uint16_t p_type)
{
    switch (p_type) {
    case PLAN_CEIL_UP: return "ceiling up";
    case PLAN_FLOOR_UP: return "floor up";
    case PLAN_CEIL_DOWN: return "ceiling down";
    case PLAN_FLOOR_DOWN: return "floor down";
    case PLAN_DOOR: return "door";
    case PLAN_DOOR2: return "split door";
    case PLAN_LIFT_UP: return "lift up";
    case PLAN_LIFT_DOWN: return "lift down";
    case PLAN_TERMINAL: return "terminal";
    case PLAN_DOOR_DOWN: return "sinking door";
    case PLAN_LINKED_LIGHT: return "linked light";
    case PLAN_END_LEVEL: return "end level";
    case PLAN_TELEPORT: return "teleport";
    case PLAN_BLINKING_LIGHT: return "blinking light";
    case PLAN_ACTIVE_ENEMY: return "active enemy";
    default: return "type " + std::to_string(p_type);
    }
}

std::string levelTableRow(uint32_t p_level, const LevelContents& p_contents)
{
    std::string keys;
    for (uint8_t key : p_contents.keys) {
        keys += (keys.empty() ? "" : ", ") + std::string(kKeyNames[key - 1]);
    }
    // counts prints the map's keys as they are, so the class numbers become names first: 5 cells
    // of class 2 read "class 2: 5 cells".
    std::map<std::string, uint32_t> damage;
    for (const auto& [damageClass, cells] : p_contents.damage) {
        damage["class " + std::to_string(damageClass)] = cells;
    }
    std::ostringstream row;
    // The order of the cells here must follow the column heads that demoLevelTable writes for the
    // first table.
    row << "| " << p_level << " | " << demoLevelWorld(p_level) << " | " << counts(p_contents.enemies) << " | "
        << counts(p_contents.pickups) << " | " << (keys.empty() ? "-" : keys) << " | "
        << typeNames(p_contents.doorTypes) << " | " << typeNames(p_contents.effectTypes) << " | "
        << p_contents.skyCells << " | " << counts(p_contents.liquids, " cells") << " | "
        << counts(damage, " cells") << " | " << p_contents.brightestLight << " to " << p_contents.darkestLight
        << " |";
    return row.str();
}

std::string creditsTableRow(uint32_t p_level, const LevelPlan& p_plan, const std::vector<LevelCredits>& p_campaign)
{
    // at() throws for a level outside the campaign, level 0 included, since 0 - 1 wraps to a huge
    // index. The unchecked access below is reached only after that.
    const LevelCredits& level = p_campaign.at(p_level - 1);
    const uint32_t before = p_level >= 2 ? p_campaign[p_level - 2].affords : 0;
    std::string affords;
    // Only weapons that become affordable at this level are named. If the level before reached
    // weapon 2 and this one reaches 4, the cell lists weapons 3 (key 4) and 4 (key 5); an
    // unchanged number leaves it at "-".
    for (uint32_t weapon = before + 1; weapon <= level.affords; ++weapon) {
        affords += (affords.empty() ? "" : ", ") + std::string(weaponName(weapon)) + " (key " +
                   std::to_string(weapon + 1) + ")";
    }
    // An empty text stands for a terminal with nothing special so far and ends up as "supplies".
    // The first weapon then brings the word "sells", later ones a comma, and the boosts follow
    // after a semicolon.
    std::string terminal = level.terminal ? "" : "-";
    for (uint32_t weapon = 1; weapon < kWeaponCount; ++weapon) {
        if (weaponTerminalLevel(p_campaign, weapon) == p_level) {
            terminal += (terminal.empty() ? "sells " : ", ") + std::string(weaponName(weapon));
        }
    }
    if (boostsTerminalLevel(p_campaign) == p_level) {
        terminal += (terminal.empty() ? "" : "; ") + std::string("every boost for a careful player");
    }
    std::ostringstream row;
    row << "| " << p_level << " | " << level.held << " | " << creditPlaces(p_plan) << " | " << level.total << " | "
        << level.spendable << " | " << (affords.empty() ? "-" : affords) << " | "
        << (terminal.empty() ? "supplies" : terminal) << " |";
    return row.str();
}

std::string sightingTableRow(uint32_t p_level, const LevelPlan& p_plan)
{
    PlanRoute route;
    std::ostringstream row;
    row << "| " << p_level << " | ";
    // A level without a route still fills its three columns, so the table keeps its shape.
    if (!p_plan.route(route, nullptr)) {
        row << "no route | - |";
        return row.str();
    }
    std::map<std::string, uint32_t> kinds;
    std::string seen;
    for (const EnemySighting& sighting : enemySightings(p_plan, route)) {
        const PlanObject& enemy = sighting.enemy;
        ++kinds[enemy.kind];
        std::ostringstream entry;
        // A walk straight toward lower rows that first sees an enemy at 10/20 from 14/20 on step 6
        // prints "10/20 from 14/20 (step 6, 4 cells, 0°)" after the kind code. The waypoint index
        // holds only for the route passed to enemySightings.
        entry << enemy.kind << " " << enemy.row << "/" << enemy.column << (enemy.tag != 0 ? " asleep" : "");
        if (sighting.seen) {
            const PlanTouch& from = route.waypoints[sighting.waypoint];
            entry << " from " << from.row << "/" << from.column << " (step " << sighting.waypoint << ", "
                  << std::lround(sighting.distance) << " cells, " << std::lround(sighting.bearing) << "°)";
        } else {
            entry << " never";
        }
        seen += (seen.empty() ? "" : "; ") + entry.str();
    }
    row << counts(kinds) << " | " << (seen.empty() ? "-" : seen) << " |";
    return row.str();
}

std::string demoLevelTable()
{
    // A section after the first table: its heading, its lead and a table of
    // one row a level.
    const auto section = [](const std::string& p_heading, const std::string& p_lead, const std::string& p_columns,
                            const std::function<std::string(uint32_t, const LevelPlan&)>& p_row) {
        std::string text = "\n" + p_heading + "\n\n" + p_lead + "\n\n| Level | " + p_columns + " |\n|---|";
        // The divider needs one "---|" per column. Each bar in p_columns gives one, and the level
        // column and the last column are added outside the loop: "Enemies | First seen" has one
        // bar and yields "|---|---|---|". A column name must therefore hold no bar of its own.
        for (size_t k = 0; k < p_columns.size(); ++k) {
            text += p_columns[k] == '|' ? "---|" : "";
        }
        text += "---|\n";
        for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
            text += p_row(n, demoLevelPlan(n)) + "\n";
        }
        return text;
    };
    std::string table = std::string("The demo levels' contents, made by the level generator; remake it with `") +
                        kLevelTableCommand + "`.\n\n"
                        "Enemies and pickups by kind code and count; sky, liquid and damage floors in cells; "
                        "lights from the brightest open cell to the darkest, blinking and linked lights at "
                        "their dimmest (larger is darker; at most " +
                        std::to_string(kPlanDarkestLight) + ").\n\n"
                        "| Level | World | Enemies | Pickups | Keys | Doors | Effects | Sky | Liquids | "
                        "Damage floors | Lights |\n"
                        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        table += levelTableRow(n, levelContents(demoLevelPlan(n))) + "\n";
    }
    std::string prices;
    for (uint32_t weapon = 1; weapon < kWeaponCount; ++weapon) {
        // The separator depends on the place in the list: none before the first weapon, " and "
        // before the last, a comma otherwise. Weapon 0 is left out.
        prices += (weapon == 1 ? "" : weapon + 1 == kWeaponCount ? " and " : ", ") + std::string(weaponName(weapon)) +
                  " " + std::to_string(weaponPrice(weapon));
    }
    const std::vector<LevelCredits> campaign = demoCampaignCredits();
    // The coin values in this lead are typed text, while the percentage, the supplies and the
    // prices come from constants and functions. A change to the coins has to be made here by hand.
    table += section(
        kCreditsHeading,
        "The credits each level's coins hold (CRD1 100, CRD2 200, CRD3 500, CRD4 1000) and where they lie, the "
        "running total from level 1, and what a player who gathers " +
            std::to_string(kGatheredPercent) + " % of them and buys supplies for " +
            std::to_string(kSuppliesPerLevel) + " credits a level has to spend at the level's end. The terminal "
            "weapons cost " + prices +
            ", bought one after another; the weapon column names those that sum first pays for with the ones "
            "before it. A level's terminal sells a weapon that the levels before it paid for; the boosts (" +
            std::to_string(boostsPrice()) + " together) are for a player who gathers every credit.",
        "Credits | Where | Running total | To spend | First affords | Terminal",
        [&](uint32_t p_level, const LevelPlan& p_plan) { return creditsTableRow(p_level, p_plan, campaign); });
    table += section(kPlacesHeading,
                     "Where each level's keys (and the doors they open), supply terminals, lifts, teleport pads "
                     "(and where they lead) and exit switch are. Level 1's start room lies between the sky yard "
                     "to the west and the corridor north to the exit; from level 2 on the rooms are counted from "
                     "the start, west to east, joined by corridors with doors, the third open to the sky. A "
                     "terminal is used from the cell in front of its screen, facing it.",
                     "Keys | Terminals | Lifts | Pads | Exit", placesTableRow);
    table += section(kSightingHeading,
                     "Where the walk along each level's route (start to exit, `LevelPlan::route`) first has each "
                     "enemy in view, in the order the level places them: kind code, cell (row/column; asleep: "
                     "woken by the active-enemy trigger on the way), the route cell it is first seen from (a "
                     "straight line through open cells and the doors the walk has opened by then, at most " +
                         std::to_string(int(kSightingDistance)) +
                         " cells), the route step, the distance and the angle off the walking direction (0° "
                         "straight ahead).",
                     "Enemies | First seen", sightingTableRow);
    return table;
}

bool writeDemoLevelTable(const std::string& p_path, std::string* p_error)
{
    // Checks and table come before fopen, because mode "wb" empties a file already at the path; a
    // failed check leaves it untouched.
    if (!checkDemoCampaign(p_error)) {
        return false;
    }
    const std::string table = demoLevelTable();
    FILE* file = std::fopen(p_path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(table.data(), 1, table.size(), file) == table.size();
    // fclose stands before written in the condition so that an opened file is closed even after a
    // short write. Its result counts too, as buffered data may fail to reach the disk only then.
    written = file != nullptr && std::fclose(file) == 0 && written;
    if (!written && p_error != nullptr) {
        *p_error = "cannot write " + p_path;
    }
    return written;
}

}  // namespace quorvantis::demo
