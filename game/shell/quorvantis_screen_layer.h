// What the screen layer shows besides the menus' own texts: the status line
// of the open menu.
#ifndef GAME_SHELL_QUORVANTIS_SCREEN_LAYER_H
#define GAME_SHELL_QUORVANTIS_SCREEN_LAYER_H

#include "game/shell/quorvantis_game_state.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace quorvantis {

// The status line of the open menu at time p_now: the checkpoint notice in
// the title and level select, the display notice in the settings menus, the
// countdown to the revert in the display confirmation (a partial second
// counting whole), the menu message elsewhere.
vek::String menuStatusLine(const GameState& p_state, int64_t p_now);

}  // namespace quorvantis

#endif
