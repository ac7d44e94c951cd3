/*
 * Handles the lifetime of a level and its effects. A level starts empty, and release_This() gives
 * up all it owns and returns it to that state, so it can be called before the destructor or
 * repeatedly. Effects are reference counted and reachable through two maps, which makes the order
 * of their release matter.
 */
#include "game/level/quorvantis_gld_level.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"

#include <cstring>

GLDEffect::GLDEffect()
    : id(0),
      type(0),
      requiredKey(0),
      keyUsed(0),
      travel(0.0f),
      teleportX(0.0f),
      teleportZ(0.0f),
      liftLow(0.0f),
      liftHigh(0.0f),
      waitTime(0.0),
      lightPeriod(0.0),
      terminalKind(0),
      lightLevel(0),
      linkedEffectId(0),
      position(0.0f),
      floorDisplacement(0.0f),
      ceilingDisplacement(0.0f),
      state(0),
      stateTime(0),
      triggerRequest(0),
      lightAmount(0.0f),
      blinkStartTime(0),
      blinkOn(0)
{
}

GLDEffect::~GLDEffect() {}

GLDLevel::GLDLevel() : m_grid(nullptr), m_gridStage3D(nullptr), m_lightVolumeTexture(nullptr)
{
    init_This();
}

GLDLevel::~GLDLevel()
{
    release_This();
}

// Only overwrites members and frees nothing, so owned pointers must be released first.
void GLDLevel::init_This()
{
    m_grid = nullptr;
    m_gridStage3D = nullptr;
    m_lightVolumeTexture = nullptr;
    m_soundCallback = nullptr;
    m_effectCallback = nullptr;
    m_switchMaterial = 0;
    m_skyMaterial = -1;
    m_skyNumber = 0;
    m_lastUpdateTime = 0;
    m_dynamicLightChanged = 0;
    m_updatePoints = nullptr;
    m_updatePointCount = 0;
    m_updateStageBlocks = nullptr;
    m_updateStageBlockCount = 0;
    m_updateSwitchMaterial = 0;
    m_updateKept = false;
}

// The callbacks are reset as well and must be set again before the level is reused. The effect
// pointers in the blocks are not released here; the maps account for those references.
void GLDLevel::release_This()
{
    m_shaderMaterials.clear();
    m_liquidMaterials.clear();
    m_blocks.clear();
    m_edges.clear();
    m_objects.clear();
    m_dynamicLight.clear();
    m_updateSlices.clear();
    resetUpdate();
    m_objectKindNames.clear();
    delete[] m_grid;
    m_grid = nullptr;
    // Each effect once: the first of each id through the id map, the later
    // ones of the same id (only in their groups) through the groups.
    for (auto it = m_effects.begin(); it != m_effects.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
    }
    for (auto group = m_effectGroups.begin(); group != m_effectGroups.end(); ++group) {
        GLDEffect* const* effects = group->m_values.getData();
        for (size_t k = 0; k < group->m_values.getSize(); ++k) {
            // This pass reads ids and compares against m_effects, so it must come before the loop
            // that releases the mapped effects; otherwise it could touch freed ones.
            auto first = m_effects.find(effects[k]->id);
            if (first == m_effects.end() || first->m_second != effects[k]) {
                effects[k]->release();
            }
        }
    }
    for (auto it = m_effects.begin(); it != m_effects.end(); ++it) {
        it->m_second->release();
    }
    m_effects.clear();
    m_effectGroups.clear();
    if (m_gridStage3D != nullptr) {
        m_gridStage3D->release();
    }
    if (m_lightVolumeTexture != nullptr) {
        m_lightVolumeTexture->release();
    }
    init_This();
}
