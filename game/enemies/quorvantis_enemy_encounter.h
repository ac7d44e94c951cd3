// The one owner of everything hostile in a level: the enemies, the bolts in
// flight, the enemy models, the navigation maps and the combat effects. It populates a level
// from its objects, runs the enemies and bolts every frame, fires the
// player's weapon and places the enemies' scene elements.
#ifndef GAME_ENEMIES_QUORVANTIS_ENEMY_ENCOUNTER_H
#define GAME_ENEMIES_QUORVANTIS_ENEMY_ENCOUNTER_H

#include "game/combat/quorvantis_combat_effects.h"
#include "game/enemies/quorvantis_enemy_navigation.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/level/quorvantis_gld_format.h"
#include "game/support/quorvantis_bounding_box.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>
#include <utility>
#include <vector>

class GLDLevel;

namespace vek {
class IDraw3DRenderingLayer;
class IGraphicsContext;
class IResourcesCategory;
}

namespace quorvantis {
struct LevelVisibility;
}

// Result flags of update and step.
enum EncounterResultFlags : uint32_t {
    // Each value is one bit, so a single result can carry several events: a shot fired in the same
    // step as a kill gives 1 | 4 = 5.
    ENCOUNTER_PLAYER_FIRED = 1,
    ENCOUNTER_PLAYER_HIT = 2,
    ENCOUNTER_ENEMY_KILLED = 4,
    ENCOUNTER_EMPTY_CLICK = 8
};

// Enemies refer to their model by a pointer into m_models, and the drawing code recognises the
// hovering model by that address. A member-wise copy would keep pointing into the source object,
// so copying is disabled.
class EnemyEncounter {
public:
    using SightRecord = quorvantis::SightRecord;

    // Encounter times are int64_t nanoseconds, so a millisecond is 1000000 of them. Clip durations
    // are milliseconds, like kShootReleaseMs, and need converting before the two are mixed.
    static constexpr int64_t kMillisecond = 1000000;
    // Clip time at which a shoot clip releases its bolt.
    static constexpr double kShootReleaseMs = 350.0;

    // The values index m_models, m_boundsCache and kEnemyModelSlots, so the order must match that
    // table. loadModel also depends on the order itself: slots from MODEL_SLOT_TERM up are refused
    // without a muzzle node, the three below it are not.
    enum ModelSlot : uint32_t {
        MODEL_SLOT_ENEMY01 = 0,
        MODEL_SLOT_SKUL = 1,
        MODEL_SLOT_CYB2 = 2,
        MODEL_SLOT_TERM = 3,
        MODEL_SLOT_WALK = 4,
        MODEL_SLOT_EYE1 = 5,
        MODEL_SLOT_KONG = 6,
        MODEL_SLOT_SPID = 7,
        MODEL_SLOT_ALN1 = 8,
        MODEL_SLOT_ALN2 = 9,
        MODEL_SLOT_DEV1 = 10,
        MODEL_SLOT_DEV2 = 11
    };

    // Gaits: the gait clips' indices, and the dead state.
    enum Gait : uint32_t { GAIT_IDLE = 0, GAIT_WALK = 1, GAIT_RUN = 2, GAIT_SHOOT = 3, GAIT_DEAD = 4 };

    // Filled by loadModel. The pointers are borrowed: clips and path elements belong to the
    // template's content, which the templates category keeps.
    struct Model {
        // Set only after every check in loadModel has passed, so null together with m_attempted
        // means a failed load that is not tried again.
        vek::ITemplate3D<float>* m_template = nullptr;
        // Indexed by Gait from GAIT_IDLE to GAIT_SHOOT; GAIT_DEAD is 4 and must not be used as an
        // index here.
        vek::IAnimationAction<float>* m_gaitClips[4] = {nullptr, nullptr, nullptr, nullptr};
        std::vector<vek::IAnimationAction<float>*> m_deathClips;
        // Elements from the root down to the muzzle, parents first, each with its node in the
        // shoot clip, or null if that clip does not animate it. Empty when the model has no
        // muzzle.
        std::vector<std::pair<vek::IElement3D<float>*, vek::IAnimationNode<float>*>> m_muzzlePath;
        // Unscaled box over the rest pose, the gait clips and the death clips, in the model's own
        // space. placeElements transforms it to decide visibility.
        vek::Vector3<float> m_boundsMin;
        vek::Vector3<float> m_boundsMax;
        float m_restHeight = 0.0f;
        float m_restMinY = 0.0f;
        // Vertical extent of the rest pose and gait clips only; death clips widen m_boundsMin and
        // m_boundsMax but not this pair.
        float m_animMinY = 0.0f;
        float m_animMaxY = 0.0f;
        bool m_attempted = false;
    };

    // The costly measures of a model, kept per slot and data directory.
    struct BoundsRecord {
        vek::Vector3<float> m_boundsMin;
        vek::Vector3<float> m_boundsMax;
        // Zero marks a record not measured yet; loadModel stores only heights above zero.
        float m_restHeight = 0.0f;
        float m_restMinY = 0.0f;
        float m_animMinY = 0.0f;
        float m_animMaxY = 0.0f;
    };

