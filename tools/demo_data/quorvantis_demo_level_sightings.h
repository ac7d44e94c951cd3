// Where a level's route first brings each enemy into view: the first
// waypoint from which a straight line to the enemy's cell crosses only open
// cells without a wall between them and doors the route has opened by then
// (a door opens when the route reaches the cell before it), within the
// distance at which the enemies notice the player.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_SIGHTINGS_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_SIGHTINGS_H

#include "tools/demo_data/quorvantis_demo_level_plan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvantis::demo {

// The distance (cells) within which an enemy notices the player in view.
inline constexpr float kSightingDistance = 16.0f;

struct EnemySighting {
    PlanObject enemy;
    bool seen = false;
    size_t waypoint = 0;     // index into the route's waypoints
    float distance = 0.0f;   // cells, centre to centre
    float bearing = 0.0f;    // degrees off the walking direction there (0 ahead, 180 behind)
};

// Whether a straight line from the centre of cell (row0, column0) to that of
// (row1, column1) crosses only open cells with no wall between them; a door
// cell counts as open when p_openDoors holds its index.
bool planLineOfSight(const LevelPlan& p_plan, uint32_t p_row0, uint32_t p_column0, uint32_t p_row1,
                     uint32_t p_column1, const std::vector<bool>& p_openDoors);

// The sightings of every enemy of the plan along its route, in object order;
// with p_inRange only those from within the enemy kind's shooting range
// (when it is shorter than the noticing distance).
std::vector<EnemySighting> enemySightings(const LevelPlan& p_plan, const PlanRoute& p_route, bool p_inRange = false);

}  // namespace quorvantis::demo

#endif
