// Pixel-format descriptors, clearing raw pixel data with a colour, and the
// packing of a colour into a 32-bit pixel.
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace test_math_pixel_format {

namespace {

// Checks three jobs of the graphics module against literal values: describing a pixel format,
// filling raw image memory with a colour in that format, and converting a colour to and from a
// 32-bit pixel. The helpers feed the tests: describe fetches a descriptor into zeroed memory,
// clearRow fills a buffer whose starting pattern keeps unwritten bytes visible, and captureLog
// collects what the library prints about a format it rejects. Expected masks, shifts and bytes are
// written out rather than computed by the code under test. The tests share no state and need no
// particular order.
typedef vek::ColorRGBA<float> RGBAf;
using namespace vek;

// Runs the action with standard output redirected and returns what was printed. GoogleTest allows
// one stdout capture at a time, so the action must not call captureLog itself. A failed EXPECT
// inside the action still fails the test, but its message is printed to the same stream and so
// ends up in the returned text instead of on the console.
std::string captureLog(const std::function<void()>& p_action)
{
    testing::internal::CaptureStdout();
    p_action();
    return testing::internal::GetCapturedStdout();
}

// Clears one row of p_width pixels in a buffer pre-filled with 0xAA.
std::vector<uint8_t> clearRow(PixelFormatEnum p_format, const RGBAf& p_color, uint32_t p_width, size_t p_bytes)
{
    // Starting from 0xAA rather than 0 makes a byte cleared to zero distinguishable from a byte
    // that was never written.
    std::vector<uint8_t> buffer(p_bytes, 0xAA);
    // The height is 1 and the pitch is the whole buffer, so p_bytes may be larger than the pixels
    // need; the surplus then serves as a guard area behind the row.
    vek_clearImageDataWithColorRGBA(p_width, 1, static_cast<uint32_t>(p_bytes), p_format, buffer.data(), p_color);
    return buffer;
}

PixelFormatDescriptor describe(PixelFormatEnum p_format)
{
    PixelFormatDescriptor descriptor;
    // Zeroing first gives the fields that the call may leave alone a fixed value, which the
    // comparisons against 0 for unused channels rely on.
    std::memset(&descriptor, 0, sizeof(descriptor));
    // EXPECT does not stop the test: after a failed lookup the caller still gets a descriptor and
    // its own checks run on whatever was filled in.
    EXPECT_TRUE(vek_getPixelFormatDescriptor(p_format, descriptor)) << p_format;
    return descriptor;
}

}  // namespace

TEST(PixelFormat, DescriptorsOfTheFamilies)
{
    // One row holds the complete expected descriptor of a format. The four array slots stand for
    // red, green, blue and alpha in that order, whatever the order in the pixel; index and
    // luminance use slot 0, and an alpha-only format fills slot 3 and leaves slot 0 empty.
    struct Case {
        PixelFormatEnum format;
        uint32_t channels, bitsPerPixel, type, model, order, byteOrder;
        bool integer, palette;
        uint32_t bits[4], shifts[4], masks[4];
    };
    // For the RGB rows a mask is the channel's width shifted into place: red in RGB_565 has 5 bits
    // at shift 11, so 0x1F << 11 = 0xF800. A padding channel has 0 bits and mask 0 and is not
    // counted, yet its position is kept, as the shift of 24 in XBGR_32 shows. The index, luminance
    // and alpha rows differ: their masks are unshifted and widened to whole bytes, so a 4-bit
    // luminance has 0xFF and a 24-bit one 0xFFFFFF.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, 4, 32, 2, 6, 9, 0, true, false,
         {8, 8, 8, 8}, {24, 16, 8, 0}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}},
        {VEK_PIXEL_FORMAT_ARGB_32, 4, 32, 2, 6, 10, 0, true, false,
         {8, 8, 8, 8}, {16, 8, 0, 24}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {VEK_PIXEL_FORMAT_XBGR_32, 3, 32, 2, 6, 12, 0, true, false, {8, 8, 8, 0}, {0, 8, 16, 24}, {0xFF, 0xFF00, 0xFF0000, 0}},
        {VEK_PIXEL_FORMAT_RGB_24, 3, 24, 2, 6, 4, 0, true, false, {8, 8, 8, 0}, {16, 8, 0, 0}, {0xFF0000, 0xFF00, 0xFF, 0}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, 3, 16, 2, 6, 4, 1, true, false, {5, 6, 5, 0}, {11, 5, 0, 0}, {0xF800, 0x7E0, 0x1F, 0}},
        {VEK_PIXEL_FORMAT_ABGR_4444_16_LE, 4, 16, 2, 6, 12, 1, true, false,
         {4, 4, 4, 4}, {0, 4, 8, 12}, {0xF, 0xF0, 0xF00, 0xF000}},
        {VEK_PIXEL_FORMAT_XRGB_1555_16_BE, 3, 16, 2, 6, 10, 2, true, false, {5, 5, 5, 0}, {10, 5, 0, 15}, {0x7C00, 0x3E0, 0x1F, 0}},
        {VEK_PIXEL_FORMAT_BGR_233_8, 3, 8, 2, 6, 5, 0, true, false, {2, 3, 3, 0}, {0, 2, 5, 0}, {0x3, 0x1C, 0xE0, 0}},
        {VEK_PIXEL_FORMAT_INDEX_1, 1, 1, 1, 1, 1, 0, true, true, {1, 0, 0, 0}, {0, 0, 0, 0}, {0xFF, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_INDEX_16_BE, 1, 16, 2, 1, 1, 2, true, true, {16, 0, 0, 0}, {0, 0, 0, 0}, {0xFFFF, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_LUMINANCE_24, 1, 24, 2, 2, 1, 0, true, false, {24, 0, 0, 0}, {0, 0, 0, 0}, {0xFFFFFF, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_LUMINANCE_4, 1, 4, 2, 2, 1, 0, true, true, {4, 0, 0, 0}, {0, 0, 0, 0}, {0xFF, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_ALPHA_1, 1, 1, 1, 3, 1, 0, true, false, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0xFF}},
        {VEK_PIXEL_FORMAT_ALPHA_32_BE, 1, 32, 2, 3, 1, 2, true, false, {0, 0, 0, 32}, {0, 0, 0, 0}, {0, 0, 0, 0xFFFFFFFF}},
        {VEK_PIXEL_FORMAT_INDEX_ALPHA_4, 2, 4, 2, 4, 2, 0, true, true, {2, 0, 0, 2}, {2, 0, 0, 0}, {0xFF, 0, 0, 0xFF}},
        {VEK_PIXEL_FORMAT_ALPHA_INDEX_2, 2, 2, 1, 4, 3, 0, true, false, {1, 0, 0, 1}, {0, 0, 0, 1}, {0xFF, 0, 0, 0xFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, 2, 16, 2, 5, 2, 0, true, false, {8, 0, 0, 8}, {8, 0, 0, 0}, {0xFF, 0, 0, 0xFF}},
        {VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_48_LE, 2, 48, 2, 5, 3, 1, true, false,
         {24, 0, 0, 24}, {0, 0, 0, 24}, {0xFFFFFF, 0, 0, 0xFFFFFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_8, 2, 8, 2, 5, 2, 0, true, true, {4, 0, 0, 4}, {4, 0, 0, 0}, {0xFF, 0, 0, 0xFF}},
    };
    for (const Case& c : cases) {
        PixelFormatDescriptor d = describe(c.format);
        EXPECT_EQ(d.m_channelCount, c.channels) << c.format;
        EXPECT_EQ(d.m_bitsPerPixel, c.bitsPerPixel) << c.format;
        EXPECT_EQ(d.m_channelType, c.type) << c.format;
        EXPECT_EQ(d.m_colorModel, c.model) << c.format;
        EXPECT_EQ(d.m_channelOrder, c.order) << c.format;
        EXPECT_EQ(d.m_byteOrder, c.byteOrder) << c.format;
        EXPECT_EQ(d.m_isInteger, c.integer) << c.format;
        EXPECT_EQ(d.m_hasPalette, c.palette) << c.format;
        EXPECT_EQ(d.m_format, c.format);
        EXPECT_EQ(d.m_planeCount, 1u);
        // All four slots are compared, the unused ones too, so a stray width or mask in an absent
        // channel is caught.
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(d.m_bits[k], c.bits[k]) << c.format << " channel " << k;
            EXPECT_EQ(d.m_shifts[k], c.shifts[k]) << c.format << " channel " << k;
            EXPECT_EQ(d.m_masks[k], c.masks[k]) << c.format << " channel " << k;
        }
    }

    // Word, float and half-float colour formats.
    PixelFormatDescriptor rgbx64 = describe(VEK_PIXEL_FORMAT_RGBX_64_LE);
    // Channels of 16 bits at shifts up to 48 do not fit the 32-bit masks, so the 64-bit ones are
    // read here: red is 0xFFFF << 48. Unlike in the 32-bit padded formats above, the padding slot
    // has a mask here, although its width is 0 and the channel count stays 3.
    EXPECT_EQ(rgbx64.m_masks64[0], 0xFFFF000000000000u);
    EXPECT_EQ(rgbx64.m_masks64[3], 0xFFFFu);
    EXPECT_EQ(rgbx64.m_bits[3], 0u);
    EXPECT_EQ(rgbx64.m_channelCount, 3u);
    PixelFormatDescriptor bgr48 = describe(VEK_PIXEL_FORMAT_BGR_48_BE);
    // Blue comes first in BGR and so has the highest shift, 2 * 16 = 32, while red sits at 0. The
    // byte order is reported separately and does not alter the shifts.
    EXPECT_EQ(bgr48.m_shifts[2], 32u);
    EXPECT_EQ(bgr48.m_shifts[0], 0u);
    EXPECT_EQ(bgr48.m_byteOrder, 2u);
    PixelFormatDescriptor half = describe(VEK_PIXEL_FORMAT_ARGB_64_BE_HALF_FLOAT);
    // The channel type separates the non-integer formats: 3 for float, 4 for half float and 5 for
    // double, each with m_isInteger false.
    EXPECT_EQ(half.m_channelType, 4u);
    EXPECT_FALSE(half.m_isInteger);
    EXPECT_EQ(half.m_bits[3], 16u);
    EXPECT_EQ(half.m_channelOrder, 10u);
    PixelFormatDescriptor floats = describe(VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT);
    EXPECT_EQ(floats.m_channelType, 3u);
    EXPECT_EQ(floats.m_bitsPerPixel, 96u);
    EXPECT_EQ(floats.m_bits[2], 32u);
    PixelFormatDescriptor luminanceDouble = describe(VEK_PIXEL_FORMAT_LUMINANCE_64_BE_DOUBLE);
    EXPECT_EQ(luminanceDouble.m_channelType, 5u);
    EXPECT_EQ(luminanceDouble.m_byteOrder, 2u);
    EXPECT_FALSE(luminanceDouble.m_isInteger);

    // Twins differ in the byte order only.
    PixelFormatDescriptor little = describe(VEK_PIXEL_FORMAT_BGR_565_16_LE);
    PixelFormatDescriptor big = describe(VEK_PIXEL_FORMAT_BGR_565_16_BE);
    // The arrays are compared whole. Code that applies masks and shifts must therefore swap bytes
    // according to m_byteOrder itself, since the masks give no hint of it.
    EXPECT_EQ(std::memcmp(little.m_masks, big.m_masks, sizeof(little.m_masks)), 0);
    EXPECT_EQ(std::memcmp(little.m_shifts, big.m_shifts, sizeof(little.m_shifts)), 0);
    EXPECT_EQ(big.m_byteOrder, 2u);

    for (PixelFormatEnum format : {VEK_PIXEL_FORMAT_INDEX_ALPHA_4, VEK_PIXEL_FORMAT_ALPHA_INDEX_4,
                                   VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_4, VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_4}) {
        EXPECT_EQ(describe(format).m_channelCount, 2u) << format;
    }
}

TEST(PixelFormat, YUVPlanes)
{
    // The divisors give the size of each plane relative to the image, and 0 marks a plane that
    // does not exist. The whole array is compared, so the zeros count as well.
    struct Case {
        PixelFormatEnum format;
        uint32_t planes, order;
        uint32_t widths[4], heights[4];
    };
    // For a 640x480 image, I420 has a 640x480 plane followed by two of 320x240. NV12 and NV21
    // interleave both chroma components in one plane, so its width divisor is 1, as 320 pairs take
    // 640 bytes, while its height divisor is 2. Order 4 is used where U precedes V and order 8
    // where V comes first, which is all that separates I420 from YV12 and NV12 from NV21 here.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_YUV_I420, 3, 4, {1, 2, 2, 0}, {1, 2, 2, 0}},
        {VEK_PIXEL_FORMAT_YUV_YV12, 3, 8, {1, 2, 2, 0}, {1, 2, 2, 0}},
        {VEK_PIXEL_FORMAT_YUV_NV12, 2, 4, {1, 1, 0, 0}, {1, 2, 0, 0}},
        {VEK_PIXEL_FORMAT_YUV_NV21, 2, 8, {1, 1, 0, 0}, {1, 2, 0, 0}},
        {VEK_PIXEL_FORMAT_YUV_I410, 3, 4, {1, 4, 4, 0}, {1, 4, 4, 0}},
        {VEK_PIXEL_FORMAT_YUV_I411, 3, 4, {1, 4, 4, 0}, {1, 1, 1, 0}},
        {VEK_PIXEL_FORMAT_YUV_I422, 3, 4, {1, 2, 2, 0}, {1, 1, 1, 0}},
        {VEK_PIXEL_FORMAT_YUV_I444, 3, 4, {1, 1, 1, 0}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        PixelFormatDescriptor d = describe(c.format);
        EXPECT_EQ(d.m_planeCount, c.planes) << c.format;
        EXPECT_EQ(d.m_channelOrder, c.order) << c.format;
        EXPECT_EQ(d.m_colorModel, 8u);
        EXPECT_EQ(d.m_channelCount, 3u);
        // The value is 8 for every row, the size of one sample. It cannot be used to size an
        // image: 4:2:0 data such as I420 takes 12 bits per pixel on average.
        EXPECT_EQ(d.m_bitsPerPixel, 8u);
        EXPECT_FALSE(d.m_isInteger);
        EXPECT_EQ(std::memcmp(d.m_planeWidthDivisors, c.widths, sizeof(c.widths)), 0) << c.format;
        EXPECT_EQ(std::memcmp(d.m_planeHeightDivisors, c.heights, sizeof(c.heights)), 0) << c.format;
    }
}

TEST(PixelFormat, FormatsWithoutADescriptor)
{
    // 204 of the 289 named formats have a descriptor: all but NONE, the six XY
    // formats and the 78 of the other colour models.
    uint32_t described = 0;
    std::string log = captureLog([&] {
        // The range runs past the highest named value used here, 1250 for I420, and includes the
        // gaps between the named values. Each number that gains or loses a descriptor changes the
        // count checked below.
        for (uint32_t value = 0; value <= 1300; ++value) {
            PixelFormatDescriptor d;
            // A non-zero pattern shows which fields a failed call writes: those that it leaves
            // alone keep 0x5A in every byte.
            std::memset(&d, 0x5A, sizeof(d));
            if (vek_getPixelFormatDescriptor(static_cast<PixelFormatEnum>(value), d)) {
                ++described;
            } else if (value == VEK_PIXEL_FORMAT_HSV_24) {
                // Only the defaults and the format.
                EXPECT_EQ(d.m_format, VEK_PIXEL_FORMAT_HSV_24);
                EXPECT_EQ(d.m_channelCount, 1u);
                EXPECT_EQ(d.m_planeWidthDivisors[0], 1u);
                EXPECT_EQ(d.m_planeWidthDivisors[1], 0u);
                EXPECT_EQ(d.m_channelType, 2u);
                // The channel widths are not among the defaults, so after a false return m_bits
                // still holds what the caller had there. The result must be tested before the
                // descriptor is used.
                EXPECT_EQ(d.m_bits[0], 0x5A5A5A5Au);
            }
        }
    });
    EXPECT_EQ(described, 204u);
    // The three values searched for are written in hexadecimal: 0x352 is HSV_24, 0x0 is the lowest
    // value tried, and 0x325 is 805.
    EXPECT_NE(log.find("Unsupported pixel format 0x352"), std::string::npos);
    EXPECT_NE(log.find("Unsupported pixel format 0x0"), std::string::npos);
    EXPECT_NE(log.find("Unsupported pixel format 0x325"), std::string::npos);
}

TEST(PixelFormat, ClearingWritesThePixelOfTheFormat)
{
    // The pixel lists the expected bytes in memory order; its length also tells the test how many
    // bytes one pixel takes.
    struct Case {
        PixelFormatEnum format;
        RGBAf color;
        std::vector<uint8_t> pixel;
    };
    // The integer rows agree with dividing 0 to 1 into 2^n equal steps, a value on a boundary
    // falling into the lower one. So 0.5 gives 0x7F in 8 bits and 0x7FFF in 16, and a one-bit
    // alpha is 0 at 0.5 but 1 at 0.51. Luminance is taken from red alone, so (0, 1, 1) clears to
    // 0. Integer padding is written as 0, and float channels are not clamped: blue 2 is stored as
    // 2.0f, the bytes 00 00 00 40.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, RGBAf(1, 0.5f, 0, 1), {0xFF, 0x7F, 0x00, 0xFF}},
        {VEK_PIXEL_FORMAT_XBGR_32, RGBAf(1, 0.5f, 0.25f, 1), {0x00, 0x3F, 0x7F, 0xFF}},
        {VEK_PIXEL_FORMAT_BGR_24, RGBAf(1, 0.5f, 0.25f, 1), {0x3F, 0x7F, 0xFF}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, RGBAf(1, 1, 1, 1), {0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, RGBAf(1, 0, 0, 1), {0xF8, 0x00}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, RGBAf(1, 0, 0, 1), {0x00, 0xF8}},
        {VEK_PIXEL_FORMAT_BGR_565_16_LE, RGBAf(1, 0, 0, 1), {0x1F, 0x00}},
        {VEK_PIXEL_FORMAT_BGR_565_16_BE, RGBAf(1, 0, 0, 1), {0x00, 0x1F}},
        {VEK_PIXEL_FORMAT_RGBA_5551_16_LE, RGBAf(0, 0, 0, 0.5f), {0x00, 0x00}},
        {VEK_PIXEL_FORMAT_RGBA_5551_16_LE, RGBAf(0, 0, 0, 0.51f), {0x01, 0x00}},
        {VEK_PIXEL_FORMAT_XRGB_1555_16_LE, RGBAf(0, 0, 0, 1), {0x00, 0x00}},
        {VEK_PIXEL_FORMAT_RGB_332_8, RGBAf(1, 0, 1, 1), {0xE3}},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, RGBAf(0, 1, 1, 1), {0x00}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_BE, RGBAf(0.5f, 0, 0, 1), {0x7F, 0xFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_24, RGBAf(1, 0, 0, 0), {0xFF, 0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_24, RGBAf(0.5f, 0, 0, 0), {0xFF, 0xFF, 0x7F}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE, RGBAf(0.5f, 0, 0, 0), {0xFF, 0xFF, 0xFF, 0x7F}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_BE_FLOAT, RGBAf(1, 0, 0, 0), {0x3F, 0x80, 0x00, 0x00}},
        {VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, RGBAf(1, 0, 0, 0), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {VEK_PIXEL_FORMAT_RGB_48_BE, RGBAf(1, 0.5f, 0, 1), {0xFF, 0xFF, 0x7F, 0xFF, 0x00, 0x00}},
        {VEK_PIXEL_FORMAT_XRGB_64_LE, RGBAf(1, 0, 0.5f, 1), {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0x7F}},
        {VEK_PIXEL_FORMAT_BGR_96_LE_FLOAT, RGBAf(1, 0, 2, 1), {0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}},
    };
    for (const Case& c : cases) {
        size_t size = c.pixel.size();
        // Three pixels show that the step from one to the next is right, also for sizes such as 3,
        // 6 or 12 bytes. The two extra bytes catch a write that runs past the last pixel.
        std::vector<uint8_t> row = clearRow(c.format, c.color, 3, size * 3 + 2);
        for (size_t x = 0; x < 3; ++x) {
            EXPECT_EQ(std::vector<uint8_t>(row.begin() + x * size, row.begin() + (x + 1) * size), c.pixel)
                << c.format << " pixel " << x;
        }
        EXPECT_EQ(row[size * 3], 0xAA) << c.format;
        EXPECT_EQ(row[size * 3 + 1], 0xAA) << c.format;
    }
}

TEST(PixelFormat, ClearingKeepsPaddingFloatsAndRowGaps)
{
    const RGBAf color(1, 0.5f, 0.25f, 1);
    // The 9s mark the padding floats. In contrast to the integer formats, whose padding is cleared
    // to 0, a float format leaves the padding channel as it was, whether it comes last (RGBX) or
    // first (XRGB).
    float rgbx[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    vek_clearImageDataWithColorRGBA(2, 1, sizeof(rgbx), VEK_PIXEL_FORMAT_RGBX_128_LE_FLOAT, rgbx, color);
    EXPECT_EQ(rgbx[0], 1.0f);
    EXPECT_EQ(rgbx[2], 0.25f);
    EXPECT_EQ(rgbx[3], 9.0f);
    EXPECT_EQ(rgbx[7], 9.0f);
    float xrgb[4] = {9, 9, 9, 9};
    vek_clearImageDataWithColorRGBA(1, 1, sizeof(xrgb), VEK_PIXEL_FORMAT_XRGB_128_LE_FLOAT, xrgb, color);
    EXPECT_EQ(xrgb[0], 9.0f);
    EXPECT_EQ(xrgb[1], 1.0f);
    EXPECT_EQ(xrgb[3], 0.25f);

    // Three rows of five pixels, pitch 23 bytes: the three bytes after each
    // row's 20 bytes stay.
    std::vector<uint8_t> image(23 * 3, 0xAA);
    vek_clearImageDataWithColorRGBA(5, 3, 23, VEK_PIXEL_FORMAT_ABGR_32, image.data(), color);
    for (size_t row = 0; row < 3; ++row) {
        // An ABGR pixel is stored as FF 3F 7F FF for this colour. Offsets 0 and 3 are alpha and
        // red of the first pixel, and offset 19 is red of the fifth, so both ends of each row are
        // covered. With a pitch of 23 the second row starts at an address that is not a multiple
        // of 4.
        EXPECT_EQ(image[row * 23], 0xFF);
        EXPECT_EQ(image[row * 23 + 3], 0xFF);
        EXPECT_EQ(image[row * 23 + 19], 0xFF);
        EXPECT_EQ(image[row * 23 + 20], 0xAA);
        EXPECT_EQ(image[row * 23 + 22], 0xAA);
    }
    std::vector<uint8_t> untouched(16, 0xAA);
    // A width of 0 with two rows must not write anything.
    vek_clearImageDataWithColorRGBA(0, 2, 8, VEK_PIXEL_FORMAT_RGBA_32, untouched.data(), color);
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xAA));
}

TEST(PixelFormat, FormatsWithoutClearing)
{
    struct Case {
        PixelFormatEnum format;
        const char* message;
    };
    // The first five formats have a descriptor but no way to be cleared, and are reported in
    // decimal after a colon. HSV_24 fails earlier, in the descriptor lookup, and gives that
    // function's hexadecimal message. The newline closes each number, so that 4 cannot match a
    // longer number starting with 4.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_INDEX_8, "Unsupported pixel format:4\n"},
        {VEK_PIXEL_FORMAT_ALPHA_8, "Unsupported pixel format:103\n"},
        {VEK_PIXEL_FORMAT_YUV_I420, "Unsupported pixel format:1250\n"},
        {VEK_PIXEL_FORMAT_LUMINANCE_4, "Unsupported pixel format:52\n"},
        {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, "Unsupported pixel format:616\n"},
        {VEK_PIXEL_FORMAT_HSV_24, "Unsupported pixel format 0x352\n"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(64, 0xAA);
        std::string log = captureLog(
            [&] { vek_clearImageDataWithColorRGBA(4, 2, 32, c.format, buffer.data(), RGBAf(1, 1, 1, 1)); });
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        // A rejected format must leave the image as it was; 4x2 pixels at a pitch of 32 lie within
        // the 64 bytes.
        EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xAA)) << c.format;
        // A height of 0 returns before the check.
        std::string quiet = captureLog(
            [&] { vek_clearImageDataWithColorRGBA(4, 0, 32, c.format, buffer.data(), RGBAf(1, 1, 1, 1)); });
        // HSV_24 is exempt, because its message comes from the descriptor lookup and not from the
        // check that a height of 0 skips.
        if (c.format != VEK_PIXEL_FORMAT_HSV_24) {
            EXPECT_EQ(quiet, "") << c.format;
        }
    }
}

TEST(PixelFormat, PackingAndUnpacking)
{
    const uint32_t bytes = 0x80FF0000;  // 00 00 FF 80 from the lowest byte
    // The first letter of the order names the lowest byte. RGBA reads 00 00 FF 80 as blue 1 and
    // alpha 128/255 = 0.50196, and BGRA reads the same bytes as red 1.
    RGBAf rgba(VEK_PIXEL_CHANNEL_ORDER_RGBA, bytes);
    EXPECT_TRUE(rgba == RGBAf(0, 0, 1, 0.5019608f));
    RGBAf bgra(VEK_PIXEL_CHANNEL_ORDER_BGRA, bytes);
    EXPECT_TRUE(bgra == RGBAf(1, 0, 0, 0.5019608f));
    // The orders handled here are 9 to 12. The values just outside the tested range give a colour
    // of zeros, alpha included, and pack to 0 further down.
    EXPECT_TRUE(RGBAf(static_cast<PixelChannelOrderEnum>(0), bytes) == RGBAf(0, 0, 0, 0));
    EXPECT_TRUE(RGBAf(static_cast<PixelChannelOrderEnum>(13), bytes) == RGBAf(0, 0, 0, 0));

    const RGBAf red(1, 0, 0, 1);
    EXPECT_EQ(vek_packColorRGBA(VEK_PIXEL_CHANNEL_ORDER_RGBA, red), 0xFF0000FFu);
    // With ARGB, alpha takes the lowest byte and red the next, hence 0x0000FFFF. RGBA and ABGR
    // give the same number for red only because green and blue are 0 and the two outer bytes are
    // both FF.
    EXPECT_EQ(vek_packColorRGBA(VEK_PIXEL_CHANNEL_ORDER_ARGB, red), 0x0000FFFFu);
    EXPECT_EQ(vek_packColorRGBA(VEK_PIXEL_CHANNEL_ORDER_BGRA, red), 0xFFFF0000u);
    EXPECT_EQ(vek_packColorRGBA(VEK_PIXEL_CHANNEL_ORDER_ABGR, red), 0xFF0000FFu);
    EXPECT_EQ(vek_packColorRGBA(static_cast<PixelChannelOrderEnum>(0), red), 0u);
    EXPECT_EQ(vek_packColorRGBA(static_cast<PixelChannelOrderEnum>(13), red), 0u);

    struct Level {
        float component;
        uint32_t byte;
    };
    // Scaling by 255 and truncating would not do: 0.995 * 255 = 253.7 would give 253. The levels
    // fit 256 equal steps instead, where 0.995 * 256 = 254.7 gives 254 and 0.5 * 256 = 128,
    // exactly on a boundary, gives the lower step 127.
    for (const Level& level : {Level{0.5f, 127}, Level{0.25f, 63}, Level{0.995f, 254}, Level{0.99999f, 255}}) {
        EXPECT_EQ(vek_packColorRGBA(VEK_PIXEL_CHANNEL_ORDER_RGBA, RGBAf(level.component, 0, 0, 0)), level.byte)
            << level.component;
    }

    for (uint32_t order = 9; order <= 12; ++order) {
        // Unpacking and packing with the same order must return the same pixel. The last two
        // values have four different bytes, so a pair of swapped channels in one direction shows
        // up.
        for (uint32_t value : {0u, 0xFFFFFFFFu, 0x80FF0000u, 0x12345678u, 0xA5C3017Eu}) {
            PixelChannelOrderEnum channelOrder = static_cast<PixelChannelOrderEnum>(order);
            EXPECT_EQ(vek_packColorRGBA(channelOrder, RGBAf(channelOrder, value)), value) << order << " " << value;
        }
    }
    // Each byte value must survive the trip through float. With 256 steps it does: 128/255 * 256 =
    // 128.5 falls into step 128. Multiplying by 0x01010101 repeats the byte in all four channels,
    // so each channel is tested with all 256 values.
    for (uint32_t b = 0; b < 256; ++b) {
        EXPECT_EQ(vek_packColorRGBA(VEK_PIXEL_CHANNEL_ORDER_ABGR, RGBAf(VEK_PIXEL_CHANNEL_ORDER_ABGR, b * 0x01010101u)),
                  b * 0x01010101u);
    }
}

}  // namespace test_math_pixel_format
