// The constant tables of the enemy encounter: the enemy kinds, the model
// slots and the bolt types, and the rig names of the models that use rig
// takes.
#ifndef GAME_ENEMIES_QUORVANTIS_ENEMY_TABLES_H
#define GAME_ENEMIES_QUORVANTIS_ENEMY_TABLES_H

#include "game/combat/quorvantis_bolt_styles.h"

#include <cstdint>

namespace quorvantis {

// One kind of enemy; heights, radii and ranges as stored (1/64 units).
struct EnemyKind {
    char m_code[5];
    uint16_t m_health;
    uint16_t m_score;
    uint16_t m_range;
    uint8_t m_height;
    uint8_t m_radius;
    uint8_t m_speed;
    uint8_t m_meleeDamage;
    uint8_t m_thinkTicks;
    uint8_t m_flags;
    uint32_t m_alertSound;
    uint32_t m_hitSound;
    uint32_t m_deathSound;
    uint32_t m_secondHitSound;
    uint8_t m_flying;
    uint16_t m_longRange;
    uint8_t m_boltType;
};

// Flag bits of EnemyKind::m_flags.
inline constexpr uint8_t kEnemyQuickShot = 0x01;
inline constexpr uint8_t kEnemyCloseIn = 0x04;
inline constexpr uint8_t kEnemyTimedThinker = 0x10;

inline constexpr uint32_t kEnemyKindCount = 12;
extern const EnemyKind kEnemyKinds[kEnemyKindCount];

// One bolt type: range in 1/64 units, speeds and acceleration in 1/64 unit
// per 1/50 s, radius in 1/64 units.
struct BoltKind {
    uint16_t m_range;
    uint8_t m_initialSpeed;
    uint8_t m_acceleration;
    uint8_t m_topSpeed;
    uint8_t m_radius;
    uint8_t m_damage;
    uint32_t m_sound;
};

extern const BoltKind kBoltKinds[kBoltKindCount];

// The twelve enemy models: name (also the file's base name), folder, and
// whether their clips are named or rig takes.
struct EnemyModelSlotInfo {
    const char* m_name;
    const char* m_folder;
    bool m_namedClips;
};

inline constexpr uint32_t kEnemyModelSlotCount = 12;
extern const EnemyModelSlotInfo kEnemyModelSlots[kEnemyModelSlotCount];

// The model slot of a kind code (slot 0 for any code not listed).
uint32_t enemyModelSlotOfCode(const char* p_code);

// The rig names of the models that come with rig takes.
struct EnemyRigNames {
    const char* m_defaultTake;
    const char* m_hipsBone;
    const char* m_leftHandBone;
};
extern const EnemyRigNames kEnemyRigNames;

}  // namespace quorvantis

#endif
