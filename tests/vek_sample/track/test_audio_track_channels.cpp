// Single channels out of and into a track, appending, resizing and the
// silence test.
#include "test_audio_track_support.h"

#include <algorithm>

namespace test_audio_track_channels {

using namespace vek;
using namespace vek_test;

// Every channel taken out and written back into a blank track of the same
// layout rebuilds the track byte for byte.
TEST(AudioTrackChannels, GetAndSetReproduceTheTrack)
{
    struct Case {
        AudioFormatEnum m_format;
        AudioModelEnum m_model;
        AudioOrderEnum m_order;
        // The range of channel types that belongs to the layout, both ends included: 8 to 13 are
        // the six channels of 5.1, 21 to 28 the eight of 7.1.
        uint32_t m_first;
        uint32_t m_last;
    };
    const Case cases[] = {
        {VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO, 1, 1},
        {VEK_AUDIO_FORMAT_INT_16_BE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_R_L, 2, 3},
        {VEK_AUDIO_FORMAT_FLOAT_32_LE, VEK_AUDIO_MODEL_SURROUND_5_1, VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, 8,
         13},
        {VEK_AUDIO_FORMAT_DOUBLE_64_LE, VEK_AUDIO_MODEL_SURROUND_7_1,
         VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE, 21, 28},
        {VEK_AUDIO_FORMAT_HALF_FLOAT_16_LE, VEK_AUDIO_MODEL_SURROUND_6_1,
         VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE, 14, 20},
    };
    SampleSetup setup;
    for (const Case& item : cases) {
        HeldTrack track(newPatternTrack(37, 44100, item.m_format, item.m_model, item.m_order, 3));
        HeldTrack rebuilt;
        rebuilt->init(37, 44100, item.m_format, item.m_model, item.m_order);
        // With a blank start, a channel that setChannel missed or misplaced shows up in the final
        // comparison.
        std::memset(rebuilt->getData(), 0, rebuilt->getDataSize());
        for (uint32_t type = item.m_first; type <= item.m_last; ++type) {
            HeldTrack channel;
            // getChannel lays out the empty target itself, as mono with the frame count of the
            // track. Rate and format have to be carried over too, because setChannel below refuses
            // a source that differs in any of the three.
            ASSERT_EQ(1, track->getChannel(channel.get(), AudioChannelTypeEnum(type))) << type;
            EXPECT_EQ(VEK_AUDIO_MODEL_MONO, channel->getModel());
            EXPECT_EQ(37u, channel->getNumOfSamples());
            ASSERT_EQ(1, rebuilt->setChannel(channel.get(), AudioChannelTypeEnum(type))) << type;
        }
        EXPECT_EQ(trackBytes(track.get()), trackBytes(rebuilt.get())) << item.m_order;
    }
}

TEST(AudioTrackChannels, ChannelsFollowTheOrder)
{
    SampleSetup setup;
    // Frames of {right, left} in 16-bit samples.
    const int16_t samples[] = {1, -1, 2, -2, 3, -3};
    HeldTrack track;
    track->init(3, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_R_L);
    setTrackBytes(track.get(), samples, sizeof(samples));
    HeldTrack left;
    // Left comes second in each frame of this order, so the negative samples are expected. Taking
    // the first sample of each frame would give 1, 2, 3.
    ASSERT_EQ(1, track->getChannel(left.get(), VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT));
    const int16_t expected[] = {-1, -2, -3};
    ASSERT_EQ(sizeof(expected), left->getDataSize());
    EXPECT_EQ(0, std::memcmp(expected, left->getData(), sizeof(expected)));

    // A left channel of another model is no substitute: the type must belong to the order of the
    // track.
    EXPECT_EQ(0, track->getChannel(left.get(), VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT));
    EXPECT_TRUE(setup.logged("Unable to get channel of type:SURROUND_5_1_FRONT_LEFT(8) from audio order:Stereo "
                             "{Right, Left}(3)"));
}

TEST(AudioTrackChannels, RefusalsNameTheirCause)
{
    SampleSetup setup;
    HeldTrack mono(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
    HeldTrack channel;
    // The refusal of a stereo channel on this mono track names the format, unlike the refusal on a
    // stereo track above, which names the order.
    EXPECT_EQ(0, mono->getChannel(channel.get(), VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT));
    EXPECT_TRUE(setup.logged("Unable to get channel of type:STEREO_LEFT(2) from audio format:UInt8(1)"));
    // The target has been laid out before the refusal: it was empty and now counts 4 frames.
    // Callers cannot take a failed getChannel to have left their target alone.
    EXPECT_EQ(4u, channel->getNumOfSamples());

    HeldTrack empty;
    // A default track has the mono order that this type asks for, so the missing data is the
    // cause.
    EXPECT_EQ(0, empty->getChannel(channel.get(), VEK_AUDIO_CHANNEL_TYPE_MONO));
    EXPECT_TRUE(setup.logged("Unable to get channel from NULL data"));

    struct Case {
        uint64_t m_frames;
        uint32_t m_rate;
        AudioFormatEnum m_format;
        const char* m_message;
    };
    // Each row departs from the track of 4 frames, 8000 Hz and 8-bit samples in one property, so
    // the message shows which check refused it.
    const Case cases[] = {
        {5, 8000, VEK_AUDIO_FORMAT_UINT_8, "with a number of samples:5 not equal to the audio track number of samples:4"},
        {4, 8001, VEK_AUDIO_FORMAT_UINT_8, "with samples per sec:8001 not equal to the audio track samples per sec:8000"},
        {4, 8000, VEK_AUDIO_FORMAT_INT_16_LE,
         "with format:Int16(LittleEndian)(2) not equal to audio track format:UInt8(1)"},
    };
    const std::vector<uint8_t> before = trackBytes(mono.get());
    for (const Case& item : cases) {
        HeldTrack source(newPatternTrack(item.m_frames, item.m_rate, item.m_format, VEK_AUDIO_MODEL_MONO,
                                         VEK_AUDIO_ORDER_MONO, 9));
        EXPECT_EQ(0, mono->setChannel(source.get(), VEK_AUDIO_CHANNEL_TYPE_MONO));
        EXPECT_TRUE(setup.logged(std::string("Unable to set audio channel ") + item.m_message)) << item.m_message;
        EXPECT_EQ(before, trackBytes(mono.get()));
    }
}

// Source and target are one object in the first call, so append must not lose its source when the
// storage grows, nor read the frame count after it has changed. 50 frames of 2 * 4 bytes go from
// 400 to 800 bytes.
TEST(AudioTrackChannels, AppendOfItselfDoublesTheTrack)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(50, 22050, VEK_AUDIO_FORMAT_INT_32_LE, VEK_AUDIO_MODEL_STEREO,
                                    VEK_AUDIO_ORDER_STEREO_L_R));
    std::vector<uint8_t> expected = trackBytes(track.get());
    expected.insert(expected.end(), expected.begin(), expected.end());
    ASSERT_EQ(1, track->append(track.get()));
    EXPECT_EQ(100u, track->getNumOfSamples());
    EXPECT_EQ(expected, trackBytes(track.get()));

