// The front end's states: level titles, starting a level from its campaign
// record, the loading screen without its picture, the deploy input and the
// end of the campaign-complete screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/persistence/quorvantis_checkpoint.h"
#include "game/shell/quorvantis_game_states.h"
#include "game/shell/quorvantis_input_callbacks.h"
#include "game/vek_test_game_setup.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_game_states {

using quorvantis::GameState;
using vek_test::TemporaryDirectory;

// The expected titles follow worlds of five arenas: level 7 gives (7 - 1) / 5 = 1 and (7 - 1) % 5
// = 1, both counted from zero, so the second world and its second arena. Levels 0 and 26 lie just
// outside 1 to 25: the world becomes unknown, while an arena is still named.
TEST(GameStatesTest, LevelTitlesNameWorldAndArena)
{
    struct Case {
        int32_t m_level;
        bool m_retry;
        const char* m_title;
    };
    const Case cases[] = {
        {1, false, "First World - First Arena"},
        {7, false, "Second World - Second Arena"},
        {20, false, "Fourth World - Fifth Arena"},
        {20, true, "Fourth World - Fifth Arena\nRetry arena"},
        {25, false, "Fifth World - Fifth Arena"},
        {26, false, "Unknown World - First Arena"},
        {0, false, "Unknown World - Fifth Arena"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.m_title, quorvantis::formatLevelTitle(c.m_level, c.m_retry).getData()) << c.m_level;
    }
}

// googletest builds a new fixture for each test, so every test starts with its own state and
// without a campaign file left by another.
class GameStatesFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_state.m_resourcesDirectory = vek::String(m_data.directory().c_str());
        m_state.m_campaign.m_path = vek::String((m_user / "campaign.sav").c_str());
    }

    // Tells only that the file exists; what it holds has to be read back through
    // readCampaignCheckpoint.
    bool campaignWritten() const
    {
        struct stat info;
        return stat((m_user / "campaign.sav").c_str(), &info) == 0;
    }

    // Members are destroyed in reverse order, so m_state goes first, then the directories its
    // paths name, and the core last. Keep m_core at the top.
    vek_test::CoreSetup m_core{true};
    TemporaryDirectory m_data;
    TemporaryDirectory m_user;
    GameState m_state;
};

TEST_F(GameStatesFileTest, StartingALevelTakesItsRecordAndSavesTheCurrentLevel)
{
    quorvantis::CampaignCheckpoint& campaign = m_state.m_campaign.m_checkpoint;
    // A level's record sits at its number less one, so index 6 is level 7.
    campaign.m_levels[6] = quorvantis::LevelStartState{7, 90, 40, 2000, 500, 700, 7, 2, 2};
    // Differs from the level started below, so the start has a new current level to save.
    campaign.m_currentLevel = 3;
    campaign.m_highestUnlockedLevel = 7;
    m_state.m_activeMenu = 1;
    // The request is handed over through this field: the next runStateWork starts the level and
    // sets it back to 0.
    m_state.m_pendingLevel = 7;
    m_state.m_restartRequested = 0;
    quorvantis::runStateWork(m_state, 0);

    EXPECT_EQ(0, m_state.m_pendingLevel);
    EXPECT_EQ(7, m_state.m_levelNumber);
    EXPECT_EQ(90u, m_state.m_pickups.m_health);
    EXPECT_EQ(40u, m_state.m_pickups.m_shields);
    EXPECT_EQ(2000u, m_state.m_pickups.m_energy);
    EXPECT_EQ(500u, m_state.m_pickups.m_credits);
    EXPECT_EQ(700u, m_state.m_pickups.m_score);
    EXPECT_EQ(7u, m_state.m_pickups.m_ownedWeapons);
    EXPECT_EQ(2u, m_state.m_pickups.m_selectedWeapon);
    EXPECT_EQ(2u, m_state.m_pickups.m_boostedWeapons);
    EXPECT_EQ(7u, campaign.m_currentLevel);
    EXPECT_TRUE(campaignWritten());
    quorvantis::CampaignCheckpoint stored;
    // An assertion that stops the test, since comparing a record that was not loaded would say
    // nothing.
    ASSERT_EQ(quorvantis::CheckpointStatus::Loaded, quorvantis::readCampaignCheckpoint(m_state.m_campaign.m_path, stored));
    EXPECT_EQ(campaign, stored);

    // The loading screen, without its picture (none in the data folder).
    EXPECT_EQ(quorvantis::GAME_STATE_LOADING_SCREEN, m_state.m_gameState);
    EXPECT_STREQ("Second World - Second Arena", m_state.m_levelTitle.getData());
    EXPECT_EQ(2, m_state.m_loadScreenWorld);
    EXPECT_FALSE(m_state.m_loaderScreen.isLoaded());
    EXPECT_EQ(0, m_state.m_activeMenu);
    EXPECT_EQ(0, m_state.m_deployReady);
}

