// The autosave and the new campaign on the campaign state of the frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_campaign_state.h"
#include "game/persistence/quorvantis_checkpoint_key.h"
#include "game/vek_test_game_setup.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_ordinary_user.h"

namespace test_campaign_state {

using quorvantis::CampaignState;
using quorvantis::CheckpointStatus;
using vek_test::TemporaryDirectory;

namespace {

// The part of the log message that the tests count; one failed save must add exactly one.
constexpr const char* kWarning = "Unable to write the Quorvantis campaign checkpoint";

// A campaign that reached level 12.
CampaignState advancedCampaign(const std::string& p_path)
{
    CampaignState state;
    state.m_path = vek::String(p_path.c_str());
    // Level n sits in slot n - 1, and its sixth value is n * 100 (100 in slot 0, 1200 in slot 11),
    // so the filled slots differ from one another.
    for (uint32_t level = 1; level <= 12; ++level) {
        state.m_checkpoint.m_levels[level - 1] = quorvantis::LevelStartState{level, 90, 40, 2000, 500, level * 100, 7, 2, 2};
    }
    state.m_checkpoint.m_highestUnlockedLevel = 12;
    state.m_checkpoint.m_currentLevel = 12;
    // A status other than Loaded, so that the tests can see a save or a new game change it.
    state.m_status = CheckpointStatus::Damaged;
    return state;
}

}  // namespace

TEST(CampaignStateTest, ASaveWritesTheCheckpointOrReportsItsFailure)
{
    vek_test::CoreSetup setup(false);
    // The key variable is removed for the test, so a key set in the caller's environment cannot
    // change the digests.
    vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::nullopt);
    TemporaryDirectory directory;
    const std::string path = directory.file("campaign.sav");

    // No user data directory: the notice and the warning; the status is 1 all the same.
    CampaignState state = advancedCampaign("");
    // The copy shows that a failed save leaves the campaign in memory as it was, and it gives the
    // bytes expected from the next save.
    const quorvantis::CampaignCheckpoint before = state.m_checkpoint;
    quorvantis::saveCampaign(state);
    EXPECT_EQ(state.m_notice, quorvantis::kAutosaveFailedNotice);
    EXPECT_EQ(state.m_status, CheckpointStatus::Loaded);
    EXPECT_EQ(state.m_checkpoint, before);
    EXPECT_EQ(setup.countInLog(kWarning), 1u);

    state.m_path = vek::String(path.c_str());
    quorvantis::saveCampaign(state);
    // A successful save takes back the notice left by the failed one above.
    EXPECT_TRUE(state.m_notice.isEmpty());
    EXPECT_EQ(vek_test::readFile(path), quorvantis::encodeCampaignCheckpoint(before));
    EXPECT_EQ(setup.countInLog(kWarning), 1u);

    // In a folder that takes no files two saves give the one notice; once
    // the folder takes files again the next save clears it.
    const int status = vek_test::runAsOrdinaryUser(directory.path(), [&]() {
        // Without write permission on the folder no temporary file can be created beside the save.
        // This runs as an ordinary user because permission bits do not stop root; 10 tells a
        // failed preparation from 11, a wrong notice.
        if (chmod(directory.path().c_str(), 0555) != 0) {
            return 10;
        }
        quorvantis::saveCampaign(state);
        quorvantis::saveCampaign(state);
        // Comparing with the whole text shows that the second failure did not append a second
        // notice to the first.
        const bool noticed = state.m_notice == quorvantis::kAutosaveFailedNotice;
        chmod(directory.path().c_str(), 0700);
        quorvantis::saveCampaign(state);
        return noticed && state.m_notice.isEmpty() ? 0 : 11;
    });
    EXPECT_EQ(status, 0);
}

TEST(CampaignStateTest, ANewGameSavesTheFreshCampaignAtLevelOne)
{
    vek_test::CoreSetup setup(false);
    vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::nullopt);
    TemporaryDirectory directory;
    const std::string path = directory.file("campaign.sav");
    CampaignState state = advancedCampaign(path);
    // Any start value other than 1 will do: it shows that the call itself sets the pending level.
    uint32_t pendingLevel = 9;
    quorvantis::startNewGame(state, pendingLevel);

    EXPECT_EQ(pendingLevel, 1u);
    quorvantis::CampaignCheckpoint expected = quorvantis::makeFreshCampaign();
    expected.m_currentLevel = 1;
    EXPECT_EQ(state.m_checkpoint, expected);
    EXPECT_EQ(state.m_checkpoint.m_levels[0], (quorvantis::LevelStartState{1, 75, 75, 1000, 0, 0, 1, 0, 0}));
    EXPECT_EQ(state.m_checkpoint.m_highestUnlockedLevel, 1u);
    // The old campaign had filled the slots of levels 2 to 12, so this finds records left over
    // from it.
    for (uint32_t slot = 1; slot < quorvantis::kCampaignLevelCount; ++slot) {
        EXPECT_EQ(state.m_checkpoint.m_levels[slot], quorvantis::LevelStartState()) << slot;
    }
    EXPECT_EQ(state.m_status, CheckpointStatus::Loaded);
    const std::vector<uint8_t> written = vek_test::readFile(path);
    // One record: 20 bytes of header, 36 for nine 32-bit values and 20 for the digest make 76.
    EXPECT_EQ(written.size(), 76u);
    quorvantis::CampaignCheckpoint read;
    EXPECT_EQ(quorvantis::readCampaignCheckpoint(vek::String(path.c_str()), read), CheckpointStatus::Loaded);
    EXPECT_EQ(read, expected);
}

}  // namespace test_campaign_state
