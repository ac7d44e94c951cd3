// The window icon on a real X server: "_NET_WM_ICON" read back with Xlib;
// nothing on windows of other kinds or without the file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "game/loaders/quorvantis_window_icon.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/vek_test_game_x_server.h"
#include "game/vek_test_game_setup.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_system/display/vek_test_system_doubles.h"
#include "vek_system/x11/vek_test_x11_setup.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace test_window_icon {

namespace {

// The icon elements of a window (32-bit values; Xlib hands them out in
// longs, sign-extended), or none.
std::vector<unsigned long> iconOf(Display* p_display, ::Window p_window, int& p_format)
{
    Atom type = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    p_format = 0;
    std::vector<unsigned long> elements;
    if (XGetWindowProperty(p_display, p_window, XInternAtom(p_display, "_NET_WM_ICON", False), 0, LONG_MAX, False,
                           XA_CARDINAL, &type, &p_format, &count, &after, &data) == Success &&
        data != nullptr) {
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            elements.push_back(values[i] & 0xFFFFFFFFul);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return elements;
}

// A window double over a plain X window, reporting the kind a test sets.
class ForeignWindow : public vek_test::TestWindow {
public:
    uint32_t getSystemDisplayType() override { return m_kind; }
    uintptr_t getOSWindow() override { return m_window; }
    uintptr_t getOSDisplay() const override { return reinterpret_cast<uintptr_t>(m_display); }

    uint32_t m_kind = 3;
    ::Window m_window = 0;
    Display* m_display = nullptr;
};

// The picture's upper half and lower half, as R, G, B, A and as icon
// elements (A, R, G, B).
constexpr uint32_t kTop = 0x336699CC;
constexpr uint32_t kBottom = 0xAA5511FF;
constexpr unsigned long kTopElement = 0xCC336699ul;
constexpr unsigned long kBottomElement = 0xFFAA5511ul;

}  // namespace

TEST(WindowIconTest, SetsThreeSizesOnAnX11Window)
{
    vek_test::X11Setup setup(vek_test::gameXDisplayName());
    if (!setup.hasServer()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    setup->m_pictureInitialize = &vek::pictureInitialize;
    ASSERT_EQ(setup->pictureInitialize(), 1);
    vek_test::TemporaryDirectory directory;
    setup->m_executableDirectory = vek::String(directory.directory().c_str());
    ASSERT_TRUE(vek_test::writePng(directory.file("Quorvantis.png"), 48, 48, [](uint32_t, uint32_t p_y) { return p_y < 24 ? kTop : kBottom; }));
    ASSERT_TRUE(setup.startDisplay());
    ASSERT_TRUE(setup.startWindow());

    quorvantis::setWindowIcon(setup.m_window);
    int format = 0;
    const std::vector<unsigned long> icon =
        iconOf(setup.m_peer, static_cast<::Window>(setup.m_window->getOSWindow()), format);
    ASSERT_EQ(icon.size(), 21510u);
    EXPECT_EQ(format, 32);
    size_t at = 0;
    for (unsigned long size : {32ul, 64ul, 128ul}) {
        EXPECT_EQ(icon[at], size);
        EXPECT_EQ(icon[at + 1], size);
        // Row by row from the top left.
        EXPECT_EQ(icon[at + 2], kTopElement) << size;
        EXPECT_EQ(icon[at + 2 + size - 1], kTopElement) << size;
        EXPECT_EQ(icon[at + 2 + size * size - 1], kBottomElement) << size;
        at += 2 + size * size;
    }

    // Another kind of window, or no icon file: no property.
    const ::Window plain = XCreateSimpleWindow(setup.m_peer, DefaultRootWindow(setup.m_peer), 0, 0, 10, 10, 0, 0, 0);
    ForeignWindow* foreign = new ForeignWindow();
    foreign->m_window = plain;
    foreign->m_display = setup.m_peer;
    quorvantis::setWindowIcon(foreign);
    EXPECT_TRUE(iconOf(setup.m_peer, plain, format).empty());
    foreign->m_kind = 2;
    std::remove(directory.file("Quorvantis.png").c_str());
    quorvantis::setWindowIcon(foreign);
    EXPECT_TRUE(iconOf(setup.m_peer, plain, format).empty());
    foreign->release();
    XDestroyWindow(setup.m_peer, plain);
    EXPECT_EQ(setup.countInLog("Quorvantis"), 0u) << setup.logText();
}

}  // namespace test_window_icon
