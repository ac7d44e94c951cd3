// Pixel-format conversion: a table of format pairs with their bytes, the
// refusals, the rectangle limits, and the in-place conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_color.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_pixel_samples.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_convert {

using namespace vek;
using namespace vek_test;

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes floatBytes(float p_value)
{
    Bytes bytes(4);
    // Copying the object representation keeps the host's byte order. On a little-endian host 1.5f
    // becomes 00 00 C0 3F, which is the order the LE float formats in the tables expect.
    std::memcpy(bytes.data(), &p_value, 4);
    return bytes;
}

// A 1 x n image of p_format holding p_pixels (row 0).
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, const Bytes& p_pixels)
{
    Image* image = new Image();
    image->init(p_width, 1, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // Zeroing first gives padding and unset pixels a known value, so a blank destination starts at
    // 0.
    std::memset(const_cast<void*>(image->getData()), 0, image->getDataSize());
    // An empty list asks for a blank image and skips the copy. Otherwise the list must fit in the
    // image buffer, as its size is not checked here.
    if (!p_pixels.empty()) {
        std::memcpy(const_cast<void*>(image->getData()), p_pixels.data(), p_pixels.size());
    }
    return image;
}

Bytes firstBytes(const IImage* p_image, size_t p_count)
{
    // The bytes are taken in a straight run from the start of the buffer, so a count larger than
    // one row's pixels also picks up row padding. The count must not exceed the data size.
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    return Bytes(data, data + p_count);
}

struct Pair {
    const char* m_what;
    PixelFormatEnum m_src;
    Bytes m_srcPixels;
    uint32_t m_width;
    PixelFormatEnum m_dst;
    // The length of this list also sets how many destination bytes are compared, so bytes after it
    // go unchecked.
    Bytes m_expected;
    bool_t m_premultiply;
};

}  // namespace

