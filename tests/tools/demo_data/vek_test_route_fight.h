// The whole game played through the first demo levels from its frame hook
// by a player who only walks each level's route, aims and fires: a new game
// from the title, each deploy with Enter, then in play Up held toward the
// next waypoint (waiting at a door that moves) until an enemy is in view;
// then he stands, turns and tilts the view onto the nearest one and taps
// fire with the first weapon until it falls. The clock runs as in the route
// walk (tools/demo_data/vek_test_route_walk.h). The keys reach the game as
// scripted input, so that every run plays the same frames, or, left to the
// caller, through the window system (input() says which are down).
#ifndef VEK_TEST_ROUTE_FIGHT_H
#define VEK_TEST_ROUTE_FIGHT_H

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_navigation.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_world.h"
#include "game/play/quorvantis_play_step.h"
#include "tools/demo_data/vek_test_route_walk.h"
#include "vek_common/math/vek_matrix4x4.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vek_test {

// Game time a level may take (frames of play).
inline constexpr int64_t kRouteFightFramesPerLevel = 60 * 300;
// The distance within which the player fights an enemy in view (cells).
inline constexpr float kRouteFightReach = 16.0f;
// Fire is tapped: down for this many frames, then up as long.
inline constexpr int64_t kRouteFightTapFrames = 4;
// A jump of the player this far in one frame is a teleport (cells).
inline constexpr float kRouteTeleportJump = 1.5f;

// What one level of the fight came to.
struct RouteFightLevel {
    uint32_t m_level = 0;
    double m_seconds = 0.0;
    uint32_t m_kills = 0;
    uint32_t m_enemies = 0;
    uint32_t m_shots = 0;
    uint32_t m_health = 0;   // at the exit
    uint32_t m_shields = 0;  // at the exit
};

class RouteFight {
public:
    // Plays levels 1 to p_lastLevel; done on the deploy screen after it.
    // Without p_scriptedKeys the caller presses the keys of input().
    explicit RouteFight(uint32_t p_lastLevel, bool p_scriptedKeys = true)
        : m_lastLevel(p_lastLevel), m_scriptedKeys(p_scriptedKeys)
    {
    }

    // The keys the player holds down after the last frame: Up, Down, fire.
    const quorvantis::PlayInput& input() const { return m_input; }

    RouteStep afterFrame(quorvantis::GameState& p_game)
    {
        RouteStep step;
        if (!m_begun) {
            m_begun = true;
            beginRouteGame(p_game, m_scriptedKeys ? &m_input : nullptr);
            return step;
        }
        const int32_t state = p_game.m_gameState;
        g_routeClock += state == quorvantis::GAME_STATE_PLAY ? kRouteFrameNs : kRouteFrameBeforePlayNs;
        ++m_framesOutOfPlay;
        if (state == quorvantis::GAME_STATE_DEPLOY && p_game.m_deployReady != 0) {
            if (uint32_t(p_game.m_levelNumber) > m_lastLevel) {
                m_done = true;
                return step;
            }
            p_game.m_keyPressed[quorvantis::TRACKED_KEY_ENTER] = 1;
            quorvantis::runStateWork(p_game, p_game.now());
        }
        if (state == quorvantis::GAME_STATE_PLAY && !m_results.empty() && p_game.m_pickups.m_health == 0) {
            step.m_error = "the player fell on level " + std::to_string(m_results.back().m_level) + where();
            return step;
        }
        if (state != quorvantis::GAME_STATE_PLAY || p_game.m_activeMenu != 0) {
            m_input = quorvantis::PlayInput();
            if (m_framesOutOfPlay > kRouteFramesToPlay) {
                step.m_error = "level " + std::to_string(p_game.m_levelNumber) + " not in play for " +
                               std::to_string(kRouteFramesToPlay) + " frames (state " + std::to_string(state) +
                               ", menu " + std::to_string(p_game.m_activeMenu) + ")" + where();
            }
            return step;
        }
        m_framesOutOfPlay = 0;
        GLDLevel* level = quorvantis::currentLevel();
        if (level == nullptr || p_game.m_level.m_playerElement3D == nullptr) {
            step.m_error = "in play without a level or a player";
            return step;
        }
        if (m_results.empty() || m_results.back().m_level != uint32_t(p_game.m_levelNumber)) {
            if (!beginLevel(uint32_t(p_game.m_levelNumber), step.m_error)) {
                return step;
            }
        }
        step.m_walking = true;
        RouteFightLevel& result = m_results.back();
        ++m_levelFrames;
        result.m_seconds = double(m_levelFrames) / 60.0;
        result.m_health = p_game.m_pickups.m_health;
        result.m_shields = p_game.m_pickups.m_shields;
        result.m_enemies = 0;
        result.m_kills = 0;
        for (const ::EnemyEncounter::Enemy& enemy : quorvantis::enemyEncounter().m_enemies) {
            ++result.m_enemies;
            result.m_kills += enemy.m_health == 0 ? 1 : 0;
        }
        if (m_levelFrames > kRouteFightFramesPerLevel) {
            step.m_error = "level " + std::to_string(result.m_level) + " not cleared in " +
                           std::to_string(kRouteFightFramesPerLevel / 60) + " s" + where();
            return step;
        }
        steer(p_game, *level);
        return step;
    }

