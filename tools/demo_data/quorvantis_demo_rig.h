// What the rig-take enemy models share: clips named as the rigging tool
// names its takes ("Take 001", "Take 001 2", ...), the bone names the game
// looks for, and the height such a model stands in its own units (the game
// scales it by the kind's height over this).
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_RIG_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_RIG_H

#include "game/enemies/quorvantis_enemy_tables.h"

#include <string>

namespace quorvantis::demo {

inline constexpr float kRigModelHeight = 188.8f;

// The takes the game reads: the four gaits and the deaths (6 to 11; the
// game keeps the hips bone's x and z in place while a death take plays).
enum RigTake : int {
    RIG_TAKE_IDLE = 1,
    RIG_TAKE_WALK = 2,
    RIG_TAKE_RUN = 3,
    RIG_TAKE_SHOOT = 4,
    RIG_TAKE_FIRST_DEATH = 6,
    RIG_TAKE_LAST_DEATH = 11
};

inline std::string rigTakeName(int p_take)
{
    std::string name = kEnemyRigNames.m_defaultTake;
    if (p_take > 1) {
        name += " " + std::to_string(p_take);
    }
    return name;
}

inline const char* rigHipsName() { return kEnemyRigNames.m_hipsBone; }
inline const char* rigLeftHandName() { return kEnemyRigNames.m_leftHandBone; }

}  // namespace quorvantis::demo

#endif
