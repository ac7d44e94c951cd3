// Extracting one channel: packed fields, whole samples, the layouts that do
// not apply, the refusals and the common area.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_get_channel {

using namespace vek;
using namespace vek_test;

namespace {

// Holds both the raw pixel put into a source and the bytes expected in a destination, so its
// length varies with the pixel format.
typedef std::vector<unsigned char> Bytes;

// Pitch 0 leaves the row length to init(). The fill covers all of the data, padding included, and
// p_firstPixel is then laid over its start. The caller releases the image.
Image* imageOf(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, const Bytes& p_firstPixel,
               unsigned char p_fill)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    std::memset(const_cast<void*>(image->getData()), p_fill, image->getDataSize());
    if (!p_firstPixel.empty()) {
        // The copy is not limited to one pixel: word puts four bytes into a 1x1 image of 2-byte
        // pixels. The image data must therefore be at least as long as p_firstPixel.
        std::memcpy(const_cast<void*>(image->getData()), p_firstPixel.data(), p_firstPixel.size());
    }
    return image;
}

// Reads from the start of the data without a bounds check, so p_count must not exceed
// getDataSize().
Bytes firstBytes(const IImage* p_image, size_t p_count)
{
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    return Bytes(data, data + p_count);
}

}  // namespace

TEST(ImageGetChannel, ChannelsOfOnePixel)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_src;
        Bytes m_pixel;
        PixelFormatEnum m_dst;
        uint32_t m_channel;
        Bytes m_expected;
    };
    // The four bytes differ from each other, so the value that arrives tells which byte or bit
    // field was read.
    const Bytes word = {0x81, 0x42, 0x23, 0x14};
    const Bytes eight = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes sixteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Channels count red, green, blue, alpha whatever the byte order: channel 0 of ARGB is its
    // second byte 0x42 and channel 3 its first. Packed fields come out unscaled. Little endian
    // 0x81 0x42 is 0x4281, whose 5, 6 and 5 bits are 8, 20 and 1; read as big endian 0x8142 they
    // are 16, 10 and 2. A wide luminance gives its low byte to an 8-bit target, and 16-bit samples
    // are copied without a byte swap, even into a big endian target.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, {0x81}},
        {VEK_PIXEL_FORMAT_RGBA_32, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 3, {0x14}},
        {VEK_PIXEL_FORMAT_ARGB_32, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, {0x42}},
        {VEK_PIXEL_FORMAT_ARGB_32, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 3, {0x81}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, word, VEK_PIXEL_FORMAT_ALPHA_8, 0, {8}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, word, VEK_PIXEL_FORMAT_ALPHA_8, 1, {20}},
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, word, VEK_PIXEL_FORMAT_ALPHA_8, 2, {1}},
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, word, VEK_PIXEL_FORMAT_ALPHA_8, 0, {16}},
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, word, VEK_PIXEL_FORMAT_ALPHA_8, 1, {10}},
        {VEK_PIXEL_FORMAT_RGB_565_16_BE, word, VEK_PIXEL_FORMAT_ALPHA_8, 2, {2}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, {0x81}},
        {VEK_PIXEL_FORMAT_LUMINANCE_32_BE, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, {0x14}},
        {VEK_PIXEL_FORMAT_BGR_24, word, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, {0x23}},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, eight, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 1, {3, 4}},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, eight, VEK_PIXEL_FORMAT_LUMINANCE_16_BE, 1, {3, 4}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, word, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, {0x81, 0x42}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE, word, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 1, {0x23, 0x14}},
        {VEK_PIXEL_FORMAT_ALPHA_LUMINANCE_32_LE, word, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, {0x23, 0x14}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_64_LE_FLOAT, eight, VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 0, {5, 6, 7, 8}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_64_LE_FLOAT, eight, VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 1, {1, 2, 3, 4}},
        {VEK_PIXEL_FORMAT_BGRA_128_LE_FLOAT, sixteen, VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, 0, {9, 10, 11, 12}},
    };
    for (const Case& item : cases) {
        Image* source = imageOf(item.m_src, 1, 1, item.m_pixel, 0);
        // None of the expected bytes is 0xEE, so a channel that was not written fails the
        // comparison.
        Image* destination = imageOf(item.m_dst, 1, 1, Bytes(), 0xEE);
        EXPECT_TRUE(source->getChannel(destination, item.m_channel)) << item.m_src << " " << item.m_channel;
        // Only as many bytes as the target sample has are compared; what follows them in the row
        // is not looked at.
        EXPECT_EQ(item.m_expected, firstBytes(destination, item.m_expected.size()))
            << item.m_src << " " << item.m_channel;
        source->release();
        destination->release();
    }
}

