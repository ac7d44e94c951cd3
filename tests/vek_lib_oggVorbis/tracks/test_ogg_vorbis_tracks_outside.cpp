// Ogg Vorbis tracks checked against outside tools: oggenc files load like
// sox decodes them, and our saved files pass ogginfo and vorbiscomment and
// decode with sox close to the source.
#include "test_ogg_vorbis_support.h"

#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"

namespace test_ogg_vorbis_tracks_outside {

using namespace vek;
using namespace vek_test;

namespace {

// Checks the Ogg Vorbis loader and saver against independent command-line programs. For loading,
// sox synthesizes a WAV, oggenc encodes it, and the loaded track is compared with sox's own decode
// of the same file. For saving, a generated track is written out, inspected by ogginfo and
// vorbiscomment, then decoded by sox and measured against its source. Each test first skips itself
// when a tool is missing, and keeps its files in its own temporary directory.
const char* const kSox = "/usr/bin/sox";
const char* const kOggenc = "/usr/bin/oggenc";
const char* const kOgginfo = "/usr/bin/ogginfo";
const char* const kVorbiscomment = "/usr/bin/vorbiscomment";

// Has to be a macro: GTEST_SKIP returns from the enclosing function, so inside a helper it would
// leave only the helper and the test would run on.
#define VEK_SKIP_WITHOUT_TOOLS()                                                                            \
    do {                                                                                                    \
        for (const char* tool : {kSox, kOggenc, kOgginfo, kVorbiscomment}) {                                \
            if (!toolExists(tool)) {                                                                        \
                GTEST_SKIP() << "needs " << tool << " (scripts/install_dependencies.sh installs sox and "   \
                                                    "vorbis-tools)";                                        \
            }                                                                                               \
        }                                                                                                   \
    } while (0)

// An oggenc file of 0.3 s with one tone per channel (a swap of channels
// shows), at half scale.
std::string makeOggencFile(const TemporaryDirectory& p_directory, uint32_t p_channels, uint32_t p_rate)
{
    // Channels and rate are part of the name, as in c2_r44100, so files of different layouts do
    // not overwrite each other in a shared directory.
    const std::string name = "c" + std::to_string(p_channels) + "_r" + std::to_string(p_rate);
    const std::string wav = p_directory.file(name + ".wav");
    const std::string ogg = p_directory.file(name + ".ogg");
    // -D turns off sox's dithering, whose random noise would make the samples differ from run to
    // run. -n stands for no input file, since synth makes the signal itself.
    std::vector<std::string> arguments = {kSox, "-D", "-n", "-r", std::to_string(p_rate), "-c",
                                          std::to_string(p_channels), "-b", "16", wav, "synth", "0.3"};
    for (uint32_t channel = 0; channel < p_channels; ++channel) {
        arguments.push_back("sine");
        // Channel 0 gets 300 Hz, channel 1 470 Hz and channel 5 1150 Hz. Even an eighth channel,
        // at 1490 Hz, stays well below 4000 Hz, half of the lowest rate used.
        arguments.push_back(std::to_string(300 + 170 * channel));
    }
    arguments.push_back("vol");
    arguments.push_back("0.5");
    const ToolResult made = runTool(arguments, p_directory);
    // EXPECT and not ASSERT, because ASSERT's plain return does not compile in a function that
    // returns a value. The path is returned even after a failure.
    EXPECT_EQ(0, made.m_status) << made.m_output;
    const ToolResult encoded = runTool({kOggenc, "-Q", "-o", ogg, wav}, p_directory);
    EXPECT_EQ(0, encoded.m_status) << encoded.m_output;
    return ogg;
}

// sox's 16-bit little-endian decode of an Ogg file.
std::vector<int16_t> soxDecode(const TemporaryDirectory& p_directory, const std::string& p_ogg)
{
    const std::string raw = p_directory.file("decoded.raw");
    // The options before the output name fix a headerless layout of signed 16-bit little-endian
    // samples, which the memcpy below relies on.
    const ToolResult decoded = runTool({kSox, "-D", p_ogg, "-t", "raw", "-e", "signed", "-b", "16", "-L", raw},
                                       p_directory);
    EXPECT_EQ(0, decoded.m_status) << decoded.m_output;
    const std::vector<uint8_t> bytes = readFile(raw);
    // The name is the same for each call in a directory; removing the file keeps a later failed
    // decode from reading this result.
    std::remove(raw.c_str());
    std::vector<int16_t> samples(bytes.size() / 2);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!samples.empty()) {
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    }
    return samples;
}

// A null result passes through the dynamic_cast as null, so callers test one pointer for both a
// refused load and an object that is no audio track.
IAudioTrack* loadFile(const std::string& p_path)
{
    return dynamic_cast<IAudioTrack*>(
        oggVorbisLoadAudioTrackFromFile(VEK_VARIABLE_NONE, String(p_path.c_str()), String("ogg"), nullptr));
}

// Picks one channel out of interleaved samples: with 2 channels, channel 1 is read from indices 1,
// 3, 5 and so on. Stops early when the samples run out, so the result can be shorter than
// p_frames.
std::vector<int16_t> channelOf(const std::vector<int16_t>& p_samples, uint32_t p_channels, uint32_t p_channel,
                               size_t p_frames)
{
    std::vector<int16_t> channel;
    for (size_t frame = 0; frame < p_frames && frame * p_channels + p_channel < p_samples.size(); ++frame) {
        channel.push_back(p_samples[frame * p_channels + p_channel]);
    }
    return channel;
}

}  // namespace