    HeldTrack other(newPatternTrack(100, 22050, VEK_AUDIO_FORMAT_INT_32_LE, VEK_AUDIO_MODEL_STEREO,
                                    VEK_AUDIO_ORDER_STEREO_L_R, 7));
    std::vector<uint8_t> joined = trackBytes(track.get());
    const std::vector<uint8_t> tail = trackBytes(other.get());
    joined.insert(joined.end(), tail.begin(), tail.end());
    ASSERT_EQ(1, track->append(other.get()));
    EXPECT_EQ(200u, track->getNumOfSamples());
    EXPECT_EQ(joined, trackBytes(track.get()));

    // Model, format, rate and channel count agree; the order alone differs. The frames would have
    // to be rearranged first, which append does not do.
    HeldTrack reversed(newPatternTrack(2, 22050, VEK_AUDIO_FORMAT_INT_32_LE, VEK_AUDIO_MODEL_STEREO,
                                       VEK_AUDIO_ORDER_STEREO_R_L));
    EXPECT_EQ(0, track->append(reversed.get()));
    EXPECT_TRUE(setup.logged("Unable to append audio track with order:Stereo {Right, Left}(3) not equal to audio "
                             "track order:Stereo {Left, Right}(2)"));
    EXPECT_EQ(200u, track->getNumOfSamples());
}

TEST(AudioTrackChannels, ChangeSizeKeepsTheFirstFrames)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(10, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                    VEK_AUDIO_ORDER_STEREO_L_R));
    const std::vector<uint8_t> before = trackBytes(track.get());
    track->changeSize(20);
    EXPECT_EQ(20u, track->getNumOfSamples());
    // changeSize counts frames, not bytes: 20 * 2 channels * 2 bytes = 80. The first 40 bytes are
    // the old track; the content of the added ones is left open here.
    ASSERT_EQ(80u, track->getDataSize());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), track->getData()));
    // At 4 bytes a frame this size exceeds 64 bits. The refused call leaves the 20 frames in
    // place.
    track->changeSize(UINT64_MAX / 2);
    EXPECT_TRUE(setup.logged("do not fit in memory"));
    EXPECT_EQ(20u, track->getNumOfSamples());
    track->changeSize(0);
    EXPECT_EQ(0u, track->getDataSize());
    EXPECT_EQ(0u, track->getNumOfSamples());
}

