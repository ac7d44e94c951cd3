// Reference colours per colour space, in both directions, through every
// kernel this processor runs, on pictures wide enough for each vector step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_picture/yuv/vek_test_yuv_kernels.h"

namespace test_yuv_colors {

using namespace vek_test;

namespace {

// Fills small pictures with known colours, runs them through each available conversion kernel and
// compares the output with tabulated values. Two tests use uniform pictures, one per direction,
// and repeat each table row for 3 and 4 bytes per pixel, both channel orders and four plane
// layouts; the third mixes red and black inside each 2 x 2 block to pin down how chroma is
// averaged. YuvPicture holds the RGB and YUV buffers: a test writes one side, calls toYUV or
// toRGB, then reads the other. The checks are ASSERTs, so the first mismatch ends that test and
// later kernels are not run.
struct Triple {
    uint8_t m_0;
    uint8_t m_1;
    uint8_t m_2;
};

// The table decides which triple is input: kToYUV converts m_rgb and expects m_yuv, kToRGB does
// the reverse. The two tables are not mirror images, because rounding loses information.
struct ColorCase {
    const char* m_what;
    uint32_t m_colorSpaceIndex;
    Triple m_rgb;
    Triple m_yuv;
};

// 0 BT.709 limited, 1 BT.709 full, 2 BT.601 limited, 3 BT.601 full; 7 is
// served as BT.709 full.
const ColorCase kToYUV[] = {
    {"601 white", 2, {255, 255, 255}, {235, 128, 128}},  {"601 black", 2, {0, 0, 0}, {16, 128, 128}},
    {"601 red", 2, {255, 0, 0}, {81, 90, 240}},          {"601 green", 2, {0, 255, 0}, {145, 54, 34}},
    {"601 blue", 2, {0, 0, 255}, {41, 240, 110}},        {"601 full white", 3, {255, 255, 255}, {255, 128, 128}},
    {"601 full black", 3, {0, 0, 0}, {0, 128, 128}},     {"601 full red", 3, {255, 0, 0}, {76, 85, 255}},
    {"709 white", 0, {255, 255, 255}, {235, 128, 128}},  {"709 black", 0, {0, 0, 0}, {16, 128, 128}},
    {"709 red", 0, {255, 0, 0}, {63, 102, 240}},         {"709 full white", 1, {255, 255, 255}, {255, 128, 128}},
    {"709 full black", 1, {0, 0, 0}, {0, 128, 128}},     {"709 full red", 1, {255, 0, 0}, {54, 99, 255}},
    {"index 7 red", 7, {255, 0, 0}, {54, 99, 255}},
};

// "601 luma below 16" shows that luma is not raised to 16 first: 1.164 x (0 - 16) + 1.596 x (255 -
// 128) is about 184, while a clamped luma would give 203. "601 red back" returns 254 and not 255,
// since 81, 90, 240 are already rounded. Results below 0 are cut to 0.
const ColorCase kToRGB[] = {
    {"limited black", 2, {0, 0, 0}, {16, 128, 128}},
    {"709 limited black", 0, {0, 0, 0}, {16, 128, 128}},
    {"full 16", 3, {16, 16, 16}, {16, 128, 128}},
    {"709 full 16", 1, {16, 16, 16}, {16, 128, 128}},
    {"limited white", 2, {255, 255, 255}, {235, 128, 128}},
    {"601 gray", 2, {98, 98, 98}, {100, 128, 128}},
    {"601 luma below 16", 2, {184, 0, 0}, {0, 128, 255}},
    {"601 red back", 2, {254, 0, 0}, {81, 90, 240}},
};

// Wider than two AVX2 steps with a remainder, two rows.
const uint32_t kWidth = 66;

// Turns a red, green, blue triple into memory order by swapping the outer two, so red {255, 0, 0}
// is stored as 0, 0, 255 when blue comes first. Both tests with tables use it, one for input bytes
// and one for expected bytes.
Triple pixelBytes(const Triple& p_rgb, bool p_blueFirst)
{
    return p_blueFirst ? Triple{p_rgb.m_2, p_rgb.m_1, p_rgb.m_0} : p_rgb;
}

}  // namespace

TEST(YuvColors, RGBToYUVReferenceValues)
{
    // The kernels are taken from a list made for the running processor, so the number of
    // combinations differs between machines.
    for (const NamedRGBToYUVKernel& kernel : availableRGBToYUVKernels()) {
        for (const ColorCase& item : kToYUV) {
            for (uint32_t bytesPerPixel : {3u, 4u}) {
                for (bool blueFirst : {false, true}) {
                    for (uint32_t layout = 0; layout < 4; ++layout) {
                        YuvPicture picture(kWidth, 2, bytesPerPixel, layout, false);
                        const Triple bytes = pixelBytes(item.m_rgb, blueFirst);
                        for (uint32_t column = 0; column < kWidth; ++column) {
                            for (uint32_t row = 0; row < 2; ++row) {
                                // Rows are addressed through m_pitch, not kWidth x bytesPerPixel,
                                // so the test does not depend on whether rows have padding.
                                uint8_t* pixel = picture.rgb() + row * picture.m_pitch + column * bytesPerPixel;
                                pixel[0] = bytes.m_0;
                                pixel[1] = bytes.m_1;
                                pixel[2] = bytes.m_2;
                                if (bytesPerPixel == 4) {
                                    // Byte 3 is ignored.
                                    pixel[3] = static_cast<uint8_t>(column * 37);
                                }
                            }
                        }
                        picture.toYUV(kernel.m_kernel, item.m_colorSpaceIndex, blueFirst);
                        // Names the whole combination, because the assertion sits inside five
                        // nested loops and the values alone would not tell which one failed.
                        const std::string what = kernel.m_name + " " + item.m_what + " " +
                                                 std::to_string(bytesPerPixel) + (blueFirst ? " BGR " : " RGB ") +
                                                 yuvLayoutName(layout);
                        // With interleaved chroma, U and V alternate, so the next sample of the
                        // same kind is two bytes on; u() and v() each point to their own first
                        // sample.
                        const uint32_t chromaStep = picture.interleaved() ? 2 : 1;
                        for (uint32_t column = 0; column < kWidth; ++column) {
                            ASSERT_EQ(item.m_yuv.m_0, picture.y()[column]) << what << " column " << column;
                            // The second row lies one m_yStride further and is checked too, as
                            // kernels handle luma for two rows per chroma row.
                            ASSERT_EQ(item.m_yuv.m_0, picture.y()[picture.m_yStride + column]) << what;
                        }
                        // One chroma sample covers 2 x 2 pixels, so 66 columns and 2 rows give 33
                        // samples of each kind in a single chroma row.
                        for (uint32_t block = 0; block < kWidth / 2; ++block) {
                            ASSERT_EQ(item.m_yuv.m_1, picture.u()[block * chromaStep]) << what << " block " << block;
                            ASSERT_EQ(item.m_yuv.m_2, picture.v()[block * chromaStep]) << what << " block " << block;
                        }
                    }
                }
            }
        }
    }
}

TEST(YuvColors, YUVToRGBReferenceValues)
{
    for (const NamedYUVToRGBKernel& kernel : availableYUVToRGBKernels()) {
        for (const ColorCase& item : kToRGB) {
            for (uint32_t bytesPerPixel : {3u, 4u}) {
                for (bool blueFirst : {false, true}) {
                    for (uint32_t layout = 0; layout < 4; ++layout) {
                        YuvPicture picture(kWidth, 2, bytesPerPixel, layout, false);
                        const uint32_t chromaStep = picture.interleaved() ? 2 : 1;
                        // Each plane gets one constant value, so every pixel has the same expected
                        // colour and an error at a vector step or in the remainder shows up as a
                        // differing column.
                        for (uint32_t column = 0; column < kWidth; ++column) {
                            picture.y()[column] = item.m_yuv.m_0;
                            picture.y()[picture.m_yStride + column] = item.m_yuv.m_0;
                        }
                        for (uint32_t block = 0; block < kWidth / 2; ++block) {
                            picture.u()[block * chromaStep] = item.m_yuv.m_1;
                            picture.v()[block * chromaStep] = item.m_yuv.m_2;
                        }
                        picture.toRGB(kernel.m_kernel, item.m_colorSpaceIndex, blueFirst);
                        const std::string what = kernel.m_name + " " + item.m_what + " " +
                                                 std::to_string(bytesPerPixel) + (blueFirst ? " BGR " : " RGB ") +
                                                 yuvLayoutName(layout);
                        // Only the expected bytes are reordered; the YUV input is the same for
                        // both channel orders.
                        const Triple expected = pixelBytes(item.m_rgb, blueFirst);
                        for (uint32_t row = 0; row < 2; ++row) {
                            for (uint32_t column = 0; column < kWidth; ++column) {
                                const uint8_t* pixel = picture.rgb() + row * picture.m_pitch + column * bytesPerPixel;
                                ASSERT_EQ(expected.m_0, pixel[0]) << what << " column " << column;
                                ASSERT_EQ(expected.m_1, pixel[1]) << what << " column " << column;
                                ASSERT_EQ(expected.m_2, pixel[2]) << what << " column " << column;
                                if (bytesPerPixel == 4) {
                                    // In this direction the fourth byte is written, as opaque
                                    // alpha, whereas RGB to YUV ignores it.
                                    ASSERT_EQ(255, pixel[3]) << what << " column " << column;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// The chroma of a block is that of its averaged colour: one red pixel among
// three black ones averages to (63, 0, 0), whose U is 119 (the average of
// the four pixels' U values would be 118).
TEST(YuvColors, ChromaOfTheAveragedColour)
{
    for (const NamedRGBToYUVKernel& kernel : availableRGBToYUVKernels()) {
        YuvPicture picture(kWidth, 2, 4, 0, false);
        // Clears the whole buffer, including the fourth bytes, so that the pixels not set below
        // are black.
        std::fill(picture.m_rgb.begin(), picture.m_rgb.end(), 0);
        for (uint32_t block = 0; block < kWidth / 2; ++block) {
            // Eight bytes are two 4-byte pixels, so this sets red in the upper left pixel of each
            // block: 255 / 4 gives 63 after truncation.
            picture.rgb()[block * 8] = 255;
        }
        picture.toYUV(kernel.m_kernel, 2, false);
        for (uint32_t block = 0; block < kWidth / 2; ++block) {
            // U is the check that tells the two methods apart.
            ASSERT_EQ(119, picture.u()[block]) << kernel.m_name << " block " << block;
            // V is 156 either way: from the colour (63, 0, 0), or as (240 + 3 x 128) / 4. It
            // confirms the value but not the order of averaging.
            ASSERT_EQ(156, picture.v()[block]) << kernel.m_name << " block " << block;
            // Luma stays per pixel: the red pixel keeps 81 and its black neighbour 16, so
            // averaging must affect chroma only.
            ASSERT_EQ(81, picture.y()[block * 2]) << kernel.m_name;
            ASSERT_EQ(16, picture.y()[block * 2 + 1]) << kernel.m_name;
        }
    }
}

}  // namespace test_yuv_colors
