// Loading Ogg Vorbis into audio tracks: the channel table, refused data,
// streams that cannot seek, chains, and streams whose declared length the
// data does not deliver.
#include "test_ogg_vorbis_support.h"

#include "vek_common/base/vek_test_memory_limit.h"
#include "vek_common/io/vek_w_input_stream_memory.h"
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"

namespace test_ogg_vorbis_track_load {

using namespace vek;
using namespace vek_test;

namespace {

// Encodes short tone streams with encodeDirect, cuts, patches or chains some of them, and hands
// them to the module's load functions. What comes back is judged by its layout, its frame count,
// its byte size and its signal-to-noise ratio against freshly computed tones, or by a null result
// and a message in the log. An OggSetup has to exist before the first load, because its
// constructor starts the module and its log is what the refusal checks read. Loaded tracks go
// straight into a HeldTrack, and tests that go on to use the track assert first that it is not
// null.
IAudioTrack* loadBytes(const std::vector<uint8_t>& p_bytes, const char* p_format = "ogg")
{
    const Array<unsigned char> data = toArray(p_bytes);
    IObject* object = oggVorbisLoadAudioTrackFromData(VEK_VARIABLE_NONE, data, String(p_format), nullptr);
    IAudioTrack* track = dynamic_cast<IAudioTrack*>(object);
    EXPECT_TRUE(object == nullptr || track != nullptr);
    return track;
}

// The samples of one channel, as doubles of full scale 1.
std::vector<int16_t> channelOf(const std::vector<int16_t>& p_samples, uint32_t p_channels, uint32_t p_channel)
{
    // Samples are interleaved, so the walk starts at the channel's own index and steps by the
    // channel count: channel 1 of 2 takes samples 1, 3, 5 and so on. p_channels must be above 0,
    // or the index would not advance.
    std::vector<int16_t> channel;
    for (size_t index = p_channel; index < p_samples.size(); index += p_channels) {
        channel.push_back(p_samples[index]);
    }
    return channel;
}

// The expected signal for one channel, with the scale and rounding of newToneTrack: a tone value
// of 0.5 becomes 32767 x 0.5 = 16383.5, rounded to 16384. Using the same formula as the encoder
// input leaves the codec and the conversion to 16 bits as the sources of difference.
std::vector<int16_t> toneChannel(uint64_t p_frames, uint32_t p_channel, uint32_t p_rate)
{
    std::vector<int16_t> samples;
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        samples.push_back(int16_t(std::lround(32767.0 * toneValue(frame, p_channel, p_rate))));
    }
    return samples;
}

// Searches backwards for the "OggS" that opens a page, so the first match is the one nearest the
// end. Offset 0 is not compared: a result of 0 means that no later page was found. The bytes must
// number at least 4, since the subtraction is unsigned.
size_t lastPageOffset(const std::vector<uint8_t>& p_bytes)
{
    for (size_t offset = p_bytes.size() - 4; offset > 0; --offset) {
        if (std::memcmp(&p_bytes[offset], "OggS", 4) == 0) {
            return offset;
        }
    }
    return 0;
}

// An input stream over memory whose seek always fails.
class UnseekableStream : public WInputStreamMemory {
public:
    // Opening and reading stay those of the memory stream, so the failing seek is the one
    // difference the loader meets.
    bool_t seek(int64_t, uint32_t) override { return 0; }
};

}  // namespace

