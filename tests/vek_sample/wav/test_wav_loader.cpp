// The WAV loader: files sox writes load equal to sox's own decode, the import
// by extension reaches it, headers it cannot use give the empty track or the
// frames the file holds, and the chunks before the data are walked. With
// VEK_FUZZ_CORPUS set the chunk fixtures are written as seeds of the WAV
// fuzz target (vek_test_fuzz_corpus.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_sample/track/test_audio_track_support.h"
#include "vek_sample/wav/vek_wav_loader.h"
#include "vek_test_fuzz_seeds.h"

namespace test_wav_loader {

using namespace vek;
using namespace vek_test;

// Writes WAV files to a temporary directory, loads them and compares the track with what the file
// holds. Files come from three sources: sox, one canonical header whose fields are changed case by
// case, and lists of chunks put together freely. Three outcomes are told apart: a filled track,
// the empty track for a header that cannot be used, and null for a file that is missing. The chunk
// cases serve twice, as test input and as seeds for the fuzz target.
const char* const kSox = "/usr/bin/sox";

// Null stays null, and an object of another type is released and becomes null. A track is passed
// through with its reference, which the caller must release.
IAudioTrack* asTrack(IObject* p_object)
{
    IAudioTrack* track = dynamic_cast<IAudioTrack*>(p_object);
    if (track == nullptr && p_object != nullptr) {
        p_object->release();
    }
    return track;
}

// Calls the loader itself, without the lookup by extension, so a failure here lies in the loader
// and not in its registration.
IAudioTrack* load(const std::string& p_path)
{
    return asTrack(wavLoadAudioTrackFromFile(VEK_VARIABLE_NONE, String(p_path.c_str()), String("wav"), nullptr));
}

// A new track never initialised: 1 channel, 0 samples, 14400 Hz, UINT_8,
// MONO, MONO, no data.
void expectEmpty(IAudioTrack* p_track)
{
    EXPECT_EQ(1, p_track->getNumOfChannels());
    EXPECT_EQ(0u, p_track->getNumOfSamples());
    EXPECT_EQ(14400u, p_track->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_UINT_8, p_track->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_MONO, p_track->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_MONO, p_track->getOrder());
    EXPECT_EQ(0u, p_track->getDataSize());
}

// The first two fields tell sox what to write; the other three are what the track must then
// report.
struct Layout {
    uint16_t m_bits;
    uint16_t m_channels;
    AudioFormatEnum m_format;
    AudioModelEnum m_model;
    AudioOrderEnum m_order;
};

// WAV stores 8-bit samples unsigned and 16-bit samples signed in little-endian order, hence the
// two formats.
const Layout kLayouts[] = {
    {8, 1, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO},
    {8, 2, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R},
    {16, 1, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO},
    {16, 2, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R},
};

TEST(WavLoaderTest, SoxFilesLoadEqualToSoxsDecode)
{
    // A missing tool skips the test instead of failing it.
    if (!toolExists(kSox)) {
        GTEST_SKIP() << "sox is not installed (scripts/install_dependencies.sh installs it)";
    }
    SampleSetup setup;
    TemporaryDirectory directory;
    for (const Layout& layout : kLayouts) {
        const std::string name = std::to_string(layout.m_bits) + "_" + std::to_string(layout.m_channels);
        SCOPED_TRACE(name);
        const std::string wav = directory.file(name + ".wav");
        const std::string raw = directory.file(name + ".raw");
        // A tenth of a second at 22050 Hz is 2205 frames. The expected count is still taken from
        // the decoded file, so it does not depend on how sox rounds.
        ASSERT_TRUE(runTool({kSox, "-n", "-r", "22050", "-b", std::to_string(layout.m_bits), "-c",
                             std::to_string(layout.m_channels), wav, "synth", "0.1", "sine", "440", "sine", "660"}));
        // With no format options, the raw output keeps the sample encoding of the WAV file, so it
        // can be compared byte for byte.
        ASSERT_TRUE(runTool({kSox, wav, "-t", "raw", raw}));
        const std::vector<uint8_t> decoded = readFile(raw);
        // For 16-bit stereo this is 2 * 2 = 4 bytes.
        const size_t frameBytes = size_t(layout.m_bits / 8) * layout.m_channels;
        HeldTrack track(load(wav));
        ASSERT_NE(nullptr, track.get());
        EXPECT_EQ(layout.m_channels, track->getNumOfChannels());
        EXPECT_EQ(decoded.size() / frameBytes, track->getNumOfSamples());
        EXPECT_EQ(22050u, track->getSamplesPerSec());
        EXPECT_EQ(layout.m_format, track->getFormat());
        EXPECT_EQ(layout.m_model, track->getModel());
        EXPECT_EQ(layout.m_order, track->getOrder());
        EXPECT_EQ(decoded, trackBytes(track.get()));
        EXPECT_FALSE(track->isMute());

        // The registered callback, chosen by the extension.
        HeldTrack imported(asTrack(vek_importFromFile(IAudioTrack::getClassGUIDStatic(), VEK_VARIABLE_NONE,
                                                      String(wav.c_str()), String(), nullptr)));
        ASSERT_NE(nullptr, imported.get()) << setup.logText();
        EXPECT_EQ(decoded, trackBytes(imported.get()));
        EXPECT_EQ(layout.m_model, imported->getModel());
    }
}

// Low byte first, as RIFF needs it: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void appendU16(std::vector<uint8_t>& p_out, uint32_t p_value)
{
    p_out.push_back(uint8_t(p_value));
    p_out.push_back(uint8_t(p_value >> 8));
}

// The low half goes first, so 32000, which is 0x7D00, becomes 00 7D 00 00.
void appendU32(std::vector<uint8_t>& p_out, uint32_t p_value)
{
    appendU16(p_out, p_value & 0xFFFF);
    appendU16(p_out, p_value >> 16);
}

// A canonical header and p_dataBytes bytes of samples (each byte its index
// times 7).
struct WavFile {
    // Five characters leave room for the terminator; only the first four are written to the file.
    char m_riff[5] = "RIFF";
    char m_wave[5] = "WAVE";
    uint16_t m_formatTag = 1;
    uint16_t m_channels = 2;
    uint32_t m_rate = 8000;
    // Not derived from bits and channels, so that a case can make it contradict them. A case that
    // changes either and wants a consistent header must set this too.
    uint16_t m_blockAlign = 4;
    uint16_t m_bits = 16;
    // The size the header declares. It is separate from m_dataBytes, the number actually written,
    // so that the two can disagree.
    uint32_t m_dataSize = 400;
    size_t m_dataBytes = 400;
    size_t m_cutTo = SIZE_MAX;  // the file's length, when shorter