TEST(AudioTrackChannels, MuteMeansEveryByteZero)
{
    SampleSetup setup;
    struct Case {
        uint64_t m_frames;
        uint8_t m_fill;
        int m_loudByte;  // -1: none
        bool_t m_mute;
    };
    // Thirteen bytes leave a remainder after a block of eight: byte 8 is the first past the block
    // and byte 12 the last, so a scan in words that skipped its tail would fail. The fills of 127
    // and 128 show that bytes are tested, not loudness: 127 is the midpoint of 8-bit samples in
    // the conversions, yet does not count as mute.
    const Case cases[] = {
        {0, 0, -1, 1}, {13, 0, -1, 1}, {13, 127, -1, 0}, {13, 128, -1, 0}, {13, 0, 12, 0}, {13, 0, 8, 0},
    };
    for (const Case& item : cases) {
        HeldTrack track;
        track->init(item.m_frames, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
        // A track of 0 frames may have no buffer, and memset must not be given a null pointer.
        if (track->getDataSize() != 0) {
            std::memset(track->getData(), item.m_fill, track->getDataSize());
        }
        if (item.m_loudByte >= 0) {
            track->getData()[item.m_loudByte] = 1;
        }
        EXPECT_EQ(item.m_mute, track->isMute()) << item.m_frames << " " << int(item.m_fill) << " " << item.m_loudByte;
    }
    HeldTrack track;
    // An unsupported format is answered with mute and a warning.
    track->getAudioTrackReserved()->setFormat(VEK_AUDIO_FORMAT_NONE);
    EXPECT_EQ(1, track->isMute());
    EXPECT_TRUE(setup.logged("Unsupported source audio format:None(0)"));
}

// Members enlarged through the private part promise more samples than the
// track holds: no operation reads or writes past the bytes there are.
TEST(AudioTrackChannels, EnlargedMembersStayInsideTheSamples)
{
    SampleSetup setup;
    // The track holds 6 * 2 * 2 = 24 bytes, while its members claim 1000 * 8 * 2 = 16000. The
    // operations below must take their bounds from the bytes held.
    auto enlarged = []() {
        IAudioTrack* track = newPatternTrack(6, 44100, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                             VEK_AUDIO_ORDER_STEREO_L_R);
        track->getAudioTrackReserved()->setNumOfSamples(1000);
        track->getAudioTrackReserved()->setNumOfChannels(8);
        return track;
    };
    HeldTrack track(enlarged());
    EXPECT_EQ(0, track->isMute());

    HeldTrack channel;
    EXPECT_EQ(1, track->getChannel(channel.get(), VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT));
    // setChannel compares the frame counts, so the source needs the claimed 1000 frames, far more
    // than the target has room for.
    HeldTrack mono(newPatternTrack(1000, 44100, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO,
                                   VEK_AUDIO_ORDER_MONO));
    EXPECT_EQ(1, track->setChannel(mono.get(), VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT));

    HeldTrack same(enlarged());
    HeldTrack converted;
    converted->init(1000, 44100, VEK_AUDIO_FORMAT_FLOAT_32_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_R_L);
    // The destination is enlarged in the same way: it has 1000 * 2 * 4 = 8000 bytes, while its
    // members ask for 32000. Format and order both change, at an equal rate.
    converted->getAudioTrackReserved()->setNumOfChannels(8);
    EXPECT_EQ(1, same->convert(converted.get()));
    HeldTrack resampled;
    // At 48000 Hz the 1000 claimed frames come to about 1088, so 1200 leaves room. The rates
    // differ, which takes this call through the resampler.
    resampled->init(1200, 48000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R);
    resampled->getAudioTrackReserved()->setNumOfChannels(8);
    EXPECT_EQ(1, same->convert(resampled.get()));

    HeldTrack small(newPatternTrack(2, 44100, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                    VEK_AUDIO_ORDER_STEREO_L_R));
    // Raised to 8 to agree with the channel count of the source; the track itself holds 8 bytes.
    small->getAudioTrackReserved()->setNumOfChannels(8);
    EXPECT_EQ(1, small->append(same.get()));
    EXPECT_EQ(1, same->append(same.get()));

    HeldTrack shrunk(enlarged());
    // With the true channel count back, the frame count is the one false member: 4000 bytes
    // claimed against 24 held.
    shrunk->getAudioTrackReserved()->setNumOfChannels(2);
    EXPECT_EQ(1, shrunk->changeFormat(0, VEK_AUDIO_FORMAT_DOUBLE_64_BE, VEK_AUDIO_MODEL_NONE, VEK_AUDIO_ORDER_STEREO_R_L));
    HeldTrack source(enlarged());
    HeldTrack copy(dynamic_cast<IAudioTrack*>(source->clone()));
    // The copy gets the 24 bytes held, not the 16000 claimed.
    EXPECT_EQ(12u * 2, copy->getDataSize());
}

}  // namespace test_audio_track_channels
