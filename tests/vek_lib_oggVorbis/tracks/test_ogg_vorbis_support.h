// What the Ogg Vorbis track tests share: the module set up over core and
// sample, tone tracks, a direct vorbisenc encoder for layouts our tracks
// cannot hold and an Ogg page reader.
#ifndef TEST_OGG_VORBIS_SUPPORT_H
#define TEST_OGG_VORBIS_SUPPORT_H

#include <gtest/gtest.h>


#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"
#include "vek_sample/track/test_audio_track_support.h"

namespace vek_test {

// The Ogg Vorbis module started (with core and sample) for one test.
class OggSetup {
public:
    OggSetup() : m_core(false)
    {
        m_core->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
        EXPECT_EQ(1, m_core->libOggVorbisInitialize());
    }
    std::string logText() const { return m_core.logText(); }
    bool logged(const std::string& p_text) const { return logText().find(p_text) != std::string::npos; }

private:
    CoreSetup m_core;
};

struct Layout {
    uint32_t m_channels;
    vek::AudioModelEnum m_model;
    vek::AudioOrderEnum m_order;
};

// The layouts an Ogg Vorbis stream loads into.
inline const std::vector<Layout>& loadedLayouts()
{
    static const std::vector<Layout> s_layouts = {
        {1, vek::VEK_AUDIO_MODEL_MONO, vek::VEK_AUDIO_ORDER_MONO},
        {2, vek::VEK_AUDIO_MODEL_STEREO, vek::VEK_AUDIO_ORDER_STEREO_L_R},
        {4, vek::VEK_AUDIO_MODEL_QUADRAPHONIC, vek::VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR},
        {6, vek::VEK_AUDIO_MODEL_SURROUND_5_1, vek::VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE},
        {7, vek::VEK_AUDIO_MODEL_SURROUND_6_1, vek::VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE},
        {8, vek::VEK_AUDIO_MODEL_SURROUND_7_1, vek::VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE},
    };
    return s_layouts;
}

// Sample p_frame of channel p_channel: a tone of its own per channel, at
// half scale.
inline double toneValue(uint64_t p_frame, uint32_t p_channel, uint32_t p_rate)
{
    // Low enough for a low-frequency effects channel too.
    const double frequency = 50.0 + 9.0 * p_channel;
    return 0.5 * std::sin(2.0 * M_PI * frequency * double(p_frame) / double(p_rate));
}

// An INT_16_LE track of the tones.
inline vek::IAudioTrack* newToneTrack(uint64_t p_frames, uint32_t p_rate, const Layout& p_layout)
{
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    EXPECT_NE(nullptr, track);
    track->init(p_frames, p_rate, vek::VEK_AUDIO_FORMAT_INT_16_LE, p_layout.m_model, p_layout.m_order);
    EXPECT_EQ(p_frames * p_layout.m_channels * 2, track->getDataSize());
    int16_t* samples = reinterpret_cast<int16_t*>(track->getData());
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        for (uint32_t channel = 0; channel < p_layout.m_channels; ++channel) {
            samples[frame * p_layout.m_channels + channel] =
                int16_t(std::lround(32767.0 * toneValue(frame, channel, p_rate)));
        }
    }
    return track;
}

inline std::vector<int16_t> trackSamples(vek::IAudioTrack* p_track)
{
    std::vector<int16_t> samples(p_track->getDataSize() / 2);
    if (!samples.empty()) {
        std::memcpy(samples.data(), p_track->getData(), samples.size() * 2);
    }
    return samples;
}

// Signal-to-noise ratio in dB of p_actual against p_expected over their
// common frames.
inline double snrDb(const std::vector<int16_t>& p_expected, const std::vector<int16_t>& p_actual)
{
    double signal = 0.0;
    double noise = 0.0;
    const size_t count = p_expected.size() < p_actual.size() ? p_expected.size() : p_actual.size();
    for (size_t index = 0; index < count; ++index) {
        const double difference = double(p_expected[index]) - double(p_actual[index]);
        signal += double(p_expected[index]) * double(p_expected[index]);
        noise += difference * difference;
    }
    return noise == 0.0 ? 200.0 : 10.0 * std::log10(signal / noise);
}

