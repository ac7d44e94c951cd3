// The pointer delta of an X11 window at 96, 100 and 144 dpi (scales 1, about
// 1.04 and 1.5, the window's pixels 1, about 1.92 and 1.33 times its logical
// size): the pointer is held at the centre of the window's pixels, and the
// delta is its offset from there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_x11_window_pointer_hold {

using namespace vek;
using namespace vek_test;

TEST(X11WindowPointerHold, ThePointerIsHeldAtTheWindowsCentre)
{
    const struct {
        const char* m_dpi;
        double m_ratio;  // the ceiling of the scale over the scale
    } scalings[] = {{"96", 1.0}, {"100", 1.92}, {"144", 4.0 / 3.0}};
    // Logical units: the window's pixels are these times its ratio.
    const Rect<double> rects[] = {Rect<double>(20, 30, 200, 150), Rect<double>(100, 60, 400, 300),
                                  Rect<double>(7, 300, 333, 111)};
    for (const auto& scaling : scalings) {
        const char* dpi = scaling.m_dpi;
        // The pointer is the server's: one of its own.
        PrivateXvfb server(dpi);
        for (const Rect<double>& rect : rects) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, " << rect.width << " x " << rect.height << " at "
                                            << rect.x << ", " << rect.y);
            X11Setup setup(server.name());
            if (!setup.hasServer()) {
                GTEST_SKIP() << testXDisplaySkipReason();
            }
            ASSERT_TRUE(setup.startDisplay());
            ASSERT_TRUE(setup.startWindow(rect.x, rect.y, rect.width, rect.height));
            Display* peer = setup.m_peer;
            const X11Placement placed = x11PlacementOf(peer, ::Window(setup.m_window->getOSWindow()));
            const double ratio = setup.m_window->getDisplayScalingRatio();
            EXPECT_NEAR(scaling.m_ratio, ratio, 0.01);
            EXPECT_NEAR(rect.width * ratio, placed.m_width, 1.0);
            EXPECT_NEAR(rect.height * ratio, placed.m_height, 1.0);
            const int centreX = placed.m_x + placed.m_width / 2;
            const int centreY = placed.m_y + placed.m_height / 2;

            XTestFakeMotionEvent(peer, -1, placed.m_x + 5, placed.m_y + 7, CurrentTime);
            XSync(peer, False);
            Vector2<int32_t> delta(0, 0);
            ASSERT_EQ(1, setup.m_window->consumePointerDelta(delta));
            // Within the window's border of one pixel, which its rect
            // starts at.
            EXPECT_LE(std::abs(delta.x - (5 - placed.m_width / 2)), 1) << delta.x;
            EXPECT_LE(std::abs(delta.y - (7 - placed.m_height / 2)), 1) << delta.y;
            ::Window root = 0, child = 0;
            int x = 0, y = 0, windowX = 0, windowY = 0;
            unsigned int mask = 0;
            XQueryPointer(peer, DefaultRootWindow(peer), &root, &child, &x, &y, &windowX, &windowY, &mask);
            EXPECT_LE(std::abs(x - centreX), 1) << x << " for " << centreX;
            EXPECT_LE(std::abs(y - centreY), 1) << y << " for " << centreY;

            // Held there, the pointer gives no delta.
            ASSERT_EQ(1, setup.m_window->consumePointerDelta(delta));
            EXPECT_EQ(Vector2<int32_t>(0, 0), delta);
        }
    }
}

}  // namespace test_x11_window_pointer_hold
