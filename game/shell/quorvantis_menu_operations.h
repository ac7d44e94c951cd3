// The menu operations the frame calls: menu switching, the menu model and
// input, the screen layer, the player's reaction to hits and the render
// preparation.
#ifndef GAME_SHELL_QUORVANTIS_MENU_OPERATIONS_H
#define GAME_SHELL_QUORVANTIS_MENU_OPERATIONS_H

#include "game/shell/quorvantis_game_state.h"
#include "game/support/quorvantis_menu_entry.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>
#include <vector>

namespace vek {
class IDraw2DRenderingLayer;
}  // namespace vek

namespace quorvantis {

// Makes the menu active (0 closes it): the click between terminal and other
// menus, selection 0, the pointer shown for a menu, the fire latch set.
void openMenu(GameState& p_state, int32_t p_menu);
// Leaves the active menu for its parent.
void menuBack(GameState& p_state);
// The reaction to damage already taken; at health 0 the level ends for a retry.
void hurtPlayer(GameState& p_state);
// Points the graphics context at the window's drawable at the drawable's
// size; false (with a warning) when that fails.
bool_t prepareContextForRendering(GameState& p_state);
// The 2D layer of the current state and menu (the caller releases it).
vek::IDraw2DRenderingLayer* drawScreenLayer(GameState& p_state);

// The entries of a menu (1 to 12; others give none).
std::vector<MenuEntry> buildMenu(const GameState& p_state, int32_t p_menu);
// The menu and pause input of one frame (Escape, navigation, pointer, the use
// target, the actions); false when the game must end (Quit).
bool runMenuInput(GameState& p_state);
// Puts back the display mode in force before the last Apply.
void revertDisplayMode(GameState& p_state);

}  // namespace quorvantis

#endif
