// Conversion between sample formats, rates and channel orders.
#include "test_audio_track_support.h"

#include "vek_common/base/vek_test_memory_limit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace test_audio_track_convert {

using namespace vek;
using namespace vek_test;

// One sample in any format, as its stored bytes.
std::vector<uint8_t> sampleBytes(AudioFormatEnum p_format, double p_value)
{
    std::vector<uint8_t> bytes;
    // Appends the value in memory order, or back to front for big-endian. The host is taken to be
    // little-endian: a 16-bit 1 lies in memory as 01 00 and comes out as 00 01 when reversed.
    auto put = [&bytes](const void* p_data, size_t p_size, bool p_bigEndian) {
        const uint8_t* data = static_cast<const uint8_t*>(p_data);
        for (size_t i = 0; i < p_size; ++i) {
            bytes.push_back(data[p_bigEndian ? p_size - 1 - i : i]);
        }
    };
    // A double holds any 32-bit integer exactly, so one parameter type serves all cases. The casts
    // drop fractions: 0.25 becomes 0 in an integer format. Integer values must lie within the
    // range of their format, since a cast from outside it is undefined.
    switch (p_format) {
        case VEK_AUDIO_FORMAT_UINT_8: {
            const uint8_t value = static_cast<uint8_t>(p_value);
            put(&value, 1, false);
            break;
        }
        case VEK_AUDIO_FORMAT_INT_16_LE:
        case VEK_AUDIO_FORMAT_INT_16_BE: {
            const int16_t value = static_cast<int16_t>(p_value);
            put(&value, 2, p_format == VEK_AUDIO_FORMAT_INT_16_BE);
            break;
        }
        case VEK_AUDIO_FORMAT_INT_32_LE:
        case VEK_AUDIO_FORMAT_INT_32_BE: {
            const int32_t value = static_cast<int32_t>(p_value);
            put(&value, 4, p_format == VEK_AUDIO_FORMAT_INT_32_BE);
            break;
        }
        case VEK_AUDIO_FORMAT_FLOAT_32_LE:
        case VEK_AUDIO_FORMAT_FLOAT_32_BE: {
            const float value = static_cast<float>(p_value);
            put(&value, 4, p_format == VEK_AUDIO_FORMAT_FLOAT_32_BE);
            break;
        }
        // Whatever is not listed above is stored as an 8-byte double, so callers keep to the
        // listed formats and the two double ones.
        default: {
            put(&p_value, 8, p_format == VEK_AUDIO_FORMAT_DOUBLE_64_BE);
            break;
        }
    }
    return bytes;
}

