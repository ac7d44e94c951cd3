/*
 * Puts places in a level plan into words and builds a table row for each level from them.
 * describePlace does the core work: a cell inside a named area is told by its part of that area,
 * and another open cell by a search outward to the nearest room. placesTableRow walks the plan's
 * objects and grid and sends each key, door, terminal, lift, pad and exit through it, while
 * creditPlaces adds up the credits by area. The plan is only read.
 */
#include "tools/demo_data/quorvantis_demo_level_places.h"

#include "game/level/quorvantis_gld_grid.h"
#include "tools/demo_data/quorvantis_demo_level_checks.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace quorvantis::demo {

namespace {

// Indexed by the side numbers that gldNeighbourCell takes, so the order must not change.
const char* const kSideWords[4] = {"east", "south", "west", "north"};
const char* const kAcrossWords[3] = {"west end", "middle", "east end"};
const char* const kAlongWords[3] = {"north end", "middle", "south end"};
const char* const kKeyColours[4] = {"green", "yellow", "red", "blue"};
// The most cells a niche holds in front of its room.
constexpr uint32_t kNicheCells = 3;

// Which third of n cells cell i lies in, by its centre (0, 1, 2).
uint32_t thirdOf(uint32_t p_index, uint32_t p_count)
{
    // Works in half cells to compare centres without fractions. Of four cells, 0 gives 3/8, so 0;
    // 1 and 2 give 9/8 and 15/8, so 1; 3 gives 21/8, so 2. An empty span counts as the middle
    // instead of dividing by zero, and an index past the end is held at the last third.
    return p_count == 0 ? 1 : std::min(2u, (2 * p_index + 1) * 3 / (2 * p_count));
}

bool contains(const PlanArea& p_area, uint32_t p_row, uint32_t p_column)
{
    return p_row >= p_area.row && p_row < p_area.row + p_area.rows && p_column >= p_area.column &&
           p_column < p_area.column + p_area.columns;
}

bool isRoom(const PlanArea& p_area)
{
    // Areas narrower than four cells either way, such as a corridor of 3 by 20, do not count as
    // rooms.
    return p_area.rows >= 4 && p_area.columns >= 4;
}

const PlanArea* areaOf(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column, bool p_roomsOnly)
{
    // Where areas overlap, the one listed first gives the name.
    for (const PlanArea& area : p_plan.areas()) {
        if (contains(area, p_row, p_column) && (!p_roomsOnly || isRoom(area))) {
            return &area;
        }
    }
    return nullptr;
}

// The cell has to lie in the area, or the unsigned differences wrap. The order of the cases
// matters: in a strip one cell wide every cell touches a wall, so strips are settled before the
// wall tests, and corners before single walls, since a corner meets both.
std::string partOf(const PlanArea& p_area, uint32_t p_row, uint32_t p_column)
{
    const uint32_t across = thirdOf(p_column - p_area.column, p_area.columns);
    const uint32_t along = thirdOf(p_row - p_area.row, p_area.rows);
    if (p_area.rows == 1) {
        return p_area.name + ", " + kAcrossWords[across];
    }
    if (p_area.columns == 1) {
        return p_area.name + ", " + kAlongWords[along];
    }
    if (p_area.rows <= 3 && p_area.columns <= 3) {
        return p_area.name;
    }
    const bool north = p_row == p_area.row;
    const bool south = p_row + 1 == p_area.row + p_area.rows;
    const bool west = p_column == p_area.column;
    const bool east = p_column + 1 == p_area.column + p_area.columns;
    if ((north || south) && (west || east)) {
        return p_area.name + ", " + (north ? "north" : "south") + "-" + (west ? "west" : "east") + " corner";
    }
    if (north || south) {
        return p_area.name + ", " + (north ? "north" : "south") + " wall, " + kAcrossWords[across];
    }
    if (west || east) {
        return p_area.name + ", " + (west ? "west" : "east") + " wall, " + kAlongWords[along];
    }
    // The middle third adds no word. In a 12 by 12 area, the cell two rows down and six columns in
    // has thirds 0 and 1 and becomes the "north part".
    const std::string vertical = along == 0 ? "north" : along == 2 ? "south" : "";
    const std::string horizontal = across == 0 ? "west" : across == 2 ? "east" : "";
    if (vertical.empty() && horizontal.empty()) {
        return p_area.name + ", middle";
    }
    return p_area.name + ", " + vertical + (vertical.empty() || horizontal.empty() ? "" : "-") + horizontal + " part";
}

std::string joined(const std::vector<std::string>& p_parts)
{
    std::string text;
    for (const std::string& part : p_parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    // The dash keeps an empty list visible as a column of the table.
    return text.empty() ? "-" : text;
}

}  // namespace

std::string describePlace(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column)
{
    if (const PlanArea* area = areaOf(p_plan, p_row, p_column, false); area != nullptr) {
        return partOf(*area, p_row, p_column);
    }
    const std::string cell = "row " + std::to_string(p_row) + ", column " + std::to_string(p_column);
    // Has to come before the search, which uses the cell number as an index.
    if (p_row >= kPlanSide || p_column >= kPlanSide) {
        return cell;
    }
    // Out through open cells to the nearest room; a few cells before it that
    // lead nowhere else make a niche.
    std::vector<uint32_t> from(GLD_GRID_CELLS, GLD_NO_CELL);
    const uint32_t first = p_row * kPlanSide + p_column;
    // An entry other than GLD_NO_CELL marks a cell as seen. The first cell points to itself, so
    // that the search does not come back to it.
    from[first] = first;
    std::deque<uint32_t> queue{first};
    uint32_t outside = 0;
    bool besideArea = false;
    while (!queue.empty()) {
        const uint32_t here = queue.front();
        queue.pop_front();
        // Counts the visited cells that lie in no area at all, the first one included.
        outside += areaOf(p_plan, here / kPlanSide, here % kPlanSide, false) == nullptr ? 1 : 0;
        for (uint32_t side = 0; side < 4; ++side) {
            const uint32_t next = gldNeighbourCell(here, side);
            if (next == GLD_NO_CELL || from[next] != GLD_NO_CELL || !p_plan.isOpen(next / kPlanSide, next % kPlanSide)) {
                continue;
            }
            from[next] = here;
            const PlanArea* room = areaOf(p_plan, next / kPlanSide, next % kPlanSide, true);
            if (room == nullptr) {
                // Passing an area that is no room, such as a corridor, means the place is more
                // than a nook of the room, and rules out the word niche.
                besideArea = besideArea || areaOf(p_plan, next / kPlanSide, next % kPlanSide, false) != nullptr;
                queue.push_back(next);
                continue;
            }
            // The room's wall the way crosses: toward where it came from.
            const uint32_t wall = gldOppositeDirection(side);
            const uint32_t row = next / kPlanSide;
            const uint32_t column = next % kPlanSide;
            // The north and south walls run from west to east, so the column tells the place along
            // them; for the other two it is the row.
            const char* end = wall == 1 || wall == 3 ? kAcrossWords[thirdOf(column - room->column, room->columns)]
                                                     : kAlongWords[thirdOf(row - room->row, room->rows)];
            // Cells still queued are added to those counted, since they belong to the same space
            // but have not been visited. A nook two cells deep, told from its far end, reaches the
            // room with a count of 2 and an empty queue, so it is a niche.
            const bool niche = !besideArea && outside + uint32_t(queue.size()) <= kNicheCells;
            return std::string(niche ? "niche off" : "off") + " the " + kSideWords[wall] + " wall of the " +
                   room->name + ", " + end;
        }
    }
    // No room can be reached through open cells, so the bare position has to do.
    return cell;
}

std::string creditPlaces(const LevelPlan& p_plan)
{
    std::vector<std::pair<std::string, uint32_t>> places;
    for (const PlanObject& object : p_plan.objects()) {
        const uint32_t credits = pickupCredits(object.kind);
        if (credits == 0) {
            continue;
        }
        const PlanArea* area = areaOf(p_plan, object.row, object.column, false);
        std::string name = area == nullptr ? "elsewhere" : area->name;
        // Areas whose names begin with "corridor" are added up under one entry.
        name = name.compare(0, 8, "corridor") == 0 ? "corridors" : name;
        // A plain search keeps the places in the order in which the plan's objects first name
        // them.
        auto found = std::find_if(places.begin(), places.end(), [&](const auto& p_place) { return p_place.first == name; });
        if (found == places.end()) {
            places.emplace_back(name, credits);
        } else {
            found->second += credits;
        }
    }
    std::string text;
    for (const auto& [name, credits] : places) {
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(credits);
    }
    return text.empty() ? "-" : text;
}

std::string placesTableRow(uint32_t p_level, const LevelPlan& p_plan)
{
    std::vector<std::string> keys;
    for (const PlanObject& object : p_plan.objects()) {
        const uint8_t key = planKeyOfPickup(object.kind);
        if (key == 0) {
            continue;
        }
        std::string text = std::string(kKeyColours[key - 1]) + " key: " + describePlace(p_plan, object.row, object.column);
        // The whole grid is searched for each key, because one key may open several doors; each is
        // added to the key's text.
        for (uint32_t r = 0; r < kPlanSide; ++r) {
            for (uint32_t c = 0; c < kPlanSide; ++c) {
                const PlanEffect* e = p_plan.isOpen(r, c) ? p_plan.effect(p_plan.cell(r, c).effectId) : nullptr;
                if (e != nullptr && planIsDoorType(e->type) && e->requiredKey == key) {
                    text += "; its door: " + describePlace(p_plan, r, c);
                }
            }
        }
        keys.push_back(text);
    }
    std::vector<std::string> terminals;
    std::vector<std::string> lifts;
    std::vector<std::string> pads;
    for (uint32_t r = 0; r < kPlanSide; ++r) {
        for (uint32_t c = 0; c < kPlanSide; ++c) {
            if (!p_plan.isOpen(r, c)) {
                continue;
            }
            const PlanCell& cell = p_plan.cell(r, c);
            const uint32_t index = r * kPlanSide + c;
            if (p_plan.groupEffect(cell.triggerGroup, PLAN_TERMINAL) != nullptr) {
                for (uint32_t side = 0; side < 4; ++side) {
                    // The place told is where the player stands, the neighbour the screen faces.
                    // Seen from there the screen is on the opposite side: one on this cell's east
                    // side is in the west wall of the cell to the east.
                    const uint32_t front = gldNeighbourCell(index, side);
                    if ((cell.switchSides & (1u << side)) != 0 && front != GLD_NO_CELL) {
                        terminals.push_back(describePlace(p_plan, front / kPlanSide, front % kPlanSide) +
                                            ", screen in the " + kSideWords[gldOppositeDirection(side)] + " wall");
                    }
                }
            }
            if (const PlanEffect* e = p_plan.effect(cell.effectId);
                e != nullptr && (e->type == PLAN_LIFT_UP || e->type == PLAN_LIFT_DOWN)) {
                lifts.push_back(std::string(e->type == PLAN_LIFT_UP ? "up" : "down") + ": " +
                                describePlace(p_plan, r, c));
            }
            if (planIsPad(p_plan, r, c)) {
                const uint32_t target = p_plan.teleportTarget(index);
                // A pad without a target is listed by its own place alone.
                pads.push_back(describePlace(p_plan, r, c) +
                               (target == GLD_NO_CELL ? ""
                                                      : ", to the " + describePlace(p_plan, target / kPlanSide,
                                                                                    target % kPlanSide)));
            }
        }
    }
    std::vector<std::string> exits;
    for (const PlanTouch& front : planExitFronts(p_plan)) {
        // The side already points from the front cell to the switch, so it is not turned round as
        // it is for the terminals.
        exits.push_back(describePlace(p_plan, front.row, front.column) + ", switch in the " + kSideWords[front.side] +
                        " wall");
    }
    // The order of the columns is level, keys, terminals, lifts, pads, exits.
    return "| " + std::to_string(p_level) + " | " + joined(keys) + " | " + joined(terminals) + " | " + joined(lifts) +
           " | " + joined(pads) + " | " + joined(exits) + " |";
}

}  // namespace quorvantis::demo
