// Setting one channel to a value: packed slots (scaled to their width and
// confined to their bits), samples, layouts that do not apply, refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_set_channel_value {

using namespace vek;
using namespace vek_test;

namespace {

typedef std::vector<unsigned char> Bytes;

// The bytes come in the order of the host, so they fit the little-endian float cases on a
// little-endian machine.
Bytes floatBytes(float p_value)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &p_value, 4);
    return bytes;
}

}  // namespace

// Each case fills a 3 by 2 image with 0x11, sets one channel and compares all six pixels, so a
// loop that misses a row or a column fails.
TEST(ImageSetChannelValue, ChannelsOfEveryPixel)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        uint32_t m_channel;
        float m_value;
        Bytes m_expected;  // the first pixel, all others the same
    };
    // The background byte is neither 0 nor 255, so cleared and saturated bytes both stand out
    // against it.
    const unsigned char o = 0x11;
    const Bytes quarter = floatBytes(0.25f);
    const Bytes one = floatBytes(1.0f);
    // The value is scaled by the largest number of the slot and cut, not rounded: 0.5 * 255 =
    // 127.5 gives 127, and 0.5 * 65535 gives 0x7FFF. For 565 the word 0x1111 keeps its lower 11
    // bits, 0x0111, and red 31 << 11 = 0xF800 makes it 0xF911. The value 2.0 shows the masking: 2
    // * 15 = 30 is 0x1E, of which a 4-bit slot keeps 0xE, so 0x1111 becomes 0x111E and the
    // neighbours stay.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, 0, 0.5f, {127, o, o, o}},
        {VEK_PIXEL_FORMAT_RGBA_32, 3, 1.0f, {o, o, o, 255}},
        {VEK_PIXEL_FORMAT_ARGB_32, 3, 1.0f, {255, o, o, o}},
        {VEK_PIXEL_FORMAT_ABGR_32, 0, 1.0f, {o, o, o, 255}},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 1.0f, {255}},
        {VEK_PIXEL_FORMAT_RGB_24, 2, 1.0f, {o, o, 255}},
        {VEK_PIXEL_FORMAT_BGR_24, 2, 1.0f, {255, o, o}},
        {VEK_PIXEL_FORMAT_RGB_48_LE, 0, 0.5f, {0xFF, 0x7F, o, o, o, o}},
        {VEK_PIXEL_FORMAT_RGB_48_BE, 0, 0.5f, {0x7F, 0xFF, o, o, o, o}},
        {VEK_PIXEL_FORMAT_RGBA_64_LE, 3, 1.0f, {o, o, o, o, o, o, 0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_ARGB_64_LE, 3, 1.0f, {0xFF, 0xFF, o, o, o, o, o, o}},
        {VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT, 1, 0.25f,
         {o, o, o, o, quarter[0], quarter[1], quarter[2], quarter[3], o, o, o, o, o, o, o, o}},
        {VEK_PIXEL_FORMAT_ARGB_128_LE_FLOAT, 3, 1.0f,
         {one[0], one[1], one[2], one[3], o, o, o, o, o, o, o, o, o, o, o, o}},
        // Narrow and wide slots take the value at their own width, inside their bits.
        {VEK_PIXEL_FORMAT_RGB_565_16_LE, 0, 1.0f, {0x11, 0xF9}},
        {VEK_PIXEL_FORMAT_RGBA_4444_16_LE, 3, 2.0f, {0x1E, 0x11}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 0, 1.0f, {0xFF, 0xFF}},
        {VEK_PIXEL_FORMAT_LUMINANCE_16_BE, 0, 0.5f, {0x7F, 0xFF}},
        // Unchanged, true.
        {VEK_PIXEL_FORMAT_LUMINANCE_24, 0, 1.0f, {o, o, o}},
        {VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_48_LE, 0, 1.0f, {o, o, o, o, o, o}},
        {VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT, 0, 1.0f, {o, o, o, o, o, o, o, o}},
        {VEK_PIXEL_FORMAT_RGBX_32, 3, 1.0f, {o, o, o, o}},
    };
    for (const Case& item : cases) {
        Image* image = new Image();
        image->init(3, 2, 0, item.m_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        std::memset(const_cast<void*>(image->getData()), o, image->getDataSize());
        // Layouts the call does not apply to, such as half floats or the X of RGBX, still return
        // true; only their unchanged bytes tell them apart.
        EXPECT_TRUE(image->setChannelValue(item.m_value, item.m_channel)) << item.m_format;
        const unsigned char* bytes = static_cast<const unsigned char*>(image->getData());
        const size_t size = item.m_expected.size();
        for (uint32_t row = 0; row < 2; ++row) {
            for (uint32_t column = 0; column < 3; ++column) {
                // Rows are stepped by the pitch and pixels by the length of the expected bytes,
                // which must therefore be one whole pixel.
                const unsigned char* pixel = bytes + row * image->getPitch() + column * size;
                EXPECT_EQ(item.m_expected, Bytes(pixel, pixel + size)) << item.m_format << " " << column;
            }
        }
        // The byte after the third pixel is padding only if the pitch is wider than the pixels.
        // Without this condition the check could look at the next row.
        if (3 * size < image->getPitch()) {
            EXPECT_EQ(o, bytes[3 * size]) << item.m_format;  // past the row
        }
        image->release();
    }
}

// Covers the results the call can give without writing: false with a logged reason, and true for
// an image without rows.
TEST(ImageSetChannelValue, Refusals)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        uint32_t m_height;
        uint32_t m_channel;
        bool_t m_result;
        const char* m_message;
    };
    // The index is refused by the number of channels, and 4-bit pixels are refused even for
    // channel 0. In the last case the height is 0, and the call succeeds despite channel 9 because
    // there is nothing to set.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 2, 4, 0, "Unsupported channel index:4"},
        {VEK_PIXEL_FORMAT_RGB_24, 2, 3, 0, "Unsupported channel index:3"},
        {VEK_PIXEL_FORMAT_INDEX_4, 2, 0, 0, "Unsupported dst bits per pixel:4"},
        {VEK_PIXEL_FORMAT_RGBA_32, 0, 9, 1, nullptr},
    };
    for (const Case& item : cases) {
        Image* image = new Image();
        image->init(2, item.m_height, 0, item.m_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        std::memset(const_cast<void*>(image->getData()), 0x22, image->getDataSize());
        // The value 1.0 would store 255 in an 8-bit sample, so a write before the refusal would
        // show against the fill of 0x22.
        EXPECT_EQ(item.m_result, image->setChannelValue(1.0f, item.m_channel)) << item.m_format;
        const unsigned char* bytes = static_cast<const unsigned char*>(image->getData());
        EXPECT_EQ(Bytes(image->getDataSize(), 0x22), Bytes(bytes, bytes + image->getDataSize()));
        // A null message marks the case that succeeds, for which no log text is expected.
        if (item.m_message != nullptr) {
            EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_message;
        }
        image->release();
    }
}

}  // namespace test_image_set_channel_value
