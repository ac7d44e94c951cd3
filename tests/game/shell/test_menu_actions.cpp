// The menu actions on a game state: starting a campaign with and without a
// checkpoint, the level select's opening level and level starts, every
// message of buying at the terminal and of the weapon boosts, the display
// mode's apply, keep and revert with the countdown, volumes, and the actions
// that leave the level or the game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_current_weapon.h"
#include "game/shell/quorvantis_menu_actions.h"
#include "game/shell/quorvantis_menu_model.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/shell/quorvantis_screen_layer.h"
#include "game/shell/vek_test_menu_state.h"
#include "game/vek_test_game_audio.h"

namespace test_menu_actions {

using quorvantis::CheckpointStatus;
using quorvantis::MenuEntry;
using vek_test::s_menuTestNow;

namespace {

// Sets nothing but the action, so whatever else an action needs must come from the game state or
// the arguments of activateMenuEntry.
MenuEntry action(uint32_t p_action)
{
    MenuEntry entry;
    entry.m_action = p_action;
    return entry;
}

// A campaign with levels 1 to p_last recorded.
void recordLevels(quorvantis::CampaignCheckpoint& p_campaign, uint32_t p_last, uint32_t p_highest, uint32_t p_current)
{
    // Level n is stored at index n - 1. Records above p_last are left as they were, so a caller
    // that needs them empty must reset the checkpoint first.
    for (uint32_t level = 1; level <= p_last; ++level) {
        p_campaign.m_levels[level - 1] = quorvantis::LevelStartState{level, 90, 40, 2000, 500, 0, 1, 0, 0};
    }
    // Taken independently of p_last, so a test can build a checkpoint whose highest or current
    // level has no record.
    p_campaign.m_highestUnlockedLevel = p_highest;
    p_campaign.m_currentLevel = p_current;
}

}  // namespace

class MenuActionsTest : public vek_test::MenuStateFixture {
protected:
    // Defaults to a forward step without a key press. The result is false for the quit action and
    // true for the two that leave the level, as the tests below check.
    bool activate(uint32_t p_action, int32_t p_direction = 1, bool p_keyPressed = false)
    {
        return quorvantis::activateMenuEntry(m_state, action(p_action), p_direction, p_keyPressed);
    }
};

TEST_F(MenuActionsTest, NewGameAsksFirstUnlessThereIsNoCheckpoint)
{
    // No checkpoint file: the fresh campaign is written and level 1 starts.
    recordLevels(m_state.m_campaign.m_checkpoint, 4, 4, 4);
    // The status decides, not the records: four levels are still in memory, yet an absent
    // checkpoint starts without asking.
    m_state.m_campaign.m_status = CheckpointStatus::Absent;
    activate(quorvantis::MENU_ACTION_NEW_GAME);
    EXPECT_EQ(m_state.m_pendingLevel, 1);
    EXPECT_EQ(m_state.m_activeMenu, 1);
    EXPECT_EQ(m_state.m_campaign.m_checkpoint.m_currentLevel, 1u);
    // Index 1 is level 2, recorded above. Its 0 shows that the old records were dropped, not just
    // the current level set back.
    EXPECT_EQ(m_state.m_campaign.m_checkpoint.m_levels[1].m_level, 0u);
    EXPECT_EQ(vek_test::readFile(m_directory.file("campaign.sav")).size(), 76u);

    // Any checkpoint, a damaged or unreadable one too: the confirmation first.
    for (CheckpointStatus status : {CheckpointStatus::Loaded, CheckpointStatus::Damaged, CheckpointStatus::Unavailable}) {
        // Undoes what the previous pass or the start above left behind, so that the checks see
        // this activation's own effect.
        m_state.m_pendingLevel = 0;
        m_state.m_activeMenu = 1;
        m_state.m_campaign.m_status = status;
        activate(quorvantis::MENU_ACTION_NEW_GAME);
        EXPECT_EQ(m_state.m_pendingLevel, 0) << int(status);
        EXPECT_EQ(m_state.m_activeMenu, 3) << int(status);
        EXPECT_EQ(m_state.m_returnMenu, 1) << int(status);
    }
    // The status is still Unavailable from the last pass, so confirming starts level 1 even when
    // the old checkpoint could not be read.
    activate(quorvantis::MENU_ACTION_CONFIRM_NEW_GAME);
    EXPECT_EQ(m_state.m_pendingLevel, 1);
    // Cancel goes back to the title.
    m_state.m_activeMenu = 3;
    activate(quorvantis::MENU_ACTION_BACK);
    EXPECT_EQ(m_state.m_activeMenu, 1);
}

TEST_F(MenuActionsTest, LevelSelectOpensOnTheNearestRecordedLevel)
{
    // A recorded current level opens as it is (3, 3, 2 gives 2). Without a record for it, the last
    // recorded one opens: current 9 with 7 recorded gives 7, and so do current 0 and, with 20
    // recorded, 25 gives 20. With no records at all, level 1 opens.
    const struct {
        uint32_t m_last;      // levels 1 to m_last recorded
        uint32_t m_highest;
        uint32_t m_current;
        int32_t m_opened;
    } cases[] = {
        {7, 7, 7, 7},    {7, 9, 9, 7},  {7, 9, 0, 7},  {12, 12, 0, 12},
        {3, 3, 2, 2},    {20, 20, 25, 20}, {0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        quorvantis::CampaignCheckpoint& campaign = m_state.m_campaign.m_checkpoint;
        // recordLevels does not clear, so without this reset the 20 records of one case would
        // still stand in the last, which needs none.
        campaign = quorvantis::CampaignCheckpoint();
        recordLevels(campaign, c.m_last, c.m_highest, c.m_current);
        m_state.m_activeMenu = 1;
        activate(quorvantis::MENU_ACTION_LEVEL_SELECT);
        EXPECT_EQ(m_state.m_activeMenu, 2);
        EXPECT_EQ(m_state.m_returnMenu, 1);
        EXPECT_EQ(m_state.m_selectedLevel, c.m_opened) << c.m_last << " " << c.m_current;
        // The selection is a row counted from 0, so level 7 is row 6. The cast cannot wrap because
        // m_opened is at least 1.
        EXPECT_EQ(m_state.m_menuSelection, uint64_t(c.m_opened - 1)) << c.m_last << " " << c.m_current;
    }

    // A level row starts its level on Enter or Space only; Deploy starts a
    // recorded level, never one without a record.
    recordLevels(m_state.m_campaign.m_checkpoint, 5, 6, 5);
    m_state.m_selectedLevel = 4;
    activate(quorvantis::MENU_ACTION_LEVEL_ENTRY, 1, false);
    EXPECT_EQ(m_state.m_pendingLevel, 0);
    activate(quorvantis::MENU_ACTION_LEVEL_ENTRY, 1, true);
    EXPECT_EQ(m_state.m_pendingLevel, 4);
    m_state.m_pendingLevel = 0;
    // Level 6 is the highest unlocked but has no record, so being unlocked is not enough. 0 would
    // map to index -1 and has to be turned down before any record is looked up.
    for (int32_t level : {6, 0, 21}) {
        m_state.m_selectedLevel = level;
        activate(quorvantis::MENU_ACTION_DEPLOY);
        EXPECT_EQ(m_state.m_pendingLevel, 0) << level;
    }
    m_state.m_selectedLevel = 5;
    activate(quorvantis::MENU_ACTION_DEPLOY);
    EXPECT_EQ(m_state.m_pendingLevel, 5);
    // Continue starts the current level.
    m_state.m_pendingLevel = 0;
    // The selected level is still 5 from the deploy, so a pending level of 3 shows that Continue
    // ignores the selection.
    m_state.m_campaign.m_checkpoint.m_currentLevel = 3;
    activate(quorvantis::MENU_ACTION_CONTINUE);
    EXPECT_EQ(m_state.m_pendingLevel, 3);
}

TEST_F(MenuActionsTest, BuyingAtTheTerminal)
{
    struct Case {
        uint64_t m_row;
        uint32_t m_credits;
        uint32_t m_stat;      // the row's stat before (supplies)
        uint32_t m_owned;
        const char* m_message;
        uint32_t m_creditsAfter;
        uint32_t m_statAfter;
        uint32_t m_ownedAfter;
    };
    // Supplies add a fixed amount up to a cap at full price: health 50 becomes 75 for 200 credits,
    // and 90 becomes 100 for the same 200. A weapon row r sets bit r + 1: row 1 costs 9000 and
    // turns 0b1 into 0b101.
    const Case cases[] = {
        // Supplies: health (row 5), shields (6), energy (7).
        {5, 500, 100, 1, "Full", 500, 100, 1},
        {5, 199, 50, 1, "Insufficient credits", 199, 50, 1},
        {5, 200, 50, 1, "Purchased Health", 0, 75, 1},
        {5, 1000, 90, 1, "Purchased Health", 800, 100, 1},
        {6, 150, 99, 1, "Purchased Shields", 0, 100, 1},
        {6, 149, 0, 1, "Insufficient credits", 149, 0, 1},
        {7, 300, 9999, 1, "Full", 300, 9999, 1},
        {7, 300, 9800, 1, "Purchased Energy", 100, 9999, 1},
        // Weapons 1 to 5 (rows 0 to 4).
        {0, 9000, 0, 0b11, "Owned", 9000, 0, 0b11},
        {1, 8999, 0, 1, "Insufficient credits", 8999, 0, 1},
        {1, 10000, 0, 1, "Purchased Plasma Gun", 1000, 0, 0b101},
        {4, 35000, 0, 1, "Purchased Death Machine", 0, 0, 0b100001},
    };
    for (const Case& c : cases) {
        quorvantis::Pickups& pickups = m_state.m_pickups;
        pickups = quorvantis::Pickups();
        pickups.m_credits = c.m_credits;
        pickups.m_ownedWeapons = c.m_owned;
        // Bit 5 is weapon 5, so its boost is marked before the weapon is owned. Buying it from row
        // 4 must then make it current with the boost on.
        pickups.m_boostedWeapons = 0b100000;
        // Rows 5, 6 and 7 become stats 0, 1 and 2. Weapon rows take 0, which goes unused, because
        // the unsigned subtraction would wrap for them.
        const uint32_t stat = c.m_row >= 5 ? uint32_t(c.m_row - 5) : 0;
        if (c.m_row >= 5) {
            quorvantis::supplyStat(pickups, stat) = c.m_stat;
        }
        // The current weapon is kept outside the game state, so a fresh Pickups does not reset it.
        // Without this call, a weapon bought in one case would still be current in the next.
        quorvantis::selectCurrentWeapon(0, false);
        m_state.m_menuSelection = c.m_row;
        activate(quorvantis::MENU_ACTION_BUY);
        EXPECT_EQ(std::string(m_state.m_menuMessage.getData()), c.m_message) << c.m_row << " " << c.m_credits;
        EXPECT_EQ(pickups.m_credits, c.m_creditsAfter) << c.m_message;
        EXPECT_EQ(pickups.m_ownedWeapons, c.m_ownedAfter) << c.m_message;
        if (c.m_row >= 5) {
            EXPECT_EQ(quorvantis::supplyStat(pickups, stat), c.m_statAfter) << c.m_message;
        }
        // A purchase shows as a changed ownership mask, so "Owned" and refused rows expect weapon
        // 0 to stay selected. A bought weapon is selected at once: row 1 gives weapon 2.
        const bool boughtWeapon = c.m_row < 5 && c.m_ownedAfter != c.m_owned;
        const uint64_t weapon = boughtWeapon ? c.m_row + 1 : 0;
        EXPECT_EQ(pickups.m_selectedWeapon, weapon) << c.m_message;
        EXPECT_EQ(quorvantis::getCurrentWeapon().m_weapon, weapon) << c.m_message;
        // The Death Machine comes with its boost already bought.
        EXPECT_EQ(quorvantis::getCurrentWeapon().m_boosted, weapon == 5) << c.m_message;
    }
}

TEST_F(MenuActionsTest, BuyingWeaponBoosts)
{
    // Boosting weapon 1 costs 2000 and turns the mask 0b1 into 0b11; weapon 4 costs 20000, leaving
    // 5000 of 25000, and sets bit 4. Weapon 3 is owned and affordable but still refused as
    // unavailable.
    struct Case {
        uint64_t m_weapon;
        uint32_t m_credits;
        const char* m_message;
        uint32_t m_creditsAfter;
        uint32_t m_boostedAfter;
    };
    // Owned 0, 1, 3, 4; 0 boosted; weapon 1 selected.
    const Case cases[] = {
        {3, 90000, "Unavailable", 90000, 0b1},     {2, 90000, "Not owned", 90000, 0b1},
        {0, 90000, "Boosted", 90000, 0b1},         {4, 19999, "Insufficient credits", 19999, 0b1},
        {1, 2000, "Fireballs boosted", 0, 0b11},   {4, 25000, "Magnetic Gun boosted", 5000, 0b10001},
    };
    for (const Case& c : cases) {
        quorvantis::Pickups& pickups = m_state.m_pickups;
        pickups = quorvantis::Pickups();
        pickups.m_credits = c.m_credits;
        pickups.m_ownedWeapons = 0b11011;
        pickups.m_boostedWeapons = 0b1;
        pickups.m_selectedWeapon = 1;
        quorvantis::selectCurrentWeapon(1, false);
        // Here the row is the weapon number itself, unlike the buying list, where row r is weapon
        // r + 1.
        m_state.m_menuSelection = c.m_weapon;
        activate(quorvantis::MENU_ACTION_BUY_BOOST);
        EXPECT_EQ(std::string(m_state.m_menuMessage.getData()), c.m_message);
        EXPECT_EQ(pickups.m_credits, c.m_creditsAfter) << c.m_message;
        EXPECT_EQ(pickups.m_boostedWeapons, c.m_boostedAfter) << c.m_message;
        // The selected weapon stays current, boosted when its own boost was bought.
        EXPECT_EQ(quorvantis::getCurrentWeapon().m_weapon, 1u) << c.m_message;
        // Holds for the one case that spends all 2000 credits on weapon 1. Boosting weapon 4 must
        // leave the current weapon's flag off, since another weapon is in hand.
        EXPECT_EQ(quorvantis::getCurrentWeapon().m_boosted, c.m_weapon == 1 && c.m_creditsAfter == 0) << c.m_message;
    }
}

// The steps build on each other: each block starts from the mode, settings and change result the
// one before it left, so their order matters.
TEST_F(MenuActionsTest, DisplayModeApplyKeepAndRevert)
{
    const std::vector<quorvantis::Resolution>& modes = m_controller->getResolutions();
    // Entry 0 is the one with width 0, and the test needs two more distinct modes: one to keep and
    // another to try to leave.
    ASSERT_GE(modes.size(), 3u);
    ASSERT_TRUE(m_state.m_hasDisplayModes);
    m_state.m_activeMenu = 9;
    m_state.m_returnMenu = 1;
    activate(quorvantis::MENU_ACTION_DISPLAY);
    EXPECT_EQ(m_state.m_activeMenu, 10);

    // Apply without a change is Back.
    activate(quorvantis::MENU_ACTION_APPLY);
    EXPECT_EQ(m_state.m_activeMenu, 9);
    // Returning without a change must not touch the window at all, so no call may have been
    // recorded by now.
    EXPECT_TRUE(m_window->m_calls.empty());

    // The resolution steps through the offered list both ways, cyclically.
    m_state.m_activeMenu = 10;
    activate(quorvantis::MENU_ACTION_WINDOW_MODE);
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_fullscreen, 1);
    // Traced by index: 0 to 1, back to 0, then around to the last entry, and forward again to 0,
    // whose width is 0.
    activate(quorvantis::MENU_ACTION_RESOLUTION, 1);
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_width, modes[1].m_width);
    activate(quorvantis::MENU_ACTION_RESOLUTION, -1);
    activate(quorvantis::MENU_ACTION_RESOLUTION, -1);
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_width, modes.back().m_width);
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_height, modes.back().m_height);
    activate(quorvantis::MENU_ACTION_RESOLUTION, 1);
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_width, 0u);
    // One not offered stands past the end.
    m_state.m_editedDisplaySettings.m_width = 1366;
    m_state.m_editedDisplaySettings.m_height = 768;
    // With n modes the unlisted size counts as index n, so a step back lands on n - 1, the last
    // mode.
    activate(quorvantis::MENU_ACTION_RESOLUTION, -1);
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_width, modes.back().m_width);
    m_state.m_editedDisplaySettings = {1, modes[1].m_width, modes[1].m_height};

    // A refused change: the notice, the menu stays, the settings too.
    m_display->m_manager->m_changeResult = 0;
    activate(quorvantis::MENU_ACTION_APPLY);
    EXPECT_EQ(m_state.m_activeMenu, 10);
    EXPECT_EQ(std::string(m_state.m_displayNotice.getData()), "Display mode could not be applied.");
    // Edits reach m_settings when they are kept, not when they are applied, so a refused change
    // leaves the saved mode untouched.
    EXPECT_EQ(m_state.m_settings.m_fullscreen, 0);

    // Applied: the confirmation with its countdown from 15 s.
    m_display->m_manager->m_changeResult = 1;
    activate(quorvantis::MENU_ACTION_APPLY);
    EXPECT_EQ(m_state.m_activeMenu, 12);
    // The deadline is an absolute time in nanoseconds. It can be compared exactly because the
    // fixture's clock stands at s_menuTestNow.
    EXPECT_EQ(m_state.m_revertDeadline, s_menuTestNow + 15000000000LL);
    EXPECT_TRUE(m_window->m_fullScreen);
    // The remaining time is rounded up to whole seconds: after 1 ns, 14.999999999 s still reads
    // 15, after exactly 1 s it reads 14, and the last half second reads 1. Past the deadline it
    // stays at 0 instead of going negative.
    const struct {
        int64_t m_elapsed;
        const char* m_line;
    } countdown[] = {{0, "Reverting in 15 seconds"},         {1, "Reverting in 15 seconds"},
                     {999999999, "Reverting in 15 seconds"}, {1000000000, "Reverting in 14 seconds"},
                     {14500000000LL, "Reverting in 1 seconds"}, {15000000000LL, "Reverting in 0 seconds"},
                     {20000000000LL, "Reverting in 0 seconds"}};
    for (const auto& c : countdown) {
        EXPECT_EQ(std::string(quorvantis::menuStatusLine(m_state, s_menuTestNow + c.m_elapsed).getData()), c.m_line);
    }

    // Revert puts the old mode back and clears the notice.
    activate(quorvantis::MENU_ACTION_REVERT);
    EXPECT_EQ(m_state.m_activeMenu, 10);
    EXPECT_FALSE(m_window->m_fullScreen);
    EXPECT_TRUE(m_state.m_displayNotice.isEmpty());
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_fullscreen, 0);
    // A default Resolution stands for the desktop, the mode in use before the change was applied.
    EXPECT_EQ(m_controller->getCurrentResolution(), quorvantis::Resolution());

    // Keep: the settings take the mode and are written.
    m_state.m_editedDisplaySettings = {1, modes[1].m_width, modes[1].m_height};
    activate(quorvantis::MENU_ACTION_APPLY);
    ASSERT_EQ(m_state.m_activeMenu, 12);
    activate(quorvantis::MENU_ACTION_KEEP_SETTINGS);
    EXPECT_EQ(m_state.m_activeMenu, 10);
    EXPECT_EQ(m_state.m_settings.m_fullscreen, 1);
    EXPECT_EQ(m_state.m_settings.m_width, modes[1].m_width);
    EXPECT_EQ(settingsText(), std::string(quorvantis::formatSettingsText(m_state.m_settings).getData()));

    // A previous mode that cannot come back: the desktop, with its notice.
    m_state.m_editedDisplaySettings = {1, modes[2].m_width, modes[2].m_height};
    activate(quorvantis::MENU_ACTION_APPLY);
    ASSERT_EQ(m_state.m_activeMenu, 12);
    // Set after Apply so that the new mode succeeds and just the way back fails. The previous mode
    // is now the kept modes[1], not the desktop, so reverting needs a mode change that can be
    // refused.
    m_display->m_manager->m_changeResult = 0;
    activate(quorvantis::MENU_ACTION_REVERT);
    EXPECT_EQ(std::string(m_state.m_displayNotice.getData()), "Previous resolution unavailable. Using desktop.");
    EXPECT_EQ(m_state.m_activeMenu, 10);
    // The edited settings return to the kept mode even though the desktop is what is showing.
    EXPECT_EQ(m_state.m_editedDisplaySettings.m_width, modes[1].m_width);
}

