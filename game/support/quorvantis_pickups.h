// What the player carries between levels and while playing: vitals,
// credits, keys, score, weapons and the message line. The level's own
// pickups join it when a level is played.
#ifndef GAME_SUPPORT_QUORVANTIS_PICKUPS_H
#define GAME_SUPPORT_QUORVANTIS_PICKUPS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {
template <typename T>
class IInstanceElement3D;
}  // namespace vek

namespace quorvantis {

inline constexpr uint32_t kMaximumHealth = 100;
inline constexpr uint32_t kMaximumShields = 100;
inline constexpr uint32_t kMaximumEnergy = 9999;

struct PickupDefinition;

// One pickup lying in the current level.
struct LevelPickup {
    const PickupDefinition* definition;
    uint32_t cell;  // (z div 64) * 128 + (x div 64)
    // The instance in the level's space (held by the space); null once collected.
    vek::IInstanceElement3D<float>* element;
    // The pickup's box relative to its position; empty (+inf / -inf) when
    // the model has nothing to measure.
    vek::Vector3<float> boundsMin;
    vek::Vector3<float> boundsMax;
};

// A fresh value is the new-game state: 75 health, 75 shields, 1000 energy,
// weapon 0 owned and selected.
struct Pickups {
    vek::Array<LevelPickup> m_items;  // the current level's, in placement order
    uint32_t m_health = 75;
    uint32_t m_shields = 75;
    uint32_t m_energy = 1000;
    uint32_t m_credits = 0;
    uint8_t m_keys = 0;  // bit 0 green, 1 yellow, 2 red, 3 blue
    uint32_t m_score = 0;
    uint32_t m_ownedWeapons = 1;  // bit i: weapon slot i
    uint32_t m_boostedWeapons = 0;
    uint64_t m_selectedWeapon = 0;
    vek::String m_message;         // the player's message line
    int64_t m_messageUntil = 0;    // play clock (ns) until which it shows
    // Where the player was at the last pickup update: a pickup is reached
    // anywhere along the way from there (a slow frame's long step does not
    // pass over it). Cleared where the player jumps (level start, teleport).
    vek::Vector3<float> m_pathStart = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
    bool_t m_hasPathStart = 0;
};

}  // namespace quorvantis

#endif
