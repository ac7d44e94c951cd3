// The game's sound effects through an audio context on OpenAL's null
// driver: the fading of combat sounds, single playbacks deleted once they
// stop, loops kept, and the one music playback.
#include <gtest/gtest.h>

#include <string>

#include "game/sound/quorvantis_sound_effects.h"
#include "game/vek_test_game_audio.h"

namespace test_sound_effects {

using quorvantis::getGameAudio;
using vek::Vector3;

namespace {

// Combat sound 21 plays row 22, "sht2.ogg" at 48/64.
constexpr uint32_t kSound = 21;
// This is 0.75. The volumes expected below are this times the gain or attenuation times 0.5, for
// example 0.75 * 62/64 * 0.5 = 0.363.
constexpr float kRowVolume = 48.0f / 64.0f;

}  // namespace

TEST(SoundEffectsTest, CombatSoundsFadeWithTheSquaredHorizontalDistance)
{
    struct Case {
        float squaredDistance;
        float attenuation;
    };
    // Up to 8 the volume is full; beyond, each whole 8 of squared distance takes off 1/64. So 8.5
    // gives 63/64, 511.9 gives 64 - 63 = 1/64, and 600 gives 64 - 75 = -11/64: the result is not
    // held at 0, and callers have to treat negative values as silence.
    const Case cases[] = {{0.0f, 1.0f},          {4.0f, 1.0f},           {8.0f, 1.0f},  {8.5f, 63.0f / 64.0f},
                          {16.0f, 62.0f / 64.0f}, {511.9f, 1.0f / 64.0f}, {512.0f, 0.0f}, {600.0f, -11.0f / 64.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(quorvantis::computeCombatAttenuation(c.squaredDistance), c.attenuation) << c.squaredDistance;
    }

    // Played: the playback between two probes has the faded volume; not
    // played: the probes' ids follow each other.
    vek_test::GameAudioSetup setup;
    // The table is indexed by row, one above the sound's number.
    getGameAudio().m_combatSounds[kSound + 1] = setup.toneSound(22050);
    struct Play {
        Vector3<float> listener;
        Vector3<float> source;
        float attenuation;
    };
    // Height must not count: the second source is 50 above the listener and still at full volume,
    // and the third has a squared distance of 16, not 25. The last is 16 away on both x and z, 512
    // in all, which is silent.
    const Play plays[] = {
        {Vector3<float>(0, 0, 0), Vector3<float>(2, 0, 0), 1.0f},
        {Vector3<float>(1, 0, 1), Vector3<float>(1, 50, 1), 1.0f},
        {Vector3<float>(0, 0, 0), Vector3<float>(0, 3, 4), 62.0f / 64.0f},
        {Vector3<float>(3, 0, 0), Vector3<float>(-13, 7, 16), 0.0f},
    };
    for (const Play& play : plays) {
        // The probes loop, so they do not stop and get deleted by themselves while the ids are
        // compared.
        const uint32_t first = quorvantis::playCombatSound(kSound, true, 1.0f);
        ASSERT_NE(first, 0u);
        quorvantis::playCombatSoundAt(kSound, play.listener, play.source);
        const uint32_t last = quorvantis::playCombatSound(kSound, true, 1.0f);
        if (play.attenuation > 0.0f) {
            ASSERT_EQ(last, first + 2);
            EXPECT_FLOAT_EQ(setup.context()->getSoundPlaybackVolume(first + 1), kRowVolume * play.attenuation * 0.5f);
            EXPECT_FALSE(setup.context()->getSoundPlaybackLoop(first + 1));
            setup.context()->deleteSoundPlayback(first + 1);
        } else {
            EXPECT_EQ(last, first + 1);
        }
        setup.context()->deleteSoundPlayback(first);
        setup.context()->deleteSoundPlayback(last);
    }
    EXPECT_FLOAT_EQ(setup.context()->getSoundPlaybackVolume(quorvantis::playCombatSound(kSound, true, 0.25f)),
                    kRowVolume * 0.25f * 0.5f);
    // No gain, no sound, a number past the table, no context: nothing.
    EXPECT_EQ(quorvantis::playCombatSound(kSound, false, 0.0f), 0u);
    // Row 23 is within the table but holds no sound here.
    EXPECT_EQ(quorvantis::playCombatSound(kSound + 1, false, 1.0f), 0u);
    EXPECT_EQ(quorvantis::playCombatSound(31, false, 1.0f), 0u);
    // Just the shared pointer is cleared; the setup keeps its own context for the cleanup in its
    // destructor.
    getGameAudio().m_audioContext = nullptr;
    EXPECT_EQ(quorvantis::playCombatSound(kSound, false, 1.0f), 0u);
    quorvantis::playSoundEffect(0);
    quorvantis::playMusic(getGameAudio().m_combatSounds[kSound + 1], true);
    EXPECT_EQ(getGameAudio().m_musicPlayback, 0u);
}

TEST(SoundEffectsTest, SinglePlaybacksAreDeletedWhenTheyStopAndLoopsStay)
{
    vek_test::GameAudioSetup setup;
    getGameAudio().m_combatSounds[kSound + 1] = setup.toneSound(1100);  // 50 ms
    getGameAudio().m_soundEffects[quorvantis::SOUND_EFFECT_DOOR_UP] = setup.toneSound(1100);
    const uint32_t loop = quorvantis::playCombatSound(kSound, true, 1.0f);
    const uint32_t single = quorvantis::playCombatSound(kSound, false, 1.0f);
    // Of these two calls one makes a sound: the three sources counted below are the loop, the
    // single playback and one door sound. The count has to come within the 50 ms that the short
    // tones last.
    quorvantis::onLevelSound(1);
    quorvantis::onLevelSound(7);
    ASSERT_NE(single, 0u);
    EXPECT_EQ(vek_test::liveOpenALSources().size(), 3u);
    // The single playbacks go; the loop plays on.
    EXPECT_TRUE(vek_test::waitUntil([] { return vek_test::liveOpenALSources().size() == 1; }));
    EXPECT_EQ(setup.context()->getSoundPlaybackState(loop), vek::VEK_SOUND_PLAYBACK_STATE_PLAYING);
    // False means that the id is already gone, so the playback was deleted when it stopped and not
    // merely silenced.
    EXPECT_FALSE(setup.context()->deleteSoundPlayback(single));
    EXPECT_TRUE(setup.context()->deleteSoundPlayback(loop));
    // A playing playback is not deleted; a null context is ignored.
    const uint32_t playing = quorvantis::playCombatSound(kSound, true, 1.0f);
    // The callback is called directly with a playback that is still playing. That the deletion
    // below succeeds shows that neither call removed it.
    quorvantis::onPlaybackState(setup.context(), getGameAudio().m_soundEffectsSlot, playing);
    quorvantis::onPlaybackState(nullptr, getGameAudio().m_soundEffectsSlot, playing);
    EXPECT_TRUE(setup.context()->deleteSoundPlayback(playing));
}

TEST(SoundEffectsTest, ANewTrackReplacesTheMusic)
{
    vek_test::GameAudioSetup setup;
    // The test owns both tracks and playMusic gets plain pointers. Declared after the setup, the
    // tracks are released before it, by which time the music has been stopped.
    vek_test::Owned<vek::IDeviceSound> title(setup.toneSound(22050));
    vek_test::Owned<vek::IDeviceSound> level(setup.toneSound(22050));
    quorvantis::playMusic(title.get(), true);
    const uint32_t first = getGameAudio().m_musicPlayback;
    ASSERT_NE(first, 0u);
    EXPECT_FLOAT_EQ(setup.context()->getSoundPlaybackVolume(first), 0.4f);
    EXPECT_TRUE(setup.context()->getSoundPlaybackLoop(first));
    quorvantis::playMusic(level.get(), false);
    const uint32_t second = getGameAudio().m_musicPlayback;
    EXPECT_NE(second, first);
    EXPECT_FALSE(setup.context()->getSoundPlaybackLoop(second));
    // Starting the second track has already deleted the first playback, so its id is unknown here.
    EXPECT_FALSE(setup.context()->deleteSoundPlayback(first));
    // A null track stops the music without starting another and sets the stored id back to 0.
    quorvantis::playMusic(nullptr, true);
    EXPECT_EQ(getGameAudio().m_musicPlayback, 0u);
    EXPECT_FALSE(setup.context()->deleteSoundPlayback(second));
    // The device's event thread deletes the stopped sources.
    EXPECT_TRUE(vek_test::waitUntil([] { return vek_test::liveOpenALSources().empty(); }));
}

}  // namespace test_sound_effects
