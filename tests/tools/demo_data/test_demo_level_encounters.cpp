// How the demo levels meet the player: level 1 with one enemy of the
// weakest kind, more enemies level by level (each on a cell of its own), health and shields taken on
// the way before the first enemy can shoot, every enemy first seen ahead on
// the route and never through a wall or a closed door, and the pickups in
// one-cell corridors and alcoves that the route walks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/level/quorvantis_gld_grid.h"
#include "tools/demo_data/quorvantis_demo_level_checks.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_level_sightings.h"
#include "tools/demo_data/quorvantis_demo_level_table.h"

namespace test_demo_level_encounters {

using namespace quorvantis::demo;

// The widest angle off the walking direction at which an enemy first comes
// into view: well inside the view's half width.
constexpr float kAheadDegrees = 30.0f;

PlanRoute routeOf(const LevelPlan& p_plan)
{
    PlanRoute route;
    std::string error;
    EXPECT_TRUE(p_plan.route(route, &error)) << error;
    return route;
}

uint32_t healthOf(const std::string& p_kind)
{
    for (const quorvantis::EnemyKind& kind : quorvantis::kEnemyKinds) {
        if (p_kind == kind.m_code) {
            return kind.m_health;
        }
    }
    return 0;
}

// The step of the route at which it first enters a pickup of p_kind, or the
// route's length.
size_t firstStepOnto(const PlanRoute& p_route, const LevelPlan& p_plan, const std::string& p_kind)
{
    for (size_t i = 0; i < p_route.waypoints.size(); ++i) {
        for (const PlanObject& object : p_plan.objects()) {
            if (object.kind == p_kind && object.row == p_route.waypoints[i].row &&
                object.column == p_route.waypoints[i].column) {
                return i;
            }
        }
    }
    return p_route.waypoints.size();
}

TEST(DemoLevelEncountersTest, TheCampaignRisesFromOneWeakEnemy)
{
    uint32_t weakest = 0xFFFFu;
    for (const quorvantis::EnemyKind& kind : quorvantis::kEnemyKinds) {
        weakest = std::min<uint32_t>(weakest, kind.m_health);
    }
    uint32_t previous = 0;
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const LevelContents contents = levelContents(plan);
        uint32_t enemies = 0;
        for (const auto& [kind, count] : contents.enemies) {
            enemies += count;
            if (n == 1) {
                EXPECT_EQ(healthOf(kind), weakest) << kind;
            }
        }
        EXPECT_EQ(enemies == 1, n == 1) << enemies;
        EXPECT_GE(enemies, previous);
        previous = enemies;
        // No two objects share a cell.
        std::set<uint32_t> cells;
        for (const PlanObject& object : plan.objects()) {
            EXPECT_TRUE(cells.insert(object.row * kPlanSide + object.column).second)
                << object.kind << " at " << object.row << "/" << object.column;
        }
    }
}

// Health and shields lie on the route before the first waypoint from which
// an enemy is in view within its shooting range.
TEST(DemoLevelEncountersTest, HealthAndShieldsComeBeforeTheFirstFight)
{
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const PlanRoute route = routeOf(plan);
        size_t firstFight = route.waypoints.size();
        for (const EnemySighting& sighting : enemySightings(plan, route, true)) {
            if (sighting.seen && sighting.enemy.tag == 0) {
                firstFight = std::min(firstFight, sighting.waypoint);
            }
        }
        ASSERT_LT(firstFight, route.waypoints.size());
        EXPECT_LE(firstStepOnto(route, plan, "HLTH"), firstFight);
        EXPECT_LE(firstStepOnto(route, plan, "SHLD"), firstFight);
    }
}

// Every enemy comes into view from the route, within the distance at which
// it notices the player, close to straight ahead of the walk.
TEST(DemoLevelEncountersTest, EveryEnemyIsFirstSeenAheadOnTheRoute)
{
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const std::vector<EnemySighting> sightings = enemySightings(plan, routeOf(plan));
        EXPECT_FALSE(sightings.empty());
        for (const EnemySighting& sighting : sightings) {
            SCOPED_TRACE(sighting.enemy.kind + " at " + std::to_string(sighting.enemy.row) + "/" +
                         std::to_string(sighting.enemy.column));
            ASSERT_TRUE(sighting.seen);
            EXPECT_LE(sighting.distance, kSightingDistance);
            EXPECT_LE(sighting.bearing, kAheadDegrees);
        }
    }
}