    // On the deploy screen of the level after the last one played.
    bool done() const { return m_done; }
    const std::vector<RouteFightLevel>& results() const { return m_results; }

    // A line per level played.
    std::string report() const
    {
        std::string text;
        for (const RouteFightLevel& r : m_results) {
            text += "level " + std::to_string(r.m_level) + ": " + std::to_string(r.m_seconds) + " s, " +
                    std::to_string(r.m_kills) + " of " + std::to_string(r.m_enemies) + " enemies down, " +
                    std::to_string(r.m_shots) + " shots, health " + std::to_string(r.m_health) + ", shields " +
                    std::to_string(r.m_shields) + "\n";
        }
        return text;
    }

private:
    bool beginLevel(uint32_t p_level, std::string& p_error)
    {
        quorvantis::demo::PlanRoute route;
        if (!quorvantis::demo::demoLevelPlan(p_level).route(route, &p_error) || route.waypoints.size() < 2 ||
            route.touches.empty()) {
            p_error = "level " + std::to_string(p_level) + " has no route: " + p_error;
            return false;
        }
        m_route = route;
        m_next = 1;
        m_levelFrames = 0;
        m_hasLast = false;
        RouteFightLevel result;
        result.m_level = p_level;
        m_results.push_back(result);
        return true;
    }

    std::string where() const
    {
        return " at (" + std::to_string(m_last.x) + ", " + std::to_string(-m_last.z) + "), waypoint " +
               std::to_string(m_next) + " of " + std::to_string(m_route.waypoints.size());
    }

    // The middle of an enemy's body (the hovering model measured as the
    // encounter measures it).
    static vek::Vector3<float> bodyCentre(const GLDLevel& p_level, const ::EnemyEncounter& p_encounter,
                                          const ::EnemyEncounter::Enemy& p_enemy, int64_t p_now)
    {
        const auto* hovering = &p_encounter.m_models[::EnemyEncounter::MODEL_SLOT_EYE1];
        if (p_enemy.m_model == hovering && p_enemy.m_element != nullptr) {
            const float scale = p_enemy.m_element->getTransform().scale.y;
            vek::Vector3<float> base = p_encounter.drawnPosition(p_level, p_enemy, p_now);
            base.y += scale * (hovering->m_animMinY + hovering->m_animMaxY) * 0.5f;
            return base;
        }
        return p_enemy.m_position + vek::Vector3<float>(0.0f, p_enemy.m_height * 0.5f, 0.0f);
    }

    // The aim the game takes from a yaw and a pitch.
    static vek::Vector3<float> aimOf(float p_yaw, float p_pitch)
    {
        vek::Matrix4x4<float> turn;
        turn.setIdentity();
        turn.rotateY(-p_yaw);
        turn.rotateX(-p_pitch);
        return turn * vek::Vector3<float>(0.0f, 0.0f, 1.0f);
    }