// Ogg Vorbis bytes straight from libvorbis: p_frames frames of silence-free
// tones in p_channels channels, in the given quality.
inline std::vector<uint8_t> encodeDirect(uint32_t p_channels, uint32_t p_rate, uint64_t p_frames,
                                         float p_quality = 0.4f, int p_serial = 1)
{
    std::vector<uint8_t> bytes;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, long(p_channels), long(p_rate), p_quality) != 0) {
        ADD_FAILURE() << "vorbisenc refuses " << p_channels << " channels at " << p_rate;
        vorbis_info_clear(&info);
        return bytes;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, p_serial);
    ogg_packet packets[3];
    vorbis_analysis_headerout(&dsp, &comment, &packets[0], &packets[1], &packets[2]);
    for (ogg_packet& packet : packets) {
        ogg_stream_packetin(&stream, &packet);
    }
    ogg_page page;
    auto keep = [&bytes](const ogg_page& p_page) {
        bytes.insert(bytes.end(), p_page.header, p_page.header + p_page.header_len);
        bytes.insert(bytes.end(), p_page.body, p_page.body + p_page.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) {
        keep(page);
    }
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    keep(page);
                }
            }
        }
    };
    // In chunks: libvorbis keeps a chunk's analysis on the stack.
    constexpr uint64_t kChunk = 65536;
    for (uint64_t start = 0; start < p_frames; start += kChunk) {
        const uint64_t count = p_frames - start < kChunk ? p_frames - start : kChunk;
        float** buffers = vorbis_analysis_buffer(&dsp, int(count));
        for (uint64_t frame = 0; frame < count; ++frame) {
            for (uint32_t channel = 0; channel < p_channels; ++channel) {
                buffers[channel][frame] = float(toneValue(start + frame, channel, p_rate));
            }
        }
        vorbis_analysis_wrote(&dsp, int(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// Recomputes the CRC of the page starting at p_offset.
inline void resealPage(std::vector<uint8_t>& p_bytes, size_t p_offset)
{
    ogg_page page;
    const size_t segments = p_bytes[p_offset + 26];
    size_t body = 0;
    for (size_t segment = 0; segment < segments; ++segment) {
        body += p_bytes[p_offset + 27 + segment];
    }
    page.header = &p_bytes[p_offset];
    page.header_len = long(27 + segments);
    page.body = &p_bytes[p_offset + 27 + segments];
    page.body_len = long(body);
    ogg_page_checksum_set(&page);
}

// The stream with another rate in its identification header (packet byte
// 12, on a first page of one segment); the audio packets stay as they are.
inline std::vector<uint8_t> withHeaderRate(std::vector<uint8_t> p_bytes, uint32_t p_rate)
{
    EXPECT_GT(p_bytes.size(), 44u);
    EXPECT_EQ(1, p_bytes.size() > 26 ? p_bytes[26] : 0);
    if (p_bytes.size() > 44) {
        std::memcpy(&p_bytes[28 + 12], &p_rate, 4);
        resealPage(p_bytes, 0);
    }
    return p_bytes;
}

// One Ogg page as read from the bytes, with the packets that end on it.
struct OggPage {
    uint8_t m_headerType;
    int64_t m_granule;
    uint32_t m_serial;
    // Packets completed on this page (their bytes from earlier pages too).
    std::vector<std::vector<uint8_t>> m_packets;
    // Whether the page's last packet goes on to the next page.
    bool m_openAtEnd;
};

// The pages of a whole Ogg stream; a failure when the bytes are not pages.
inline std::vector<OggPage> readOggPages(const std::vector<uint8_t>& p_bytes)
{
    std::vector<OggPage> pages;
    std::vector<uint8_t> pending;
    size_t position = 0;
    while (position < p_bytes.size()) {
        if (p_bytes.size() - position < 27 || std::memcmp(&p_bytes[position], "OggS", 4) != 0) {
            ADD_FAILURE() << "no Ogg page at " << position;
            return pages;
        }
        const uint8_t* header = &p_bytes[position];
        OggPage page = {};
        page.m_headerType = header[5];
        std::memcpy(&page.m_granule, header + 6, 8);
        std::memcpy(&page.m_serial, header + 14, 4);
        const size_t segments = header[26];
        size_t body = position + 27 + segments;
        if (body > p_bytes.size()) {
            ADD_FAILURE() << "short page at " << position;
            return pages;
        }
        for (size_t segment = 0; segment < segments; ++segment) {
            const size_t length = header[27 + segment];
            if (body + length > p_bytes.size()) {
                ADD_FAILURE() << "short page body at " << position;
                return pages;
            }
            pending.insert(pending.end(), p_bytes.begin() + long(body), p_bytes.begin() + long(body + length));
            body += length;
            if (length < 255) {
                page.m_packets.push_back(pending);
                pending.clear();
            }
        }
        page.m_openAtEnd = segments > 0 && header[27 + segments - 1] == 255;
        pages.push_back(page);
        position = body;
    }
    return pages;
}

// The user comments ("NAME=value") of a Vorbis comment header packet.
inline std::vector<std::string> vorbisComments(const std::vector<uint8_t>& p_packet)
{
    std::vector<std::string> comments;
    if (p_packet.size() < 11 || p_packet[0] != 3 || std::memcmp(&p_packet[1], "vorbis", 6) != 0) {
        ADD_FAILURE() << "not a comment header";
        return comments;
    }
    size_t position = 7;
    auto read32 = [&](uint32_t& p_value) {
        if (position + 4 > p_packet.size()) {
            return false;
        }
        std::memcpy(&p_value, &p_packet[position], 4);
        position += 4;
        return true;
    };
    uint32_t length = 0;
    if (!read32(length) || (position += length) > p_packet.size()) {
        ADD_FAILURE() << "bad vendor string";
        return comments;
    }
    uint32_t count = 0;
    if (!read32(count)) {
        ADD_FAILURE() << "no comment count";
        return comments;
    }
    for (uint32_t index = 0; index < count; ++index) {
        if (!read32(length) || position + length > p_packet.size()) {
            ADD_FAILURE() << "bad comment " << index;
            return comments;
        }
        comments.emplace_back(reinterpret_cast<const char*>(&p_packet[position]), length);
        position += length;
    }
    return comments;
}

// The nominal bit rate of a Vorbis identification header packet.
inline int32_t nominalBitrate(const std::vector<uint8_t>& p_packet)
{
    int32_t value = 0;
    EXPECT_GE(p_packet.size(), 24u);
    if (p_packet.size() >= 24) {
        std::memcpy(&value, &p_packet[20], 4);
    }
    return value;
}

// The nominal bit rate vorbisenc chooses for the layout and quality.
inline long expectedNominalBitrate(uint32_t p_channels, uint32_t p_rate, float p_quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    long nominal = -1;
    if (vorbis_encode_init_vbr(&info, long(p_channels), long(p_rate), p_quality) == 0) {
        nominal = info.bitrate_nominal;
    }
    vorbis_info_clear(&info);
    return nominal;
}

}  // namespace vek_test

#endif
