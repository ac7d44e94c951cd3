// Writes the seed corpora of the Ogg Vorbis load fuzz target, and the audio
// seeds of the raw and vbf deserializer targets, when VEK_FUZZ_CORPUS names
// the fuzz corpus folder (fuzz/corpus):
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/.../vek_lib_oggVorbis_tracks_tests --gtest_filter='OggVorbisFuzzSeeds.*'
// Skipped otherwise.
#include "test_ogg_vorbis_support.h"

#include <sys/stat.h>

#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"
#include "vek_test_fuzz_seeds.h"

namespace test_ogg_vorbis_fuzz_seeds {

using namespace vek;
using namespace vek_test;

namespace {

// Encodes a generated tone with the module's own saver, whereas encodeDirect makes streams without
// it. The save is checked with EXPECT because gtest's fatal ASSERT needs a function that returns
// void.
std::vector<uint8_t> ourFile(uint64_t p_frames, uint32_t p_rate, const Layout& p_layout)
{
    HeldTrack track(newToneTrack(p_frames, p_rate, p_layout));
    Array<unsigned char> data;
    EXPECT_EQ(1, oggVorbisSaveAudioTrackToData(track.get(), data, String("ogg"), nullptr));
    return toVector(data);
}

// Saves one object in the named encoding, "raw" or "vbf" here. The result still starts with its
// container header, which writeRawSeeds and vbfStream deal with each in their own way.
std::vector<uint8_t> savedAs(IObject* p_object, const char* p_encoding)
{
    Array<unsigned char> bytes;
    EXPECT_EQ(1, vek_saveToData(p_object, bytes, String(p_encoding), 0, String("/tmp/")));
    return toVector(bytes);
}

// A raw seed of the deserializer target: its first byte odd hands the rest
// over as it is, even as the payload of a container the target makes.
void writeRawSeeds(const std::string& p_folder, const std::string& p_name, const std::vector<uint8_t>& p_saved)
{
    // Saved data of N bytes becomes a seed of N + 1 bytes, because the target takes the first one
    // as its choice.
    std::vector<uint8_t> whole = {1};
    whole.insert(whole.end(), p_saved.begin(), p_saved.end());
    writeFile(p_folder + "/" + p_name, whole);
    // The size is tested first, so the comparison and the cut below stay inside the data. Strictly
    // greater also means that the payload has at least one byte. Data without the raw container
    // identifier gets only the whole seed.
    if (p_saved.size() > VEK_CONTAINER_HEADER_SIZE &&
        std::memcmp(p_saved.data(), VEK_RAW_CONTAINER_IDENTIFIER, 16) == 0) {
        // The header is left out because, for an even first byte, the target builds a container of
        // its own around the rest.
        std::vector<uint8_t> payload = {0};
        payload.insert(payload.end(), p_saved.begin() + VEK_CONTAINER_HEADER_SIZE, p_saved.end());
        writeFile(p_folder + "/" + p_name + "_payload", payload);
    }
}

// The vbf target reads the stream without the container.
std::vector<uint8_t> vbfStream(const std::vector<uint8_t>& p_saved)
{
    // No choice byte goes in front here, unlike in the raw seeds: the result begins right after
    // the header.
    EXPECT_GT(p_saved.size(), VEK_CONTAINER_HEADER_SIZE);
    EXPECT_EQ(0, std::memcmp(p_saved.data(), VEK_VBF_CONTAINER_IDENTIFIER, 16));
    return std::vector<uint8_t>(p_saved.begin() + VEK_CONTAINER_HEADER_SIZE, p_saved.end());
}

// Passes a newly created info on to the track. The release gives up the caller's reference and
// comes after the track has been given the info, so callers must not use p_info afterwards.
void giveInfo(IAudioTrack* p_track, IDataFormatInfo* p_info)
{
    p_track->setDataFormatInfo(p_info);
    p_info->release();
}

}  // namespace

TEST(OggVorbisFuzzSeeds, LoadSeeds)
{
    const std::string folder = vek_test::fuzzCorpusFolder("fuzz_oggVorbis_load");
    if (folder.empty()) {
        GTEST_SKIP() << "VEK_FUZZ_CORPUS is not set";
    }
    OggSetup setup;
    // The layout indices have to agree with the seed names: 0 is used for mono, 1 for stereo and 3
    // for 5.1.
    writeFile(folder + "/seed_ours_mono_8k", ourFile(400, 8000, loadedLayouts()[0]));
    writeFile(folder + "/seed_ours_stereo_22k", ourFile(1100, 22050, loadedLayouts()[1]));
    writeFile(folder + "/seed_ours_5_1_16k", ourFile(800, 16000, loadedLayouts()[3]));
    writeFile(folder + "/seed_direct_3_channels", encodeDirect(3, 8000, 400));
    // Two complete streams back to back make a chained Ogg file. Their rates differ, 8000 and then
    // 11025, so a loader meets a change of rate in the middle of the data.
    std::vector<uint8_t> chain = encodeDirect(1, 8000, 400, 0.4f, 1);
    const std::vector<uint8_t> second = encodeDirect(1, 11025, 400, 0.4f, 2);
    chain.insert(chain.end(), second.begin(), second.end());
    writeFile(folder + "/seed_direct_chain", chain);
    // 44,100 frames at 1 Hz: 7.8 GB at 44.1 kHz.
    writeFile(folder + "/seed_direct_one_hertz", withHeaderRate(encodeDirect(2, 44100, 44100), 1));
    TemporaryDirectory directory;
    const std::string wav = directory.file("seed.wav");
    const std::string ogg = directory.file("seed.ogg");
    // The order matters: both tools must exist, then sox writes the wav that oggenc reads. If any
    // step fails, this seed is left out and the test still passes. 0.05 seconds at 11025 Hz is
    // about 551 frames, and -D turns off dithering, which would add noise to the samples.
    if (toolExists("/usr/bin/sox") && toolExists("/usr/bin/oggenc") &&
        runTool({"/usr/bin/sox", "-D", "-n", "-r", "11025", "-c", "2", "-b", "16", wav, "synth", "0.05", "sine",
                 "300-3000", "vol", "0.5"},
                directory)
                .m_status == 0 &&
        runTool({"/usr/bin/oggenc", "-Q", "-o", ogg, wav}, directory).m_status == 0) {
        writeFile(folder + "/seed_oggenc_stereo_11k", readFile(ogg));
    }
}

// Audio tracks in each data form (plain, lz4, Ogg Vorbis data) and packed
// audio data, saved raw and vbf.
TEST(OggVorbisFuzzSeeds, DeserializerSeeds)
{
    const std::string raw = vek_test::fuzzCorpusFolder("fuzz_raw_deserializer");
    const std::string vbf = vek_test::fuzzCorpusFolder("fuzz_vbf_deserializer");
    if (raw.empty()) {
        GTEST_SKIP() << "VEK_FUZZ_CORPUS is not set";
    }
    OggSetup setup;
    // The same tone twice, so that the plain and the lz4 seeds differ only in the data form given
    // to the second track.
    HeldTrack plain(newToneTrack(48, 8000, loadedLayouts()[1]));
    HeldTrack lz4(newToneTrack(48, 8000, loadedLayouts()[1]));
    ICompressionInfo* compression = vek_createObject<ILz4CompressionInfo>();
    ASSERT_NE(nullptr, compression);
    compression->setFormatName(String("lz4"));
    giveInfo(lz4.get(), compression);
    HeldTrack ogg(newToneTrack(400, 8000, loadedLayouts()[0]));
    INativeFormatInfo* native = vek_createObject<INativeFormatInfo>();
    ASSERT_NE(nullptr, native);
    native->setFormatName(String("ogg"));
    native->setAccessType(VEK_NATIVE_FORMAT_ACCESS_DATA);
    giveInfo(ogg.get(), native);
    IPackedAudioData* packed = vek_createObject<IPackedAudioData>();
    ASSERT_NE(nullptr, packed) << setup.logText();
    // Encoded from 400 mono frames at 8000 Hz; the channel count, sample count and rates set below
    // repeat these numbers and must change together with them.
    const std::vector<uint8_t> stream = ourFile(400, 8000, loadedLayouts()[0]);
    PackedAudioDataReserved* part = packed->getPackedAudioDataReserved();
    part->setNumOfChannels(1);
    part->setNumOfSamples(400);
    part->setSamplesPerSec(8000);
    part->setCodecSampleRate(8000);
    part->setCodecAudioFormat(VEK_AUDIO_TYPE_BITS_INT_16);
    part->setCodecAudioModel(VEK_AUDIO_MODEL_MONO);
    part->setPackedData(toArray(stream));
    part->setUncompressedSize(uint32_t(stream.size()));
    part->setKeyTrack(1);
    const std::pair<const char*, IObject*> objects[] = {
        {"audio_track_plain", plain.get()},
        {"audio_track_lz4", lz4.get()},
        {"audio_track_ogg_data", ogg.get()},
        {"packed_audio_data", packed},
    };
    // Each object is saved once per encoding. The raw save gives one or two files, the vbf save
    // one, so the four objects make at most twelve seeds.
    for (const auto& item : objects) {
        writeRawSeeds(raw, item.first, savedAs(item.second, "raw"));
        writeFile(vbf + "/" + item.first, vbfStream(savedAs(item.second, "vbf")));
    }
    // Released only after the loop, because the table holds plain pointers. The three tracks are
    // released by their holders.
    packed->release();
}

}  // namespace test_ogg_vorbis_fuzz_seeds