    // The header takes 12 bytes for the RIFF start, 24 for the format chunk and 8 for the data
    // chunk's start, 44 in all. The default file is therefore 444 bytes long.
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out;
        auto tag = [&](const char* p_tag) { out.insert(out.end(), p_tag, p_tag + 4); };
        auto u16 = [&](uint32_t p_value) { appendU16(out, p_value); };
        auto u32 = [&](uint32_t p_value) { appendU32(out, p_value); };
        tag(m_riff);
        // RIFF counts everything after its first 8 bytes, which leaves 36 of the 44 header bytes
        // plus the samples.
        u32(uint32_t(36 + m_dataBytes));
        tag(m_wave);
        tag("fmt ");
        u32(16);
        u16(m_formatTag);
        u16(m_channels);
        u32(m_rate);
        u32(m_rate * m_blockAlign);
        u16(m_blockAlign);
        u16(m_bits);
        tag("data");
        u32(m_dataSize);
        for (size_t index = 0; index < m_dataBytes; ++index) {
            out.push_back(uint8_t(index * 7));
        }
        // Cut only after everything is written, so the declared sizes still describe the longer
        // file. The default SIZE_MAX never cuts.
        if (m_cutTo < out.size()) {
            out.resize(m_cutTo);
        }
        return out;
    }
};

