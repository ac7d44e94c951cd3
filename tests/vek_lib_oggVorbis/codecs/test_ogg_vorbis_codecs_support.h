// What the Ogg Vorbis codec tests share: the module started over core and
// sample, codec records compared by their terms, tracks of tones.
#ifndef TEST_OGG_VORBIS_CODECS_SUPPORT_H
#define TEST_OGG_VORBIS_CODECS_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_terms.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"
#include "vek_sample/track/test_audio_track_support.h"

namespace vek_test {

// The Ogg Vorbis module started (with core and sample) for one test.
class OggVorbisSetup {
public:
    OggVorbisSetup() : m_core(false)
    {
        // The function pointer must be set before the next line, which starts the module by
        // calling through it.
        m_core->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
        EXPECT_EQ(1, m_core->libOggVorbisInitialize());
    }
    std::string logText() const { return m_core.logText(); }
    // Searches the whole log collected so far, so a message from an earlier step of the same test
    // is found as well.
    bool logged(const std::string& p_text) const { return logText().find(p_text) != std::string::npos; }

private:
    CoreSetup m_core;
};

// Releases the object when it goes.
template <class I>
struct Held {
    I* m_object;
    // Takes over the reference the caller already has and adds none, so an object must be given to
    // one Held only.
    explicit Held(I* p_object) : m_object(p_object) {}
    ~Held()
    {
        // NULL is allowed, so a test can hold a result first and check it afterwards.
        if (m_object != nullptr) {
            m_object->release();
        }
    }
    // A copy would release the same object a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    I* operator->() const { return m_object; }
    I* get() const { return m_object; }
};

// Built from the length and not up to the first zero character, so the whole string is compared.
inline std::string text(const vek::String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

template <typename T>
std::vector<T> elements(const vek::HashSet<T>& p_set)
{
    // Keeps the set's order of iteration, so a comparison with a vector checks the order as well
    // as the elements.
    std::vector<T> result;
    for (typename vek::HashSet<T>::const_iterator it = p_set.begin(); it != p_set.end(); ++it) {
        result.push_back(*it);
    }
    return result;
}

template <typename T>
void fill(vek::HashSet<T>& p_set, const std::vector<T>& p_elements)
{
    // Elements left from before are removed, so the set ends with just the given ones.
    p_set.clear();
    for (const T& element : p_elements) {
        p_set.pushBack(element);
    }
}

// The terms of a request or a proposal in member order, the strings aside.
template <typename E>
std::vector<uint32_t> terms(const vek::AudioCodecTerms<E>& p_terms)
{
    // The position of each term is what tables of expected values rely on. Counted from zero,
    // m_format is at 5, m_model at 12 and m_compression at 19, each after the terms of its group.
    return {p_terms.m_formatUInt8,     p_terms.m_formatInt16,       p_terms.m_formatInt32,
            p_terms.m_formatFloat32,   p_terms.m_formatDouble64,    p_terms.m_format,
            p_terms.m_modelMono,       p_terms.m_modelStereo,       p_terms.m_modelQuadraphonic,
            p_terms.m_modelSurround51, p_terms.m_modelSurround61,   p_terms.m_modelSurround71,
            p_terms.m_model,           p_terms.m_variableQuality,   p_terms.m_lossless,
            p_terms.m_splittedChannels, p_terms.m_compressionRle,   p_terms.m_compressionLz4,
            p_terms.m_compressionZip,  p_terms.m_compression};
}

// A codec info as agreed by hand.
inline vek::AudioCodecInfo codecInfo(const std::vector<vek::AudioTypeBitsEnum>& p_formats,
                                     const std::vector<vek::AudioModelEnum>& p_models,
                                     const std::vector<vek::CompressionTypeEnum>& p_compressions)
{
    vek::AudioCodecInfo info;
    info.m_codecName = vek::String("ogg");
    fill(info.m_formats, p_formats);
    fill(info.m_models, p_models);
    fill(info.m_compressions, p_compressions);
    info.m_variableQuality = 1;
    return info;
}

// A track of p_channels tones (one frequency per channel) in INT_16_LE,
// converted to p_format when that is another.
inline vek::IAudioTrack* newToneTrack(uint64_t p_frames, uint32_t p_rate, vek::AudioModelEnum p_model,
                                      vek::AudioOrderEnum p_order, vek::AudioFormatEnum p_format)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    EXPECT_NE(nullptr, track);
    // The samples are always made as 16-bit integers, because the loop writes through an int16_t
    // pointer. Another format is reached by conversion at the end.
    track->init(p_frames, p_rate, vek::VEK_AUDIO_FORMAT_INT_16_LE, p_model, p_order);
    const uint8_t channels = track->getNumOfChannels();
    int16_t* samples = reinterpret_cast<int16_t*>(track->getData());
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        for (uint8_t channel = 0; channel < channels; ++channel) {
            // Channel 0 gets 220 hertz, channel 1 gets 440, and so on, so swapped channels can be
            // told apart.
            const double hertz = 220.0 * (channel + 1);
            // The peak of 12000 stays well inside the int16_t range of 32767, so the cast below
            // cannot overflow.
            const double value = 12000.0 * std::sin(2.0 * M_PI * hertz * frame / p_rate);
            // Samples are interleaved by frame: in stereo, frame 2 of channel 1 goes to index 2 *
            // 2 + 1 = 5.
            samples[frame * channels + channel] = static_cast<int16_t>(value);
        }
    }
    if (p_format != vek::VEK_AUDIO_FORMAT_INT_16_LE) {
        EXPECT_EQ(1, track->changeFormat(0, p_format, p_model, p_order));
    }
    // The caller owns the track and usually puts it into a Held.
    return track;
}

}  // namespace vek_test

#endif
