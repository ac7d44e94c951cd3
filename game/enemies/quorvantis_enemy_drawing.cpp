/*
 * Turns the simulated state of enemies and bolts into what one frame shows. placeElements settles
 * each enemy on the floor, writes the position from drawnPosition into its scene element and hides
 * the element when it is out of view. muzzlePosition follows the model's node path to find where a
 * shot leaves. addLights and drawEffects hand the bolts to the shared combat effects. The p_now
 * times are nanoseconds.
 */
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_model_bounds.h"

#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_level_visibility.h"
#include "vek_common/engine/vek_animation_node_sampling.h"

#include <algorithm>
#include <cmath>

using V3 = vek::Vector3<float>;

// Adds to m_position what remains of a step's height offset and, for the MODEL_SLOT_EYE1 model
// alone, a hover lift. Nothing is stored.
V3 EnemyEncounter::drawnPosition(const GLDLevel& p_level, const Enemy& p_enemy, int64_t p_now) const
{
    V3 p = p_enemy.m_position;
    const int64_t elapsed = p_now - p_enemy.m_stepStart;
    if (elapsed < p_enemy.m_stepDuration && p_enemy.m_stepOffset != 0.0f) {
        const float f = float(double(elapsed) / double(p_enemy.m_stepDuration));
        // The offset fades smoothly, with zero slope at both ends: at f = 0.25 a share of 0.5625 *
        // 1.5 = 0.84 is left, at 0.5 exactly half. A step start later than p_now makes f negative
        // and keeps the whole offset.
        p.y += f < 0.0f ? p_enemy.m_stepOffset
                        : p_enemy.m_stepOffset * (1.0f - f) * (1.0f - f) * (1.0f + 2.0f * f);
    }
    if (p_enemy.m_model != &m_models[MODEL_SLOT_EYE1]) {
        return p;
    }
    const Model& model = *p_enemy.m_model;
    const float s = p_enemy.m_element->getTransform().scale.y;
    // Puts the lowest point of the scaled rest pose 0.53125 above p.y: with s = 1 and m_restMinY =
    // -0.25 the lift is 0.78125.
    float lift = 0.53125f - s * model.m_restMinY;
    const GLDMapBlock* block =
        p_level.m_grid != nullptr ? gldOpenBlock(p_level, gldCellOfPosition(p.x, p.z)) : nullptr;
    if (block != nullptr && block->ceilingMaterial >= 0) {
        // The highest point of the rest and gait poses must stay 0.04 below the ceiling, so the
        // smaller lift wins; a negative result is clamped to zero below.
        lift = std::min(lift, quorvantis::blockCeiling(*block) - 0.04f - p.y - s * model.m_animMaxY);
    }
    lift = std::max(0.0f, lift);
    if (p_enemy.m_gait == GAIT_DEAD && p_enemy.m_clipDuration > 0.0) {
        // A dead body loses its lift between 15% and 80% of its clip. At 47.5% m is 0.5 and half
        // the lift is left; before 15% m is negative and the lift stays whole.
        const double m = (p_enemy.m_element->getAnimationTime() / p_enemy.m_clipDuration - 0.15) / 0.65;
        if (m >= 1.0) {
            lift = 0.0f;
        } else if (m >= 0.0) {
            lift = float(double(lift) * (1.0 - (3.0 - 2.0 * m) * m * m));
        }
    }
    p.y += lift;
    return p;
}

// Multiplies local matrices from the root down to the muzzle node, starting at the enemy's
// placement; an empty path yields that placement's origin. Models other than the hovering one use
// m_position, without the fading step offset.
V3 EnemyEncounter::muzzlePosition(const GLDLevel& p_level, const Enemy& p_enemy, int64_t p_now) const
{
    vek::Transform3D<float> placed = p_enemy.m_element->getTransform();
    placed.position =
        p_enemy.m_model == &m_models[MODEL_SLOT_EYE1] ? drawnPosition(p_level, p_enemy, p_now) : p_enemy.m_position;
    vek::Matrix4x4<float> matrix = quorvantis::elementLocalMatrix(placed);
    const double time = p_enemy.m_element->getAnimationTime();
    for (const auto& entry : p_enemy.m_model->m_muzzlePath) {
        vek::Transform3D<float> transform = entry.first->getTransform();
        if (entry.second != nullptr) {
            // The nodes come from the shoot clip, whichever clip is playing, and only the local
            // copy of the transform changes.
            vek::vek_sampleAnimationNode(entry.second, &transform, time);
        }
        const vek::Matrix4x4<float> local = quorvantis::elementLocalMatrix(transform);
        // A node that ignores its parent discards everything gathered so far, the enemy's
        // placement included.
        matrix = entry.first->isParentTransform() ? matrix * local : local;
    }
    return matrix * V3(0.0f, 0.0f, 0.0f);
}

