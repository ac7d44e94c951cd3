/*
 * Walks a level's route in order and records, for each enemy of the plan, the first waypoint that
 * has it within reach along an unblocked straight line. enemySightings keeps a growing map of the
 * cells the walk has come up to and passes it to planLineOfSight, which steps through the grid and
 * lets passable decide which cells block. The direction from walkingDirection then turns the
 * enemy's position into an angle.
 */
#include "tools/demo_data/quorvantis_demo_level_sightings.h"

#include "game/enemies/quorvantis_enemy_tables.h"
#include "tools/demo_data/quorvantis_demo_level_table.h"

#include <cmath>
#include <limits>

namespace quorvantis::demo {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;
// How many waypoints on the walking direction at a waypoint looks.
constexpr size_t kLookAhead = 3;

// The shooting range of an enemy kind (cells).
double enemyRange(const std::string& p_kind)
{
    // The table's range divided by 64 gives cells. An unknown kind gets 0, which reaches only the
    // walker's own cell.
    for (const EnemyKind& kind : kEnemyKinds) {
        if (p_kind == kind.m_code) {
            return double(kind.m_range) / 64.0;
        }
    }
    return 0.0;
}

bool isDoorEffect(const LevelPlan& p_plan, const PlanCell& p_cell)
{
    const PlanEffect* e = p_cell.effectId != 0 ? p_plan.effect(p_cell.effectId) : nullptr;
    return e != nullptr && (e->type == PLAN_CEIL_DOWN || e->type == PLAN_DOOR || e->type == PLAN_DOOR2 ||
                            e->type == PLAN_DOOR_DOWN);
}

bool passable(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column, const std::vector<bool>& p_openDoors)
{
    if (!p_plan.isOpen(p_row, p_column)) {
        return false;
    }
    const PlanCell& cell = p_plan.cell(p_row, p_column);
    if (cell.ceilingHeight - cell.floorHeight >= kPlanMinClearance) {
        return true;
    }
    // A cell too low to pass, such as a shut door, is see-through only once the walk has opened
    // it. The size test lets an empty vector stand for no open doors.
    const size_t index = size_t(p_row) * kPlanSide + p_column;
    return index < p_openDoors.size() && p_openDoors[index] && isDoorEffect(p_plan, cell);
}

// The walking direction at waypoint i (row and column steps), toward a
// waypoint a few on, or from the one before at the end.
void walkingDirection(const PlanRoute& p_route, size_t p_index, double& p_dRow, double& p_dColumn)
{
    const std::vector<PlanTouch>& points = p_route.waypoints;
    // With 10 waypoints, index 4 looks from 4 to 7 and the last, 9, from 6 to 9. The route must
    // hold at least one waypoint, or size() - 1 wraps around; exactly one gives the direction 0,
    // 0.
    const size_t to = std::min(points.size() - 1, p_index + kLookAhead);
    const size_t from = to == p_index ? (p_index > kLookAhead ? p_index - kLookAhead : 0) : p_index;
    p_dRow = double(points[to].row) - double(points[from].row);
    p_dColumn = double(points[to].column) - double(points[from].column);
}

}  // namespace

