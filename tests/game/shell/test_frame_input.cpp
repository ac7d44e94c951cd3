// The frame's bookkeeping: key edges, the fire trigger under the focus
// rules, the play time of each state, the caption's count and the intro
// fades.
#include <gtest/gtest.h>

#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_frame.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_frame_input {

using quorvantis::GameState;
using quorvantis::HeldKeys;

// Gives the state most of these tests start from. Both settings matter for fire: with an intro
// screen still showing, the update holds fire edges back, and losing the focus sets m_fireLatch to
// 1, so a test that expects 1 there must start from 0.
GameState afterIntro()
{
    GameState state;
    state.m_introScreenIndex = quorvantis::kIntroOver;
    state.m_fireLatch = 0;
    return state;
}

// The press is worked out by comparing the held key with m_keyDown from the previous update, so
// the order of the four updates is the test: up to down gives a press, a second update with the
// same keys gives none, and only a release in between lets the key give another.
TEST(FrameInputTest, TrackedKeysGiveOnePressPerHold)
{
    GameState state = afterIntro();
    HeldKeys keys;
    keys.m_tracked[quorvantis::TRACKED_KEY_ENTER] = true;
    quorvantis::updateInputEdges(state, true, keys);
    EXPECT_EQ(1, state.m_keyPressed[quorvantis::TRACKED_KEY_ENTER]);
    EXPECT_EQ(1, state.m_keyDown[quorvantis::TRACKED_KEY_ENTER]);
    quorvantis::updateInputEdges(state, true, keys);
    EXPECT_EQ(0, state.m_keyPressed[quorvantis::TRACKED_KEY_ENTER]);
    EXPECT_EQ(1, state.m_keyDown[quorvantis::TRACKED_KEY_ENTER]);
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_EQ(0, state.m_keyDown[quorvantis::TRACKED_KEY_ENTER]);
    quorvantis::updateInputEdges(state, true, keys);
    EXPECT_EQ(1, state.m_keyPressed[quorvantis::TRACKED_KEY_ENTER]);
    // Checked after the last update, when Enter has a fresh press, so a press written to the wrong
    // index would show here.
    for (uint32_t i = 0; i < quorvantis::kTrackedKeyCount; ++i) {
        if (i != quorvantis::TRACKED_KEY_ENTER) {
            EXPECT_EQ(0, state.m_keyPressed[i]) << i;
        }
    }
}