TEST(ImageConvert, FormatPairs)
{
    PictureSetup setup;
    // Some rows worked out: 0x10 0x84 is 0x8410 in little-endian order, which splits into 16, 32
    // and 16, each half of its range and expected as 128. Luminance 1 widens to 0x01FF, not
    // 0x0101. To one bit, a nonzero value sets the bit, first pixel highest, so 1, 0, 9 gives 101
    // and then zeros, 0xA0. Premultiplying 200 by 128/255 gives 100. 0xF801 in 5551 is full red
    // with alpha set.
    const Pair pairs[] = {
        {"swap red and blue", VEK_PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4, 5, 6, 7, 8}, 2, VEK_PIXEL_FORMAT_BGRA_32,
         {3, 2, 1, 4, 7, 6, 5, 8}, 0},
        {"same format", VEK_PIXEL_FORMAT_BGRA_32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3,
         VEK_PIXEL_FORMAT_BGRA_32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0},
        {"565 white", VEK_PIXEL_FORMAT_RGB_565_16_LE, {0xFF, 0xFF}, 1, VEK_PIXEL_FORMAT_RGB_24, {255, 255, 255}, 0},
        {"565 halves", VEK_PIXEL_FORMAT_RGB_565_16_LE, {0x10, 0x84}, 1, VEK_PIXEL_FORMAT_RGB_24, {128, 128, 128}, 0},
        {"widen 1", VEK_PIXEL_FORMAT_LUMINANCE_8, {1}, 1, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, {0xFF, 0x01}, 0},
        {"widen 255", VEK_PIXEL_FORMAT_LUMINANCE_8, {255}, 1, VEK_PIXEL_FORMAT_LUMINANCE_16_BE, {0xFF, 0xFF}, 0},
        {"to bits", VEK_PIXEL_FORMAT_LUMINANCE_8, {1, 0, 9}, 3, VEK_PIXEL_FORMAT_LUMINANCE_1, {0xA0}, 0},
        {"luminance takes red", VEK_PIXEL_FORMAT_RGB_24, {10, 20, 30}, 1, VEK_PIXEL_FORMAT_LUMINANCE_8, {10}, 0},
        {"opaque", VEK_PIXEL_FORMAT_RGB_24, {10, 20, 30}, 1, VEK_PIXEL_FORMAT_RGBA_32, {10, 20, 30, 255}, 0},
        {"alpha over white", VEK_PIXEL_FORMAT_ALPHA_8, {7}, 1, VEK_PIXEL_FORMAT_RGBA_32, {255, 255, 255, 7}, 0},
        {"float clamps", VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, floatBytes(1.5f), 1, VEK_PIXEL_FORMAT_LUMINANCE_8,
         {255}, 0},
        {"float below 0", VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, floatBytes(-0.2f), 1,
         VEK_PIXEL_FORMAT_LUMINANCE_8, {0}, 0},
        {"float not a number is 0", VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT,
         floatBytes(std::numeric_limits<float>::quiet_NaN()), 1, VEK_PIXEL_FORMAT_LUMINANCE_8, {0}, 0},
        {"32-bit to float", VEK_PIXEL_FORMAT_LUMINANCE_32_LE, {0xFF, 0xFF, 0xFF, 0xFF}, 1,
         VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, floatBytes(1.0f), 0},
        {"premultiplied", VEK_PIXEL_FORMAT_RGBA_32, {200, 100, 50, 128}, 1, VEK_PIXEL_FORMAT_RGBA_32,
         {100, 50, 25, 128}, 1},
        {"big-endian samples", VEK_PIXEL_FORMAT_RGBA_64_BE, {0x12, 0x34, 0, 0, 0xFF, 0xFF, 0x80, 0x00}, 1,
         VEK_PIXEL_FORMAT_RGBA_32, {0x12, 0, 0xFF, 0x80}, 0},
        {"X keeps", VEK_PIXEL_FORMAT_BGR_24, {30, 20, 10}, 1, VEK_PIXEL_FORMAT_XRGB_32, {0, 10, 20, 30}, 0},
        {"5551 to 16-bit samples", VEK_PIXEL_FORMAT_RGBA_5551_16_LE, {0x01, 0xF8}, 1, VEK_PIXEL_FORMAT_RGBA_64_LE,
         {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF}, 0},
        {"luminance alpha", VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_16, {9, 200}, 1, VEK_PIXEL_FORMAT_RGBA_32,
         {200, 200, 200, 9}, 0},
        {"to 233", VEK_PIXEL_FORMAT_RGB_24, {255, 0, 255}, 1, VEK_PIXEL_FORMAT_BGR_233_8, {0xE3}, 0},
    };
    for (const Pair& pair : pairs) {
        Image* source = imageOf(pair.m_src, pair.m_width, pair.m_srcPixels);
        Image* destination = imageOf(pair.m_dst, pair.m_width, Bytes());
        // Zero for width and height selects the largest rectangle that fits both images, and the
        // two zero offsets start it at the first pixel of each.
        EXPECT_TRUE(source->convert(0, 0, 0, destination, 0, pair.m_premultiply)) << pair.m_what;
        EXPECT_EQ(pair.m_expected, firstBytes(destination, pair.m_expected.size())) << pair.m_what;
        source->release();
        destination->release();
    }
    // The float value stays unclamped in a float destination.
    Image* source = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, 1, floatBytes(1.5f));
    // One RGB_96 pixel is three 4-byte floats, so the single luminance value must appear three
    // times in 12 bytes, still 1.5 and not cut to 1.
    Image* destination = imageOf(VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, 1, Bytes());
    EXPECT_TRUE(source->convert(0, 0, 0, destination, 0, 0));
    Bytes expected = floatBytes(1.5f);
    expected.insert(expected.end(), expected.begin(), expected.end());
    expected.insert(expected.end(), expected.begin(), expected.begin() + 4);
    EXPECT_EQ(expected, firstBytes(destination, 12));
    source->release();
    destination->release();
}

