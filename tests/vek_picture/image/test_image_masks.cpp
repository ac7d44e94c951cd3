// Masks: painting a colour where a mask is set (clipped to both images) and
// an alpha channel made from an AND mask (capped at the alpha slot).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_masks {

using namespace vek;
using namespace vek_test;

namespace {

// Pixels are compared as raw bytes in memory order, so the expected values show the channel order
// of each format.
typedef std::vector<unsigned char> Bytes;

// Fills padding as well as pixels. For an 8-bit mask p_fill is thereby the value of each mask
// pixel. The caller releases the image.
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, unsigned char p_fill)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(const_cast<void*>(image->getData()), p_fill, image->getDataSize());
    return image;
}

unsigned char* bytesOf(IImage* p_image)
{
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

// p_size is the pixel size in bytes and has to match the image's format. Neither it nor the
// position is checked, so (p_x, p_y) must lie inside the image.
Bytes pixelAt(IImage* p_image, uint32_t p_x, uint32_t p_y, uint32_t p_size)
{
    const unsigned char* at = bytesOf(p_image) + p_y * p_image->getPitch() + p_x * p_size;
    return Bytes(at, at + p_size);
}

}  // namespace

TEST(ImageMasks, DrawMaskColours)
{
    PictureSetup setup;
    Image* mask = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 2, 1, 0);
    // A mask value of 1 out of 255 is enough to paint in full: the mask is a yes or no, not a
    // degree of blending.
    bytesOf(mask)[0] = 1;
    bytesOf(mask)[1] = 0;
    struct Case {
        PixelFormatEnum m_format;
        ColorRGBA<float> m_color;
        Bytes m_painted;
    };
    // Components are scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and so 127, 0.25
    // gives 63.75 and so 63. In XRGB the unused first byte becomes 0 even though the colour's
    // alpha is 1. Values outside the range are clamped first, so 2.0 gives 255 and -1.0 gives 0
    // without spilling into a neighbouring byte.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, ColorRGBA<float>(1.0f, 0.5f, 0.25f, 1.0f), {255, 127, 63, 255}},
        {VEK_PIXEL_FORMAT_BGRA_32, ColorRGBA<float>(1.0f, 0.5f, 0.25f, 1.0f), {63, 127, 255, 255}},
        {VEK_PIXEL_FORMAT_XRGB_32, ColorRGBA<float>(1.0f, 0.5f, 0.25f, 1.0f), {0, 255, 127, 63}},
        // Components outside 0..1 stay in their own channel.
        {VEK_PIXEL_FORMAT_RGBA_32, ColorRGBA<float>(2.0f, -1.0f, 0.0f, 1.5f), {255, 0, 0, 255}},
    };
    for (const Case& item : cases) {
        // The fill 0x11 differs from each painted byte, 0 included, so both a missed and an
        // unwanted write are visible.
        Image* image = imageOf(item.m_format, 2, 1, 0x11);
        EXPECT_TRUE(image->drawMask(Vector2<int>(0, 0), mask, Rect<int>(0, 0, 2, 1), item.m_color));
        EXPECT_EQ(item.m_painted, pixelAt(image, 0, 0, 4)) << item.m_format;
        EXPECT_EQ(Bytes(4, 0x11), pixelAt(image, 1, 0, 4)) << item.m_format;
        image->release();
    }
    mask->release();
}

