// Determinism: two encounters fed the same level, models and 30 s of
// scripted input stay bit-identical after every frame; a replay after a
// reset with the clock moved on gives the same states; one 0.04 s frame
// equals two of 0.02 s.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/vek_test_enemy_fixtures.h"

namespace test_enemy_determinism {

using namespace vek_test;
using V3 = vek::Vector3<float>;

// Clock value in nanoseconds for frame 0 of the long run. The replay starts an hour later, and the
// difference from this value is what its state text is shifted by.
constexpr int64_t kStart = 5000000000;

// An arena with pillars, steps and a pit, and a mix of kinds.
void buildArena(EnemyTestLevel& p_level)
{
    // Pillars stand where row and column are both 4, 10, 16 or 22. The objects below go to columns
    // 2, 5, 8 and so on up to 23, so none starts inside a pillar.
    for (uint32_t row = 4; row <= 26; row += 6) {
        for (uint32_t column = 4; column <= 26; column += 6) {
            p_level.set(row, column, ENEMY_SOLID);
        }
    }
    p_level.fill(12, 18, 13, 19, ENEMY_STEP_375);
    p_level.set(20, 9, ENEMY_PIT);
    p_level.set(9, 20, ENEMY_NO_FLY);
    const char* kinds[] = {"CYB1", "EYE1", "TERM", "CYB2", "KONG", "SKUL", "WALK", "CYB1"};
    // The products modulo 25 scatter the rows: i = 4 gives 28 % 25 = 3, so z = -5.5. The last
    // object gets tag 2 and so starts dormant.
    for (int i = 0; i < 8; ++i) {
        p_level.addObject(kinds[i], 2.5f + float(i) * 3.0f, -(2.5f + float((i * 7) % 25)), uint16_t(i * 300),
                          i == 7 ? 2 : 0);
    }
}

// The scripted player: circling the arena's centre, firing in bursts with
// changing weapons.
struct Script {
    // Everything set here follows from p_frame alone, so one Script can drive several encounters
    // alike. Weapons change only on multiples of 300, so a run has to start at frame 0 and skip no
    // frame.
    void apply(EnemyEncounter& p_encounter, EnemyTestPlayer& p_player, int p_frame, bool& p_held, bool& p_pressed)
    {
        // A full circle takes about 628 frames; the aim points from the player to the centre.
        const float angle = float(p_frame) * 0.01f;
        p_player.position = V3(15.5f + 6.0f * std::cos(angle), 0.6f, -15.5f + 6.0f * std::sin(angle));
        p_player.aim = V3(-std::cos(angle), 0.0f, -std::sin(angle));
        if (p_frame % 300 == 0) {
            p_encounter.selectWeapon(uint64_t((p_frame / 300) % 6), (p_frame / 300) % 2 == 1);
        }
        // The trigger is up for 40 frames and then down for 80: frames 0 to 39 are released, 40 to
        // 119 held. A press is reported every 40 frames, even when a released stretch begins.
        p_held = (p_frame / 40) % 3 != 0;
        p_pressed = p_frame % 40 == 0;
        // These floors keep the script going: with a dead player the encounter does not run, and
        // without energy the weapons would only click.
        p_player.health = std::max<uint32_t>(p_player.health, 40);
        p_player.energy = std::max<uint32_t>(p_player.energy, 200);
    }
};

std::string playerText(const EnemyTestPlayer& p_player)
{
    return std::to_string(p_player.health) + " " + std::to_string(p_player.shields) + " " +
           std::to_string(p_player.energy) + " " + std::to_string(p_player.score);
}

class EnemyDeterminismTest : public ::testing::Test {
protected:
    EnemyDeterminismTest() { buildArena(m_level); }

    void saveModels()
    {
        // Has to run before a scene is populated from m_data.
        for (uint32_t slot : {0u, 1u, 2u, 3u, 4u, 5u, 6u}) {
            m_data.saveUsual(slot);
        }
    }

