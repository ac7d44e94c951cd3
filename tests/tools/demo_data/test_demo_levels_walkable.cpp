// Every demo level walked from its start to its exit in process, with the
// real engines, the play step and the collision filter: the route's
// waypoints followed at 60 frames a second by turning to each one and
// holding Up, then walking into the exit switch, over the whole demo data
// (no warning of a file missing on the way). The shorter run of the
// sanitizer builds walks the first, a middle and the last level
// (vek_test_whole_sets.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_gld_effects.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/play/quorvantis_doors_and_keys.h"
#include "game/play/quorvantis_level_pickups.h"
#include "game/play/quorvantis_level_world.h"
#include "game/play/quorvantis_play_view.h"
#include "game/play/vek_test_pickup_fixtures.h"
#include "game/play/vek_test_play_level.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/vek_test_route_following.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_test_whole_sets.h"

namespace test_demo_levels_walkable {

using quorvantis::demo::LevelPlan;
using quorvantis::demo::PlanRoute;
using quorvantis::demo::PlanTouch;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaximumFrames = 60 * 90;

// Whether a logged message tells of a file that could not be found,
// opened or loaded.
bool tellsOfAMissingFile(const std::string& p_message)
{
    for (const char* part : {"Unable to open", "Unable to load", "not found", "Cannot find", "doesn't exist",
                             "does not exist", "could not be read"}) {
        if (p_message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class DemoLevelsWalkableTest : public ::testing::Test {
protected:
    // The whole demo data (the generator's output), ending with '/'.
    static std::string demoData() { return vek_test::gameDemoData() + "/"; }

    void SetUp() override
    {
        m_setup.m_engines.m_physicsEngine3D->setGridStageCollisionCallbackFloat(&quorvantis::collisionFilter);
        m_link = quorvantis::FrameLink{&m_setup.m_pickups,          &m_gameState, &m_playClock,
                                       &quorvantis::enemyEncounter(), &m_teleportRequested, &m_destination,
                                       &m_exitReached};
        quorvantis::registerFrameLink(&m_link);
    }
    void TearDown() override
    {
        quorvantis::registerFrameLink(nullptr);
        // Every file the level needs is in the demo data.
        for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
            EXPECT_FALSE(line.m_level == vek::LOG_LEVEL_WARN && tellsOfAMissingFile(line.m_message)) << line.m_message;
        }
    }

    // Walks level p_level; the simulated seconds to its exit, or -1.
    double walk(uint32_t p_level, std::string* p_trace)
    {
        const LevelPlan plan = quorvantis::demo::demoLevelPlan(p_level);
        PlanRoute route;
        std::string error;
        EXPECT_TRUE(plan.route(route, &error)) << error;
        const std::string data = demoData();
        if (!quorvantis::loadLevel(vek::String(data.c_str()), p_level, m_setup.m_engines, m_setup.m_loaded,
                                   m_setup.m_yaw, m_setup.m_pickups)) {
            return -1.0;
        }
        GLDLevel* level = quorvantis::currentLevel();
        vek::ICapsuleElement3D<float>* player = m_setup.m_loaded.m_playerElement3D;
        vek::IGeometryEngine3D* geometry = m_setup.m_engines.m_geometryEngine3D;
        quorvantis::PlayerMotion motion;
        float pitch = 0.0f;
        int64_t stateStart = 0;
        m_exitReached = false;
        m_teleportRequested = false;
        quorvantis::PlayFrame frame;
        frame.m_level = level;
        frame.m_player = player;
        frame.m_geometryEngine3D = geometry;
        frame.m_physicsEngine3D = m_setup.m_engines.m_physicsEngine3D;
        frame.m_pickups = &m_setup.m_pickups;
        frame.m_motion = &motion;
        frame.m_playerYaw = &m_setup.m_yaw;
        frame.m_playerPitch = &pitch;
        frame.m_gameState = &m_gameState;
        frame.m_stateStartTime = &stateStart;
        frame.m_exitReached = &m_exitReached;
        frame.m_teleportRequested = &m_teleportRequested;
        frame.m_activateBlock = &quorvantis::activateBlock;
        size_t next = 1;
        const auto& points = route.waypoints;
        for (int count = 1; count <= kMaximumFrames; ++count) {
            m_playClock += int64_t(kFrameSeconds * 1e9);
            const vek::Vector3<float> position = player->getTransform().position;
            vek::Vector3<float> feet = position;
            feet.y -= 0.5f;
            level->touchDoors(&feet, 1, 0.3f, 1.0f);
            level->updateVertices(m_setup.m_loaded.m_importedTextures, m_playClock);
            if (next < points.size() && vek_test::reachedRouteWaypoint(position, points[next])) {
                ++next;
            }
            if (next < points.size()) {
                m_setup.m_yaw =
                    vek_test::routeYawTowards(position, float(points[next].row), float(points[next].column));
            } else {
                const auto& exit = route.touches.back();
                m_setup.m_yaw = vek_test::routeYawTowards(position, float(exit.row), float(exit.column));
            }
            quorvantis::PlayInput input;
            input.m_forward = true;
            if (next < points.size()) {
                input = vek_test::routeDoorInput(*level, position, points[next].row, points[next].column);
            }
            const vek::Vector3<float> eye = quorvantis::eyePosition(level, position, motion, m_playClock);
            quorvantis::updateLevelVisibility(m_visibility, *level, eye, quorvantis::cameraProjection(16.0 / 9.0),
                                              quorvantis::cameraView(eye, m_setup.m_yaw, pitch));
            quorvantis::updatePickups(m_setup.m_pickups, *level, m_setup.m_loaded.m_scene->getMutableSpace(0),
                                      position, 0, m_playClock, m_visibility);
            // The enemies stand still (their behaviour is not run) and, as
            // in the game's frame, only those in view are shown.
            quorvantis::enemyEncounter().placeElements(*level, m_visibility, m_playClock);
            EXPECT_EQ(1, geometry->beginIteration());
            geometry->updateTransforms(kFrameSeconds);
            frame.m_playClock = m_playClock;
            frame.m_playDt = int64_t(kFrameSeconds * 1e9);
            frame.m_frameSeconds = float(kFrameSeconds);
            quorvantis::runPlayMovement(frame, input);
            geometry->endIteration();
            if (m_exitReached) {
                // Only the exit switch ends the level: the walker stands
                // in front of it, at its last waypoint.
                const vek::Vector3<float> at = player->getTransform().position;
                const PlanTouch& last = points.back();
                EXPECT_EQ(points.size(), next) << "exit reached at (" << at.x << ", " << -at.z << ")";
                EXPECT_LT(std::fabs(at.x - (float(last.column) + 0.5f)), 0.75f) << at.x;
                EXPECT_LT(std::fabs(-at.z - (float(last.row) + 0.5f)), 0.75f) << -at.z;
                return count * kFrameSeconds;
            }
            if (m_teleportRequested) {
                m_teleportRequested = false;
                EXPECT_TRUE(quorvantis::teleportPlayer(level, player, m_destination.x, m_destination.y, &motion));
                // On along the route from the landing cell.
                const vek::Vector3<float> landed = player->getTransform().position;
                for (size_t k = next; k < points.size(); ++k) {
                    if (points[k].column == uint32_t(landed.x) && points[k].row == uint32_t(-landed.z)) {
                        next = k + 1;
                        break;
                    }
                }
            }
            if (count % 600 == 0 && p_trace != nullptr) {
                *p_trace += std::to_string(count / 60) + "s at (" + std::to_string(position.x) + ", " +
                            std::to_string(-position.z) + ") waypoint " + std::to_string(next) + "/" +
                            std::to_string(points.size()) + "\n";
            }
        }
        return -1.0;
    }

    vek_test::PlayLevelSetup m_setup;
    vek_test::LogCapture m_log;
    quorvantis::FrameLink m_link = {};
    quorvantis::LevelVisibility m_visibility;
    int32_t m_gameState = 7;
    int64_t m_playClock = 0;
    bool m_teleportRequested = false;
    bool m_exitReached = false;
    vek::Vector2<float> m_destination = vek::Vector2<float>(0.0f, 0.0f);
};

TEST_F(DemoLevelsWalkableTest, LevelOneLeadsFromItsStartToItsExit)
{
    std::string trace;
    // 17 cells to the front of the switch at the walking speed of 2.8 a
    // second, and a little turning.
    const double seconds = walk(1, &trace);
    EXPECT_GT(seconds, 17.0 / 2.8 - 0.5) << trace;
    EXPECT_LT(seconds, 17.0 / 2.8 + 3.0) << trace;
    EXPECT_GT(m_setup.m_pickups.m_health, 0u);
}

class EveryDemoLevelWalkableTest : public DemoLevelsWalkableTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(EveryDemoLevelWalkableTest, LeadsFromItsStartToItsExit)
{
    const uint32_t middle = (2 + quorvantis::demo::kDemoLevelCount) / 2;
    if (!vek_test::runsWholeSets() && GetParam() != 2 && GetParam() != middle &&
        GetParam() != quorvantis::demo::kDemoLevelCount) {
        GTEST_SKIP() << "walked in the whole set only (VEK_TEST_WHOLE_SETS)";
    }
    std::string trace;
    EXPECT_GT(walk(GetParam(), &trace), 0.0) << trace;
    EXPECT_GT(m_setup.m_pickups.m_health, 0u);
    quorvantis::unloadLevel(m_setup.m_engines, m_setup.m_loaded);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryDemoLevelWalkableTest,
                         ::testing::Range(uint32_t(2), quorvantis::demo::kDemoLevelCount + 1));

}  // namespace test_demo_levels_walkable
