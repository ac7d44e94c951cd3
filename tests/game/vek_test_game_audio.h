// What the game's loader and sound tests share: the OpenAL and Ogg Vorbis
// modules over OpenAL Soft's null driver, an audio context in the game's
// audio state (cleared again at the end), and audio files made in the test:
// WAV written byte by byte, Ogg Vorbis through the project's encoder.
#ifndef VEK_TEST_GAME_AUDIO_H
#define VEK_TEST_GAME_AUDIO_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/sound/quorvantis_game_audio.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_lib_openAL/device/vek_test_openal_playback_setup.h"

namespace vek_test {

class GameAudioSetup {
public:
    GameAudioSetup()
    {
        quorvantis::GameAudio& audio = quorvantis::getGameAudio();
        audio = quorvantis::GameAudio();
        audio.m_audioContext = m_context.m_context.get();
        audio.m_soundEffectsSlot = m_context->createAudioRenderingSlot(1.0f, 1.0f);
        audio.m_musicSlot = m_context->createAudioRenderingSlot(1.0f, 1.0f);
    }
    ~GameAudioSetup()
    {
        quorvantis::GameAudio& audio = quorvantis::getGameAudio();
        if (audio.m_musicPlayback != 0) {
            m_context->deleteSoundPlayback(audio.m_musicPlayback);
        }
        quorvantis::releaseGameSounds();
        audio = quorvantis::GameAudio();
    }
    GameAudioSetup(const GameAudioSetup&) = delete;
    GameAudioSetup& operator=(const GameAudioSetup&) = delete;

    vek::IAudioContext* context() const { return m_context.m_context.get(); }
    std::string logText() const { return m_modules.logText(); }
    size_t count(const std::string& p_text) const { return m_modules.count(p_text); }

    // A device sound of a tone (the caller's).
    vek::IDeviceSound* toneSound(uint64_t p_frames, uint32_t p_rate = 22050) const
    {
        Owned<vek::ISound> sound(newToneSound(p_frames, p_rate, false));
        return m_context->createDeviceSoundFromSystemResource(sound.get());
    }

    OpenALPlaybackSetup m_modules;
    OpenALContext m_context;
};

// A canonical WAV file of p_frames frames; sample (frame, channel) from p_value.
inline void writeWav(const std::string& p_path, uint32_t p_rate, uint16_t p_channels, uint16_t p_bits,
                     uint64_t p_frames, const std::function<int32_t(uint64_t, uint32_t)>& p_value)
{
    std::vector<uint8_t> out;
    auto u16 = [&out](uint32_t p_v) {
        out.push_back(uint8_t(p_v));
        out.push_back(uint8_t(p_v >> 8));
    };
    auto u32 = [&u16](uint32_t p_v) {
        u16(p_v & 0xFFFF);
        u16(p_v >> 16);
    };
    auto tag = [&out](const char* p_tag) { out.insert(out.end(), p_tag, p_tag + 4); };
    const uint32_t bytesPerSample = p_bits / 8;
    const uint32_t dataSize = uint32_t(p_frames * p_channels * bytesPerSample);
    tag("RIFF");
    u32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(p_channels);
    u32(p_rate);
    u32(p_rate * p_channels * bytesPerSample);
    u16(p_channels * bytesPerSample);
    u16(p_bits);
    tag("data");
    u32(dataSize);
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        for (uint32_t channel = 0; channel < p_channels; ++channel) {
            const int32_t value = p_value(frame, channel);
            if (p_bits == 8) {
                out.push_back(uint8_t(value));
            } else {
                u16(uint32_t(value) & 0xFFFF);
            }
        }
    }
    writeFile(p_path, out);
}

// An Ogg Vorbis file of a mono tone, written by the project's encoder.
inline bool writeOggTone(const std::string& p_path, uint64_t p_frames, uint32_t p_rate = 22050)
{
    Owned<vek::IAudioTrack> track(newInt16Track(p_frames, p_rate, vek::VEK_AUDIO_MODEL_MONO, vek::VEK_AUDIO_ORDER_MONO,
                                                1, [p_rate](uint64_t p_frame, uint32_t) {
                                                    return int16_t(8000.0 * std::sin(2.0 * M_PI * 330.0 *
                                                                                     double(p_frame) / double(p_rate)));
                                                }));
    return vek_exportToFile(vek::IAudioTrack::getClassGUIDStatic(), track.get(), vek::String(p_path.c_str()),
                            vek::String(), nullptr) != 0;
}

// The sound a device sound was made from holds this many frames (0 without one).
inline uint64_t framesOf(vek::IDeviceSound* p_deviceSound)
{
    vek::ISound* sound = p_deviceSound != nullptr ? p_deviceSound->getSound(0) : nullptr;
    return sound != nullptr ? sound->getNumOfSamples() : 0;
}

}  // namespace vek_test

#endif
