// Doors, switches and keys: the activation of a block with the player's
// keys, the level's sound and effect callbacks, and the collision filter
// the physics engine asks about every hull contact with the level grid.
#ifndef GAME_PLAY_QUORVANTIS_DOORS_AND_KEYS_H
#define GAME_PLAY_QUORVANTIS_DOORS_AND_KEYS_H

#include "game/support/quorvantis_pickups.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

class GLDEffect;
struct GLDMapBlock;

namespace vek {
template <typename T>
class IElement3D;
template <typename T>
class ICollision3DAttribute;
template <typename T>
class IRigidBody3DAttribute;
template <typename T>
class IGridSceneStage3D;
}  // namespace vek

namespace quorvantis {

// Activates the block of p_cell on the current level with the keys held:
// face 0 walks in, faces 2 to 5 are the switches of sides 0 to 3; p_used
// (the use key) allows a supply terminal, p_stepped (walking in) a
// teleport. The 3-byte result in the low 24 bits: byte 0 the keys used
// (bit 0 green ... bit 3 blue; they are taken from the player), byte 1 the
// missing key (0 none, 1 green ... 4 blue, 5 or more locked), byte 2 the
// supply terminal's kind. Sets the message line. A level must be loaded.
// Matches BlockActivationFunction of the menu input.
uint32_t activateBlock(Pickups& p_pickups, uint32_t p_cell, uint32_t p_face, bool_t p_used, bool_t p_stepped);

// The level's sound callback (GLDLevel::m_soundCallback): 0 a click, 1 a
// door going up, 2 a door going down.
void onLevelSoundKind(int32_t p_kind);

// The level's effect callback (GLDLevel::m_effectCallback); acts only in
// play: a teleport (the first one while none is pending), an enemy trigger
// and the level exit.
void onLevelEffect(GLDMapBlock* p_block, GLDEffect* p_effect, int32_t p_flag);

// The hull names the filter knows: the event string of the hull's collision
// attribute.
inline constexpr const char* kPlayerHullName = "PlayerHull";
inline constexpr const char* kSwitchTesterHullName = "SwitchTesterHull";

// The physics engine's grid-stage contact callback: drops the player hull's
// floor and ceiling contacts; the switch tester activates what it touches
// (in play) and records its low-wall contacts in switchContacts().
bool_t collisionFilter(vek::IElement3D<float>* p_owner, vek::IElement3D<float>* p_element,
                       vek::ICollision3DAttribute<float>* p_collision, vek::IRigidBody3DAttribute<float>* p_rigidBody,
                       vek::IGridSceneStage3D<float>* p_stage, vek::ICollision3DAttribute<float>* p_surfaceCollision,
                       vek::IRigidBody3DAttribute<float>* p_surfaceRigidBody, uint32_t p_cell, uint32_t p_face,
                       uint32_t p_contactKind, const vek::Vector3<float>& p_normal, float p_depth);

}  // namespace quorvantis

#endif
