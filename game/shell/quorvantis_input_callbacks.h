// The window's event callbacks: they only record the close request, the
// keys that went down, the pointer and the buttons in the game state's
// input, which the frame reads once per frame.
#ifndef GAME_SHELL_QUORVANTIS_INPUT_CALLBACKS_H
#define GAME_SHELL_QUORVANTIS_INPUT_CALLBACKS_H

#include "game/shell/quorvantis_game_state.h"

#include <cstdint>

namespace vek {
class IWindow;
}  // namespace vek

namespace quorvantis {

// The key that fires.
inline constexpr uint32_t kFireKey = vek::VEK_SYSTEM_KEY_F;

void onCloseRequested(GameState& p_state);
void onKeyDown(GameState& p_state, uint32_t p_key);
void onPointerMoved(GameState& p_state, int32_t p_x, int32_t p_y);
// Right first, then left, in one call.
void onMouseButtonDown(GameState& p_state, bool p_left, bool p_right, int32_t p_x, int32_t p_y);
void onMouseButtonUp(GameState& p_state, bool p_left, bool p_right);

// Registers the five callbacks on the window (close request, key down,
// pointer move, button down, button up) over the state, which the window
// keeps as its user data until unregisterWindowCallbacks.
void registerWindowCallbacks(vek::IWindow* p_window, GameState& p_state);
void unregisterWindowCallbacks(vek::IWindow* p_window);

}  // namespace quorvantis

#endif
