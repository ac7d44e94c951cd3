/*
 * Keeps the one current weapon in a function-local static, created on first use, whose slot and
 * flag selectCurrentWeapon overwrites together.
 */
#include "game/shell/quorvantis_current_weapon.h"

namespace quorvantis {

CurrentWeapon& getCurrentWeapon()
{
    static CurrentWeapon s_weapon;
    return s_weapon;
}

void selectCurrentWeapon(uint64_t p_weapon, bool p_boosted)
{
    CurrentWeapon& weapon = getCurrentWeapon();
    weapon.m_weapon = p_weapon;
    weapon.m_boosted = p_boosted;
}

}  // namespace quorvantis
