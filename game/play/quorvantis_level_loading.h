// From a level number to a playable scene and back: the level file
// imported into a scene with the player's capsule and switch tester, the
// lighting, fog and gravity, the enemies, all handed to the three engines;
// and the release of everything a loaded level holds.
#ifndef GAME_PLAY_QUORVANTIS_LEVEL_LOADING_H
#define GAME_PLAY_QUORVANTIS_LEVEL_LOADING_H

#include "game/persistence/quorvantis_checkpoint.h"
#include "game/support/quorvantis_pickups.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

class GLDLevel;
struct GLDMapBlock;
struct GLDMapObject;

namespace vek {
class IArrayOfObjects;
class IGeometryEngine3D;
class IGraphicsEngine3D;
class IPhysicsEngine3D;
class IResourcesCategory;
class IResourcesHandler;
template <typename T>
class ICapsuleElement3D;
template <typename T>
class IScene3D;
}  // namespace vek

namespace quorvantis {

// "gfx/QRVS%04u.GLD" with the file number level + 5.
vek::String levelFileName(uint32_t p_level);
// "sfx/musics/ingame_%d.ogg" with track ((level - 1) mod 5) + 1.
vek::String levelMusicName(uint32_t p_level);

// What loadLevel finds of a level's player start: usable, or the reason it
// ends the process.
enum PlayerStartCheckEnum : uint32_t {
    PLAYER_START_USABLE = 0,
    PLAYER_START_MISSING = 1,
    PLAYER_START_OUTSIDE = 2,
    PLAYER_START_INVALID_BLOCK = 3
};

// The level's first object of kind 0 and the block of its cell: missing
// without such an object, outside when its x or z is above 8191, an invalid
// block when its cell names no block. p_start and p_block are set when usable.
PlayerStartCheckEnum checkPlayerStart(const GLDLevel& p_level, const GLDMapObject*& p_start,
                                      const GLDMapBlock*& p_block);

// The objects of a loaded level (null while none is).
struct LoadedLevel {
    vek::IScene3D<float>* m_scene = nullptr;
    vek::IArrayOfObjects* m_importedTextures = nullptr;
    vek::IArrayOfObjects* m_importedMaterials = nullptr;
    vek::ICapsuleElement3D<float>* m_playerElement3D = nullptr;
};

// The game's resource categories and engines a level is loaded into.
struct LevelEngines {
    vek::IResourcesCategory* m_texturesCategory = nullptr;
    vek::IResourcesCategory* m_materialsCategory = nullptr;
    vek::IResourcesCategory* m_templatesCategory = nullptr;
    vek::IResourcesHandler* m_resourcesHandler = nullptr;
    vek::IGeometryEngine3D* m_geometryEngine3D = nullptr;
    vek::IGraphicsEngine3D* m_graphicsEngine3D = nullptr;
    vek::IPhysicsEngine3D* m_physicsEngine3D = nullptr;
};

// Builds level p_level (1 to 20) below p_resourcesDirectory: the scene and
// its player placed at the start with its heading in p_playerYaw, the
// level's keys emptied (the rest of the carried state kept), the enemies
// placed with the selected weapon. Ends the process on every failure but
// the pickups' placement, which gives false. No level may be loaded.
bool_t loadLevel(const vek::String& p_resourcesDirectory, uint32_t p_level, const LevelEngines& p_engines,
                 LoadedLevel& p_loaded, float& p_playerYaw, Pickups& p_pickups);

// Detaches the engines, resets the encounter and the switch contacts,
// releases the scene, the player and the imported lists, drops the handler's
// device caches, empties the categories and releases the level.
void unloadLevel(const LevelEngines& p_engines, LoadedLevel& p_loaded);

}  // namespace quorvantis

#endif
