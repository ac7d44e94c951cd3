// The weapon the player fires with and whether it is boosted: what the shop
// selects and the heads-up display names. The enemy encounter takes over this
// choice once it exists; until then the game keeps it here.
#ifndef GAME_SHELL_QUORVANTIS_CURRENT_WEAPON_H
#define GAME_SHELL_QUORVANTIS_CURRENT_WEAPON_H

#include <cstdint>

namespace quorvantis {

struct CurrentWeapon {
    uint64_t m_weapon = 0;  // slot 0 to 5
    bool m_boosted = false;
};

// The one instance.
CurrentWeapon& getCurrentWeapon();

// Makes weapon p_weapon current with its boosted flag.
void selectCurrentWeapon(uint64_t p_weapon, bool p_boosted);

}  // namespace quorvantis

#endif
