// Comparing the pixels of two images: only whole bytes of each row count.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_compare {

using namespace vek;
using namespace vek_test;

namespace {

unsigned char* bytesOf(IImage* p_image)
{
    // The accessor returns a const pointer, so the cast is what lets the tests write pixels. The
    // caller must have given the image a buffer first, because the pointer is used as it comes.
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, unsigned char p_fill)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // The fill covers the whole buffer, row padding included, so two images built with equal
    // arguments start out identical in each byte and a later flip is the sole difference.
    std::memset(bytesOf(image), p_fill, image->getDataSize());
    return image;
}

}  // namespace

TEST(ImageCompare, Cases)
{
    PictureSetup setup;
    struct Case {
        const char* m_name;
        PixelFormatEnum m_format;
        uint32_t m_width;
        uint32_t m_height;
        // Byte changed in the second image (row, byte in the row), or -1.
        int m_row;
        int m_byte;
        bool_t m_equal;
    };
    // Whole bytes come from width times bits per pixel, divided by 8 and rounded down. RGB_24 at
    // width 3 gives 9, so byte 8 still counts. INDEX_1 gives 0 at width 7 and 1 at width 9, where
    // the ninth pixel sits in the ignored byte 1.
    const Case cases[] = {
        {"same pixels", VEK_PIXEL_FORMAT_RGB_24, 3, 2, -1, 0, 1},
        {"last pixel byte", VEK_PIXEL_FORMAT_RGB_24, 3, 2, 1, 8, 0},
        {"row padding", VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 2, 1, 3, 1},
        {"INDEX_1 7 wide: partial byte", VEK_PIXEL_FORMAT_INDEX_1, 7, 2, 0, 0, 1},
        {"INDEX_1 9 wide: first byte", VEK_PIXEL_FORMAT_INDEX_1, 9, 2, 1, 0, 0},
        {"INDEX_1 9 wide: second byte", VEK_PIXEL_FORMAT_INDEX_1, 9, 2, 1, 1, 1},
        {"height 0", VEK_PIXEL_FORMAT_LUMINANCE_8, 4, 0, -1, 0, 1},
    };
    for (const Case& item : cases) {
        Image* first = imageOf(item.m_format, item.m_width, item.m_height, 0x3C);
        Image* second = imageOf(item.m_format, item.m_width, item.m_height, 0x3C);
        if (item.m_row >= 0) {
            // The row offset uses the pitch, since rows may be padded. XOR with 0xFF turns 0x3C
            // into 0xC3, so the byte is certain to differ.
            bytesOf(second)[item.m_row * second->getPitch() + item.m_byte] ^= 0xFF;
        }
        EXPECT_EQ(item.m_equal, first->compare(second)) << item.m_name;
        // The swapped call checks that the result does not depend on which image is asked.
        EXPECT_EQ(item.m_equal, second->compare(first)) << item.m_name;
        first->release();
        second->release();
    }
}

TEST(ImageCompare, DifferentLayoutsAreUnequalWithoutMessage)
{
    PictureSetup setup;
    Image* image = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 2, 2, 0);
    Image* others[] = {
        imageOf(VEK_PIXEL_FORMAT_BGRA_32, 2, 2, 0),
        imageOf(VEK_PIXEL_FORMAT_RGBA_32, 3, 2, 0),
        imageOf(VEK_PIXEL_FORMAT_RGBA_32, 2, 1, 0),
    };
    // The log is captured before the loop because a layout mismatch must add nothing to it, while
    // the null argument further down must add a message.
    const std::string before = setup.logText();
    for (Image* other : others) {
        EXPECT_FALSE(image->compare(other));
        other->release();
    }
    EXPECT_EQ(before, setup.logText());
    EXPECT_FALSE(image->compare(nullptr));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to compare: prevImage is NULL"));
    // A bound buffer shorter than its rows is refused, not overread.
    unsigned char pixels[4] = {};
    Image* bound = new Image();
    // Two rows of two 4-byte pixels need 16 bytes and the array has 4. Size and format match the
    // first image, so the refusal has to come from the buffer size.
    bound->bindFixedSizeData(pixels, 2, 2, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(image->compare(bound));
    EXPECT_NE(std::string::npos, setup.logText().find("image data smaller than"));
    bound->release();
    image->release();
}

}  // namespace test_image_compare