// Each channel count gets the table's model and order, and channel k keeps
// the tone of channel k.
TEST(OggVorbisTrackLoad, ChannelCountsGiveModelAndOrder)
{
    OggSetup setup;
    constexpr uint32_t kRate = 16000;
    // A tenth of a second: five periods of the 50 Hz tone in channel 0, and a little over eleven
    // of the 113 Hz tone in channel 7.
    constexpr uint64_t kFrames = 1600;
    for (const Layout& layout : loadedLayouts()) {
        SCOPED_TRACE(layout.m_channels);
        HeldTrack track(loadBytes(encodeDirect(layout.m_channels, kRate, kFrames)));
        ASSERT_NE(nullptr, track.get()) << setup.logText();
        EXPECT_EQ(layout.m_channels, track->getNumOfChannels());
        EXPECT_EQ(layout.m_model, track->getModel());
        EXPECT_EQ(layout.m_order, track->getOrder());
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
        EXPECT_EQ(kRate, track->getSamplesPerSec());
        // rate x duration, truncated: the frame count or one less.
        EXPECT_GE(track->getNumOfSamples(), kFrames - 1);
        EXPECT_LE(track->getNumOfSamples(), kFrames);
        EXPECT_EQ(track->getNumOfSamples() * layout.m_channels * 2, track->getDataSize());
        const std::vector<int16_t> samples = trackSamples(track.get());
        // The expected tone is made as long as the loaded track, so a track one frame short still
        // lines up from frame 0. Neighbouring channels differ by 9 Hz, so two swapped channels
        // would miss the 20 dB, which asks for noise energy of at most a hundredth of the
        // signal's.
        for (uint32_t channel = 0; channel < layout.m_channels; ++channel) {
            EXPECT_GE(snrDb(toneChannel(track->getNumOfSamples(), channel, kRate),
                            channelOf(samples, layout.m_channels, channel)),
                      20.0)
                << "channel " << channel;
        }
    }
}

