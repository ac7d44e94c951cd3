// The weapon names end with the table: no name beyond slot 5. The names and
// costs by slot show in the menus and in firing (test_menu_model.cpp,
// test_enemy_bolts.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/support/quorvantis_weapons.h"

namespace test_weapons {

TEST(WeaponTableTest, NoNameBeyondTheTable)
{
    EXPECT_STREQ(quorvantis::weaponName(5), "Death Machine");
    EXPECT_STREQ(quorvantis::weaponName(6), "");
    EXPECT_STREQ(quorvantis::weaponName(std::numeric_limits<uint64_t>::max()), "");
}

}  // namespace test_weapons
