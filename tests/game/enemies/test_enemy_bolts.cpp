// The player's weapon and the bolts: one shot per press, the flame-thrower
// cadence, the empty click once per press, twin shots, acceleration and
// the top speed, impacts at walls and at the end of the range, enemies
// behind walls, and no enemy shot or sight through a wall or a closed door.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/vek_test_enemy_fixtures.h"
#include "game/support/quorvantis_weapons.h"

namespace test_enemy_bolts {

using namespace vek_test;
using V3 = vek::Vector3<float>;
using Bolt = EnemyEncounter::Bolt;

constexpr int64_t kStart = 10000000000;

std::vector<std::pair<uint32_t, V3>>* s_sounds = nullptr;
void recordSound(uint32_t p_sound, const V3& p_position, const V3&)
{
    if (s_sounds != nullptr) {
        s_sounds->emplace_back(p_sound, p_position);
    }
}

class EnemyBoltsTest : public ::testing::Test {
protected:
    EnemyBoltsTest()
    {
        s_sounds = &m_sounds;
        m_data.saveUsual(EnemyEncounter::MODEL_SLOT_ENEMY01);
        EXPECT_TRUE(m_scene.populate(m_level, m_data));
        m_scene.encounter->m_soundCallback = &recordSound;
        m_player.position = enemyCellCentre(15, 15, 0.6f);
    }
    ~EnemyBoltsTest() override { s_sounds = nullptr; }

    uint32_t frame(double p_dt, bool p_held, bool p_pressed = false)
    {
        m_now += int64_t(std::llround(p_dt * 1e9));
        return enemyFrame(m_scene, m_level, m_player, p_dt, m_now, p_held, p_pressed);
    }
    size_t countSounds(uint32_t p_sound) const
    {
        size_t count = 0;
        for (const auto& sound : m_sounds) {
            count += sound.first == p_sound ? 1 : 0;
        }
        return count;
    }

    GraphicsSetup m_setup;
    EnemyDataFolder m_data;
    EnemyTestLevel m_level;
    EnemyScene m_scene;
    EnemyTestPlayer m_player;
    std::vector<std::pair<uint32_t, V3>> m_sounds;
    int64_t m_now = kStart;
};

TEST_F(EnemyBoltsTest, WeaponsFireOncePerPressOrOnTheirCadence)
{
    EnemyEncounter& encounter = *m_scene.encounter;
    // Weapon 0 held: one bolt; released and pressed again: another.
    EXPECT_EQ(ENCOUNTER_PLAYER_FIRED, frame(0.02, true) & ENCOUNTER_PLAYER_FIRED);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(0u, frame(0.02, true) & ENCOUNTER_PLAYER_FIRED);
    }
    frame(0.02, false);
    EXPECT_EQ(ENCOUNTER_PLAYER_FIRED, frame(0.02, true) & ENCOUNTER_PLAYER_FIRED);
    EXPECT_EQ(1000u - 2u, m_player.energy);
    EXPECT_STREQ("Simple Shot", encounter.currentWeaponName());
    EXPECT_EQ(27u, encounter.currentWeaponSound());

    // Weapon 3 held: one bolt per 20 ms while the energy lasts.
    encounter.selectWeapon(3, true);
    EXPECT_FALSE(encounter.m_twinShot);
    frame(0.02, false);
    m_player.energy = 40;
    int shots = 0;
    for (int i = 0; i < 100; ++i) {
        shots += (frame(0.01, true) & ENCOUNTER_PLAYER_FIRED) != 0 ? 1 : 0;
    }
    EXPECT_EQ(40, shots);
    EXPECT_EQ(0u, m_player.energy);
    EXPECT_EQ(0u, countSounds(0)) << "no sound 0 is ever reported";

    // Weapon 2 with 5 energy: the empty click once per press, nothing spent.
    encounter.selectWeapon(2, false);
    frame(0.02, false);
    m_player.energy = 5;
    EXPECT_EQ(ENCOUNTER_EMPTY_CLICK, frame(0.02, true));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(0u, frame(0.02, true));
    }
    frame(0.02, false);
    EXPECT_EQ(ENCOUNTER_EMPTY_CLICK, frame(0.02, true));
    EXPECT_EQ(5u, m_player.energy);
    // Above 5 a weapon is ignored.
    encounter.selectWeapon(6, true);
    EXPECT_EQ(2u, encounter.m_weapon);
}

