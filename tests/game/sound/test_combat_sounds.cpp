// Loading of the optional combat sounds from the two sound folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/sound/quorvantis_combat_sounds.h"
#include "game/sound/quorvantis_game_audio.h"
#include "game/vek_test_game_audio.h"
#include "game/vek_test_game_setup.h"

namespace test_combat_sounds {

using quorvantis::getGameAudio;

TEST(CombatSoundsTest, LoadsFromEitherFolderAndCountsTheRest)
{
    vek_test::GameAudioSetup setup;
    vek_test::TemporaryDirectory resources;
    ASSERT_EQ(mkdir(resources.file("sfx").c_str(), 0700), 0);
    const std::string sounds = resources.file("sfx/sounds/");
    const std::string amiga = resources.file("sfx/amiga/");
    ASSERT_EQ(mkdir(sounds.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(amiga.c_str(), 0700), 0);
    // walk (2) in the sounds folder, term (3) only in the other one; aln1
    // (4) broken in the sounds folder, so its good copy is never tried;
    // exp4 too short for the loop (29) in the sounds folder, long enough in
    // the other one, and a plain sound (25) from the first.
    ASSERT_TRUE(vek_test::writeOggTone(sounds + "walk.ogg", 2205));
    ASSERT_TRUE(vek_test::writeOggTone(amiga + "term.ogg", 2205));
    vek_test::writeFile(sounds + "aln1.ogg", vek_test::bytesOf("not an ogg file"));
    ASSERT_TRUE(vek_test::writeOggTone(amiga + "aln1.ogg", 2205));
    ASSERT_TRUE(vek_test::writeOggTone(sounds + "exp4.ogg", 11025));
    ASSERT_TRUE(vek_test::writeOggTone(amiga + "exp4.ogg", 28000));

    loadNewCombatSounds(vek::String(resources.directory().c_str()));
    const quorvantis::GameAudio& audio = getGameAudio();
    for (uint32_t index = 0; index < quorvantis::kCombatSoundCount; ++index) {
        const bool loaded = index == 2 || index == 3 || index == 25 || index == 29;
        EXPECT_EQ(audio.m_combatSounds[index] != nullptr, loaded) << index;
    }
    EXPECT_EQ(vek_test::framesOf(audio.m_combatSounds[25]), 11025u);
    EXPECT_EQ(vek_test::framesOf(audio.m_combatSounds[29]), 22050u * 36 / 100);
    EXPECT_EQ(setup.count("26 optional Quorvantis combat sounds unavailable"), 1u);
    EXPECT_EQ(setup.count("loadNewCombatSounds(const vek::String &)") + setup.count("loadNewCombatSounds(const vek::String&)"),
              setup.count("combat sounds unavailable"));
}

}  // namespace test_combat_sounds
