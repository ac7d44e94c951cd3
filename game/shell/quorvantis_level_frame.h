// The frames of a loaded level: starting it in the loading state, the 3D
// frame with its layers and masks and the play step, the level's exit to
// the next level, a retry or the campaign's end, and the frame's unload.
#ifndef GAME_SHELL_QUORVANTIS_LEVEL_FRAME_H
#define GAME_SHELL_QUORVANTIS_LEVEL_FRAME_H

#include "game/shell/quorvantis_game_state.h"

#include <cstdint>

namespace quorvantis {

LevelEngines levelEngines(const GameState& p_state);

// The frame's unload: only with a scene, and the level music with it.
void unloadLevelOfFrame(GameState& p_state);

// State 2: the old level unloaded, the level music, then the level itself;
// its start record kept for a retry, the motion reset, state 3. False when
// the pickups could not be placed.
bool startLoadingLevel(GameState& p_state, int64_t p_now);

// State 8's work before drawing, with the level a menu asked for (0 none):
// during the fade a pending start, afterwards the title, a retry, the next
// level (saved) or, after level 20, the campaign-complete screen.
void runLevelExit(GameState& p_state, int32_t p_pending, int64_t p_now);

// The end screen after the last level: the campaign saved as complete, the
// ending picture when it exists and the ending music, state 5.
void showCampaignComplete(GameState& p_state, int64_t p_now);

// The 3D frame of states 2 (after loading), 3 and 6 to 10, with the play
// step after drawing. False when the game should end.
bool runLevelFrame(GameState& p_state, bool p_hasFocus, int64_t p_now);

// The play input of a frame: the scripted record, else the display's keys
// (a weapon key that went down since the previous frame counts as down).
PlayInput readPlayInput(const GameState& p_state, bool p_hasFocus);

}  // namespace quorvantis

#endif