// A press fires once and spends the weapon's cost; its name is the HUD's.
TEST_F(EnemyBoltsTest, EachWeaponSpendsItsCostPerShot)
{
    EnemyEncounter& encounter = *m_scene.encounter;
    const struct {
        uint64_t m_weapon;
        const char* m_name;
        uint32_t m_cost;
    } cases[] = {{0, "Simple Shot", 1}, {1, "Fireballs", 2},     {2, "Plasma Gun", 6},
                 {3, "Flame-thrower", 1}, {4, "Magnetic Gun", 10}, {5, "Death Machine", 23}};
    for (const auto& weapon : cases) {
        SCOPED_TRACE(weapon.m_name);
        encounter.selectWeapon(weapon.m_weapon, false);
        frame(0.02, false);
        m_player.energy = 1000;
        EXPECT_EQ(ENCOUNTER_PLAYER_FIRED, frame(0.02, true) & ENCOUNTER_PLAYER_FIRED);
        EXPECT_EQ(1000u - weapon.m_cost, m_player.energy);
        EXPECT_STREQ(weapon.m_name, encounter.currentWeaponName());
    }
}

TEST_F(EnemyBoltsTest, TwinShotsAndSpawnedBolts)
{
    EnemyEncounter& encounter = *m_scene.encounter;
    encounter.selectWeapon(1, true);
    m_player.aim = V3(0.0f, 0.0f, -1.0f);
    frame(0.02, true, true);
    ASSERT_EQ(2u, encounter.m_bolts.size());
    const float a = 1.40625f * 3.14159265358979f / 180.0f;
    // x' = x cos a + z sin a, z' = z cos a - x sin a, first -a then +a.
    EXPECT_NEAR(std::sin(a), encounter.m_bolts[0].m_direction.x, 1e-6f);
    EXPECT_NEAR(-std::sin(a), encounter.m_bolts[1].m_direction.x, 1e-6f);
    EXPECT_NEAR(-std::cos(a), encounter.m_bolts[0].m_direction.z, 1e-6f);
    EXPECT_EQ(1000u - 2u * 0u - 2u, m_player.energy) << "one cost for both bolts";

    // The bolt record from the table (type 4: the rocket).
    encounter.m_bolts.clear();
    encounter.spawnBolt(V3(5.5f, 1.0f, -5.5f), V3(1.0f, 0.0f, 0.0f), true, 4, m_now, 30.0f);
    const Bolt& rocket = encounter.m_bolts[0];
    EXPECT_FLOAT_EQ(1 * 0.78125f + 30.0f, rocket.m_speed);
    EXPECT_FLOAT_EQ(25 * 0.78125f, rocket.m_topSpeed);
    EXPECT_FLOAT_EQ(5 * 0.78125f * 50.0f, rocket.m_acceleration);
    EXPECT_FLOAT_EQ(20.0f, rocket.m_rangeLeft);
    EXPECT_FLOAT_EQ(15.0f / 64.0f, rocket.m_radius);
    EXPECT_EQ(23, rocket.m_damage);
    // Above its top speed it keeps its speed; a first player step adds 0.25.
    encounter.updateBolts(*m_level, m_player.position, m_now, &m_player.health, &m_player.shields, 0.02f,
                          &m_player.score);
    EXPECT_FLOAT_EQ(30.78125f, encounter.m_bolts[0].m_speed);
    EXPECT_FLOAT_EQ(30.78125f * 0.02f + 0.25f, encounter.m_bolts[0].m_travelled);
    // Below it, it accelerates up to it.
    encounter.m_bolts.clear();
    encounter.spawnBolt(V3(5.5f, 1.0f, -5.5f), V3(1.0f, 0.0f, 0.0f), false, 0, m_now, 0.0f);
    for (int i = 0; i < 10; ++i) {
        encounter.updateBolts(*m_level, m_player.position, m_now, &m_player.health, &m_player.shields, 0.02f,
                              &m_player.score);
    }
    EXPECT_FLOAT_EQ(12 * 0.78125f, encounter.m_bolts[0].m_speed);
}

