// The menu input of a frame: key navigation with wrapping, Escape in each
// kind of menu, the pointer's selection and clicks (with the decrement zone
// of adjustable entries and the level select's rows), Left and Right on
// adjustable entries, and the use key and Escape in play.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_menu_input.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/shell/vek_test_menu_state.h"

namespace test_menu_input {

using quorvantis::TRACKED_KEY_DOWN;
using quorvantis::TRACKED_KEY_E;
using quorvantis::TRACKED_KEY_ENTER;
using quorvantis::TRACKED_KEY_ESCAPE;
using quorvantis::TRACKED_KEY_LEFT;
using quorvantis::TRACKED_KEY_RIGHT;
using quorvantis::TRACKED_KEY_SPACE;
using quorvantis::TRACKED_KEY_UP;

namespace {

// What the use key finds, and the calls it got.
uint32_t s_blockResult = 0;
int s_blockCalls = 0;
uint32_t s_blockCell = 0;
uint32_t s_blockFace = 0;

uint32_t recordingActivation(quorvantis::Pickups&, uint32_t p_cell, uint32_t p_face, bool_t p_used, bool_t p_stepped)
{
    ++s_blockCalls;
    s_blockCell = p_cell;
    s_blockFace = p_face;
    EXPECT_TRUE(p_used);
    EXPECT_FALSE(p_stepped);
    return s_blockResult;
}

}  // namespace

class MenuInputTest : public vek_test::MenuStateFixture {
protected:
    bool frame() { return quorvantis::runMenuInput(m_state); }
};

TEST_F(MenuInputTest, KeysWrapAndThePointerSelectsOrClicks)
{
    // The title without a campaign in progress: six entries, "New game" first.
    m_state.m_activeMenu = 1;
    press(TRACKED_KEY_UP);
    EXPECT_TRUE(frame());
    EXPECT_EQ(m_state.m_menuSelection, 5u);
    press(TRACKED_KEY_DOWN);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 0u);
    // A selection past the entries starts again from the first.
    m_state.m_menuSelection = 40;
    press(TRACKED_KEY_DOWN);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 1u);
    // Escape on the title does nothing.
    press(TRACKED_KEY_ESCAPE);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 1);

    // Over no entry the selection stays; over entry 3 it moves there.
    pointAt(100, 100, false);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 1u);
    pointAt(640, 545 + 13, false);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 3u);
    EXPECT_EQ(m_state.m_activeMenu, 1);
    // A click activates: "Credits", then its "Back".
    pointAt(640, 575 + 13, true);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 6);
    pointAt(640, 580, true);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 1);
    // A click on "Quit" ends the game.
    pointAt(640, 605 + 13, true);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(m_state.m_quitRequested);
}

TEST_F(MenuInputTest, EscapeInEachMenu)
{
    const struct {
        int32_t m_menu;
        int32_t m_returnMenu;
        int32_t m_after;
    } cases[] = {{4, 0, 0}, {8, 0, 7}, {5, 4, 4}, {5, 1, 1}, {10, 1, 9}, {11, 4, 9},
                 {9, 4, 4}, {2, 1, 1}, {3, 1, 1}, {7, 0, 0}, {12, 1, 10}};
    for (const auto& c : cases) {
        m_state.m_activeMenu = c.m_menu;
        m_state.m_returnMenu = c.m_returnMenu;
        m_state.m_menuMessage = "Owned";
        press(TRACKED_KEY_ESCAPE);
        frame();
        EXPECT_EQ(m_state.m_activeMenu, c.m_after) << c.m_menu;
        if (c.m_menu == 8) {
            EXPECT_TRUE(m_state.m_menuMessage.isEmpty());
        }
    }
}

TEST_F(MenuInputTest, AdjustableEntriesAndClickZones)
{
    m_state.m_activeMenu = 11;
    m_state.m_settings.m_masterVolume = 100;
    press(TRACKED_KEY_RIGHT);
    frame();
    EXPECT_EQ(m_state.m_settings.m_masterVolume, 100);
    press(TRACKED_KEY_LEFT);
    frame();
    EXPECT_EQ(m_state.m_settings.m_masterVolume, 95);
    EXPECT_NE(settingsText().find("master=\"95\""), std::string::npos) << settingsText();
    press(TRACKED_KEY_ENTER);
    frame();
    EXPECT_EQ(m_state.m_settings.m_masterVolume, 100);
    // Entry 2 ("Music") spans x 410 to 870: [676, 766) lowers, elsewhere raises.
    m_state.m_settings.m_musicVolume = 3;
    pointAt(700, 356 + 10, true);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 2u);
    EXPECT_EQ(m_state.m_settings.m_musicVolume, 0);
    pointAt(800, 356 + 10, true);
    frame();
    EXPECT_EQ(m_state.m_settings.m_musicVolume, 5);
    EXPECT_NE(settingsText().find("music=\"5\""), std::string::npos) << settingsText();
    // Left and Right do nothing on "Back"; Space activates it.
    m_state.m_returnMenu = 1;
    m_state.m_menuSelection = 3;
    press(TRACKED_KEY_LEFT);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 11);
    press(TRACKED_KEY_SPACE);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 9);
}