TEST_F(GameStatesFileTest, TheCurrentLevelAgainIsNotSaved)
{
    // Already the level started below, so the checkpoint's current level does not change and no
    // file may appear.
    m_state.m_campaign.m_checkpoint.m_currentLevel = 1;
    // The flag must reach the title before startLevel clears it: the title has its retry line, yet
    // the flag is 0 afterwards.
    m_state.m_restartRequested = 1;
    quorvantis::startLevel(m_state, 1);
    EXPECT_FALSE(campaignWritten());
    EXPECT_STREQ("First World - First Arena\nRetry arena", m_state.m_levelTitle.getData());
    EXPECT_EQ(0, m_state.m_restartRequested);
    EXPECT_EQ(75u, m_state.m_pickups.m_health);
}

TEST_F(GameStatesFileTest, DeployWaitsForItsScreenAndEnterOrSpace)
{
    m_state.m_gameState = quorvantis::GAME_STATE_DEPLOY;
    m_state.m_activeMenu = 0;
    // Differs from the 0 passed to runStateWork, so the last check shows that the new state's
    // start time is taken from the play clock.
    m_state.m_playClock = 1234;
    m_state.m_keyPressed[quorvantis::TRACKED_KEY_SPACE] = 1;
    quorvantis::runStateWork(m_state, 0);
    EXPECT_EQ(quorvantis::GAME_STATE_DEPLOY, m_state.m_gameState);  // not presented yet
    m_state.m_deployReady = 1;
    // Now the other half is missing: the screen is ready but no key is down, so the state must
    // stay.
    m_state.m_keyPressed[quorvantis::TRACKED_KEY_SPACE] = 0;
    quorvantis::runStateWork(m_state, 0);
    EXPECT_EQ(quorvantis::GAME_STATE_DEPLOY, m_state.m_gameState);
    m_state.m_keyPressed[quorvantis::TRACKED_KEY_ENTER] = 1;
    quorvantis::runStateWork(m_state, 0);
    EXPECT_EQ(quorvantis::GAME_STATE_LEVEL_FADE_IN, m_state.m_gameState);
    EXPECT_EQ(1234, m_state.m_stateStartTime);
}

