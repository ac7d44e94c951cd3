// The population of a level: the kind table's values per enemy, slot 0 for
// CYB1 and as fallback, cells without floor, the seeds, the height under a
// low gap, the instance element and its clip, and the waking of tags.
#include <gtest/gtest.h>

#include "game/enemies/vek_test_enemy_fixtures.h"

namespace test_enemy_population {

using namespace vek_test;

// Builds small levels in memory, populates an encounter from them and compares the enemies with
// values worked out by hand. A test saves the model files it needs and places objects in the level
// before it calls populate on the scene, which reads both. That order matters: a kind without a
// saved model takes slot 0, and with no slot 0 model either the population fails. Waking by tag
// and the reset are checked on an encounter populated the same way.
class EnemyPopulationTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the scene resets its encounter while the level,
    // the data folder and this setup still exist. Keep m_setup first.
    GraphicsSetup m_setup;
    EnemyDataFolder m_data;
    EnemyTestLevel m_level;
    EnemyScene m_scene;
};

TEST_F(EnemyPopulationTest, OneEnemyPerObjectWithItsKindsValues)
{
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_ENEMY01);
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_EYE1);
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_TERM);
    // The TERM object stands in this cell. Its gap is 0.5 high, yet the height expected below is
    // 0.6, so the enemy is not shrunk to the gap itself.
    m_level.set(7, 7, ENEMY_LOW);
    m_level.addObject("CYB1", 3.5f, -3.5f, 512);
    // A full turn is 2048 heading units, so 2048 + 100 must give the same yaw as 100: -100 x
    // 0.17578125 = -17.578125 degrees.
    m_level.addObject("EYE1", 5.5f, -3.5f, 2048 + 100, 3);
    m_level.addObject("TERM", 7.5f, -7.5f);
    m_level.addObject("KONG", 9.5f, -3.5f);   // no model: slot 0
    m_level.addObject("CYB1", 0.5f, -3.5f);   // solid cell: no enemy
    m_level.addObject("LAMP", 11.5f, -3.5f);  // not an enemy
    ASSERT_TRUE(m_scene.populate(m_level, m_data)) << m_setup.logText();
    const std::vector<EnemyEncounter::Enemy>& enemies = m_scene.encounter->m_enemies;
    ASSERT_EQ(4u, enemies.size());
    EnemyEncounter& encounter = *m_scene.encounter;
    EXPECT_EQ(&encounter.m_models[0], enemies[0].m_model);
    EXPECT_EQ(&encounter.m_models[5], enemies[1].m_model);
    EXPECT_EQ(&encounter.m_models[3], enemies[2].m_model);
    EXPECT_EQ(&encounter.m_models[0], enemies[3].m_model);

    // Seeds: ((i + 1) x 0x9E3779B9) XOR 0xA341316C.
    EXPECT_EQ(0x9E3779B9u ^ 0xA341316Cu, enemies[0].m_random);
    // The product wraps at 32 bits: 2 x 0x9E3779B9 becomes 0x3C6EF372, and the XOR then gives
    // 0x9F2FC21E.
    EXPECT_EQ(uint32_t(2u * 0x9E3779B9u) ^ 0xA341316Cu, enemies[1].m_random);

    struct Expected {
        float height;
        float radius;
        float speed;
        float range;
        float think;
        uint16_t health;
        uint8_t tag;
        float yaw;
    };
    const Expected expected[4] = {
        {65.0f / 64.0f, 21.0f / 90.0f, 4 * 0.24f + 0.4f, 10.0f, 2.8f / 6 + 0.45f, 6, 0, -512 * 0.17578125f},
        {85.0f / 64.0f, 26.0f / 90.0f, 2 * 25.0f / 64.0f, 500.0f / 64.0f, 2.8f / 8 + 0.45f, 12, 3, -100 * 0.17578125f},
        {0.6f, 25.0f / 90.0f, 4 * 0.24f + 0.4f, 1500.0f / 64.0f, 2.8f / 5 + 0.45f, 15, 0, 0.0f},
        {82.0f / 64.0f, 0.29f, 3 * 0.24f + 0.4f, 8.0f, 2.8f / 7 + 0.45f, 54, 0, 0.0f},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const EnemyEncounter::Enemy& enemy = enemies[i];
        EXPECT_FLOAT_EQ(expected[i].height, enemy.m_height);
        EXPECT_FLOAT_EQ(expected[i].radius, enemy.m_radius);
        EXPECT_FLOAT_EQ(expected[i].speed, enemy.m_speed);
        EXPECT_FLOAT_EQ(expected[i].range, enemy.m_range);
        EXPECT_FLOAT_EQ(expected[i].think, enemy.m_thinkTime);
        EXPECT_EQ(expected[i].health, enemy.m_health);
        EXPECT_EQ(expected[i].tag, enemy.m_tag);
        EXPECT_EQ(uint32_t(EnemyEncounter::GAIT_IDLE), enemy.m_gait);
        // One past the last cell index, so "no target" cannot be confused with a real cell.
        EXPECT_EQ(GLD_GRID_CELLS, enemy.m_targetCell);
        EXPECT_EQ(-1, enemy.m_nextInCell);
        EXPECT_EQ(uint8_t(i % enemy.m_model->m_deathClips.size()), enemy.m_deathClip);
        const vek::Transform3D<float>& transform = enemy.m_element->getTransform();
        EXPECT_FLOAT_EQ(expected[i].yaw, transform.rotation.y);
        // EYE1 gets half the scale its height asks for: with a rest height of 2 that is 85/64 / 2
        // x 0.5 = 0.332.
        const float scale = enemy.m_height / enemy.m_model->m_restHeight * (i == 1 ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(scale, transform.scale.x);
        EXPECT_FLOAT_EQ(scale, transform.scale.y);
        // The instance shows the template's content, paused at the encounter's clip time.
        EXPECT_EQ(enemy.m_model->m_template->getGUID(), enemy.m_element->getReference().getGUID());
        EXPECT_EQ(0, enemy.m_element->isMoldedAspect());
        EXPECT_EQ(vek::VEK_ANIMATION_STATUS_PAUSE, enemy.m_element->getAnimationStatus());
        EXPECT_EQ(enemy.m_model->m_gaitClips[0]->getName(), enemy.m_element->getSelectedAnimationAction());
        // Start times are 613 apart and wrap at the idle clip's length of 1000, giving 0, 613, 226
        // and 839, so neighbours do not move in step.
        EXPECT_DOUBLE_EQ(std::fmod(double((i * 613) % 9000), 1000.0), enemy.m_element->getAnimationTime());
    }
    EXPECT_FLOAT_EQ(3.5f, enemies[0].m_position.x);
    EXPECT_FLOAT_EQ(-3.5f, enemies[0].m_position.z);
    EXPECT_EQ(4u, m_scene.stage->getNodes()->getCount());
}

