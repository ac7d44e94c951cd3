// What the screen-capture tests share: a screen capture of an X11 display
// on a test server, an override-redirect window that shows a pattern of
// server pixels, the screen as `xwd -root` writes it, and the pixels and
// blocks of a captured frame.
//
//     vek_test::CaptureSetup setup(server.name());
//     vek_test::PatternWindow window(setup.m_peer, 0, 0, 960, 720);
//     vek::IScreenData* frame = setup.capture();
#ifndef VEK_TEST_XLIB_CAPTURE_H
#define VEK_TEST_XLIB_CAPTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_screen_capture.h"
#include "vek_system/x11/vek_test_x11_setup.h"

namespace vek_test {

// The system module and an X11 display started on the server p_name, with a
// capture of the display (not initialized) for the monitor "CRTC1".
class CaptureSetup : public X11Setup {
public:
    explicit CaptureSetup(const std::string& p_name) : X11Setup(p_name)
    {
        if (hasServer() && startDisplay()) {
            m_capture = m_display->createScreenCapture();
            m_capture->setMonitorName(vek::String("CRTC1"));
        }
    }
    ~CaptureSetup()
    {
        if (m_capture != nullptr) {
            m_capture->release();
        }
    }

    // A frame, with both flags checked against p_captured.
    vek::IScreenData* capture(bool p_captured = true)
    {
        bool_t refreshNeeded = 2;
        bool_t captured = 2;
        vek::IScreenData* frame = m_capture->captureScreenData(&refreshNeeded, &captured);
        EXPECT_EQ(p_captured ? 1 : 0, captured);
        EXPECT_EQ(p_captured, frame != nullptr);
        if (p_captured) {
            EXPECT_EQ(0, refreshNeeded);
        }
        m_refreshNeeded = refreshNeeded;
        return frame;
    }

    vek::IScreenCapture* m_capture = nullptr;
    bool_t m_refreshNeeded = 0;
};

#define VEK_REQUIRE_SCREEN_CAPTURE(p_setup)                     \
    if (!(p_setup).hasServer()) {                               \
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();     \
    }                                                           \
    ASSERT_NE(nullptr, (p_setup).m_capture)

// An override-redirect window at (p_x, p_y) that shows, pixel by pixel, the
// server pixel values of p_pixel(x, y) (window coordinates).
class PatternWindow {
public:
    using PixelFunction = std::function<unsigned long(int p_x, int p_y)>;

    PatternWindow(Display* p_display, int p_x, int p_y, unsigned int p_width, unsigned int p_height,
                  const PixelFunction& p_pixel)
        : m_display(p_display)
    {
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = True;
        attributes.background_pixel = 0;
        m_window = XCreateWindow(p_display, DefaultRootWindow(p_display), p_x, p_y, p_width, p_height, 0,
                                 CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                 &attributes);
        XMapRaised(p_display, m_window);
        m_gc = XCreateGC(p_display, m_window, 0, nullptr);
        draw(0, 0, p_width, p_height, p_pixel);
    }
    ~PatternWindow()
    {
        XFreeGC(m_display, m_gc);
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
    }
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

    // Puts p_pixel's values into a rectangle of the window; done when it returns.
    void draw(int p_x, int p_y, unsigned int p_width, unsigned int p_height, const PixelFunction& p_pixel)
    {
        const int screen = DefaultScreen(m_display);
        XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen),
                                     ZPixmap, 0, nullptr, p_width, p_height, 32, 0);
        image->data = static_cast<char*>(std::calloc(size_t(image->bytes_per_line) * p_height, 1));
        for (unsigned int y = 0; y < p_height; ++y) {
            for (unsigned int x = 0; x < p_width; ++x) {
                XPutPixel(image, static_cast<int>(x), static_cast<int>(y),
                          p_pixel(p_x + static_cast<int>(x), p_y + static_cast<int>(y)));
            }
        }
        XPutImage(m_display, m_window, m_gc, image, 0, 0, p_x, p_y, p_width, p_height);
        XDestroyImage(image);
        XSync(m_display, False);
    }

private:
    Display* m_display;
    ::Window m_window;
    GC m_gc;
};

