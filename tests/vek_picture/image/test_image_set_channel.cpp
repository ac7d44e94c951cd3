// Replacing one channel from an image of one sample a pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_set_channel {

using namespace vek;
using namespace vek_test;

namespace {

typedef std::vector<unsigned char> Bytes;

// p_fill goes over the whole buffer, padding included, and p_firstPixel then overwrites the start.
// An empty p_firstPixel leaves the fill alone; otherwise the buffer must hold at least that many
// bytes.
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, const Bytes& p_firstPixel,
               unsigned char p_fill)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(const_cast<void*>(image->getData()), p_fill, image->getDataSize());
    if (!p_firstPixel.empty()) {
        std::memcpy(const_cast<void*>(image->getData()), p_firstPixel.data(), p_firstPixel.size());
    }
    return image;
}

// Copies from the start of the data without a check, so p_count must not exceed the data size.
Bytes firstBytes(const IImage* p_image, size_t p_count)
{
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    return Bytes(data, data + p_count);
}

}  // namespace

// Each case sets one channel of a single pixel from a single sample and compares the whole pixel,
// so a change to a neighbouring channel shows up too.
TEST(ImageSetChannel, ChannelsOfOnePixel)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_dst;
        Bytes m_pixel;
        PixelFormatEnum m_src;
        Bytes m_sample;
        uint32_t m_channel;
        Bytes m_expected;
    };
    // Four different bytes, so a sample that is moved or byte-swapped cannot look right by chance.
    const Bytes word = {0x81, 0x42, 0x23, 0x14};
    // The channel index names a colour, not a position: channel 0 of XRGB is byte 1, and that of
    // the BGRA floats starts at byte 8. Samples are placed unscaled. In the first case red 31
    // gives 31 << 11 = 0xF800, and with green 20 << 5 = 0x0280 and blue 1 the word is 0xFA81,
    // stored as 0x81, 0xFA. Setting a channel of XRGB also clears its X byte, and an 8-bit sample
    // put into 32-bit luminance clears the three upper bytes.
    const Case cases[] = {
        // 565 0x4281: red 8, green 20, blue 1.
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, {0x81, 0x42}, VEK_PIXEL_FORMAT_LUMINANCE_8, {31}, 0, {0x81, 0xFA}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, {0x00, 0x00}, VEK_PIXEL_FORMAT_LUMINANCE_8, {64}, 1, {0x00, 0x08}},
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, {0x42, 0x81}, VEK_PIXEL_FORMAT_LUMINANCE_8, {31}, 0, {0xFA, 0x81}},
        {VEK_PIXEL_FORMAT_RGBA_32, word, VEK_PIXEL_FORMAT_ALPHA_8, {9}, 0, {9, 0x42, 0x23, 0x14}},
        {VEK_PIXEL_FORMAT_RGBA_32, word, VEK_PIXEL_FORMAT_ALPHA_8, {9}, 3, {0x81, 0x42, 0x23, 9}},
        {VEK_PIXEL_FORMAT_XRGB_32, word, VEK_PIXEL_FORMAT_ALPHA_8, {9}, 0, {0, 9, 0x23, 0x14}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_LE, word, VEK_PIXEL_FORMAT_LUMINANCE_8, {9}, 0, {9, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_BGRA_128_LE_FLOAT, Bytes(16, 0), VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, word, 0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0x81, 0x42, 0x23, 0x14, 0, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, word, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, {7, 8}, 1, {0x81, 0x42, 7, 8}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_64_LE, Bytes(8, 0), VEK_PIXEL_FORMAT_LUMINANCE_32_LE, word, 0,
         {0, 0, 0, 0, 0x81, 0x42, 0x23, 0x14}},
        {VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_64_LE, Bytes(8, 0), VEK_PIXEL_FORMAT_LUMINANCE_32_LE, word, 0,
         {0x81, 0x42, 0x23, 0x14, 0, 0, 0, 0}},
        {VEK_PIXEL_FORMAT_RGB_24, {1, 2, 3}, VEK_PIXEL_FORMAT_LUMINANCE_8, {9}, 2, {1, 2, 9}},
        // Unchanged, true.
        {VEK_PIXEL_FORMAT_LUMINANCE_24, {1, 2, 3}, VEK_PIXEL_FORMAT_LUMINANCE_8, {9}, 0, {1, 2, 3}},
        {VEK_PIXEL_FORMAT_RGBA_32, word, VEK_PIXEL_FORMAT_INDEX_4, {9}, 0, word},
    };
    for (const Case& item : cases) {
        Image* destination = imageOf(item.m_dst, 1, 1, item.m_pixel, 0);
        Image* source = imageOf(item.m_src, 1, 1, item.m_sample, 0);
        // True is expected in the last two cases as well, where the pixel stays as it was.
        EXPECT_TRUE(destination->setChannel(source, item.m_channel)) << item.m_dst << " " << item.m_channel;
        EXPECT_EQ(item.m_expected, firstBytes(destination, item.m_expected.size()))
            << item.m_dst << " " << item.m_channel;
        source->release();
        destination->release();
    }
}