// Headers the loader cannot use give the empty track (frames -1 below);
// data sizes beyond the file give the whole frames it holds.
TEST(WavLoaderTest, UnusableHeadersGiveTheEmptyTrackAndDataStopsAtTheFile)
{
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* m_name;
        void (*m_change)(WavFile& p_file);
        int64_t m_frames;
    };
    const Case cases[] = {
        {"canonical 16-bit stereo", [](WavFile&) {}, 100},
        {"RIFX", [](WavFile& p_file) { p_file.m_riff[3] = 'X'; }, -1},
        {"RF64", [](WavFile& p_file) { std::snprintf(p_file.m_riff, 5, "RF64"); }, -1},
        {"not WAVE", [](WavFile& p_file) { p_file.m_wave[0] = 'A'; }, -1},
        {"24-bit",
         [](WavFile& p_file) {
             // The block alignment follows the new width, 3 * 2 = 6, so the width is the only
             // thing left to refuse. The float and three-channel cases do the same.
             p_file.m_bits = 24;
             p_file.m_blockAlign = 6;
         },
         -1},
        {"32-bit float",
         [](WavFile& p_file) {
             // Another tag than 1 is not enough for a refusal: the last case carries 0xFFFE and
             // loads all its frames.
             p_file.m_formatTag = 3;
             p_file.m_bits = 32;
             p_file.m_blockAlign = 8;
         },
         -1},
        {"3 channels",
         [](WavFile& p_file) {
             p_file.m_channels = 3;
             p_file.m_blockAlign = 6;
         },
         -1},
        {"block alignment 0", [](WavFile& p_file) { p_file.m_blockAlign = 0; }, -1},
        {"block alignment 2 for 16-bit stereo", [](WavFile& p_file) { p_file.m_blockAlign = 2; }, -1},
        {"block alignment 8 for 16-bit stereo", [](WavFile& p_file) { p_file.m_blockAlign = 8; }, -1},
        {"rate 0", [](WavFile& p_file) { p_file.m_rate = 0; }, -1},
        {"43 bytes", [](WavFile& p_file) { p_file.m_cutTo = 43; }, -1},
        {"22 bytes", [](WavFile& p_file) { p_file.m_cutTo = 22; }, -1},
        {"3 bytes", [](WavFile& p_file) { p_file.m_cutTo = 3; }, -1},
        {"header only", [](WavFile& p_file) { p_file.m_cutTo = 44; }, 0},
        {"4 GB declared in 100 bytes",
         [](WavFile& p_file) {
             // 100 bytes less the 44 of the header leave 56, which is 14 frames of 4 bytes.
             p_file.m_dataSize = 0xFFFFFFFFu;
             p_file.m_cutTo = 100;
         },
         14},
        {"1000 bytes declared, 401 held",
         [](WavFile& p_file) {
             // 401 bytes hold 100 frames of 4; the single byte left over is dropped.
             p_file.m_dataSize = 1000;
             p_file.m_dataBytes = 401;
         },
         100},
        {"odd data size, 16-bit mono",
         [](WavFile& p_file) {
             // 1001 bytes hold 500 frames of 2, again with one byte dropped.
             p_file.m_channels = 1;
             p_file.m_blockAlign = 2;
             p_file.m_dataSize = 1001;
             p_file.m_dataBytes = 1001;
         },
         500},
        {"8-bit mono, 1001 bytes",
         [](WavFile& p_file) {
             // With one byte a frame the odd size loses nothing, so all 1001 frames load.
             p_file.m_channels = 1;
             p_file.m_bits = 8;
             p_file.m_blockAlign = 1;
             p_file.m_dataSize = 1001;
             p_file.m_dataBytes = 1001;
         },
         1001},
        {"fewer bytes declared than held", [](WavFile& p_file) { p_file.m_dataSize = 41; }, 10},
        {"format tag not PCM", [](WavFile& p_file) { p_file.m_formatTag = 0xFFFE; }, 100},
    };
    SampleSetup setup;
    TemporaryDirectory directory;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        // Each case starts from the canonical file, so changes do not add up. The path is reused
        // and overwritten.
        WavFile file;
        item.m_change(file);
        const std::vector<uint8_t> bytes = file.bytes();
        const std::string path = directory.file("case.wav");
        writeFile(path, bytes);
        HeldTrack track(load(path));
        // Even an unusable header gives a track object, not null.
        ASSERT_NE(nullptr, track.get());
        if (item.m_frames < 0) {
            expectEmpty(track.get());
            continue;
        }
        // Worked out from the changed file, so the checks below follow whatever the case did to
        // the header.
        const size_t frameBytes = size_t(file.m_bits / 8) * file.m_channels;
        EXPECT_EQ(uint64_t(item.m_frames), track->getNumOfSamples());
        EXPECT_EQ(file.m_channels, track->getNumOfChannels());
        EXPECT_EQ(file.m_rate, track->getSamplesPerSec());
        // Fatal on failure, because the next check steps through the file's bytes by the track's
        // size and would run past their end if it were too large.
        ASSERT_EQ(uint64_t(item.m_frames) * frameBytes, track->getDataSize());
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44, bytes.begin() + 44 + track->getDataSize()),
                  trackBytes(track.get()));
    }
}

