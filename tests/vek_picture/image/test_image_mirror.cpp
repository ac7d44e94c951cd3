// Mirroring into another image and of the image itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_mirror {

using namespace vek;
using namespace vek_test;

namespace {

// Used both for raw image data and for lists of pixel numbers taken out of an image by numbers().
typedef std::vector<unsigned char> Bytes;

// The tests write pixels through this pointer. Fetch it again after mirrorInPlace(), which can
// change the pitch and size of the data.
unsigned char* bytesOf(IImage* p_image)
{
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

// Passes pitch 0, so rows may be longer than their pixels; the fill reaches that padding too. The
// caller releases the image.
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, unsigned char p_fill)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(bytesOf(image), p_fill, image->getDataSize());
    return image;
}

// Pixel (x, y) gets every byte set to y * 16 + x.
void fillNumbered(IImage* p_image, uint32_t p_pixelBytes)
{
    // The number fits a byte and stays unique as long as neither side exceeds 16 pixels. An image
    // of 3x2 gets 0, 1, 2 and 16, 17, 18, so the high half names the row and the low half the
    // column.
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        for (uint32_t x = 0; x < p_image->getWidth(); ++x) {
            std::memset(bytesOf(p_image) + y * p_image->getPitch() + x * p_pixelBytes, int(y * 16 + x), p_pixelBytes);
        }
    }
}

// The first byte of each pixel, row by row.
Bytes numbers(IImage* p_image, uint32_t p_pixelBytes)
{
    Bytes result;
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        for (uint32_t x = 0; x < p_image->getWidth(); ++x) {
            // Steps by the pitch and the pixel size, so padding is left out and images with
            // different pitches give comparable lists.
            result.push_back(bytesOf(p_image)[y * p_image->getPitch() + x * p_pixelBytes]);
        }
    }
    return result;
}

}  // namespace

TEST(ImageMirror, EveryPixelSizeAndFlag)
{
    PictureSetup setup;
    // One format for each pixel size of 1, 2, 3, 4, 6, 8, 12 and 16 bytes.
    const PixelFormatEnum formats[] = {
        VEK_PIXEL_FORMAT_LUMINANCE_8,        VEK_PIXEL_FORMAT_LUMINANCE_16_LE,   VEK_PIXEL_FORMAT_RGB_24,
        VEK_PIXEL_FORMAT_RGBA_32,            VEK_PIXEL_FORMAT_RGB_48_LE,         VEK_PIXEL_FORMAT_RGBA_64_LE,
        VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT,    VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT,
    };
    struct Case {
        bool_t m_horizontal;
        bool_t m_vertical;
        Bytes m_expected;
    };
    // The horizontal flag reverses the pixels within each row, the vertical flag reverses the
    // order of the rows, and both together reverse the whole list. With neither flag, mirror() is
    // a plain copy.
    const Case cases[] = {
        {0, 0, {0, 1, 2, 16, 17, 18}},
        {1, 0, {2, 1, 0, 18, 17, 16}},
        {0, 1, {16, 17, 18, 0, 1, 2}},
        {1, 1, {18, 17, 16, 2, 1, 0}},
    };
    for (PixelFormatEnum format : formats) {
        Image* source = imageOf(format, 3, 2, 0);
        const uint32_t pixelBytes = source->getBitsPerPixel() / 8;
        fillNumbered(source, pixelBytes);
        for (const Case& item : cases) {
            // No pixel number equals 0xEE, so a pixel that was skipped shows up in the comparison.
            Image* destination = imageOf(format, 3, 2, 0xEE);
            EXPECT_TRUE(source->mirror(destination, item.m_horizontal, item.m_vertical));
            EXPECT_EQ(item.m_expected, numbers(destination, pixelBytes)) << format;
            // Every byte of each pixel moves with it.
            EXPECT_EQ(Bytes(pixelBytes, item.m_expected[5]),
                      Bytes(bytesOf(destination) + destination->getPitch() + 2 * pixelBytes,
                            bytesOf(destination) + destination->getPitch() + 3 * pixelBytes));
            destination->release();

            // A fresh image for each pair of flags, since mirroring in place would otherwise start
            // from the previous result. It must meet the same table as the copy.
            Image* inPlace = imageOf(format, 3, 2, 0);
            fillNumbered(inPlace, pixelBytes);
            EXPECT_TRUE(inPlace->mirrorInPlace(item.m_horizontal, item.m_vertical));
            EXPECT_EQ(item.m_expected, numbers(inPlace, pixelBytes)) << format;
            inPlace->release();
        }
        source->release();
    }
}