    struct Enemy {
        vek::IInstanceElement3D<float>* m_element = nullptr;
        Model* m_model = nullptr;
        // Where the enemy stands, without step smoothing or hover lift, which drawnPosition adds
        // on top. placeElements resettles y whenever the enemy is over an open block.
        vek::Vector3<float> m_position;
        // Height difference that fades to zero over m_stepDuration nanoseconds from m_stepStart.
        // With 0.3 here the body is drawn 0.3 higher at the start of the step and 0.15 higher
        // halfway.
        float m_stepOffset = 0.0f;
        int64_t m_stepStart = 0;
        int64_t m_stepDuration = 0;
        float m_height = 0.0f;
        float m_radius = 0.0f;
        float m_speed = 0.0f;
        float m_range = 0.0f;
        float m_thinkTime = 0.0f;
        float m_strafeAngle = 0.0f;
        // An xorshift32 state must not be zero, since zero maps to itself and every draw would
        // then be the same.
        uint32_t m_random = 1;
        // GLD_GRID_CELLS is one past the last cell index, so the default names no cell.
        uint32_t m_targetCell = GLD_GRID_CELLS;
        // Unsigned, so subtracting more than is left wraps: 3 - 5 would store 65534, which counts
        // as alive in the m_health > 0 test.
        uint16_t m_health = 0;
        uint16_t m_score = 0;
        uint8_t m_meleeDamage = 0;
        uint8_t m_tag = 0;
        uint8_t m_deathClip = 0;
        uint8_t m_kind = 0;
        uint32_t m_gait = 0;
        uint32_t m_pendingGait = 0;
        bool m_alerted = false;
        bool m_shotFired = false;
        int64_t m_wakeTime = 0;
        int64_t m_nextThink = 0;
        int64_t m_attackReady = 0;
        int64_t m_meleeReady = 0;
        double m_clipDuration = 0.0;
        double m_gaitHold = 0.0;
        double m_gaitRatio = 0.0;
        int32_t m_nextInCell = -1;
    };

    // Unlike those of Enemy, the scalar fields have no default values, so each must be set before
    // a new Bolt is read.
    struct Bolt {
        vek::Vector3<float> m_position;
        vek::Vector3<float> m_direction;
        float m_speed;
        float m_topSpeed;
        float m_acceleration;
        float m_rangeLeft;
        // Together with m_rangeLeft this gives the whole flight: 3 here and 9 left is a progress
        // of 0.25. The sum must stay above zero, because addLights and drawEffects divide by it.
        float m_travelled;
        float m_radius;
        int32_t m_damage;
        uint8_t m_type;
        // Must not change in flight: the bolt's age and the flame's phase are both computed from
        // it.
        int64_t m_spawnTime;
        bool m_playerShot;
    };

    // (sound number, sound position, listener position). Without one the
    // sounds go to the combat effects' callback, when set.
    typedef void (*SoundCallback)(uint32_t p_sound, const vek::Vector3<float>& p_position,
                                  const vek::Vector3<float>& p_listener);

    EnemyEncounter();
    ~EnemyEncounter();
    EnemyEncounter(const EnemyEncounter&) = delete;
    EnemyEncounter& operator=(const EnemyEncounter&) = delete;

    // Population (levels).
    void reset();
    bool populateFromLevel(const vek::String& p_dataDirectory, const GLDLevel& p_level,
                           vek::IElement3D<float>* p_stage, vek::IResourcesCategory* p_materials,
                           vek::IResourcesCategory* p_textures, vek::IResourcesCategory* p_templates);
    void wakeTagged(uint16_t p_tag, int64_t p_now, double p_delay);

    // Models.
    Model* loadModel(ModelSlot p_slot, const vek::String& p_dataDirectory, vek::IResourcesCategory* p_materials,
                     vek::IResourcesCategory* p_textures, vek::IResourcesCategory* p_templates);
    static vek::IAnimationAction<float>* findClip(const vek::IHashMapOfObjects<vek::String>* p_clips,
                                                  const vek::String& p_name);
    // Appends to p_path, which must be empty on entry if its first entry is to be the root. A
    // failed search leaves it as it was.
    static bool findNodePath(vek::IElement3D<float>* p_element, const vek::String& p_name,
                             std::vector<std::pair<vek::IElement3D<float>*, vek::IAnimationNode<float>*>>& p_path);

    // Behaviour (every frame).
    uint32_t update(const GLDLevel& p_level, const vek::Vector3<float>& p_player, const vek::Vector3<float>& p_muzzle,
                    const vek::Vector3<float>& p_aim, bool p_fireHeld, float p_forwardSpeed, double p_frameTime,
                    bool p_firePressed, int64_t p_now, uint32_t* p_health, uint32_t* p_shields, uint32_t* p_energy,
                    int32_t* p_score);
    uint32_t step(const GLDLevel& p_level, const vek::Vector3<float>& p_player, const vek::Vector3<float>& p_muzzle,
                  const vek::Vector3<float>& p_aim, bool p_fire, bool p_pressedNow, float p_forwardSpeed,
                  int64_t p_time, double p_dt, uint32_t* p_health, uint32_t* p_shields, uint32_t* p_energy,
                  int32_t* p_score);
    static void applyDamage(uint32_t p_damage, uint32_t* p_health, uint32_t* p_shields);

