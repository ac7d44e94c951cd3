// Saving audio tracks as Ogg Vorbis: formats, quality, the stream's header
// pages and comment, failures that must leave the target alone, and the
// track's native DATA form through the module's callbacks.
#include "test_ogg_vorbis_support.h"

#include "vek_common/audio/vek_i_ogg_vorbis_format_info.h"
#include "vek_common/io/vek_w_output_stream_memory.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"

namespace test_ogg_vorbis_track_save {

using namespace vek;
using namespace vek_test;

namespace {

// Saves generated tone tracks through the module's save functions and checks the result in two
// ways: readOggPages looks at pages, flags and headers, and loading the stream back gives samples
// to compare with the source by snrDb. An OggSetup comes first in each test, because it starts the
// module and holds the log. Failures are provoked by changing a valid track through
// getAudioTrackReserved, by a stream that stops accepting bytes, or by unsuitable arguments; the
// target is then checked for being untouched. The last tests reach the same callbacks through the
// general vek_saveToData and vek_loadFromData.
const Layout kStereo = {2, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R};

// A null p_info makes the callback use its default quality of 0.5. A failed save is recorded
// without ending the test, and the caller then gets whatever the array holds.
std::vector<uint8_t> savedBytes(IObject* p_track, const IDataFormatInfo* p_info = nullptr)
{
    Array<unsigned char> data;
    EXPECT_EQ(1, oggVorbisSaveAudioTrackToData(p_track, data, String("ogg"), p_info));
    return toVector(data);
}

// Gives null both for a refused stream and for an object that is not an audio track, so callers
// assert the result before using it.
IAudioTrack* loadBytes(const std::vector<uint8_t>& p_bytes)
{
    const Array<unsigned char> data = toArray(p_bytes);
    return dynamic_cast<IAudioTrack*>(oggVorbisLoadAudioTrackFromData(VEK_VARIABLE_NONE, data, String("ogg"), nullptr));
}

// A FLOAT_32_LE or FLOAT_32_BE track of the tones.
IAudioTrack* newFloatToneTrack(uint64_t p_frames, uint32_t p_rate, const Layout& p_layout, bool p_bigEndian)
{
    IAudioTrack* track = vek_createObject<IAudioTrack>();
    track->init(p_frames, p_rate, p_bigEndian ? VEK_AUDIO_FORMAT_FLOAT_32_BE : VEK_AUDIO_FORMAT_FLOAT_32_LE,
                p_layout.m_model, p_layout.m_order);
    uint8_t* bytes = track->getData();
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        for (uint32_t channel = 0; channel < p_layout.m_channels; ++channel) {
            const float value = float(toneValue(frame, channel, p_rate));
            // The float's bits go through an integer so that the swap works on plain bytes. On a
            // little-endian machine 0.5f is 0x3F000000, stored as 00 00 00 3F; the swapped word
            // 0x0000003F is stored as 3F 00 00 00, its big-endian form.
            uint32_t word = 0;
            std::memcpy(&word, &value, 4);
            if (p_bigEndian) {
                word = __builtin_bswap32(word);
            }
            // Interleaved position times 4 bytes: frame 3, channel 1 of a stereo track lands at (3
            // x 2 + 1) x 4 = 28.
            std::memcpy(bytes + (frame * p_layout.m_channels + channel) * 4, &word, 4);
        }
    }
    return track;
}

// An output stream over memory that takes p_limit bytes, then none.
class FailingStream : public WOutputStreamMemory {
public:
    explicit FailingStream(size_t p_limit) : m_limit(p_limit) {}
    // Takes a write whole or not at all. A refused write returns 0 and leaves the count as it was,
    // so a smaller one may still fit afterwards.
    size_t write(const void* p_source, size_t p_size) override
    {
        if (m_written + p_size > m_limit) {
            return 0;
        }
        m_written += p_size;
        return WOutputStreamMemory::write(p_source, p_size);
    }

private:
    size_t m_limit;
    // Bytes accepted so far, summed over the writes and compared with m_limit before the next one
    // is let through.
    size_t m_written = 0;
};

}  // namespace