TEST(OggVorbisTrackLoad, RefusesWhatItCannotRead)
{
    struct Case {
        const char* m_name;
        std::vector<uint8_t> m_bytes;
        const char* m_format;
        const char* m_message;
    };
    OggSetup setup;
    const std::vector<uint8_t> stereo = encodeDirect(2, 8000, 800);
    // The 3 and 5 channel streams are valid Vorbis, but loadedLayouts has no entry for them. The
    // 40 bytes of "headers only" end inside the first page, which takes 58: 27 fixed bytes, 1
    // segment length and the 30 byte identification header. The last case pairs a readable stream
    // with an empty format name, so the name alone is the reason to refuse.
    const Case cases[] = {
        {"3 channels", encodeDirect(3, 8000, 800), "ogg", "Unsupported number of channels:3"},
        {"5 channels", encodeDirect(5, 8000, 800), "ogg", "Unsupported number of channels:5"},
        {"text", std::vector<uint8_t>(100, 'a'), "ogg", "Unable to set ogg vorbis callbacks"},
        {"empty", std::vector<uint8_t>(), "ogg", "Unable to set ogg vorbis callbacks"},
        {"headers only", std::vector<uint8_t>(stereo.begin(), stereo.begin() + 40), "ogg",
         "Unable to set ogg vorbis callbacks"},
        {"no format", stereo, "", "File format is not specified"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(nullptr, HeldTrack(loadBytes(item.m_bytes, item.m_format)).get()) << item.m_name;
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_name << "\n" << setup.logText();
    }
}

TEST(OggVorbisTrackLoad, RefusesAStreamThatCannotSeek)
{
    OggSetup setup;
    // The stream is opened on the address of this array, so the array has to stay alive until the
    // stream is released at the end of the test.
    Array<unsigned char> data = toArray(encodeDirect(1, 8000, 800));
    UnseekableStream* stream = new UnseekableStream();
    stream->initObjectInterface();
    ASSERT_EQ(1, stream->open(&data));
    // Goes to the core load function, which takes a stream; loadBytes could not pass in a stream
    // of the test's own class.
    EXPECT_EQ(nullptr, oggVorbisLoadAudioTrack(VEK_VARIABLE_NONE, stream, nullptr));
    EXPECT_TRUE(setup.logged("Input stream is not seekable")) << setup.logText();
    // A refused load leaves the stream with the caller, who still has to release it.
    stream->release();
}

TEST(OggVorbisTrackLoad, FileCallbackReadsTheFile)
{
    OggSetup setup;
    TemporaryDirectory directory;
    const std::string path = directory.file("mono.ogg");
    writeFile(path, encodeDirect(1, 11025, 1102));
    // The empty format name is accepted here, while loading from data refuses it with "File format
    // is not specified".
    HeldTrack track(dynamic_cast<IAudioTrack*>(
        oggVorbisLoadAudioTrackFromFile(VEK_VARIABLE_NONE, String(path.c_str()), String(""), nullptr)));
    ASSERT_NE(nullptr, track.get()) << setup.logText();
    EXPECT_EQ(11025u, track->getSamplesPerSec());
    EXPECT_EQ(nullptr, oggVorbisLoadAudioTrackFromFile(VEK_VARIABLE_NONE, String(directory.file("none.ogg").c_str()),
                                                       String("ogg"), nullptr));
    EXPECT_TRUE(setup.logged("Unable to open input stream from file: " + directory.file("none.ogg")));
}

// Links one after the other: the first link's layout and rate, the length of
// all links; a link of another channel count or rate ends the track, which
// keeps the links before it.
TEST(OggVorbisTrackLoad, ChainedStreams)
{
    struct Case {
        const char* m_name;
        uint32_t m_secondChannels;
        uint32_t m_secondRate;
        uint64_t m_secondFrames;
        uint64_t m_expectedFrames;
        const char* m_message;
    };
    // Every chain starts with 800 mono frames at 8000 Hz. With the same layout the lengths add up,
    // 800 + 1200 = 2000; otherwise the 800 frames of the first link remain. The case without a
    // message stands first, so no earlier case has logged the warning whose absence it checks.
    const Case cases[] = {
        {"same layout", 1, 8000, 1200, 2000, nullptr},
        {"double rate", 1, 16000, 1600, 800,
         "Link 1 has 1 channels at 16000 Hz after 1 channels at 8000 Hz: the track ends before it"},
        {"more channels", 2, 8000, 800, 800,
         "Link 1 has 2 channels at 8000 Hz after 1 channels at 8000 Hz: the track ends before it"},
    };
    OggSetup setup;
    for (const Case& item : cases) {
        std::vector<uint8_t> bytes = encodeDirect(1, 8000, 800, 0.4f, 1);
        // The second link gets serial number 2 because the logical streams of an Ogg chain must
        // have different serial numbers.
        const std::vector<uint8_t> second =
            encodeDirect(item.m_secondChannels, item.m_secondRate, item.m_secondFrames, 0.4f, 2);
        bytes.insert(bytes.end(), second.begin(), second.end());
        HeldTrack track(loadBytes(bytes));
        ASSERT_NE(nullptr, track.get()) << item.m_name << "\n" << setup.logText();
        EXPECT_EQ(1, track->getNumOfChannels()) << item.m_name;
        EXPECT_EQ(8000u, track->getSamplesPerSec()) << item.m_name;
        EXPECT_GE(track->getNumOfSamples(), item.m_expectedFrames - 1) << item.m_name;
        EXPECT_LE(track->getNumOfSamples(), item.m_expectedFrames) << item.m_name;
        EXPECT_EQ(track->getNumOfSamples() * 2, track->getDataSize()) << item.m_name;
        // snrDb stops at the shorter input, so 800 expected frames limit the comparison to the
        // first link. The second link starts its tone again at frame 0 and would not continue the
        // expected signal.
        EXPECT_GE(snrDb(toneChannel(800, 0, 8000), trackSamples(track.get())), 20.0) << item.m_name;
        EXPECT_EQ(item.m_message != nullptr, setup.logged("the track ends before it")) << item.m_name;
        if (item.m_message != nullptr) {
            EXPECT_TRUE(setup.logged(item.m_message)) << item.m_name << "\n" << setup.logText();
        }
    }
}

// A last page that claims far more frames than the data holds: the track
// holds what was decoded, without memory for the claim.
TEST(OggVorbisTrackLoad, ClaimedLengthBeyondTheDataGivesTheDecodedFrames)
{
    OggSetup setup;
    std::vector<uint8_t> bytes = encodeDirect(2, 8000, 800);
    const size_t last = lastPageOffset(bytes);
    ASSERT_GT(last, 0u);
    // 2^40 frames of 16-bit stereo would need 2^42 bytes, about 4.4 TB, so a loader that reserved
    // memory for the claim could not succeed.
    const int64_t claimed = int64_t(1) << 40;
    // The granule position fills bytes 6 to 13 of the page header. The checksum covers the header
    // too, so the page must be resealed afterwards or libogg would drop it.
    std::memcpy(&bytes[last + 6], &claimed, 8);
    resealPage(bytes, last);
    HeldTrack track(loadBytes(bytes));
    ASSERT_NE(nullptr, track.get()) << setup.logText();
    EXPECT_GE(track->getNumOfSamples(), 799u);
    // The end position normally trims the padding of the last block. The false claim trims
    // nothing, so the track may hold somewhat more than the 800 encoded frames.
    EXPECT_LE(track->getNumOfSamples(), 4096u);
    EXPECT_EQ(track->getNumOfSamples() * 4, track->getDataSize());
}

// Under a data limit of 4 MB: a stream that decodes to more than the process
// can hold is refused with the loader's warning; a stream whose header says
// 1 Hz loads, and converting it to 44.1 kHz (7.8 GB) is refused with the
// track unchanged.
TEST(OggVorbisTrackLoad, WhatCannotBeHeldIsRefused)
{
    // The statement runs in a child process, so the memory limit does not reach the other tests.
    // The child reports its result through the exit code.
    EXPECT_EXIT(
        {
            OggSetup setup;
            const std::vector<uint8_t> large = encodeDirect(1, 8000, 4000000, 0.0f);
            HeldTrack track(loadBytes(withHeaderRate(encodeDirect(2, 44100, 44100), 1)));
            bool held = track.get() != nullptr && track->getSamplesPerSec() == 1 && track->getNumOfSamples() == 44100;
            const std::vector<int16_t> before = held ? trackSamples(track.get()) : std::vector<int16_t>();
            held = held && limitDataGrowth(uint64_t(4) << 20);
            held = held && HeldTrack(loadBytes(large)).get() == nullptr &&
                   setup.logged("Unable to hold the decoded samples of 1 channels");
            held = held && track->changeFormat(44100, VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_NONE,
                                               VEK_AUDIO_ORDER_NONE) == 0 &&
                   setup.logged("more than can be held") && trackSamples(track.get()) == before;
            std::_Exit(held ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Damaged, cut and padded streams load cleanly: never more frames than the
// whole stream, and exactly the bytes of the frames decoded.
TEST(OggVorbisTrackLoad, DamagedStreamsLoadCleanly)
{
    OggSetup setup;
    const std::vector<uint8_t> whole = encodeDirect(2, 44100, 88200, 1.0f);
    HeldTrack reference(loadBytes(whole));
    ASSERT_NE(nullptr, reference.get());
    const size_t half = whole.size() / 2;
    std::vector<uint8_t> zeroed = whole;
    // Overwriting 200 bytes in the middle spoils the checksum of the page they lie in, and libogg
    // then skips that page.
    std::fill(zeroed.begin() + long(half), zeroed.begin() + long(half + 200), 0);
    std::vector<uint8_t> padded = whole;
    padded.resize(whole.size() + 5000, 0);
    struct Case {
        const char* m_name;
        std::vector<uint8_t> m_bytes;
    };
    const Case cases[] = {
        {"zeroed middle", zeroed},
        {"cut at three quarters", std::vector<uint8_t>(whole.begin(), whole.begin() + long(half + half / 2))},
        {"cut in the headers", std::vector<uint8_t>(whole.begin(), whole.begin() + 3000)},
        {"zero padded", padded},
    };
    for (const Case& item : cases) {
        HeldTrack track(loadBytes(item.m_bytes));
        // A null track is an accepted outcome in this loop, since a stream cut early may hold
        // nothing to decode. The cases that must load are asserted after it.
        if (track.get() == nullptr) {
            continue;
        }
        EXPECT_LE(track->getNumOfSamples(), reference->getNumOfSamples()) << item.m_name;
        EXPECT_EQ(track->getNumOfSamples() * 4, track->getDataSize()) << item.m_name;
    }
    // Picks the three-quarters cut by its place in the table, so the order of the cases matters
    // here.
    HeldTrack cut(loadBytes(cases[1].m_bytes));
    ASSERT_NE(nullptr, cut.get());
    EXPECT_LT(cut->getNumOfSamples(), reference->getNumOfSamples());
    HeldTrack paddedTrack(loadBytes(padded));
    ASSERT_NE(nullptr, paddedTrack.get());
    // Zeros after the last page contain no "OggS", so they must not change a single sample.
    EXPECT_EQ(trackSamples(reference.get()), trackSamples(paddedTrack.get()));
}

}  // namespace test_ogg_vorbis_track_load
