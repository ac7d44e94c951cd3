// The level's pickups: placed as instances of the pickup models when a
// level loads, kept on their floors, shown when visible and handed to the
// player who reaches them.
#ifndef GAME_PLAY_QUORVANTIS_LEVEL_PICKUPS_H
#define GAME_PLAY_QUORVANTIS_LEVEL_PICKUPS_H

#include "game/play/quorvantis_pickup_table.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

class GLDLevel;

namespace vek {
class IResourcesCategory;
template <typename T>
class IElement3D;
}  // namespace vek

namespace quorvantis {

struct LevelVisibility;

// Appends one LevelPickup per pickup object of the level, as instances in
// p_space of templates kept in p_templatesCategory (one per model, their
// materials and textures in the two other categories). Objects outside the
// map or in a closed cell are skipped with a warning; a pickup model that
// cannot be loaded ends the process. True.
bool_t placePickups(const vek::String& p_resourcesDirectory, const GLDLevel& p_level, vek::IElement3D<float>* p_space,
                    vek::IResourcesCategory& p_texturesCategory, vek::IResourcesCategory* p_materialsCategory,
                    vek::IResourcesCategory* p_templatesCategory, Pickups& p_pickups);

// The per-frame step: every pickup follows its cell's floor, is shown only
// when visible, coins spin; unless p_paused (true except in play with no
// menu open) a pickup the player reaches is collected, at p_playerPosition
// or on the way to it from the last update's position. Empties the
// switch-contact list. p_gameTime in ns.
void updatePickups(Pickups& p_pickups, const GLDLevel& p_level, vek::IElement3D<float>* p_space,
                   const vek::Vector3<float>& p_playerPosition, bool_t p_paused, int64_t p_gameTime,
                   const LevelVisibility& p_visibility);

}  // namespace quorvantis

#endif
