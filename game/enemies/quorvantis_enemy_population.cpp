/*
 * Turns the objects of a loaded level into enemies and clears them away again. populateFromLevel
 * starts with reset, matches each object to a kind by its code, loads or falls back to a model,
 * and derives the enemy's size, pace and first pose from the kind table and the block it stands
 * on. Enemies point into m_models and hold a reference to their stage element, so both are dropped
 * together in reset, which the destructor also calls. wakeTagged later schedules the waking of
 * enemies that share a tag.
 */
#include "game/enemies/quorvantis_enemy_encounter.h"

#include "game/level/quorvantis_gld_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using quorvantis::kEnemyKinds;

EnemyEncounter::EnemyEncounter()
{
    std::fill(m_walkDistances, m_walkDistances + GLD_GRID_CELLS, int16_t(-1));
    std::fill(m_flyDistances, m_flyDistances + GLD_GRID_CELLS, int16_t(-1));
    std::fill(m_cellHeads, m_cellHeads + GLD_GRID_CELLS, -1);
    for (Model& model : m_models) {
        clearModel(model);
    }
    const float infinity = INFINITY;
    // A minimum of +infinity and a maximum of -infinity mark an empty box, which the first
    // included point replaces.
    for (BoundsRecord& record : m_boundsCache) {
        record.m_boundsMin = vek::Vector3<float>(infinity, infinity, infinity);
        record.m_boundsMax = vek::Vector3<float>(-infinity, -infinity, -infinity);
    }
}

EnemyEncounter::~EnemyEncounter()
{
    reset();
}

// Leaves the bounds cache alone; populateFromLevel empties that itself, and only when the data
// directory changes.
void EnemyEncounter::reset()
{
    for (Enemy& enemy : m_enemies) {
        // Gives back the enemy's own reference, so it has to happen before the list is cleared and
        // the pointer is lost.
        enemy.m_element->release();
    }
    m_enemies.clear();
    m_bolts.clear();
    m_combatEffects.clear();
    m_stage = nullptr;
    for (Model& model : m_models) {
        clearModel(model);
    }
    m_fireHeld = false;
    m_emptyClickPlayed = false;
    m_nextFlameShot = 0;
}

