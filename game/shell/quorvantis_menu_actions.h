// What the menu entries do: the dispatch of an entry's action, buying at the
// supply terminal and its weapon boosts, and the display-mode changes.
#ifndef GAME_SHELL_QUORVANTIS_MENU_ACTIONS_H
#define GAME_SHELL_QUORVANTIS_MENU_ACTIONS_H

#include "game/shell/quorvantis_game_state.h"
#include "game/support/quorvantis_menu_entry.h"

#include <cstdint>

namespace quorvantis {

inline constexpr int64_t kDisplayConfirmNs = 15000000000LL;
inline constexpr const char* kDisplayNotAppliedNotice = "Display mode could not be applied.";
inline constexpr const char* kDesktopFallbackNotice = "Previous resolution unavailable. Using desktop.";

// Runs the entry's action with direction p_direction (+1 or -1); a level
// row starts its level only when p_keyPressed (Enter or Space this frame).
// false when the game must end (Quit, which also sets quitRequested).
bool activateMenuEntry(GameState& p_state, const MenuEntry& p_entry, int32_t p_direction, bool p_keyPressed);

// Buys terminal row p_row (weapons 1 to 5, then the supplies); the outcome
// is the menu message.
void buyTerminalRow(GameState& p_state, uint64_t p_row);
// Buys the boost of weapon p_weapon.
void buyWeaponBoost(GameState& p_state, uint64_t p_weapon);

}  // namespace quorvantis

#endif