// Every supported channel count at rates from 8 to 48 kHz: the table's
// model and order, and channel k within 1 LSB of sox's channel k.
TEST(OggVorbisTracksOutside, OggencFilesLoadLikeSoxDecodesThem)
{
    VEK_SKIP_WITHOUT_TOOLS();
    OggSetup setup;
    TemporaryDirectory directory;
    const uint32_t rates[] = {8000, 44100, 22050, 48000, 16000, 32000, 11025};
    size_t index = 0;
    for (const Layout& layout : loadedLayouts()) {
        // Each layout gets one rate, not all of them: the first 8000, the second 44100, and an
        // eighth would start again at 8000.
        const uint32_t rate = rates[index++ % (sizeof(rates) / sizeof(rates[0]))];
        SCOPED_TRACE(std::to_string(layout.m_channels) + " channels at " + std::to_string(rate));
        const std::string ogg = makeOggencFile(directory, layout.m_channels, rate);
        HeldTrack track(loadFile(ogg));
        ASSERT_NE(nullptr, track.get()) << setup.logText();
        EXPECT_EQ(layout.m_channels, track->getNumOfChannels());
        EXPECT_EQ(layout.m_model, track->getModel());
        EXPECT_EQ(layout.m_order, track->getOrder());
        EXPECT_EQ(rate, track->getSamplesPerSec());
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
        const std::vector<int16_t> ours = trackSamples(track.get());
        const std::vector<int16_t> theirs = soxDecode(directory, ogg);
        const size_t soxFrames = theirs.size() / layout.m_channels;
        // rate x duration truncated: sox's frames or one less.
        EXPECT_LE(track->getNumOfSamples(), soxFrames);
        // The 1 is added on this side because soxFrames - 1 would wrap around to a huge unsigned
        // value if sox decoded nothing.
        EXPECT_GE(track->getNumOfSamples() + 1, soxFrames);
        // Only frames that both sides hold are compared, since the counts may differ by one.
        const size_t frames = track->getNumOfSamples() < soxFrames ? track->getNumOfSamples() : soxFrames;
        for (uint32_t channel = 0; channel < layout.m_channels; ++channel) {
            const std::vector<int16_t> a = channelOf(ours, layout.m_channels, channel, frames);
            const std::vector<int16_t> b = channelOf(theirs, layout.m_channels, channel, frames);
            ASSERT_EQ(a.size(), b.size());
            int largest = 0;
            for (size_t sample = 0; sample < a.size(); ++sample) {
                // Keeping the largest difference gives one failure per channel instead of one per
                // sample.
                largest = std::max(largest, std::abs(int(a[sample]) - int(b[sample])));
            }
            EXPECT_LE(largest, 1) << "channel " << channel;
        }
    }
}

TEST(OggVorbisTracksOutside, ThreeAndFiveChannelFilesAreRefused)
{
    VEK_SKIP_WITHOUT_TOOLS();
    OggSetup setup;
    TemporaryDirectory directory;
    for (uint32_t channels : {3u, 5u}) {
        const std::string ogg = makeOggencFile(directory, channels, 22050);
        EXPECT_EQ(nullptr, HeldTrack(loadFile(ogg)).get());
        // The channel count is part of the text, so the message for 3 channels cannot satisfy the
        // check for 5.
        EXPECT_TRUE(setup.logged("Unsupported number of channels:" + std::to_string(channels))) << setup.logText();
    }
}