TEST_F(GameStatesFileTest, TheEndScreenLeavesOnAClickAKeyOrAfterAHundredSeconds)
{
    struct Case {
        const char* m_name;
        bool m_click;
        bool m_key;
        int64_t m_now;
        bool m_leaves;
    };
    // Times are in nanoseconds. The first case stops one short of 100 s and the last is exactly
    // 100 s, so the limit itself already leaves.
    const Case cases[] = {
        {"waiting", false, false, 99999999999LL, false},
        {"a click", true, false, 1, true},
        {"a key", false, true, 1, true},
        {"100 s", false, false, 100000000000LL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Each case needs its own state, because leaving resets the level, the pickups and the
        // map.
        GameState state;
        state.m_gameState = quorvantis::GAME_STATE_CAMPAIGN_COMPLETE;
        state.m_activeMenu = 0;
        // This and the next three values differ from what a reset gives, so the checks below can
        // tell a reset from untouched state.
        state.m_levelNumber = 20;
        state.m_pickups.m_health = 12;
        state.m_minimapVisible = 1;
        state.m_exploredCells[0] = 32;
        state.m_clickedThisFrame = c.m_click;
        state.m_anyKeyThisFrame = c.m_key;
        quorvantis::runStateWork(state, c.m_now);
        if (c.m_leaves) {
            EXPECT_EQ(quorvantis::GAME_STATE_TITLE, state.m_gameState);
            EXPECT_EQ(1, state.m_activeMenu);
            EXPECT_EQ(1, state.m_levelNumber);
            EXPECT_EQ(75u, state.m_pickups.m_health);
            EXPECT_EQ(0, state.m_minimapVisible);
            EXPECT_EQ(quorvantis::ExploredCells{}, state.m_exploredCells);
        } else {
            // Keys held into the end screen count again once up at two
            // state works (no display: none is held); a repeat press
            // handled between them keeps its key held one frame more.
            state.m_endScreenHeldKeys = 5;
            quorvantis::runStateWork(state, c.m_now);
            // 5 is bits 0 and 2. The first state work that finds them up only notes it, so both
            // still count as held.
            EXPECT_EQ(5u, state.m_endScreenHeldKeys);
            quorvantis::onKeyDown(state, 38);  // Up, bit 0
            quorvantis::runStateWork(state, c.m_now);
            // The press took back bit 0's first sighting, so only bit 2 has been up twice: 5
            // becomes 1.
            EXPECT_EQ(1u, state.m_endScreenHeldKeys);
            // A press of a key still counted as held must not register, or the key held on entry
            // would close the screen.
            EXPECT_FALSE(state.m_input.m_anyKeyPressed);
            quorvantis::runStateWork(state, c.m_now);
            EXPECT_EQ(0u, state.m_endScreenHeldKeys);
            EXPECT_EQ(0u, state.m_endScreenUpKeys);
            quorvantis::onKeyDown(state, 38);
            EXPECT_TRUE(state.m_input.m_anyKeyPressed);
            // The fresh press has registered, but no state work has run since, so the screen still
            // stands.
            EXPECT_EQ(quorvantis::GAME_STATE_CAMPAIGN_COMPLETE, state.m_gameState);
            EXPECT_EQ(12u, state.m_pickups.m_health);
        }
    }
}

// The level exit after its one-second fade: the next level saved with the
// carried state, a retry from the level's start record, and after level 20
// the campaign's end (no ending picture: the text screen).
TEST_F(GameStatesFileTest, TheLevelExitAdvancesRetriesOrEndsTheCampaign)
{
    m_state.m_gameState = quorvantis::GAME_STATE_LEVEL_EXIT;
    m_state.m_levelNumber = 3;
    m_state.m_stateStartTime = 0;
    // One nanosecond short of the second counted from m_stateStartTime. The fade runs on the play
    // clock; the time passed to runStateWork is 0 both before and after it ends.
    m_state.m_playClock = 999999999;
    m_state.m_pickups.m_health = 61;
    m_state.m_pickups.m_credits = 250;
    quorvantis::runStateWork(m_state, 0);
    EXPECT_EQ(quorvantis::GAME_STATE_LEVEL_EXIT, m_state.m_gameState) << "still fading";

    m_state.m_playClock = 1000000000;
    quorvantis::runStateWork(m_state, 0);
    EXPECT_EQ(quorvantis::GAME_STATE_LOADING_SCREEN, m_state.m_gameState);
    EXPECT_EQ(4, m_state.m_levelNumber);
    // A reference, so the checks after the later exits read the same checkpoint as it then stands.
    const quorvantis::CampaignCheckpoint& campaign = m_state.m_campaign.m_checkpoint;
    EXPECT_EQ(4u, campaign.m_currentLevel);
    EXPECT_EQ(4u, campaign.m_highestUnlockedLevel);
    // Index 3 is level 4, the level being entered; its record takes the health and credits carried
    // out of level 3.
    EXPECT_EQ(4u, campaign.m_levels[3].m_level);
    EXPECT_EQ(61u, campaign.m_levels[3].m_health);
    EXPECT_EQ(250u, campaign.m_levels[3].m_credits);
    EXPECT_TRUE(campaignWritten());

    m_state.m_gameState = quorvantis::GAME_STATE_LEVEL_EXIT;
    m_state.m_restartRequested = 1;
    // Unlike the 61 in the checkpoint's record for level 4, so a health of 40 afterwards can only
    // come from m_levelStartRecord.
    m_state.m_levelStartRecord.m_health = 40;
    m_state.m_levelStartRecord.m_energy = 900;
    m_state.m_pickups.m_health = 0;
    quorvantis::runStateWork(m_state, 0);
    EXPECT_EQ(4, m_state.m_levelNumber);
    EXPECT_EQ(40u, m_state.m_pickups.m_health);
    EXPECT_EQ(900u, m_state.m_pickups.m_energy);
    EXPECT_STREQ("First World - Fourth Arena\nRetry arena", m_state.m_levelTitle.getData());
    EXPECT_EQ(0, m_state.m_restartRequested);

    m_state.m_gameState = quorvantis::GAME_STATE_LEVEL_EXIT;
    // The retry above has cleared m_restartRequested; were it still set, this exit would ask for
    // level 20 again instead of the end.
    m_state.m_levelNumber = 20;
    quorvantis::runStateWork(m_state, 77);
    EXPECT_EQ(quorvantis::GAME_STATE_CAMPAIGN_COMPLETE, m_state.m_gameState);
    // The end screen's start is the time passed in, not the play clock, which still reads
    // 1000000000.
    EXPECT_EQ(77, m_state.m_endScreenStart);
    EXPECT_EQ(1, campaign.m_campaignComplete);
    EXPECT_EQ(0u, campaign.m_currentLevel);
    EXPECT_FALSE(m_state.m_endScreenImage.isLoaded());
}

}  // namespace test_game_states
