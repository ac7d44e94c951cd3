// Saving and loading audio tracks in the four encodings, plain and
// compressed, and the checks on what is read back.
#include "test_audio_track_support.h"

#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"

namespace test_audio_track_serialization {

using namespace vek;
using namespace vek_test;

// Builds audio tracks with known bytes, saves them to memory, reads them back and compares members
// and samples, or damages the saved text and expects a refusal. The two helpers at the top are the
// two halves of that path: one copies the saved bytes into a vector that tests can edit, the other
// turns a vector back into a track or null. Format information is attached before the save, since
// it decides how the samples are stored. Failures are checked twice, by the null or zero result
// and by the text in the module's log.
std::vector<uint8_t> saved(IObject* p_object, const char* p_encoding)
{
    Array<unsigned char> bytes;
    EXPECT_EQ(1, vek_saveToData(p_object, bytes, String(p_encoding), 0, String("/tmp/")));
    return std::vector<uint8_t>(bytes.m_data, bytes.m_data + bytes.m_size);
}

// Returns null both when the load fails and when it yields an object that is not an audio track.
// Otherwise the caller owns the reference, and the tests hand it straight to a HeldTrack.
IAudioTrack* loaded(const std::vector<uint8_t>& p_bytes, const char* p_encoding)
{
    Array<unsigned char> bytes;
    bytes.resize(p_bytes.size());
    std::memcpy(bytes.m_data, p_bytes.data(), p_bytes.size());
    IObject* object = vek_loadFromData(bytes, String(p_encoding), String("/tmp/"));
    IAudioTrack* track = dynamic_cast<IAudioTrack*>(object);
    // After a failed cast the null track is all the caller would see, so the object has to be
    // released here or its reference is lost.
    if (track == nullptr && object != nullptr) {
        object->release();
    }
    return track;
}

// The caller owns the new object; giveInfo takes that reference over.
ICompressionInfo* newLz4Info()
{
    ICompressionInfo* info = vek_createObject<ILz4CompressionInfo>();
    EXPECT_NE(nullptr, info);
    info->setFormatName(String("lz4"));
    return info;
}

// Attaches the info and then drops the creator's reference, so callers must not use p_info after
// this call. Null is passed on without a release.
void giveInfo(IAudioTrack* p_track, IDataFormatInfo* p_info)
{
    p_track->setDataFormatInfo(p_info);
    if (p_info != nullptr) {
        p_info->release();
    }
}

// The pair is the encoding's name and whether the track carries lz4 information.
class AudioTrackRoundTrip : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(AudioTrackRoundTrip, RestoresEveryMemberAndSample)
{
    const char* encoding = std::get<0>(GetParam());
    const bool compressed = std::get<1>(GetParam());
    // Declared before the tracks: locals go in reverse order, so each track is released while the
    // modules are still set up.
    SampleSetup setup;
    // Six channels of four bytes make 24 bytes a frame, so 301 frames hold 7224 bytes. The odd
    // frame count, the big-endian format and the non-zero seed keep the expected members away from
    // the defaults of a new track.
    HeldTrack track(newPatternTrack(301, 48000, VEK_AUDIO_FORMAT_FLOAT_32_BE, VEK_AUDIO_MODEL_SURROUND_5_1,
                                    VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, 4));
    if (compressed) {
        // Repeating samples, so that they compress.
        std::memset(track->getData() + 100, 7, 4000);
        giveInfo(track.get(), newLz4Info());
    }
    const std::vector<uint8_t> bytes = saved(track.get(), encoding);
    HeldTrack read(loaded(bytes, encoding));
    ASSERT_NE(nullptr, read.get()) << setup.logText();
    EXPECT_EQ(6, read->getNumOfChannels());
    EXPECT_EQ(301u, read->getNumOfSamples());
    EXPECT_EQ(48000u, read->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_FLOAT_32_BE, read->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, read->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, read->getOrder());
    // Bytes are compared, not floats: a pattern read as a float can be NaN, which does not equal
    // itself.
    EXPECT_EQ(trackBytes(track.get()), trackBytes(read.get()));
    // The format information must come back with the compressed track and must not appear on the
    // plain one.
    EXPECT_EQ(compressed, read->getDataFormatInfo(0) != nullptr);
    if (compressed) {
        // Smaller than the samples: they were stored compressed.
        EXPECT_LT(bytes.size(), track->getDataSize());
    }
    // Built from a range, so zero bytes in the binary encodings do not end the string early.
    const std::string text(bytes.begin(), bytes.end());
    // The text encodings write enumerators by name, without the VEK_AUDIO prefix, so renaming one
    // changes the stored form.
    if (std::string(encoding) == "xml" || std::string(encoding) == "json") {
        EXPECT_NE(std::string::npos, text.find("FLOAT_32_BE"));
        EXPECT_NE(std::string::npos, text.find("SURROUND_5_1_FL_FR_FC_LFE_SL_SR"));
    }
}

// Four encodings times two flags give eight tests.
INSTANTIATE_TEST_SUITE_P(Encodings, AudioTrackRoundTrip,
                         ::testing::Combine(::testing::Values("raw", "vbf", "xml", "json"),
                                            ::testing::Values(false, true)));

// The JSON text keeps the compressed block as numbers: its first token is
// made to promise more literals than the block holds.
TEST(AudioTrackSerialization, CorruptedCompressedBlockFails)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(2000, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                    VEK_AUDIO_ORDER_STEREO_L_R));
    // 2000 stereo frames of 16 bits are 8000 bytes; the first half becomes zeros, a long run that
    // lz4 stores as a match.
    std::memset(track->getData(), 0, 4000);
    giveInfo(track.get(), newLz4Info());
    const std::vector<uint8_t> bytes = saved(track.get(), "json");
    std::string text(bytes.begin(), bytes.end());
    // The key has no space before the bracket, so the search relies on the JSON being written
    // compactly.
    const std::string key = "\"data\":[";
    const size_t at = text.find(key);
    ASSERT_NE(std::string::npos, at) << text.substr(0, 400);
    const size_t first = text.find_first_of("0123456789", at + key.size());
    // Only the digits of the first number are replaced. The comma after them stays, so the array
    // keeps its element count and the text is still valid JSON.
    const size_t end = text.find_first_not_of("0123456789", first);
    // 255 sets both halves of the lz4 token to 15, which means that the literal length and the
    // match length each continue in further bytes.
    text.replace(first, end - first, "255");
    HeldTrack read(loaded(std::vector<uint8_t>(text.begin(), text.end()), "json"));
    EXPECT_EQ(nullptr, read.get());
    EXPECT_TRUE(setup.logged("Unable to decompress audio track data with lz4")) << setup.logText();
}

