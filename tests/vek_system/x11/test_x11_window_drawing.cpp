// Image drawing and pointer cursors of a started X11 window, read back
// from the server on a second connection.
#include <gtest/gtest.h>

#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_x11_window_drawing {

using namespace vek;
using namespace vek_test;

namespace {

// The caller owns the image and gives it up with release().
IImage* makeImage(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format)
{
    IImage* image = vek_createObject<IImage>();
    EXPECT_NE(nullptr, image);
    image->init(p_width, p_height, 0, p_format, static_cast<ColorSpaceEnum>(1), static_cast<PixelFormatEnum>(0), 0);
    return image;
}

// B, G, R, A bytes that differ per pixel.
void fillPattern(IImage* p_image, uint8_t p_alpha)
{
    // getData() returns a const pointer, so the const is cast away to write the pixels in place.
    // Four bytes per pixel are assumed, so only 32-bit formats may be passed.
    uint8_t* row = static_cast<uint8_t*>(const_cast<void*>(p_image->getData()));
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        for (uint32_t x = 0; x < p_image->getWidth(); ++x) {
            // The casts keep the low eight bits: at x 36 and y 22 the red value 58 * 5 = 290 is
            // stored as 34.
            row[x * 4 + 0] = static_cast<uint8_t>(x * 7);
            row[x * 4 + 1] = static_cast<uint8_t>(y * 11);
            row[x * 4 + 2] = static_cast<uint8_t>((x + y) * 5);
            row[x * 4 + 3] = p_alpha;
        }
        // Rows are pitch bytes apart, which may be more than width * 4.
        row += p_image->getPitch();
    }
}

}  // namespace

// Until something is drawn into it, a started window shows black: the
// background the server paints when it maps the window (no white flash
// before a graphics device's first frame).
TEST(X11WindowDrawing, AWindowNotDrawnIntoIsBlack)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    XWindowAttributes attributes = {};
    const ::Window window = static_cast<::Window>(setup.m_window->getOSWindow());
    ASSERT_NE(0, XGetWindowAttributes(setup.m_peer, window, &attributes));
    // The server refuses to read a window that is not viewable or that reaches outside the screen,
    // so the window must be mapped and entirely on it.
    XImage* shot = XGetImage(setup.m_peer, window, 0, 0, static_cast<unsigned int>(attributes.width),
                             static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, shot);
    int lit = 0;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            // The mask keeps the 24 colour bits, as the bits above them say nothing about the
            // colour.
            lit += (XGetPixel(shot, x, y) & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    XDestroyImage(shot);
    EXPECT_EQ(0, lit) << attributes.width << " x " << attributes.height;
}

TEST(X11WindowDrawing, DrawnPixelsEqualTheImage)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IImage* image = makeImage(37, 23, VEK_PIXEL_FORMAT_BGRA_32);
    fillPattern(image, 0xFF);
    ASSERT_TRUE(setup.m_window->drawImage(image));
    // The window draws on its own connection and the test reads on another, between which the
    // server promises no order. The pump gives the drawing time to get there.
    setup.pump(20);
    XImage* shot = XGetImage(setup.m_peer, static_cast<::Window>(setup.m_window->getOSWindow()), 0, 0, 37, 23,
                             AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, shot);
    const uint8_t* row = static_cast<const uint8_t*>(image->getData());
    for (uint32_t y = 0; y < 23; ++y) {
        for (uint32_t x = 0; x < 37; ++x) {
            // The bytes lie in the order B, G, R and the pixel value is 0xRRGGBB. At x 1, y 2 the
            // pattern holds 7, 22 and 15, which gives 0x0F1607. Alpha is left out on both sides.
            const unsigned long expected = (unsigned long)row[x * 4 + 2] << 16 | (unsigned long)row[x * 4 + 1] << 8 |
                                           row[x * 4 + 0];
            ASSERT_EQ(expected, XGetPixel(shot, static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF)
                << x << "," << y;
        }
        row += image->getPitch();
    }
    XDestroyImage(shot);
    image->release();
}

TEST(X11WindowDrawing, RefusesImagesItCannotPut)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    // Three bytes per pixel: the format itself is refused, whatever the size.
    IImage* rgb = makeImage(8, 8, VEK_PIXEL_FORMAT_RGB_24);
    EXPECT_FALSE(setup.m_window->drawImage(rgb));
    rgb->release();
    // A pitch shorter than a row of width x 4 bytes.
    static uint8_t s_data[16 * 4 * 4] = {};
    IImage* bound = vek_createObject<IImage>();
    // 16 pixels of 4 bytes need 64 bytes a row, but the pitch says 16. The buffer has 256 bytes,
    // enough for four full rows, so even a draw that ignored the pitch would read inside it.
    bound->bindFixedSizeData(s_data, 16, 4, 16, VEK_PIXEL_FORMAT_BGRA_32, static_cast<ColorSpaceEnum>(1),
                             static_cast<PixelFormatEnum>(0), 0);
    EXPECT_FALSE(setup.m_window->drawImage(bound));
    bound->release();
    EXPECT_FALSE(setup.m_window->drawImage(nullptr));
    // Created but never given a size or data, unlike the null pointer above.
    IImage* empty = vek_createObject<IImage>();
    EXPECT_FALSE(setup.m_window->drawImage(empty));
    empty->release();
    const std::string log = setup.logText();
    // Only the message for the null image is looked for; the other refusals are checked by their
    // return value.
    EXPECT_NE(std::string::npos, log.find("Cannot draw NULL image")) << log;
}

