// The enemies' behaviour with a fixed clock: dormant enemies, the chase
// and the shot at range, the bolt's release in the shoot clip, contact
// hits, the direct approach in the player's cell, gait holds, step easing
// and death by the player's bolts; sub-steps and damage.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "game/enemies/vek_test_enemy_fixtures.h"

namespace test_enemy_behaviour {

using namespace vek_test;
using V3 = vek::Vector3<float>;
using Enemy = EnemyEncounter::Enemy;

constexpr int64_t kStart = 10000000000;
constexpr int64_t kMs = 1000000;

float horizontalDistance(const V3& p_a, const V3& p_b)
{
    return std::hypot(p_a.x - p_b.x, p_a.z - p_b.z);
}

struct SoundLog {
    std::vector<std::pair<uint32_t, V3>> sounds;
};
SoundLog* s_sounds = nullptr;
void recordSound(uint32_t p_sound, const V3& p_position, const V3&)
{
    if (s_sounds != nullptr) {
        s_sounds->sounds.emplace_back(p_sound, p_position);
    }
}

// What the combat effects' callback heard: (sound, listener, source).
struct HeardSound {
    uint32_t sound;
    V3 listener;
    V3 source;
};
std::vector<HeardSound>* s_heard = nullptr;
void recordHeard(uint32_t p_sound, const V3& p_listener, const V3& p_source)
{
    if (s_heard != nullptr) {
        s_heard->push_back({p_sound, p_listener, p_source});
    }
}

class EnemyBehaviourTest : public ::testing::Test {
protected:
    EnemyBehaviourTest() { s_sounds = &m_sounds; }
    ~EnemyBehaviourTest() override { s_sounds = nullptr; }

    // One enemy of p_kind at p_position, the player at p_player.
    Enemy& populateOne(const char* p_kind, uint32_t p_slot, const V3& p_position, const V3& p_player,
                       uint8_t p_tag = 0)
    {
        m_data.saveUsual(p_slot);
        m_level.addObject(p_kind, p_position.x, p_position.z, 0, p_tag);
        EXPECT_TRUE(m_scene.populate(m_level, m_data)) << m_setup.logText();
        m_scene.encounter->m_soundCallback = &recordSound;
        m_player.position = p_player;
        return m_scene.encounter->m_enemies.at(0);
    }
    uint32_t frame(double p_dt, bool p_held = false, bool p_pressed = false)
    {
        m_now += int64_t(std::llround(p_dt * 1e9));
        return enemyFrame(m_scene, m_level, m_player, p_dt, m_now, p_held, p_pressed);
    }
    size_t enemyBolts() const
    {
        size_t count = 0;
        for (const EnemyEncounter::Bolt& bolt : m_scene.encounter->m_bolts) {
            count += bolt.m_playerShot ? 0 : 1;
        }
        return count;
    }