TEST(ImageConvert, RefusalsChangeNothing)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_src;
        PixelFormatEnum m_dst;
        const char* m_message;
    };
    // Each pair must fail for the reason in its message, which names formats by their numeric enum
    // value. The YUV destinations also cover RGB sources refused for their channel order or pixel
    // size.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_64_BE, "Unsupported dst pixel format:601"},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, VEK_PIXEL_FORMAT_LUMINANCE_1, "Unsupported dst pixel format:50"},
        {VEK_PIXEL_FORMAT_LUMINANCE_4, VEK_PIXEL_FORMAT_RGBA_32, "Unsupported src pixel format:52"},
        {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, VEK_PIXEL_FORMAT_RGBA_32, "Unsupported src pixel format:616"},
        {VEK_PIXEL_FORMAT_INDEX_4, VEK_PIXEL_FORMAT_RGBA_32, "Pixel format:3 incompatible with palette"},
        {VEK_PIXEL_FORMAT_INDEX_8, VEK_PIXEL_FORMAT_RGBA_32, "index image has no palette"},
        {VEK_PIXEL_FORMAT_YUV_I422, VEK_PIXEL_FORMAT_RGBA_32, "Unsupported src pixel format:1256"},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_YUV_I444, "Unsupported dst pixel format:1257"},
        {VEK_PIXEL_FORMAT_ARGB_32, VEK_PIXEL_FORMAT_YUV_I420,
         "Unable to convert from format:502 to format:1250: unsupported channel order"},
        {VEK_PIXEL_FORMAT_XRGB_32, VEK_PIXEL_FORMAT_YUV_NV12,
         "Unable to convert from format:503 to format:1252: unsupported channel order"},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, VEK_PIXEL_FORMAT_YUV_NV21, "unsupported pixel size"},
    };
    for (const Case& item : cases) {
        Image* source = new Image();
        source->init(4, 4, 0, item.m_src, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        std::memset(const_cast<void*>(source->getData()), 0x33, source->getDataSize());
        Image* destination = new Image();
        destination->init(4, 4, 0, item.m_dst, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        // Source and destination get different fills, 0x33 and 0x77, so a stray write to either
        // buffer shows up in the comparisons below.
        std::memset(const_cast<void*>(destination->getData()), 0x77, destination->getDataSize());
        EXPECT_FALSE(source->convert(0, 0, 0, destination, 0, 0)) << item.m_message;
        EXPECT_EQ(Bytes(destination->getDataSize(), 0x77), firstBytes(destination, destination->getDataSize()));
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_message;
        // The in-place route is tried with the same pair. As it would replace the image's own
        // format and pixels, both are checked afterwards to be as they were before the call.
        EXPECT_FALSE(source->convertInPlace(item.m_dst, VEK_PIXEL_FORMAT_NONE)) << item.m_message;
        EXPECT_EQ(item.m_src, source->getFormat());
        EXPECT_EQ(Bytes(source->getDataSize(), 0x33), firstBytes(source, source->getDataSize()));
        source->release();
        destination->release();
    }
    // An image that was never given a layout has no content. It serves once as source and once as
    // destination, each time with a valid partner, so just one side is at fault in each call.
    Image* empty = new Image();
    Image* laid = imageOf(VEK_PIXEL_FORMAT_RGB_24, 1, Bytes(3, 1));
    EXPECT_FALSE(empty->convert(0, 0, 0, laid, 0, 0));
    EXPECT_FALSE(laid->convert(0, 0, 0, nullptr, 0, 0));
    EXPECT_FALSE(laid->convert(0, 0, 0, empty, 0, 0));
    // The three messages are looked up together after the calls, which relies on the log keeping
    // earlier entries.
    EXPECT_NE(std::string::npos, setup.logText().find("srcImage has no content"));
    EXPECT_NE(std::string::npos, setup.logText().find("dstImage is NULL"));
    EXPECT_NE(std::string::npos, setup.logText().find("dstImage has no content"));
    empty->release();
    laid->release();
}

// The rectangle stays inside both images, whatever the offsets and sizes.
TEST(ImageConvert, RectangleStaysInsideBothImages)
{
    PictureSetup setup;
    Image* source = new Image();
    source->init(8, 8, 8, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(const_cast<void*>(source->getData()), 9, source->getDataSize());
    Image* destination = new Image();
    // Rows are packed here, 8 bytes apart in the source and 4 in the destination, so byte offsets
    // translate directly into row and column, and 16 bytes cover the whole destination.
    destination->init(4, 4, 4, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(const_cast<void*>(destination->getData()), 0, destination->getDataSize());

    EXPECT_TRUE(source->convert(0, 2, 3, destination, 0, 0));
    // Width 2 and height 3 fill the first two bytes of the first three rows. The last two columns
    // and the fourth row stay 0.
    const Bytes twoByThree = {9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(twoByThree, firstBytes(destination, 16));

    std::memset(const_cast<void*>(destination->getData()), 0, destination->getDataSize());
    // Source offset 60 is row 7, column 4, leaving 4 columns and 1 row. Destination offset 14 is
    // row 3, column 2, leaving 2 columns and 1 row. The smaller extents win, so a 2 x 1 rectangle
    // lands in the last two bytes.
    EXPECT_TRUE(source->convert(60, 0, 0, destination, 14, 0));  // offsets near both ends
    const Bytes corner = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9};
    EXPECT_EQ(corner, firstBytes(destination, 16));
    // An offset past the end of either buffer leaves an empty rectangle, and that counts as
    // success, not as a refusal.
    EXPECT_TRUE(source->convert(1000, 0, 0, destination, 0, 0));  // nothing to do
    EXPECT_TRUE(source->convert(0, 0, 0, destination, 1000, 0));
    source->release();
    destination->release();
}

TEST(ImageConvert, InPlace)
{
    PictureSetup setup;
    Image* image = imageOf(VEK_PIXEL_FORMAT_RGB_24, 2, {1, 2, 3, 4, 5, 6});
    // NONE as the target format means keep the current one: the call succeeds and the format does
    // not change.
    EXPECT_TRUE(image->convertInPlace(VEK_PIXEL_FORMAT_NONE, VEK_PIXEL_FORMAT_NONE));
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, image->getFormat());
    EXPECT_TRUE(image->convertInPlace(VEK_PIXEL_FORMAT_BGRA_32, VEK_PIXEL_FORMAT_NONE));
    EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
    // Two BGRA pixels take 8 bytes, but the new layout pads the row to 16, so code that walks rows
    // after an in-place conversion must read the pitch again.
    EXPECT_EQ(16u, image->getPitch());
    // Red and blue trade places and the missing alpha is filled with 255, so 1, 2, 3 becomes 3, 2,
    // 1, 255.
    EXPECT_EQ(Bytes({3, 2, 1, 255, 6, 5, 4, 255}), firstBytes(image, 8));
    EXPECT_EQ("qoi", std::string(image->getColorDataFormatInfo(0)->getFormatName().getData()));

    unsigned char bound[16] = {};
    // Binding makes the same image object use the caller's array, two rows of 8 bytes. The array
    // must stay alive as long as the image refers to it.
    image->bindFixedSizeData(bound, 2, 2, 8, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE,
                             0);
    // Pixels in a bound buffer are not converted in place. After the refusal the image must still
    // have its old format and point at the caller's array.
    EXPECT_FALSE(image->convertInPlace(VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_NONE));
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_32, image->getFormat());
    EXPECT_EQ(bound, image->getData());
    image->release();
}

}  // namespace test_image_convert