    // Turns the view onto p_target from p_eye.
    static void aimAt(quorvantis::GameState& p_game, const vek::Vector3<float>& p_eye,
                      const vek::Vector3<float>& p_target)
    {
        const vek::Vector3<float> d = p_target - p_eye;
        float yaw = float(-std::atan2(double(d.x), double(d.z)) * 180.0 / 3.14159265358979);
        float pitch = float(std::atan2(double(d.y), std::hypot(double(d.x), double(d.z))) * 180.0 / 3.14159265358979);
        const vek::Vector3<float> level = aimOf(yaw, 0.0f);
        if (level.x * d.x + level.z * d.z < 0.0f) {
            yaw += 180.0f;
        }
        if (aimOf(yaw, pitch).y * d.y < 0.0f) {
            pitch = -pitch;
        }
        p_game.m_playerYaw = yaw;
        p_game.m_playerPitch = pitch;
    }

    void steer(quorvantis::GameState& p_game, const GLDLevel& p_level)
    {
        const vek::Vector3<float> position = p_game.m_level.m_playerElement3D->getTransform().position;
        if (m_hasLast && std::hypot(position.x - m_last.x, position.z - m_last.z) > kRouteTeleportJump) {
            // Teleported: on along the route from the landing cell.
            for (size_t k = m_next; k < m_route.waypoints.size(); ++k) {
                if (m_route.waypoints[k].column == uint32_t(position.x) &&
                    m_route.waypoints[k].row == uint32_t(-position.z)) {
                    m_next = k + 1;
                    break;
                }
            }
        }
        m_last = position;
        m_hasLast = true;
        quorvantis::PlayInput input;
        const ::EnemyEncounter& encounter = quorvantis::enemyEncounter();
        const vek::Vector3<float> eye =
            quorvantis::eyePosition(&p_level, position, p_game.m_motion, p_game.m_playClock);
        const ::EnemyEncounter::Enemy* target = nullptr;
        vek::Vector3<float> targetCentre;
        float nearest = kRouteFightReach;
        for (const ::EnemyEncounter::Enemy& enemy : encounter.m_enemies) {
            if (enemy.m_health == 0) {
                continue;
            }
            const vek::Vector3<float> centre = bodyCentre(p_level, encounter, enemy, p_game.m_playClock);
            const vek::Vector3<float> d = centre - eye;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (distance < nearest && quorvantis::traceLine(p_level, eye, centre, nullptr) >= 1.0f) {
                nearest = distance;
                target = &enemy;
                targetCentre = centre;
            }
        }
        if (target != nullptr) {
            aimAt(p_game, eye, targetCentre);
            ++m_fireFrames;
            input.m_fireHeld = (m_fireFrames / kRouteFightTapFrames) % 2 == 0;
            if (input.m_fireHeld && m_fireFrames % (2 * kRouteFightTapFrames) == 0) {
                ++m_results.back().m_shots;
            }
            m_input = input;
            return;
        }
        m_fireFrames = 0;
        const std::vector<quorvantis::demo::PlanTouch>& points = m_route.waypoints;
        if (m_next < points.size() && reachedRouteWaypoint(position, points[m_next])) {
            ++m_next;
        }
        // Up the route, then into the exit switch.
        const quorvantis::demo::PlanTouch& toward = m_next < points.size() ? points[m_next] : m_route.touches.back();
        p_game.m_playerYaw = routeYawTowards(position, float(toward.row), float(toward.column));
        p_game.m_playerPitch = kLevelPitch;
        input = m_next < points.size() ? routeDoorInput(p_level, position, toward.row, toward.column)
                                       : quorvantis::PlayInput();
        input.m_forward = input.m_forward || m_next >= points.size();
        m_input = input;
    }

    // The view's tilt when walking (the game's own at a level's start).
    static constexpr float kLevelPitch = -1.5f;

    uint32_t m_lastLevel;
    bool m_scriptedKeys;
    quorvantis::PlayInput m_input;
    quorvantis::demo::PlanRoute m_route;
    std::vector<RouteFightLevel> m_results;
    bool m_begun = false;
    bool m_done = false;
    int64_t m_framesOutOfPlay = 0;
    int64_t m_levelFrames = 0;
    int64_t m_fireFrames = 0;
    size_t m_next = 1;
    vek::Vector3<float> m_last;
    bool m_hasLast = false;
};

}  // namespace vek_test

#endif
