// What the tests that play sound through the OpenAL device share: the OpenAL
// and Ogg Vorbis modules started over OpenAL Soft's null driver, an audio
// context driving an OpenAL audio device, sounds made from 16-bit tracks,
// waiting with a deadline, and the OpenAL sources still alive.
#ifndef VEK_TEST_OPENAL_PLAYBACK_SETUP_H
#define VEK_TEST_OPENAL_PLAYBACK_SETUP_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_test_built_files.h"
#include "vek_test_owned.h"

namespace vek_test {

// The modules started for one test; the library closes at the end.
class OpenALPlaybackSetup {
public:
    OpenALPlaybackSetup() : m_core(false)
    {
        setenv("ALSOFT_DRIVERS", "null", 1);
        m_core->m_librariesDirectory = vek::String((getProgramDirectory() + "/").c_str());
        m_core->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
        m_core->m_libOpenALInitialize = &vek::libOpenALInitialize;
        EXPECT_EQ(1, m_core->libOggVorbisInitialize()) << logText();
        EXPECT_EQ(1, m_core->libOpenALInitialize()) << logText();
    }
    ~OpenALPlaybackSetup() { vek::openALDeinitialize(); }
    OpenALPlaybackSetup(const OpenALPlaybackSetup&) = delete;
    OpenALPlaybackSetup& operator=(const OpenALPlaybackSetup&) = delete;

    std::string logText() const { return m_core.logText(); }
    size_t count(const std::string& p_text) const { return m_core.countInLog(p_text); }

private:
    CoreSetup m_core;
};

// An audio context made as the game makes it: the device created by its
// class name, handed to the context, initialised through the context.
struct OpenALContext {
    OpenALContext() : m_context(vek_createObject<vek::IAudioContext>())
    {
        vek::IObject* object = vek_createObjectFromName(vek::String("OpenALAudioDevice"));
        m_device.reset(dynamic_cast<vek::IAudioDevice*>(object));
        if (m_context.get() == nullptr || m_device.get() == nullptr) {
            ADD_FAILURE() << "no audio context or OpenAL audio device";
            return;
        }
        m_context->setDevice(m_device.get());
        vek::AudioDeviceSettings settings{};
        settings.m_model = vek::VEK_AUDIO_MODEL_STEREO;
        m_initialized = m_context->initialize(nullptr, settings) == 1;
        EXPECT_TRUE(m_initialized);
    }
    OpenALContext(const OpenALContext&) = delete;
    OpenALContext& operator=(const OpenALContext&) = delete;

    vek::IAudioContext* operator->() const { return m_context.get(); }
    vek::IAudioDevice* device() const { return m_device.get(); }

    Owned<vek::IAudioContext> m_context;
    Owned<vek::IAudioDevice> m_device;
    bool m_initialized = false;
};

// A 16-bit track of p_frames frames per channel; sample i of channel c is
// p_value(i, c).
inline vek::IAudioTrack* newInt16Track(uint64_t p_frames, uint32_t p_rate, vek::AudioModelEnum p_model,
                                       vek::AudioOrderEnum p_order, uint32_t p_channels,
                                       const std::function<int16_t(uint64_t, uint32_t)>& p_value)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    if (track == nullptr) {
        ADD_FAILURE() << "no audio track";
        return nullptr;
    }
    track->init(p_frames, p_rate, vek::VEK_AUDIO_FORMAT_INT_16_LE, p_model, p_order);
    EXPECT_EQ(p_frames * p_channels * 2, track->getDataSize());
    int16_t* samples = reinterpret_cast<int16_t*>(track->getData());
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        for (uint32_t channel = 0; channel < p_channels; ++channel) {
            samples[frame * p_channels + channel] = p_value(frame, channel);
        }
    }
    return track;
}

// A sound holding the samples of p_track.
inline vek::ISound* newSoundFromTrack(vek::IAudioTrack* p_track)
{
    vek::ISound* sound = vek_createObject<vek::ISound>();
    if (sound == nullptr || p_track == nullptr || !sound->importFromAudioTrack(p_track)) {
        ADD_FAILURE() << "sound not made from the track";
    }
    return sound;
}

// A mono or stereo 16-bit sound of a tone, p_frames long.
inline vek::ISound* newToneSound(uint64_t p_frames, uint32_t p_rate, bool p_stereo)
{
    Owned<vek::IAudioTrack> track(newInt16Track(
        p_frames, p_rate, p_stereo ? vek::VEK_AUDIO_MODEL_STEREO : vek::VEK_AUDIO_MODEL_MONO,
        p_stereo ? vek::VEK_AUDIO_ORDER_STEREO_L_R : vek::VEK_AUDIO_ORDER_MONO, p_stereo ? 2 : 1,
        [p_rate](uint64_t p_frame, uint32_t p_channel) {
            return int16_t(std::lround(12000.0 * std::sin(2.0 * M_PI * (440.0 + 110.0 * p_channel) *
                                                          double(p_frame) / double(p_rate))));
        }));
    return newSoundFromTrack(track.get());
}

// Waits until p_done holds, at most p_seconds; whether it holds.
inline bool waitUntil(const std::function<bool()>& p_done, double p_seconds = 5.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(p_seconds);
    while (!p_done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return p_done();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The OpenAL source names alive in the current context (OpenAL Soft hands
// out small names from 1 up, reusing freed ones).
inline std::vector<ALuint> liveOpenALSources(ALuint p_upTo = 2048)
{
    std::vector<ALuint> names;
    for (ALuint name = 1; name <= p_upTo; ++name) {
        if (vek::alIsSource(name)) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace vek_test

#endif