TEST(OggVorbisTrackSave, Int16TrackIsConvertedAndLoadsBack)
{
    OggSetup setup;
    HeldTrack track(newToneTrack(4410, 44100, kStereo));
    HeldTrack read(loadBytes(savedBytes(track.get())));
    ASSERT_NE(nullptr, read.get()) << setup.logText();
    EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, read->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_STEREO_L_R, read->getOrder());
    EXPECT_EQ(44100u, read->getSamplesPerSec());
    // One frame of tolerance, because the loader works out the length from rate and duration and
    // may truncate it.
    EXPECT_NEAR(4410.0, double(read->getNumOfSamples()), 1.0);
    EXPECT_GE(snrDb(trackSamples(track.get()), trackSamples(read.get())), 20.0);
}

// Big-endian floats are converted before the analysis: both byte orders of
// the same samples encode the same audio.
TEST(OggVorbisTrackSave, BigEndianFloatsEncodeLikeLittleEndianOnes)
{
    OggSetup setup;
    HeldTrack little(newFloatToneTrack(1600, 16000, kStereo, false));
    HeldTrack big(newFloatToneTrack(1600, 16000, kStereo, true));
    HeldTrack fromLittle(loadBytes(savedBytes(little.get())));
    HeldTrack fromBig(loadBytes(savedBytes(big.get())));
    ASSERT_NE(nullptr, fromLittle.get());
    ASSERT_NE(nullptr, fromBig.get());
    // Compares the decoded samples rather than the stream bytes, so it holds the two saves to the
    // same audio and not to identical pages.
    EXPECT_EQ(trackSamples(fromLittle.get()), trackSamples(fromBig.get()));
    // Equal results could still be equally wrong, so one of them is also measured against an
    // independent 16-bit track of the same tones.
    HeldTrack reference(newToneTrack(1600, 16000, kStereo));
    EXPECT_GE(snrDb(trackSamples(reference.get()), trackSamples(fromLittle.get())), 20.0);
}

// Every layout loads back with the table's model and order; channels keep
// their stored order (a 5.1 track in another order is labelled in the
// Vorbis one).
TEST(OggVorbisTrackSave, LayoutsLoadBackInTheirStoredOrder)
{
    OggSetup setup;
    // Pairs of the layout that is saved and the layout expected after loading; for the layouts in
    // the table both are the same.
    std::vector<std::pair<Layout, Layout>> cases;
    for (const Layout& layout : loadedLayouts()) {
        cases.push_back({layout, layout});
    }
    // Index 3 is the six-channel entry of loadedLayouts, so this line depends on the order of that
    // table.
    cases.push_back({{6, VEK_AUDIO_MODEL_SURROUND_5_1, VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR},
                     loadedLayouts()[3]});
    for (const auto& item : cases) {
        SCOPED_TRACE(item.first.m_order);
        HeldTrack track(newToneTrack(2205, 22050, item.first));
        HeldTrack read(loadBytes(savedBytes(track.get())));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        EXPECT_EQ(item.second.m_channels, read->getNumOfChannels());
        EXPECT_EQ(item.second.m_model, read->getModel());
        EXPECT_EQ(item.second.m_order, read->getOrder());
        // The comparison goes by interleaved position, so it also shows that no channel was moved,
        // even where the order label changed.
        EXPECT_GE(snrDb(trackSamples(track.get()), trackSamples(read.get())), 20.0);
    }
}