TEST_F(MenuActionsTest, LeavingTheLevelOrTheGame)
{
    m_state.m_gameState = quorvantis::GAME_STATE_PLAY;
    // A value that is easy to recognise: the exit state must take its start time from the play
    // clock.
    m_state.m_playClock = 777;
    // The request flags are not reset between passes, so the second pass also checks that
    // returning to the title clears the restart requested by the first.
    for (uint32_t which : {quorvantis::MENU_ACTION_RESTART_ARENA, quorvantis::MENU_ACTION_RETURN_TO_TITLE}) {
        m_state.m_gameState = quorvantis::GAME_STATE_PLAY;
        m_state.m_activeMenu = 4;
        // Both flags are raised beforehand to show that leaving through the menu drops an exit or
        // teleport that was already under way.
        m_state.m_exitReached = true;
        m_state.m_teleportRequested = true;
        EXPECT_TRUE(activate(which));
        EXPECT_EQ(m_state.m_gameState, quorvantis::GAME_STATE_LEVEL_EXIT);
        EXPECT_EQ(m_state.m_stateStartTime, 777);
        EXPECT_EQ(m_state.m_activeMenu, 0);
        EXPECT_FALSE(m_state.m_exitReached);
        EXPECT_FALSE(m_state.m_teleportRequested);
        EXPECT_EQ(m_state.m_restartRequested, which == quorvantis::MENU_ACTION_RESTART_ARENA ? 1 : 0);
        EXPECT_EQ(m_state.m_returnToTitleRequested, which == quorvantis::MENU_ACTION_RETURN_TO_TITLE ? 1 : 0);
    }
    // Controls and Settings come back to the title from state 0, else to the pause menu.
    for (int32_t state : {0, 7}) {
        m_state.m_gameState = state;
        activate(quorvantis::MENU_ACTION_CONTROLS);
        EXPECT_EQ(m_state.m_activeMenu, 5);
        EXPECT_EQ(m_state.m_returnMenu, state == 0 ? 1 : 4);
        // Activated while the controls menu is open, yet the return menu is 1 or 4 and not 5: it
        // follows from the game state, not from the menu being left.
        activate(quorvantis::MENU_ACTION_SETTINGS);
        EXPECT_EQ(m_state.m_activeMenu, 9);
        EXPECT_EQ(m_state.m_returnMenu, state == 0 ? 1 : 4);
    }
    activate(quorvantis::MENU_ACTION_TOGGLE_MINIMAP);
    EXPECT_EQ(m_state.m_minimapVisible, 1);
    EXPECT_FALSE(m_state.m_quitRequested);
    // Quit is told apart by its false result as well as by the flag, which is checked to be unset
    // just before.
    EXPECT_FALSE(activate(quorvantis::MENU_ACTION_QUIT));
    EXPECT_TRUE(m_state.m_quitRequested);
}