    GraphicsSetup m_setup;
    EnemyDataFolder m_data;
    EnemyTestLevel m_level;
    EnemyScene m_scene;
    EnemyTestPlayer m_player;
    SoundLog m_sounds;
    int64_t m_now = kStart;
};

TEST_F(EnemyBehaviourTest, ADormantEnemyWaitsUntilWoken)
{
    Enemy& enemy = populateOne("CYB2", EnemyEncounter::MODEL_SLOT_CYB2, enemyCellCentre(15, 5),
                               enemyCellCentre(15, 11, 0.6f), 3);
    const V3 start = enemy.m_position;
    for (int i = 0; i < 100; ++i) {
        frame(0.02);
    }
    EXPECT_FALSE(enemy.m_alerted);
    EXPECT_EQ(3, enemy.m_tag);
    EXPECT_EQ(start.x, enemy.m_position.x);
    EXPECT_EQ(0u, enemyBolts());
    EXPECT_TRUE(m_sounds.sounds.empty());
    m_scene.encounter->wakeTagged(3, m_now, 0.5);
    for (int i = 0; i < 24; ++i) {
        frame(0.02);
    }
    EXPECT_FALSE(enemy.m_alerted);
    frame(0.02);
    EXPECT_TRUE(enemy.m_alerted);
    EXPECT_EQ(0, enemy.m_tag);
    EXPECT_EQ(0, enemy.m_wakeTime);
}

// Range 8 (512 / 64): the enemy chases from 12 without shooting, shoots
// once within 8 after its pause; the bolt leaves at 350 ms of the clip.
TEST_F(EnemyBehaviourTest, ChasesFromBeyondItsRangeAndShootsWithin)
{
    Enemy& enemy = populateOne("CYB2", EnemyEncounter::MODEL_SLOT_CYB2, enemyCellCentre(15, 3),
                               enemyCellCentre(15, 15, 0.6f));
    EXPECT_FLOAT_EQ(8.0f, enemy.m_range);
    int64_t shootStart = 0;
    int64_t firstBolt = 0;
    size_t bolts = 0;
    for (int i = 0; i < 600 && firstBolt == 0; ++i) {
        const float before = horizontalDistance(enemy.m_position, m_player.position);
        const uint32_t gait = enemy.m_gait;
        frame(0.01);
        if (gait != EnemyEncounter::GAIT_SHOOT && enemy.m_gait == EnemyEncounter::GAIT_SHOOT) {
            shootStart = m_now;
            EXPECT_LE(before, 8.0f + 0.1f);
        }
        if (before > 8.05f) {
            ASSERT_NE(uint32_t(EnemyEncounter::GAIT_SHOOT), enemy.m_gait) << "at " << before;
        }
        if (enemyBolts() > bolts) {
            firstBolt = m_scene.encounter->m_bolts.back().m_spawnTime;
        }
        bolts = enemyBolts();
    }
    EXPECT_TRUE(enemy.m_alerted);
    ASSERT_NE(0, shootStart);
    EXPECT_EQ(350 * kMs, firstBolt - shootStart);
    EXPECT_EQ(1u, enemyBolts());
    const EnemyEncounter::Bolt& bolt = m_scene.encounter->m_bolts.back();
    EXPECT_EQ(quorvantis::kEnemyKinds[1].m_boltType, bolt.m_type);
    // The bolt sound (type 6 has none) was not reported; the alert sound is 0.
    EXPECT_TRUE(m_sounds.sounds.empty());
    // The shot ends with the clip; then the pause.
    for (int i = 0; i < 40; ++i) {
        frame(0.01);
    }
    EXPECT_EQ(uint32_t(EnemyEncounter::GAIT_IDLE), enemy.m_gait);
    EXPECT_GT(enemy.m_nextThink, m_now);
    EXPECT_EQ(1u, enemyBolts() + (m_player.health < 100 ? 1u : 0u));
}

// Contact hits come every 400 ms.
TEST_F(EnemyBehaviourTest, ContactHitsEvery400Milliseconds)
{
    Enemy& enemy = populateOne("TERM", EnemyEncounter::MODEL_SLOT_TERM, V3(10.0f, 0.0f, -10.5f),
                               V3(10.5f, 0.6f, -10.5f));
    std::vector<int64_t> hits;
    int64_t meleeReady = 0;
    for (int i = 0; i < 100; ++i) {
        frame(0.02);
        if (enemy.m_meleeReady != meleeReady) {
            meleeReady = enemy.m_meleeReady;
            hits.push_back(m_now);
        }
        m_player.health = 100;
    }
    ASSERT_EQ(5u, hits.size());
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_EQ(400 * kMs, hits[i] - hits[i - 1]);
    }
    EXPECT_EQ(hits[0], kStart + 20 * kMs) << "the first step that alerts it";
}

// In the player's cell the path target goes and the enemy heads straight
// for the player.
TEST_F(EnemyBehaviourTest, InThePlayersCellItHeadsStraightForThePlayer)
{
    Enemy& enemy = populateOne("TERM", EnemyEncounter::MODEL_SLOT_TERM, V3(10.1f, 0.0f, -10.9f),
                               V3(10.9f, 0.6f, -10.1f));
    enemy.m_targetCell = 10 * GLD_GRID_SIDE + 11;
    const V3 start = enemy.m_position;
    frame(0.02);
    EXPECT_EQ(GLD_GRID_CELLS, enemy.m_targetCell);
    const V3 moved = enemy.m_position - start;
    ASSERT_GT(std::hypot(moved.x, moved.z), 0.01f);
    EXPECT_NEAR(moved.x, moved.z, 1e-5f) << "along (0.8, 0.8)";
    EXPECT_GT(moved.x, 0.0f);
}

