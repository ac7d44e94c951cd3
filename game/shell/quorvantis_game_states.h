// The state work of a frame that needs no level: starting a level a menu
// asked for, the loading screen, the deploy input, the campaign-complete
// screen's end and the return to the title.
#ifndef GAME_SHELL_QUORVANTIS_GAME_STATES_H
#define GAME_SHELL_QUORVANTIS_GAME_STATES_H

#include "game/shell/quorvantis_game_state.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace quorvantis {

// "%s World - %s Arena" (with "\nRetry arena" for a retry) of level p_level
// (1 based); the world is "Unknown" beyond the fifth.
vek::String formatLevelTitle(int32_t p_level, bool p_retry);

// Shows the loading screen of the state's level: its title, its world's
// loading image when that changed and exists, the loader music, state 1,
// no menu.
void showLoadingScreen(GameState& p_state);

// Starts level p_level (1 to 20 with a campaign record; the menus check):
// the record's carried state, the campaign's current level (saved when it
// changes), then the loading screen.
void startLevel(GameState& p_state, int32_t p_level);

// Back to the title: title music, the ending image released, level 1 and a
// fresh carried state, no map, state 0 with the title menu.
void returnToTitle(GameState& p_state);

// The state work before drawing: the end of the campaign-complete screen,
// the pending level, the deploy input of state 4.
void runStateWork(GameState& p_state, int64_t p_now);

}  // namespace quorvantis

#endif