// Cut and zero-padded oggenc files load without harm: no more frames than
// the whole file, the bytes of exactly the frames held.
TEST(OggVorbisTracksOutside, CutAndPaddedFilesLoadCleanly)
{
    VEK_SKIP_WITHOUT_TOOLS();
    OggSetup setup;
    TemporaryDirectory directory;
    const std::string ogg = makeOggencFile(directory, 2, 44100);
    const std::vector<uint8_t> whole = readFile(ogg);
    HeldTrack reference(loadFile(ogg));
    ASSERT_NE(nullptr, reference.get());
    // Two deep cuts, a loss of just the last byte, and 4096 zero bytes after the end; resize
    // shortens or pads as needed.
    for (size_t cut : {whole.size() / 3, whole.size() / 2, whole.size() - 1, whole.size() + 4096}) {
        std::vector<uint8_t> bytes = whole;
        bytes.resize(cut, 0);
        const std::string path = directory.file("changed.ogg");
        writeFile(path, bytes);
        HeldTrack track(loadFile(path));
        // Refusing a damaged file is an accepted outcome; only a track that did load is checked.
        if (track.get() == nullptr) {
            continue;
        }
        EXPECT_LE(track->getNumOfSamples(), reference->getNumOfSamples()) << cut;
        // Two channels of 2 bytes make 4 bytes per frame: 13230 frames would be 52920 bytes.
        EXPECT_EQ(track->getNumOfSamples() * 4, track->getDataSize()) << cut;
    }
}

// Our files: ogginfo finds nothing to warn about, the only comment is the
// ENCODER tag, and sox's decode is close to the source.
TEST(OggVorbisTracksOutside, SavedFilesPassTheVorbisTools)
{
    VEK_SKIP_WITHOUT_TOOLS();
    OggSetup setup;
    TemporaryDirectory directory;
    const std::pair<Layout, uint32_t> cases[] = {
        {loadedLayouts()[0], 8000},
        {loadedLayouts()[1], 44100},
        // libvorbisenc 1.3.7 leaks its set-up for 5.1 at 44.1 and 48 kHz.
        {loadedLayouts()[3], 32000},
        {loadedLayouts()[5], 22050},
    };
    for (const auto& item : cases) {
        const Layout& layout = item.first;
        SCOPED_TRACE(layout.m_channels);
        // The length is a quarter of the rate: 2000 at 8000 Hz, and 5512 at 22050 Hz with the
        // fraction dropped.
        HeldTrack track(newToneTrack(item.second / 4, item.second, layout));
        const std::string path = directory.file("ours.ogg");
        // Each case writes to the same path, so a failed save must end the test here; otherwise
        // the tools could judge the previous case's file.
        ASSERT_EQ(1, oggVorbisSaveAudioTrackToFile(track.get(), String(path.c_str()), String("ogg"), nullptr));
        const ToolResult info = runTool({kOgginfo, path}, directory);
        EXPECT_EQ(0, info.m_status) << info.m_output;
        EXPECT_EQ(std::string::npos, info.m_output.find("WARNING")) << info.m_output;
        const ToolResult comments = runTool({kVorbiscomment, "-l", path}, directory);
        EXPECT_EQ(0, comments.m_status) << comments.m_output;
        // The whole output is compared, so an additional comment would fail as well as a wrong
        // one.
        EXPECT_EQ("ENCODER=Ogg Vorbis Exporter\n", comments.m_output);
        const std::vector<int16_t> decoded = soxDecode(directory, path);
        const std::vector<int16_t> source = trackSamples(track.get());
        EXPECT_EQ(source.size(), decoded.size());
        // 20 dB means noise with a hundredth of the signal's power. This figure covers all
        // channels together, so one bad channel could hide in it.
        EXPECT_GE(snrDb(source, decoded), 20.0);
        // Channel by channel, so that a swap shows; vorbisenc keeps less of
        // the low-frequency effects channel (the last one from 6 channels).
        for (uint32_t channel = 0; channel < layout.m_channels; ++channel) {
            const size_t frames = track->getNumOfSamples();
            // With 6 channels this is channel 5. Its limit of 10 dB allows noise of a tenth of the
            // signal's power.
            const bool effects = layout.m_channels >= 6 && channel == layout.m_channels - 1;
            EXPECT_GE(snrDb(channelOf(source, layout.m_channels, channel, frames),
                            channelOf(decoded, layout.m_channels, channel, frames)),
                      effects ? 10.0 : 20.0)
                << "channel " << channel;
        }
    }
}

}  // namespace test_ogg_vorbis_tracks_outside
