// Writes the seeds of the game-files fuzz target (fuzz/fuzz_game_files.h)
// when VEK_FUZZ_CORPUS names the fuzz corpus folder (vek_test_fuzz_corpus.h):
// settings files as the menus write them, checkpoints as the game saves
// them (the signed kind without its digest), two of the generator's pickup
// models, its enemy model and the small fallback enemy model (each the
// payload of its vbf container). Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../fuzz/fuzz_game_files.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/persistence/quorvantis_checkpoint.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "tools/enemies/quorvantis_enemy_model_writer.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_test_fuzz_seeds.h"

namespace test_game_files_fuzz_seeds {

using namespace vek_fuzz;

// Every seed is a file made of one or two selector bytes followed by the content of one game file.
// The test asks for the corpus folder first and stops there when it is empty; after that it makes
// settings, checkpoints and models in turn and hands each to the writer as a plain byte vector.
// The campaign helpers alter a fresh campaign in memory, so the game's own encoder lays out the
// bytes. Two trimming helpers cut the digest from the end of a checkpoint and the container header
// from the front of a model.
void writeSeed(const std::string& p_folder, const std::string& p_name, std::vector<uint8_t> p_prefix,
               const std::vector<uint8_t>& p_content)
{
    // The prefix is this function's own copy, so it can grow in place into the whole file: a
    // two-byte prefix and 100 bytes of content give 102 bytes.
    p_prefix.insert(p_prefix.end(), p_content.begin(), p_content.end());
    vek_test::writeFile(p_folder + "/" + p_name, p_prefix);
}

// Level n lies at index n - 1. Levels 3 and 4 keep what the fresh campaign holds for them,
// although the highest unlocked level is 5.
quorvantis::CampaignCheckpoint levelsOneTwoAndFive()
{
    quorvantis::CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    checkpoint.m_highestUnlockedLevel = 5;
    checkpoint.m_currentLevel = 2;
    for (uint32_t level : {2u, 5u}) {
        quorvantis::LevelStartState& state = checkpoint.m_levels[level - 1];
        // The copy has to come before the assignments below, which it would otherwise overwrite.
        // It also brings level 1's number along, so m_level must be set again.
        state = checkpoint.m_levels[0];
        state.m_level = level;
        // Level 2 gets 500 credits and a score of 2000, level 5 gets 1250 and 5000, so the two
        // records differ in more than their number.
        state.m_credits = 250 * level;
        state.m_score = 1000 * level;
        // 0x13 has bits 0, 1 and 4 set, so the one bit of the boosted mask below, 0x10, is also in
        // the owned mask.
        state.m_ownedWeapons = 0x13;
        state.m_selectedWeapon = 4;
        state.m_boostedWeapons = 0x10;
    }
    return checkpoint;
}

quorvantis::CampaignCheckpoint completeCampaign()
{
    quorvantis::CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    checkpoint.m_highestUnlockedLevel = 20;
    checkpoint.m_campaignComplete = 1;
    // Starts at 2 because index 0 is the source of the copies; the last pass fills index 19.
    for (uint32_t level = 2; level <= 20; ++level) {
        checkpoint.m_levels[level - 1] = checkpoint.m_levels[0];
        checkpoint.m_levels[level - 1].m_level = level;
    }
    return checkpoint;
}

// The digest is taken to be the last kCheckpointDigestSize bytes. The input must be at least that
// long, since the unsigned subtraction would wrap; both callers pass a whole encoded checkpoint.
std::vector<uint8_t> withoutDigest(std::vector<uint8_t> p_file)
{
    p_file.resize(p_file.size() - quorvantis::kCheckpointDigestSize);
    return p_file;
}

std::vector<uint8_t> vbfPayload(const std::vector<uint8_t>& p_file)
{
    // An ASSERT macro returns without a value and so does not compile in a function that returns a
    // vector; hence EXPECT.
    EXPECT_GT(p_file.size(), VEK_CONTAINER_HEADER_SIZE);
    EXPECT_EQ(0, std::memcmp(p_file.data(), VEK_VBF_CONTAINER_IDENTIFIER, 16));
    return std::vector<uint8_t>(p_file.begin() + VEK_CONTAINER_HEADER_SIZE, p_file.end());
}

std::vector<uint8_t> textBytes(const vek::String& p_text)
{
    // The length comes from the string itself, so the seed holds exactly getLength() bytes.
    return std::vector<uint8_t>(p_text.getData(), p_text.getData() + p_text.getLength());
}

TEST(GameFilesFuzzSeeds, WritesTheSeeds)
{
    const std::string folder = vek_test::fuzzCorpusFolder("fuzz_game_files");
    if (folder.empty()) {
        // GTEST_SKIP returns from the test, so nothing below runs without a folder.
        GTEST_SKIP() << "VEK_FUZZ_CORPUS is not set";
    }
    vek_test::GraphicsSetup setup;
    quorvantis::GameSettings windowed;
    windowed.m_fullscreen = 0;
    windowed.m_width = 1920;
    windowed.m_height = 1080;
    // Three different volumes keep the fields apart in the written text.
    windowed.m_masterVolume = 80;
    windowed.m_soundsVolume = 60;
    windowed.m_musicVolume = 40;
    writeSeed(folder, "settings_windowed", {GAME_FILE_SETTINGS}, textBytes(quorvantis::formatSettingsText(windowed)));
    writeSeed(folder, "settings_default", {GAME_FILE_SETTINGS},
              textBytes(quorvantis::formatSettingsText(quorvantis::GameSettings())));

    writeSeed(folder, "checkpoint_fresh", {GAME_FILE_CHECKPOINT},
              quorvantis::encodeCampaignCheckpoint(quorvantis::makeFreshCampaign()));
    writeSeed(folder, "checkpoint_levels_1_2_5", {GAME_FILE_CHECKPOINT},
              quorvantis::encodeCampaignCheckpoint(levelsOneTwoAndFive()));
    // The same campaign as the seed before it, under another selector byte and shorter by the
    // digest.
    writeSeed(folder, "signed_checkpoint_levels_1_2_5", {GAME_FILE_SIGNED_CHECKPOINT},
              withoutDigest(quorvantis::encodeCampaignCheckpoint(levelsOneTwoAndFive())));
    writeSeed(folder, "signed_checkpoint_complete", {GAME_FILE_SIGNED_CHECKPOINT},
              withoutDigest(quorvantis::encodeCampaignCheckpoint(completeCampaign())));

    const std::string data = vek_test::gameDemoData() + "/gfx/";
    for (const char* name : {"credits", "shields"}) {
        const std::vector<uint8_t> model = vek_test::readFile(data + "pickups/" + name + ".v3d");
        // Ends the test before an empty vector can reach vbfPayload.
        ASSERT_FALSE(model.empty()) << name;
        writeSeed(folder, std::string("pickup_") + name, {GAME_FILE_PICKUP_MODEL}, vbfPayload(model));
    }
    const std::vector<uint8_t> spider = vek_test::readFile(data + "enemies/SPID.v3d");
    ASSERT_FALSE(spider.empty());
    // Enemy models carry a second prefix byte, the model slot, which therefore has to fit in eight
    // bits.
    writeSeed(folder, "enemy_SPID", {GAME_FILE_ENEMY_MODEL, uint8_t(EnemyEncounter::MODEL_SLOT_SPID)},
              vbfPayload(spider));
    vek_test::TemporaryDirectory directory;
    // The writer gets a root folder, and the model is read back from gfx/pickups below it, not
    // from gfx/enemies as the SPID model is.
    ASSERT_TRUE(quorvantis_tools::saveFallbackEnemyModel(directory.path()));
    writeSeed(folder, "enemy_Enemy01", {GAME_FILE_ENEMY_MODEL, uint8_t(EnemyEncounter::MODEL_SLOT_ENEMY01)},
              vbfPayload(vek_test::readFile(directory.path() + "/gfx/pickups/Enemy01.v3d")));
}

}  // namespace test_game_files_fuzz_seeds