// A "decompressSize" far beyond what the stored bytes can give is refused
// before anything is allocated for it.
TEST(AudioTrackSerialization, DecompressSizeIsCheckedFirst)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(64, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
    giveInfo(track.get(), newLz4Info());
    std::string text;
    {
        const std::vector<uint8_t> bytes = saved(track.get(), "json");
        text.assign(bytes.begin(), bytes.end());
    }
    const std::string key = "\"decompressSize\":";
    const size_t at = text.find(key);
    ASSERT_NE(std::string::npos, at) << text;
    // The value ends at a comma or, when it is the last member, at the closing brace.
    const size_t end = text.find_first_of(",}", at + key.size());
    text.replace(at + key.size(), end - at - key.size(), "1000000000000");
    HeldTrack read(loaded(std::vector<uint8_t>(text.begin(), text.end()), "json"));
    EXPECT_EQ(nullptr, read.get());
    // The number in the message shows that the edited value was read and refused, rather than the
    // text failing to parse.
    EXPECT_TRUE(setup.logged("Unable to decompress audio track data with lz4: 1000000000000 bytes cannot come from"))
        << setup.logText();
}

// Stored file paths outside the stream's directory are refused both ways.
TEST(AudioTrackSerialization, FilePathsStayInsideTheDirectory)
{
    SampleSetup setup;
    // An absolute path, one that starts by going up, and one that enters a directory but then goes
    // up twice, ending above where it began.
    for (const char* path : {"/etc/passwd", "../outside.wav", "a/../../b.wav"}) {
        HeldTrack track(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
        INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
        ASSERT_NE(nullptr, info);
        info->setFormatName(String("wav"));
        info->setAccessType(VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
        info->setContentFilePath(String(path));
        giveInfo(track.get(), info);
        Array<unsigned char> bytes;
        EXPECT_EQ(0, vek_saveToData(track.get(), bytes, String("vbf"), 1, String("/tmp/"))) << path;
        // One setup serves all the paths, but the path is part of the text looked for, so an
        // earlier path's message cannot satisfy a later check.
        EXPECT_TRUE(setup.logged(std::string("Audio track file path ") + path + " is not a relative path")) << path;
    }
}

// The native forms without a codec for their format: what the save and the
// load report.
TEST(AudioTrackSerialization, NativeFormsReportTheirFailures)
{
    // m_saved is the result expected of the save, and m_message must be in the log once the save,
    // and the load if there is one, are done.
    struct Case {
        NativeFormatAccessTypeEnum m_access;
        bool_t m_saved;
        const char* m_message;
    };
    const Case cases[] = {
        {VEK_NATIVE_FORMAT_ACCESS_DATA, 0, "Unable to serialize audio track to native file data with file format: nope"},
        {VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE, 1,
         "Unable to deserialize audio track from original file data with format: nope"},
        {VEK_NATIVE_FORMAT_ACCESS_FILE_PATH, 1, "Unable to deserialize audio track from physical file"},
    };
    for (const Case& item : cases) {
        // A new setup for each case, so that a message logged by one case is not found by the
        // next.
        SampleSetup setup;
        HeldTrack track(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
        INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
        ASSERT_NE(nullptr, info);
        info->setFormatName(String("nope"));
        info->setAccessType(item.m_access);
        info->setContentFilePath(String("track.nope"));
        giveInfo(track.get(), info);
        Array<unsigned char> bytes;
        // The save is called directly because saved() expects success, and the first case must
        // return 0.
        ASSERT_EQ(item.m_saved, vek_saveToData(track.get(), bytes, String("vbf"), 0, String("/tmp/")))
            << setup.logText();
        if (item.m_saved) {
            HeldTrack read(loaded(std::vector<uint8_t>(bytes.m_data, bytes.m_data + bytes.m_size), "vbf"));
            EXPECT_EQ(nullptr, read.get());
        }
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_message << "\n" << setup.logText();
        // This save returns 1 and still logs a complaint, since the info was never given the
        // original file's data. The load then fails in its turn.
        if (item.m_access == VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE) {
            EXPECT_TRUE(setup.logged("Unable to serialize audio track with file format: nope. Original file data is "
                                     "null"));
        }
    }
}

// Members enlarged through the private part: the save stores the bytes the
// track holds and reads back the same.
TEST(AudioTrackSerialization, EnlargedMembersSaveTheHeldBytes)
{
    SampleSetup setup;
    for (bool compressed : {false, true}) {
        HeldTrack track(newPatternTrack(5, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                        VEK_AUDIO_ORDER_STEREO_L_R));
        // The track holds 5 frames of 4 bytes, 20 in all, while the members now describe 100000
        // frames of 8 channels, 1600000 bytes. A save that trusted the members would read far past
        // the buffer.
        track->getAudioTrackReserved()->setNumOfSamples(100000);
        track->getAudioTrackReserved()->setNumOfChannels(8);
        if (compressed) {
            giveInfo(track.get(), newLz4Info());
        }
        for (const char* encoding : {"raw", "json"}) {
            HeldTrack read(loaded(saved(track.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << setup.logText();
            EXPECT_EQ(trackBytes(track.get()), trackBytes(read.get()));
            // The enlarged count is restored as it was stored; it is not recomputed from the 20
            // bytes.
            EXPECT_EQ(100000u, read->getNumOfSamples());
        }
    }
}

}  // namespace test_audio_track_serialization
