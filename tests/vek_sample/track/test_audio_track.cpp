// The audio track's defaults, init, private-part setters, copies and the
// name tables of its enumerations.
#include "test_audio_track_support.h"

#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/storage/vek_i_native_format_info.h"

namespace test_audio_track {

using namespace vek;
using namespace vek_test;

// A track that has had no init call already reports a complete mono layout, yet holds no samples:
// the data pointer is null and the size 0. InitRefusesWhatItCannotHold expects the same values
// after a refused format or model, so a change of defaults has to be made in both tests.
TEST(AudioTrack, StartsWithTheDefaults)
{
    SampleSetup setup;
    HeldTrack track;
    ASSERT_NE(nullptr, track.get());
    EXPECT_EQ(1, track->getNumOfChannels());
    EXPECT_EQ(0u, track->getNumOfSamples());
    EXPECT_EQ(14400u, track->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_UINT_8, track->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_MONO, track->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_MONO, track->getOrder());
    EXPECT_EQ(nullptr, track->getData());
    EXPECT_EQ(0u, track->getDataSize());
    EXPECT_EQ(nullptr, track->getDataFormatInfo(0));
    EXPECT_EQ(String("AudioTrack"), track->getClassName());
    // Creation by class name hands back a plain IObject, so the cast shows that the name leads to
    // an audio track. The object is not put in a HeldTrack here and has to be released by hand.
    IObject* byName = vek_createObjectFromName(String("AudioTrack"));
    ASSERT_NE(nullptr, byName);
    EXPECT_NE(nullptr, dynamic_cast<IAudioTrack*>(byName));
    byName->release();
}

TEST(AudioTrack, InitLaysOutTheSamples)
{
    struct Case {
        uint64_t m_frames;
        AudioFormatEnum m_format;
        AudioModelEnum m_model;
        AudioOrderEnum m_order;
        uint8_t m_channels;
        // Bytes expected for the whole track: frames times channels times bytes per sample. The
        // second case gives 100 * 7 * 2 = 1400, the third 3 * 4 * 8 = 96. A track of 0 frames has
        // its layout but a size of 0.
        uint64_t m_size;
    };
    const Case cases[] = {
        {0, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R, 2, 0},
        // The order is not checked against the model.
        {100, VEK_AUDIO_FORMAT_HALF_FLOAT_16_LE, VEK_AUDIO_MODEL_SURROUND_6_1, VEK_AUDIO_ORDER_MONO, 7, 1400},
        {3, VEK_AUDIO_FORMAT_DOUBLE_64_BE, VEK_AUDIO_MODEL_QUADRAPHONIC, VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR, 4,
         96},
    };
    SampleSetup setup;
    for (const Case& item : cases) {
        HeldTrack track;
        track->init(item.m_frames, 48000, item.m_format, item.m_model, item.m_order);
        EXPECT_EQ(item.m_channels, track->getNumOfChannels());
        EXPECT_EQ(item.m_frames, track->getNumOfSamples());
        EXPECT_EQ(48000u, track->getSamplesPerSec());
        EXPECT_EQ(item.m_size, track->getDataSize());
        EXPECT_EQ(item.m_order, track->getOrder());
    }
}

// Refused layouts leave the defaults (bad format or model) or the track as
// it was (a size that cannot be held).
TEST(AudioTrack, InitRefusesWhatItCannotHold)
{
    struct Case {
        AudioFormatEnum m_format;
        AudioModelEnum m_model;
        uint64_t m_frames;
        const char* m_message;
        // True where the old samples must survive, false where the track falls back to its
        // defaults.
        bool m_unchanged;
    };
    // The last row fits in 64 bits until the sample width is counted: UINT64_MAX / 8 frames times
    // 8 channels is still below the limit, but 8 bytes for each sample exceed it. An unchecked
    // product would wrap round.
    const Case cases[] = {
        {VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_MONO, 4, "Unable to init from unsupported audio format:None(0)", 0},
        {AudioFormatEnum(12), VEK_AUDIO_MODEL_MONO, 4, "Unable to init from unsupported audio format:Unknown(12)", 0},
        {VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_ATMOS, 4, "Unsupported audio model:Atmos", 0},
        {VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_NONE, 4, "Unsupported audio model:None", 0},
        {VEK_AUDIO_FORMAT_DOUBLE_64_LE, VEK_AUDIO_MODEL_SURROUND_7_1, UINT64_MAX / 8, "do not fit in memory", 1},
    };
    SampleSetup setup;
    for (const Case& item : cases) {
        // The starting layout differs from the defaults in format, frame count and rate, so a
        // track left alone and a track reset to its defaults can be told apart.
        HeldTrack track(newPatternTrack(5, 22050, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                        VEK_AUDIO_ORDER_STEREO_L_R));
        const std::vector<uint8_t> before = trackBytes(track.get());
        track->init(item.m_frames, 44100, item.m_format, item.m_model, VEK_AUDIO_ORDER_MONO);
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_message;
        if (item.m_unchanged) {
            EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
            EXPECT_EQ(5u, track->getNumOfSamples());
            EXPECT_EQ(before, trackBytes(track.get()));
        } else {
            EXPECT_EQ(VEK_AUDIO_FORMAT_UINT_8, track->getFormat());
            EXPECT_EQ(0u, track->getNumOfSamples());
            // Neither the old 22050 nor the requested 44100 is left.
            EXPECT_EQ(14400u, track->getSamplesPerSec());
            EXPECT_EQ(0u, track->getDataSize());
        }
    }
}

// Each setter stores its one value and checks nothing against the others: 3 channels stand beside
// a stereo model. The members then describe 9 * 3 * 4 = 108 bytes while 4 are held, the kind of
// mismatch that EnlargedMembersStayInsideTheSamples builds on.
TEST(AudioTrack, PrivatePartStoresSingleMembers)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
    AudioTrackReserved* part = track->getAudioTrackReserved();
    part->setNumOfChannels(3);
    part->setNumOfSamples(9);
    part->setSamplesPerSec(11);
    part->setFormat(VEK_AUDIO_FORMAT_INT_32_BE);
    part->setModel(VEK_AUDIO_MODEL_STEREO);
    part->setOrder(VEK_AUDIO_ORDER_STEREO_R_L);
    EXPECT_EQ(3, track->getNumOfChannels());
    EXPECT_EQ(9u, track->getNumOfSamples());
    EXPECT_EQ(11u, track->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_INT_32_BE, track->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, track->getModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_STEREO_R_L, track->getOrder());
    // The samples are not touched.
    EXPECT_EQ(4u, track->getDataSize());
}

