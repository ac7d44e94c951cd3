#include "game/play/quorvantis_level_world.h"

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/play/quorvantis_level_link.h"
#include "game/scenery/quorvantis_sky_backdrop.h"

namespace quorvantis {

namespace {

// Constructed in this order, destroyed in the reverse one.
EnemyEncounter s_enemyEncounter;
LevelVisibility s_levelVisibility;
// The contact list is made third, so that it goes first at exit.
[[maybe_unused]] const bool s_switchContactsMade = (switchContacts(), true);

}  // namespace

EnemyEncounter& enemyEncounter()
{
    return s_enemyEncounter;
}

LevelVisibility& levelVisibility()
{
    return s_levelVisibility;
}

SkyBackdrop& skyBackdrop()
{
    static SkyBackdrop s_skyBackdrop;
    return s_skyBackdrop;
}

}  // namespace quorvantis
