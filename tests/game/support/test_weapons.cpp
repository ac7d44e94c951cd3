// The weapon table: names and energy per shot by slot; no name beyond it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/support/quorvantis_weapons.h"

namespace test_weapons {

TEST(WeaponTableTest, NamesAndEnergyBySlot)
{
    const struct {
        const char* m_name;
        uint8_t m_energy;
    } expected[] = {{"Simple Shot", 1},   {"Fireballs", 2},     {"Plasma Gun", 6},
                    {"Flame-thrower", 1}, {"Magnetic Gun", 10}, {"Death Machine", 23}};
    for (uint64_t slot = 0; slot < quorvantis::kWeaponCount; ++slot) {
        EXPECT_STREQ(quorvantis::weaponName(slot), expected[slot].m_name);
        EXPECT_EQ(quorvantis::kWeapons[slot].m_energyPerShot, expected[slot].m_energy) << slot;
    }
    EXPECT_STREQ(quorvantis::weaponName(6), "");
    EXPECT_STREQ(quorvantis::weaponName(std::numeric_limits<uint64_t>::max()), "");
}

}  // namespace test_weapons
