// What the playback tests share: an initialised context over a recording
// device, one slot of volume 0.8 and pitch 2, and a mono and a stereo device
// sound.
#ifndef VEK_TEST_PLAYBACK_FIXTURE_H
#define VEK_TEST_PLAYBACK_FIXTURE_H

#include "../sounds/vek_test_sounds_setup.h"
#include "vek_test_recording_audio_device.h"

#include <string>
#include <vector>

#include "vek_audio/context/vek_audio_context.h"
#include "vek_audio/sounds/vek_device_sound.h"
#include "vek_audio/sounds/vek_sound.h"

namespace vek_test {

class PlaybackFixture {
public:
    PlaybackFixture()
        : m_device(new RecordingAudioDevice()),
          m_monoSound(new vek::Sound()),
          m_stereoSound(new vek::Sound()),
          m_mono(new vek::DeviceSound()),
          m_stereo(new vek::DeviceSound()),
          m_context(new vek::AudioContext())
    {
        m_monoSound->init(4, 22050, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_MONO);
        m_stereoSound->init(4, 22050, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_STEREO);
        m_mono->setSound(m_monoSound.get());
        m_stereo->setSound(m_stereoSound.get());
        m_context->setDevice(m_device.get());
        EXPECT_EQ(1, m_context->initialize(nullptr, vek::AudioDeviceSettings()));
        m_slot = m_context->createAudioRenderingSlot(0.8f, 2.0f);
        m_device->m_calls.clear();
    }

    // A device-speaker playback of p_sound in the slot: volume 0.5, pitch
    // 0.5, not playing, zero panning, every channel on its own speaker.
    uint32_t speakers(vek::IDeviceSound* p_sound, vek::SoundEventCallback p_callback = nullptr,
                      bool_t p_play = 0)
    {
        return m_context->createSoundPlaybackForDeviceSpeakers(m_slot, p_sound, 0.5f, 0.5f, p_play, 0, 0, m_zero,
                                                               vek::VEK_AUDIO_CHANNEL_TYPE_NONE,
                                                               vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, p_callback);
    }
    // The same in the listener's space, at (1,2,3).
    uint32_t listener(vek::IDeviceSound* p_sound, vek::SoundEventCallback p_callback = nullptr, bool_t p_play = 0)
    {
        return m_context->createSoundPlaybackForListener(m_slot, p_sound, 0.5f, 0.5f, p_play, 0, 0,
                                                         vek::VEK_AUDIO_CHANNEL_TYPE_NONE, m_position, m_zero, m_zero,
                                                         1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, p_callback);
    }
    // A stereo stream on the device speakers.
    uint32_t stream(bool_t p_play, vek::QueueBufferCallback p_callback = nullptr)
    {
        return m_context->createSoundPlaybackStreamForDeviceSpeakers(
            m_slot, 0.5f, 0.5f, p_play, m_zero, vek::VEK_AUDIO_MODEL_STEREO, vek::VEK_AUDIO_CHANNEL_TYPE_NONE,
            vek::VEK_AUDIO_CHANNEL_TYPE_NONE, nullptr, p_callback);
    }

    size_t count(const std::string& p_text) const { return m_setup.count(p_text); }
    // The device calls logged since the last look, which forgets them.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_device->m_calls);
        return calls;
    }

    SoundsSetup m_setup;
    Owned<RecordingAudioDevice> m_device;
    Owned<vek::ISound> m_monoSound;
    Owned<vek::ISound> m_stereoSound;
    Owned<vek::IDeviceSound> m_mono;
    Owned<vek::IDeviceSound> m_stereo;
    Owned<vek::IAudioContext> m_context;
    uint32_t m_slot;
    const vek::Vector3<float> m_zero = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
    const vek::Vector3<float> m_position = vek::Vector3<float>(1.0f, 2.0f, 3.0f);
};

}  // namespace vek_test

#endif
