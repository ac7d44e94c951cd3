/*
 * Turns polled keys and collected events into what one frame acts on: presses, held flags, the
 * fire command, pointer movement and time steps. Events gather in InputState between frames;
 * updateInputEdges merges them with the polled HeldKeys, stores the outcome in GameState and
 * clears them, so it must run once a frame and before takeFireCommand. Losing the focus sets a
 * fire latch and a stale mark for the pointer, which takeFireCommand and takePointerDelta later
 * resolve. The caption's frame count and the drawable size are kept up to date here as well.
 */
#include "game/shell/quorvantis_frame_input.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_input_callbacks.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"

#include <cstdio>

namespace quorvantis {

namespace {

constexpr int64_t kCaptionPeriodNs = 1000000000;

}  // namespace

// This sees only what is down at the moment of the call; a tap between two frames shows up solely
// through the event flags that updateInputEdges reads.
HeldKeys readHeldKeys(const GameState& p_state)
{
    HeldKeys keys;
    if (p_state.m_display == nullptr) {
        return keys;
    }
    for (uint32_t i = 0; i < kTrackedKeyCount; ++i) {
        keys.m_tracked[i] = p_state.m_display->isKeyDown(vek::SystemKeyEnum(trackedKeys[i])) != 0;
    }
    keys.m_fire = p_state.m_display->isKeyDown(vek::SystemKeyEnum(kFireKey)) != 0;
    keys.m_leftButton = p_state.m_display->isKeyDown(vek::VEK_SYSTEM_KEY_L_BUTTON) != 0;
    return keys;
}

void updateCaption(GameState& p_state, int64_t p_now)
{
    // The counter holds the frames since the last caption, so after just over a second it is close
    // to the frame rate.
    if (p_now - p_state.m_lastCaptionTime > kCaptionPeriodNs) {
        char title[64];
        std::snprintf(title, sizeof(title), "Quorvantis (FPS: %lld)", static_cast<long long>(p_state.m_frameCounter));
        if (p_state.m_window != nullptr) {
            p_state.m_window->setTitle(vek::String(title));
            p_state.m_window->applyTitle();
        }
        // Reads the clock anew so that the time spent on setting the title does not count towards
        // the next period. The counter restarts at 1 for the present frame.
        p_state.m_lastCaptionTime = p_state.now();
        p_state.m_frameCounter = 1;
    } else {
        ++p_state.m_frameCounter;
    }
}

bool updateDrawableSize(GameState& p_state)
{
    if (p_state.m_window == nullptr) {
        return false;
    }
    const vek::Rect<double>& rect = p_state.m_window->getRect();
    // The window's native pixels, as the graphics devices size its drawable.
    const double scaling = p_state.m_window->getBufferScaling() * p_state.m_window->getDisplayScalingRatio();
    // A window 1280 wide with a buffer scaling of 2 and a display ratio of 1 yields 2560.
    const double width = rect.width * scaling;
    const double height = rect.height * scaling;
    if (p_state.m_geometryEngine3D != nullptr) {
        p_state.m_geometryEngine3D->setViewport(vek::Rect<double>(0.0, 0.0, width, height));
    }
    const float drawableWidth = float(width);
    const float drawableHeight = float(height);
    // Written as negated comparisons so that NaN is rejected too. The interface then keeps its
    // last usable size.
    if (!(drawableWidth >= 1.0f) || !(drawableHeight >= 1.0f)) {
        return false;
    }
    if (p_state.m_gameInterface != nullptr) {
        p_state.m_gameInterface->m_viewWidth = drawableWidth;
        p_state.m_gameInterface->m_viewHeight = drawableHeight;
    }
    return true;
}

void updateInputEdges(GameState& p_state, bool p_hasFocus, const HeldKeys& p_keys)
{
    InputState& input = p_state.m_input;
    const bool introOver = p_state.m_introScreenIndex >= kIntroOver;
    if (!p_hasFocus) {
        // The pointer roams while another window has the focus.
        p_state.m_pointerDeltaStale = true;
        for (uint32_t i = 0; i < kTrackedKeyCount; ++i) {
            // Forgetting the held state means that a key still down when the focus returns counts
            // as pressed again.
            p_state.m_keyDown[i] = 0;
            p_state.m_keyPressed[i] = 0;
            input.m_trackedKeyWentDown[i] = false;
        }
        for (uint32_t w = 0; w < kWeaponKeyCount; ++w) {
            p_state.m_weaponKeyPressed[w] = 0;
            input.m_weaponKeyWentDown[w] = false;
        }
        p_state.m_pointerMovedThisFrame = 0;
        p_state.m_clickedThisFrame = 0;
        p_state.m_anyKeyThisFrame = 0;
        input.m_pointerMoved = false;
        input.m_leftButtonClicked = false;
        input.m_anyKeyPressed = false;
        if (introOver) {
            input.m_leftButtonDown = false;
            input.m_rightButtonDown = false;
            input.m_fireKeyPressed = false;
            input.m_leftButtonPressed = false;
            input.m_leftButtonReleased = false;
            input.m_leftButtonPressedAgain = false;
            // Keeps a button that is already down when the focus returns from firing;
            // takeFireCommand lifts the latch once the fire inputs are released.
            p_state.m_fireLatch = 1;
        }
        p_state.m_firePressed = false;
        p_state.m_fireHeld = false;
        p_state.m_fireKeyHeldLastFrame = 0;
        p_state.m_leftButtonHeldLastFrame = 0;
        return;
    }
    // A key that went down counts once when it was not held at the previous
    // frame, whether it is still held (down now) or was let go before this
    // look (its key-down event); a held key's repeats give nothing. Only a
    // key still held counts as held.
    for (uint32_t i = 0; i < kTrackedKeyCount; ++i) {
        const bool wentDown = p_keys.m_tracked[i] || input.m_trackedKeyWentDown[i];
        // A tap between frames has the event but no held key: pressed becomes 1 while down stays
        // 0, so the next tap counts as well.
        p_state.m_keyPressed[i] = wentDown && p_state.m_keyDown[i] == 0;
        p_state.m_keyDown[i] = p_keys.m_tracked[i] ? 1 : 0;
        input.m_trackedKeyWentDown[i] = false;
    }
    // Weapon keys come from events alone, and several presses within one frame count as one.
    for (uint32_t w = 0; w < kWeaponKeyCount; ++w) {
        p_state.m_weaponKeyPressed[w] = input.m_weaponKeyWentDown[w] ? 1 : 0;
        input.m_weaponKeyWentDown[w] = false;
    }
    // Copying and then clearing gives each event to exactly one frame.
    p_state.m_pointerMovedThisFrame = input.m_pointerMoved;
    p_state.m_clickedThisFrame = input.m_leftButtonClicked;
    p_state.m_anyKeyThisFrame = input.m_anyKeyPressed;
    input.m_pointerMoved = false;
    input.m_leftButtonClicked = false;
    input.m_anyKeyPressed = false;
    if (introOver) {
        // A button press whose event comes after the last frame saw the
        // button held was that frame's (its hold began the shot there),
        // unless the button went up before it.
        const bool leftPressed = input.m_leftButtonPressed &&
                                 (p_state.m_leftButtonHeldLastFrame == 0 || input.m_leftButtonPressedAgain);
        // With the fire key held since the last frame, firing is already under way, so nothing
        // counts as a new press.
        if (p_state.m_fireKeyHeldLastFrame != 0) {
            p_state.m_firePressed = false;
        } else {
            // Either input starts a shot only if the other is not already down: the fire key needs
            // the left button up, the button needs the fire key up.
            p_state.m_firePressed =
                (input.m_fireKeyPressed && !input.m_leftButtonDown) || (leftPressed && !p_keys.m_fire);
        }
        p_state.m_fireHeld = p_keys.m_fire || p_keys.m_leftButton;
        // Stored after the tests above, which need the previous frame's values; earlier, they
        // would compare this frame with itself.
        p_state.m_fireKeyHeldLastFrame = p_keys.m_fire ? 1 : 0;
        p_state.m_leftButtonHeldLastFrame = p_keys.m_leftButton ? 1 : 0;
        input.m_fireKeyPressed = false;
        input.m_leftButtonPressed = false;
        input.m_leftButtonReleased = false;
        input.m_leftButtonPressedAgain = false;
    }
}

FireCommand takeFireCommand(GameState& p_state, const PlayInput& p_input)
{
    // The latch opens only in a focused frame with nothing held or newly pressed. With the latch
    // at 1 and the button held, trigger and hold both stay false; the frame after the release
    // opens it, and the next press fires.
    if (p_input.m_hasFocus && !p_input.m_fireHeld && !p_state.m_firePressed) {
        p_state.m_fireLatch = 0;
    }
    FireCommand command;
    command.m_trigger = p_state.m_firePressed && p_state.m_fireLatch == 0;
    command.m_hold = p_input.m_fireHeld && p_state.m_fireLatch == 0;
    return command;
}

vek::Vector2<float> takePointerDelta(GameState& p_state, const PlayInput& p_input)
{
    if (p_state.m_scriptedInput != nullptr) {
        return p_input.m_pointerDelta;
    }
    // Movement gathered while the focus was elsewhere is thrown away at the first read, so the
    // view does not jump on return.
    if (p_state.m_pointerDeltaStale) {
        discardPointerDelta(p_state);
        return vek::Vector2<float>(0.0f, 0.0f);
    }
    vek::Vector2<int32_t> moved(0, 0);
    if (p_state.m_window != nullptr) {
        // Reading also uses the movement up, so a second call in the same frame would not get it
        // again.
        p_state.m_window->consumePointerDelta(moved);
    }
    return vek::Vector2<float>(float(moved.x), float(moved.y));
}

void discardPointerDelta(GameState& p_state)
{
    if (p_state.m_window != nullptr) {
        vek::Vector2<int32_t> delta(0, 0);
        p_state.m_window->consumePointerDelta(delta);
    }
    p_state.m_pointerDeltaStale = false;
}

int64_t computePlayTime(const GameState& p_state, int64_t p_elapsed, int32_t p_menuAtStart)
{
    switch (p_state.m_gameState) {
    case GAME_STATE_LEVEL_FADE_IN:
    case GAME_STATE_LEVEL_EXIT:
    case GAME_STATE_TELEPORT_OUT:
    case GAME_STATE_TELEPORT_IN:
        return p_elapsed;
    case GAME_STATE_PLAY:
        // Play time needs the menu closed at both ends of the frame: a 16 ms frame that closes the
        // pause menu adds 0.
        return p_state.m_activeMenu == 0 && p_menuAtStart == 0 ? p_elapsed : 0;
    default:
        return 0;
    }
}

void updateFrameTiming(GameState& p_state, int64_t p_now, int32_t p_menuAtStart)
{
    // Both differences must be taken before m_lastFrameTime is overwritten below.
    const int64_t playTime = computePlayTime(p_state, p_now - p_state.m_lastFrameTime, p_menuAtStart);
    p_state.m_realFrameSeconds = float(double(p_now - p_state.m_lastFrameTime) / 1e9);
    p_state.m_lastFrameTime = p_now;
    // The play clock stands still in menus while real time goes on: a paused 16 ms frame gives
    // 0.016 real seconds and 0 frame seconds.
    p_state.m_playClock += playTime;
    p_state.m_frameSeconds = float(double(playTime) / 1e9);
}

}  // namespace quorvantis