// Used as input alone. The expected results are the silent values: 0, or the midpoint 127 in 8
// bits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AudioTrackConvert, SamplesFollowTheTable)
{
    struct Case {
        AudioFormatEnum m_from;
        double m_in;
        AudioFormatEnum m_to;
        // The result can depend on the precision of the source: -1.0 to 32-bit integers gives
        // -2147483648 from single precision, where the factor 2147483647 rounds to 2147483648, but
        // -2147483647 from double precision, which holds the factor exactly.
        double m_out;
    };
    const AudioFormatEnum u8 = VEK_AUDIO_FORMAT_UINT_8;
    const AudioFormatEnum i16 = VEK_AUDIO_FORMAT_INT_16_LE;
    const AudioFormatEnum i16be = VEK_AUDIO_FORMAT_INT_16_BE;
    const AudioFormatEnum i32 = VEK_AUDIO_FORMAT_INT_32_LE;
    const AudioFormatEnum i32be = VEK_AUDIO_FORMAT_INT_32_BE;
    const AudioFormatEnum f32 = VEK_AUDIO_FORMAT_FLOAT_32_LE;
    const AudioFormatEnum f32be = VEK_AUDIO_FORMAT_FLOAT_32_BE;
    const AudioFormatEnum f64 = VEK_AUDIO_FORMAT_DOUBLE_64_LE;
    const AudioFormatEnum f64be = VEK_AUDIO_FORMAT_DOUBLE_64_BE;
    // An 8-bit 128 is 1 above the midpoint and gives 257 in 16 bits; 255 gives 128 * 257 = 32896,
    // clamped to 32767. From 16 to 32 bits the factor is 65793: 100 becomes 6579300. Back to 8
    // bits, -32768 / 257 is cut to -127, and adding 127 gives 0. From floats to 8 bits the
    // fraction goes before the midpoint is added: 0.5 * 127 = 63.5 gives 63 + 127 = 190, and -0.5
    // gives -63 + 127 = 64.
    const Case cases[] = {
        // 8-bit: midpoint 127, factor 1/256, extremes clamped.
        {u8, 127, i16, 0}, {u8, 127, f32, 0.0}, {u8, 128, i16, 257}, {u8, 128, f32, 0.00390625},
        {u8, 0, i16, -32639}, {u8, 255, i16, 32767}, {u8, 255, i32, 2147483647}, {u8, 0, i32, -2139062143},
        {u8, 255, f64be, 0.5}, {u8, 0, f64, -0.49609375},
        // 16-bit.
        {i16, 32767, f32, 0.999969482421875}, {i16, -32768, f32, -1.0}, {i16, -32768, u8, 0}, {i16, 32767, u8, 254},
        {i16, -257, u8, 126}, {i16, 32767, i32, 2147483647}, {i16, -32768, i32, -2147483647 - 1.0},
        {i16, 100, i32be, 6579300}, {i16be, -16384, f64, -0.5},
        // 32-bit.
        {i32, -2147483648.0, u8, 0}, {i32, 2147483647, u8, 254}, {i32, -65537, i16, -1}, {i32, 65536, i16be, 1},
        {i32be, -2147483648.0, f32, -1.0}, {i32, 1073741824, f64, 0.5},
        // Single precision: clamps at -1 and 1, truncation toward zero.
        {f32, 1.5, i16, 32767}, {f32, 1.5, u8, 254}, {f32, -1.5, i16, -32767}, {f32, -1.5, u8, 0},
        {f32, 0.5, i16, 16383}, {f32, 0.5, u8, 190}, {f32, -0.5, u8, 64}, {f32, -1.0, i16, -32767},
        {f32, 1.0, i32, 2147483647}, {f32, -1.0, i32, -2147483648.0}, {f32, 2.0, i32, 2147483647},
        {f32be, 0.25, f64, 0.25}, {f32, kNaN, i16, 0}, {f32, kNaN, u8, 127}, {f32, kNaN, i32, 0},
        // Double precision.
        {f64, 1.0, i32, 2147483647}, {f64, -1.0, i32, -2147483647}, {f64, -3.0, i32, -2147483647},
        {f64, 0.5, i16, 16383}, {f64, 2.0, u8, 254}, {f64be, 0.1, f32, 0.1}, {f64, kNaN, i16, 0},
    };
    SampleSetup setup;
    for (const Case& item : cases) {
        HeldTrack source;
        // One mono frame at equal rates on both sides leaves the sample conversion as the sole
        // step under test.
        source->init(1, 8000, item.m_from, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
        const std::vector<uint8_t> in = sampleBytes(item.m_from, item.m_in);
        setTrackBytes(source.get(), in.data(), in.size());
        HeldTrack target;
        target->init(1, 8000, item.m_to, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
        ASSERT_EQ(1, source->convert(target.get())) << item.m_from << " " << item.m_in << " " << item.m_to;
        // Bytes are compared, not numbers, so a wrong byte order fails and float results must
        // match to the last bit.
        EXPECT_EQ(sampleBytes(item.m_to, item.m_out), trackBytes(target.get()))
            << item.m_from << " " << item.m_in << " -> " << item.m_to << " " << item.m_out;
    }
}

TEST(AudioTrackConvert, ByteOrderChangesSwapEverySample)
{
    struct Case {
        AudioFormatEnum m_from;
        AudioFormatEnum m_to;
        uint32_t m_width;
    };
    const Case cases[] = {
        {VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_FORMAT_INT_16_BE, 2},
        {VEK_AUDIO_FORMAT_INT_32_BE, VEK_AUDIO_FORMAT_INT_32_LE, 4},
        {VEK_AUDIO_FORMAT_FLOAT_32_LE, VEK_AUDIO_FORMAT_FLOAT_32_BE, 4},
        {VEK_AUDIO_FORMAT_DOUBLE_64_LE, VEK_AUDIO_FORMAT_DOUBLE_64_BE, 8},
    };
    SampleSetup setup;
    for (const Case& item : cases) {
        HeldTrack source;
        source->init(16, 8000, item.m_from, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R);
        // Finite values in any float format: small positive integers.
        std::vector<uint8_t> in;
        for (int i = 0; i < 32; ++i) {
            // In the 16-bit row each sample is its own index. In the wider rows the odd ones are
            // 0.25, which gives the floats a fraction and is stored as 0 in the 32-bit integer
            // row.
            const std::vector<uint8_t> one = sampleBytes(item.m_from, item.m_width >= 4 && i % 2 ? 0.25 : i);
            in.insert(in.end(), one.begin(), one.end());
        }
        setTrackBytes(source.get(), in.data(), in.size());
        HeldTrack target;
        target->init(16, 8000, item.m_to, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R);
        ASSERT_EQ(1, source->convert(target.get()));
        std::vector<uint8_t> swapped = in;
        // Reverses within each sample and leaves the samples in their places: a 16-bit 5 goes from
        // 05 00 to 00 05. The expected bytes come from the source bytes alone and involve no
        // numeric conversion.
        for (size_t at = 0; at < swapped.size(); at += item.m_width) {
            std::reverse(swapped.begin() + at, swapped.begin() + at + item.m_width);
        }
        EXPECT_EQ(swapped, trackBytes(target.get())) << item.m_from;
    }
}

// Every channel lands at its place in the destination's order.
TEST(AudioTrackConvert, OrdersAreRearranged)
{
    struct Case {
        AudioModelEnum m_model;
        AudioOrderEnum m_from;
        AudioOrderEnum m_to;
        std::vector<int> m_places;  // destination index of each source index
    };
    // Read the third row as: FL stays at 0, FC goes from 1 to 2, FR from 2 to 1, SL from 3 to 4,
    // SR from 4 to 5 and LFE from 5 to 3. The way back in the fourth row needs the inverse list,
    // not the same one; for stereo the two are equal.
    const Case cases[] = {
        {VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R, VEK_AUDIO_ORDER_STEREO_R_L, {1, 0}},
        {VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_R_L, VEK_AUDIO_ORDER_STEREO_L_R, {1, 0}},
        // FL FC FR SL SR LFE -> FL FR FC LFE SL SR
        {VEK_AUDIO_MODEL_SURROUND_5_1, VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE,
         VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, {0, 2, 1, 4, 5, 3}},
        {VEK_AUDIO_MODEL_SURROUND_5_1, VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR,
         VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE, {0, 2, 1, 5, 3, 4}},
        // FL FC FR SL SR BL BR LFE -> FL FR FC LFE BL BR SL SR
        {VEK_AUDIO_MODEL_SURROUND_7_1, VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE,
         VEK_AUDIO_ORDER_SURROUND_7_1_FL_FR_FC_LFE_BL_BR_SL_SR, {0, 2, 1, 6, 7, 4, 5, 3}},
        // FL FC FR SL SR BC LFE -> FL FR FC LFE BC SL SR
        {VEK_AUDIO_MODEL_SURROUND_6_1, VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE,
         VEK_AUDIO_ORDER_SURROUND_6_1_FL_FR_FC_LFE_BC_SL_SR, {0, 2, 1, 5, 6, 4, 3}},
    };
    SampleSetup setup;
    for (const Case& item : cases) {
        const size_t channels = item.m_places.size();
        HeldTrack source;
        source->init(5, 8000, VEK_AUDIO_FORMAT_INT_16_LE, item.m_model, item.m_from);
        std::vector<int16_t> in(5 * channels);
        for (size_t i = 0; i < in.size(); ++i) {
            // Frame times 100 plus channel makes each sample unique, as there are at most 8
            // channels: 203 is channel 3 of frame 2. A mix-up of frames or channels can be read
            // from the values.
            in[i] = static_cast<int16_t>((i / channels) * 100 + i % channels);
        }
        setTrackBytes(source.get(), in.data(), in.size() * 2);
        HeldTrack target;
        target->init(5, 8000, VEK_AUDIO_FORMAT_INT_16_LE, item.m_model, item.m_to);
        ASSERT_EQ(1, source->convert(target.get())) << item.m_from;
        // The order of the target is an input to convert, the arrangement wanted, and must still
        // stand afterwards.
        EXPECT_EQ(item.m_to, target->getOrder());
        std::vector<int16_t> out(in.size());
        std::memcpy(out.data(), target->getData(), out.size() * 2);
        for (size_t frame = 0; frame < 5; ++frame) {
            for (size_t c = 0; c < channels; ++c) {
                // c counts in the source order; the list turns it into the position within the
                // same frame of the output.
                EXPECT_EQ(in[frame * channels + c], out[frame * channels + item.m_places[c]])
                    << item.m_from << " -> " << item.m_to << " frame " << frame << " channel " << c;
            }
        }
    }
}

TEST(AudioTrackConvert, RefusalsNameTheirCause)
{
    SampleSetup setup;
    HeldTrack mono(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
    HeldTrack target;
    // init accepts a stereo order on a mono model, which gives two mono tracks of unequal order.
    // That difference asks for a rearrangement, which convert refuses for the mono model.
    target->init(4, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_STEREO_L_R);
    EXPECT_EQ(0, mono->convert(target.get()));
    EXPECT_TRUE(setup.logged("Unsupported audio model:Mono for changing channel order"));

    EXPECT_EQ(0, mono->convert(nullptr));
    EXPECT_TRUE(setup.logged("Unable to convert to NULL destination audio track"));

    HeldTrack bytes(newPatternTrack(4, 22050, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
    // The formats are equal, but rates of 22050 and 44100 bring in the resampler, which takes no
    // 8-bit samples. The 1 in the message is the number of that format.
    target->init(8, 44100, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    EXPECT_EQ(0, bytes->convert(target.get()));
    EXPECT_TRUE(setup.logged("Unsupported format for resampler:1"));

    // Half floats can be laid out and have single channels taken out and put back, but not be
    // converted. They are tried here as the source, then as the destination of a supported source.
    HeldTrack half(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_HALF_FLOAT_16_LE, VEK_AUDIO_MODEL_MONO,
                                   VEK_AUDIO_ORDER_MONO));
    target->init(4, 8000, VEK_AUDIO_FORMAT_FLOAT_32_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    EXPECT_EQ(0, half->convert(target.get()));
    EXPECT_TRUE(setup.logged("Source audio track with unsupported audio format:HalfFloat(LittleEndian)(6)"));
    target->init(4, 8000, VEK_AUDIO_FORMAT_HALF_FLOAT_16_BE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    EXPECT_EQ(0, mono->convert(target.get()));
    EXPECT_TRUE(setup.logged("Destination audio track with unsupported audio format:HalfFloat(BigEndian)(7)"));
}

// A sine resampled to twice the rate keeps its shape past the filter delay;
// frames the single call does not produce are zero.
TEST(AudioTrackConvert, ResamplesInOneCall)
{
    SampleSetup setup;
    // A tenth of a second; the 441 Hz sine takes 50 samples a period.
    const uint64_t frames = 2205;
    HeldTrack source;
    source->init(frames, 22050, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    int16_t* in = reinterpret_cast<int16_t*>(source->getData());
    for (uint64_t i = 0; i < frames; ++i) {
        // An amplitude of 10000 stays well under 32767, so overshoot from the filter has room
        // before it would clip.
        in[i] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 441.0 * double(i) / 22050.0));
    }
    HeldTrack target;
    // 100 frames more than the 4410 that doubling the rate accounts for, to have a tail that must
    // be cleared.
    target->init(frames * 2 + 100, 44100, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    // The fill makes frames that convert does not write nonzero, so the last check cannot pass by
    // chance.
    std::memset(target->getData(), 0x55, target->getDataSize());
    ASSERT_EQ(1, source->convert(target.get()));
    const int16_t* out = reinterpret_cast<const int16_t*>(target->getData());
    int16_t peak = 0;
    // Stops 100 frames before the doubled length, as the filter delay may leave the end of the
    // sine unproduced. The bounds of 9000 and 11000 allow the peak 10 percent either way.
    for (uint64_t i = 0; i < frames * 2 - 100; ++i) {
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(out[i])));
    }
    EXPECT_GT(peak, 9000);
    EXPECT_LT(peak, 11000);
    // Frames beyond what the call produces are zero.
    EXPECT_EQ(0, out[frames * 2 + 99]);
}

TEST(AudioTrackConvert, ChangeFormatConvertsInPlace)
{
    SampleSetup setup;
    HeldTrack track(newPatternTrack(44100, 44100, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO,
                                    VEK_AUDIO_ORDER_MONO));
    // A NONE value, like the rate of 0 further down, keeps what the track has. Halving the rate
    // halves the frames: 44100 * 22050 / 44100 = 22050, at 2 bytes each 44100 bytes.
    ASSERT_EQ(1, track->changeFormat(22050, VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_NONE, VEK_AUDIO_ORDER_NONE));
    EXPECT_EQ(22050u, track->getNumOfSamples());
    EXPECT_EQ(22050u, track->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
    EXPECT_EQ(44100u, track->getDataSize());

    const int16_t samples[] = {32767, -32768, 0, 16384};
    HeldTrack small;
    small->init(4, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    setTrackBytes(small.get(), samples, sizeof(samples));
    ASSERT_EQ(1, small->changeFormat(0, VEK_AUDIO_FORMAT_FLOAT_32_LE, VEK_AUDIO_MODEL_NONE, VEK_AUDIO_ORDER_NONE));
    EXPECT_EQ(4u, small->getNumOfSamples());
    // Each sample divided by 32768: 32767 gives 0.999969482421875 and 16384 gives 0.5. All four
    // results are exact in single precision, which lets the test compare bytes.
    const float expected[] = {0.999969482421875f, -1.0f, 0.0f, 0.5f};
    ASSERT_EQ(sizeof(expected), small->getDataSize());
    EXPECT_EQ(0, std::memcmp(expected, small->getData(), sizeof(expected)));

    // Going from mono to stereo would need a second channel, and changeFormat refuses it.
    EXPECT_EQ(0, small->changeFormat(0, VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_NONE));
    EXPECT_TRUE(setup.logged("Unable to change format"));
}

// Refused before anything moves: the track keeps its samples.
TEST(AudioTrackConvert, ChangeFormatRefusesWhatTheResamplerCannotCount)
{
    SampleSetup setup;
    struct Case {
        uint32_t m_rate;
        uint64_t m_frames;
        uint32_t m_newRate;
        const char* m_message;
    };
    // A source rate of 0 gives no ratio to scale the frames by. In the second row 4 frames at 1 Hz
    // become 4 * 4000000000 = 16000000000, above the 32-bit limit of 4294967295.
    const Case cases[] = {
        {0, 4, 8000, "from a rate of 0 Hz"},
        {1, 4, 4000000000u, "exceed the resampler's 32-bit counts"},
    };
    for (const Case& item : cases) {
        HeldTrack track(newPatternTrack(item.m_frames, item.m_rate, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO,
                                        VEK_AUDIO_ORDER_MONO));
        const std::vector<uint8_t> before = trackBytes(track.get());
        EXPECT_EQ(0, track->changeFormat(item.m_newRate, VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_NONE,
                                         VEK_AUDIO_ORDER_NONE));
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_message;
        EXPECT_EQ(before, trackBytes(track.get()));
        // The rate must stay along with the samples: a new rate over old samples would change
        // their speed and pitch.
        EXPECT_EQ(item.m_rate, track->getSamplesPerSec());
    }
    HeldTrack huge(newPatternTrack(4, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO));
    // The private setter claims 2^33 frames while the track still holds 8 bytes, so the count
    // check is reached without a huge allocation. The differing rates lead to the resampler.
    huge->getAudioTrackReserved()->setNumOfSamples(uint64_t(1) << 33);
    HeldTrack target;
    target->init(8, 16000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    EXPECT_EQ(0, huge->convert(target.get()));
    EXPECT_TRUE(setup.logged("the resampler counts frames in 32 bits"));
}

// Under a data limit of 256 MB: a conversion, a resize or a resampler output
// that the process cannot hold is refused with a warning before it is
// allocated, and the track keeps its samples. 44,100 stereo frames at 1 Hz
// ask for 7.8 GB at 44.1 kHz, and as much again for the resampler's output.
TEST(AudioTrackConvert, WhatCannotBeHeldIsRefusedFirst)
{
    // Runs in a child process, as the limit would otherwise stay on for later tests. The checks
    // are folded into held and reported as the exit code; _Exit skips destructors and exit
    // handlers. The target of 300000000 bytes is allocated before the limit of 268435456 applies,
    // so the last conversion is refused for the resampler's output alone. The first message counts
    // 44100 * 44100 = 1944810000 frames of 4 bytes, twice over: 15558480000 bytes.
    EXPECT_EXIT(
        {
            SampleSetup setup;
            HeldTrack track(newPatternTrack(44100, 1, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                            VEK_AUDIO_ORDER_STEREO_L_R));
            const std::vector<uint8_t> before = trackBytes(track.get());
            HeldTrack source(newPatternTrack(1000, 4000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO,
                                             VEK_AUDIO_ORDER_MONO));
            HeldTrack target;
            target->init(150000000, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
            bool held = limitDataGrowth(uint64_t(256) << 20) && target->getDataSize() == 300000000;

            held = held && track->changeFormat(44100, VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_NONE,
                                               VEK_AUDIO_ORDER_NONE) == 0 &&
                   setup.logged("Unable to change format: 1944810000 frames at 44100 Hz need 15558480000 bytes, "
                                "more than can be held") &&
                   trackBytes(track.get()) == before && track->getSamplesPerSec() == 1;
            track->changeSize(uint64_t(1) << 30);
            held = held && setup.logged("Unable to change size: cannot allocate 4294967296 bytes") &&
                   trackBytes(track.get()) == before;
            HeldTrack fresh;
            fresh->init(uint64_t(1) << 30, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO,
                        VEK_AUDIO_ORDER_MONO);
            held = held && setup.logged("Unable to init: cannot allocate 2147483648 bytes") &&
                   fresh->getDataSize() == 0;
            // The destination is held; the resampler's output beside it is not.
            held = held && source->convert(target.get()) == 0 &&
                   setup.logged("Unable to resample: cannot allocate 150000000 frames");
            std::_Exit(held ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace test_audio_track_convert
