// The play step driven by input records on a loaded level with the real
// engines: sub-steps, speeds, mouse look, floor damage, footsteps, the
// teleport and the use target.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/level/quorvantis_gld_level.h"
#include "game/play/vek_test_play_level.h"

namespace test_play_step {

using quorvantis::PlayFrame;
using quorvantis::PlayInput;

TEST(PlaySubStepsTest, FramesSplitIntoStepsOfAtMostATwentieth)
{
    struct Case {
        double m_seconds;
        uint32_t m_steps;
        double m_step;
    };
    // The step count is rounded up: 0.12 s needs 3 steps of 0.04, while exactly 0.05 must stay one
    // step. It is capped at 10, so 0.7 s is simulated as 0.5 s and the rest of the frame is
    // dropped.
    const Case cases[] = {{0.0, 0, 0.0}, {0.12, 3, 0.04}, {0.05, 1, 0.05}, {0.7, 10, 0.05}, {0.5, 10, 0.05}};
    for (const Case& c : cases) {
        // An impossible value, so the case of zero seconds proves that the step is written there
        // too.
        double step = -1.0;
        EXPECT_EQ(c.m_steps, quorvantis::physicsSubSteps(c.m_seconds, &step)) << c.m_seconds;
        EXPECT_NEAR(c.m_step, step, 1e-12) << c.m_seconds;
    }
}

TEST(PlayMouseLookTest, PitchStopsAtNinetyAndYawIsNotWrapped)
{
    float yaw = 350.0f;
    float pitch = 0.0f;
    // 0.2 degrees per unit, subtracted: yaw goes from 350 to 370 and is left there, pitch would
    // reach 400 and stops at 90. The second call starts from that clamped 90, not from 400.
    quorvantis::applyMouseLook(yaw, pitch, vek::Vector2<float>(-100.0f, -2000.0f));
    EXPECT_FLOAT_EQ(370.0f, yaw);
    EXPECT_FLOAT_EQ(90.0f, pitch);
    quorvantis::applyMouseLook(yaw, pitch, vek::Vector2<float>(0.0f, 5000.0f));
    EXPECT_FLOAT_EQ(-90.0f, pitch);
}

// The frame record holds pointers into this fixture, so the play step writes straight to the
// members below and the tests read or preset them between steps. loadRoom has to run before step,
// since it fills those pointers.
class PlayStepTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The level is taken
    // by value, so a test can change its blocks before loading.
    void loadRoom(gld_writer::Level p_level = vek_test::playRoomLevel())
    {
        ASSERT_TRUE(m_setup.load(p_level)) << m_setup.logText();
        m_frame.m_level = quorvantis::currentLevel();
        m_frame.m_player = m_setup.m_loaded.m_playerElement3D;
        m_frame.m_geometryEngine3D = m_setup.m_engines.m_geometryEngine3D;
        m_frame.m_physicsEngine3D = m_setup.m_engines.m_physicsEngine3D;
        m_frame.m_pickups = &m_setup.m_pickups;
        m_frame.m_motion = &m_motion;
        m_frame.m_playerYaw = &m_yaw;
        m_frame.m_playerPitch = &m_pitch;
        m_frame.m_gameState = &m_gameState;
        m_frame.m_stateStartTime = &m_stateStart;
        m_frame.m_exitReached = &m_exitReached;
        m_frame.m_teleportRequested = &m_teleportRequested;
        // A lambda without captures, so it converts to a plain function pointer; the counter
        // reaches it through m_hurtContext.
        m_frame.m_hurtPlayer = [](void* p_count) { ++*static_cast<int*>(p_count); };
        m_frame.m_hurtContext = &m_hurts;
    }
    // One frame of p_seconds with p_input; whether a footstep sounded.
    bool step(const PlayInput& p_input, double p_seconds)
    {
        // Cut to whole nanoseconds: 1/60 s becomes 16666666. The clock advances before the
        // movement runs, so the step sees the time at the end of its frame.
        m_frame.m_playDt = int64_t(p_seconds * 1e9);
        m_frame.m_frameSeconds = float(p_seconds);
        m_frame.m_playClock += m_frame.m_playDt;
        return quorvantis::runPlayMovement(m_frame, p_input);
    }
    vek::Vector3<float> speed() { return m_setup.body()->getLinearSpeed(); }

