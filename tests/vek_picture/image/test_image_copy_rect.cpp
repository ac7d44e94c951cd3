// Copying a rectangle of one image into another: clipping, sub-byte
// formats, format conversion and overlapping areas of one image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_rect.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_copy_rect {

using namespace vek;
using namespace vek_test;

namespace {

// Whole buffers are compared as one value, so a single EXPECT_EQ also catches bytes written
// outside the expected area, not just wrong ones inside it.
typedef std::vector<unsigned char> Bytes;

// getData() hands out a const pointer; casting the const away lets the tests write straight into
// the image's own storage. The pointer must not be used after the image is released.
unsigned char* bytesOf(IImage* p_image)
{
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

// A p_width x p_height image whose byte i holds p_first + i.
Image* countingImage(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                     unsigned char p_first)
{
    // The caller owns the new image and has to release() it.
    Image* image = new Image();
    image->init(p_width, p_height, p_pitch, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    for (size_t index = 0; index < image->getDataSize(); ++index) {
        // The loop runs over getDataSize(), so bytes behind a row's pixels are numbered too, and
        // the cast wraps the count at 256. The largest image here has 64 bytes, so within one
        // image each byte value is unique and names its position.
        bytesOf(image)[index] = static_cast<unsigned char>(p_first + index);
    }
    return image;
}

Bytes allBytes(IImage* p_image)
{
    return Bytes(bytesOf(p_image), bytesOf(p_image) + p_image->getDataSize());
}

}  // namespace

TEST(ImageCopyRect, AreasBetweenTwoImages)
{
    PictureSetup setup;
    struct Case {
        const char* m_name;
        PixelFormatEnum m_format;
        Rect<int> m_src;
        Rect<int> m_dst;
        // Destination bytes (4 x 4 image, pitch 4 bytes) after the copy;
        // 0 is untouched, source bytes count from 100.
        Bytes m_expected;
    };
    // Source pixel (x, y) of the 8-bit cases holds 100 + 4 * y + x, so the inner case starts at
    // 105. The copied size is the smaller of the two rectangles after each is clipped: a 9x9
    // source area at (2, 2) leaves 2x2, the destination at (1, 1) leaves 3x3, so 2x2 pixels 110,
    // 111, 114 and 115 land at bytes 5, 6, 9 and 10. In the 4-bit case 3 pixels are 12 bits, which
    // is rounded down to one byte.
    const Case cases[] = {
        {"inner 2x2 to the corner", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(1, 1, 2, 2), Rect<int>(0, 0, 4, 4),
         {105, 106, 0, 0, 109, 110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"both rectangles clipped", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(2, 2, 9, 9), Rect<int>(1, 1, 9, 9),
         {0, 0, 0, 0, 0, 110, 111, 0, 0, 114, 115, 0, 0, 0, 0, 0}},
        {"source x at the width", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(4, 0, 1, 1), Rect<int>(0, 0, 4, 4),
         Bytes(16, 0)},
        {"destination y at the height", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(0, 0, 4, 4), Rect<int>(0, 4, 4, 4),
         Bytes(16, 0)},
        {"negative x", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(-1, 0, 4, 4), Rect<int>(0, 0, 4, 4), Bytes(16, 0)},
        {"negative width", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(1, 1, -2, 2), Rect<int>(0, 0, 4, 4),
         Bytes(16, 0)},
        {"negative height", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(0, 0, 4, 4), Rect<int>(0, 0, 4, -1),
         Bytes(16, 0)},
        {"width 0", VEK_PIXEL_FORMAT_LUMINANCE_8, Rect<int>(0, 0, 0, 4), Rect<int>(0, 0, 4, 4), Bytes(16, 0)},
        // Pixels 1 to 3 of a row start in byte 0 and span one whole byte.
        {"sub-byte pixels copy whole bytes", VEK_PIXEL_FORMAT_INDEX_4, Rect<int>(1, 0, 3, 1),
         Rect<int>(0, 0, 4, 4), {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& item : cases) {
        Image* source = countingImage(item.m_format, 4, 4, 4, 100);
        Image* destination = countingImage(item.m_format, 4, 4, 4, 0);
        // countingImage left 0 to 15 here; clearing them makes 0 mean untouched, and no source
        // byte is 0 because they run from 100 to 115.
        std::memset(bytesOf(destination), 0, destination->getDataSize());
        // The result is true for each row, also where nothing is copied: an empty, negative or
        // outside area counts as done, not as an error.
        EXPECT_TRUE(destination->copyRect(item.m_src, source, 0, item.m_dst)) << item.m_name;
        EXPECT_EQ(item.m_expected, allBytes(destination)) << item.m_name;
        source->release();
        destination->release();
    }
}

TEST(ImageCopyRect, OtherFormatGoesThroughConversion)
{
    PictureSetup setup;
    // One byte per pixel with a pitch of 16, so pixel (x, y) holds 16 * y + x.
    Image* source = countingImage(VEK_PIXEL_FORMAT_LUMINANCE_8, 4, 4, 16, 0);
    Image* destination = countingImage(VEK_PIXEL_FORMAT_RGBA_32, 4, 4, 16, 0);
    std::memset(bytesOf(destination), 0, destination->getDataSize());
    EXPECT_TRUE(destination->copyRect(Rect<int>(1, 2, 2, 2), source, 0, Rect<int>(1, 1, 3, 3)));
    Bytes expected(64, 0);
    // Source pixels (1, 2), (2, 2), (1, 3), (2, 3) hold 33, 34, 49, 50.
    const unsigned char gray[4] = {33, 34, 49, 50};
    // Byte offsets in the destination, y * 16 + x * 4: the 2x2 source area is smaller than the 3x3
    // target, so it fills (1, 1), (2, 1), (1, 2) and (2, 2).
    const size_t at[4] = {20, 24, 36, 40};
    for (size_t index = 0; index < 4; ++index) {
        // Conversion puts the gray value into the three colour bytes and makes the pixel opaque.
        std::memset(&expected[at[index]], gray[index], 3);
        expected[at[index] + 3] = 255;
    }
    EXPECT_EQ(expected, allBytes(destination));
    // An empty area converts nothing.
    EXPECT_TRUE(destination->copyRect(Rect<int>(0, 0, 0, 2), source, 0, Rect<int>(0, 0, 4, 4)));
    // The destination still holds the result of the first copy, so equality shows that the second
    // call wrote nothing.
    EXPECT_EQ(expected, allBytes(destination));
    source->release();
    destination->release();
}

// Areas of one image that overlap in memory are copied as they were before
// the call, in every direction.
TEST(ImageCopyRect, OverlappingAreasOfOneImage)
{
    PictureSetup setup;
    struct Case {
        Rect<int> m_src;
        Rect<int> m_dst;
    };
    // The shifts go both ways along each axis, because no single copy order suits them all. Moving
    // down by one row needs the last row first: copying row 0 onto row 1 would destroy row 1
    // before it is read. Moving up needs the opposite order, and the last two cases overlap within
    // a row by 6 of their 9 bytes.
    const Case cases[] = {
        {Rect<int>(0, 0, 3, 3), Rect<int>(1, 1, 3, 3)},
        {Rect<int>(1, 1, 3, 3), Rect<int>(0, 0, 3, 3)},
        {Rect<int>(0, 1, 4, 3), Rect<int>(0, 0, 4, 3)},
        {Rect<int>(0, 0, 4, 3), Rect<int>(0, 1, 4, 3)},
        {Rect<int>(1, 0, 3, 4), Rect<int>(0, 0, 3, 4)},
        {Rect<int>(0, 0, 3, 4), Rect<int>(1, 0, 3, 4)},
    };
    for (const Case& item : cases) {
        Image* image = countingImage(VEK_PIXEL_FORMAT_RGB_24, 4, 4, 12, 0);
        Image* original = countingImage(VEK_PIXEL_FORMAT_RGB_24, 4, 4, 12, 0);
        Image* expected = countingImage(VEK_PIXEL_FORMAT_RGB_24, 4, 4, 12, 0);
        // The three images start out equal. Copying from a separate original cannot overlap, so
        // this result serves as the reference for the copy of the image onto itself.
        EXPECT_TRUE(expected->copyRect(item.m_src, original, 0, item.m_dst));
        EXPECT_TRUE(image->copyRect(item.m_src, image, 0, item.m_dst));
        EXPECT_EQ(allBytes(expected), allBytes(image)) << item.m_src.x << "," << item.m_src.y;
        image->release();
        original->release();
        expected->release();
    }
}

TEST(ImageCopyRect, Refusals)
{
    PictureSetup setup;
    Image* destination = countingImage(VEK_PIXEL_FORMAT_LUMINANCE_8, 4, 4, 4, 0);
    // Taken before the call, because a refused copy has to leave the destination as it was.
    const Bytes before = allBytes(destination);
    EXPECT_FALSE(destination->copyRect(Rect<int>(0, 0, 1, 1), nullptr, 0, Rect<int>(0, 0, 1, 1)));
    EXPECT_NE(std::string::npos, setup.logText().find("Cannot copy rect: NULL srcImage"));
    EXPECT_EQ(before, allBytes(destination));
    destination->release();
}

}  // namespace test_image_copy_rect
