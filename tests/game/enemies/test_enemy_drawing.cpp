// Placing the enemies' elements: the hovering model under a low ceiling
// and sinking when dead, the floor snap, culling by the frustum and the
// visible cells, the muzzle on its sampled path, and doors held open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/enemies/quorvantis_model_bounds.h"
#include "game/enemies/vek_test_enemy_fixtures.h"
#include "game/level/quorvantis_level_visibility.h"
#include "vek_common/engine/vek_animation_node_sampling.h"

namespace test_enemy_drawing {

using namespace vek_test;
using V3 = vek::Vector3<float>;
using Enemy = EnemyEncounter::Enemy;

class EnemyDrawingTest : public ::testing::Test {
protected:
    GraphicsSetup m_setup;
    EnemyDataFolder m_data;
    EnemyTestLevel m_level;
    EnemyScene m_scene;
};

TEST_F(EnemyDrawingTest, TheHoveringModelUnderALowCeilingAndWhenDead)
{
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_EYE1);
    m_level.set(5, 8, ENEMY_LOW_CEILING);
    m_level.addObject("EYE1", 5.5f, -5.5f);
    m_level.addObject("EYE1", 8.5f, -5.5f);
    ASSERT_TRUE(m_scene.populate(m_level, m_data));
    const EnemyEncounter& encounter = *m_scene.encounter;
    const Enemy& open = encounter.m_enemies[0];
    Enemy& low = m_scene.encounter->m_enemies[1];
    const EnemyEncounter::Model& model = *open.m_model;
    const float openScale = open.m_element->getTransform().scale.y;
    const float openLift = 0.53125f - openScale * model.m_restMinY;
    ASSERT_LT(openLift, 3.0f - 0.04f - openScale * model.m_animMaxY);
    EXPECT_FLOAT_EQ(openLift, encounter.drawnPosition(*m_level, open, 0).y);
    const float lowScale = low.m_element->getTransform().scale.y;
    const float lowLift = 1.2f - 0.04f - lowScale * model.m_animMaxY;
    ASSERT_LT(lowLift, 0.53125f - lowScale * model.m_restMinY);
    ASSERT_GT(lowLift, 0.0f);
    EXPECT_FLOAT_EQ(lowLift, encounter.drawnPosition(*m_level, low, 0).y);
    // Dead, it sinks: at 80 % of its death clip it rests on the floor.
    low.m_health = 0;
    low.m_gait = EnemyEncounter::GAIT_DEAD;
    low.m_clipDuration = model.m_deathClips[0]->getDuration();
    low.m_element->setAnimationTime(0.1 * low.m_clipDuration);
    EXPECT_FLOAT_EQ(lowLift, encounter.drawnPosition(*m_level, low, 0).y);
    low.m_element->setAnimationTime(0.5 * low.m_clipDuration);
    const double m = (0.5 - 0.15) / 0.65;
    EXPECT_NEAR(lowLift * (1.0 - (3.0 - 2.0 * m) * m * m), encounter.drawnPosition(*m_level, low, 0).y, 1e-6);
    low.m_element->setAnimationTime(0.8 * low.m_clipDuration);
    EXPECT_FLOAT_EQ(0.0f, encounter.drawnPosition(*m_level, low, 0).y);
    // Its body is measured from the drawn position and the animated extent.
    EXPECT_GT(encounter.muzzlePosition(*m_level, open, 0).y, openLift);
}