namespace test_image_convert {

namespace {

Image* indexImage(PixelFormatEnum p_format, const Bytes& p_indices, PixelFormatEnum p_paletteFormat,
                  uint32_t p_count, const Bytes& p_entries)
{
    Image* image = new Image();
    // The width follows from the number of index bytes: one per pixel for INDEX_8, two for any
    // other format. The helper therefore suits 8-bit and 16-bit indices only. The two bytes of an
    // INDEX_16_BE list make one pixel.
    image->init(static_cast<uint32_t>(p_indices.size()) / (p_format == VEK_PIXEL_FORMAT_INDEX_8 ? 1 : 2), 1, 0,
                p_format, VEK_COLOR_SPACE_RGB, p_paletteFormat, p_count);
    std::memcpy(const_cast<void*>(image->getData()), p_indices.data(), p_indices.size());
    IPalette* palette = image->getPalette();
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer, so the null case is recorded here and guarded again before the copy.
    EXPECT_NE(nullptr, palette);
    if (palette != nullptr && palette->getDataSize() > 0) {
        // The tests share one 12-byte entry list, while a palette may hold as little as one entry,
        // so the copy is cut to the smaller of the two sizes.
        std::memcpy(palette->getData(), p_entries.data(), std::min(p_entries.size(), palette->getDataSize()));
    }
    return image;
}

}  // namespace

TEST(ImageConvert, IndexImagesReadTheirPalette)
{
    PictureSetup setup;
    const Bytes entries = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

    Image* image = indexImage(VEK_PIXEL_FORMAT_INDEX_8, {2, 0}, VEK_PIXEL_FORMAT_RGBA_32, 3, entries);
    Image* destination = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 2, Bytes());
    EXPECT_TRUE(image->convert(0, 0, 0, destination, 0, 0));
    // Index 2 selects the third 4-byte entry, 90 to 120, and index 0 the first one, so the output
    // order follows the indices and not the palette.
    EXPECT_EQ(Bytes({90, 100, 110, 120, 10, 20, 30, 40}), firstBytes(destination, 8));
    image->release();