TEST(X11WindowDrawing, ColorAndMonochromeCursorsReadBack)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    // XFixes returns the cursor the server shows at that moment, so the pointer has to be over the
    // window for its cursor to be the one read back.
    setup.pointerAt(60, 60);
    IImage* color = makeImage(8, 6, VEK_PIXEL_FORMAT_BGRA_32);
    fillPattern(color, 0xFF);
    struct Case {
        double m_scale;
        uint32_t m_width, m_height;
        int m_hotX, m_hotY;
    };
    // The scale applies to the hot spot as well as to the size: at 2.0 the 8 x 6 image becomes 16
    // x 12 and (3, 4) becomes (6, 8).
    const Case cases[] = {{1.0, 8, 6, 3, 4}, {2.0, 16, 12, 6, 8}};
    for (const Case& item : cases) {
        ASSERT_TRUE(window->setPointerCursor(color, nullptr, nullptr, Vector2<int32_t>(3, 4),
                                             VEK_POINTER_CURSOR_TYPE_COLOR, item.m_scale, 0));
        XSync(setup.m_peer, False);
        XFixesCursorImage* shown = XFixesGetCursorImage(setup.m_peer);
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(item.m_width, shown->width);
        EXPECT_EQ(item.m_height, shown->height);
        EXPECT_EQ(item.m_hotX, shown->xhot);
        EXPECT_EQ(item.m_hotY, shown->yhot);
        // Compared only unscaled, where the first cursor pixel is the first image pixel. The
        // pattern is 0 in all three colours there, so opaque black, 0xFF000000, is expected.
        if (item.m_scale == 1.0) {
            const uint8_t* bytes = static_cast<const uint8_t*>(color->getData());
            const unsigned long first = 0xFF000000ul | (unsigned long)bytes[2] << 16 | (unsigned long)bytes[1] << 8 |
                                        bytes[0];
            // XFixes stores each 32-bit pixel in an unsigned long, which may be 64 bits wide; the
            // mask drops the upper half.
            EXPECT_EQ(first, shown->pixels[0] & 0xFFFFFFFFul);
        }
        XFree(shown);
    }
    color->release();

    // Monochrome: black shape with a white outline, from a 6x6 XOR mask.
    IImage* andMask = makeImage(6, 6, static_cast<PixelFormatEnum>(53));
    IImage* xorMask = makeImage(6, 6, static_cast<PixelFormatEnum>(53));
    // With every mask pixel set, the shape covers the full 6 x 6, so the outline and the
    // transparent corners come from the conversion and not from the mask.
    xorMask->clearWithColor(ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f));
    for (double scale : {1.0, 2.0}) {
        ASSERT_TRUE(window->setPointerCursor(nullptr, andMask, xorMask, Vector2<int32_t>(1, 2),
                                             VEK_POINTER_CURSOR_TYPE_MONOCHROME, scale, 0));
        XSync(setup.m_peer, False);
        XFixesCursorImage* shown = XFixesGetCursorImage(setup.m_peer);
        ASSERT_NE(nullptr, shown);
        // 6 and then 12 pixels, with the hot spot at x 1 and then 2.
        EXPECT_EQ(static_cast<unsigned short>(6 * scale), shown->width);
        EXPECT_EQ(static_cast<int>(1 * scale), shown->xhot);
        if (scale == 1.0) {
            // The centre is black and opaque, the corner transparent.
            EXPECT_EQ(0xFF000000ul, shown->pixels[2 * 6 + 2] & 0xFFFFFFFFul);
            // Pixels are indexed by y * width + x, so 0 is the top left corner and 5 * 6 + 5 = 35
            // the bottom right one. The index 2 * 6 + 2 above is the pixel at (2, 2).
            EXPECT_EQ(0u, shown->pixels[0] & 0xFFFFFFFFul);
            EXPECT_EQ(0u, shown->pixels[5 * 6 + 5] & 0xFFFFFFFFul);
        }
        XFree(shown);
    }
    // A 2x2 AND mask: nothing happens, true.
    IImage* tiny = makeImage(2, 2, static_cast<PixelFormatEnum>(53));
    EXPECT_TRUE(window->setPointerCursor(nullptr, tiny, xorMask, Vector2<int32_t>(0, 0),
                                         VEK_POINTER_CURSOR_TYPE_MONOCHROME, 1.0, 0));
    // A monochrome cursor needs its AND mask and a colour cursor its image; without them the call
    // is refused.
    EXPECT_FALSE(window->setPointerCursor(nullptr, nullptr, xorMask, Vector2<int32_t>(0, 0),
                                          VEK_POINTER_CURSOR_TYPE_MONOCHROME, 1.0, 0));
    EXPECT_FALSE(window->setPointerCursor(nullptr, nullptr, nullptr, Vector2<int32_t>(0, 0),
                                          VEK_POINTER_CURSOR_TYPE_COLOR, 1.0, 0));
    tiny->release();
    andMask->release();
    xorMask->release();

    // A temporary system cursor, then hide and show: the kept cursor is back.
    XFixesCursorImage* kept = XFixesGetCursorImage(setup.m_peer);
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_TEXT, 1));
    window->showPointerCursor(0);
    window->showPointerCursor(1);
    XSync(setup.m_peer, False);
    XFixesCursorImage* again = XFixesGetCursorImage(setup.m_peer);
    ASSERT_NE(nullptr, again);
    // Width and hot spot stand in for the whole cursor here; the pixels are not compared.
    EXPECT_EQ(kept->width, again->width);
    EXPECT_EQ(kept->xhot, again->xhot);
    XFree(kept);
    XFree(again);
}

}  // namespace test_x11_window_drawing
