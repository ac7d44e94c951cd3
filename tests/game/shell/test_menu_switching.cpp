// Menu switching (the click between the terminal and the other menus, the
// selection, pointer and fire latch), the way back from each menu, the
// player's reaction to hits, and the render preparation with its viewport
// and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/quorvantis_menu_operations.h"
#include "game/shell/vek_test_menu_state.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "game/vek_test_game_audio.h"
#include "game/vek_test_game_interface.h"

namespace test_menu_switching {

using quorvantis::getGameAudio;

namespace {

// Combat sound 21 plays row 22: a looping probe whose playback ids tell how
// many playbacks were made between two probes.
constexpr uint32_t kProbeSound = 21;

// Starts a playback just to learn its id, then deletes it so that probes do not pile up. The id is
// afterwards used only as a number to compare.
uint32_t probe(vek_test::GameAudioSetup& p_setup)
{
    const uint32_t id = quorvantis::playCombatSound(kProbeSound, true, 1.0f);
    p_setup.context()->deleteSoundPlayback(id);
    return id;
}

}  // namespace

TEST(MenuSwitchingSoundTest, TheClickSoundsBetweenTheTerminalAndOtherMenus)
{
    vek_test::GameAudioSetup setup;
    getGameAudio().m_combatSounds[kProbeSound + 1] = setup.toneSound(22050);
    getGameAudio().m_soundEffects[quorvantis::SOUND_EFFECT_CLICK] = setup.toneSound(2205);
    quorvantis::GameState state;
    // A click is expected when exactly one of the two menus is 7 or 8. Moving between 7 and 8,
    // reopening 7, or switching among the other menus is silent.
    const struct {
        int32_t m_from;
        int32_t m_to;
        bool m_click;
    } cases[] = {{0, 7, true},  {7, 8, false}, {8, 0, true},  {8, 7, false}, {4, 7, true},
                 {0, 4, false}, {1, 2, false}, {7, 7, false}, {8, 9, true},  {3, 8, true}};
    for (const auto& c : cases) {
        state.m_activeMenu = c.m_from;
        const uint32_t before = probe(setup);
        quorvantis::openMenu(state, c.m_to);
        const uint32_t after = probe(setup);
        // The second probe itself accounts for a difference of 1; a click played between the
        // probes takes one more id and makes it 2.
        EXPECT_EQ(after - before, c.m_click ? 2u : 1u) << c.m_from << " to " << c.m_to;
        EXPECT_EQ(state.m_activeMenu, c.m_to);
    }
}

class MenuSwitchingTest : public vek_test::MenuStateFixture {};

TEST_F(MenuSwitchingTest, OpenMenuResetsTheSelectionShowsThePointerAndLatchesFire)
{
    // Menu 1 is already active, so the call below reopens it: the selection and the latch must be
    // reset even without a change of menu.
    m_state.m_activeMenu = 1;
    m_state.m_menuSelection = 3;
    m_state.m_fireLatch = 0;
    quorvantis::openMenu(m_state, 1);
    EXPECT_EQ(m_state.m_menuSelection, 0u);
    EXPECT_EQ(m_state.m_fireLatch, 1);
    // Cleared again to show that closing the menu latches fire as well, not just opening one.
    m_state.m_fireLatch = 0;
    quorvantis::openMenu(m_state, 0);
    EXPECT_EQ(m_state.m_fireLatch, 1);
    quorvantis::openMenu(m_state, 7);
    // One entry for each of the three openMenu calls: shown for menu 1, hidden for 0, shown for 7.
    EXPECT_EQ(m_window->m_pointerShows, (std::vector<bool>{true, false, true}));
}

TEST_F(MenuSwitchingTest, BackFromEachMenu)
{
    // Menu 8 goes back to 7, and 10 and 11 go back to 9, whatever the return menu holds; the other
    // menus here follow it. The pointer is hidden only when the way back ends in play, at menu 0.
    const struct {
        int32_t m_menu;
        int32_t m_returnMenu;
        int32_t m_after;
        bool m_pointer;
    } cases[] = {{8, 0, 7, true}, {10, 1, 9, true}, {11, 4, 9, true}, {5, 4, 4, true},
                 {9, 1, 1, true}, {7, 0, 0, false}, {6, 1, 1, true},  {2, 1, 1, true}};
    for (const auto& c : cases) {
        m_state.m_activeMenu = c.m_menu;
        m_state.m_returnMenu = c.m_returnMenu;
        m_state.m_menuMessage = "Insufficient credits";
        // The list grows with each call, so it is emptied to compare just what this step back
        // adds.
        m_window->m_pointerShows.clear();
        quorvantis::menuBack(m_state);
        EXPECT_EQ(m_state.m_activeMenu, c.m_after) << c.m_menu;
        EXPECT_EQ(m_window->m_pointerShows, std::vector<bool>{c.m_pointer}) << c.m_menu;
        // Only the way back from the boosts clears the terminal's line.
        EXPECT_EQ(m_state.m_menuMessage.isEmpty(), c.m_menu == 8) << c.m_menu;
    }
}

TEST_F(MenuSwitchingTest, HitsFlashAndTheLastOneRestartsTheArena)
{
    m_state.m_gameState = quorvantis::GAME_STATE_PLAY;
    m_state.m_playClock = 5000000000LL;
    m_state.m_pickups.m_health = 1;
    quorvantis::hurtPlayer(m_state);
    // The flash lasts 166666666 clock units from the hit: 5000000000 + 166666666. With health
    // left, nothing else about the state changes.
    EXPECT_EQ(m_state.m_damageFlashUntil, 5166666666LL);
    EXPECT_EQ(m_state.m_gameState, quorvantis::GAME_STATE_PLAY);
    EXPECT_EQ(m_state.m_restartRequested, 0);

    m_state.m_pickups.m_health = 0;
    // Both requests are raised beforehand so that the checks below can see the fatal hit cancel
    // them; otherwise leaving the level could compete with the restart.
    m_state.m_exitReached = true;
    m_state.m_teleportRequested = true;
    // The second pass hits a player whose restart is already under way. The start time and the
    // flash move to the newer clock, and the restart stays requested.
    for (int64_t clock : {6000000000LL, 6100000000LL}) {
        m_state.m_playClock = clock;
        quorvantis::hurtPlayer(m_state);
        EXPECT_EQ(m_state.m_gameState, quorvantis::GAME_STATE_LEVEL_EXIT);
        EXPECT_EQ(m_state.m_restartRequested, 1);
        EXPECT_EQ(m_state.m_stateStartTime, clock);
        EXPECT_EQ(m_state.m_damageFlashUntil, clock + 166666666);
        EXPECT_FALSE(m_state.m_exitReached);
        EXPECT_FALSE(m_state.m_teleportRequested);
    }
}

TEST(RenderPreparationTest, ViewportFromTheTruncatedDrawableSize)
{
    // Fractions chosen to tell truncation from rounding: 1023.9 must become 1023, not 1024, and
    // 767.5 must become 767.
    vek_test::GameInterfaceFixture fixture(1023.9f, 767.5f);
    quorvantis::GameState state;
    state.m_graphicsContext = fixture.context();
    state.m_gameInterface = &fixture.gi();
    EXPECT_TRUE(quorvantis::prepareContextForRendering(state));
    const vek_test::RecordedCall* viewport = fixture.device().find("setViewport");
    const vek_test::RecordedCall* scissor = fixture.device().find("setScissor");
    // The recorded calls are dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(viewport, nullptr);
    ASSERT_NE(scissor, nullptr);
    EXPECT_EQ(viewport->m_intRect, vek::Rect<int>(0, 0, 1023, 767));
    EXPECT_EQ(scissor->m_intRect, vek::Rect<int>(0, 0, 1023, 767));
    EXPECT_NE(fixture.device().find("setDrawableForRendering"), nullptr);
    EXPECT_NE(fixture.device().find("prepareForRendering"), nullptr);

    // Each failure: its warning and false.
    fixture.device().m_prepareResult = 0;
    EXPECT_FALSE(quorvantis::prepareContextForRendering(state));
    EXPECT_EQ(fixture.setup().countInLog("- Unable to prepare context for rendering\n"), 1u) << fixture.setup().logText();
    // The prepare step is still set to fail from above. Setting the drawable comes first, so its
    // failure must return before that step is reached.
    fixture.device().m_setDrawableResult = 0;
    // Without this, the search at the end would find the prepareForRendering calls recorded by the
    // earlier runs.
    fixture.device().clearCalls();
    EXPECT_FALSE(quorvantis::prepareContextForRendering(state));
    EXPECT_EQ(fixture.setup().countInLog("- Unable to set drawable for rendering\n"), 1u) << fixture.setup().logText();
    EXPECT_EQ(fixture.device().find("prepareForRendering"), nullptr);
}

}  // namespace test_menu_switching