TEST(ImageMasks, DrawMaskAreas)
{
    PictureSetup setup;
    Image* mask = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 3, 0);
    // With just one mask pixel set, the place of the painted pixel shows exactly how mask and
    // image positions relate.
    bytesOf(mask)[mask->getPitch() + 1] = 255;  // mask pixel (1, 1)
    const ColorRGBA<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    const Bytes painted(4, 255);
    const Bytes untouched(4, 0);

    Image* image = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 4, 4, 0);
    // The vector is the starting position in the mask and the rectangle is the area in the image.
    // Image pixel (x, y) looks at mask pixel (x - rect.x + position.x, y - rect.y + position.y),
    // so starting at (1, 1) brings the set mask pixel to image pixel (0, 0).
    EXPECT_TRUE(image->drawMask(Vector2<int>(1, 1), mask, Rect<int>(0, 0, 2, 2), white));
    EXPECT_EQ(painted, pixelAt(image, 0, 0, 4));
    EXPECT_EQ(untouched, pixelAt(image, 1, 0, 4));
    image->release();

    // Width 0 paints nothing; -1 takes the mask's width.
    image = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 4, 4, 0);
    EXPECT_TRUE(image->drawMask(Vector2<int>(0, 0), mask, Rect<int>(0, 0, 0, 3), white));
    // Pixel (1, 1) is the one that would be painted if the width of 0 were taken for the whole
    // mask, as the next call does with -1.
    EXPECT_EQ(untouched, pixelAt(image, 1, 1, 4));
    EXPECT_TRUE(image->drawMask(Vector2<int>(0, 0), mask, Rect<int>(0, 0, -1, 3), white));
    EXPECT_EQ(painted, pixelAt(image, 1, 1, 4));
    image->release();

    // Areas reaching outside either image are clipped to both.
    struct Clip {
        Vector2<int> m_position;
        Rect<int> m_rect;
        // -1 in both fields stands for nothing painted, because no pixel of the loops below has
        // that position.
        int m_paintedX;
        int m_paintedY;
    };
    // A rectangle that starts at -1 loses its first column and row, and the mask start moves along
    // with it: image pixel (0, 0) then reads mask pixel (1, 1). Starting at (2, 2) puts that mask
    // pixel at (3, 3), the last image pixel. The row with 2147483647 checks that adding the size
    // or the mask position to the largest int does not wrap round into the image.
    const Clip clips[] = {
        {Vector2<int>(0, 0), Rect<int>(-1, -1, 3, 3), 0, 0},
        {Vector2<int>(0, 0), Rect<int>(2, 2, 3, 3), 3, 3},
        {Vector2<int>(-5, 0), Rect<int>(0, 0, 3, 3), -1, -1},
        {Vector2<int>(0, 0), Rect<int>(100000, 0, 3, 3), -1, -1},
        {Vector2<int>(1, 1), Rect<int>(2147483647, 2147483647, 3, 3), -1, -1},
    };
    for (const Clip& clip : clips) {
        image = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 4, 4, 0);
        EXPECT_TRUE(image->drawMask(clip.m_position, mask, clip.m_rect, white));
        // All 16 pixels are checked, so a pixel painted in the wrong place fails as well as a
        // missing one.
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 4; ++x) {
                const bool expected = int(x) == clip.m_paintedX && int(y) == clip.m_paintedY;
                EXPECT_EQ(expected ? painted : untouched, pixelAt(image, x, y, 4)) << x << "," << y;
            }
        }
        image->release();
    }
    mask->release();
}

TEST(ImageMasks, DrawMaskRefusals)
{
    PictureSetup setup;
    Image* mask = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 2, 2, 1);
    Image* wideMask = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 2, 2, 1);
    Image* luminance = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 2, 2, 0);
    Image* rgb = imageOf(VEK_PIXEL_FORMAT_RGB_24, 2, 2, 0);
    const ColorRGBA<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(rgb->drawMask(Vector2<int>(0, 0), nullptr, Rect<int>(0, 0, 2, 2), white));
    EXPECT_FALSE(luminance->drawMask(Vector2<int>(0, 0), mask, Rect<int>(0, 0, 2, 2), white));
    EXPECT_FALSE(rgb->drawMask(Vector2<int>(0, 0), mask, Rect<int>(0, 0, 2, 2), white));
    // This destination is no RGB image either, yet the log has to name 16 bits, and the mask is
    // the only 16-bit image here. The depth of the mask is thus reported regardless of the
    // destination's format.
    EXPECT_FALSE(luminance->drawMask(Vector2<int>(0, 0), wideMask, Rect<int>(0, 0, 2, 2), white));
    // Read once after the four calls, so the log must keep the messages of all of them.
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("Cannot draw mask: NULL maskImage"));
    EXPECT_NE(std::string::npos, log.find("Cannot draw mask: destination is not an RGB image"));
    EXPECT_NE(std::string::npos, log.find("Cannot draw mask: unsupported bpp:24"));
    EXPECT_NE(std::string::npos, log.find("Cannot draw mask: unsupported bpp:16"));
    // This image was the destination of two refused calls and must still be all zero.
    EXPECT_EQ(Bytes(luminance->getDataSize(), 0), Bytes(bytesOf(luminance), bytesOf(luminance) + luminance->getDataSize()));
    mask->release();
    wideMask->release();
    luminance->release();
    rgb->release();
}

