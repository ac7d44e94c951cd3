// Stretching: refusals, the nearest-pixel loop, linear resampling against
// the resizer called directly, byte orders, half floats, X formats and the
// in-place form.
#include <gtest/gtest.h>

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_stretch {

using namespace vek;
using namespace vek_test;

namespace {

typedef std::vector<unsigned char> Bytes;

// Gives write access to the pixels by casting the const away. Fetch the pointer again after
// stretchInPlace instead of keeping it, since that call changes the layout of the image.
unsigned char* bytesOf(IImage* p_image)
{
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

// A pitch of 0 leaves the choice to init, which is why the tests step through rows with
// getPitch(). The fill covers the padding too.
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_pitch, unsigned char p_fill)
{
    Image* image = new Image();
    image->init(p_width, p_height, p_pitch, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(bytesOf(image), p_fill, image->getDataSize());
    return image;
}

// Includes the padding, unlike pixelBytes, so it suits checks that nothing at all was written.
Bytes allBytes(IImage* p_image)
{
    return Bytes(bytesOf(p_image), bytesOf(p_image) + p_image->getDataSize());
}

// The pixel bytes of each row, without padding.
Bytes pixelBytes(IImage* p_image)
{
    // Widening to size_t first keeps the product from overflowing in 32 bits. Five RGB pixels of
    // 24 bits give 5 * 24 / 8 = 15 bytes. The formula fits formats whose rows fill whole bytes in
    // a single plane.
    const size_t rowBytes = size_t(p_image->getWidth()) * p_image->getBitsPerPixel() / 8;
    Bytes result;
    for (uint32_t row = 0; row < p_image->getHeight(); ++row) {
        const unsigned char* at = bytesOf(p_image) + row * p_image->getPitch();
        result.insert(result.end(), at, at + rowBytes);
    }
    return result;
}

// Byte i of the pixels of row r is (r * 37 + i * 11) & 0xFF.
void fillPattern(IImage* p_image)
{
    // Only pixel bytes are written; the padding keeps the fill of imageOf.
    const size_t rowBytes = size_t(p_image->getWidth()) * p_image->getBitsPerPixel() / 8;
    for (uint32_t row = 0; row < p_image->getHeight(); ++row) {
        for (size_t index = 0; index < rowBytes; ++index) {
            // The steps for rows and bytes differ, so a mixed-up row or column changes the result:
            // row 1, byte 2 is 37 + 22 = 59.
            bytesOf(p_image)[row * p_image->getPitch() + index] = static_cast<unsigned char>(row * 37 + index * 11);
        }
    }
}

// Widens a half float by its bits, so the tests do not depend on the conversion they check. The
// exponent 31, used for infinity and NaN, gets no special treatment and must not be passed.
float halfToFloat(uint16_t p_half)
{
    const int exponent = (p_half >> 10) & 0x1F;
    const int mantissa = p_half & 0x3FF;
    // With exponent 0 the mantissa counts in steps of 2^-24, which also covers zero. Otherwise the
    // implied bit 0x400 is added: 0x3800 has exponent 14 and mantissa 0, so the result is 1024 *
    // 2^(14 - 25) = 0.5.
    const float magnitude = exponent == 0 ? std::ldexp(float(mantissa), -24)
                                          : std::ldexp(float(mantissa | 0x400), exponent - 25);
    return (p_half & 0x8000) != 0 ? -magnitude : magnitude;
}

}  // namespace

// Each refused stretch must return false, log its reason and leave every byte of the destination
// as it was. Null and images with too little data follow after the table.
TEST(ImageStretch, Refusals)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        PixelFormatEnum m_dstFormat;
        uint32_t m_interpolation;
        const char* m_message;
    };
    // Each case breaks one condition: equal formats, a sample type the resizer takes, a known
    // channel order, or a supported filter. Interpolation 2 is refused even for plain RGBA. The
    // 565 and I420 cases use interpolation 0, so the format is checked for the nearest-pixel loop
    // as well and not just for resampling.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_BGRA_32, 1,
         "Source image and destination image have two different formats"},
        {VEK_PIXEL_FORMAT_LUMINANCE_1, VEK_PIXEL_FORMAT_LUMINANCE_1, 1,
         "Unsupported pixel variable type in stb_image_resize2:1"},
        {VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, 1,
         "Unsupported pixel variable type in stb_image_resize2:5"},
        {VEK_PIXEL_FORMAT_YUV_YV12, VEK_PIXEL_FORMAT_YUV_YV12, 1, "Unsupported channels order in stb_image_resize2:8"},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 2, "Unsupported filter in stb_image_resize2:2"},
        // Samples that are not whole 8/16-bit integers or floats.
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, VEK_PIXEL_FORMAT_RGB_565_16_LE, 0,
         "Unsupported pixel variable type in stb_image_resize2:2"},
        {VEK_PIXEL_FORMAT_RGBA_4444_16_LE, VEK_PIXEL_FORMAT_RGBA_4444_16_LE, 1,
         "Unsupported pixel variable type in stb_image_resize2:2"},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_8, VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_8, 1,
         "Unsupported pixel variable type in stb_image_resize2:2"},
        {VEK_PIXEL_FORMAT_LUMINANCE_24, VEK_PIXEL_FORMAT_LUMINANCE_24, 1,
         "Unsupported pixel variable type in stb_image_resize2:2"},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE, VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 1,
         "Unsupported pixel variable type in stb_image_resize2:2"},
        {VEK_PIXEL_FORMAT_YUV_I420, VEK_PIXEL_FORMAT_YUV_I420, 0, "Unsupported pixel variable type in stb_image_resize2"},
    };
    for (const Case& item : cases) {
        // The sizes differ, 4 by 4 against 6 by 6, so none of these calls is a plain copy.
        Image* source = imageOf(item.m_format, 4, 4, 0, 0x21);
        Image* destination = imageOf(item.m_dstFormat, 6, 6, 0, 0x77);
        EXPECT_FALSE(source->stretch(destination, InterpolationEnum(item.m_interpolation), VEK_SUBSAMPLING_NONE))
            << item.m_message;
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_message;
        // Comparing the whole buffer, padding included, shows that the refusal comes before the
        // first write.
        EXPECT_EQ(Bytes(destination->getDataSize(), 0x77), allBytes(destination)) << item.m_message;
        source->release();
        destination->release();
    }
    Image* source = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 4, 4, 0, 0);
    EXPECT_FALSE(source->stretch(nullptr, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
    EXPECT_NE(std::string::npos, setup.logText().find("dstImage is NULL"));
    // A bound buffer shorter than its rows is refused, not overread.
    unsigned char pixels[8] = {};
    // The 8 bytes stand in for 4 rows of 16 bytes, 64 in all. The image points at the test's own
    // array, which has to outlive it.
    Image* bound = new Image();
    bound->bindFixedSizeData(pixels, 4, 4, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // The short buffer is tried as the source here and as the destination in the next call,
    // because the size has to be checked on both sides.
    EXPECT_FALSE(bound->stretch(source, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE));
    EXPECT_FALSE(source->stretch(bound, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to stretch: image data smaller than its pixels"));
    bound->release();
    source->release();
}

// Interpolation 0 at the same size copies every pixel, whatever the pitches.
TEST(ImageStretch, NearestAtEqualSizeIsACopy)
{
    PictureSetup setup;
    // The list mixes sample widths, big-endian and half float formats and an X format. Nearest
    // picking moves whole pixels, so their bytes must arrive unchanged, the X byte included.
    const PixelFormatEnum formats[] = {
        VEK_PIXEL_FORMAT_LUMINANCE_8,          VEK_PIXEL_FORMAT_LUMINANCE_16_BE,      VEK_PIXEL_FORMAT_RGB_24,
        VEK_PIXEL_FORMAT_RGBA_32,              VEK_PIXEL_FORMAT_XRGB_32,              VEK_PIXEL_FORMAT_RGBA_64_LE,
        VEK_PIXEL_FORMAT_RGBA_64_BE_HALF_FLOAT, VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT,    VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16,
    };
    for (PixelFormatEnum format : formats) {
        Image* source = imageOf(format, 5, 3, 0, 0);
        fillPattern(source);
        // A pitch of 200 is more than the widest row needs, 5 * 16 = 80 bytes, so the rows of the
        // two images start at different offsets. Copying the buffer as one block would fail here.
        Image* destination = imageOf(format, 5, 3, 200, 0);
        EXPECT_TRUE(source->stretch(destination, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE)) << format;
        EXPECT_EQ(pixelBytes(source), pixelBytes(destination)) << format;
        source->release();
        destination->release();
    }
}

// Checks which source pixel each destination pixel takes, once along a row and once along a
// column.
TEST(ImageStretch, NearestPicksTheClosestPixel)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_srcWidth;
        uint32_t m_dstWidth;
        Bytes m_expected;
    };
    // The expected picks follow the pixel centres: destination x takes source pixel floor((x +
    // 0.5) * srcWidth / dstWidth). From 4 to 2 this gives floor(1.0) = 1 and floor(3.0) = 3, the
    // values 20 and 40. From 3 to 5 the positions 0.3, 0.9, 1.5, 2.1 and 2.7 give the pixels 0, 0,
    // 1, 2 and 2.
    const Case cases[] = {
        {2, 4, {10, 10, 20, 20}},
        {4, 2, {20, 40}},
        {3, 5, {10, 10, 20, 30, 30}},
        {4, 1, {30}},
    };
    for (const Case& item : cases) {
        Image* source = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, item.m_srcWidth, 1, 0, 0);
        for (uint32_t x = 0; x < item.m_srcWidth; ++x) {
            // Pixel x holds 10 * (x + 1), so a result can be read back as the index it came from.
            bytesOf(source)[x] = static_cast<unsigned char>(10 * (x + 1));
        }
        // The same mapping holds for the rows.
        Image* column = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 1, item.m_srcWidth, 1, 0);
        // The column was created with a pitch of 1, so its pixels lie next to each other and the
        // row can be copied in as one block.
        std::memcpy(bytesOf(column), bytesOf(source), item.m_srcWidth);
        Image* destination = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, item.m_dstWidth, 1, 0, 0);
        Image* columnDestination = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 1, item.m_dstWidth, 1, 0);
        EXPECT_TRUE(source->stretch(destination, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE));
        EXPECT_TRUE(column->stretch(columnDestination, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE));
        EXPECT_EQ(item.m_expected, pixelBytes(destination)) << item.m_srcWidth << " to " << item.m_dstWidth;
        // The destination column has a default pitch; pixelBytes drops the padding, which allows
        // the same expected bytes as for the row.
        EXPECT_EQ(item.m_expected, pixelBytes(columnDestination)) << item.m_srcWidth << " to " << item.m_dstWidth;
        source->release();
        column->release();
        destination->release();
        columnDestination->release();
    }
}