TEST(ImageGetChannel, LayoutsThatDoNotApplyAndRefusals)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_src;
        PixelFormatEnum m_dst;
        uint32_t m_channel;
        // Kept apart from the message because a layout that does not apply still returns 1: the
        // call succeeds, logs nothing that is checked here and leaves the destination alone.
        bool_t m_result;
        const char* m_message;
    };
    // The first eight rows are accepted without any effect. LUMINANCE_24 shows that this is
    // decided before the channel is examined, since even channel 9 gives true. The rest are
    // refused: the channel must be below the number of channels, so 3 is too high for RGB_24 and 2
    // for luminance with alpha.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_24, VEK_PIXEL_FORMAT_LUMINANCE_8, 9, 1, nullptr},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_48_LE, VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE, VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGB_24, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_64_LE, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE_HALF_FLOAT, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 1, nullptr},
        {VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_LUMINANCE_8, 4, 0, "Unsupported channel index:4"},
        {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_LUMINANCE_8, 3, 0, "Unsupported channel index:3"},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_64_LE_FLOAT, VEK_PIXEL_FORMAT_LUMINANCE_32_LE, 2, 0,
         "Unsupported channel index:2"},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 0, "Unsupported src bits per pixel:64"},
        {VEK_PIXEL_FORMAT_INDEX_4, VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 0, "Unsupported src bits per pixel:4"},
    };
    for (const Case& item : cases) {
        Image* source = imageOf(item.m_src, 2, 2, Bytes(), 0x11);
        Image* destination = imageOf(item.m_dst, 2, 2, Bytes(), 0xEE);
        EXPECT_EQ(item.m_result, source->getChannel(destination, item.m_channel)) << item.m_src;
        // Compares all the data including padding, both for refused calls and for those that
        // return true without copying.
        EXPECT_EQ(Bytes(destination->getDataSize(), 0xEE), firstBytes(destination, destination->getDataSize()))
            << item.m_src;
        if (item.m_message != nullptr) {
            // One setup serves the whole loop, so earlier messages may still be in the log. A row
            // proves something only because its message is not contained in that of an earlier
            // row: "pixel:4" does not occur in "pixel:64".
            EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_message;
        }
        source->release();
        destination->release();
    }
    Image* source = imageOf(VEK_PIXEL_FORMAT_RGBA_32, 1, 1, Bytes(), 0);
    EXPECT_FALSE(source->getChannel(nullptr, 0));
    source->release();
}

TEST(ImageGetChannel, CommonArea)
{
    PictureSetup setup;
    // A 10x3 source and a 6x4 destination share 6x3 pixels: the width is limited by one image and
    // the height by the other.
    Image* source = imageOf(VEK_PIXEL_FORMAT_RGB_24, 10, 3, Bytes(), 7);
    Image* destination = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 6, 4, Bytes(), 0xEE);
    EXPECT_TRUE(source->getChannel(destination, 1));
    const unsigned char* bytes = static_cast<const unsigned char*>(destination->getData());
    const uint32_t pitch = destination->getPitch();
    EXPECT_EQ(Bytes(6, 7), Bytes(bytes, bytes + 6));
    // The first byte behind the six pixels of row 0, which would change if the source width of 10
    // were used.
    EXPECT_EQ(0xEE, bytes[6]);
    // Row 2 is the last row both images have. Rows are found through the pitch, since they are
    // longer than their six pixels.
    EXPECT_EQ(Bytes(6, 7), Bytes(bytes + 2 * pitch, bytes + 2 * pitch + 6));
    // Row 3 exists only in the destination and keeps its fill.
    EXPECT_EQ(Bytes(6, 0xEE), Bytes(bytes + 3 * pitch, bytes + 3 * pitch + 6));

    // No common row: true without looking at the channel; rows of width 0: the channel still counts.
    Image* flat = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 6, 0, Bytes(), 0);
    EXPECT_TRUE(source->getChannel(flat, 9));
    Image* thin = imageOf(VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 3, Bytes(), 0);
    // Three rows are shared here, so the channel is checked although the rows hold no pixels, and
    // 9 is too high for RGB_24.
    EXPECT_FALSE(source->getChannel(thin, 9));
    source->release();
    destination->release();
    flat->release();
    thin->release();
}

}  // namespace test_image_get_channel
