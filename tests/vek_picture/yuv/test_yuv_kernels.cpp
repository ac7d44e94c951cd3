// Every kernel this processor runs against the portable one, byte for byte
// over whole buffers (padding and odd last rows and columns included), on
// random pictures of odd and even sizes, 3- and 4-byte pixels, the four
// layouts, both byte orders, every colour-space index and bottom-up rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vek_picture/yuv/vek_test_yuv_kernels.h"

namespace test_yuv_kernels {

using namespace vek_test;

namespace {

// Around the vector widths (4, 8, 16 and 32 pixels) and their remainders.
const uint32_t kWidths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 31, 32, 33, 34, 35, 63, 64, 66, 97};
// Height 1 has no complete pair of rows, and 3 and 7 leave a last row without a partner.
const uint32_t kHeights[] = {1, 2, 3, 4, 7};

// Builds the text that identifies a failing combination, for instance "1x2 3-byte I420 index 7
// blue first bottom-up". The last two parts appear when their flag is set.
std::string caseName(uint32_t p_width, uint32_t p_height, uint32_t p_bytesPerPixel, uint32_t p_layout,
                      uint32_t p_colorSpaceIndex, bool p_blueFirst, bool p_bottomUp)
{
    return std::to_string(p_width) + "x" + std::to_string(p_height) + " " + std::to_string(p_bytesPerPixel) +
           "-byte " + yuvLayoutName(p_layout) + " index " + std::to_string(p_colorSpaceIndex) +
           (p_blueFirst ? " blue first" : "") + (p_bottomUp ? " bottom-up" : "");
}

// Calls p_check for every combination of the tables above.
template <typename Check>
void forEachCase(Check p_check)
{
    // The counter runs on through all 920 combinations (23 widths, 5 heights, 2 pixel sizes, 4
    // layouts) and is not reset per size.
    uint32_t round = 0;
    for (uint32_t width : kWidths) {
        for (uint32_t height : kHeights) {
            for (uint32_t bytesPerPixel : {3u, 4u}) {
                for (uint32_t layout = 0; layout < 4; ++layout) {
                    // Every index, one byte order and pitch direction per
                    // round, so that all of them meet every size.
                    ++round;
                    // Remainders 0 to 3 are used as they are and 4 becomes 7, an index beyond
                    // those four, on which the kernels must agree as well. Round 9 gives 9 % 5 =
                    // 4, so index 7.
                    const uint32_t colorSpaceIndex = round % 5 == 4 ? 7 : round % 5;
                    // Flips every 5 rounds, and the pitch direction below every 3. A size gets 8
                    // rounds in a row, enough to meet both values of each flag and all five
                    // indexes. Round 9 has 9 / 5 = 1 and 9 / 3 = 3, both odd, so it is blue first
                    // and bottom-up.
                    const bool blueFirst = (round / 5) % 2 == 1;
                    const bool bottomUp = (round / 3) % 2 == 1;
                    p_check(width, height, bytesPerPixel, layout, colorSpaceIndex, blueFirst, bottomUp);
                }
            }
        }
    }
}

}  // namespace

TEST(YuvKernels, RGBToYUVEqualsPortable)
{
    // Entry 0 is the portable kernel and serves as the reference. Where it is the sole entry, the
    // comparison loop does not run and the checks on the reference are what remains.
    const std::vector<NamedRGBToYUVKernel> kernels = availableRGBToYUVKernels();
    // The fixed seed makes a failure repeatable. The generator is shared by all cases, so a
    // changed width or height table also changes the bytes that later cases get.
    std::mt19937 random(1234);
    // A failing ASSERT returns from the lambda, not from the test, so the remaining combinations
    // still run and report.
    forEachCase([&](uint32_t p_width, uint32_t p_height, uint32_t p_bytesPerPixel, uint32_t p_layout,
                    uint32_t p_colorSpaceIndex, bool p_blueFirst, bool p_bottomUp) {
        YuvPicture reference(p_width, p_height, p_bytesPerPixel, p_layout, p_bottomUp);
        reference.fill(random);
        // A full copy of both buffers, taken after the random fill, so that every kernel starts
        // from the same bytes, padding included.
        const YuvPicture before = reference;
        reference.toYUV(kernels[0].m_kernel, p_colorSpaceIndex, p_blueFirst);
        ASSERT_EQ(before.m_rgb, reference.m_rgb);
        // A picture one pixel wide or high has no complete 2 x 2 block, and the kernel must then
        // leave the YUV buffer alone, luma included. A case such as 1 x 7 expects no change at
        // all.
        if (p_width >= 2 && p_height >= 2) {
            ASSERT_NE(before.m_yuv, reference.m_yuv);
        } else {
            ASSERT_EQ(before.m_yuv, reference.m_yuv);
        }
        for (size_t index = 1; index < kernels.size(); ++index) {
            YuvPicture picture = before;
            picture.toYUV(kernels[index].m_kernel, p_colorSpaceIndex, p_blueFirst);
            // The vectors include the bytes between and after the rows, so a vector kernel that
            // stores past the picture's width fails here even if its pixels are right.
            ASSERT_EQ(reference.m_yuv, picture.m_yuv)
                << kernels[index].m_name << " "
                << caseName(p_width, p_height, p_bytesPerPixel, p_layout, p_colorSpaceIndex, p_blueFirst, p_bottomUp);
            ASSERT_EQ(before.m_rgb, picture.m_rgb) << kernels[index].m_name;
        }
    });
}