TEST(MenuVolumeTest, VolumesStepClampAndReachTheAudioContext)
{
    vek_test::GameAudioSetup audio;
    vek_test::TemporaryDirectory directory;
    quorvantis::GameState state;
    state.m_settingsPath = vek::String(directory.file("settings.xml").c_str());
    state.m_settings.m_masterVolume = 100;
    state.m_settings.m_soundsVolume = 3;
    state.m_settings.m_musicVolume = 50;
    // The rows run in sequence on one state, each listing all three volumes so that a change to
    // the wrong one shows. Steps are 5 within 0 to 100: sounds go from 3 to 0, stay at 0, then
    // rise to 5, not 8, since the clamped part is not remembered.
    const struct {
        uint32_t m_action;
        int32_t m_direction;
        int32_t m_master, m_sounds, m_music;
    } steps[] = {
        {quorvantis::MENU_ACTION_MASTER_VOLUME, 1, 100, 3, 50},  {quorvantis::MENU_ACTION_MASTER_VOLUME, -1, 95, 3, 50},
        {quorvantis::MENU_ACTION_SOUNDS_VOLUME, -1, 95, 0, 50},  {quorvantis::MENU_ACTION_SOUNDS_VOLUME, -1, 95, 0, 50},
        {quorvantis::MENU_ACTION_SOUNDS_VOLUME, 1, 95, 5, 50},   {quorvantis::MENU_ACTION_MUSIC_VOLUME, 1, 95, 5, 55},
        {quorvantis::MENU_ACTION_MUSIC_VOLUME, -1, 95, 5, 50},
    };
    const quorvantis::GameAudio& game = quorvantis::getGameAudio();
    for (const auto& step : steps) {
        quorvantis::activateMenuEntry(state, action(step.m_action), step.m_direction, false);
        EXPECT_EQ(state.m_settings.m_masterVolume, step.m_master);
        EXPECT_EQ(state.m_settings.m_soundsVolume, step.m_sounds);
        EXPECT_EQ(state.m_settings.m_musicVolume, step.m_music);
        // Saved at once.
        const std::vector<uint8_t> bytes = vek_test::readFile(directory.file("settings.xml"));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                  std::string(quorvantis::formatSettingsText(state.m_settings).getData()));
    }
    // Percentages reach the audio context as fractions. The slots carry their own volume without
    // the master's factor: sounds are 0.05, not 0.95 times that.
    EXPECT_FLOAT_EQ(audio.context()->getMasterVolume(), 0.95f);
    EXPECT_FLOAT_EQ(audio.context()->getAudioRenderingVolume(game.m_soundEffectsSlot), 0.05f);
    EXPECT_FLOAT_EQ(audio.context()->getAudioRenderingVolume(game.m_musicSlot), 0.5f);
    EXPECT_TRUE(state.m_displayNotice.isEmpty());
    // A file that cannot be written: the notice of the settings menus.
    state.m_settingsPath = vek::String(directory.file("missing/settings.xml").c_str());
    // The path now leads into a directory that the test does not create, so the write fails. The
    // notice was empty until here, so it comes from this step.
    quorvantis::activateMenuEntry(state, action(quorvantis::MENU_ACTION_MUSIC_VOLUME), 1, false);
    EXPECT_EQ(std::string(state.m_displayNotice.getData()), "Settings could not be saved.");
}

}  // namespace test_menu_actions
