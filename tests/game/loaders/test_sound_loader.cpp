// Device sounds from audio files: Ogg Vorbis and WAV on OpenAL's null
// driver, a warning for a missing file, the end of the process for an
// import of the wrong class.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "game/loaders/quorvantis_sound_loader.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/vek_test_game_audio.h"

namespace test_sound_loader {

using vek_test::Owned;

TEST(SoundLoaderTest, LoadsOggAndWavFilesAndWarnsForAMissingOne)
{
    vek_test::GameAudioSetup setup;
    vek_test::TemporaryDirectory directory;
    const std::string missing = directory.file("missing.ogg");
    EXPECT_EQ(createDeviceSoundFromFile(setup.context(), vek::String(missing.c_str())), nullptr);
    // The same count is taken again at the end of the test and must still be 1, so loading the two
    // good files may add no warning.
    EXPECT_EQ(setup.count("WARN  Quorvantis"), 1u);
    EXPECT_EQ(setup.count("Unable to load audio track from: " + missing + ". File doesn't exist or corrupted"), 1u);

    const std::string ogg = directory.file("tone.ogg");
    ASSERT_TRUE(vek_test::writeOggTone(ogg, 4410));
    const std::string wav = directory.file("tone.wav");
    // The two channels carry the same ramp 1000 apart: frame 0 is -10000 on channel 0 and -9000 on
    // channel 1. The remainder keeps the samples from -10000 to 9999, which fits 16 bits.
    vek_test::writeWav(wav, 11025, 2, 16, 1500, [](uint64_t p_frame, uint32_t p_channel) {
        return int32_t((p_frame * 37 + p_channel * 1000) % 20000) - 10000;
    });
    struct Case {
        std::string path;
        uint64_t frames;
        uint32_t channels;
    };
    for (const Case& c : {Case{ogg, 4410, 1}, Case{wav, 1500, 2}}) {
        Owned<vek::IDeviceSound> sound(createDeviceSoundFromFile(setup.context(), vek::String(c.path.c_str())));
        ASSERT_NE(sound.get(), nullptr) << c.path << setup.logText();
        EXPECT_EQ(vek_test::framesOf(sound.get()), c.frames) << c.path;
        EXPECT_EQ(sound->getSound(0)->getNumOfChannels(), c.channels) << c.path;
        // A count of 0 stands for a single owner, so a loader that kept its own hold on the track
        // would show up here as a higher number.
        EXPECT_EQ(sound->getSound(0)->getReferenceCount(), 0u) << "only the device sound holds it";
        const uint32_t playback = setup.context()->createSoundPlaybackForDeviceSpeakers(
            1, sound.get(), 0.5f, 1.0f, 1, 0, 0, vek::Vector3<float>(0.0f, 0.0f, 0.0f), vek::AudioChannelTypeEnum(0),
            vek::AudioChannelTypeEnum(0), nullptr, nullptr);
        EXPECT_NE(playback, 0u) << c.path;
        // The playback goes first, while its sound is still held; the Owned holder gives up the
        // sound at the end of the pass.
        setup.context()->deleteSoundPlayback(playback);
    }
    EXPECT_EQ(setup.count("WARN  Quorvantis"), 1u);
}

TEST(SoundLoaderDeathTest, AnImportedObjectOfAnotherClassEndsTheProcess)
{
    // The import hands back an XML parser, so the class check must fail, and the null context is
    // enough because the process has to end at that check. In the child, standard output is joined
    // to standard error, the stream that the death test matches.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::CoreSetup setup(true, false);
            vek_test::importWrongObjectsFor(vek::IAudioTrack::getClassGUIDStatic());
            createDeviceSoundFromFile(nullptr, vek::String("sound.qvx"));
        },
        testing::ExitedWithCode(1),
        "createDeviceSoundFromFile.*assert\\(audioTrackObject->findClassGUID\\(vek::IAudioTrack::getClassGUIDStatic\\(\\)\\)\\)");
}

}  // namespace test_sound_loader