// The plan's line of sight: open cells only, no wall of either cell on the
// way, a closed door only once the walk has opened it.
TEST(DemoLevelEncountersTest, SightStopsAtWallsAndClosedDoors)
{
    LevelPlan plan("WALL");
    PlanCell open;
    open.floor = "FLOOR";
    open.ceiling = "CEIL";
    plan.room(10, 10, 3, 12, open);
    // A closed door across the middle row at column 15, a wall on the east
    // side of (12, 12), a solid cell at (10, 18).
    const uint16_t door = plan.door(11, 15, 0, PLAN_DOOR, "DOOR", 128);
    ASSERT_NE(door, 0u);
    plan.cell(12, 12).walls[0] = "WALL";
    plan.cell(10, 18) = PlanCell();
    std::vector<bool> shut(GLD_GRID_CELLS, false);
    std::vector<bool> opened = shut;
    opened[11 * kPlanSide + 15] = true;
    struct Case {
        uint32_t row0, column0, row1, column1;
        bool shutSees, openedSees;
    };
    const Case cases[] = {
        {11, 10, 11, 14, true, true},    // short of the door
        {11, 10, 11, 20, false, true},   // through the door
        {12, 10, 12, 12, true, true},    // up to the wall
        {12, 10, 12, 14, false, false},  // across the wall
        {10, 16, 10, 21, false, false},  // through the solid cell
        {10, 10, 12, 11, true, true},    // a short slant in the open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row0) + "/" + std::to_string(c.column0) + " to " + std::to_string(c.row1) +
                     "/" + std::to_string(c.column1));
        EXPECT_EQ(planLineOfSight(plan, c.row0, c.column0, c.row1, c.column1, shut), c.shutSees);
        EXPECT_EQ(planLineOfSight(plan, c.row0, c.column0, c.row1, c.column1, opened), c.openedSees);
        EXPECT_EQ(planLineOfSight(plan, c.row1, c.column1, c.row0, c.column0, opened), c.openedSees) << "back";
    }
}

// Whether cell (row, column) is one cell wide: at most two open neighbours,
// and two only on opposite sides.
bool isOneCellWay(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column)
{
    bool open[4];
    uint32_t count = 0;
    for (uint32_t side = 0; side < 4; ++side) {
        const uint32_t next = gldNeighbourCell(p_row * kPlanSide + p_column, side);
        open[side] = next != GLD_NO_CELL && p_plan.isOpen(next / kPlanSide, next % kPlanSide);
        count += open[side] ? 1 : 0;
    }
    return count <= 1 || (count == 2 && ((open[0] && open[2]) || (open[1] && open[3])));
}

// Whether a lift stands within two cells of (row, column): the ledge it
// carries up to.
bool besideALift(const LevelPlan& p_plan, uint32_t p_row, uint32_t p_column)
{
    for (uint32_t r = p_row - 2; r <= p_row + 2; ++r) {
        for (uint32_t c = p_column - 2; c <= p_column + 2; ++c) {
            const PlanEffect* e = p_plan.isOpen(r, c) ? p_plan.effect(p_plan.cell(r, c).effectId) : nullptr;
            if (e != nullptr && e->type == PLAN_LIFT_UP) {
                return true;
            }
        }
    }
    return false;
}

// The grown levels' pickups (but the lift ledge's reward and the coins of
// the rooms, closets and vaults, which the player goes out of his way for)
// lie on the route, each in a one-cell corridor or alcove, so that walking
// the way passes over its middle; level 1's health and shields lie on its
// route. Every coin can be reached.
TEST(DemoLevelEncountersTest, PickupsLieInOneCellWaysOnTheRoute)
{
    for (uint32_t n = 1; n <= kDemoLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan plan = demoLevelPlan(n);
        const PlanRoute route = routeOf(plan);
        const std::vector<bool> reachable = plan.reachableCells();
        const auto onRoute = [&](const PlanObject& p_object) {
            return std::any_of(route.waypoints.begin(), route.waypoints.end(), [&](const PlanTouch& p_point) {
                return p_point.row == p_object.row && p_point.column == p_object.column;
            });
        };
        uint32_t pickups = 0;
        for (const PlanObject& object : plan.objects()) {
            if (object.kind.empty() || isEnemyKind(object.kind)) {
                continue;
            }
            SCOPED_TRACE(object.kind + " at " + std::to_string(object.row) + "/" + std::to_string(object.column));
            if (n == 1) {
                EXPECT_TRUE(onRoute(object) || (object.kind != "HLTH" && object.kind != "SHLD"));
                continue;
            }
            if (besideALift(plan, object.row, object.column)) {
                continue;
            }
            if (pickupCredits(object.kind) != 0 && !(onRoute(object) && isOneCellWay(plan, object.row, object.column))) {
                EXPECT_TRUE(reachable[object.row * kPlanSide + object.column]);
                continue;
            }
            ++pickups;
            EXPECT_TRUE(onRoute(object));
            EXPECT_TRUE(isOneCellWay(plan, object.row, object.column));
        }
        EXPECT_GE(pickups, n == 1 ? 0u : 4u);
    }
}

}  // namespace test_demo_level_encounters
