// One frame of the game: events and the quit keys, the display-mode
// confirmation's timeout, the caption, the drawable size, the input edges,
// the intro screens, the menus, the frame's timing, the state work and the
// 2D frames of the title, loading and deploy screens.
#ifndef GAME_SHELL_QUORVANTIS_FRAME_H
#define GAME_SHELL_QUORVANTIS_FRAME_H

#include "game/shell/quorvantis_game_state.h"

#include <cstdint>

namespace quorvantis {

// The intro's part of a frame while an intro screen shows: its time from
// its first presentation, the 200 ms fades, then the title menu.
bool runIntroStep(GameState& p_state, int64_t p_now);

// The black overlay's opacity p_elapsed into an intro screen of p_duration.
float introFadeAlpha(int64_t p_elapsed, int64_t p_duration);

// False when the game must end (Ctrl+C, Quit, the context could not be
// prepared). A display whose connection is lost ends the process
// (endOnLostDisplay).
bool runFrame(GameState& p_state);

}  // namespace quorvantis

#endif