// A refusal must return false, log its reason and leave the destination alone. The second half
// checks that only the area common to both images is written.
TEST(ImageSetChannel, RefusalsAndCommonArea)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_dst;
        PixelFormatEnum m_src;
        uint32_t m_channel;
        const char* m_message;
    };
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 2, "Unsupported channel index:2"},
        {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_LUMINANCE_8, 3, "Unsupported channel index:3"},
        {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, "Unsupported dst bits per pixel:24"},
    };
    for (const Case& item : cases) {
        Image* destination = imageOf(item.m_dst, 2, 2, Bytes(), 0x66);
        Image* source = imageOf(item.m_src, 2, 2, Bytes(), 0x11);
        EXPECT_FALSE(destination->setChannel(source, item.m_channel)) << item.m_message;
        // The source is filled with 0x11 and the destination with 0x66, so even one copied byte
        // would be noticed.
        EXPECT_EQ(Bytes(destination->getDataSize(), 0x66), firstBytes(destination, destination->getDataSize()));
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_message;
        source->release();
        destination->release();
    }
    Image* destination = imageOf(VEK_PIXEL_FORMAT_RGB_24, 6, 4, Bytes(), 0);
    EXPECT_FALSE(destination->setChannel(nullptr, 0));
    // The source is wider and lower than the destination, 10 by 3 against 6 by 4, so the common
    // area is 6 by 3.
    Image* source = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 10, 3, Bytes(), 5);
    EXPECT_TRUE(destination->setChannel(source, 1));
    const unsigned char* bytes = static_cast<const unsigned char*>(destination->getData());
    const uint32_t pitch = destination->getPitch();
    // Channel 1 of RGB is the second byte of each pixel, here bytes 1 and 4.
    EXPECT_EQ(Bytes({0, 5, 0, 0, 5, 0}), Bytes(bytes, bytes + 6));
    // Column 5 of row 2 is the last pixel of the common area.
    EXPECT_EQ(5, bytes[2 * pitch + 5 * 3 + 1]);
    // Byte 19 lies past the 18 pixel bytes of the row, so the source columns 6 to 9 must not have
    // been written.
    EXPECT_EQ(0, bytes[2 * pitch + 6 * 3 + 1]);
    // Row 3 has no counterpart in the source and keeps its 0.
    EXPECT_EQ(0, bytes[3 * pitch + 1]);
    // With a source of height 0 the common area is empty. The call succeeds although 9 is no valid
    // channel, so an empty area takes precedence over the check of the index.
    Image* flat = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 6, 0, Bytes(), 0);
    EXPECT_TRUE(destination->setChannel(flat, 9));
    source->release();
    destination->release();
    flat->release();
}

}  // namespace test_image_set_channel