    // Declared first, so it is built before the other members and destroyed after them.
    GraphicsSetup m_setup;
    EnemyDataFolder m_data;
    EnemyTestLevel m_level;
};

TEST_F(EnemyDeterminismTest, SameInputSameStateEveryFrame)
{
    saveModels();
    EnemyScene first;
    EnemyScene second;
    ASSERT_TRUE(first.populate(m_level, m_data));
    ASSERT_TRUE(second.populate(m_level, m_data));
    // One player per encounter, since a frame changes health, energy and score; a shared one would
    // carry the first encounter's results into the second.
    EnemyTestPlayer players[2];
    Script script;
    const double dt = 1.0 / 60.0;
    std::vector<std::string> firstRun;
    bool sawBolts = false;
    bool sawKill = false;
    for (int frame = 0; frame < 1800; ++frame) {
        // Computed from the frame number rather than summed up, so rounding does not build up and
        // the replay gets exactly the same offsets from its own start.
        const int64_t now = kStart + int64_t(std::llround(frame * dt * 1e9));
        uint32_t flags[2];
        EnemyScene* scenes[2] = {&first, &second};
        for (int k = 0; k < 2; ++k) {
            bool held = false;
            bool pressed = false;
            script.apply(*scenes[k]->encounter, players[k], frame, held, pressed);
            flags[k] = enemyFrame(*scenes[k], m_level, players[k], dt, now, held, pressed);
        }
        ASSERT_EQ(flags[0], flags[1]) << frame;
        const std::string state = encounterStateText(*first.encounter);
        ASSERT_EQ(state, encounterStateText(*second.encounter)) << frame;
        // Compared apart from the state text, so that random sequences drifting apart are caught
        // at once, not when they first change an enemy.
        ASSERT_EQ(first.encounter->m_random, second.encounter->m_random) << frame;
        ASSERT_EQ(first.encounter->m_combatEffects.m_effects.size(),
                  second.encounter->m_combatEffects.m_effects.size());
        ASSERT_EQ(playerText(players[0]), playerText(players[1])) << frame;
        sawBolts = sawBolts || !first.encounter->m_bolts.empty();
        sawKill = sawKill || (flags[0] & ENCOUNTER_ENEMY_KILLED) != 0;
        if (frame < 600) {
            firstRun.push_back(encounterStateText(*first.encounter));
        }
    }
    // Guards against a run in which nothing happens, where equal states would prove little.
    EXPECT_TRUE(sawBolts);
    EXPECT_TRUE(sawKill);

    // A replay after a reset and a new population, the clock moved past
    // the first run: the same enemies and bolts, shifted in time.
    const int64_t later = kStart + int64_t(3600e9);
    ASSERT_TRUE(first.populate(m_level, m_data));
    EnemyTestPlayer player;
    for (int frame = 0; frame < 600; ++frame) {
        const int64_t now = later + int64_t(std::llround(frame * dt * 1e9));
        bool held = false;
        bool pressed = false;
        script.apply(*first.encounter, player, frame, held, pressed);
        enemyFrame(first, m_level, player, dt, now, held, pressed);
        // Stored clock times are an hour later here, so the shift is passed to make the text
        // comparable with the unshifted one from the first run.
        ASSERT_EQ(firstRun[size_t(frame)], encounterStateText(*first.encounter, later - kStart)) << frame;
    }
}

TEST_F(EnemyDeterminismTest, OneFrameEqualsTwoHalfFrames)
{
    saveModels();
    EnemyScene whole;
    EnemyScene halves;
    ASSERT_TRUE(whole.populate(m_level, m_data));
    ASSERT_TRUE(halves.populate(m_level, m_data));
    EnemyTestPlayer wholePlayer;
    EnemyTestPlayer halvesPlayer;
    for (int frame = 1; frame <= 400; ++frame) {
        const int64_t now = kStart + int64_t(frame) * 40000000;
        const float angle = float(frame) * 0.02f;
        wholePlayer.position = V3(15.5f + 5.0f * std::cos(angle), 0.6f, -15.5f + 5.0f * std::sin(angle));
        halvesPlayer.position = wholePlayer.position;
        enemyFrame(whole, m_level, wholePlayer, 0.04, now);
        // The first half ends 20 ms before the whole frame does, the second at the same time. Both
        // use the same player position, so only the division of the time differs.
        enemyFrame(halves, m_level, halvesPlayer, 0.02, now - 20000000);
        enemyFrame(halves, m_level, halvesPlayer, 0.02, now);
        ASSERT_EQ(encounterStateText(*whole.encounter), encounterStateText(*halves.encounter)) << frame;
        ASSERT_EQ(playerText(wholePlayer), playerText(halvesPlayer)) << frame;
    }
}

}  // namespace test_enemy_determinism
