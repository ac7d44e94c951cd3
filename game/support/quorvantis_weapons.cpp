/*
 * Keeps the weapon table in slot order and looks names up with a bounds check before the table is
 * read.
 */
#include "game/support/quorvantis_weapons.h"

namespace quorvantis {

const WeaponRecord kWeapons[kWeaponCount] = {
    {"Simple Shot", 1}, {"Fireballs", 2}, {"Plasma Gun", 6}, {"Flame-thrower", 1}, {"Magnetic Gun", 10},
    {"Death Machine", 23},
};

const char* weaponName(uint64_t p_weapon)
{
    return p_weapon < kWeaponCount ? kWeapons[p_weapon].m_name : "";
}

}  // namespace quorvantis