// Gaits switch once wanted for 0.1 s (0.25 s between walk and run); a run
// to walk switch keeps the clip's phase.
TEST_F(EnemyBehaviourTest, GaitsSwitchAfterTheirHolds)
{
    Enemy& enemy = populateOne("CYB2", EnemyEncounter::MODEL_SLOT_CYB2, enemyCellCentre(15, 3),
                               enemyCellCentre(15, 15, 0.6f));
    frame(0.02);
    ASSERT_TRUE(enemy.m_alerted);
    enemy.m_nextThink = m_now + 1000000 * kMs;
    struct Record {
        uint32_t gait;
        uint32_t pending;
        double time;
    };
    std::vector<Record> history;
    std::map<std::pair<uint32_t, uint32_t>, int> switches;
    for (int i = 0; i < 500; ++i) {
        const double runTime = enemy.m_element->getAnimationTime();
        const uint32_t before = enemy.m_gait;
        frame(0.02);
        history.push_back({enemy.m_gait, enemy.m_pendingGait, enemy.m_element->getAnimationTime()});
        if (enemy.m_gait == before) {
            continue;
        }
        ++switches[{before, enemy.m_gait}];
        const bool moving = (before == 1 || before == 2) && (enemy.m_gait == 1 || enemy.m_gait == 2);
        int wanted = 0;
        for (size_t k = history.size() - 1; k > 0 && history[k - 1].pending == enemy.m_gait &&
                                            history[k - 1].gait == before;
             --k) {
            ++wanted;
        }
        const double hold = (wanted + 1) * 0.02;
        EXPECT_GE(hold, (moving ? 0.25 : 0.1) - 1e-9) << before << " to " << enemy.m_gait;
        EXPECT_LT(hold, (moving ? 0.25 : 0.1) + 0.02 + 1e-9) << before << " to " << enemy.m_gait;
        if (before == EnemyEncounter::GAIT_RUN && enemy.m_gait == EnemyEncounter::GAIT_WALK) {
            EXPECT_NEAR(std::fmod(runTime / 600.0 * 800.0 + 20.0, 800.0), enemy.m_element->getAnimationTime(), 1e-6);
        }
    }
    EXPECT_EQ(1, (switches[{0u, 2u}]));
    EXPECT_EQ(1, (switches[{2u, 1u}]));
    EXPECT_EQ(1, (switches[{1u, 0u}]));
    EXPECT_LE(horizontalDistance(enemy.m_position, m_player.position), 1.2f);
}

// A step up eases the drawn height from the old floor to the new one.
TEST_F(EnemyBehaviourTest, StepEasingAfterAStep)
{
    m_level.set(10, 11, ENEMY_STEP_375);
    m_level.fill(10, 12, 10, 20, ENEMY_STEP_375);
    Enemy& enemy = populateOne("CYB2", EnemyEncounter::MODEL_SLOT_CYB2, enemyCellCentre(10, 10),
                               enemyCellCentre(10, 17, 0.975f));
    frame(0.02);
    enemy.m_nextThink = m_now + 1000000 * kMs;
    for (int i = 0; i < 200 && enemy.m_position.y == 0.0f; ++i) {
        frame(0.02);
    }
    ASSERT_FLOAT_EQ(0.375f, enemy.m_position.y);
    EXPECT_EQ(m_now, enemy.m_stepStart);
    EXPECT_FLOAT_EQ(-0.375f, enemy.m_stepOffset);
    EXPECT_EQ(145 * kMs, enemy.m_stepDuration);
    const EnemyEncounter& encounter = *m_scene.encounter;
    EXPECT_FLOAT_EQ(0.0f, encounter.drawnPosition(*m_level, enemy, m_now).y);
    EXPECT_NEAR(0.1875f, encounter.drawnPosition(*m_level, enemy, m_now + 72500000).y, 1e-6f);
    EXPECT_FLOAT_EQ(0.375f, encounter.drawnPosition(*m_level, enemy, m_now + 145 * kMs).y);
    EXPECT_FLOAT_EQ(-0.0f, encounter.drawnPosition(*m_level, enemy, m_now - 1).y - 0.0f)
        << "before its start the full offset";
}

// The player's bolts kill: flag 4, the score, the death gait and sound.
TEST_F(EnemyBehaviourTest, DeathByBolts)
{
    Enemy& enemy = populateOne("CYB1", EnemyEncounter::MODEL_SLOT_ENEMY01, enemyCellCentre(10, 10),
                               enemyCellCentre(10, 14, 0.6f));
    m_scene.encounter->selectWeapon(5, false);
    V3 aim = enemy.m_position + V3(0.0f, 0.6f, 0.0f) - m_player.position;
    aim.normalize();
    m_player.aim = aim;
    uint32_t flags = frame(0.02, true, true);
    EXPECT_NE(0u, flags & ENCOUNTER_PLAYER_FIRED);
    EXPECT_EQ(1000u - 23u, m_player.energy);
    for (int i = 0; i < 100 && (flags & ENCOUNTER_ENEMY_KILLED) == 0; ++i) {
        flags |= frame(0.02);
    }
    EXPECT_NE(0u, flags & ENCOUNTER_ENEMY_KILLED);
    EXPECT_EQ(0, enemy.m_health);
    EXPECT_EQ(uint32_t(EnemyEncounter::GAIT_DEAD), enemy.m_gait);
    EXPECT_EQ(2000, m_player.score);
    // The death sound at the body, then the impact's (sound 30) where the bolt stopped.
    ASSERT_GE(m_sounds.sounds.size(), 2u);
    const auto& death = m_sounds.sounds[m_sounds.sounds.size() - 2];
    EXPECT_EQ(19u, death.first);
    EXPECT_FLOAT_EQ(enemy.m_position.x, death.second.x);
    EXPECT_EQ(30u, m_sounds.sounds.back().first);
    // The dead stay, play their clip to its end and do nothing else.
    const V3 at = enemy.m_position;
    for (int i = 0; i < 100; ++i) {
        frame(0.02);
    }
    EXPECT_EQ(at.x, enemy.m_position.x);
    EXPECT_DOUBLE_EQ(enemy.m_clipDuration, enemy.m_element->getAnimationTime());
}