    vek_test::PlayLevelSetup m_setup;
    PlayFrame m_frame;
    quorvantis::PlayerMotion m_motion;
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    // 7 is the state in which the level triggers act; the exit leads from it to 8 and the teleport
    // to 9.
    int32_t m_gameState = 7;
    int64_t m_stateStart = 0;
    bool m_exitReached = false;
    bool m_teleportRequested = false;
    int m_hurts = 0;
};

TEST_F(PlayStepTest, SpeedsOfWalkingRunningAndStrafing)
{
    loadRoom();
    struct Case {
        bool m_forward, m_back, m_left, m_right, m_run;
        float m_yaw;
        vek::Vector3<float> m_speed;
    };
    // Opposite keys do not cancel: forward wins over back and left over right. Strafing is dropped
    // while moving forward, so the running diagonal is 4.6875 along z with nothing on x. At yaw 90
    // forward points to -x.
    const Case cases[] = {
        {true, false, false, false, false, 0.0f, {0.0f, 0.0f, 2.8f}},
        {true, true, false, false, false, 0.0f, {0.0f, 0.0f, 2.8f}},
        {false, true, false, false, false, 0.0f, {0.0f, 0.0f, -2.8f}},
        {true, false, true, false, true, 0.0f, {0.0f, 0.0f, 4.6875f}},
        {false, false, true, true, false, 0.0f, {-1.8f, 0.0f, 0.0f}},
        {false, false, false, true, true, 0.0f, {4.6875f, 0.0f, 0.0f}},
        {false, false, false, false, true, 0.0f, {0.0f, 0.0f, 0.0f}},
        {true, false, false, false, false, 90.0f, {-2.8f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        PlayInput input;
        input.m_forward = c.m_forward;
        input.m_back = c.m_back;
        input.m_left = c.m_left;
        input.m_right = c.m_right;
        input.m_run = c.m_run;
        m_yaw = c.m_yaw;
        step(input, 0.0);  // no sub-step: the speed as stored
        EXPECT_NEAR(c.m_speed.x, speed().x, 1e-5);
        EXPECT_NEAR(c.m_speed.z, speed().z, 1e-5);
    }
}

TEST_F(PlayStepTest, WalkingMovesThePlayerAndTheWallsStopIt)
{
    loadRoom();
    const vek::Vector3<float> start = m_setup.playerPosition();
    PlayInput forward;
    forward.m_forward = true;
    for (int frame = 0; frame < 30; ++frame) {
        step(forward, 1.0 / 60.0);
    }
    // Half a second at 2.8 along +z.
    EXPECT_NEAR(start.z + 1.4f, m_setup.playerPosition().z, 0.05f);
    EXPECT_NEAR(start.x, m_setup.playerPosition().x, 1e-3f);
    EXPECT_NEAR(0.5f, m_setup.playerPosition().y, 0.01f);
    // Another 5 s would cover 14 units, more than the room has left in this direction, so the wall
    // must have stopped the player by the end.
    for (int frame = 0; frame < 300; ++frame) {
        step(forward, 1.0 / 60.0);
    }
    // The room's last row is row 10 (z -10); the capsule stays inside.
    EXPECT_LE(m_setup.playerPosition().z, -10.0f + 0.3f + 0.01f);
}

TEST_F(PlayStepTest, DamageFloorTakesShieldsFirstOncePerSecond)
{
    gld_writer::Level level = vek_test::playRoomLevel();
    // Changed in the block table, so the damage applies on all cells that use block 1, including
    // the one the player stands on.
    level.blocks[1].triggerSides = 3;  // damage class 3: 10 a second
    loadRoom(level);
    m_setup.m_pickups.m_health = 100;
    m_setup.m_pickups.m_shields = 6;
    PlayInput still;
    for (int frame = 0; frame < 60; ++frame) {
        step(still, 1.0 / 60.0);
    }
    // One hit of 10 in this second: shields give their 6 and health the remaining 4, from 100 to
    // 96. The hurt callback runs once for the hit, not once per frame or per pool.
    EXPECT_EQ(0u, m_setup.m_pickups.m_shields);
    EXPECT_EQ(96u, m_setup.m_pickups.m_health);
    EXPECT_EQ(1, m_hurts);
}

TEST_F(PlayStepTest, FootstepsOnceABobCycle)
{
    gld_writer::Level level = vek_test::playRoomLevel();
    // The whole map becomes open floor, since a wall in the way would disturb the two seconds of
    // movement.
    level.fill(0, 0, 128, 128, 1);
    loadRoom(level);
    struct Case {
        bool m_run;
        double m_interval;
    };
    for (const Case& c : {Case{false, 2.0 / 3.0}, Case{true, 2.0 / 3.0 / 1.15}}) {
        // Cleared so that the running case does not start in the middle of the walking case's bob
        // cycle.
        m_motion = quorvantis::PlayerMotion();
        PlayInput input;
        input.m_back = true;
        input.m_run = c.m_run;
        std::vector<double> times;
        for (int frame = 1; frame <= 240; ++frame) {
            if (step(input, 1.0 / 120.0)) {
                times.push_back(frame / 120.0);
            }
        }
        // Three footsteps give two intervals; with fewer than two the loop below would pass
        // without comparing anything.
        ASSERT_GE(times.size(), 3u);
        for (size_t i = 1; i < times.size(); ++i) {
            // Footsteps are noticed at frame ends, 1/120 s apart, so an interval can be off by
            // about 0.008; the tolerance leaves room for that. Running shortens 0.667 to 0.580.
            EXPECT_NEAR(c.m_interval, times[i] - times[i - 1], 0.02) << c.m_run;
        }
    }
}

TEST_F(PlayStepTest, TeleportWarnsOutsideTheMapAndPlacesInsideIt)
{
    gld_writer::Level level = vek_test::playRoomLevel();
    gld_writer::Block raised = level.blocks[1];
    // 64 units are a height of 1.0, so a player placed here has its centre at 1.5.
    raised.floorHeight = 64;
    level.blocks.push_back(raised);
    level.cell(12, 20) = 2;
    level.cell(12, 21) = 7;  // no such block
    loadRoom(level);
    GLDLevel* gld = quorvantis::currentLevel();
    vek::ICapsuleElement3D<float>* player = m_setup.m_loaded.m_playerElement3D;
    const vek::Vector3<float> before = m_setup.playerPosition();
    // Destinations are column first, then row, the reverse of level.cell(). The refusals cover a
    // negative column, one beyond the 128 of the map, a cell with an unknown block and a missing
    // level; none may move the player.
    EXPECT_FALSE(quorvantis::teleportPlayer(gld, player, -1.0f, 3.0f, &m_motion));
    EXPECT_FALSE(quorvantis::teleportPlayer(gld, player, 200.0f, 3.0f, &m_motion));
    EXPECT_FALSE(quorvantis::teleportPlayer(gld, player, 21.0f, 12.0f, &m_motion));
    EXPECT_FALSE(quorvantis::teleportPlayer(nullptr, player, 21.0f, 12.0f, &m_motion));
    EXPECT_EQ(before, m_setup.playerPosition());
    const std::string log = m_setup.logText();
    EXPECT_NE(std::string::npos, log.find("Invalid teleport destination"));
    EXPECT_NE(std::string::npos, log.find("Teleport destination is outside the level map: 200, 3"));
    EXPECT_NE(std::string::npos, log.find("Teleport destination references an invalid map block: 21, 12"));

    // Leftovers of walking that a successful teleport has to clear, along with the speed, so the
    // player arrives at rest.
    m_motion.m_walking = true;
    m_motion.m_headBobOffset = 0.05f;
    m_setup.body()->setLinearSpeed(vek::Vector3<float>(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(quorvantis::teleportPlayer(gld, player, 20.0f, 12.0f, &m_motion));
    // The middle of the cell: 20 + 0.5 on x, and -(12 + 0.5) on z, because rows run towards
    // negative z.
    EXPECT_EQ(vek::Vector3<float>(20.5f, 1.5f, -12.5f), m_setup.playerPosition());
    EXPECT_EQ(vek::Vector3<float>(0.0f, 0.0f, 0.0f), m_setup.body()->getLinearSpeed());
    EXPECT_FALSE(m_motion.m_walking);
    EXPECT_EQ(0.0f, m_motion.m_headBobOffset);
    EXPECT_EQ(2, m_motion.m_floorBlock);
}

TEST_F(PlayStepTest, ExitAndTeleportFlagsChangeTheStateInPlayOnly)
{
    loadRoom();
    m_frame.m_playClock = 5;
    m_gameState = 6;
    m_exitReached = true;
    // Outside state 7 the call leaves the exit flag alone: it is not set again before the next
    // call, which still acts on it.
    quorvantis::checkLevelTriggers(m_frame);
    EXPECT_EQ(6, m_gameState);
    m_gameState = 7;
    m_teleportRequested = true;
    quorvantis::checkLevelTriggers(m_frame);
    // With both flags set the exit wins and the teleport request is dropped. The exit flag is used
    // up as well, or the last call would give 8 again instead of 9.
    EXPECT_EQ(8, m_gameState);
    EXPECT_FALSE(m_teleportRequested);
    EXPECT_EQ(5, m_stateStart);
    m_gameState = 7;
    m_teleportRequested = true;
    quorvantis::checkLevelTriggers(m_frame);
    EXPECT_EQ(9, m_gameState);
}

// A terminal switched only on the side that faces the player is found
// from every direction, with the face of that side.
TEST_F(PlayStepTest, UseTargetIsTheTerminalSideFacingThePlayer)
{
    struct Case {
        int32_t m_rowStep;
        int32_t m_columnStep;
        float m_yaw;
        uint32_t m_facingSide;  // of the neighbour
    };
    // The player starts in cell (15, 15). A terminal one column further has its side 2 towards the
    // player, who looks at it with yaw -90.
    const Case cases[] = {{0, 1, -90.0f, 2}, {1, 0, 180.0f, 3}, {0, -1, 90.0f, 0}, {-1, 0, 0.0f, 1}};
    for (const Case& c : cases) {
        gld_writer::Level level = vek_test::playRoomLevel();
        gld_writer::Block terminal = level.blocks[1];
        terminal.triggerGroup = 1;
        // The switch sides are the upper four bits: side 0 is 16 and side 3 is 128, which still
        // fits the byte.
        terminal.triggerSides = uint8_t(16u << c.m_facingSide);
        level.blocks.push_back(terminal);
        level.cell(15 + c.m_rowStep, 15 + c.m_columnStep) = 2;
        gld_writer::Effect effect;
        effect.id = 1;
        effect.type = 11;
        effect.high = 3;  // terminal kind 3
        level.groups.push_back({effect});
        loadRoom(level);
        const uint32_t neighbour = uint32_t((15 + c.m_rowStep) * 128 + 15 + c.m_columnStep);
        const quorvantis::UseTarget target =
            quorvantis::findUseTarget(quorvantis::currentLevel(), m_setup.playerPosition(), c.m_yaw);
        EXPECT_TRUE(target.m_present) << c.m_facingSide;
        EXPECT_EQ(neighbour, target.m_cell);
        // Sides count from 0 and the target's faces from 2 here, so side 3 is reported as 5.
        EXPECT_EQ(c.m_facingSide + 2, target.m_side);
        EXPECT_EQ(3, target.m_flag);
        // Turned away: none.
        EXPECT_FALSE(
            quorvantis::findUseTarget(quorvantis::currentLevel(), m_setup.playerPosition(), c.m_yaw + 180.0f)
                .m_present);
        // loadRoom runs again for the next case within the same test, so this level is unloaded
        // first.
        quorvantis::unloadLevel(m_setup.m_engines, m_setup.m_loaded);
    }
}

}  // namespace test_play_step
