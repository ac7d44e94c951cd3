// A sound effect played the way the game plays one, from an oggenc file to
// OpenAL Soft's null driver: the file imported as an audio track, made a
// sound, then a device sound through the audio context, played by an effect
// playback whose event function deletes it once it has stopped, on OpenAL's
// event thread. Afterwards nothing of it is left in the context, the device
// or OpenAL.
#include "vek_test_openal_playback_setup.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/serialization/vek_data_callbacks.h"

namespace test_openal_end_to_end {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kOggenc = "/usr/bin/oggenc";
const uint32_t kRate = 22050;
const uint64_t kFrames = 2205;

// A mono 16-bit PCM WAV file of a tone at half scale.
void writeToneWav(const std::string& p_path)
{
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint32_t p_value, int p_size) {
        for (int index = 0; index < p_size; ++index) {
            bytes.push_back(uint8_t(p_value >> (8 * index)));
        }
    };
    auto tag = [&bytes](const char* p_tag) { bytes.insert(bytes.end(), p_tag, p_tag + 4); };
    const uint32_t dataSize = uint32_t(kFrames * 2);
    tag("RIFF");
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    for (uint64_t frame = 0; frame < kFrames; ++frame) {
        const double value = 0.5 * std::sin(2.0 * M_PI * 440.0 * double(frame) / kRate);
        put(uint32_t(uint16_t(int16_t(std::lround(32767.0 * value)))), 2);
    }
    writeFile(p_path, bytes);
}

// What the game's event function saw, written on OpenAL's event thread.
struct EffectEvents {
    std::mutex m_mutex;
    std::vector<SoundPlaybackStateEnum> m_states;
    std::vector<std::thread::id> m_threads;
    std::vector<uint32_t> m_slots;
    std::atomic<uint32_t> m_deleted{0};
};
EffectEvents* g_endToEndEvents = nullptr;

// The game's event function for effects.
void deleteEffectWhenStopped(IAudioContext* p_context, uint32_t p_slotID, uint32_t p_playbackID)
{
    const SoundPlaybackStateEnum state = p_context->getSoundPlaybackState(p_playbackID);
    {
        std::lock_guard<std::mutex> lock(g_endToEndEvents->m_mutex);
        g_endToEndEvents->m_states.push_back(state);
        g_endToEndEvents->m_threads.push_back(std::this_thread::get_id());
        g_endToEndEvents->m_slots.push_back(p_slotID);
    }
    if (state == VEK_SOUND_PLAYBACK_STATE_STOPPED && p_context->deleteSoundPlayback(p_playbackID)) {
        g_endToEndEvents->m_deleted = p_playbackID;
    }
}

}  // namespace

TEST(OpenALEndToEnd, OggencEffectDeletedByItsEventFunctionLeavesNothing)
{
    if (!toolExists(kOggenc)) {
        GTEST_SKIP() << "needs " << kOggenc << " (scripts/install_dependencies.sh installs vorbis-tools)";
    }
    OpenALPlaybackSetup setup;
    TemporaryDirectory directory;
    const std::string wav = directory.file("effect.wav");
    const std::string ogg = directory.file("effect.ogg");
    writeToneWav(wav);
    const ToolResult encoded = runTool({kOggenc, "-Q", "-o", ogg, wav}, directory);
    ASSERT_EQ(0, encoded.m_status) << encoded.m_output;

    Owned<IAudioTrack> track(dynamic_cast<IAudioTrack*>(
        vek_importFromFile(IAudioTrack::getClassGUIDStatic(), VEK_VARIABLE_NONE, String(ogg.c_str()), String(""),
                           nullptr)));
    ASSERT_NE(nullptr, track.get()) << setup.logText();
    EXPECT_EQ(kRate, track->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_MODEL_MONO, track->getModel());
    Owned<ISound> sound(newSoundFromTrack(track.get()));
    ASSERT_NE(nullptr, sound.get());
    EXPECT_NEAR(double(kFrames), double(sound->getNumOfSamples()), 1.0);

    EffectEvents events;
    g_endToEndEvents = &events;
    {
        OpenALContext context;
        ASSERT_TRUE(context.m_initialized) << setup.logText();
        Owned<IDeviceSound> deviceSound(context->createDeviceSoundFromSystemResource(sound.get()));
        ASSERT_NE(nullptr, deviceSound.get()) << setup.logText();
        const uint32_t slot = context->createAudioRenderingSlot(1.0f, 1.0f);
        ASSERT_NE(0u, slot);

        const uint32_t playback = context->createSoundPlaybackForDeviceSpeakers(
            slot, deviceSound.get(), 0.5f, 1.0f, 1, 0, 0, Vector3<float>(0.0f, 0.0f, 0.0f), VEK_AUDIO_CHANNEL_TYPE_NONE,
            VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, &deleteEffectWhenStopped);
        ASSERT_NE(0u, playback) << setup.logText();
        // A mono sound plays through one source, the device's first.
        EXPECT_EQ(0.5f, context.device()->getSoundSourceVolume(1));
        EXPECT_EQ(1u, liveOpenALSources().size());

        ASSERT_TRUE(waitUntil([&events, playback]() { return events.m_deleted == playback; }))
            << "the playback was not deleted within the deadline\n" << setup.logText();
        {
            std::lock_guard<std::mutex> lock(events.m_mutex);
            ASSERT_FALSE(events.m_states.empty());
            EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_STOPPED, events.m_states.back());
            for (size_t index = 0; index < events.m_threads.size(); ++index) {
                EXPECT_NE(std::this_thread::get_id(), events.m_threads[index]) << index;
                EXPECT_EQ(slot, events.m_slots[index]) << index;
            }
        }

        // The context: the playback is in neither map (a slot still holding
        // it would delete its source again, and fail).
        EXPECT_EQ(0, context->deleteSoundPlayback(playback));
        EXPECT_EQ(1u, setup.count("Unable to find sound playback id:" + std::to_string(playback)));
        EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_INITIAL, context->getSoundPlaybackState(playback));
        EXPECT_EQ(1, context->deleteAudioRenderingSlot(slot));
        EXPECT_EQ(0u, setup.count("Unable to delete sound playback id:")) << setup.logText();

        // The device: its source is in neither map (its OpenAL source is
        // gone), the device sound has no user left, and the next source gets
        // the next identifier.
        EXPECT_EQ(0, context.device()->deleteSoundSource(1));
        EXPECT_EQ(std::vector<ALuint>(), liveOpenALSources());
        const uint32_t next = context.device()->createSoundSourceForDeviceSpeaker(
            nullptr, 1.0f, 1.0f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_MONO, VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr, nullptr, 0);
        EXPECT_EQ(2u, next);
        EXPECT_EQ(1, context.device()->deleteSoundSource(next));
        EXPECT_EQ(std::vector<ALuint>(), liveOpenALSources());
        EXPECT_EQ(1, context.device()->deleteDeviceSound(deviceSound.get())) << setup.logText();
        deviceSound.reset(nullptr);

        EXPECT_EQ(1, context->deinitialize()) << setup.logText();
    }
    g_endToEndEvents = nullptr;
}

}  // namespace test_openal_end_to_end