TEST_F(EnemyBoltsTest, ImpactsAtWallsAndAtTheEndOfTheRange)
{
    EnemyEncounter& encounter = *m_scene.encounter;
    const auto step = [&]() {
        return encounter.updateBolts(*m_level, m_player.position, m_now, &m_player.health, &m_player.shields, 0.02f,
                                     &m_player.score);
    };
    // A plasma bolt 0.03 before the border wall impacts at its own position.
    encounter.spawnBolt(V3(30.97f, 1.0f, -5.5f), V3(1.0f, 0.0f, 0.0f), false, 2, m_now, 0.0f);
    step();
    EXPECT_TRUE(encounter.m_bolts.empty());
    ASSERT_EQ(1u, m_sounds.size());
    EXPECT_EQ(30u, m_sounds[0].first);
    EXPECT_FLOAT_EQ(30.97f, m_sounds[0].second.x);
    // At the end of its range it explodes 0.055 short of where it ends.
    m_sounds.clear();
    encounter.spawnBolt(V3(2.5f, 1.0f, -5.5f), V3(1.0f, 0.0f, 0.0f), false, 2, m_now, 0.0f);
    encounter.m_bolts[0].m_rangeLeft = 0.05f;
    step();
    EXPECT_TRUE(encounter.m_bolts.empty());
    ASSERT_EQ(1u, m_sounds.size());
    EXPECT_FLOAT_EQ(2.5f, m_sounds[0].second.x);
    encounter.spawnBolt(V3(2.5f, 1.0f, -5.5f), V3(1.0f, 0.0f, 0.0f), false, 2, m_now, 0.0f);
    encounter.m_bolts[0].m_rangeLeft = 0.08f;
    step();
    EXPECT_FLOAT_EQ(2.5f + 0.08f - 0.055f, m_sounds.back().second.x);
    // A type 0 bolt just disappears.
    m_sounds.clear();
    const size_t effects = encounter.m_combatEffects.m_effects.size();
    encounter.spawnBolt(V3(2.5f, 1.0f, -5.5f), V3(1.0f, 0.0f, 0.0f), false, 0, m_now, 0.0f);
    encounter.m_bolts[0].m_rangeLeft = 0.05f;
    const size_t afterFlash = encounter.m_combatEffects.m_effects.size();
    step();
    EXPECT_TRUE(encounter.m_bolts.empty());
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_EQ(afterFlash, encounter.m_combatEffects.m_effects.size());
    EXPECT_GE(afterFlash, effects);
}

TEST_F(EnemyBoltsTest, BoltsHitEnemiesInTheOpenOnly)
{
    m_level.set(8, 12, ENEMY_WALLED);
    m_level.addObject("CYB1", 12.5f, -5.5f);
    m_level.addObject("CYB1", 12.5f, -8.5f);
    ASSERT_TRUE(m_scene.populate(m_level, m_data));
    EnemyEncounter& encounter = *m_scene.encounter;
    encounter.m_soundCallback = &recordSound;
    std::vector<EnemyEncounter::Enemy>& enemies = encounter.m_enemies;
    ASSERT_EQ(2u, enemies.size());
    m_player.position = enemyCellCentre(5, 5, 0.6f);
    frame(0.02, false);
    // Along row 8 toward the walled cell: the wall stops the bolt first.
    encounter.spawnBolt(V3(8.5f, 0.6f, -8.5f), V3(1.0f, 0.0f, 0.0f), true, 1, m_now, 0.0f);
    // Along row 5: the enemy in the open is hit.
    encounter.spawnBolt(V3(8.5f, 0.6f, -5.5f), V3(1.0f, 0.0f, 0.0f), true, 1, m_now, 0.0f);
    for (int i = 0; i < 50; ++i) {
        frame(0.02, false);
    }
    EXPECT_EQ(6 - 3, enemies[0].m_health);
    EXPECT_TRUE(enemies[0].m_alerted);
    EXPECT_EQ(6, enemies[1].m_health);
    // The hit sound: 16 or the kind's second one, 17.
    size_t hits = 0;
    for (const auto& sound : m_sounds) {
        hits += sound.first == 16 || sound.first == 17 ? 1 : 0;
    }
    EXPECT_EQ(1u, hits);
}