    image = indexImage(VEK_PIXEL_FORMAT_INDEX_16_BE, {0, 1}, VEK_PIXEL_FORMAT_RGB_24, 4, entries);
    EXPECT_TRUE(image->convert(0, 0, 0, destination, 0, 0));
    // The bytes 0, 1 read as big-endian are index 1. With 3-byte entries that is 40, 50, 60, and
    // alpha becomes 255 because the palette has none.
    EXPECT_EQ(Bytes({40, 50, 60, 255}), firstBytes(destination, 4));
    image->release();

    // An index at or beyond the entry count fails before anything is written.
    std::memset(const_cast<void*>(destination->getData()), 0x77, destination->getDataSize());
    // The first index is valid and only the second is out of range. If indices were checked while
    // writing, the first pixel would already have lost its 0x77 fill.
    image = indexImage(VEK_PIXEL_FORMAT_INDEX_8, {0, 3}, VEK_PIXEL_FORMAT_RGBA_32, 3, entries);
    EXPECT_FALSE(image->convert(0, 0, 0, destination, 0, 0));
    EXPECT_EQ(Bytes(8, 0x77), firstBytes(destination, 8));
    image->release();

    image = indexImage(VEK_PIXEL_FORMAT_INDEX_8, {0}, VEK_PIXEL_FORMAT_ABGR_32, 1, entries);
    EXPECT_TRUE(image->convert(0, 0, 0, destination, 0, 0));
    // The entry bytes 10, 20, 30, 40 stand for alpha, blue, green and red, so they come out
    // reversed in RGBA order.
    EXPECT_EQ(Bytes({40, 30, 20, 10}), firstBytes(destination, 4));
    image->release();

    image = indexImage(VEK_PIXEL_FORMAT_INDEX_8, {0}, VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_4, 1, entries);
    // A palette in an unsupported format fails the conversion even though the index itself is in
    // range.
    EXPECT_FALSE(image->convert(0, 0, 0, destination, 0, 0));
    EXPECT_NE(std::string::npos, setup.logText().find("Unsupported palette pixel format:251"));
    image->release();
    destination->release();
}

}  // namespace test_image_convert

namespace test_image_convert {

namespace {

Image* yuvImage(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, ColorSpaceEnum p_colorSpace)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, p_colorSpace, VEK_PIXEL_FORMAT_NONE, 0);
    // The buffer starts at 0xEE, which matches none of the values the tests expect, so a luma or
    // chroma byte that the conversion skipped is noticed.
    std::memset(const_cast<void*>(image->getData()), 0xEE, image->getDataSize());
    return image;
}

}  // namespace