// The three headers come first, on pages of their own; the comment header
// holds the one ENCODER tag; the identification header shows the quality.
TEST(OggVorbisTrackSave, HeaderPagesCommentAndQuality)
{
    OggSetup setup;
    HeldTrack track(newToneTrack(8000, 16000, kStereo));
    const std::vector<OggPage> pages = readOggPages(savedBytes(track.get()));
    ASSERT_GE(pages.size(), 3u);
    // 0x02 marks the beginning of the stream and stands alone: the page neither continues a packet
    // nor ends the stream.
    EXPECT_EQ(0x02, pages[0].m_headerType);
    ASSERT_EQ(1u, pages[0].m_packets.size());
    EXPECT_FALSE(pages[0].m_openAtEnd);
    // savedBytes passes no format info here, so the bit rate has to be the one for the default
    // quality of 0.5.
    EXPECT_EQ(expectedNominalBitrate(2, 16000, 0.5f), nominalBitrate(pages[0].m_packets[0]));
    size_t packets = 1;
    size_t page = 1;
    // Counts finished packets from page 1 on until the comment and setup headers are through,
    // whether they share a page or spread over several. If page 1 finishes the comment and page 2
    // the setup header, the loop ends with page at 3.
    while (page < pages.size() && packets < 3) {
        EXPECT_EQ(0, pages[page].m_granule);
        packets += pages[page].m_packets.size();
        ++page;
    }
    // Exactly 3: a higher count would mean that an audio packet shares a page with the headers.
    // The open-end check below rules out one that merely starts there.
    ASSERT_EQ(3u, packets);
    EXPECT_FALSE(pages[page - 1].m_openAtEnd);
    ASSERT_LT(page, pages.size());
    // 0x01 marks a page that continues a packet. The first audio page must begin with a fresh one.
    EXPECT_EQ(0, pages[page].m_headerType & 0x01);
    // 0x04 marks the end of the stream. The granule position on that page is the total frame
    // count, with which a decoder trims the padding of the last block.
    EXPECT_EQ(0x04, pages.back().m_headerType & 0x04);
    EXPECT_EQ(8000, pages.back().m_granule);
    EXPECT_EQ(std::vector<std::string>{"ENCODER=Ogg Vorbis Exporter"}, vorbisComments(pages[1].m_packets[0]));

    // Another quality given to the core function shows in the header.
    Array<unsigned char> data;
    IOutputStreamMemory* stream = vek_createObject<IOutputStreamMemory>();
    ASSERT_EQ(1, stream->open(&data));
    EXPECT_EQ(1, oggVorbisSaveAudioTrack(track.get(), stream, 0.8f));
    stream->release();
    const long high = expectedNominalBitrate(2, 16000, 0.8f);
    // Makes sure that the two qualities give different bit rates at this layout; otherwise the
    // next check would pass with the quality ignored.
    EXPECT_NE(high, expectedNominalBitrate(2, 16000, 0.5f));
    EXPECT_EQ(high, nominalBitrate(readOggPages(toVector(data))[0].m_packets[0]));
}

// The callbacks take the quality from an OggVorbisFormatInfo (divided by
// 100), 0.5 without one or from another format info.
TEST(OggVorbisTrackSave, QualityComesFromTheFormatInfo)
{
    OggSetup setup;
    HeldTrack track(newToneTrack(1600, 16000, kStereo));
    IOggVorbisFormatInfo* ogg = vek_createObject<IOggVorbisFormatInfo>();
    ASSERT_NE(nullptr, ogg) << setup.logText();
    INativeFormatInfo* native = vek_createObject<INativeFormatInfo>();
    ASSERT_NE(nullptr, native);
    struct Case {
        const IDataFormatInfo* m_info;
        uint8_t m_quality;
        float m_expected;
    };
    // Quality 0 with an OggVorbisFormatInfo must really give 0.0 and not fall back to the default.
    // The null and the native info expect 0.5.
    const Case cases[] = {
        {nullptr, 0, 0.5f}, {ogg, 80, 0.8f}, {ogg, 0, 0.0f}, {ogg, 100, 1.0f}, {native, 0, 0.5f},
    };
    for (const Case& item : cases) {
        ogg->setQuality(item.m_quality);
        // The stream does not store the quality itself, so the nominal bit rate in the
        // identification header stands in for it.
        const long expected = expectedNominalBitrate(2, 16000, item.m_expected);
        Array<unsigned char> data;
        ASSERT_EQ(1, oggVorbisSaveAudioTrackToData(track.get(), data, String("ogg"), item.m_info));
        EXPECT_EQ(expected, nominalBitrate(readOggPages(toVector(data))[0].m_packets[0])) << item.m_expected;
        // A new directory for each case, so the file that is read cannot be one left by the case
        // before.
        TemporaryDirectory directory;
        const std::string path = directory.file("q.ogg");
        ASSERT_EQ(1, oggVorbisSaveAudioTrackToFile(track.get(), String(path.c_str()), String("ogg"), item.m_info));
        EXPECT_EQ(expected, nominalBitrate(readOggPages(readFile(path))[0].m_packets[0])) << item.m_expected;
    }
    EXPECT_NE(expectedNominalBitrate(2, 16000, 0.8f), expectedNominalBitrate(2, 16000, 0.5f));
    ogg->release();
    native->release();
}

