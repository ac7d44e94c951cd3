// What the device-sound tests share: the OpenAL module started on the
// system's OpenAL Soft under the null driver, one-channel tracks of known
// sizes, sounds built from them, buffers read back from OpenAL, and a count
// of alDeleteBuffers calls.
#ifndef VEK_TEST_OPENAL_SOUNDS_SETUP_H
#define VEK_TEST_OPENAL_SOUNDS_SETUP_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_lib_openAL/loader/vek_test_openal_module.h"
#include "vek_test_built_files.h"
#include "vek_test_owned.h"

namespace vek_test {

class OpenALSoundsTest : public testing::Test {
protected:
    OpenALSoundsTest() : m_setup(false) {}

    void SetUp() override
    {
        ASSERT_EQ(1, startOpenALOnNullDriver(m_setup)) << m_setup.logText();
    }

    void TearDown() override { vek::openALDeinitialize(); }

    std::string logText() const { return m_setup.logText(); }

    size_t count(const std::string& p_part) const { return m_setup.countInLog(p_part); }

    CoreSetup m_setup;
};

// A one-channel track of p_samples samples at p_rate; byte i is i * 7 + p_seed.
inline vek::IAudioTrack* newOpenALTestTrack(uint64_t p_samples,
                                            vek::AudioFormatEnum p_format = vek::VEK_AUDIO_FORMAT_INT_16_LE,
                                            uint32_t p_rate = 22050, uint8_t p_seed = 0)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    EXPECT_NE(nullptr, track);
    track->init(p_samples, p_rate, p_format, vek::VEK_AUDIO_MODEL_MONO, vek::VEK_AUDIO_ORDER_MONO);
    for (uint64_t index = 0; index < track->getDataSize(); ++index) {
        track->getData()[index] = static_cast<uint8_t>(index * 7 + p_seed);
    }
    return track;
}

// A channel array of p_count 16-bit tracks; element i holds p_firstSamples + i
// samples, so that a buffer's size tells which element filled it.
inline vek::IArrayOfObjects* newOpenALTestChannels(uint32_t p_count, uint64_t p_firstSamples)
{
    vek::IArrayOfObjects* channels = vek_createObject<vek::IArrayOfObjects>();
    EXPECT_NE(nullptr, channels);
    for (uint32_t index = 0; index < p_count; ++index) {
        vek::IAudioTrack* track = newOpenALTestTrack(p_firstSamples + index);
        channels->pushBack(track);
        track->release();
    }
    return channels;
}

// A sound of p_model whose channel arrays hold p_regular and p_subwoofer
// tracks (none: no array), regular element i of p_firstSamples + i samples,
// the subwoofer's of p_firstSamples + 100.
inline vek::ISound* newOpenALTestSound(vek::AudioModelEnum p_model, uint32_t p_regular, uint32_t p_subwoofer,
                                       uint64_t p_firstSamples = 10)
{
    vek::ISound* sound = vek_createObject<vek::ISound>();
    EXPECT_NE(nullptr, sound);
    sound->init(p_firstSamples, 22050, vek::VEK_AUDIO_FORMAT_INT_16_LE, p_model);
    for (uint32_t index = 0; index < p_regular; ++index) {
        vek::IAudioTrack* track = newOpenALTestTrack(p_firstSamples + index);
        sound->getMutableRegularChannels(0)->pushBack(track);
        track->release();
    }
    for (uint32_t index = 0; index < p_subwoofer; ++index) {
        vek::IAudioTrack* track = newOpenALTestTrack(p_firstSamples + 100 + index);
        sound->getMutableSubwooferChannels(0)->pushBack(track);
        track->release();
    }
    return sound;
}

inline ALint openALTestBufferValue(ALuint p_buffer, ALenum p_name)
{
    ALint value = -1;
    vek::alGetBufferi(p_buffer, p_name, &value);
    return value;
}

// Replaces alDeleteBuffers with a counter (which passes the call on while the
// library is open) for the life of the object.
class OpenALDeleteBuffersCounter {
public:
    OpenALDeleteBuffersCounter() : m_saved(vek::alDeleteBuffers)
    {
        real() = m_saved;
        calls() = 0;
        vek::alDeleteBuffers = &counted;
    }
    ~OpenALDeleteBuffersCounter()
    {
        if (vek::alDeleteBuffers == &counted) {
            vek::alDeleteBuffers = m_saved;
        }
    }
    OpenALDeleteBuffersCounter(const OpenALDeleteBuffersCounter&) = delete;
    OpenALDeleteBuffersCounter& operator=(const OpenALDeleteBuffersCounter&) = delete;

    static int& calls()
    {
        static int s_calls = 0;
        return s_calls;
    }

private:
    static LPALDELETEBUFFERS& real()
    {
        static LPALDELETEBUFFERS s_real = nullptr;
        return s_real;
    }
    static void AL_APIENTRY counted(ALsizei p_count, const ALuint* p_buffers)
    {
        ++calls();
        if (real() != nullptr) {
            real()(p_count, p_buffers);
        }
    }

    LPALDELETEBUFFERS m_saved;
};

}  // namespace vek_test

#endif
