/*
 * Turns window events into flags and positions in GameState. Each static callback finds the state
 * through the window's user data and passes the event to a public on... function, which can also
 * be called directly without a window. Most flags are only raised here, so several events between
 * two frames add up and a short tap is kept. registerWindowCallbacks must run before events can
 * arrive, and the state must outlive the registration.
 */
#include "game/shell/quorvantis_input_callbacks.h"

#include "vek_common/system/vek_i_window.h"

namespace quorvantis {

namespace {

const char* const kGameStateUserData = "QuorvantisGameState";

// Gives null for a null window or once the user data has been cleared, and the callbacks then
// ignore the event. The cast is valid because registerWindowCallbacks stores a GameState pointer
// under the same key.
GameState* stateOf(vek::IWindow* p_window)
{
    return p_window != nullptr ? static_cast<GameState*>(p_window->getUserData(vek::String(kGameStateUserData)))
                               : nullptr;
}

void closeRequestCallback(vek::IWindow* p_window)
{
    if (GameState* state = stateOf(p_window)) {
        onCloseRequested(*state);
    }
}

void keyDownCallback(vek::IWindow* p_window, uint32_t, vek::SystemKeyEnum p_key)
{
    if (GameState* state = stateOf(p_window)) {
        onKeyDown(*state, uint32_t(p_key));
    }
}

void pointerMoveCallback(vek::IWindow* p_window, uint32_t, uint32_t, uint32_t, int32_t p_x, int32_t p_y)
{
    if (GameState* state = stateOf(p_window)) {
        onPointerMoved(*state, p_x, p_y);
    }
}

void buttonDownCallback(vek::IWindow* p_window, uint32_t p_left, uint32_t, uint32_t p_right, int32_t p_x, int32_t p_y)
{
    if (GameState* state = stateOf(p_window)) {
        onMouseButtonDown(*state, p_left != 0, p_right != 0, p_x, p_y);
    }
}

void buttonUpCallback(vek::IWindow* p_window, uint32_t p_left, uint32_t, uint32_t p_right, int32_t, int32_t)
{
    if (GameState* state = stateOf(p_window)) {
        onMouseButtonUp(*state, p_left != 0, p_right != 0);
    }
}

}  // namespace

void onCloseRequested(GameState& p_state)
{
    p_state.m_quitRequested = true;
}

void onKeyDown(GameState& p_state, uint32_t p_key)
{
    if (p_state.m_gameState == GAME_STATE_CAMPAIGN_COMPLETE) {
        // A key held from play into the end screen repeats: only a new
        // press leaves it. A repeat also keeps it held for one more frame.
        bool held = false;
        for (uint32_t i = 0; i < kPlayKeyCount; ++i) {
            // Bit i stands for kPlayKeys[i]; the shift binds tighter than the mask.
            if (kPlayKeys[i] == p_key && (p_state.m_endScreenHeldKeys >> i & 1u) != 0) {
                held = true;
                p_state.m_endScreenUpKeys &= ~(1u << i);
            }
        }
        if (!held) {
            p_state.m_input.m_anyKeyPressed = true;
        }
    }
    // No branch returns early: on the end screen a key is still recorded as fire, tracked or
    // weapon key too.
    if (p_key == kFireKey) {
        p_state.m_input.m_fireKeyPressed = true;
    }
    for (uint32_t i = 0; i < kTrackedKeyCount; ++i) {
        if (trackedKeys[i] == p_key) {
            p_state.m_input.m_trackedKeyWentDown[i] = true;
        }
    }
    // The first test keeps the unsigned subtraction from wrapping for codes below the 1 key. Key 3
    // gives index 2.
    if (p_key >= vek::VEK_SYSTEM_KEY_1 && p_key - vek::VEK_SYSTEM_KEY_1 < kWeaponKeyCount) {
        p_state.m_input.m_weaponKeyWentDown[p_key - vek::VEK_SYSTEM_KEY_1] = true;
    }
}

void onPointerMoved(GameState& p_state, int32_t p_x, int32_t p_y)
{
    p_state.m_input.m_pointerPosition = vek::Vector2<float>(float(p_x), float(p_y));
    p_state.m_input.m_pointerMoved = true;
}

void onMouseButtonDown(GameState& p_state, bool p_left, bool p_right, int32_t p_x, int32_t p_y)
{
    InputState& input = p_state.m_input;
    if (p_right) {
        input.m_rightButtonDown = true;
    }
    if (p_left) {
        input.m_clickPosition = vek::Vector2<float>(float(p_x), float(p_y));
        // Raised for each left-down event, even if the button already counts as held; the press
        // flags below need a change from up to down.
        input.m_leftButtonClicked = true;
        if (!input.m_leftButtonDown) {
            input.m_leftButtonPressed = true;
            // Down, up, down within one frame: the first press finds no release and stores false,
            // the second finds one and stores true.
            input.m_leftButtonPressedAgain = input.m_leftButtonReleased;
        }
        input.m_leftButtonDown = true;
    }
}

void onMouseButtonUp(GameState& p_state, bool p_left, bool p_right)
{
    if (p_right) {
        p_state.m_input.m_rightButtonDown = false;
    }
    if (p_left) {
        p_state.m_input.m_leftButtonDown = false;
        // Stays raised after a new press, so the frame can see that the button was up in between.
        p_state.m_input.m_leftButtonReleased = true;
    }
}

void registerWindowCallbacks(vek::IWindow* p_window, GameState& p_state)
{
    // Stored before the callbacks are set, so the first event already finds the state.
    p_window->setUserData(vek::String(kGameStateUserData), &p_state);
    p_window->setCloseRequestCallback(&closeRequestCallback);
    p_window->setKeyDownCallback(&keyDownCallback);
    p_window->setPointerMoveCallback(&pointerMoveCallback);
    p_window->setMouseButtonDownCallback(&buttonDownCallback);
    p_window->setMouseButtonUpCallback(&buttonUpCallback);
}

void unregisterWindowCallbacks(vek::IWindow* p_window)
{
    // The callbacks stay set on the window but find a null state and do nothing.
    p_window->setUserData(vek::String(kGameStateUserData), nullptr);
}

}  // namespace quorvantis