TEST(OggVorbisTrackSave, NoneFormatIsRefused)
{
    OggSetup setup;
    HeldTrack track(newToneTrack(100, 8000, kStereo));
    // The track is built in a valid format first and relabelled afterwards, so the format is the
    // one thing the save can object to.
    track->getAudioTrackReserved()->setFormat(VEK_AUDIO_FORMAT_NONE);
    Array<unsigned char> data;
    EXPECT_EQ(0, oggVorbisSaveAudioTrackToData(track.get(), data, String("ogg"), nullptr));
    EXPECT_TRUE(setup.logged("Unsupported audio format:")) << setup.logText();
    EXPECT_TRUE(setup.logged("Unable to save audio track to data"));
    EXPECT_EQ(0u, data.m_size);
}

// Rates below 10 (which vorbisenc takes) give chunks of one frame: the save
// ends, and the stream holds every frame.
TEST(OggVorbisTrackSave, VeryLowRatesTerminate)
{
    OggSetup setup;
    for (uint32_t rate : {1u, 5u, 9u}) {
        HeldTrack track(newToneTrack(30, rate, kStereo));
        const std::vector<OggPage> pages = readOggPages(savedBytes(track.get()));
        ASSERT_FALSE(pages.empty()) << rate;
        // Looks at the frame count rather than the sound: at 1 Hz a 50 Hz tone completes whole
        // turns between frames, and its samples come out as about zero.
        EXPECT_EQ(30, pages.back().m_granule) << rate;
    }
}

// Members enlarged through the private part: the save reads only the
// samples the track holds.
TEST(OggVorbisTrackSave, EnlargedMembersStayInsideTheSamples)
{
    struct Case {
        bool m_float;
        uint64_t m_samples;
        uint8_t m_channels;
        bool_t m_saved;
    };
    // The float tracks hold 800 x 2 x 4 = 6400 bytes. Read as 8 channels, a frame takes 32 bytes,
    // which leaves 200 frames. The 16-bit track needs a conversion to float first, and with 8
    // claimed channels that conversion is refused.
    const Case cases[] = {
        {false, 100000, 2, 1},
        {true, 100000, 2, 1},
        {true, 800, 8, 1},
        {false, 800, 8, 0},
    };
    OggSetup setup;
    for (const Case& item : cases) {
        HeldTrack track(item.m_float ? newFloatToneTrack(800, 8000, kStereo, false) : newToneTrack(800, 8000, kStereo));
        // Changes the counts after init has laid out the samples, so the track now claims more
        // than its data holds.
        track->getAudioTrackReserved()->setNumOfSamples(item.m_samples);
        track->getAudioTrackReserved()->setNumOfChannels(item.m_channels);
        Array<unsigned char> data;
        EXPECT_EQ(item.m_saved, oggVorbisSaveAudioTrackToData(track.get(), data, String("ogg"), nullptr))
            << item.m_float << " " << item.m_samples << " " << int(item.m_channels);
        if (item.m_saved) {
            // The frames held: 800 stereo frames, or 200 of 8 channels.
            EXPECT_EQ(item.m_channels == 2 ? 800 : 200, readOggPages(toVector(data)).back().m_granule);
        }
    }
    EXPECT_TRUE(setup.logged("Unable to convert audio into floating-point format"));
}

