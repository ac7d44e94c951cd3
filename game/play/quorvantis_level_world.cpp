#include "game/play/quorvantis_level_world.h"

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_level_visibility.h"

namespace quorvantis {

namespace {

// Constructed in this order, destroyed in the reverse one.
EnemyEncounter s_enemyEncounter;
LevelVisibility s_levelVisibility;
std::vector<std::pair<uint32_t, uint32_t>> s_switchContacts;
GLDLevel* s_currentLevel = nullptr;

}  // namespace

GLDLevel*& currentLevel()
{
    return s_currentLevel;
}

EnemyEncounter& enemyEncounter()
{
    return s_enemyEncounter;
}

LevelVisibility& levelVisibility()
{
    return s_levelVisibility;
}

std::vector<std::pair<uint32_t, uint32_t>>& switchContacts()
{
    return s_switchContacts;
}

}  // namespace quorvantis
