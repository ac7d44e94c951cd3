// The pixel formats of the Xlib screen capture: the format taken for each
// XImage layout, and frames of servers of depth 24, 16 and 8 compared pixel
// for pixel with the pattern on the screen and with `xwd -root`.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/system/vek_i_screen_data.h"
#include "vek_system/x11/vek_test_xlib_capture.h"
#include "vek_system/x11/vek_xlib_screen_capture.h"

namespace test_xlib_screen_capture_formats {

using namespace vek;
using namespace vek_test;

namespace {

constexpr unsigned int kWidth = 200;
constexpr unsigned int kHeight = 120;

// The lowest set bit and the largest value of a channel mask.
uint32_t shiftOf(unsigned long p_mask)
{
    uint32_t shift = 0;
    while (p_mask != 0 && (p_mask & 1) == 0) {
        p_mask >>= 1;
        ++shift;
    }
    return shift;
}

uint32_t maximumOf(unsigned long p_mask)
{
    return static_cast<uint32_t>(p_mask >> shiftOf(p_mask));
}

// The pixels of a screen: for a true-colour visual the channels at their
// masks, with 8-bit values where the channel has 8 bits and only 0 or the
// largest value otherwise (so that every width converts exactly); for a
// palette visual the index. expected() is the B, G, R, A value of a frame.
class ScreenPixels {
public:
    explicit ScreenPixels(Display* p_display)
    {
        const Visual* visual = DefaultVisual(p_display, DefaultScreen(p_display));
        m_trueColor = visual->c_class == TrueColor;
        m_masks[0] = visual->red_mask;
        m_masks[1] = visual->green_mask;
        m_masks[2] = visual->blue_mask;
    }

    unsigned long pattern(int p_x, int p_y) const
    {
        if (!m_trueColor) {
            return static_cast<unsigned long>(p_x * 3 + p_y * 5) & 0xFF;
        }
        const uint32_t fine[3] = {uint32_t(p_x * 7) & 0xFF, uint32_t(p_y * 11) & 0xFF, uint32_t(p_x + p_y) * 5 & 0xFF};
        const uint32_t coarse[3] = {uint32_t(p_x >> 2) & 1, uint32_t(p_y >> 2) & 1, uint32_t(p_x + p_y) >> 3 & 1};
        unsigned long pixel = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t maximum = maximumOf(m_masks[channel]);
            const uint32_t value = maximum == 0xFF ? fine[channel] : coarse[channel] * maximum;
            pixel |= static_cast<unsigned long>(value) << shiftOf(m_masks[channel]);
        }
        return pixel;
    }

    uint32_t expected(unsigned long p_pixel) const
    {
        if (!m_trueColor) {
            return 0xFF000000u | uint32_t(p_pixel) << 16 | uint32_t(p_pixel) << 8 | uint32_t(p_pixel);
        }
        uint32_t channels[3];
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t maximum = maximumOf(m_masks[channel]);
            channels[channel] = uint32_t((p_pixel & m_masks[channel]) >> shiftOf(m_masks[channel])) * 255 / maximum;
        }
        return 0xFF000000u | channels[0] << 16 | channels[1] << 8 | channels[2];
    }

    bool m_trueColor;
    unsigned long m_masks[3];
};

struct DepthCase {
    const char* m_screen;
    int m_depth;
    int m_visualClass;
    uint32_t m_bitsPerPixel;
};

}  // namespace

TEST(XlibScreenCaptureFormats, TheFormatOfEachImageLayout)
{
    const struct {
        int m_bytes;
        unsigned long m_red;
        unsigned long m_blue;
        PixelFormatEnum m_format;
    } cases[] = {
        {1, 0, 0, VEK_PIXEL_FORMAT_LUMINANCE_8},
        {1, 0xE0, 0x03, VEK_PIXEL_FORMAT_LUMINANCE_8},
        // Red in the high bits of the word.
        {2, 0xF800, 0x1F, VEK_PIXEL_FORMAT_RGB_565_16_LE},
        {2, 0x1F, 0xF800, VEK_PIXEL_FORMAT_BGR_565_16_LE},
        // Red in the first byte in memory.
        {3, 0xFF, 0xFF0000, VEK_PIXEL_FORMAT_RGB_24},
        {3, 0xFF0000, 0xFF, VEK_PIXEL_FORMAT_BGR_24},
        {4, 0xFF, 0xFF0000, VEK_PIXEL_FORMAT_RGBA_32},
        {4, 0xFF0000, 0xFF, VEK_PIXEL_FORMAT_BGRA_32},
        {0, 0xFF0000, 0xFF, static_cast<PixelFormatEnum>(0)},
        {5, 0xFF0000, 0xFF, static_cast<PixelFormatEnum>(0)},
        {8, 0xFF, 0xFF0000, static_cast<PixelFormatEnum>(0)},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.m_format, vek_getXImagePixelFormat(row.m_bytes, row.m_red, row.m_blue))
            << row.m_bytes << " bytes, red 0x" << std::hex << row.m_red;
    }
}

// The frame equals the pattern in every pixel, as xwd's screenshot does.
TEST(XlibScreenCaptureFormats, FramesOfEachDepthEqualTheScreen)
{
    const DepthCase depths[] = {
        {"200x120x24", 24, TrueColor, 32},
        {"200x120x16", 16, TrueColor, 16},
        {"200x120x8", 8, PseudoColor, 8},
    };
    for (const DepthCase& depth : depths) {
        SCOPED_TRACE(depth.m_screen);
        PrivateXvfb server("96", depth.m_screen);
        CaptureSetup setup(server.name());
        VEK_REQUIRE_SCREEN_CAPTURE(setup);
        ASSERT_EQ(depth.m_depth, DefaultDepth(setup.m_peer, DefaultScreen(setup.m_peer)));
        const ScreenPixels pixels(setup.m_peer);
        PatternWindow window(setup.m_peer, 0, 0, kWidth, kHeight,
                             [&pixels](int p_x, int p_y) { return pixels.pattern(p_x, p_y); });
        XwdShot shot;
        ASSERT_TRUE(shot.take(server.name()));
        EXPECT_EQ(uint32_t(depth.m_visualClass), shot.m_visualClass);
        EXPECT_EQ(depth.m_bitsPerPixel, shot.m_bitsPerPixel);
        ASSERT_EQ(kWidth, shot.m_width);
        ASSERT_EQ(kHeight, shot.m_height);

        ASSERT_TRUE(setup.m_capture->initialize());
        IScreenData* frame = setup.capture();
        ASSERT_NE(nullptr, frame);
        const IImage* image = frame->getSystemMemory(0, 0);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
        ASSERT_EQ(kWidth, image->getWidth());
        ASSERT_EQ(kHeight, image->getHeight());
        int differences = 0;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const unsigned long pattern = pixels.pattern(int(x), int(y));
                const uint32_t captured = bgraAt(image, x, y);
                if (shot.pixel(x, y) != pattern || captured != pixels.expected(pattern)) {
                    if (++differences <= 3) {
                        ADD_FAILURE() << "at " << x << ", " << y << std::hex << ": pattern 0x" << pattern << ", xwd 0x"
                                      << shot.pixel(x, y) << ", frame 0x" << captured;
                    }
                }
            }
        }
        EXPECT_EQ(0, differences);
        frame->release();
    }
}

}  // namespace test_xlib_screen_capture_formats
