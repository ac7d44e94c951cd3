// What the audio track tests share: the sample module set up over the core
// module, tracks with known samples and their bytes.
#ifndef TEST_AUDIO_TRACK_SUPPORT_H
#define TEST_AUDIO_TRACK_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_sample/vek_sample_initialize.h"

namespace vek_test {

// The core and sample modules started for one test.
class SampleSetup {
public:
    SampleSetup() : m_core(false)
    {
        m_core->m_sampleInitialize = &vek::sampleInitialize;
        EXPECT_EQ(1, m_core->sampleInitialize());
    }
    std::string logText() const { return m_core.logText(); }
    bool logged(const std::string& p_text) const { return logText().find(p_text) != std::string::npos; }

private:
    CoreSetup m_core;
};

// Releases the track when it goes.
struct HeldTrack {
    vek::IAudioTrack* m_track;
    explicit HeldTrack(vek::IAudioTrack* p_track = vek_createObject<vek::IAudioTrack>()) : m_track(p_track) {}
    ~HeldTrack()
    {
        if (m_track != nullptr) {
            m_track->release();
        }
    }
    HeldTrack(const HeldTrack&) = delete;
    HeldTrack& operator=(const HeldTrack&) = delete;
    vek::IAudioTrack* operator->() const { return m_track; }
    vek::IAudioTrack* get() const { return m_track; }
};

// A track of the layout whose bytes are a pattern that p_seed shifts.
inline vek::IAudioTrack* newPatternTrack(uint64_t p_frames, uint32_t p_rate, vek::AudioFormatEnum p_format,
                                         vek::AudioModelEnum p_model, vek::AudioOrderEnum p_order, uint8_t p_seed = 0)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    EXPECT_NE(nullptr, track);
    track->init(p_frames, p_rate, p_format, p_model, p_order);
    for (uint64_t index = 0; index < track->getDataSize(); ++index) {
        track->getData()[index] = static_cast<uint8_t>(index * 37 + p_seed);
    }
    return track;
}

inline std::vector<uint8_t> trackBytes(vek::IAudioTrack* p_track)
{
    const uint8_t* data = p_track->getData();
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + p_track->getDataSize());
}

inline void setTrackBytes(vek::IAudioTrack* p_track, const void* p_bytes, size_t p_size)
{
    ASSERT_EQ(p_size, p_track->getDataSize());
    std::memcpy(p_track->getData(), p_bytes, p_size);
}

}  // namespace vek_test

#endif
