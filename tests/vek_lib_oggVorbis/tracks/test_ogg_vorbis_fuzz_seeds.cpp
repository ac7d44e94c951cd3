// Writes the seed corpora of the Ogg Vorbis fuzz targets when
// VEK_FUZZ_CORPUS names the fuzz corpus folder (fuzz/corpus):
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/.../vek_lib_oggVorbis_tracks_tests --gtest_filter='OggVorbisFuzzSeeds.*'
// Skipped otherwise.
#include "test_ogg_vorbis_support.h"

#include <sys/stat.h>

#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"

namespace test_ogg_vorbis_fuzz_seeds {

using namespace vek;
using namespace vek_test;

namespace {

// The target's corpus folder, made when missing; empty without the variable.
std::string corpusFolder(const char* p_target)
{
    const char* root = std::getenv("VEK_FUZZ_CORPUS");
    if (root == nullptr || root[0] == 0) {
        return std::string();
    }
    const std::string folder = std::string(root) + "/" + p_target;
    mkdir(folder.c_str(), 0755);
    return folder;
}

std::vector<uint8_t> ourFile(uint64_t p_frames, uint32_t p_rate, const Layout& p_layout)
{
    HeldTrack track(newToneTrack(p_frames, p_rate, p_layout));
    Array<unsigned char> data;
    EXPECT_EQ(1, oggVorbisSaveAudioTrackToData(track.get(), data, String("ogg"), nullptr));
    return toVector(data);
}

}  // namespace

TEST(OggVorbisFuzzSeeds, LoadSeeds)
{
    const std::string folder = corpusFolder("fuzz_oggVorbis_load");
    if (folder.empty()) {
        GTEST_SKIP() << "VEK_FUZZ_CORPUS is not set";
    }
    OggSetup setup;
    writeFile(folder + "/seed_ours_mono_8k", ourFile(400, 8000, loadedLayouts()[0]));
    writeFile(folder + "/seed_ours_stereo_22k", ourFile(1100, 22050, loadedLayouts()[1]));
    writeFile(folder + "/seed_ours_5_1_16k", ourFile(800, 16000, loadedLayouts()[3]));
    writeFile(folder + "/seed_direct_3_channels", encodeDirect(3, 8000, 400));
    std::vector<uint8_t> chain = encodeDirect(1, 8000, 400, 0.4f, 1);
    const std::vector<uint8_t> second = encodeDirect(1, 11025, 400, 0.4f, 2);
    chain.insert(chain.end(), second.begin(), second.end());
    writeFile(folder + "/seed_direct_chain", chain);
    TemporaryDirectory directory;
    const std::string wav = directory.file("seed.wav");
    const std::string ogg = directory.file("seed.ogg");
    if (toolExists("/usr/bin/sox") && toolExists("/usr/bin/oggenc") &&
        runTool({"/usr/bin/sox", "-D", "-n", "-r", "11025", "-c", "2", "-b", "16", wav, "synth", "0.05", "sine",
                 "300-3000", "vol", "0.5"},
                directory)
                .m_status == 0 &&
        runTool({"/usr/bin/oggenc", "-Q", "-o", ogg, wav}, directory).m_status == 0) {
        writeFile(folder + "/seed_oggenc_stereo_11k", readFile(ogg));
    }
}

}  // namespace test_ogg_vorbis_fuzz_seeds