// The combat effects' callback hears the encounter only while the
// encounter has no callback of its own, with the listener before the source.
TEST_F(EnemyBehaviourTest, WithoutItsOwnCallbackTheEncounterSoundsThroughTheCombatEffects)
{
    Enemy& enemy = populateOne("CYB1", EnemyEncounter::MODEL_SLOT_ENEMY01, enemyCellCentre(10, 10),
                               enemyCellCentre(10, 14, 0.6f));
    std::vector<HeardSound> heard;
    s_heard = &heard;
    m_scene.encounter->m_combatEffects.m_soundCallback = &recordHeard;
    // Both set: the player's shot into the wall behind is the encounter's.
    m_scene.encounter->selectWeapon(5, false);
    m_player.aim = V3(0.0f, 0.0f, 1.0f);
    frame(0.02, true, true);
    for (int i = 0; i < 100 && m_sounds.sounds.empty(); ++i) {
        frame(0.02);
    }
    EXPECT_FALSE(m_sounds.sounds.empty());
    EXPECT_TRUE(heard.empty());
    // Its own unset: the death and the impact go to the combat effects.
    m_scene.encounter->m_soundCallback = nullptr;
    m_sounds.sounds.clear();
    for (int i = 0; i < 50; ++i) {
        frame(0.02);
    }
    heard.clear();
    V3 aim = enemy.m_position + V3(0.0f, 0.6f, 0.0f) - m_player.position;
    aim.normalize();
    m_player.aim = aim;
    uint32_t flags = frame(0.02, true, true);
    for (int i = 0; i < 100 && (flags & ENCOUNTER_ENEMY_KILLED) == 0; ++i) {
        flags |= frame(0.02);
    }
    s_heard = nullptr;
    EXPECT_NE(0u, flags & ENCOUNTER_ENEMY_KILLED);
    EXPECT_TRUE(m_sounds.sounds.empty());
    ASSERT_GE(heard.size(), 2u);
    const HeardSound& death = heard[heard.size() - 2];
    EXPECT_EQ(19u, death.sound);
    EXPECT_FLOAT_EQ(m_player.position.x, death.listener.x);
    EXPECT_FLOAT_EQ(m_player.position.z, death.listener.z);
    EXPECT_FLOAT_EQ(enemy.m_position.x, death.source.x);
    EXPECT_FLOAT_EQ(enemy.m_position.z, death.source.z);
    EXPECT_EQ(30u, heard.back().sound);
    EXPECT_FLOAT_EQ(m_player.position.z, heard.back().listener.z);
}

TEST_F(EnemyBehaviourTest, SubStepsAndDamage)
{
    struct DamageCase {
        uint32_t damage;
        uint32_t health;
        uint32_t shields;
        uint32_t healthAfter;
        uint32_t shieldsAfter;
    };
    const DamageCase damages[] = {
        {10, 100, 5, 95, 0}, {10, 100, 100, 98, 92}, {10, 3, 0, 0, 0}, {1, 50, 50, 50, 49}, {0, 7, 7, 7, 7},
    };
    for (const DamageCase& c : damages) {
        uint32_t health = c.health;
        uint32_t shields = c.shields;
        EnemyEncounter::applyDamage(c.damage, &health, &shields);
        EXPECT_EQ(c.healthAfter, health) << c.damage << " " << c.shields;
        EXPECT_EQ(c.shieldsAfter, shields) << c.damage << " " << c.shields;
    }
    // A frame of 0.5 s or more runs 25 sub-steps of 0.02 s: a held
    // flame-thrower fires on every one but the 20 ms cadence allows.
    populateOne("CYB2", EnemyEncounter::MODEL_SLOT_CYB2, enemyCellCentre(25, 25), enemyCellCentre(5, 5, 0.6f));
    m_scene.encounter->selectWeapon(3, false);
    frame(0.02, true, true);
    const uint32_t energy = m_player.energy;
    frame(0.7, true, false);
    EXPECT_EQ(25u, energy - m_player.energy);
    frame(0.3, true, false);
    EXPECT_EQ(25u + 15u, energy - m_player.energy);
    // Nothing runs without a stage or with the player dead.
    m_player.health = 0;
    EXPECT_EQ(0u, frame(0.02, true, true));
}

}  // namespace test_enemy_behaviour