// The root window as `xwd -root` writes it: the header's sizes, masks and
// visual class, and the pixel values.
class XwdShot {
public:
    // False when xwd did not run or wrote no image.
    bool take(const std::string& p_displayName)
    {
        char path[] = "/tmp/vek_test_xwd_XXXXXX";
        const int descriptor = mkstemp(path);
        if (descriptor < 0) {
            return false;
        }
        close(descriptor);
        const std::string command =
            "xwd -root -silent -display " + p_displayName + " -out " + path + " 2>/dev/null";
        const int status = std::system(command.c_str());
        std::ifstream file(path, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        unlink(path);
        if (status != 0 || m_bytes.size() < kHeaderFields * 4) {
            return false;
        }
        m_width = field(4);
        m_height = field(5);
        m_byteOrder = field(7);
        m_bitsPerPixel = field(11);
        m_bytesPerLine = field(12);
        m_visualClass = field(13);
        m_redMask = field(14);
        m_greenMask = field(15);
        m_blueMask = field(16);
        m_dataOffset = size_t(field(0)) + size_t(field(19)) * kColorSize;
        return m_dataOffset + size_t(m_bytesPerLine) * m_height <= m_bytes.size();
    }

    uint32_t pixel(uint32_t p_x, uint32_t p_y) const
    {
        const uint32_t bytes = m_bitsPerPixel / 8;
        const size_t at = m_dataOffset + size_t(p_y) * m_bytesPerLine + size_t(p_x) * bytes;
        uint32_t value = 0;
        for (uint32_t index = 0; index < bytes; ++index) {
            const uint32_t byte = static_cast<unsigned char>(m_bytes[at + index]);
            value |= m_byteOrder == LSBFirst ? byte << (8 * index) : byte << (8 * (bytes - 1 - index));
        }
        return value;
    }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_byteOrder = 0;
    uint32_t m_bitsPerPixel = 0;
    uint32_t m_bytesPerLine = 0;
    uint32_t m_visualClass = 0;
    uint32_t m_redMask = 0;
    uint32_t m_greenMask = 0;
    uint32_t m_blueMask = 0;

private:
    static constexpr size_t kHeaderFields = 25;
    static constexpr size_t kColorSize = 12;

    // The header's 32-bit fields are stored most significant byte first.
    uint32_t field(size_t p_index) const
    {
        uint32_t value = 0;
        for (size_t index = 0; index < 4; ++index) {
            value = (value << 8) | static_cast<unsigned char>(m_bytes[p_index * 4 + index]);
        }
        return value;
    }

    std::vector<char> m_bytes;
    size_t m_dataOffset = 0;
};

// The B, G, R, A bytes of a pixel of a BGRA_32 image, as one value.
inline uint32_t bgraAt(const vek::IImage* p_image, uint32_t p_x, uint32_t p_y)
{
    const uint8_t* pixel =
        static_cast<const uint8_t*>(p_image->getData()) + size_t(p_y) * p_image->getPitch() + size_t(p_x) * 4;
    return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[3]) << 24;
}

// The diffmap's blocks, '1' changed, a row per "/".
inline std::string blocksOf(vek::IDiffmap* p_diffmap)
{
    EXPECT_EQ(32u, p_diffmap->getBlockWidth());
    EXPECT_EQ(32u, p_diffmap->getBlockHeight());
    std::string blocks;
    const uint8_t* data = p_diffmap->getData();
    for (uint32_t y = 0; y < p_diffmap->getVBlocks(); ++y) {
        for (uint32_t x = 0; x < p_diffmap->getHBlocks(); ++x) {
            blocks += data[y * p_diffmap->getHBlocks() + x] != 0 ? '1' : '0';
        }
        blocks += y + 1 < p_diffmap->getVBlocks() ? "/" : "";
    }
    return blocks;
}

// The captured lines of the level whose message is p_message.
inline size_t countLogged(int32_t p_level, const std::string& p_message)
{
    size_t count = 0;
    for (const LoggedLine& line : loggedLines()) {
        count += line.m_level == p_level && line.m_message == p_message && line.m_module == "system" ? 1 : 0;
    }
    return count;
}

}  // namespace vek_test

#endif
