// Where things lie in a demo level, in the words a player uses: the named
// area a cell is in (a room, a yard, a corridor, a closet) and its part of
// it, or the wall of the nearest room it lies beyond; and the row of
// docs/levels.md that tells where a level's keys (with the doors they open),
// supply terminals, lifts, teleport pads (with where they lead) and exit are.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_PLACES_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_PLACES_H

#include "tools/demo_data/quorvantis_demo_level_plan.h"

#include <cstdint>
#include <string>

namespace quorvantis::demo {

// "first room, north-east corner", "first room, north wall, west end",
// "sky yard, north-west part", "corridor from the first room to the
// second, middle", "closet west of the first room" (an area of at most 3
// by 3 cells is named alone); outside every area "niche off the north wall
// of the first room, middle" (a niche: at most three cells before the room
// that lead to no other area) or "off the south wall of the fourth room,
// west end"; "row R, column C" when no room is near.
std::string describePlace(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column);

// The credits the level's coins hold by the area they lie in ("corridors
// 500, first room 2100, ..."; the corridors together), in the order met.
std::string creditPlaces(const LevelPlan& p_plan);

// The heading above the table and the table row of level p_level (a
// Markdown table line, no line feed).
inline constexpr const char* kPlacesHeading = "## Where the keys, terminals, lifts, pads and exit are";
std::string placesTableRow(uint32_t p_level, const LevelPlan& p_plan);

}  // namespace quorvantis::demo

#endif