TEST(OggVorbisTrackSave, FailedWriteFailsTheSave)
{
    OggSetup setup;
    HeldTrack track(newToneTrack(4000, 8000, kStereo));
    const size_t whole = savedBytes(track.get()).size();
    // The limits stop the save at different points: at the first write, within the 58 bytes of the
    // first page, further into the stream, and in the last page, which is longer than 10 bytes
    // because its header alone takes at least 27.
    for (size_t limit : {size_t(0), size_t(30), size_t(3000), whole - 10}) {
        FailingStream* stream = new FailingStream(limit);
        stream->initObjectInterface();
        // Declared inside the loop so that each stream starts on an empty array, and released
        // streams are gone before their array is.
        Array<unsigned char> data;
        ASSERT_EQ(1, stream->open(&data));
        EXPECT_EQ(0, oggVorbisSaveAudioTrack(track.get(), stream, 0.5f)) << limit;
        stream->release();
    }
    EXPECT_TRUE(setup.logged("Unable to write the ogg pages of the audio track")) << setup.logText();
}

// A failed save keeps the old file (and leaves nothing beside it); a good one
// replaces it. Saving to a file ignores the format name.
TEST(OggVorbisTrackSave, FileIsReplacedOnlyBySuccess)
{
    OggSetup setup;
    TemporaryDirectory directory;
    const std::string path = directory.file("track.ogg");
    // Filler that is no Ogg stream, so even a partly written file would differ from it.
    const std::vector<uint8_t> old(5000, 'x');
    writeFile(path, old);
    HeldTrack bad(newToneTrack(100, 8000, kStereo));
    bad->getAudioTrackReserved()->setFormat(VEK_AUDIO_FORMAT_NONE);
    EXPECT_EQ(0, oggVorbisSaveAudioTrackToFile(bad.get(), String(path.c_str()), String("ogg"), nullptr));
    EXPECT_TRUE(setup.logged("Unable to save audio track to file: " + path)) << setup.logText();
    EXPECT_EQ(old, readFile(path));
    // One entry means that the failed save left no temporary file next to the old one.
    EXPECT_EQ(1u, directory.entries().size());

    HeldTrack good(newToneTrack(800, 8000, kStereo));
    EXPECT_EQ(1, oggVorbisSaveAudioTrackToFile(good.get(), String(path.c_str()), String(""), nullptr));
    EXPECT_EQ(1u, directory.entries().size());
    HeldTrack read(loadBytes(readFile(path)));
    ASSERT_NE(nullptr, read.get());
    EXPECT_GE(snrDb(trackSamples(good.get()), trackSamples(read.get())), 20.0);
    // The directory "none" was not created, so the file cannot be opened for writing.
    EXPECT_EQ(0, oggVorbisSaveAudioTrackToFile(good.get(), String(directory.file("none/track.ogg").c_str()),
                                               String("ogg"), nullptr));
    EXPECT_TRUE(setup.logged("Unable to open file for writing audio track: " + directory.file("none/track.ogg")));
}

// The array holds exactly the stream after a success, and is untouched by a
// failure.
TEST(OggVorbisTrackSave, DataChangesOnlyOnSuccess)
{
    OggSetup setup;
    HeldTrack good(newToneTrack(800, 8000, kStereo));
    // Starts out longer than the stream that replaces it. Old bytes left behind the last page
    // would make readOggPages report a failure at the first 'x'.
    Array<unsigned char> data = toArray(std::vector<uint8_t>(100000, 'x'));
    ASSERT_EQ(1, oggVorbisSaveAudioTrackToData(good.get(), data, String("ogg"), nullptr));
    const std::vector<uint8_t> stream = toVector(data);
    EXPECT_LT(stream.size(), 100000u);
    const std::vector<OggPage> pages = readOggPages(stream);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(0x04, pages.back().m_headerType & 0x04);

    HeldTrack bad(newToneTrack(100, 8000, kStereo));
    bad->getAudioTrackReserved()->setFormat(VEK_AUDIO_FORMAT_NONE);
    EXPECT_EQ(0, oggVorbisSaveAudioTrackToData(bad.get(), data, String("ogg"), nullptr));
    // The array still holds the earlier good stream, so the failed save neither cleared nor
    // extended it.
    EXPECT_EQ(stream, toVector(data));
}