// A red 2 x 2 block in each layout, and back; the chroma bytes where the
// layout puts them.
TEST(ImageConvert, YuvLayouts)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        // These are byte offsets from the start of the buffer. The planar layouts keep U and V in
        // separate planes at 32 and 40, while NV12 and NV21 interleave them at 32 and 33, in
        // opposite orders.
        size_t m_uAt;
        size_t m_vAt;
    };
    // 2 x 2 pictures: pitch 16, Y plane 32 bytes, planar chroma planes of 8.
    const Case cases[] = {{VEK_PIXEL_FORMAT_YUV_I420, 32, 40},
                          {VEK_PIXEL_FORMAT_YUV_YV12, 40, 32},
                          {VEK_PIXEL_FORMAT_YUV_NV12, 32, 33},
                          {VEK_PIXEL_FORMAT_YUV_NV21, 33, 32}};
    for (const Case& item : cases) {
        Image* red = new Image();
        red->init(2, 2, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        red->clearWithColor(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f));
        Image* yuv = yuvImage(item.m_format, 2, 2, VEK_COLOR_SPACE_BT_709);
        ASSERT_TRUE(red->convert(0, 0, 0, yuv, 0, 0)) << item.m_format;
        const unsigned char* bytes = static_cast<const unsigned char*>(yuv->getData());
        // Limited-range BT.709 puts pure red at Y = 16 + 219 * 0.2126, about 62.6, stored as 63. U
        // is about 102.3, stored as 102, and V reaches its upper limit of 240.
        EXPECT_EQ(63, bytes[0]) << item.m_format;
        // Offset 17 is row 1, column 1, so this also proves that the second row was written at the
        // pitch and not directly after the first.
        EXPECT_EQ(63, bytes[17]) << item.m_format;
        EXPECT_EQ(102, bytes[item.m_uAt]) << item.m_format;
        EXPECT_EQ(240, bytes[item.m_vAt]) << item.m_format;

        Image* back = new Image();
        back->init(2, 2, 0, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        ASSERT_TRUE(yuv->convert(0, 0, 0, back, 0, 0)) << item.m_format;
        const unsigned char* rgb = static_cast<const unsigned char*>(back->getData());
        // The pixel checked is the second one of the second row: 16 bytes of pitch plus 3 bytes
        // for the pixel before it. The tolerance of 2 absorbs the rounding to 8-bit YUV and back.
        EXPECT_NEAR(255, rgb[16 + 3], 2) << item.m_format;
        EXPECT_NEAR(0, rgb[16 + 4], 2) << item.m_format;
        EXPECT_NEAR(0, rgb[16 + 5], 2) << item.m_format;
        red->release();
        yuv->release();
        back->release();
    }
}