// A RIFF/WAVE file of the chunks given, each padded to an even size; a
// chunk may declare another size than its body's.
struct Chunk {
    // Must have at least four characters, as exactly four are copied; the format chunk's name
    // therefore ends in a space.
    const char* m_id;
    std::vector<uint8_t> m_body;
    // 64 bits wide, so that 0xFFFFFFFF can be declared and still differs from the -1 that stands
    // for no override.
    int64_t m_declaredSize = -1;  // -1: the body's size
};

// Only the declared size in a chunk's header can be false. The bodies, the padding and the outer
// RIFF size always follow the bytes really written.
std::vector<uint8_t> riffFile(const std::vector<Chunk>& p_chunks)
{
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : p_chunks) {
        out.insert(out.end(), chunk.m_id, chunk.m_id + 4);
        appendU32(out, chunk.m_declaredSize < 0 ? uint32_t(chunk.m_body.size()) : uint32_t(chunk.m_declaredSize));
        out.insert(out.end(), chunk.m_body.begin(), chunk.m_body.end());
        // The pad byte is not counted in the chunk's size. It is not zero, so a reader that fails
        // to skip it takes it for the first character of the next chunk's name.
        if (chunk.m_body.size() % 2 != 0) {
            out.push_back(0xEE);
        }
    }
    // Known only once the chunks are in place, so the four zero bytes at offset 4 are filled in
    // last, low byte first.
    const uint32_t riffSize = uint32_t(out.size() - 8);
    for (int shift = 0; shift < 4; ++shift) {
        out[4 + shift] = uint8_t(riffSize >> (8 * shift));
    }
    return out;
}

// A format chunk of 16-bit stereo at 8000 Hz; p_size 18 or more adds the
// extension size and that many bytes.
Chunk formatChunk(uint32_t p_size = 16, uint16_t p_extensionSize = 0)
{
    Chunk chunk{"fmt ", {}};
    appendU16(chunk.m_body, 1);
    appendU16(chunk.m_body, 2);
    appendU32(chunk.m_body, 8000);
    appendU32(chunk.m_body, 32000);
    appendU16(chunk.m_body, 4);
    appendU16(chunk.m_body, 16);
    // The extension size takes bytes 16 and 17, so it fits only from size 18 on.
    if (p_size >= 18) {
        appendU16(chunk.m_body, p_extensionSize);
    }
    // Sizes 16 and 18 are already exact here. Size 20 gains two filler bytes that its extension
    // size of 0 does not account for.
    chunk.m_body.resize(p_size, 0x5A);
    return chunk;
}

// 400 bytes of samples, each byte its index times 7.
Chunk dataChunk()
{
    // At 4 bytes a frame this is 100 frames, matching the format chunk above.
    Chunk chunk{"data", {}};
    for (size_t index = 0; index < 400; ++index) {
        chunk.m_body.push_back(uint8_t(index * 7));
    }
    return chunk;
}

// The filler stands for content the loader should step over. p_declaredSize lets the header claim
// another length than p_size.
Chunk otherChunk(const char* p_id, size_t p_size, int64_t p_declaredSize = -1)
{
    return Chunk{p_id, std::vector<uint8_t>(p_size, 0x41), p_declaredSize};
}

