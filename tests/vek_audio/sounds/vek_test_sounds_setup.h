// What the sound tests share: the audio module started over the core and
// sample modules, tracks with known samples, and saving and loading.
#ifndef VEK_TEST_SOUNDS_SETUP_H
#define VEK_TEST_SOUNDS_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_audio/vek_audio_initialize.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

class SoundsSetup {
public:
    SoundsSetup() : m_core(true)
    {
        // The module's entry function has to be in place before the call below, which starts the
        // module through this pointer.
        m_core->m_audioInitialize = &vek::audioInitialize;
        EXPECT_EQ(1, m_core->audioInitialize());
    }
    std::string logText() const { return m_core.logText(); }
    // Counts occurrences, not lines. The search resumes one character after each hit, so
    // overlapping hits count too: "aa" is found twice in "aaa".
    size_t count(const std::string& p_text) const
    {
        const std::string text = logText();
        size_t found = 0;
        for (size_t at = text.find(p_text); at != std::string::npos; at = text.find(p_text, at + 1)) {
            ++found;
        }
        return found;
    }

    // Log lines holding both p_where and p_text.
    size_t countIn(const std::string& p_where, const std::string& p_text) const
    {
        const std::string text = logText();
        size_t found = 0;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line may lack its newline; it then runs to the end of the text.
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string line = text.substr(start, end - start);
            // A line counts once, however often it holds either text.
            if (line.find(p_where) != std::string::npos && line.find(p_text) != std::string::npos) {
                ++found;
            }
            start = end + 1;
        }
        return found;
    }

private:
    CoreSetup m_core;
};

// A track of the layout whose bytes are a pattern that p_seed shifts.
inline vek::IAudioTrack* newSoundTestTrack(uint64_t p_frames, vek::AudioFormatEnum p_format,
                                           vek::AudioModelEnum p_model, vek::AudioOrderEnum p_order,
                                           uint8_t p_seed = 0)
{
    // The caller owns the returned track.
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    EXPECT_NE(nullptr, track);
    track->init(p_frames, 22050, p_format, p_model, p_order);
    for (uint64_t index = 0; index < track->getDataSize(); ++index) {
        // The cast keeps the low eight bits: with seed 0, index 7 gives 259, stored as 3. As 37 is
        // odd, the pattern repeats only after 256 bytes, so samples that moved show up in a
        // comparison.
        track->getData()[index] = static_cast<uint8_t>(index * 37 + p_seed);
    }
    return track;
}

// A track of 3 samples whose model reads p_model, which a track itself
// refuses to take.
inline vek::IAudioTrack* newSoundTestTrackOfModel(vek::AudioModelEnum p_model)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    EXPECT_NE(nullptr, track);
    track->init(3, 22050, vek::VEK_AUDIO_FORMAT_INT_16_LE, vek::VEK_AUDIO_MODEL_MONO, vek::VEK_AUDIO_ORDER_MONO);
    // Set through the reserved interface after a valid mono init, so the model changes while the
    // data stays that of a mono track.
    track->getAudioTrackReserved()->setModel(p_model);
    return track;
}

// A track without data gives an empty vector. The cast is there to call the accessors through a
// pointer that is not const; nothing is written.
inline std::vector<uint8_t> soundTestTrackBytes(const vek::IAudioTrack* p_track)
{
    vek::IAudioTrack* track = const_cast<vek::IAudioTrack*>(p_track);
    const uint8_t* data = track->getData();
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + track->getDataSize());
}

// Element p_index of p_channels as a track (null when it is none).
inline const vek::IAudioTrack* soundTestChannel(const vek::IArrayOfObjects* p_channels, uint32_t p_index)
{
    // Null therefore stands for a missing array, an index past its end, a null element or an
    // element of another class.
    if (p_channels == nullptr || p_index >= p_channels->getSize()) {
        return nullptr;
    }
    return dynamic_cast<const vek::IAudioTrack*>(p_channels->get(p_index));
}

// A failed save is recorded as a test failure, but the bytes are still returned and the test goes
// on.
inline std::vector<uint8_t> savedSound(vek::IObject* p_object, const char* p_encoding)
{
    vek::Array<unsigned char> bytes;
    EXPECT_EQ(1, vek_saveToData(p_object, bytes, vek::String(p_encoding), 0, vek::String("/tmp/")));
    return std::vector<uint8_t>(bytes.m_data, bytes.m_data + bytes.m_size);
}

// The sound loaded from p_bytes (count 0), or null.
inline vek::ISound* loadedSound(const std::vector<uint8_t>& p_bytes, const char* p_encoding)
{
    vek::Array<unsigned char> bytes;
    bytes.resize(p_bytes.size());
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!p_bytes.empty()) {
        std::memcpy(bytes.m_data, p_bytes.data(), p_bytes.size());
    }
    vek::IObject* object = vek_loadFromData(bytes, vek::String(p_encoding), vek::String("/tmp/"));
    vek::ISound* sound = dynamic_cast<vek::ISound*>(object);
    // An object of another class is released here, as the caller only sees null and could not do
    // it. A sound that is returned belongs to the caller.
    if (sound == nullptr && object != nullptr) {
        object->release();
    }
    return sound;
}

// Tests loop over this list, so an encoding added here is tried by each of those loops.
inline const char* const kSoundEncodings[] = {"raw", "vbf", "xml", "json"};

}  // namespace vek_test

#endif
