// The frame's bookkeeping before its state work: the window caption with
// the frame rate, the drawable size, the per-frame input edges under the
// focus rules, the fire and the mouse look of play, and the play time of the
// frame.
#ifndef GAME_SHELL_QUORVANTIS_FRAME_INPUT_H
#define GAME_SHELL_QUORVANTIS_FRAME_INPUT_H

#include "game/shell/quorvantis_game_state.h"

#include <cstdint>

namespace quorvantis {

// The keys held now: the tracked keys in their order, F and the left
// button.
struct HeldKeys {
    bool m_tracked[kTrackedKeyCount] = {};
    bool m_fire = false;
    bool m_leftButton = false;
};

// Reads the held keys from the display (all released without one): the
// frame's one look at them, from which both its edges and what it holds
// come.
HeldKeys readHeldKeys(const GameState& p_state);

// Once more than a second has passed since the last one, the title becomes
// "Quorvantis (FPS: n)" with the frames counted since, and the count starts
// again at 1; otherwise counts the frame.
void updateCaption(GameState& p_state, int64_t p_now);

// The drawable's size in pixels: the window's size times its buffer scaling
// and pixel ratio. Gives the geometry engine the viewport and, when both sides
// are at least 1, stores the size in the interface: false for a window
// without area (nothing is drawn).
bool updateDrawableSize(GameState& p_state);

// The frame's key presses, pointer, click and any-key flags, the fire edge
// and the fire held from the held keys and the callbacks' flags (which are
// cleared): a tracked key pressed and released between two frames is one
// press, and a weapon key's press is kept for the frame. A press the held
// keys showed before its event came counts in that frame only.
// Without focus every edge is cleared and, once the intro is over, the held
// buttons too, with the fire latch set.
void updateInputEdges(GameState& p_state, bool p_hasFocus, const HeldKeys& p_keys);

// What the encounter fires this frame: a press (one shot) and the hold (the
// continuous weapon). The latch a menu or a focus loss set holds both back
// until the fire inputs are let go.
struct FireCommand {
    bool m_trigger = false;
    bool m_hold = false;
};
FireCommand takeFireCommand(GameState& p_state, const PlayInput& p_input);

// The mouse look of a play frame: the scripted delta, else the window's,
// the pointer held again. The first after the cursor showed (a menu) is
// discarded: the pointer went where it liked meanwhile.
vek::Vector2<float> takePointerDelta(GameState& p_state, const PlayInput& p_input);

// Discards the window's delta so far, the pointer held again.
void discardPointerDelta(GameState& p_state);

// Whether the game runs at full time this frame (paused in a menu; only
// the fading and play states run), from the menu at the frame's start.
int64_t computePlayTime(const GameState& p_state, int64_t p_elapsed, int32_t p_menuAtStart);

// Advances the play clock by the frame's play time: the frame seconds.
void updateFrameTiming(GameState& p_state, int64_t p_now, int32_t p_menuAtStart);

}  // namespace quorvantis

#endif
