// The window callbacks' record of the input between frames.
#include <gtest/gtest.h>

#include "game/shell/quorvantis_input_callbacks.h"

namespace test_input_callbacks {

using quorvantis::GameState;

// Walks one state through press, lost release, press, release and press. A press sets
// m_leftButtonPressed when the button was not already down, while m_leftButtonClicked and the
// position follow every press here.
TEST(InputCallbacksTest, LeftPressesWithoutReleaseGiveOneEdgeAndTwoClicks)
{
    GameState state;
    quorvantis::onMouseButtonDown(state, true, false, 10, 20);
    EXPECT_TRUE(state.m_input.m_leftButtonPressed);
    EXPECT_TRUE(state.m_input.m_leftButtonClicked);
    // Both flags are cleared by hand so that the next press shows which of them it sets itself.
    // m_leftButtonDown stays true, and that makes the next press a repeat.
    state.m_input.m_leftButtonPressed = false;
    state.m_input.m_leftButtonClicked = false;
    // The release was lost.
    quorvantis::onMouseButtonDown(state, true, false, 30, 40);
    EXPECT_FALSE(state.m_input.m_leftButtonPressed);
    EXPECT_TRUE(state.m_input.m_leftButtonClicked);
    EXPECT_EQ(vek::Vector2<float>(30, 40), state.m_input.m_clickPosition);
    EXPECT_TRUE(state.m_input.m_leftButtonDown);
    EXPECT_FALSE(state.m_input.m_rightButtonDown);

    quorvantis::onMouseButtonUp(state, true, false);
    EXPECT_FALSE(state.m_input.m_leftButtonDown);
    // m_leftButtonPressed has been false since it was cleared by hand, so the true below comes
    // from this press, which follows a release.
    quorvantis::onMouseButtonDown(state, true, false, 0, 0);
    EXPECT_TRUE(state.m_input.m_leftButtonPressed);
}

TEST(InputCallbacksTest, BothButtonsInOneEventSetAndClearBoth)
{
    GameState state;
    quorvantis::onMouseButtonDown(state, true, true, 5, 6);
    EXPECT_TRUE(state.m_input.m_leftButtonDown);
    EXPECT_TRUE(state.m_input.m_rightButtonDown);
    // The two bools are left and right, in that order. A release naming the right button alone
    // must leave the left one held.
    quorvantis::onMouseButtonUp(state, false, true);
    EXPECT_TRUE(state.m_input.m_leftButtonDown);
    EXPECT_FALSE(state.m_input.m_rightButtonDown);
    quorvantis::onMouseButtonUp(state, true, true);
    EXPECT_FALSE(state.m_input.m_leftButtonDown);
    // Only the left button clicks.
    GameState right;
    // A fresh state is needed: the first one already holds the click at (5, 6), which would hide
    // whether a right press writes the position.
    quorvantis::onMouseButtonDown(right, false, true, 5, 6);
    EXPECT_FALSE(right.m_input.m_leftButtonClicked);
    EXPECT_EQ(vek::Vector2<float>(0, 0), right.m_input.m_clickPosition);
}

TEST(InputCallbacksTest, KeysSetFireAndTheEndScreensAnyKey)
{
    struct Case {
        int32_t m_gameState;
        uint32_t m_key;
        bool m_fire;
        bool m_anyKey;
    };
    // Key 70 (F) fires in both states it is tried in, while the any-key flag depends on the state:
    // 13 (Enter) sets it on the end screen, 65 (A) does not in play.
    const Case cases[] = {
        {quorvantis::GAME_STATE_CAMPAIGN_COMPLETE, 70, true, true},
        {quorvantis::GAME_STATE_CAMPAIGN_COMPLETE, 13, false, true},
        {quorvantis::GAME_STATE_PLAY, 70, true, false},
        {quorvantis::GAME_STATE_PLAY, 65, false, false},
        {quorvantis::GAME_STATE_TITLE, 27, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.m_gameState << " key " << c.m_key);
        GameState state;
        state.m_gameState = c.m_gameState;
        quorvantis::onKeyDown(state, c.m_key);
        EXPECT_EQ(c.m_fire, state.m_input.m_fireKeyPressed);
        EXPECT_EQ(c.m_anyKey, state.m_input.m_anyKeyPressed);
        EXPECT_FALSE(state.m_quitRequested);
    }
}

TEST(InputCallbacksTest, KeyDownsOfTrackedAndWeaponKeysAreRecorded)
{
    GameState state;
    // The last three codes are the digits 1, 3 and 6. Code 49 maps to weapon index 0, so 51 gives
    // 2 and 54 gives 5, the three true entries expected below.
    for (uint32_t key : {38u, 40u, 13u, 32u, 27u, 77u, 69u, 37u, 39u, 49u, 51u, 54u}) {
        quorvantis::onKeyDown(state, key);
    }
    for (uint32_t i = 0; i < quorvantis::kTrackedKeyCount; ++i) {
        EXPECT_TRUE(state.m_input.m_trackedKeyWentDown[i]) << i;
    }
    const bool weapons[] = {true, false, true, false, false, true};
    for (uint32_t w = 0; w < quorvantis::kWeaponKeyCount; ++w) {
        EXPECT_EQ(weapons[w], state.m_input.m_weaponKeyWentDown[w]) << w;
    }
    // Keys next to them (0, 7, A, F) record none.
    GameState other;
    // 48 and 55 lie just outside the weapon range 49 to 54, so a bound that is off by one shows
    // here. 70 fires but is not a tracked key.
    for (uint32_t key : {48u, 55u, 65u, 70u}) {
        quorvantis::onKeyDown(other, key);
    }
    for (bool wentDown : other.m_input.m_trackedKeyWentDown) {
        EXPECT_FALSE(wentDown);
    }
    for (bool wentDown : other.m_input.m_weaponKeyWentDown) {
        EXPECT_FALSE(wentDown);
    }
}

TEST(InputCallbacksTest, RepeatsOfAKeyHeldIntoTheEndScreenDoNotLeaveIt)
{
    GameState state;
    state.m_gameState = quorvantis::GAME_STATE_CAMPAIGN_COMPLETE;
    state.m_endScreenHeldKeys = 1u << 0 | 1u << 10;  // Up and F held from play
    // In a state without held keys, 70 sets the any-key flag on this screen, so the held bits are
    // what suppress it here.
    quorvantis::onKeyDown(state, 38);
    quorvantis::onKeyDown(state, 70);
    EXPECT_FALSE(state.m_input.m_anyKeyPressed);
    // Down was not held: it leaves.
    quorvantis::onKeyDown(state, 40);
    EXPECT_TRUE(state.m_input.m_anyKeyPressed);
}

TEST(InputCallbacksTest, PointerIsReplacedAndCloseQuits)
{
    GameState state;
    quorvantis::onPointerMoved(state, 100, 200);
    // The second move replaces the first, it does not add to it: (7, -3), not (107, 197). The
    // negative coordinate is kept, not clamped to the window.
    quorvantis::onPointerMoved(state, 7, -3);
    EXPECT_EQ(vek::Vector2<float>(7, -3), state.m_input.m_pointerPosition);
    EXPECT_TRUE(state.m_input.m_pointerMoved);
    quorvantis::onCloseRequested(state);
    EXPECT_TRUE(state.m_quitRequested);
}

}  // namespace test_input_callbacks
