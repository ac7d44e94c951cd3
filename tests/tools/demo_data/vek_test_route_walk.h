// The whole game walking demo level 1's route, driven from its frame hook:
// from the title a new game, the deploy with Enter (the game's own state
// work seeing the key), then play with scripted input, turned toward each
// waypoint with Up held and back along the route from either end. The
// game's clock advances 1/60 s a frame in play and 1/4 s before (the
// fade-in passes in a few frames), so every run plays the same frames
// whatever the device's speed. Shared by the game's frame benchmark and
// the pixel test of its route frames.
#ifndef VEK_TEST_ROUTE_WALK_H
#define VEK_TEST_ROUTE_WALK_H

#include "game/shell/quorvantis_game_state.h"
#include "game/shell/quorvantis_game_states.h"
#include "game/shell/quorvantis_menu_actions.h"
#include "game/shell/quorvantis_menu_model.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/vek_test_route_following.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vek_test {

inline constexpr int64_t kRouteFrameNs = 16666667;
inline constexpr int64_t kRouteFrameBeforePlayNs = 250000000;
// Where the walk's play clock starts.
inline constexpr int64_t kRoutePlayClockStart = 1000000000000LL;
// The frames the game may take from the title to play.
inline constexpr int64_t kRouteFramesToPlay = 3000;

// The game's clock during a walk (one walk at a time).
inline int64_t g_routeClock = 0;

inline int64_t routeClock()
{
    return g_routeClock;
}

// What the walk says after a frame: whether the frame was one of the walk's
// (in play, after the frame that entered it), or why the run fails.
struct RouteStep {
    bool m_walking = false;
    std::string m_error;
};

// The first frame of a route run: the play clock and the scene clock's
// origin start at the start-up's time, which would turn the pickups
// differently from run to run: both from a fixed time (the title does not
// run them), the game's clock the route's; the scripted input when one is
// given; then a new game.
inline void beginRouteGame(quorvantis::GameState& p_game, quorvantis::PlayInput* p_input)
{
    p_game.m_playClock = kRoutePlayClockStart;
    p_game.m_clockOrigin = kRoutePlayClockStart;
    g_routeClock = p_game.now();
    p_game.m_clock = &routeClock;
    if (p_input != nullptr) {
        p_game.m_scriptedInput = p_input;
    }
    quorvantis::MenuEntry newGame;
    newGame.m_action = quorvantis::MENU_ACTION_CONFIRM_NEW_GAME;
    quorvantis::activateMenuEntry(p_game, newGame, 1, true);
}

class RouteWalk {
public:
    explicit RouteWalk(std::vector<quorvantis::demo::PlanTouch> p_waypoints) : m_waypoints(std::move(p_waypoints)) {}

    // The waypoints of level 1's route, or empty with the reason in p_error.
    static std::vector<quorvantis::demo::PlanTouch> levelOneWaypoints(std::string& p_error)
    {
        quorvantis::demo::PlanRoute route;
        if (!quorvantis::demo::demoLevelPlan(1).route(route, &p_error) || route.waypoints.size() < 2) {
            p_error = "level 1 has no route: " + p_error;
            return {};
        }
        return route.waypoints;
    }

    RouteStep afterFrame(quorvantis::GameState& p_game)
    {
        RouteStep step;
        if (m_waypoints.size() < 2) {
            step.m_error = "the route has fewer than two waypoints";
            return step;
        }
        if (!m_begun) {
            m_begun = true;
            beginRouteGame(p_game, &m_input);
            return step;
        }
        const int32_t state = p_game.m_gameState;
        g_routeClock += state == quorvantis::GAME_STATE_PLAY ? kRouteFrameNs : kRouteFrameBeforePlayNs;
        ++m_frames;
        if (state == quorvantis::GAME_STATE_DEPLOY && p_game.m_deployReady != 0) {
            p_game.m_keyPressed[quorvantis::TRACKED_KEY_ENTER] = 1;
            quorvantis::runStateWork(p_game, p_game.now());
        }
        if (state != quorvantis::GAME_STATE_PLAY) {
            if (m_walking) {
                step.m_error = "the game left play (state " + std::to_string(state) + ") at waypoint " +
                               std::to_string(m_next) + " of " + std::to_string(m_waypoints.size());
            } else if (m_frames > kRouteFramesToPlay) {
                step.m_error = "level 1 was not in play after " + std::to_string(kRouteFramesToPlay) + " frames";
            }
            return step;
        }
        if (p_game.m_level.m_playerElement3D == nullptr) {
            step.m_error = "in play without a player";
            return step;
        }
        step.m_walking = m_walking;
        steer(p_game);
        return step;
    }

    // The error when the walk did not come the least distance from its
    // start (cells), or empty.
    std::string shortOf(float p_distance) const
    {
        if (m_travelled < p_distance) {
            return "the player walked only " + std::to_string(m_travelled) + " cells";
        }
        return std::string();
    }

    // The error when the walk did not come to the last waypoint, or empty.
    std::string shortOfTheEnd() const
    {
        if (m_furthest + 1 < m_waypoints.size()) {
            return "the player came only to waypoint " + std::to_string(m_furthest) + " of " +
                   std::to_string(m_waypoints.size() - 1);
        }
        return std::string();
    }

private:
    // Up held toward the next waypoint; at either end of the route the walk
    // turns back.
    void steer(quorvantis::GameState& p_game)
    {
        const vek::Vector3<float> position = p_game.m_level.m_playerElement3D->getTransform().position;
        if (!m_walking) {
            m_start = position;
            m_walking = true;
        }
        m_travelled = std::max(m_travelled, std::hypot(position.x - m_start.x, position.z - m_start.z));
        if (reachedRouteWaypoint(position, m_waypoints[m_next])) {
            m_furthest = std::max(m_furthest, m_next);
            if (m_next + 1 == m_waypoints.size()) {
                m_step = -1;
            } else if (m_next == 0) {
                m_step = 1;
            }
            m_next = size_t(int64_t(m_next) + m_step);
        }
        const quorvantis::demo::PlanTouch& target = m_waypoints[m_next];
        p_game.m_playerYaw = routeYawTowards(position, float(target.row), float(target.column));
        m_input.m_forward = true;
    }

    std::vector<quorvantis::demo::PlanTouch> m_waypoints;
    quorvantis::PlayInput m_input;
    bool m_begun = false;
    bool m_walking = false;
    int64_t m_frames = 0;
    size_t m_next = 1;
    size_t m_furthest = 0;
    int64_t m_step = 1;
    vek::Vector3<float> m_start;
    float m_travelled = 0.0f;
};

}  // namespace vek_test

#endif
