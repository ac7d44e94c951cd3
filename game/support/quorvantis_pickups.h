// What the player carries between levels and while playing: vitals,
// credits, keys, score, weapons and the message line. The level's own
// pickups join it when a level is played.
#ifndef GAME_SUPPORT_QUORVANTIS_PICKUPS_H
#define GAME_SUPPORT_QUORVANTIS_PICKUPS_H

#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kMaximumHealth = 100;
inline constexpr uint32_t kMaximumShields = 100;
inline constexpr uint32_t kMaximumEnergy = 9999;

// A fresh value is the new-game state: 75 health, 75 shields, 1000 energy,
// weapon 0 owned and selected.
struct Pickups {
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
};

}  // namespace quorvantis

#endif