TEST_F(EnemyDrawingTest, CullingByFrustumAndVisibleCells)
{
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_ENEMY01);
    m_level.set(6, 6, ENEMY_STEP_375);
    m_level.addObject("CYB1", 5.5f, -5.5f);
    m_level.addObject("CYB1", 6.5f, -6.5f);
    ASSERT_TRUE(m_scene.populate(m_level, m_data));
    EnemyEncounter& encounter = *m_scene.encounter;
    std::unique_ptr<quorvantis::LevelVisibility> visibility = std::make_unique<quorvantis::LevelVisibility>();
    // No visibility information: all shown; the floor snap keeps the floors.
    encounter.m_enemies[1].m_position.y = 1.0f;
    encounter.placeElements(*m_level, *visibility, 0);
    EXPECT_FALSE(encounter.m_enemies[0].m_element->isHidden(1));
    EXPECT_FALSE(encounter.m_enemies[1].m_element->isHidden(1));
    EXPECT_FLOAT_EQ(0.375f, encounter.m_enemies[1].m_position.y);
    EXPECT_FLOAT_EQ(0.375f, encounter.m_enemies[1].m_element->getTransform().position.y);
    // Frame 3: planes that pass everything, only cell (5, 5) visible.
    visibility->frameNumber = 3;
    visibility->isValid = 1;
    for (int plane = 0; plane < 6; ++plane) {
        visibility->viewFrustum[4 * plane + 3] = 1.0;
    }
    visibility->visibleFrame[5 * GLD_GRID_SIDE + 5] = 3;
    encounter.placeElements(*m_level, *visibility, 0);
    EXPECT_FALSE(encounter.m_enemies[0].m_element->isHidden(1));
    EXPECT_TRUE(encounter.m_enemies[1].m_element->isHidden(1));
    // Without valid cells only the frustum counts; a plane x <= 6 culls the second.
    visibility->isValid = 0;
    visibility->viewFrustum[0] = -1.0;
    visibility->viewFrustum[3] = 6.0;
    encounter.placeElements(*m_level, *visibility, 0);
    EXPECT_FALSE(encounter.m_enemies[0].m_element->isHidden(1));
    EXPECT_TRUE(encounter.m_enemies[1].m_element->isHidden(1));
}

TEST_F(EnemyDrawingTest, TheMuzzleOnItsSampledPath)
{
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_TERM);
    m_level.addObject("TERM", 5.5f, -5.5f, 300);
    ASSERT_TRUE(m_scene.populate(m_level, m_data));
    Enemy& enemy = m_scene.encounter->m_enemies[0];
    const EnemyEncounter::Model& model = *enemy.m_model;
    ASSERT_EQ(3u, model.m_muzzlePath.size());
    enemy.m_element->selectAnimationAction(model.m_gaitClips[3]->getName());
    enemy.m_element->setAnimationTime(350.0);
    // Root x bone(sampled) x muzzle(sampled), under the element's placement.
    vek::Transform3D<float> placed = enemy.m_element->getTransform();
    placed.position = enemy.m_position;
    vek::Matrix4x4<float> expected = quorvantis::elementLocalMatrix(placed);
    for (const auto& entry : model.m_muzzlePath) {
        vek::Transform3D<float> transform = entry.first->getTransform();
        if (entry.second != nullptr) {
            vek::vek_sampleAnimationNode(entry.second, &transform, 350.0);
        }
        expected = expected * quorvantis::elementLocalMatrix(transform);
    }
    const V3 muzzle = m_scene.encounter->muzzlePosition(*m_level, enemy, 0);
    const V3 want = expected * V3(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(want.x, muzzle.x);
    EXPECT_FLOAT_EQ(want.y, muzzle.y);
    EXPECT_FLOAT_EQ(want.z, muzzle.z);
    // Not the rest pose: the clip turned and lifted the bone.
    const float scale = placed.scale.y;
    EXPECT_GT(muzzle.y, enemy.m_position.y + scale * 1.5f);
}

// Every bolt but the rocket lights the cells around it.
TEST_F(EnemyDrawingTest, BoltsLightTheLevel)
{
    EnemyEncounter& encounter = *m_scene.encounter;
    encounter.spawnBolt(V3(10.5f, 1.0f, -10.5f), V3(1.0f, 0.0f, 0.0f), true, 0, 0, 0.0f);
    encounter.m_combatEffects.clear();
    encounter.addLights(*m_level, 100000000);
    EXPECT_EQ(0, m_level->m_dynamicLightChanged) << "the rocket gives no light";
    encounter.spawnBolt(V3(10.5f, 1.0f, -10.5f), V3(1.0f, 0.0f, 0.0f), false, 1, 0, 0.0f);
    encounter.addLights(*m_level, 100000000);
    EXPECT_EQ(1, m_level->m_dynamicLightChanged);
    ASSERT_EQ(size_t(GLD_GRID_CELLS), m_level->m_dynamicLight.getSize());
    const vek::Vector3<float>& light = m_level->m_dynamicLight.m_data[10 * GLD_GRID_SIDE + 10];
    EXPECT_GT(light.x + light.y + light.z, 0.0f);
    EXPECT_EQ(0.0f, m_level->m_dynamicLight.m_data[20 * GLD_GRID_SIDE + 20].x);
}

}  // namespace test_enemy_drawing