TEST_F(EnemyPopulationTest, MissingModelsAndWaking)
{
    m_level.addObject("SKUL", 3.5f, -3.5f, 0, 4);
    m_level.addObject("SKUL", 4.5f, -3.5f, 0, 4);
    m_level.addObject("SKUL", 5.5f, -3.5f, 0, 5);
    EXPECT_FALSE(m_scene.populate(m_level, m_data)) << "neither SKUL nor the fallback model";
    EXPECT_TRUE(m_scene.encounter->m_enemies.empty());
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_SKUL);
    // The same encounter succeeds now, so the failed attempt above must not stop the model from
    // being loaded again.
    ASSERT_TRUE(m_scene.populate(m_level, m_data));
    std::vector<EnemyEncounter::Enemy>& enemies = m_scene.encounter->m_enemies;
    ASSERT_EQ(3u, enemies.size());
    m_scene.encounter->wakeTagged(4, 1000, 1.5);
    // This call alone would give the earlier time 9000 + 250000000, but a wake time already set is
    // kept.
    m_scene.encounter->wakeTagged(4, 9000, 0.25);  // already scheduled
    EXPECT_EQ(1000 + 1500000000, enemies[0].m_wakeTime);
    EXPECT_EQ(1000 + 1500000000, enemies[1].m_wakeTime);
    EXPECT_EQ(0, enemies[2].m_wakeTime);
    // A reset empties the encounter and the models, not the bounds cache.
    m_scene.encounter->reset();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(nullptr, m_scene.encounter->m_stage);
    EXPECT_FALSE(m_scene.encounter->m_models[EnemyEncounter::MODEL_SLOT_SKUL].m_attempted);
    EXPECT_FLOAT_EQ(2.0f, m_scene.encounter->m_boundsCache[EnemyEncounter::MODEL_SLOT_SKUL].m_restHeight);
}

}  // namespace test_enemy_population