void EnemyEncounter::placeElements(const GLDLevel& p_level, const quorvantis::LevelVisibility& p_visibility,
                                   int64_t p_now)
{
    for (Enemy& enemy : m_enemies) {
        const GLDMapBlock* block =
            p_level.m_grid != nullptr
                ? gldOpenBlock(p_level, gldCellOfPosition(enemy.m_position.x, enemy.m_position.z))
                : nullptr;
        if (block != nullptr) {
            const float floor = quorvantis::blockFloor(*block);
            float found = 0.0f;
            const V3 start(enemy.m_position.x, floor, enemy.m_position.z);
            // A zero move through stepTest yields the height to stand at here; if it refuses, the
            // block's floor is used. This must come before drawnPosition, which starts from the
            // settled y.
            enemy.m_position.y =
                quorvantis::stepTest(p_level, start, V3(0.0f, 0.0f, 0.0f), true, &found, enemy.m_radius,
                                     enemy.m_height, std::max(0.0f, enemy.m_position.y - floor))
                    ? found
                    : floor;
        }
        vek::Transform3D<float>& transform = enemy.m_element->getMutableTransform();
        transform.position = drawnPosition(p_level, enemy, p_now);
        const vek::Matrix4x4<float> world = quorvantis::elementLocalMatrix(transform);
        quorvantis::BoundingBox box = quorvantis::makeEmptyBoundingBox();
        const quorvantis::BoundingBox own{enemy.m_model->m_boundsMin, enemy.m_model->m_boundsMax};
        if (!quorvantis::isBoundingBoxEmpty(own)) {
            quorvantis::transformBox(box, own, world);
        }
        bool hidden = false;
        if (p_visibility.frameNumber != 0 && !quorvantis::isBoundingBoxEmpty(box)) {
            // Without isValid the frustum decides alone. With frameNumber 0, or an empty box,
            // neither test runs and the enemy stays shown.
            hidden = quorvantis::isBoxOutsideViewFrustum(p_visibility, box) ||
                     (p_visibility.isValid != 0 && !quorvantis::isBoxOnVisibleCell(p_visibility, box));
        }
        enemy.m_element->setHidden(hidden);
    }
}

void EnemyEncounter::touchDoors(GLDLevel& p_level)
{
    for (const Enemy& enemy : m_enemies) {
        if (enemy.m_health > 0) {
            p_level.touchDoors(&enemy.m_position, 0, enemy.m_radius, enemy.m_height);
        }
    }
}

void EnemyEncounter::addLights(GLDLevel& p_level, int64_t p_now)
{
    for (const Bolt& bolt : m_bolts) {
        const float age = float(double(p_now - bolt.m_spawnTime) / 1e9);
        m_combatEffects.addBoltLight(p_level, bolt.m_type, bolt.m_position, age,
                                     bolt.m_travelled / (bolt.m_travelled + bolt.m_rangeLeft));
    }
    m_combatEffects.addEffectLights(p_level, p_now);
}

vek::IDraw3DRenderingLayer* EnemyEncounter::drawEffects(vek::IGraphicsContext& p_context,
                                                        const quorvantis::LevelVisibility& p_visibility,
                                                        const vek::Matrix4x4<double>& p_view,
                                                        const vek::Matrix4x4<double>& p_projection, int64_t p_now)
{
    if (m_bolts.empty() && m_combatEffects.m_effects.empty()) {
        return nullptr;
    }
    // endFrame may run only after a beginFrame that succeeded, so a refusal ends the drawing here.
    if (!m_combatEffects.beginFrame(p_context, &p_visibility, &p_view, &p_projection, p_now)) {
        return nullptr;
    }
    for (const Bolt& bolt : m_bolts) {
        const float progress = bolt.m_travelled / (bolt.m_travelled + bolt.m_rangeLeft);
        if (bolt.m_type == quorvantis::kFlameBoltKind) {
            // Taking the remainder first keeps the phase between 0 and 113, and it holds for the
            // whole flight because the spawn time is fixed. A bolt spawned at 1.5 s gets 56.5.
            const float phase = float(double(bolt.m_spawnTime % 1000000000) * 1.13e-7);
            m_combatEffects.drawFlameBolt(bolt.m_position, bolt.m_direction, bolt.m_travelled, progress, phase);
        } else {
            m_combatEffects.drawBolt(bolt.m_type, bolt.m_position, bolt.m_direction, bolt.m_playerShot,
                                     bolt.m_travelled, float(double(p_now - bolt.m_spawnTime) / 1e9));
        }
    }
    return m_combatEffects.endFrame(p_context);
}
