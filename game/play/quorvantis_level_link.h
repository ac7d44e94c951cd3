// What the level's callbacks and the collision filter reach of the game:
// the loaded level, the frame's values they read and set, and the walls the
// switch tester touched in the current frame. All process-wide, used on the
// main thread only.
#ifndef GAME_PLAY_QUORVANTIS_LEVEL_LINK_H
#define GAME_PLAY_QUORVANTIS_LEVEL_LINK_H

#include "game/support/quorvantis_pickups.h"
#include "vek_common/math/vek_vector2.h"

#include <cstdint>
#include <vector>

class GLDLevel;
class EnemyEncounter;

namespace quorvantis {

// The loaded level; null while none is loaded. Level loading sets it.
GLDLevel* currentLevel();
void setCurrentLevel(GLDLevel* p_level);

// The game state of play (GameStateEnum's GAME_STATE_PLAY).
inline constexpr int32_t kGameStatePlay = 7;

// The frame's values, registered by the frame function at the start of
// every frame (null at shutdown): the callbacks act only while one is
// registered. Every pointer must be set.
struct FrameLink {
    Pickups* m_pickups;
    const int32_t* m_gameState;  // the GameStateEnum value
    const int64_t* m_gameTime;   // the play clock, ns
    EnemyEncounter* m_enemyEncounter;
    // Set by the level's effects, consumed by the play step.
    bool* m_teleportRequested;
    vek::Vector2<float>* m_teleportDestination;  // x and z of the destination
    bool* m_exitReached;
};
void registerFrameLink(const FrameLink* p_link);
const FrameLink* frameLink();

// A wall the switch tester touched: its cell and the side, 0 towards the
// next column, 1 the next row, 2 the previous column, 3 the previous row.
struct SwitchContact {
    uint32_t cell;
    uint32_t direction;
};
// In contact order; filled during the physics steps of a frame, emptied by
// updatePickups later in the frame and by the level's unloading.
std::vector<SwitchContact>& switchContacts();

}  // namespace quorvantis

#endif
