// What the source and queue tests share: the OpenAL module started on the
// system's library under the null driver with one initialised device, a
// probe into the device's sources, short mono device sounds, and a recorder
// of the callbacks that OpenAL's event thread makes.
#ifndef VEK_TEST_OPENAL_SOURCES_SETUP_H
#define VEK_TEST_OPENAL_SOURCES_SETUP_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vek_audio/sounds/vek_sound.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/sources/vek_sound_source.h"
#include "vek_lib_openAL/loader/vek_test_openal_module.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_test_built_files.h"
#include "vek_test_owned.h"

namespace vek {

// The tests' way into a device's sources.
class OpenALAudioDeviceProbe {
public:
    static void setLastSoundSourceID(OpenALAudioDevice& p_device, uint32_t p_id)
    {
        p_device.m_mutex.lock();
        p_device.m_lastSoundSourceID = p_id;
        p_device.m_mutex.unlock();
    }
    // The listed source (no reference taken), or null.
    static SoundSource* source(OpenALAudioDevice& p_device, uint32_t p_id)
    {
        SoundSourceReference found = p_device.findSoundSource(p_id);
        return found.get();
    }
    static uint64_t sourceCount(OpenALAudioDevice& p_device)
    {
        p_device.m_mutex.lock();
        const uint64_t count = p_device.m_soundSources.getSize();
        const uint64_t byALSource = p_device.m_soundSourcesByALSource.getSize();
        p_device.m_mutex.unlock();
        EXPECT_EQ(count, byALSource);
        return count;
    }
};

}  // namespace vek

namespace vek_test {

// Waits until p_done holds, at most a few seconds; the result says whether
// it did.
inline bool openALTestWaitFor(const std::function<bool()>& p_done, double p_seconds = 5.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(p_seconds);
    while (!p_done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Every callback the device makes, in arrival order.
class OpenALTestRecorder {
public:
    struct Call {
        bool m_queueBuffer;
        uint32_t m_playbackID;
        uint32_t m_soundSourceID;
        vek::IDeviceSound* m_deviceSound;
        void* m_userData;
        std::thread::id m_thread;
        // For a state change: the state the device reports inside the call.
        vek::SoundSourceStateEnum m_state;
    };

    // The context pointer the device hands back is the recorder itself.
    vek::IAudioContext* context() { return reinterpret_cast<vek::IAudioContext*>(this); }
    static OpenALTestRecorder* of(vek::IAudioContext* p_context)
    {
        return reinterpret_cast<OpenALTestRecorder*>(p_context);
    }

    static void onQueueBuffer(vek::IAudioContext* p_context, uint32_t p_playbackID, uint32_t p_soundSourceID,
                              vek::IDeviceSound* p_deviceSound, void* p_userData)
    {
        OpenALTestRecorder* recorder = of(p_context);
        recorder->add(Call{true, p_playbackID, p_soundSourceID, p_deviceSound, p_userData, std::this_thread::get_id(),
                           vek::VEK_SOUND_SOURCE_STATE_INITIAL});
        if (recorder->m_onQueueBuffer) {
            recorder->m_onQueueBuffer(p_soundSourceID, p_userData);
        }
    }

    static void onSoundEvent(vek::IAudioContext* p_context, uint32_t p_playbackID, uint32_t p_soundSourceID)
    {
        OpenALTestRecorder* recorder = of(p_context);
        const vek::SoundSourceStateEnum state =
            recorder->m_device != nullptr ? recorder->m_device->getSoundSourceState(p_soundSourceID)
                                          : vek::VEK_SOUND_SOURCE_STATE_INITIAL;
        recorder->add(Call{false, p_playbackID, p_soundSourceID, nullptr, nullptr, std::this_thread::get_id(), state});
        if (recorder->m_onSoundEvent) {
            recorder->m_onSoundEvent(p_soundSourceID);
        }
    }

    std::vector<Call> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    size_t countQueueBuffers()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t count = 0;
        for (const Call& call : m_calls) {
            count += call.m_queueBuffer ? 1 : 0;
        }
        return count;
    }
    bool hasStateEvent(uint32_t p_soundSourceID, vek::SoundSourceStateEnum p_state)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Call& call : m_calls) {
            if (!call.m_queueBuffer && call.m_soundSourceID == p_soundSourceID && call.m_state == p_state) {
                return true;
            }
        }
        return false;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

    // Asked for the state inside a state-change callback (may stay null).
    vek::OpenALAudioDevice* m_device = nullptr;
    // Run inside the callbacks, on OpenAL's event thread.
    std::function<void(uint32_t, void*)> m_onQueueBuffer;
    std::function<void(uint32_t)> m_onSoundEvent;

private:
    void add(const Call& p_call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(p_call);
    }

    std::mutex m_mutex;
    std::vector<Call> m_calls;
};

// The module started under the null driver, one device initialised.
class OpenALSourcesTest : public testing::Test {
protected:
    OpenALSourcesTest() : m_setup(false) {}

