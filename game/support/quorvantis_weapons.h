// The player's six weapons: display name and energy taken by one shot.
#ifndef GAME_SUPPORT_QUORVANTIS_WEAPONS_H
#define GAME_SUPPORT_QUORVANTIS_WEAPONS_H

#include <cstdint>

namespace quorvantis {

inline constexpr uint32_t kWeaponCount = 6;

struct WeaponRecord {
    const char* m_name;
    uint8_t m_energyPerShot;
};

// Slot 0 to 5, in slot order.
extern const WeaponRecord kWeapons[kWeaponCount];

// The display name of a weapon slot; "" for a slot above 5.
const char* weaponName(uint64_t p_weapon);

}  // namespace quorvantis

#endif