// Linear resampling equals the resizer's own output for the layout the
// format maps to.
TEST(ImageStretch, LinearMatchesTheResizer)
{
    PictureSetup setup;
    // The layout the format should map to: the sample type, the samples per pixel and the position
    // of alpha among them. A wrong alpha position changes the result, because the resizer weights
    // the colours by alpha.
    struct Case {
        PixelFormatEnum m_format;
        stbir_datatype m_type;
        int m_channels;
        int m_alpha;
    };
    // The alpha position follows the byte order, 3 for RGBA but 0 for ABGR and ARGB. The X formats
    // have four channels and no alpha, so their fourth sample is resampled like a colour.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_8, STBIR_TYPE_UINT8, 1, STBIR_ALPHA_CHANNEL_NONE},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE, STBIR_TYPE_UINT16, 1, STBIR_ALPHA_CHANNEL_NONE},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16, STBIR_TYPE_UINT8, 2, 1},
        {VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_32_LE, STBIR_TYPE_UINT16, 2, 0},
        {VEK_PIXEL_FORMAT_BGR_24, STBIR_TYPE_UINT8, 3, STBIR_ALPHA_CHANNEL_NONE},
        {VEK_PIXEL_FORMAT_RGBA_32, STBIR_TYPE_UINT8, 4, 3},
        {VEK_PIXEL_FORMAT_ABGR_32, STBIR_TYPE_UINT8, 4, 0},
        {VEK_PIXEL_FORMAT_XRGB_32, STBIR_TYPE_UINT8, 4, STBIR_ALPHA_CHANNEL_NONE},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, STBIR_TYPE_UINT16, 4, 3},
        {VEK_PIXEL_FORMAT_BGRX_64_LE, STBIR_TYPE_UINT16, 4, STBIR_ALPHA_CHANNEL_NONE},
        {VEK_PIXEL_FORMAT_ARGB_128_LE_FLOAT, STBIR_TYPE_FLOAT, 4, 0},
    };
    for (const Case& item : cases) {
        Image* source = imageOf(item.m_format, 5, 3, 0, 0);
        fillPattern(source);
        // The byte pattern read as floats could hold NaN or huge values, so it is replaced by
        // multiples of 0.25 from 0 to 1.5.
        if (item.m_type == STBIR_TYPE_FLOAT) {
            float* values = reinterpret_cast<float*>(bytesOf(source));
            for (size_t index = 0; index < source->getDataSize() / 4; ++index) {
                values[index] = float(index % 7) * 0.25f;
            }
        }
        Image* destination = imageOf(item.m_format, 7, 4, 0, 0);
        Image* expected = imageOf(item.m_format, 7, 4, 0, 0);
        // The assertions end the test at once, since comparing the pixels makes no sense if either
        // resize failed.
        ASSERT_TRUE(source->stretch(destination, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE)) << item.m_format;
        // These are the settings stretch has to match: clamped edges, the triangle filter in both
        // directions and a linear colour space, so no gamma curve is applied. A change to them in
        // stretch has to be repeated here.
        ASSERT_EQ(1, stbir_resize(source->getData(), 5, 3, int(source->getPitch()), bytesOf(expected), 7, 4,
                                  int(expected->getPitch()), item.m_type, item.m_channels, item.m_alpha, 0,
                                  STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_FILTER_TRIANGLE,
                                  STBIR_COLORSPACE_LINEAR, nullptr));
        // The comparison is exact, for floats too, since both sides should come from the same
        // routine with the same arguments.
        EXPECT_EQ(pixelBytes(expected), pixelBytes(destination)) << item.m_format;
        source->release();
        destination->release();
        expected->release();
    }
}