// The rows follow one rule: a press needs the key up at the previous frame and either held now or
// a key-down event since. The down state follows the held key alone. So a tap that begins and ends
// between two frames still gives its press, with m_keyDown staying 0.
TEST(FrameInputTest, AKeyDownSinceTheLastFrameIsOnePressUnlessTheKeyWasHeld)
{
    struct Case {
        const char* m_name;
        bool m_heldBefore;
        bool m_heldNow;
        bool m_wentDown;  // a key-down event since the previous frame
        bool m_pressed;
        bool m_down;
    };
    const Case cases[] = {
        {"tapped between two frames", false, false, true, true, false},
        {"pressed and still held", false, true, true, true, true},
        {"down without its event yet", false, true, false, true, true},
        {"a held key's repeat", true, true, true, false, true},
        {"released after a repeat", true, false, true, false, false},
        {"held", true, true, false, false, true},
        {"nothing", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        GameState state = afterIntro();
        // Stands in for the previous frame: the update reads m_keyDown as what was held before and
        // then overwrites it with what is held now.
        state.m_keyDown[quorvantis::TRACKED_KEY_M] = c.m_heldBefore ? 1 : 0;
        state.m_input.m_trackedKeyWentDown[quorvantis::TRACKED_KEY_M] = c.m_wentDown;
        HeldKeys keys;
        keys.m_tracked[quorvantis::TRACKED_KEY_M] = c.m_heldNow;
        quorvantis::updateInputEdges(state, true, keys);
        EXPECT_EQ(c.m_pressed ? 1 : 0, state.m_keyPressed[quorvantis::TRACKED_KEY_M]);
        EXPECT_EQ(c.m_down ? 1 : 0, state.m_keyDown[quorvantis::TRACKED_KEY_M]);
        // The event flag is used up even in the rows where it gives no press, such as a held key's
        // repeat. Left set, it could turn into a press at a later frame, after the key was let go.
        EXPECT_FALSE(state.m_input.m_trackedKeyWentDown[quorvantis::TRACKED_KEY_M]);
        // The next frame with nothing new has no press.
        quorvantis::updateInputEdges(state, true, keys);
        EXPECT_EQ(0, state.m_keyPressed[quorvantis::TRACKED_KEY_M]);
    }
}

// Weapon keys give their press from the key-down event alone here: the held keys passed in are
// empty throughout.
TEST(FrameInputTest, WeaponKeyDownsLastOneFrameAndFocusLossDropsEveryKeyDown)
{
    GameState state = afterIntro();
    state.m_input.m_weaponKeyWentDown[4] = true;
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_EQ(1, state.m_weaponKeyPressed[4]);
    EXPECT_FALSE(state.m_input.m_weaponKeyWentDown[4]);
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_EQ(0, state.m_weaponKeyPressed[4]);

    // The flags are set before an update without the focus, and the presses are looked for only
    // after the next update with it. This shows the events are dropped, not kept back until the
    // focus returns.
    state.m_input.m_weaponKeyWentDown[1] = true;
    state.m_input.m_trackedKeyWentDown[quorvantis::TRACKED_KEY_ESCAPE] = true;
    quorvantis::updateInputEdges(state, false, HeldKeys());
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_EQ(0, state.m_weaponKeyPressed[1]);
    EXPECT_EQ(0, state.m_keyPressed[quorvantis::TRACKED_KEY_ESCAPE]);
}

// The callbacks gather their flags in m_input between frames. One update moves them to the frame's
// own fields and clears the originals, so what reads the frame's fields sees the same answer until
// the next update, which sets them back to 0.
TEST(FrameInputTest, CallbackFlagsBecomeTheFramesAndAreCleared)
{
    GameState state = afterIntro();
    state.m_input.m_pointerMoved = true;
    state.m_input.m_leftButtonClicked = true;
    state.m_input.m_anyKeyPressed = true;
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_EQ(1, state.m_pointerMovedThisFrame);
    EXPECT_EQ(1, state.m_clickedThisFrame);
    EXPECT_EQ(1, state.m_anyKeyThisFrame);
    EXPECT_FALSE(state.m_input.m_pointerMoved || state.m_input.m_leftButtonClicked || state.m_input.m_anyKeyPressed);
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_EQ(0, state.m_pointerMovedThisFrame + state.m_clickedThisFrame + state.m_anyKeyThisFrame);
}

// An edge alone is not enough to fire. F's edge gives nothing while the button is held, the
// button's edge gives nothing while F is held, and neither fires if its own input was already seen
// held at the last frame. That last rule keeps a press noticed first by its held state, and only
// later by its event, from firing twice.
TEST(FrameInputTest, FireTriggersOnEitherInputUntilFIsHeld)
{
    struct Case {
        const char* m_name;
        bool m_fKeyEdge;
        bool m_leftEdge;
        bool m_leftHeld;
        bool m_fHeld;
        bool m_fHeldLastFrame;
        bool m_leftHeldLastFrame;  // seen held before its press event came
        bool m_fire;
    };
    const Case cases[] = {
        {"F pressed", true, false, false, true, false, false, true},
        {"F pressed with the button held", true, false, true, true, false, false, false},
        {"left pressed", false, true, true, false, false, false, true},
        {"left pressed while F is held", false, true, true, true, false, false, false},
        {"F still held from the last frame", true, true, false, true, true, false, false},
        {"left pressed, held at the last frame", false, true, true, false, false, true, false},
        {"nothing", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        GameState state = afterIntro();
        state.m_input.m_fireKeyPressed = c.m_fKeyEdge;
        state.m_input.m_leftButtonPressed = c.m_leftEdge;
        // The button's held state goes both into the callbacks' input and into the polled keys
        // below, so the two sources agree in each row.
        state.m_input.m_leftButtonDown = c.m_leftHeld;
        // The two last-frame fields are input and output: set here as the previous frame left
        // them, and checked after the update to hold this frame's state, ready for the next one.
        state.m_fireKeyHeldLastFrame = c.m_fHeldLastFrame ? 1 : 0;
        state.m_leftButtonHeldLastFrame = c.m_leftHeldLastFrame ? 1 : 0;
        HeldKeys keys;
        keys.m_fire = c.m_fHeld;
        keys.m_leftButton = c.m_leftHeld;
        quorvantis::updateInputEdges(state, true, keys);
        EXPECT_EQ(c.m_fire, state.m_firePressed);
        EXPECT_EQ(c.m_fHeld ? 1 : 0, state.m_fireKeyHeldLastFrame);
        EXPECT_EQ(c.m_leftHeld ? 1 : 0, state.m_leftButtonHeldLastFrame);
        // Holding is separate from triggering: in the row with F pressed while the button is held,
        // m_firePressed is false but m_fireHeld is true.
        EXPECT_EQ(c.m_fHeld || c.m_leftHeld, state.m_fireHeld);
        // A refused edge is cleared like one that fired, so it cannot fire at a later frame once
        // the other input is let go.
        EXPECT_FALSE(state.m_input.m_fireKeyPressed || state.m_input.m_leftButtonPressed);
    }
}

// Unlike the other updates with the focus, this one must leave the fire edge in m_input: it is
// neither turned into a shot nor thrown away while an intro screen shows.
TEST(FrameInputTest, DuringTheIntroFireEdgesWait)
{
    GameState state;
    state.m_introScreenIndex = 0;
    state.m_input.m_fireKeyPressed = true;
    quorvantis::updateInputEdges(state, true, HeldKeys());
    EXPECT_FALSE(state.m_firePressed);
    EXPECT_TRUE(state.m_input.m_fireKeyPressed);
}

TEST(FrameInputTest, LosingFocusWhileFiringStopsItUntilReleased)
{
    GameState state = afterIntro();
    // The same keys, with Up held, are passed again when the focus is lost. m_keyDown must still
    // fall to 0, so the loss of the focus overrides what the keys report.
    HeldKeys keys;
    keys.m_tracked[quorvantis::TRACKED_KEY_UP] = true;
    quorvantis::updateInputEdges(state, true, keys);
    state.m_input.m_leftButtonDown = true;
    state.m_input.m_rightButtonDown = true;
    state.m_input.m_leftButtonPressed = true;
    state.m_input.m_fireKeyPressed = true;
    state.m_input.m_pointerMoved = true;
    // Set by hand as though the last frame had been firing, so that each 0 or false below comes
    // from the update without the focus and not from a field that was never set.
    state.m_firePressed = true;
    state.m_fireHeld = true;
    state.m_fireKeyHeldLastFrame = 1;
    state.m_leftButtonHeldLastFrame = 1;
    quorvantis::updateInputEdges(state, false, keys);
    EXPECT_FALSE(state.m_firePressed || state.m_fireHeld);
    EXPECT_EQ(1, state.m_fireLatch);
    EXPECT_EQ(0, state.m_fireKeyHeldLastFrame + state.m_leftButtonHeldLastFrame);
    EXPECT_EQ(0, state.m_keyDown[quorvantis::TRACKED_KEY_UP]);
    EXPECT_FALSE(state.m_input.m_leftButtonDown || state.m_input.m_rightButtonDown ||
                 state.m_input.m_leftButtonPressed || state.m_input.m_fireKeyPressed || state.m_input.m_pointerMoved);

    // During the intro the held buttons stay.
    GameState intro;
    // The same loss of focus during an intro screen neither drops the button nor sets the latch,
    // which is why the latch is put to 0 first.
    intro.m_introScreenIndex = 1;
    intro.m_fireLatch = 0;
    intro.m_input.m_leftButtonDown = true;
    quorvantis::updateInputEdges(intro, false, HeldKeys());
    EXPECT_TRUE(intro.m_input.m_leftButtonDown);
    EXPECT_EQ(0, intro.m_fireLatch);
}

// In play, a menu open either at the frame's start or now stops the clock, so the frames in which
// a menu opens or closes do not count. The level exit runs on even with menu 4 at both ends, since
// the menus matter only to the play state.
TEST(FrameInputTest, PlayTimeRunsOnlyInFadesAndUnpausedPlay)
{
    struct Case {
        int32_t m_gameState;
        int32_t m_menuNow;
        int32_t m_menuAtStart;
        bool m_runs;
    };
    const Case cases[] = {
        {quorvantis::GAME_STATE_TITLE, 1, 1, false},
        {quorvantis::GAME_STATE_LOADING_SCREEN, 0, 0, false},
        {quorvantis::GAME_STATE_DEPLOY, 0, 0, false},
        {quorvantis::GAME_STATE_CAMPAIGN_COMPLETE, 0, 0, false},
        {quorvantis::GAME_STATE_LEVEL_FADE_IN, 0, 0, true},
        {quorvantis::GAME_STATE_LEVEL_EXIT, 4, 4, true},
        {quorvantis::GAME_STATE_TELEPORT_OUT, 0, 0, true},
        {quorvantis::GAME_STATE_TELEPORT_IN, 0, 0, true},
        {quorvantis::GAME_STATE_PLAY, 0, 0, true},
        {quorvantis::GAME_STATE_PLAY, 4, 0, false},
        {quorvantis::GAME_STATE_PLAY, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.m_gameState << " menus " << c.m_menuNow << "/"
                                        << c.m_menuAtStart);
        GameState state;
        state.m_gameState = c.m_gameState;
        state.m_activeMenu = c.m_menuNow;
        state.m_lastFrameTime = 1000;
        state.m_playClock = 50;
        // A stall of seven seconds counts whole.
        quorvantis::updateFrameTiming(state, 7000001000LL, c.m_menuAtStart);
        // The last frame's time moves on in the stopped states too. Otherwise the first frame
        // after a pause would add the whole pause to the play clock. In a running state the
        // 7000000000 ns since 1000 are added to the clock's 50, giving 7000000050 and 7 seconds
        // for the frame.
        EXPECT_EQ(7000001000LL, state.m_lastFrameTime);
        EXPECT_EQ(c.m_runs ? 7000000050LL : 50, state.m_playClock);
        EXPECT_FLOAT_EQ(c.m_runs ? 7.0f : 0.0f, state.m_frameSeconds);
    }
}

// The clock the caption tests hand to the state. It is set apart from the frame time they pass in,
// so a test can tell which of the two was stored.
int64_t g_now = 0;
int64_t testClock()
{
    return g_now;
}

// The limit is strict: with the last caption at 0, a frame at exactly 1000000000 ns only adds to
// the count, and one nanosecond more renews the caption. The count then restarts at 1, not 0,
// because the renewing frame belongs to the next count.
TEST(FrameInputTest, CaptionCountsFramesOfMoreThanASecond)
{
    GameState state;
    state.m_clock = &testClock;
    g_now = 5;
    for (int i = 0; i < 3; ++i) {
        quorvantis::updateCaption(state, 1000000000);
    }
    EXPECT_EQ(3, state.m_frameCounter);
    EXPECT_EQ(0, state.m_lastCaptionTime);
    quorvantis::updateCaption(state, 1000000001);
    EXPECT_EQ(1, state.m_frameCounter);
    // The 5 is the clock's reading, not the frame time of 1000000001 that was passed in.
    EXPECT_EQ(5, state.m_lastCaptionTime);
}

// A window of a set size and scaling.
class SizedWindow : public vek_test::TestWindow {
public:
    // Returns the member itself, so a size written by the test is what the next call gives, with
    // no display involved.
    const vek::Rect<double>& getRect() override { return m_sizedRect; }
    double getDisplayScaling() override { return m_displayScaling; }

    vek::Rect<double> m_sizedRect;
    double m_displayScaling = 1.0;
};

// The drawable is the window's native pixels (its buffer scaling times its
// pixel ratio, as the devices size it); the monitor's scale factor is in
// the ratio already. The X11 window at 100 dpi (scale 1.04, ratio 2 / 1.04)
// shows its 532.48 x 299.52 logical units in 1024 x 576 pixels.
TEST(FrameInputTest, TheDrawableIsTheWindowTimesItsScalingsAndEmptyOnesDrawNothing)
{
    vek_test::CoreSetup core(true);
    struct Case {
        double m_width;
        double m_height;
        double m_displayScaling;
        double m_bufferScaling;
        double m_ratio;
        bool m_draws;
        float m_drawableWidth;
        float m_drawableHeight;
    };
    // In the second row 640 x 1.5 x 2.0 gives 1920 and 360 x 3.0 gives 1080. The third row guards
    // against counting the monitor's scale twice: multiplied by 1.04 once more, its width would be
    // 1064.96 instead of 1024. One side under a pixel is enough to draw nothing, as 1280 x 0.6
    // shows, while exactly 1 x 1 still draws.
    const Case cases[] = {
        {1023.9, 767.5, 1.0, 1.0, 1.0, true, 1023.9f, 767.5f},
        {640.0, 360.0, 1.0, 1.5, 2.0, true, 1920.0f, 1080.0f},
        {532.48, 299.52, 1.04, 1.0, 2.0 / 1.04, true, 1024.0f, 576.0f},
        {0.0, 720.0, 1.0, 1.0, 1.0, false, 0.0f, 0.0f},
        {1280.0, 0.6, 1.0, 1.0, 1.0, false, 0.0f, 0.0f},
        {1.0, 1.0, 1.0, 1.0, 1.0, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_width << " x " << c.m_height);
        SizedWindow* window = new SizedWindow();
        window->m_sizedRect = vek::Rect<double>(10.0, 20.0, c.m_width, c.m_height);
        window->m_displayScaling = c.m_displayScaling;
        window->m_bufferScaling = c.m_bufferScaling;
        window->m_scalingRatio = c.m_ratio;
        quorvantis::GameInterface gameInterface;
        // Start from a known 0, the value the rows that draw nothing expect to find afterwards.
        gameInterface.m_viewWidth = 0.0f;
        gameInterface.m_viewHeight = 0.0f;
        GameState state;
        state.m_window = window;
        state.m_gameInterface = &gameInterface;
        EXPECT_EQ(c.m_draws, quorvantis::updateDrawableSize(state));
        EXPECT_FLOAT_EQ(c.m_drawableWidth, gameInterface.m_viewWidth);
        EXPECT_FLOAT_EQ(c.m_drawableHeight, gameInterface.m_viewHeight);
        // Each case makes its own window and gives it back by its reference count, only after the
        // last check.
        window->release();
    }
}

// The mouse look takes the pointer's offset from the window's centre and
// holds it there again; after a menu showed the cursor, another window had
// the focus, or at the deploy, the first offset is where the pointer went
// meanwhile: discarded, the pointer held again.
TEST(FrameInputTest, ThePointerDeltaAfterAMenuIsDiscarded)
{
    vek_test::CoreSetup core(true);
    vek_test::WindowOnDisplay bound;
    // Puts the window's centre at (320, 180), from which the expected offsets are counted: a
    // pointer at (420, 160) gives (100, -20), with y growing downwards.
    bound.m_window->m_rect = vek::Rect<double>(0.0, 0.0, 640.0, 360.0);
    GameState state = afterIntro();
    state.m_window = bound.m_window;
    const quorvantis::PlayInput input;
    // Places the pointer, takes one look and checks that this look put the pointer back exactly
    // once. The check covers the discarded looks too: without the warp there, the following look
    // would measure from the wrong place.
    const auto take = [&](double p_x, double p_y) {
        bound.m_display->m_pointer = vek::Vector2<double>(p_x, p_y);
        const size_t warps = bound.m_display->m_warps.size();
        const vek::Vector2<float> delta = quorvantis::takePointerDelta(state, input);
        EXPECT_EQ(warps + 1, bound.m_display->m_warps.size());
        return delta;
    };
    EXPECT_EQ(vek::Vector2<float>(100.0f, -20.0f), take(420.0, 160.0));
    for (const int32_t menu : {int32_t(quorvantis::MENU_PAUSE), int32_t(quorvantis::MENU_SETTINGS)}) {
        SCOPED_TRACE(menu);
        // The menu is opened and closed with no look in between, so the discard has to be
        // remembered until the next look. That one would otherwise give (200, -80); the one after
        // it counts again, so just one look is lost.
        quorvantis::openMenu(state, menu);
        quorvantis::openMenu(state, quorvantis::MENU_NONE);
        EXPECT_EQ(vek::Vector2<float>(0.0f, 0.0f), take(520.0, 100.0));
        EXPECT_EQ(vek::Vector2<float>(-10.0f, 5.0f), take(310.0, 185.0));
    }
    // So does the first look after another window had the focus.
    quorvantis::updateInputEdges(state, false, quorvantis::HeldKeys());
    EXPECT_EQ(vek::Vector2<float>(0.0f, 0.0f), take(600.0, 20.0));
    EXPECT_EQ(vek::Vector2<float>(2.0f, 3.0f), take(322.0, 183.0));
    // The deploy discards the delta the menus left.
    quorvantis::openMenu(state, quorvantis::MENU_PAUSE);
    quorvantis::openMenu(state, quorvantis::MENU_NONE);
    bound.m_display->m_pointer = vek::Vector2<double>(0.0, 0.0);
    // This uses up the discard the closed menu left pending. Were it still pending, the look below
    // would give zero instead of (30, 0).
    quorvantis::discardPointerDelta(state);
    EXPECT_EQ(vek::Vector2<float>(30.0f, 0.0f), take(350.0, 180.0));
    // A scripted delta is taken as it is, the window left alone.
    quorvantis::PlayInput scripted;
    scripted.m_pointerDelta = vek::Vector2<float>(4.0f, 2.0f);
    state.m_scriptedInput = &scripted;
    // Opens a menu so that a discard is due, then shows that a scripted offset passes through
    // regardless and that the pointer is not moved.
    quorvantis::openMenu(state, quorvantis::MENU_PAUSE);
    const size_t warps = bound.m_display->m_warps.size();
    EXPECT_EQ(vek::Vector2<float>(4.0f, 2.0f), quorvantis::takePointerDelta(state, scripted));
    EXPECT_EQ(warps, bound.m_display->m_warps.size());
}

// The caption shows the frames counted so far, neither divided by the time passed nor including
// the renewing frame: 41 frames with the time at two seconds still read 41. The window must also
// have applied its title at least once, not just stored it.
TEST(FrameInputTest, TheCaptionReachesTheWindow)
{
    vek_test::CoreSetup core(true);
    vek_test::TestWindow* window = new vek_test::TestWindow();
    GameState state;
    state.m_clock = &testClock;
    state.m_window = window;
    state.m_frameCounter = 41;
    quorvantis::updateCaption(state, 2000000000);
    EXPECT_STREQ("Quorvantis (FPS: 41)", window->getTitle().getData());
    EXPECT_LE(1, window->m_titleApplied);
    window->release();
}

// The alpha is that of the black cover over the picture, so 1 hides it and 0 shows it whole. It
// falls over the first 200 ms and rises over the last: at 100 ms it is 1 - 100 / 200 = 0.5, and at
// 4900 ms of 5000, with 100 ms left, 0.5 again.
TEST(FrameInputTest, IntroFadesTakeTwoHundredMilliseconds)
{
    struct Case {
        int64_t m_elapsed;
        float m_alpha;
    };
    const int64_t duration = 5000000000LL;
    const Case cases[] = {
        {0, 1.0f},          {100000000, 0.5f},           {200000000, 0.0f},           {2500000000LL, 0.0f},
        {4900000000LL, 0.5f}, {duration - 1, 1.0f - 1.0f / 200000000.0f}, {duration, 1.0f},
    };
    for (const Case& c : cases) {
        // The tolerance of 1e-6 is worth 200 ns of a 200 ms fade. The row one nanosecond before
        // the end differs from 1 by only 5e-9, less than a float can hold there, so it checks that
        // the end is reached without a jump, not the exact step.
        EXPECT_NEAR(c.m_alpha, quorvantis::introFadeAlpha(c.m_elapsed, duration), 1e-6f) << c.m_elapsed;
    }
}

}  // namespace test_frame_input