    void SetUp() override
    {
        ASSERT_EQ(1, startOpenALOnNullDriver(m_setup)) << m_setup.logText();
        m_device = new vek::OpenALAudioDevice();
        ASSERT_EQ(1, m_device->initialize(nullptr, vek::AudioDeviceSettings{})) << m_setup.logText();
        m_recorder.m_device = m_device;
    }

    void TearDown() override
    {
        if (m_device != nullptr) {
            m_device->release();
            m_device = nullptr;
        }
        vek::openALDeinitialize();
    }

    std::string logText() const { return m_setup.logText(); }
    size_t logCount(const std::string& p_text) const { return m_setup.countInLog(p_text); }

    // A source on a speaker without a device sound, reporting to the
    // recorder under p_playbackID.
    uint32_t newQueueSource(uint32_t p_playbackID = 7)
    {
        return m_device->createSoundSourceForDeviceSpeaker(nullptr, 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                           vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                           &OpenALTestRecorder::onSoundEvent, m_recorder.context(),
                                                           p_playbackID);
    }

    // A mono 16-bit device sound of this device: p_frames samples at
    // 22050 Hz of a quiet ramp (441 frames last 20 ms). Count 0: the caller
    // owns it.
    vek::IDeviceSound* newMonoDeviceSound(uint64_t p_frames = 441)
    {
        Owned<vek::IAudioTrack> track(vek_createObject<vek::IAudioTrack>());
        EXPECT_NE(nullptr, track.get());
        if (track.get() == nullptr) {
            return nullptr;
        }
        track->init(p_frames, 22050, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_MONO,
                    vek::VEK_AUDIO_ORDER_MONO);
        int16_t* samples = reinterpret_cast<int16_t*>(track->getData());
        for (uint64_t index = 0; index < p_frames; ++index) {
            samples[index] = static_cast<int16_t>(index % 64);
        }
        Owned<vek::ISound> sound(new vek::Sound());
        EXPECT_EQ(1, sound->importFromAudioTrack(track.get())) << logText();
        vek::IDeviceSound* deviceSound = m_device->createDeviceSoundFromSystemResource(sound.get());
        EXPECT_NE(nullptr, deviceSound) << logText();
        return deviceSound;
    }

    CoreSetup m_setup;
    vek::OpenALAudioDevice* m_device = nullptr;
    OpenALTestRecorder m_recorder;
};

// alGetSourcei / alGetSourcef / alGetSourcefv of an OpenAL source.
inline ALint openALTestSourceInt(ALuint p_source, ALenum p_name)
{
    ALint value = -12345;
    vek::alGetSourcei(p_source, p_name, &value);
    return value;
}

inline ALfloat openALTestSourceFloat(ALuint p_source, ALenum p_name)
{
    ALfloat value = -12345.0f;
    vek::alGetSourcef(p_source, p_name, &value);
    return value;
}

inline vek::Vector3<float> openALTestSourceVector(ALuint p_source, ALenum p_name)
{
    ALfloat values[3] = {-12345.0f, -12345.0f, -12345.0f};
    vek::alGetSourcefv(p_source, p_name, values);
    return vek::Vector3<float>(values[0], values[1], values[2]);
}

}  // namespace vek_test

#endif