TEST(ImageMasks, SimulateANDMask)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        Bytes m_pixel;
        unsigned char m_mask;
        Bytes m_expected;
    };
    // Mask 0 makes the pixel opaque. With mask 1 an alpha of 0 is replaced by the mean of the
    // colours, (48 + 96 + 144) / 3 = 96, but at least by 1, as black and {1, 1, 0} show; an alpha
    // of 128 stays. The colours do not change. In 4444 the pixel 0xFF00 has R 15, G 15, B 0 and
    // gets alpha 10, while in 5551 the mean of 31 is cut to the single bit's 1.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, {48, 96, 144, 0}, 0, {48, 96, 144, 255}},
        {VEK_PIXEL_FORMAT_RGBA_32, {48, 96, 144, 0}, 1, {48, 96, 144, 96}},
        {VEK_PIXEL_FORMAT_RGBA_32, {48, 96, 144, 128}, 1, {48, 96, 144, 128}},
        {VEK_PIXEL_FORMAT_RGBA_32, {0, 0, 0, 0}, 1, {0, 0, 0, 1}},
        {VEK_PIXEL_FORMAT_RGBA_32, {1, 1, 0, 0}, 1, {1, 1, 0, 1}},
        // R 1, G 2, B 0, A 0.
        {VEK_PIXEL_FORMAT_RGBA_4444_16_LE, {0x00, 0x12}, 0, {0x0F, 0x12}},
        {VEK_PIXEL_FORMAT_RGBA_4444_16_LE, {0x00, 0x12}, 1, {0x01, 0x12}},
        {VEK_PIXEL_FORMAT_RGBA_4444_16_BE, {0x12, 0x00}, 0, {0x12, 0x0F}},
        // The alpha stays inside its slot: capped at 1 in one bit, nothing without an alpha slot.
        {VEK_PIXEL_FORMAT_RGBA_4444_16_LE, {0x00, 0xFF}, 1, {0x0A, 0xFF}},
        {VEK_PIXEL_FORMAT_RGBA_5551_16_LE, {0xFE, 0xFF}, 1, {0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, {0x00, 0xF8}, 1, {0x00, 0xF8}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, {0x00, 0xF8}, 0, {0x00, 0xF8}},
    };
    for (const Case& item : cases) {
        Image* image = imageOf(item.m_format, 1, 1, 0);
        // m_pixel holds exactly one pixel, and its size is used again below as the pixel size to
        // compare.
        std::memcpy(bytesOf(image), item.m_pixel.data(), item.m_pixel.size());
        Image* mask = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 1, 1, item.m_mask);
        EXPECT_TRUE(image->simulateANDMask(mask)) << item.m_format;
        EXPECT_EQ(item.m_expected, pixelAt(image, 0, 0, static_cast<uint32_t>(item.m_pixel.size())))
            << item.m_format << " " << int(item.m_mask);
        image->release();
        mask->release();
    }
    Image* image = imageOf(VEK_PIXEL_FORMAT_RGB_24, 1, 1, 0);
    Image* mask = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 1, 1, 0);
    Image* wide = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 1, 1, 0);
    EXPECT_FALSE(image->simulateANDMask(mask));
    EXPECT_NE(std::string::npos, setup.logText().find("Unsupported dst bits per pixel:24"));
    // The same image was refused a moment ago with an 8-bit mask. With a 16-bit mask the call
    // returns true, so the depth of the mask is looked at before that of the image.
    EXPECT_TRUE(image->simulateANDMask(wide));
    EXPECT_FALSE(image->simulateANDMask(nullptr));
    image->release();
    mask->release();
    wide->release();
}

}  // namespace test_image_masks