TEST(OggVorbisTrackSave, CallbacksRefuseWhatTheyCannotSave)
{
    OggSetup setup;
    // Not given a track from newToneTrack, so it has no samples; it serves the NULL data case.
    HeldTrack empty;
    HeldTrack good(newToneTrack(100, 8000, kStereo));
    INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
    ASSERT_NE(nullptr, info);
    struct Case {
        IObject* m_object;
        const char* m_format;
        const char* m_message;
    };
    // Each row breaks one condition. The first uses a good track, so the empty format name is its
    // only fault, and the third passes an object of another type.
    const Case cases[] = {
        {good.get(), "", "File format is not specified"},
        {nullptr, "ogg", "Cannot save NULL object"},
        {info, "ogg", "Object is not an audio track"},
        {empty.get(), "ogg", "Cannot save audio track with NULL data"},
    };
    for (const Case& item : cases) {
        Array<unsigned char> data;
        EXPECT_EQ(0, oggVorbisSaveAudioTrackToData(item.m_object, data, String(item.m_format), nullptr))
            << item.m_message;
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_message;
    }
    TemporaryDirectory directory;
    const String path(directory.file("x.ogg").c_str());
    EXPECT_EQ(0, oggVorbisSaveAudioTrackToFile(info, path, String("ogg"), nullptr));
    EXPECT_EQ(0, oggVorbisSaveAudioTrackToFile(empty.get(), path, String("ogg"), nullptr));
    // Neither refused save may leave a file behind, finished or temporary.
    EXPECT_EQ(0u, directory.entries().size());
    info->release();
}

// The track's own serialization with a DATA "ogg" native format: the
// samples go out and come back through the module's callbacks.
// An OggVorbisFormatInfo comes back with its quality.
class OggNativeDataRoundTrip : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(OggNativeDataRoundTrip, RestoresTheTrack)
{
    const char* encoding = std::get<0>(GetParam());
    const bool oggInfo = std::get<1>(GetParam());
    OggSetup setup;
    HeldTrack track(newToneTrack(2205, 22050, kStereo));
    INativeFormatInfo* info = nullptr;
    if (oggInfo) {
        IOggVorbisFormatInfo* ogg = vek_createObject<IOggVorbisFormatInfo>();
        ASSERT_NE(nullptr, ogg);
        ogg->setQuality(30);
        // Both kinds are handled through the native interface from here on, so the format name and
        // the access type are set the same way.
        info = ogg;
    } else {
        info = vek_createObject<INativeFormatInfo>();
    }
    ASSERT_NE(nullptr, info);
    info->setFormatName(String("ogg"));
    info->setAccessType(VEK_NATIVE_FORMAT_ACCESS_DATA);
    track->setDataFormatInfo(info);
    // The test gives up its own reference once the track has the info, and does not use the
    // pointer again.
    info->release();
    Array<unsigned char> bytes;
    ASSERT_EQ(1, vek_saveToData(track.get(), bytes, String(encoding), 0, String("/tmp/"))) << setup.logText();
    // The binary forms are smaller than the samples: they went out as Ogg Vorbis.
    if (std::string(encoding) == "raw" || std::string(encoding) == "vbf") {
        // The samples take 2205 x 4 = 8820 bytes. The text encodings are left out, since they have
        // to write binary data as text and may be longer.
        EXPECT_LT(bytes.m_size, track->getDataSize());
    }
    IObject* object = vek_loadFromData(bytes, String(encoding), String("/tmp/"));
    HeldTrack read(dynamic_cast<IAudioTrack*>(object));
    ASSERT_NE(nullptr, read.get()) << setup.logText();
    // Exact here, without the tolerance of one frame, because the stored sample count sets the
    // length and not the duration of the stream.
    EXPECT_EQ(2205u, read->getNumOfSamples());
    EXPECT_EQ(22050u, read->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, read->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, read->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_STEREO_L_R, read->getOrder());
    ASSERT_NE(nullptr, read->getDataFormatInfo(0));
    const IOggVorbisFormatInfo* readOgg = dynamic_cast<const IOggVorbisFormatInfo*>(read->getDataFormatInfo(0));
    // The plain native info must come back too, but not as an OggVorbisFormatInfo, so the type has
    // to survive as well as the values.
    EXPECT_EQ(oggInfo, readOgg != nullptr);
    if (readOgg != nullptr) {
        EXPECT_EQ(30, readOgg->getQuality());
    }
    EXPECT_GE(snrDb(trackSamples(track.get()), trackSamples(read.get())), 20.0);
}