TEST(AudioTrack, CloneCopiesMembersSamplesAndInfo)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(10, 32000, VEK_AUDIO_FORMAT_FLOAT_32_BE, VEK_AUDIO_MODEL_QUADRAPHONIC,
                                    VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR, 5));
    IDataFormatInfo* info = vek_createObject<INativeFormatInfo>();
    track->setDataFormatInfo(info);
    // Drops the reference from creation; from here on the track has to keep the info alive by
    // itself.
    info->release();
    HeldTrack copy(dynamic_cast<IAudioTrack*>(track->clone()));
    ASSERT_NE(nullptr, copy.get());
    EXPECT_EQ(trackBytes(track.get()), trackBytes(copy.get()));
    EXPECT_EQ(32000u, copy->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_FLOAT_32_BE, copy->getFormat());
    EXPECT_EQ(VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR, copy->getOrder());
    ASSERT_NE(nullptr, copy->getDataFormatInfo(0));
    // The copy must have an info object of its own, not share the one of its source.
    EXPECT_NE(info, copy->getDataFormatInfo(0));
    track->setDataFormatInfo(nullptr);
    EXPECT_EQ(nullptr, track->getDataFormatInfo(0));
}

TEST(AudioTrack, NameTablesConvertBothWays)
{
    struct Case {
        // The last argument gives the direction: 1 looks up the name and writes the value, 0 looks
        // up the value and writes the name.
        bool_t (*m_convert)(String&, uint8_t&, bool_t);
        const char* m_name;
        int m_value;  // -1: no such name
    };
    // INT_16 is refused as a format, where the 16-bit names carry a byte order, but found among
    // the type bits.
    const Case cases[] = {
        {&vek_convertAudioFormatEnum, "FLOAT_32_LE", 8},
        {&vek_convertAudioFormatEnum, "DOUBLE_64_BE", 11},
        {&vek_convertAudioFormatEnum, "INT_16", -1},
        {&vek_convertAudioOrderEnum, "STEREO_L_R", 2},
        {&vek_convertAudioOrderEnum, "SURROUND_7_1_FL_FR_FC_LFE_BL_BR_SL_SR", 10},
        {&vek_convertAudioOrderEnum, "ATMOS_R_LFE_O", 11},
        {&vek_convertAudioModelEnum, "STEREO", 2},
        {&vek_convertAudioTypeBitsEnum, "INT_16", 2},
    };
    for (const Case& item : cases) {
        String name(item.m_name);
        // 200 is none of the expected values, so a converter that reports success without writing
        // is caught.
        uint8_t value = 200;
        EXPECT_EQ(item.m_value >= 0, item.m_convert(name, value, 1)) << item.m_name;
        if (item.m_value >= 0) {
            EXPECT_EQ(item.m_value, value);
            String back;
            EXPECT_EQ(1, item.m_convert(back, value, 0));
            EXPECT_EQ(String(item.m_name), back);
        }
    }
    String name;
    // 12 lies one past the highest value used above, 11, and has no name in either table.
    uint8_t value = 12;
    EXPECT_EQ(0, vek_convertAudioFormatEnum(name, value, 0));
    EXPECT_EQ(0, vek_convertAudioOrderEnum(name, value, 0));
}

}  // namespace test_audio_track