TEST(ImageConvert, YuvGrayInFullRangeBt601)
{
    PictureSetup setup;
    Image* gray = imageOf(VEK_PIXEL_FORMAT_RGB_24, 2, Bytes(6, 128));
    // The helper makes images one row high, so the image is laid out again as 2 x 2. The fill has
    // to be repeated after that.
    gray->init(2, 2, 0, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(const_cast<void*>(gray->getData()), 128, gray->getDataSize());
    Image* yuv = yuvImage(VEK_PIXEL_FORMAT_YUV_I420, 2, 2, VEK_COLOR_SPACE_BT_601_FR);
    ASSERT_TRUE(gray->convert(0, 0, 0, yuv, 0, 0));
    const unsigned char* bytes = static_cast<const unsigned char*>(yuv->getData());
    // In full range a gray of 128 keeps its luma of 128 and has neutral chroma, also 128. Limited
    // range would give 16 + 219 * 128 / 255, about 126, so this tells the two ranges apart.
    EXPECT_EQ(Bytes({128, 128}), Bytes(bytes, bytes + 2));
    EXPECT_EQ(128, bytes[32]);
    EXPECT_EQ(128, bytes[40]);
    // Clearing the image first makes sure the 128s found afterwards were written by the conversion
    // back and are not left from the original fill.
    std::memset(const_cast<void*>(gray->getData()), 0, gray->getDataSize());
    ASSERT_TRUE(yuv->convert(0, 0, 0, gray, 0, 0));
    EXPECT_EQ(Bytes(6, 128), firstBytes(gray, 6));
    gray->release();
    yuv->release();
}

// Buffers too small for the whole picture are refused before anything is
// written, in both directions.
TEST(ImageConvert, YuvChecksBothBuffers)
{
    PictureSetup setup;
    Image* rgb = new Image();
    rgb->init(64, 64, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // 64 * 64 bytes hold just the Y plane. I420 needs another 2 * 32 * 32 for chroma, 6144 bytes
    // in total, so the buffer is too small although the luma would fit.
    std::vector<unsigned char> small(64 * 64, 0x55);
    Image* yuv = new Image();
    yuv->bindFixedSizeData(small.data(), 64, 64, 64, VEK_PIXEL_FORMAT_YUV_I420, VEK_COLOR_SPACE_BT_709,
                           VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(rgb->convert(0, 0, 0, yuv, 0, 0));
    EXPECT_EQ(std::vector<unsigned char>(64 * 64, 0x55), small);
    // The short buffer is now the source, and the same size check has to stop the read before it
    // runs past the end.
    EXPECT_FALSE(yuv->convert(0, 0, 0, rgb, 0, 0));
    EXPECT_NE(std::string::npos, setup.logText().find("image data smaller than the 64x64 picture"));

    // A destination smaller than the source takes nothing either.
    Image* tiny = new Image();
    tiny->init(8, 8, 0, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    Image* full = yuvImage(VEK_PIXEL_FORMAT_YUV_NV12, 64, 64, VEK_COLOR_SPACE_BT_601);
    // Unlike the single-plane case, which clips its rectangle to the smaller image, a YUV picture
    // is refused when the destination cannot take it whole.
    EXPECT_FALSE(full->convert(0, 0, 0, tiny, 0, 0));
    // The same source succeeds with a 64 x 64 destination, which ties the failure above to the
    // destination's size.
    EXPECT_TRUE(full->convert(0, 0, 0, rgb, 0, 0));
    rgb->release();
    yuv->release();
    tiny->release();
    full->release();
}

}  // namespace test_image_convert

namespace test_image_convert {

// Reorders of whole 8-bit channels (3- and 4-byte RGB formats, X formats
// included) give the bytes of the pixel-by-pixel conversion, filler bytes
// and the destination's bytes beyond the rectangle included.
TEST(ImageConvert, WholeByteReordersMatchThePixelPath)
{
    PictureSetup setup;
    std::vector<PixelFormatDescriptor> formats;
    // The format list is found by probing enum values, and numbers without a descriptor are
    // skipped. The limit must stay above the highest format number in use; the YUV formats in the
    // refusal table already reach 1257.
    for (uint32_t value = 0; value < 1300; ++value) {
        PixelFormatDescriptor descriptor = {};
        if (vek_getPixelFormatDescriptor(static_cast<PixelFormatEnum>(value), descriptor) &&
            descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_RGB &&
            descriptor.m_channelType == VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER &&
            (descriptor.m_bitsPerPixel == 24 || descriptor.m_bitsPerPixel == 32) && descriptor.m_bits[0] == 8 &&
            vek_canReadPixelSample(descriptor)) {
            formats.push_back(descriptor);
        }
    }
    // Without a minimum count, a filter that matched nothing would leave the loops below empty and
    // the test would pass without converting a pixel.
    EXPECT_LE(10u, formats.size());
    uint32_t seed = 1;
    for (const PixelFormatDescriptor& from : formats) {
        // Both loops run over the full list, so each ordered pair is covered, including a format
        // paired with itself.
        for (const PixelFormatDescriptor& to : formats) {
            Image* source = new Image();
            source->init(5, 3, 0, from.m_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
            Image* destination = new Image();
            // The destination is one pixel wider than the source, so its sixth column and any
            // padding lie outside the rectangle and must keep their bytes.
            destination->init(6, 3, 0, to.m_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
            for (Image* image : {source, destination}) {
                unsigned char* data = const_cast<unsigned char*>(static_cast<const unsigned char*>(image->getData()));
                for (size_t at = 0; at < image->getDataSize(); ++at) {
                    // A fixed starting seed makes a failure repeatable, and unsigned overflow
                    // wraps by definition. The byte is taken from bit 16 upward because the low
                    // bits of such a generator repeat after short cycles.
                    seed = seed * 1103515245u + 12345u;
                    data[at] = static_cast<unsigned char>(seed >> 16);
                }
            }
            // The copy must be made before the conversion. It starts with the destination's random
            // bytes, and the loop below overwrites only the five converted columns of each row.
            Bytes expected = firstBytes(destination, destination->getDataSize());
            PixelSample sample;
            for (uint32_t row = 0; row < 3; ++row) {
                const unsigned char* in =
                    static_cast<const unsigned char*>(source->getData()) + row * source->getPitch();
                for (uint32_t column = 0; column < 5; ++column) {
                    vek_readPixelSample(from, in, column, sample);
                    vek_writePixelSample(to, expected.data() + row * destination->getPitch(), column, sample, 0);
                }
            }
            ASSERT_TRUE(source->convert(0, 0, 0, destination, 0, 0)) << from.m_format << " " << to.m_format;
            // The full buffers are compared, not just the converted pixels, so a fast path that
            // writes one byte too many in a row is caught as well.
            ASSERT_EQ(expected, firstBytes(destination, destination->getDataSize()))
                << from.m_format << " to " << to.m_format;
            source->release();
            destination->release();
        }
    }
}

}  // namespace test_image_convert