// What stands in one cell between an enemy's bolt and the player.
struct Barrier {
    const char* m_name;
    float m_floor;  // of the cell between; floor = ceiling: a closed door
    float m_ceiling;
    bool m_walled;  // the cell has walls on its sides
    bool m_hits;
};
const Barrier kBarriers[] = {
    {"open cell", 0.0f, 3.0f, false, true},
    {"walled cell", 0.0f, 3.0f, true, false},
    {"closed door", 0.0f, 0.0f, false, false},
    {"closed split door", 1.0f, 1.0f, false, false},
    {"closed sinking door", 2.0f, 2.0f, false, false},
    {"door half open, bolt below its lintel", 0.0f, 1.0f, false, true},
    {"door half open, bolt above its lintel", 0.0f, 0.4f, false, false},
};

// An enemy's bolt flies along row 15 at the player's height toward the
// player five cells on; the cell half way is the barrier. Only through the
// open or the open part of a door does it hurt him.
TEST_F(EnemyBoltsTest, EnemyBoltsPassNoWallAndNoClosedDoor)
{
    EnemyEncounter& encounter = *m_scene.encounter;
    m_player.position = enemyCellCentre(15, 15, 0.6f);
    for (const Barrier& barrier : kBarriers) {
        SCOPED_TRACE(barrier.m_name);
        m_level.set(15, 12, m_level.addBlock(enemyTestBlock(barrier.m_floor, barrier.m_ceiling, barrier.m_walled)));
        m_player.health = 100;
        encounter.m_bolts.clear();
        encounter.spawnBolt(V3(10.5f, 0.6f, -15.5f), V3(1.0f, 0.0f, 0.0f), false, 8, m_now, 0.0f);
        for (int i = 0; i < 200 && !encounter.m_bolts.empty(); ++i) {
            encounter.updateBolts(*m_level, m_player.position, m_now, &m_player.health, &m_player.shields, 0.02f,
                                  &m_player.score);
        }
        EXPECT_TRUE(encounter.m_bolts.empty());
        EXPECT_EQ(m_player.health < 100, barrier.m_hits) << m_player.health;
    }
}

// The same barriers between a cyborg and the player: it notices him, turns
// to shoot and hurts him only through the open ones.
TEST_F(EnemyBoltsTest, EnemiesSeeAndShootThroughNoWallAndNoClosedDoor)
{
    for (const Barrier& barrier : kBarriers) {
        SCOPED_TRACE(barrier.m_name);
        EnemyTestLevel level;
        level.set(15, 12, level.addBlock(enemyTestBlock(barrier.m_floor, barrier.m_ceiling, barrier.m_walled)));
        // Walls across rows 14 and 16 at column 12 too, so that nothing
        // passes beside the barrier.
        const uint16_t wall = level.addBlock(enemyTestBlock(0.0f, 0.0f, false));
        for (uint32_t row = 1; row <= 30; ++row) {
            if (row != 15) {
                level.set(row, 12, wall);
            }
        }
        level.addObject("CYB1", 9.5f, -15.5f, 1536);
        EnemyScene scene;
        ASSERT_TRUE(scene.populate(level, m_data));
        ASSERT_EQ(1u, scene.encounter->m_enemies.size());
        EnemyTestPlayer player;
        player.position = enemyCellCentre(15, 15, 0.6f);
        int64_t now = kStart;
        for (int i = 0; i < 500; ++i) {
            now += 20000000;
            enemyFrame(scene, level, player, 0.02, now);
        }
        const EnemyEncounter::Enemy& enemy = scene.encounter->m_enemies[0];
        EXPECT_EQ(enemy.m_alerted, barrier.m_hits);
        EXPECT_EQ(player.health < 100, barrier.m_hits) << player.health;
    }
}

}  // namespace test_enemy_bolts
