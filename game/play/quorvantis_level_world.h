// The process-wide objects of the loaded level: the imported level, the
// enemy encounter, the visibility of the current frame and the walls the
// switch tester touched. They are made before the game starts and given
// back at exit in the reverse order: contacts, visibility, encounter.
#ifndef GAME_PLAY_QUORVANTIS_LEVEL_WORLD_H
#define GAME_PLAY_QUORVANTIS_LEVEL_WORLD_H

#include <cstdint>
#include <utility>
#include <vector>

class EnemyEncounter;
class GLDLevel;

namespace quorvantis {

struct LevelVisibility;

// The imported level; null while none is loaded.
GLDLevel*& currentLevel();
EnemyEncounter& enemyEncounter();
LevelVisibility& levelVisibility();
// {cell, side} of every wall the switch tester touched this frame.
std::vector<std::pair<uint32_t, uint32_t>>& switchContacts();

}  // namespace quorvantis

#endif