// Big-endian samples are resampled by value: the result is the byte-swapped
// result of the same values in little endian.
TEST(ImageStretch, BigEndianSamplesKeepTheirValues)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_little;
        PixelFormatEnum m_big;
        uint32_t m_sampleBytes;
    };
    // The formats of a pair differ only in byte order, so both images have the same size and the
    // bytes can be matched one to one.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE, VEK_PIXEL_FORMAT_LUMINANCE_16_BE, 2},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_RGBA_64_BE, 2},
        {VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, VEK_PIXEL_FORMAT_RGB_96_BE_FLOAT, 4},
    };
    for (const Case& item : cases) {
        Image* little = imageOf(item.m_little, 3, 2, 0, 0);
        fillPattern(little);
        // As in the resizer test, the float case needs ordinary numbers in place of the raw byte
        // pattern.
        if (item.m_sampleBytes == 4) {
            float* values = reinterpret_cast<float*>(bytesOf(little));
            for (size_t index = 0; index < little->getDataSize() / 4; ++index) {
                values[index] = float(index % 5) * 0.5f;
            }
        }
        Image* big = imageOf(item.m_big, 3, 2, 0, 0);
        for (size_t index = 0; index < big->getDataSize(); ++index) {
            // Mirrors each byte within its own sample. With 2-byte samples, index 5 has first = 4
            // and reads byte 4 + 2 - 1 - 1 = 4, while index 4 reads byte 5.
            const size_t first = index - index % item.m_sampleBytes;
            bytesOf(big)[index] = bytesOf(little)[first + item.m_sampleBytes - 1 - index % item.m_sampleBytes];
        }
        Image* littleOut = imageOf(item.m_little, 5, 3, 0, 0);
        Image* bigOut = imageOf(item.m_big, 5, 3, 0, 0);
        EXPECT_TRUE(little->stretch(littleOut, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
        EXPECT_TRUE(big->stretch(bigOut, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
        const Bytes littleBytes = pixelBytes(littleOut);
        Bytes swapped = pixelBytes(bigOut);
        // The pixel bytes hold whole samples only, so steps of one sample never run past the end.
        // After the reversal both results are in little endian.
        for (size_t index = 0; index < swapped.size(); index += item.m_sampleBytes) {
            std::reverse(swapped.begin() + index, swapped.begin() + index + item.m_sampleBytes);
        }
        EXPECT_EQ(littleBytes, swapped) << item.m_big;
        little->release();
        big->release();
        littleOut->release();
        bigOut->release();
    }
}

// Half floats are widened to float for the resizer and narrowed back; X
// formats are resampled without alpha, so a padding of 0 leaves the colours.
TEST(ImageStretch, HalfFloatsAndPadding)
{
    PictureSetup setup;
    // 0.25, 0.5, 1.0, 2.0 as halves, red to alpha; the padding is 0.
    const uint16_t halves[4] = {0x3400, 0x3800, 0x3C00, 0x4000};
    // m_padding marks a format whose fourth sample is X and not alpha.
    struct Case {
        PixelFormatEnum m_format;
        bool m_bigEndian;
        bool m_padding;
    };
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, false, false},
        {VEK_PIXEL_FORMAT_RGBA_64_BE_HALF_FLOAT, true, false},
        {VEK_PIXEL_FORMAT_RGBX_64_LE_HALF_FLOAT, false, true},
    };
    for (const Case& item : cases) {
        Image* source = imageOf(item.m_format, 2, 2, 0, 0);
        for (uint32_t row = 0; row < 2; ++row) {
            // Two pixels of four samples make 8 per row, and sample % 4 is the channel.
            for (uint32_t sample = 0; sample < 8; ++sample) {
                // If the X sample were taken for alpha, its 0 would weight the colours away; that
                // is what this case would reveal.
                const uint16_t half = item.m_padding && sample % 4 == 3 ? 0 : halves[sample % 4];
                unsigned char* at = bytesOf(source) + row * source->getPitch() + sample * 2;
                // The low byte goes second in big endian and first in little endian: 0x3400 is
                // stored as 0x34, 0x00 or as 0x00, 0x34.
                at[item.m_bigEndian ? 1 : 0] = static_cast<unsigned char>(half & 0xFF);
                at[item.m_bigEndian ? 0 : 1] = static_cast<unsigned char>(half >> 8);
            }
        }
        Image* destination = imageOf(item.m_format, 5, 3, 0, 0);
        EXPECT_TRUE(source->stretch(destination, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
        for (uint32_t row = 0; row < 3; ++row) {
            for (uint32_t sample = 0; sample < 5 * 4; ++sample) {
                const unsigned char* at = bytesOf(destination) + row * destination->getPitch() + sample * 2;
                const uint16_t half = item.m_bigEndian ? uint16_t((at[0] << 8) | at[1]) : uint16_t((at[1] << 8) | at[0]);
                // All source pixels are equal, so every blend of them gives the same values again
                // whatever the new size. The expected value therefore depends on the channel
                // alone.
                const float expected = item.m_padding && sample % 4 == 3 ? 0.0f : halfToFloat(halves[sample % 4]);
                EXPECT_FLOAT_EQ(expected, halfToFloat(half)) << item.m_format << " sample " << sample;
            }
        }
        source->release();
        destination->release();
    }
    // A float X format with a padding of 0 keeps its colour too.
    Image* source = imageOf(VEK_PIXEL_FORMAT_XRGB_128_LE_FLOAT, 2, 2, 0, 0);
    float* values = reinterpret_cast<float*>(bytesOf(source));
    for (size_t index = 0; index < source->getDataSize() / 4; ++index) {
        // X is the first sample in this format, so the 0 goes to the indices divisible by 4.
        values[index] = index % 4 == 0 ? 0.0f : 0.75f;
    }
    Image* destination = imageOf(VEK_PIXEL_FORMAT_XRGB_128_LE_FLOAT, 3, 3, 0, 0);
    EXPECT_TRUE(source->stretch(destination, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
    const float* out = reinterpret_cast<const float*>(destination->getData());
    EXPECT_FLOAT_EQ(0.75f, out[1]);
    // The pitch is divided by 4 to count floats. The index names row 1, pixel 2 and its last
    // sample, while the check before it reads the first colour of the first pixel.
    EXPECT_FLOAT_EQ(0.75f, out[destination->getPitch() / 4 + 2 * 4 + 3]);
    source->release();
    destination->release();
}

// Into itself, the stretch reads the pixels as they were.
TEST(ImageStretch, IntoItself)
{
    PictureSetup setup;
    // Covers both the nearest-pixel loop (0) and the linear resizer (1).
    for (uint32_t interpolation = 0; interpolation < 2; ++interpolation) {
        Image* image = imageOf(VEK_PIXEL_FORMAT_RGB_24, 4, 3, 0, 0);
        fillPattern(image);
        Image* expected = imageOf(VEK_PIXEL_FORMAT_RGB_24, 4, 3, 0, 0);
        // The reference has to be made first, because the next call overwrites the pixels it is
        // computed from.
        EXPECT_TRUE(image->stretch(expected, InterpolationEnum(interpolation), VEK_SUBSAMPLING_NONE));
        EXPECT_TRUE(image->stretch(image, InterpolationEnum(interpolation), VEK_SUBSAMPLING_NONE));
        EXPECT_EQ(pixelBytes(expected), pixelBytes(image)) << interpolation;
        image->release();
        expected->release();
    }
}

// Goes through resizing without resampling, with resampling, after a failed stretch and on a bound
// image. The third argument of stretchInPlace switches the resampling on.
TEST(ImageStretch, InPlace)
{
    PictureSetup setup;
    // Without resampling the overlapping pixels stay where they were.
    Image* image = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 2, 0, 0);
    fillPattern(image);
    // Copied before the call, which changes both the size and the pitch of the image.
    const Bytes before = pixelBytes(image);
    // With the third argument 0 the interpolation has no effect: the image goes from 3 by 2 to 2
    // by 3 without blending.
    EXPECT_TRUE(image->stretchInPlace(2, 3, 0, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
    EXPECT_EQ(2u, image->getWidth());
    EXPECT_EQ(3u, image->getHeight());
    // The pitch is that of the new layout: 16 bytes for a row of 2 pixel bytes.
    EXPECT_EQ(16u, image->getPitch());
    const Bytes after = pixelBytes(image);
    // Rows had 3 bytes before and have 2 now, so the pixel at row 1, column 0 moves from index 3
    // to index 2. The old third column, index 2 and 5, is cut off. The pattern 0, 11, 22, 37, 48,
    // 59 leaves 0, 11, 37, 48; the contents of the new third row are not checked.
    EXPECT_EQ(Bytes({before[0], before[1], before[3], before[4]}), Bytes({after[0], after[1], after[2], after[3]}));

    // With resampling the pixels are stretched.
    Image* row = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 2, 1, 0, 0);
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(bytesOf(row), pixels.data(), pixels.size());
    // Doubling the width with the nearest pixel repeats each one, always as a whole group of four
    // bytes.
    EXPECT_TRUE(row->stretchInPlace(4, 1, 1, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE));
    EXPECT_EQ(Bytes({1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8}), pixelBytes(row));
    // After the stretch the image has a colour data format info, and its format name is expected
    // to be qoi.
    EXPECT_EQ("qoi", std::string(row->getColorDataFormatInfo(0)->getFormatName().getData()));

    // A failed stretch leaves the image as it was.
    const Bytes kept = allBytes(row);
    // Interpolation 2 is refused, as in the Refusals test. The old width, height and bytes must
    // survive, so the new size may be taken over only after the stretch has worked.
    EXPECT_FALSE(row->stretchInPlace(9, 9, 1, InterpolationEnum(2), VEK_SUBSAMPLING_NONE));
    EXPECT_EQ(4u, row->getWidth());
    EXPECT_EQ(1u, row->getHeight());
    EXPECT_EQ(kept, allBytes(row));
    // Here the format causes the refusal and not the filter; the image must be kept in the same
    // way.
    Image* packed = imageOf(VEK_PIXEL_FORMAT_RGB_565_16_LE, 2, 2, 0, 0x5A);
    EXPECT_FALSE(packed->stretchInPlace(4, 4, 1, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE));
    EXPECT_EQ(2u, packed->getWidth());
    EXPECT_EQ(Bytes(packed->getDataSize(), 0x5A), allBytes(packed));

    // A bound image is not stretched in place.
    unsigned char bytes[4] = {1, 2, 3, 4};
    Image* bound = new Image();
    // The image uses the test's own 4 bytes as its data, with a pitch equal to its width.
    bound->bindFixedSizeData(bytes, 4, 1, 4, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // Refused although 2 by 2 has as many pixels as 4 by 1; the unchanged width below confirms
    // that the image kept its layout.
    EXPECT_FALSE(bound->stretchInPlace(2, 2, 1, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE));
    EXPECT_EQ(4u, bound->getWidth());
    bound->release();
    image->release();
    row->release();
    packed->release();
}

}  // namespace test_image_stretch