// Four encodings with and without an OggVorbisFormatInfo give eight runs.
INSTANTIATE_TEST_SUITE_P(Encodings, OggNativeDataRoundTrip,
                         ::testing::Combine(::testing::Values("raw", "vbf", "xml", "json"),
                                            ::testing::Values(false, true)));

// The stored sample count lays the track out before the imported samples
// fill it: a count beyond what the input can pay for is refused, a modest
// one is zero after the imported frames.
TEST(OggNativeData, StoredSampleCountIsPaidForByTheInput)
{
    OggSetup setup;
    HeldTrack track(newToneTrack(2205, 22050, kStereo));
    INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
    ASSERT_NE(nullptr, info);
    info->setFormatName(String("ogg"));
    info->setAccessType(VEK_NATIVE_FORMAT_ACCESS_DATA);
    track->setDataFormatInfo(info);
    info->release();
    Array<unsigned char> bytes;
    ASSERT_EQ(1, vek_saveToData(track.get(), bytes, String("json"), 0, String("/tmp/"))) << setup.logText();
    const std::string text(reinterpret_cast<const char*>(bytes.m_data), bytes.m_size);
    const std::string field = "\"numOfSamples\"";
    const size_t at = text.find(field);
    ASSERT_NE(std::string::npos, at);
    // Searches from the field name on, because "2205" is also the start of the sample rate 22050
    // and could match there first.
    const size_t value = text.find("2205", at);
    ASSERT_NE(std::string::npos, value);
    struct Case {
        const char* m_count;
        bool m_loads;
    };
    // The first count is 2^50 frames, or 2^52 bytes of 16-bit stereo. The second is twice the real
    // count of 2205.
    for (const Case& item : {Case{"1125899906842624", false}, Case{"4410", true}}) {
        // Skips the 4 characters of "2205" and puts the new count in their place; the rest of the
        // JSON, with the Ogg data, stays as it was saved.
        const std::string patched = text.substr(0, value) + item.m_count + text.substr(value + 4);
        IObject* object = vek_loadFromData(toArray(std::vector<uint8_t>(patched.begin(), patched.end())),
                                           String("json"), String("/tmp/"));
        HeldTrack read(dynamic_cast<IAudioTrack*>(object));
        EXPECT_EQ(item.m_loads, read.get() != nullptr) << item.m_count << setup.logText();
        if (read.get() != nullptr) {
            ASSERT_EQ(4410u, read->getNumOfSamples());
            const std::vector<int16_t> samples = trackSamples(read.get());
            ASSERT_EQ(4410u * 2, samples.size());
            // The imported audio fills samples 0 to 4409, 2205 frames of 2 channels. The 4410
            // samples after them have no source and must be zero.
            for (size_t index = 2205 * 2; index < samples.size(); ++index) {
                ASSERT_EQ(0, samples[index]) << index;
            }
        }
    }
    EXPECT_TRUE(setup.logged("audio track layout")) << setup.logText();
}

}  // namespace test_ogg_vorbis_track_save