bool planLineOfSight(const LevelPlan& p_plan, uint32_t p_row0, uint32_t p_column0, uint32_t p_row1,
                     uint32_t p_column1, const std::vector<bool>& p_openDoors)
{
    if (!passable(p_plan, p_row0, p_column0, p_openDoors) || !passable(p_plan, p_row1, p_column1, p_openDoors)) {
        return false;
    }
    const double dx = double(p_column1) - double(p_column0);
    const double dy = double(p_row1) - double(p_row0);
    const double infinity = std::numeric_limits<double>::infinity();
    int64_t column = p_column0;
    int64_t row = p_row0;
    // Fractions along the line at which it crosses the next column and row
    // boundaries, and the fraction between two crossings.
    const double stepX = dx != 0.0 ? 1.0 / std::fabs(dx) : infinity;
    const double stepY = dy != 0.0 ? 1.0 / std::fabs(dy) : infinity;
    // The line starts at a cell's centre, so the first boundary is half a step away. For 4 columns
    // and 2 rows, columns are crossed at 0.125, 0.375, 0.625 and 0.875, rows at 0.25 and 0.75. An
    // axis without movement stays at infinity and is not chosen.
    double nextX = stepX * 0.5;
    double nextY = stepY * 0.5;
    while (column != int64_t(p_column1) || row != int64_t(p_row1)) {
        uint32_t side;
        if (nextX < nextY) {
            side = dx > 0.0 ? 0u : 2u;
            nextX += stepX;
        } else {
            // Equal fractions mean the line runs through a corner. The row is crossed first, so
            // the diagonal from (0, 0) to (1, 1) tests cell (1, 0), not (0, 1).
            side = dy > 0.0 ? 1u : 3u;
            nextY += stepY;
        }
        const int64_t nextColumn = column + (side == 0 ? 1 : side == 2 ? -1 : 0);
        const int64_t nextRow = row + (side == 1 ? 1 : side == 3 ? -1 : 0);
        if (nextColumn < 0 || nextRow < 0 || nextColumn >= int64_t(kPlanSide) || nextRow >= int64_t(kPlanSide)) {
            return false;
        }
        const PlanCell& here = p_plan.cell(uint32_t(row), uint32_t(column));
        const PlanCell& there = p_plan.cell(uint32_t(nextRow), uint32_t(nextColumn));
        // Either cell may hold the wall on their shared boundary, so both faces are tested: side 0
        // here meets side 2 there, side 3 meets side 1.
        if (!here.walls[side].empty() || !there.walls[(side + 2) % 4].empty() ||
            !passable(p_plan, uint32_t(nextRow), uint32_t(nextColumn), p_openDoors)) {
            return false;
        }
        column = nextColumn;
        row = nextRow;
    }
    return true;
}

std::vector<EnemySighting> enemySightings(const LevelPlan& p_plan, const PlanRoute& p_route, bool p_inRange)
{
    std::vector<EnemySighting> sightings;
    for (const PlanObject& object : p_plan.objects()) {
        if (isEnemyKind(object.kind)) {
            sightings.push_back(EnemySighting{object});
        }
    }
    std::vector<bool> openDoors(size_t(kPlanSide) * kPlanSide, false);
    const std::vector<PlanTouch>& points = p_route.waypoints;
    for (size_t i = 0; i < points.size(); ++i) {
        // The door ahead opens as the walk comes up to it.
        if (i + 1 < points.size()) {
            // Cells are marked whether or not they are doors, since passable reads the mark only
            // for cells that are too low. Marks stay set for later waypoints.
            openDoors[size_t(points[i + 1].row) * kPlanSide + points[i + 1].column] = true;
        }
        const PlanTouch& at = points[i];
        for (EnemySighting& sighting : sightings) {
            if (sighting.seen) {
                continue;
            }
            const double dRow = double(sighting.enemy.row) - double(at.row);
            const double dColumn = double(sighting.enemy.column) - double(at.column);
            const double distance = std::hypot(dRow, dColumn);
            const double reach = p_inRange ? std::min(double(kSightingDistance), enemyRange(sighting.enemy.kind))
                                           : double(kSightingDistance);
            if (distance > reach ||
                !planLineOfSight(p_plan, at.row, at.column, sighting.enemy.row, sighting.enemy.column, openDoors)) {
                continue;
            }
            double walkRow = 0.0;
            double walkColumn = 0.0;
            walkingDirection(p_route, i, walkRow, walkColumn);
            double bearing = 0.0;
            if (distance > 0.0 && (walkRow != 0.0 || walkColumn != 0.0)) {
                // atan2 of cross and dot product needs no unit vectors. Walking (-3, 0) with the
                // enemy at (0, 4) gives atan2(12, 0), 90 degrees; fabs makes left and right alike.
                const double turn = std::atan2(walkColumn * dRow - walkRow * dColumn, walkRow * dRow + walkColumn * dColumn);
                bearing = std::fabs(turn) * kDegrees;
            }
            sighting.seen = true;
            sighting.waypoint = i;
            sighting.distance = float(distance);
            sighting.bearing = float(bearing);
        }
    }
    return sightings;
}

}  // namespace quorvantis::demo