    // Weapon and bolts.
    void selectWeapon(uint64_t p_weapon, bool p_boosted);
    const char* currentWeaponName() const;
    uint32_t currentWeaponSound() const;
    void spawnBolt(const vek::Vector3<float>& p_origin, const vek::Vector3<float>& p_direction, bool p_playerShot,
                   uint8_t p_type, int64_t p_time, float p_extraSpeed);
    uint32_t updateBolts(const GLDLevel& p_level, const vek::Vector3<float>& p_player, int64_t p_time,
                         uint32_t* p_health, uint32_t* p_shields, float p_dt, int32_t* p_score);

    // Drawing.
    vek::Vector3<float> drawnPosition(const GLDLevel& p_level, const Enemy& p_enemy, int64_t p_now) const;
    // Besides the scene elements this rewrites m_position.y, so code that reads enemy heights
    // later in the frame sees the settled value.
    void placeElements(const GLDLevel& p_level, const quorvantis::LevelVisibility& p_visibility, int64_t p_now);
    vek::Vector3<float> muzzlePosition(const GLDLevel& p_level, const Enemy& p_enemy, int64_t p_now) const;
    void touchDoors(GLDLevel& p_level);
    void addLights(GLDLevel& p_level, int64_t p_now);
    // Returns null when there are no bolts or effects, or when the effects cannot begin a frame,
    // so the caller has to check the layer.
    vek::IDraw3DRenderingLayer* drawEffects(vek::IGraphicsContext& p_context,
                                            const quorvantis::LevelVisibility& p_visibility,
                                            const vek::Matrix4x4<double>& p_view,
                                            const vek::Matrix4x4<double>& p_projection, int64_t p_now);

    // One xorshift32 step of p_state and its draw in [0, 1).
    static float drawRandom(uint32_t& p_state);

    std::vector<Enemy> m_enemies;
    std::vector<Bolt> m_bolts;
    int16_t m_walkDistances[GLD_GRID_CELLS];
    int16_t m_flyDistances[GLD_GRID_CELLS];
    int32_t m_cellHeads[GLD_GRID_CELLS];
    Model m_models[quorvantis::kEnemyModelSlotCount];
    // loadModel reuses a record whenever its m_restHeight is not zero and does not compare
    // directories, so records measured for another data directory must be zeroed before it runs.
    BoundsRecord m_boundsCache[quorvantis::kEnemyModelSlotCount];
    vek::IElement3D<float>* m_stage = nullptr;
    quorvantis::CombatEffects m_combatEffects;
    vek::String m_dataDirectory;
    uint64_t m_weapon = 0;
    bool m_twinShot = false;
    bool m_fireHeld = false;
    bool m_emptyClickPlayed = false;
    SoundCallback m_soundCallback = nullptr;
    uint32_t m_random = 0xA41F729Bu;
    int64_t m_nextFlameShot = 0;
    int64_t m_nextDistanceUpdate = 0;

private:
    // The parts of one enemy's step (behaviour).
    uint32_t stepEnemy(const GLDLevel& p_level, size_t p_index, const vek::Vector3<float>& p_player,
                       int64_t p_time, double p_dt, uint32_t* p_health, uint32_t* p_shields);
    void setGait(Enemy& p_enemy, uint32_t p_gait);
    void afterShotPause(Enemy& p_enemy, int64_t p_time, double p_leftover);
    void locomotion(Enemy& p_enemy, float p_moved, bool p_slide, double p_dt);
    bool tryMove(const GLDLevel& p_level, size_t p_index, const vek::Vector3<float>& p_delta, int64_t p_time,
                 bool* p_levelRefused);
    bool pickTarget(const GLDLevel& p_level, Enemy& p_enemy, vek::Vector3<float>& p_goal);
    void alert(Enemy& p_enemy, int64_t p_time);
    void fireWeapon(const vek::Vector3<float>& p_muzzle, const vek::Vector3<float>& p_aim, bool p_fire,
                    bool p_pressedNow, float p_forwardSpeed, int64_t p_time, double p_dt, uint32_t* p_energy,
                    uint32_t& p_flags);
    void reportSound(uint32_t p_sound, const vek::Vector3<float>& p_position) const;
    void removeFromCell(size_t p_index, uint32_t p_cell);
    void addToCell(size_t p_index, uint32_t p_cell);
    // Body base and height (the hovering model measures its animated body).
    void bodyOf(const GLDLevel& p_level, const Enemy& p_enemy, int64_t p_now, vek::Vector3<float>& p_base,
                float& p_height) const;
    // Clears one model and releases nothing (the categories own templates).
    static void clearModel(Model& p_model);

    // The listener position of the current step.
    vek::Vector3<float> m_listener;
};

#endif
