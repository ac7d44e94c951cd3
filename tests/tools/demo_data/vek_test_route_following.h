// Following a demo level's route as a player does: turned toward the next
// waypoint's cell centre, which counts as reached once the player is within
// a short distance of it. Shared by the level walks of the tests and the
// game's frame benchmark.
#ifndef VEK_TEST_ROUTE_FOLLOWING_H
#define VEK_TEST_ROUTE_FOLLOWING_H

#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "vek_common/math/vek_vector3.h"

#include <cmath>
#include <cstdint>

namespace vek_test {

// How near a waypoint's centre counts as having reached it.
inline constexpr float kRouteWaypointReach = 0.3f;

// The yaw (degrees) that faces from p_position to the centre of cell (row,
// column).
inline float routeYawTowards(const vek::Vector3<float>& p_position, float p_row, float p_column)
{
    const double dx = double(p_column) + 0.5 - p_position.x;
    const double dz = -(double(p_row) + 0.5) - p_position.z;
    return float(-std::atan2(dx, dz) * 180.0 / 3.14159265);
}

// Whether p_position lies within reach of the centre of p_waypoint's cell
// (horizontally).
inline bool reachedRouteWaypoint(const vek::Vector3<float>& p_position, const quorvantis::demo::PlanTouch& p_waypoint)
{
    const float dx = float(p_waypoint.column) + 0.5f - p_position.x;
    const float dz = -(float(p_waypoint.row) + 0.5f) - p_position.z;
    return dx * dx + dz * dz < kRouteWaypointReach * kRouteWaypointReach;
}

}  // namespace vek_test

#endif