// The name also becomes part of a seed's file name, so it must hold only characters that are valid
// there.
struct ChunkCase {
    const char* m_name;
    std::vector<Chunk> m_chunks;
    bool m_loads;  // the data chunk's 100 frames, else the empty track
};

std::vector<ChunkCase> chunkCases()
{
    // The refused cases break one rule each. In chunk_size_past_the_end, for example, the file is
    // 12 + 24 + 28 + 408 = 472 bytes long while its LIST chunk claims 1000, so stepping over it
    // would end beyond the file and the data chunk is not reached.
    return {
        {"canonical", {formatChunk(), dataChunk()}, true},
        {"list_before_data", {formatChunk(), otherChunk("LIST", 26), dataChunk()}, true},
        {"odd_chunk_with_pad", {formatChunk(), otherChunk("junk", 7), dataChunk()}, true},
        {"chunk_before_format", {otherChunk("JUNK", 28), formatChunk(), dataChunk()}, true},
        {"format_18_bytes", {formatChunk(18), dataChunk()}, true},
        {"format_18_bytes_extension_22", {formatChunk(18, 22), dataChunk()}, false},
        {"format_20_bytes", {formatChunk(20), dataChunk()}, false},
        {"no_data_chunk", {formatChunk(), otherChunk("LIST", 26)}, false},
        {"data_before_format", {dataChunk(), formatChunk()}, false},
        {"chunk_size_past_the_end", {formatChunk(), otherChunk("LIST", 20, 1000), dataChunk()}, false},
        {"chunk_size_past_4_gb", {formatChunk(), otherChunk("LIST", 20, 0xFFFFFFFF), dataChunk()}, false},
    };
}

TEST(WavLoaderTest, ChunksBeforeTheDataAreWalked)
{
    SampleSetup setup;
    TemporaryDirectory directory;
    // Every case that loads must give exactly these bytes, whatever chunks stood before them.
    const std::vector<uint8_t> samples = dataChunk().m_body;
    for (const ChunkCase& item : chunkCases()) {
        SCOPED_TRACE(item.m_name);
        const std::string path = directory.file("case.wav");
        writeFile(path, riffFile(item.m_chunks));
        HeldTrack track(load(path));
        ASSERT_NE(nullptr, track.get());
        if (!item.m_loads) {
            expectEmpty(track.get());
            continue;
        }
        EXPECT_EQ(100u, track->getNumOfSamples());
        EXPECT_EQ(2, track->getNumOfChannels());
        EXPECT_EQ(8000u, track->getSamplesPerSec());
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
        EXPECT_EQ(samples, trackBytes(track.get()));
    }
}

TEST(WavLoaderFuzzSeeds, WritesTheChunkFixtures)
{
    // The folder is empty when no corpus is asked for, and the test is then skipped.
    const std::string folder = fuzzCorpusFolder("fuzz_sample_wav_load");
    if (folder.empty()) {
        GTEST_SKIP() << "VEK_FUZZ_CORPUS is not set";
    }
    for (const ChunkCase& item : chunkCases()) {
        // The refused files are written as well as the loadable ones. The canonical case becomes
        // seed_chunks_canonical.wav.
        writeFile(folder + "/seed_chunks_" + item.m_name + ".wav", riffFile(item.m_chunks));
    }
}

TEST(WavLoaderTest, AMissingFileGivesNull)
{
    SampleSetup setup;
    TemporaryDirectory directory;
    // Null here, unlike the empty track for a bad header, lets a caller tell a missing file from
    // one it cannot use. The import below must pass the same null on.
    EXPECT_EQ(nullptr, wavLoadAudioTrackFromFile(VEK_VARIABLE_NONE, String(directory.file("none.wav").c_str()),
                                                 String("wav"), nullptr));
    EXPECT_EQ(nullptr, vek_importFromFile(IAudioTrack::getClassGUIDStatic(), VEK_VARIABLE_NONE,
                                          String(directory.file("none.wav").c_str()), String(), nullptr));
}

}  // namespace test_wav_loader