TEST(ImageMirror, AreaIsTheCommonTopLeft)
{
    PictureSetup setup;
    Image* source = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 3, 0);
    fillNumbered(source, 1);
    Image* destination = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 2, 2, 0);
    EXPECT_TRUE(source->mirror(destination, 1, 1));
    // The area is cut to 2x2 first and then mirrored: 0, 1, 16, 17 become 17, 16, 1, 0. Mirroring
    // the whole source first would have brought 34 to the front.
    EXPECT_EQ(Bytes({17, 16, 1, 0}), numbers(destination, 1));
    // Into itself, the mirror reads the pixels as they were.
    EXPECT_TRUE(source->mirror(source, 1, 1));
    EXPECT_EQ(Bytes({34, 33, 32, 18, 17, 16, 2, 1, 0}), numbers(source, 1));
    source->release();
    destination->release();
}

TEST(ImageMirror, SubBytePixelsStayAsTheyAre)
{
    PictureSetup setup;
    // The two halves of 0x12 differ, so swapping the pixels inside a byte would leave 0x21 behind.
    Image* source = imageOf(VEK_PIXEL_FORMAT_INDEX_4, 4, 2, 0x12);
    Image* destination = imageOf(VEK_PIXEL_FORMAT_INDEX_4, 4, 2, 0x77);
    // For pixels smaller than a byte the call reports success but writes nothing, so true does not
    // prove that the destination was filled.
    EXPECT_TRUE(source->mirror(destination, 1, 1));
    EXPECT_EQ(Bytes(destination->getDataSize(), 0x77), Bytes(bytesOf(destination), bytesOf(destination) + destination->getDataSize()));
    EXPECT_TRUE(source->mirrorInPlace(1, 1));
    EXPECT_EQ(Bytes(source->getDataSize(), 0x12), Bytes(bytesOf(source), bytesOf(source) + source->getDataSize()));
    source->release();
    destination->release();
}

TEST(ImageMirror, InPlaceTakesDefaultPitch)
{
    PictureSetup setup;
    Image* image = new Image();
    // Each row has 3 pixels but a pitch of 40, far more than needed.
    image->init(3, 2, 40, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    fillNumbered(image, 1);
    EXPECT_TRUE(image->mirrorInPlace(1, 0));
    // The image is laid out anew with a pitch of 16, hence 2 * 16 = 32 bytes of data. A pitch or
    // data pointer read before the call no longer holds.
    EXPECT_EQ(16u, image->getPitch());
    EXPECT_EQ(32u, image->getDataSize());
    EXPECT_EQ(Bytes({2, 1, 0, 18, 17, 16}), numbers(image, 1));
    image->release();
}

TEST(ImageMirror, Refusals)
{
    PictureSetup setup;
    Image* source = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 2, 2, 1);
    // Both formats take 4 bytes per pixel, so the refusal rests on the format itself and not on
    // the pixel size.
    Image* other = imageOf(VEK_PIXEL_FORMAT_BGRA_32, 2, 2, 9);
    EXPECT_FALSE(source->mirror(nullptr, 1, 0));
    EXPECT_NE(std::string::npos, setup.logText().find("dstImage is NULL"));
    EXPECT_FALSE(source->mirror(other, 1, 0));
    EXPECT_NE(std::string::npos, setup.logText().find("Source image and destination image have two different formats"));
    EXPECT_EQ(Bytes(other->getDataSize(), 9), Bytes(bytesOf(other), bytesOf(other) + other->getDataSize()));

    // A bound image is not mirrored in place.
    unsigned char pixels[4] = {1, 2, 3, 4};
    // The image works on the array of the test, which must therefore outlive it. Mirroring would
    // turn the array into 4, 3, 2, 1.
    Image* bound = new Image();
    bound->bindFixedSizeData(pixels, 4, 1, 4, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(bound->mirrorInPlace(1, 1));
    EXPECT_EQ(Bytes({1, 2, 3, 4}), Bytes(pixels, pixels + 4));
    bound->release();
    source->release();
    other->release();
}

}  // namespace test_image_mirror