TEST_F(MenuInputTest, LevelSelectRowsSelectAndEnterStarts)
{
    quorvantis::CampaignCheckpoint& campaign = m_state.m_campaign.m_checkpoint;
    for (uint32_t level = 1; level <= 6; ++level) {
        campaign.m_levels[level - 1] = quorvantis::LevelStartState{level, 90, 40, 2000, 500, 0, 1, 0, 0};
    }
    campaign.m_highestUnlockedLevel = 6;
    m_state.m_activeMenu = 2;
    m_state.m_menuSelection = 0;
    press(TRACKED_KEY_DOWN);
    frame();
    EXPECT_EQ(m_state.m_selectedLevel, 2);
    // A click on row 3 only selects level 4.
    pointAt(300, 193 + 10, true);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 3u);
    EXPECT_EQ(m_state.m_selectedLevel, 4);
    EXPECT_EQ(m_state.m_pendingLevel, 0);
    press(TRACKED_KEY_ENTER);
    frame();
    EXPECT_EQ(m_state.m_pendingLevel, 4);
    // Up from the first row wraps to "Back", and the level stays chosen.
    m_state.m_pendingLevel = 0;
    m_state.m_menuSelection = 0;
    press(TRACKED_KEY_UP);
    frame();
    EXPECT_EQ(m_state.m_menuSelection, 21u);
    EXPECT_EQ(m_state.m_selectedLevel, 4);
    // A click on "Deploy" starts the chosen level.
    pointAt(700, 550, true);
    frame();
    EXPECT_EQ(m_state.m_pendingLevel, 4);
}

TEST_F(MenuInputTest, PlayInput)
{
    const quorvantis::BlockActivationFunction previous = quorvantis::setBlockActivationFunction(recordingActivation);
    m_state.m_gameState = quorvantis::GAME_STATE_PLAY;
    m_state.m_activeMenu = 0;
    m_state.m_useTarget = quorvantis::UseTarget{true, 517, 3, 2};
    s_blockCalls = 0;

    // A door that needs a key, or nothing: no menu.
    for (uint32_t result : {0u, 0x000100u, 0x030200u}) {
        s_blockResult = result;
        press(TRACKED_KEY_SPACE);
        frame();
        EXPECT_EQ(m_state.m_activeMenu, 0) << result;
    }
    EXPECT_EQ(s_blockCalls, 3);
    EXPECT_EQ(s_blockCell, 517u);
    EXPECT_EQ(s_blockFace, 3u);
    // A supply terminal of kind 3, by E; the same frame does not buy.
    s_blockResult = 0x030001;
    m_state.m_menuMessage = "Owned";
    m_state.m_returnMenu = 4;
    m_state.m_keyPressed[TRACKED_KEY_E] = 1;
    m_state.m_keyPressed[TRACKED_KEY_SPACE] = 1;
    m_state.m_keyPressed[TRACKED_KEY_ENTER] = 1;
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 7);
    EXPECT_EQ(m_state.m_terminalKind, 3);
    EXPECT_EQ(m_state.m_returnMenu, 0);
    EXPECT_TRUE(m_state.m_menuMessage.isEmpty());
    EXPECT_EQ(m_state.m_pickups.m_ownedWeapons, 1u);
    // "Return to arena" closes it.
    press(TRACKED_KEY_UP);
    frame();
    press(TRACKED_KEY_ENTER);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 0);

    // Without a target the block is not asked; Escape pauses and stays paused.
    m_state.m_useTarget = quorvantis::UseTarget();
    press(TRACKED_KEY_SPACE);
    frame();
    EXPECT_EQ(s_blockCalls, 4);
    press(TRACKED_KEY_ESCAPE);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 4);
    press(TRACKED_KEY_ESCAPE);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 0);
    // Outside play nothing happens without a menu.
    m_state.m_gameState = quorvantis::GAME_STATE_DEPLOY;
    press(TRACKED_KEY_ESCAPE);
    frame();
    EXPECT_EQ(m_state.m_activeMenu, 0);
    quorvantis::setBlockActivationFunction(previous);
}

}  // namespace test_menu_input
