// Following a demo level's route as a player does: turned toward the next
// waypoint's cell centre, which counts as reached once the player is within
// a short distance of it, and waiting at a door that moves. Shared by the
// level walks of the tests and the game's frame benchmark.
#ifndef VEK_TEST_ROUTE_FOLLOWING_H
#define VEK_TEST_ROUTE_FOLLOWING_H

#include "game/level/quorvantis_gld_effects.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/play/quorvantis_play_step.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "vek_common/math/vek_vector3.h"

#include <algorithm>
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

// The states of a door that is open or opens on whatever touches it.
inline constexpr uint8_t kRouteDoorClosed = 0;
inline constexpr uint8_t kRouteDoorWaitingOpen = 3;
inline constexpr uint8_t kRouteDoorOpenForGood = 5;
// How near the walker comes to a door that is on its way.
inline constexpr float kRouteDoorDistance = 0.45f;

// How far p_position lies outside cell (row, column), along the nearer axis.
inline float distanceToRouteCell(const vek::Vector3<float>& p_position, uint32_t p_row, uint32_t p_column)
{
    const float x = p_position.x;
    const float row = -p_position.z;
    const float dx = std::max({float(p_column) - x, x - float(p_column + 1), 0.0f});
    const float dz = std::max({float(p_row) - row, row - float(p_row + 1), 0.0f});
    return std::max(dx, dz);
}

// What a player does at the cell (row, column) ahead when it is a door:
// walks into a closed one to open it, stands back from one that is moving
// (a door of types 6 and 12 stops while a body is in its way) and walks
// through one that is open. Up held for any other cell.
inline quorvantis::PlayInput routeDoorInput(const GLDLevel& p_level, const vek::Vector3<float>& p_position,
                                            uint32_t p_row, uint32_t p_column)
{
    quorvantis::PlayInput input;
    input.m_forward = true;
    const GLDMapBlock* block = gldBlockOfCell(p_level, p_row * 128 + p_column);
    if (block == nullptr || block->effect == nullptr || !gldIsDoorGroup(block->effect->type)) {
        return input;
    }
    const uint8_t state = block->effect->state;
    if (state == kRouteDoorClosed || state == kRouteDoorWaitingOpen || state == kRouteDoorOpenForGood) {
        return input;
    }
    input.m_forward = false;
    input.m_back = distanceToRouteCell(p_position, p_row, p_column) < kRouteDoorDistance;
    return input;
}

}  // namespace vek_test

#endif
