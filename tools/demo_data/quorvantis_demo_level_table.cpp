#include "tools/demo_data/quorvantis_demo_level_table.h"

#include "game/enemies/quorvantis_enemy_tables.h"
#include "tools/demo_data/quorvantis_demo_level_sightings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace quorvantis::demo {

namespace {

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
        if (object.kind.empty()) {
            continue;
        }
        const auto key = std::find(std::begin(kTableKeyKinds), std::end(kTableKeyKinds), object.kind);
        if (key != std::end(kTableKeyKinds)) {
            contents.keys.insert(uint8_t(key - std::begin(kTableKeyKinds) + 1));
        } else if (isEnemyKind(object.kind)) {
            ++contents.enemies[object.kind];
        } else {
            ++contents.pickups[object.kind];
        }
    }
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
            if (cell.floor.compare(0, 4, "Blob") == 0) {
                ++contents.liquids[cell.floor];
            }
            if (cell.damageClass != 0) {
                ++contents.damage[cell.damageClass];
            }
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
    std::map<std::string, uint32_t> damage;
    for (const auto& [damageClass, cells] : p_contents.damage) {
        damage["class " + std::to_string(damageClass)] = cells;
    }
    std::ostringstream row;
    row << "| " << p_level << " | " << demoLevelWorld(p_level) << " | " << counts(p_contents.enemies) << " | "
        << counts(p_contents.pickups) << " | " << (keys.empty() ? "-" : keys) << " | "
        << typeNames(p_contents.doorTypes) << " | " << typeNames(p_contents.effectTypes) << " | "
        << p_contents.skyCells << " | " << counts(p_contents.liquids, " cells") << " | "
        << counts(damage, " cells") << " | " << p_contents.brightestLight << " to " << p_contents.darkestLight
        << " |";
    return row.str();
}

std::string sightingTableRow(uint32_t p_level, const LevelPlan& p_plan)
{
    PlanRoute route;
    std::ostringstream row;
    row << "| " << p_level << " | ";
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
    table += "\n" + std::string(kSightingHeading) +
             "\n\n"
             "Where the walk along each level's route (start to exit, "
             "`LevelPlan::route`) first has each enemy in view, in the order the level places them: kind "
             "code, cell (row/column; asleep: woken by the active-enemy trigger on the way), the route cell "
             "it is first seen from (a straight line through open cells and the doors the walk has opened "
             "by then, at most " +
             std::to_string(int(kSightingDistance)) +
             " cells), the route step, the distance and the angle off the walking direction (0° straight "
             "ahead).\n\n"
             "| Level | Enemies | First seen |\n"
             "|---|---|---|\n";
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        table += sightingTableRow(n, demoLevelPlan(n)) + "\n";
    }
    return table;
}

bool writeDemoLevelTable(const std::string& p_path, std::string* p_error)
{
    const std::string table = demoLevelTable();
    FILE* file = std::fopen(p_path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(table.data(), 1, table.size(), file) == table.size();
    written = file != nullptr && std::fclose(file) == 0 && written;
    if (!written && p_error != nullptr) {
        *p_error = "cannot write " + p_path;
    }
    return written;
}

}  // namespace quorvantis::demo