// Objects of no known kind or without an open block under them are skipped and do not affect the
// result. It turns false only when neither the kind's model nor the fallback loads, and the
// remaining objects are still processed.
bool EnemyEncounter::populateFromLevel(const vek::String& p_dataDirectory, const GLDLevel& p_level,
                                       vek::IElement3D<float>* p_stage, vek::IResourcesCategory* p_materials,
                                       vek::IResourcesCategory* p_textures, vek::IResourcesCategory* p_templates)
{
    reset();
    m_combatEffects.setDataDirectory(p_dataDirectory);
    if (p_dataDirectory != m_dataDirectory) {
        const float infinity = INFINITY;
        for (BoundsRecord& record : m_boundsCache) {
            record = BoundsRecord();
            record.m_boundsMin = vek::Vector3<float>(infinity, infinity, infinity);
            record.m_boundsMax = vek::Vector3<float>(-infinity, -infinity, -infinity);
        }
        m_dataDirectory = p_dataDirectory;
    }
    m_stage = p_stage;
    bool result = true;
    const size_t objectCount = p_level.m_objects.getSize();
    for (size_t i = 0; i < objectCount; ++i) {
        const GLDMapObject& object = p_level.m_objects.m_data[i];
        // Kinds count from 1, and 0 names none, hence the - 1 in the lookup below.
        if (object.kind == 0 || object.kind > p_level.m_objectKindNames.getSize()) {
            continue;
        }
        const vek::String& kindName = p_level.m_objectKindNames.m_data[object.kind - 1];
        uint32_t kindIndex = quorvantis::kEnemyKindCount;
        for (uint32_t k = 0; k < quorvantis::kEnemyKindCount; ++k) {
            if (kindName == vek::String(kEnemyKinds[k].m_code)) {
                kindIndex = k;
                break;
            }
        }
        if (kindIndex == quorvantis::kEnemyKindCount) {
            continue;
        }
        const quorvantis::EnemyKind& kind = kEnemyKinds[kindIndex];
        // Level positions are in 1/64 units, and z is negated because rows run towards -z.
        const vek::Vector3<float> position(float(object.positionX) / 64.0f, 0.0f, -float(object.positionZ) / 64.0f);
        if (p_level.m_grid == nullptr) {
            continue;
        }
        const GLDMapBlock* block = gldOpenBlock(p_level, gldCellOfPosition(position.x, position.z));
        if (block == nullptr) {
            continue;
        }
        const ModelSlot slot = ModelSlot(quorvantis::enemyModelSlotOfCode(kind.m_code));
        Model* model = loadModel(slot, p_dataDirectory, p_materials, p_textures, p_templates);
        if (model == nullptr) {
            model = loadModel(MODEL_SLOT_ENEMY01, p_dataDirectory, p_materials, p_textures, p_templates);
        }
        if (model == nullptr) {
            result = false;
            continue;
        }
        vek::IInstanceElement3D<float>* instance = vek_createObject<vek::IInstanceElement3D<float>>();
        instance->getMutableReference().setObject(nullptr, model->m_template->getGUID());
        instance->setMoldedAspect(0);
        instance->setAnimationStatus(vek::VEK_ANIMATION_STATUS_PAUSE);
        if (m_stage != nullptr) {
            m_stage->pushBack(instance);
        }

        Enemy enemy;
        enemy.m_element = instance;
        enemy.m_model = model;
        enemy.m_position = vek::Vector3<float>(position.x, block->floorHeight / 64.0f, position.z);
        // The height is fitted under the ceiling, with 0.6 as a floor that wins even in a lower
        // block. A stored 65 gives 1.016, but in a block one unit high it becomes 0.96.
        enemy.m_height = std::max(0.6f, std::min(float(kind.m_height) / 64.0f,
                                                 (block->ceilingHeight - block->floorHeight) / 64.0f - 0.04f));
        // A stored 21 gives 0.233, while 40 would give 0.444 and is capped at 0.29.
        enemy.m_radius = std::min(float(kind.m_radius) / 90.0f, 0.29f);
        // A walker with speed 4 gets 1.36 and a flyer with speed 2 gets 0.78. The think time below
        // shrinks as m_thinkTicks grows, and that count must not be 0: 6 gives 0.917 and 15 gives
        // 0.637.
        enemy.m_speed = kind.m_flying ? float(kind.m_speed) * 25.0f / 64.0f : float(kind.m_speed) * 0.24f + 0.4f;
        enemy.m_range = float(kind.m_range) / 64.0f;
        enemy.m_thinkTime = 2.8f / float(kind.m_thinkTicks) + 0.45f;
        // The seed depends only on the object's index, so a level starts with the same seeds each
        // time, and 0 is replaced by 1.
        const uint32_t seed = (uint32_t(i + 1) * 0x9E3779B9u) ^ 0xA341316Cu;
        enemy.m_random = seed != 0 ? seed : 1u;
        enemy.m_health = kind.m_health;
        enemy.m_score = kind.m_score;
        enemy.m_meleeDamage = kind.m_meleeDamage;
        enemy.m_tag = object.extraByte2;
        // Spreads the death clips over the enemies by object index. The model must have at least
        // one, since a modulo by 0 is undefined.
        enemy.m_deathClip = uint8_t(i % model->m_deathClips.size());
        enemy.m_kind = uint8_t(kindIndex);

        vek::Transform3D<float>& transform = instance->getMutableTransform();
        // The low 11 bits hold a full turn in 2048 steps of 360 / 2048 degrees: 512 becomes -90.
        // The sign flips because z is mirrored.
        transform.rotation.y = -float(object.heading & 0x7FF) * 0.17578125f;
        float scale = enemy.m_height / model->m_restHeight;
        // Compares the model actually loaded, so an enemy that fell back to the default model is
        // not halved.
        if (model == &m_models[MODEL_SLOT_EYE1]) {
            scale *= 0.5f;
        }
        transform.scale = vek::Vector3<float>(scale, scale, scale);

        vek::IAnimationAction<float>* idle = model->m_gaitClips[GAIT_IDLE];
        instance->selectAnimationAction(idle->getName());
        enemy.m_gait = GAIT_IDLE;
        enemy.m_clipDuration = idle->getDuration();
        // Staggers the idle clips so that neighbours do not move in step: object 15 starts from
        // 9195 % 9000 = 195, wrapped to the clip's length. A zero duration would make fmod return
        // NaN.
        if (enemy.m_clipDuration > 0.0) {
            instance->setAnimationTime(std::fmod(double((i * 613) % 9000), enemy.m_clipDuration));
        }
        transform.position = drawnPosition(p_level, enemy, 0);
        // The enemy keeps its own reference until the reset.
        m_enemies.push_back(enemy);
    }
    return result;
}

// A wake time of 0 means none is set, so a second call with the same tag does not move a time
// already given. p_now counts in billionths of p_delay's unit: a delay of 1.5 adds 1500000000.
void EnemyEncounter::wakeTagged(uint16_t p_tag, int64_t p_now, double p_delay)
{
    for (Enemy& enemy : m_enemies) {
        if (enemy.m_tag == p_tag && enemy.m_wakeTime == 0) {
            enemy.m_wakeTime = p_now + int64_t(std::trunc(p_delay * 1e9));
        }
    }
}