TEST(YuvKernels, YUVToRGBEqualsPortable)
{
    const std::vector<NamedYUVToRGBKernel> kernels = availableYUVToRGBKernels();
    std::mt19937 random(5678);
    forEachCase([&](uint32_t p_width, uint32_t p_height, uint32_t p_bytesPerPixel, uint32_t p_layout,
                    uint32_t p_colorSpaceIndex, bool p_blueFirst, bool p_bottomUp) {
        YuvPicture reference(p_width, p_height, p_bytesPerPixel, p_layout, p_bottomUp);
        reference.fill(random);
        const YuvPicture before = reference;
        reference.toRGB(kernels[0].m_kernel, p_colorSpaceIndex, p_blueFirst);
        // The YUV planes are the source in this direction and must come through unchanged, as the
        // RGB rows do in the other test.
        ASSERT_EQ(before.m_yuv, reference.m_yuv);
        for (size_t index = 1; index < kernels.size(); ++index) {
            YuvPicture picture = before;
            picture.toRGB(kernels[index].m_kernel, p_colorSpaceIndex, p_blueFirst);
            // Covers the padding and the spare row as well. With an odd width or height it also
            // demands that the last column and row are treated as the portable kernel treats them.
            ASSERT_EQ(reference.m_rgb, picture.m_rgb)
                << kernels[index].m_name << " "
                << caseName(p_width, p_height, p_bytesPerPixel, p_layout, p_colorSpaceIndex, p_blueFirst, p_bottomUp);
            ASSERT_EQ(before.m_yuv, picture.m_yuv) << kernels[index].m_name;
        }
    });
}

// Extreme values: every byte 0 or 255 in random mixes, where clamping and
// the limited-range luma below 16 matter.
TEST(YuvKernels, ExtremesEqualPortable)
{
    const std::vector<NamedRGBToYUVKernel> toYUV = availableRGBToYUVKernels();
    const std::vector<NamedYUVToRGBKernel> toRGB = availableYUVToRGBKernels();
    std::mt19937 random(42);
    for (uint32_t colorSpaceIndex = 0; colorSpaceIndex < 4; ++colorSpaceIndex) {
        for (uint32_t layout = 0; layout < 4; ++layout) {
            // 66 pixels are two runs of 32 and a remainder of 2, so both the wide loops and the
            // leftover pixels see the extreme values.
            YuvPicture reference(66, 4, 4, layout, false);
            for (uint8_t& byte : reference.m_rgb) {
                byte = (random() & 1) != 0 ? 255 : 0;
            }
            for (uint8_t& byte : reference.m_yuv) {
                // Four equally likely values: the two ends of a byte, and 15 and 16 on either side
                // of limited-range black, where subtracting 16 gives -1 and 0.
                const uint32_t pick = random() % 4;
                byte = pick == 0 ? 0 : (pick == 1 ? 255 : (pick == 2 ? 15 : 16));
            }
            const YuvPicture before = reference;
            // The second copy is needed because the toYUV call below overwrites the planes of the
            // first one, and toRGB has to start from the original bytes.
            YuvPicture rgbReference = before;
            reference.toYUV(toYUV[0].m_kernel, colorSpaceIndex, false);
            rgbReference.toRGB(toRGB[0].m_kernel, colorSpaceIndex, false);
            for (size_t index = 1; index < toYUV.size(); ++index) {
                YuvPicture picture = before;
                picture.toYUV(toYUV[index].m_kernel, colorSpaceIndex, false);
                // EXPECT lets the other kernels and layouts go on after a mismatch.
                EXPECT_EQ(reference.m_yuv, picture.m_yuv) << toYUV[index].m_name << " " << colorSpaceIndex;
            }
            for (size_t index = 1; index < toRGB.size(); ++index) {
                YuvPicture picture = before;
                picture.toRGB(toRGB[index].m_kernel, colorSpaceIndex, false);
                EXPECT_EQ(rgbReference.m_rgb, picture.m_rgb) << toRGB[index].m_name << " " << colorSpaceIndex;
            }
        }
    }
}

}  // namespace test_yuv_kernels
