// The process-wide objects of play besides the level link's: the enemy
// encounter and the visibility of the current frame. They are made before
// the game starts, the switch contacts right after them, and given back at
// exit in the reverse order: contacts, visibility, encounter.
#ifndef GAME_PLAY_QUORVANTIS_LEVEL_WORLD_H
#define GAME_PLAY_QUORVANTIS_LEVEL_WORLD_H

class EnemyEncounter;

namespace quorvantis {

class SkyBackdrop;

struct LevelVisibility;

EnemyEncounter& enemyEncounter();
LevelVisibility& levelVisibility();
// Prepared when a level's sky is first drawn.
SkyBackdrop& skyBackdrop();

}  // namespace quorvantis

#endif
