// The drawn decoration: zones and buttons, button states and actions,
// cursors, moves and resizes by dragging with their notifications, and the
// pointer delta.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_system/display/vek_test_system_doubles.h"

namespace test_window_decoration {

using namespace vek;
using namespace vek_test;

// Drives a test window by calling its pointer handlers directly and compares the results with
// worked pixel positions. A press picks a zone or a button, motion updates highlights, cursors or
// a running drag, and release performs the action or ends the drag. The pointer position used by
// drags comes from the display double's m_pointer, not from the coordinates passed to the
// handlers, so drag tests set it before each step. The callbacks count redraws, resize
// notifications and close requests in these globals, which the DecoratedWindow constructor resets.
int g_exposed = 0;
int g_resized = 0;
int g_closeRequested = 0;

void onExpose(IWindow*)
{
    ++g_exposed;
}
void onResized(IWindow*)
{
    ++g_resized;
}
void onCloseRequest(IWindow*)
{
    ++g_closeRequested;
}

// An 800 x 600 window with its own decoration, default metrics, on a display.
struct DecoratedWindow : WindowOnDisplay {
    // The counters are globals shared by all tests in this file, so they are cleared per fixture.
    // A test that builds several fixtures therefore starts counting from 0 again in each block or
    // loop pass.
    DecoratedWindow()
    {
        g_exposed = 0;
        g_resized = 0;
        g_closeRequested = 0;
        m_window->decorate(800, 600);
        m_window->setExposeCallback(&onExpose);
        m_window->setResizedCallback(&onResized);
        m_window->setCloseRequestCallback(&onCloseRequest);
    }
};

// The actual rectangle comes first here, while the gtest macros inside get the expected value
// first. A failure is reported at these lines rather than at the caller's.
void expectRect(const Rect<double>& p_rect, const Rect<double>& p_expected)
{
    EXPECT_DOUBLE_EQ(p_expected.x, p_rect.x);
    EXPECT_DOUBLE_EQ(p_expected.y, p_rect.y);
    EXPECT_DOUBLE_EQ(p_expected.width, p_rect.width);
    EXPECT_DOUBLE_EQ(p_expected.height, p_rect.height);
}

// The cases sit on both sides of each boundary. On 800 x 600 with margin 6 the right edge begins
// at 800 - 6 = 794 and the bottom edge at 600 - 6 = 594, so x 793 is still inside and 794 is on
// the edge. Points outside the window, such as (-1, 300) or (900, 900), count as the nearest edge
// or corner.
TEST(WindowDecoration, Zones)
{
    // Declared before any window, so it is destroyed after them.
    CoreSetup setup(true);
    struct Case {
        int32_t m_x;
        int32_t m_y;
        uint32_t m_zone;
    };
    // Margin 6, title bar up to y 32, on 800 x 600.
    const Case cases[] = {
        {0, 0, VEK_DECORATION_ZONE_TOP_LEFT},       {5, 5, VEK_DECORATION_ZONE_TOP_LEFT},
        {5, 6, VEK_DECORATION_ZONE_LEFT},           {-1, 300, VEK_DECORATION_ZONE_LEFT},
        {5, 593, VEK_DECORATION_ZONE_LEFT},         {5, 594, VEK_DECORATION_ZONE_BOTTOM_LEFT},
        {6, 0, VEK_DECORATION_ZONE_TOP},            {793, 5, VEK_DECORATION_ZONE_TOP},
        {6, 6, VEK_DECORATION_ZONE_TITLE_BAR},      {793, 31, VEK_DECORATION_ZONE_TITLE_BAR},
        {6, 32, VEK_DECORATION_ZONE_NONE},          {400, 300, VEK_DECORATION_ZONE_NONE},
        {400, 594, VEK_DECORATION_ZONE_BOTTOM},     {794, 5, VEK_DECORATION_ZONE_TOP_RIGHT},
        {794, 6, VEK_DECORATION_ZONE_RIGHT},        {794, 593, VEK_DECORATION_ZONE_RIGHT},
        {794, 594, VEK_DECORATION_ZONE_BOTTOM_RIGHT}, {900, 900, VEK_DECORATION_ZONE_BOTTOM_RIGHT},
    };
    DecoratedWindow bound;
    Window* window = bound.m_window;
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_zone, window->getDecorationZone(item.m_x, item.m_y)) << item.m_x << "," << item.m_y;
    }

    // Decoration scaling 2: margin 12, title bar up to 64 (with an inner border of 1: 65).
    bound.m_window->m_decorationScaling = 2.0;
    // With the scaling at 2, (11, 11) is still inside the 12 pixel margin, and y 63 is the last
    // row of the title bar.
    EXPECT_EQ(VEK_DECORATION_ZONE_TOP_LEFT, window->getDecorationZone(11, 11));
    EXPECT_EQ(VEK_DECORATION_ZONE_TITLE_BAR, window->getDecorationZone(12, 63));
    EXPECT_EQ(VEK_DECORATION_ZONE_NONE, window->getDecorationZone(12, 64));
    window->setInnerBorderWidth(1);
    // The inner border is added without being scaled: 64 + 1 = 65, so row 64 now belongs to the
    // title bar.
    EXPECT_EQ(VEK_DECORATION_ZONE_TITLE_BAR, window->getDecorationZone(12, 64));
    bound.m_window->m_decorationScaling = 1.0;
    window->setInnerBorderWidth(0);

    // Display ratio 2: the window is 1600 x 1200 pixels.
    bound.m_window->m_scalingRatio = 2.0;
    // The ratio enlarges the window but not the margin: the right edge begins at 1600 - 6 = 1594,
    // not at 1600 - 12.
    EXPECT_EQ(VEK_DECORATION_ZONE_TITLE_BAR, window->getDecorationZone(1593, 10));
    EXPECT_EQ(VEK_DECORATION_ZONE_RIGHT, window->getDecorationZone(1594, 10));
    bound.m_window->m_scalingRatio = 1.0;

    // A window narrower than two margins: left of the margin is the left edge.
    window->m_rect.width = 10;
    // At width 10 the two margins overlap: x 5 is below 6 and also at or past 10 - 6 = 4. The left
    // edge wins, so the order of the two checks matters.
    EXPECT_EQ(VEK_DECORATION_ZONE_LEFT, window->getDecorationZone(5, 300));
    EXPECT_EQ(VEK_DECORATION_ZONE_RIGHT, window->getDecorationZone(7, 300));
    window->m_rect.width = 800;

    // Maximized: no edges, only the title bar.
    window->m_maximized = 1;
    EXPECT_EQ(VEK_DECORATION_ZONE_TITLE_BAR, window->getDecorationZone(0, 0));
    EXPECT_EQ(VEK_DECORATION_ZONE_TITLE_BAR, window->getDecorationZone(799, 31));
    EXPECT_EQ(VEK_DECORATION_ZONE_NONE, window->getDecorationZone(0, 32));
    window->m_maximized = 0;

    // Off without the window's own decoration, or without any.
    window->m_customDecoration = 0;
    // (0, 0) would be the top left corner and x 760 the close button if the decoration were on.
    // The handlers return 0 here, which leaves the events to the application.
    EXPECT_EQ(VEK_DECORATION_ZONE_NONE, window->getDecorationZone(0, 0));
    EXPECT_EQ(0u, window->getDecorationButton(760));
    EXPECT_EQ(0, window->handleDecorationButtonPress(1, 0, 0, 0, 0));
    EXPECT_EQ(0, window->handleDecorationPointerMotion(0, 0, 0, 0, 0));
    EXPECT_EQ(0, window->handleDecorationButtonRelease(1, 0, 0, 0, 0));
    window->m_customDecoration = 1;
    window->m_decorated = 0;
    // Both flags are needed: m_customDecoration is set again, yet clearing m_decorated alone
    // removes the title bar zone.
    EXPECT_EQ(VEK_DECORATION_ZONE_NONE, window->getDecorationZone(400, 10));
}

// Buttons are numbered from the left: 1 minimize, 2 maximize, 3 close. They are 46 pixels wide and
// end one pixel before the right edge, so at scaling 1 close covers 799 - 46 = 753 to 798. At
// scaling 2 the width doubles to 92 but the one pixel gap does not: minimize begins at 799 - 3 *
// 92 = 523.
TEST(WindowDecoration, Buttons)
{
    CoreSetup setup(true);
    struct Case {
        double m_scaling;
        int32_t m_x;
        uint32_t m_button;
    };
    const Case cases[] = {
        {1.0, 660, 0}, {1.0, 661, 1}, {1.0, 706, 1}, {1.0, 707, 2}, {1.0, 752, 2},
        {1.0, 753, 3}, {1.0, 798, 3}, {1.0, 799, 0}, {2.0, 522, 0}, {2.0, 523, 1},
        {2.0, 706, 2}, {2.0, 707, 3}, {2.0, 798, 3}, {2.0, 799, 0},
    };
    DecoratedWindow bound;
    for (const Case& item : cases) {
        bound.m_window->m_decorationScaling = item.m_scaling;
        EXPECT_EQ(item.m_button, bound.m_window->getDecorationButton(item.m_x))
            << item.m_x << " at scaling " << item.m_scaling;
    }
}

// A button acts on release, and only if the release lands on the button that was pressed. The
// states seen here are 0 for idle, 1 for hovered and 2 for pressed, and a redraw is requested when
// a state changes.
TEST(WindowDecoration, ButtonPressAndRelease)
{
    CoreSetup setup(true);
    {
        // Pressed on close, moved off, released elsewhere: no close request.
        DecoratedWindow bound;
        TestWindow* window = bound.m_window;
        EXPECT_EQ(1, window->handleDecorationButtonPress(1, 0, 0, 760, 10));
        EXPECT_EQ(2u, window->getWindowReserved()->getCloseButtonState());
        EXPECT_EQ(1, g_exposed);
        EXPECT_EQ(1, window->handleDecorationPointerMotion(1, 0, 0, 760, 12));
        // Moving within the pressed button changes no state, so the redraw count stays at 1.
        EXPECT_EQ(1, g_exposed);
        EXPECT_EQ(1, window->handleDecorationPointerMotion(1, 0, 0, 400, 10));
        EXPECT_EQ(0u, window->m_closeButtonState);
        EXPECT_EQ(2, g_exposed);
        // Held over the client area, the motion is the application's again.
        EXPECT_EQ(0, window->handleDecorationPointerMotion(1, 0, 0, 400, 300));
        // The release is still handled by the decoration, because the press began there, but the
        // pointer is no longer on the close button.
        EXPECT_EQ(1, window->handleDecorationButtonRelease(1, 0, 0, 400, 10));
        EXPECT_EQ(0, g_closeRequested);
        EXPECT_EQ(0u, window->m_pressedButton);
        EXPECT_TRUE(window->m_cursors.empty());  // no cursor while a button is held
    }
    {
        // Released over it: the request, and the button left hovered.
        DecoratedWindow bound;
        TestWindow* window = bound.m_window;
        window->handleDecorationButtonPress(1, 0, 0, 760, 10);
        EXPECT_EQ(1, window->handleDecorationButtonRelease(1, 0, 0, 790, 20));
        EXPECT_EQ(1, g_closeRequested);
        EXPECT_EQ(1u, window->m_closeButtonState);
        // One redraw for the press and one for the release, which takes the state from 2 to 1.
        EXPECT_EQ(2, g_exposed);
    }
    {
        // Maximize toggles on release over it; a second click restores.
        DecoratedWindow bound;
        TestWindow* window = bound.m_window;
        window->handleDecorationButtonPress(1, 0, 0, 720, 10);
        window->handleDecorationButtonRelease(1, 0, 0, 720, 10);
        window->handleDecorationButtonPress(1, 0, 0, 720, 10);
        window->handleDecorationButtonRelease(1, 0, 0, 720, 10);
        window->handleDecorationButtonPress(1, 0, 0, 720, 10);
        window->handleDecorationButtonRelease(1, 0, 0, 670, 10);  // over minimize
        // Two complete clicks give the calls 1 and 0. The third press on maximize ends over
        // minimize, so it adds no call to either list and merely leaves minimize hovered.
        EXPECT_EQ((std::vector<bool_t>{1, 0}), window->m_maximizeCalls);
        EXPECT_TRUE(window->m_minimizeCalls.empty());
        EXPECT_EQ(1u, window->m_minimizeButtonState);
        window->handleDecorationButtonPress(1, 0, 0, 680, 10);
        window->handleDecorationButtonRelease(1, 0, 0, 680, 10);
        EXPECT_EQ((std::vector<bool_t>{1}), window->m_minimizeCalls);
    }
    {
        // Middle and right presses belong to the decoration but do nothing;
        // presses in the client area go to the application.
        DecoratedWindow bound;
        TestWindow* window = bound.m_window;
        EXPECT_EQ(1, window->handleDecorationButtonPress(0, 1, 0, 760, 10));
        EXPECT_EQ(0u, window->m_closeButtonState);
        // The zone of the press is remembered for the middle button too, which lets the matching
        // release be claimed although no button state changed.
        EXPECT_EQ(VEK_DECORATION_ZONE_TITLE_BAR, window->m_pressedZone);
        EXPECT_EQ(1, window->handleDecorationButtonRelease(0, 1, 0, 760, 10));
        EXPECT_EQ(0, g_closeRequested);
        EXPECT_EQ(0, window->handleDecorationButtonPress(0, 0, 1, 400, 300));
        // The right button went down in the client area, so the application keeps the whole
        // sequence: motion and release over the title bar return 0, where the middle press above
        // got 1.
        EXPECT_EQ(0, window->handleDecorationPointerMotion(0, 0, 1, 400, 10));
        EXPECT_EQ(0, window->handleDecorationButtonRelease(0, 0, 1, 400, 10));
        // No button flag: only the zone is told.
        EXPECT_EQ(1, window->handleDecorationButtonPress(0, 0, 0, 400, 10));
        EXPECT_EQ(0, window->handleDecorationButtonPress(0, 0, 0, 400, 300));
        EXPECT_EQ(0, g_exposed);
    }
}

// With no button held, motion selects a cursor by zone and highlights the button under the
// pointer. Opposite corners share a diagonal cursor: top left and bottom right use FDIAG, the
// other two BDIAG.
TEST(WindowDecoration, HoverAndCursors)
{
    CoreSetup setup(true);
    struct Case {
        int32_t m_x;
        int32_t m_y;
        uint32_t m_cursor;
    };
    const Case cases[] = {
        {400, 10, VEK_SYSTEM_POINTER_CURSOR_ARROW},
        {2, 300, VEK_SYSTEM_POINTER_CURSOR_SIZE_HORIZONTAL},
        {798, 300, VEK_SYSTEM_POINTER_CURSOR_SIZE_HORIZONTAL},
        {400, 2, VEK_SYSTEM_POINTER_CURSOR_SIZE_VERTICAL},
        {400, 598, VEK_SYSTEM_POINTER_CURSOR_SIZE_VERTICAL},
        {2, 2, VEK_SYSTEM_POINTER_CURSOR_SIZE_FDIAG},
        {798, 598, VEK_SYSTEM_POINTER_CURSOR_SIZE_FDIAG},
        {2, 598, VEK_SYSTEM_POINTER_CURSOR_SIZE_BDIAG},
        {798, 2, VEK_SYSTEM_POINTER_CURSOR_SIZE_BDIAG},
    };
    for (const Case& item : cases) {
        DecoratedWindow bound;
        TestWindow* window = bound.m_window;
        EXPECT_EQ(1, window->handleDecorationPointerMotion(0, 0, 0, item.m_x, item.m_y));
        // An ASSERT, because the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(1u, window->m_cursors.size());
        EXPECT_EQ(item.m_cursor, window->m_cursors[0]) << item.m_x << "," << item.m_y;
        EXPECT_EQ(item.m_cursor, window->m_decorationCursor);
        // Back in the client area, the window's own cursor returns, once.
        EXPECT_EQ(0, window->handleDecorationPointerMotion(0, 0, 0, 400, 300));
        EXPECT_EQ(0, window->handleDecorationPointerMotion(0, 0, 0, 401, 300));
        // Two motions in the client area give one restore. m_decorationCursor falls back to 0 on
        // the first, which marks that no decoration cursor is left to undo.
        EXPECT_EQ(1, window->m_cursorRestores);
        EXPECT_EQ(0u, window->m_decorationCursor);
    }

    // Hovering a button highlights it; leaving it redraws.
    DecoratedWindow bound;
    TestWindow* window = bound.m_window;
    window->handleDecorationPointerMotion(0, 0, 0, 680, 10);
    EXPECT_EQ(1u, window->getWindowReserved()->getMinimizeButtonState());
    EXPECT_EQ(1, g_exposed);
    window->handleDecorationPointerMotion(0, 0, 0, 720, 10);
    EXPECT_EQ(0u, window->m_minimizeButtonState);
    EXPECT_EQ(1u, window->getWindowReserved()->getMaximizeButtonState());
    // Going straight from minimize to maximize changes two button states in one motion but asks
    // for a single redraw.
    EXPECT_EQ(2, g_exposed);
    window->handleDecorationPointerMotion(0, 0, 0, 400, 300);
    EXPECT_EQ(0u, window->m_maximizeButtonState);
    EXPECT_EQ(3, g_exposed);

    // With drags disabled an edge is treated as the client area for the cursor.
    window->handleDecorationPointerMotion(0, 0, 0, 400, 10);
    window->m_dragsEnabled = 0;
    const int restores = window->m_cursorRestores;
    const size_t cursors = window->m_cursors.size();
    EXPECT_EQ(1, window->handleDecorationPointerMotion(0, 0, 0, 2, 300));
    EXPECT_EQ(restores + 1, window->m_cursorRestores);
    EXPECT_EQ(cursors, window->m_cursors.size());
    // ... and a left press there starts no drag.
    EXPECT_EQ(1, window->handleDecorationButtonPress(1, 0, 0, 2, 300));
    EXPECT_EQ(0, window->m_dragging);
}

// The new position is the rectangle at the start of the drag plus the pointer's total travel, not
// a sum of steps. From (50, 60), the pointer going from (100, 100) to (130, 90) gives (80, 50),
// and then at (90, 100) gives (40, 60).
TEST(WindowDecoration, MoveDrag)
{
    CoreSetup setup(true);
    DecoratedWindow bound;
    TestWindow* window = bound.m_window;
    window->m_rect = Rect<double>(50, 60, 800, 600);
    bound.m_display->m_pointer = Vector2<double>(100.9, 100.2);
    EXPECT_EQ(1, window->handleDecorationButtonPress(1, 0, 0, 400, 10));
    EXPECT_EQ(1, window->m_dragging);
    // The start position is cut to a whole number, 100.9 to 100. With the fraction kept, the first
    // move would end at 79.1 instead of 80.
    EXPECT_EQ(100, window->m_dragStartPointerX);
    bound.m_display->m_pointer = Vector2<double>(130, 90);
    // The coordinates (0, 0) would mean the top left corner, but a running drag ignores them and
    // reads the display's pointer.
    EXPECT_EQ(1, window->handleDecorationPointerMotion(1, 0, 0, 0, 0));
    expectRect(window->getRect(), Rect<double>(80, 50, 800, 600));
    bound.m_display->m_pointer = Vector2<double>(90, 100);
    window->handleDecorationPointerMotion(1, 0, 0, 0, 0);
    expectRect(window->getRect(), Rect<double>(40, 60, 800, 600));
    EXPECT_EQ(1, window->handleDecorationButtonRelease(1, 0, 0, 0, 0));
    EXPECT_EQ(0, window->m_dragging);
    // A move changes no size, so it neither marks the window as resized nor sends the resize
    // notification.
    EXPECT_EQ(0, window->m_dragResized);
    EXPECT_EQ(0, g_resized);
    // Without a pointer position the drag starts from (0, 0).
    bound.m_display->m_pointerAvailable = false;
    EXPECT_EQ(1, window->beginDragAction(VEK_DECORATION_ZONE_TITLE_BAR));
    EXPECT_EQ(0, window->m_dragStartPointerX);
    EXPECT_EQ(0, window->m_dragStartPointerY);
}

// From (100, 100, 400, 300) with the pointer moved by (20, -10).
TEST(WindowDecoration, ResizeDrags)
{
    CoreSetup setup(true);
    struct Case {
        uint32_t m_zone;
        double m_ratio;
        double m_dx;
        Rect<double> m_expected;
    };
    const Case cases[] = {
        {VEK_DECORATION_ZONE_LEFT, 1.0, 20, Rect<double>(120, 100, 380, 300)},
        {VEK_DECORATION_ZONE_TOP, 1.0, 20, Rect<double>(100, 90, 400, 310)},
        {VEK_DECORATION_ZONE_RIGHT, 1.0, 20, Rect<double>(100, 100, 420, 300)},
        {VEK_DECORATION_ZONE_BOTTOM, 1.0, 20, Rect<double>(100, 100, 400, 290)},
        {VEK_DECORATION_ZONE_TOP_LEFT, 1.0, 20, Rect<double>(120, 90, 380, 310)},
        {VEK_DECORATION_ZONE_BOTTOM_LEFT, 1.0, 20, Rect<double>(120, 100, 380, 290)},
        {VEK_DECORATION_ZONE_TOP_RIGHT, 1.0, 20, Rect<double>(100, 90, 420, 310)},
        {VEK_DECORATION_ZONE_BOTTOM_RIGHT, 1.0, 20, Rect<double>(100, 100, 420, 290)},
        // Sizes move by logical units, positions by pixels.
        {VEK_DECORATION_ZONE_BOTTOM_RIGHT, 2.0, 20, Rect<double>(100, 100, 410, 295)},
        {VEK_DECORATION_ZONE_LEFT, 2.0, 20, Rect<double>(120, 100, 390, 300)},
        // Past the minimum width the left edge keeps moving; the width stays 100.
        {VEK_DECORATION_ZONE_LEFT, 1.0, 350, Rect<double>(450, 100, 100, 300)},
    };
    for (const Case& item : cases) {
        DecoratedWindow bound;
        TestWindow* window = bound.m_window;
        window->m_rect = Rect<double>(100, 100, 400, 300);
        window->m_scalingRatio = item.m_ratio;
        bound.m_display->m_pointer = Vector2<double>(500, 500);
        EXPECT_EQ(1, window->beginDragAction(static_cast<DecorationZoneEnum>(item.m_zone)));
        bound.m_display->m_pointer = Vector2<double>(500 + item.m_dx, 490);
        window->iterateDragAction();
        expectRect(window->getRect(), item.m_expected);
        EXPECT_EQ(1, window->isDragResizing()) << item.m_zone;
        EXPECT_EQ(1, g_resized) << item.m_zone;
    }

    // Zone 0: marked as resizing, nothing moves, no notification.
    DecoratedWindow bound;
    bound.m_window->beginDragAction(VEK_DECORATION_ZONE_NONE);
    bound.m_display->m_pointer = Vector2<double>(40, 40);
    bound.m_window->iterateDragAction();
    expectRect(bound.m_window->getRect(), Rect<double>(0, 0, 800, 600));
    EXPECT_EQ(0, g_resized);
}

// Each motion of a resize drag notifies at once, and checkDragResize sends a last notification and
// a redraw after the left button is up. It asks the display for the button state itself rather
// than relying on the release event.
TEST(WindowDecoration, ResizeNotificationsAndDragEnd)
{
    CoreSetup setup(true);
    DecoratedWindow bound;
    TestWindow* window = bound.m_window;
    bound.m_display->m_pointer = Vector2<double>(800, 300);
    EXPECT_EQ(1, window->handleDecorationButtonPress(1, 0, 0, 798, 300));
    EXPECT_EQ(VEK_DECORATION_ZONE_RIGHT, window->m_dragZone);
    bound.m_display->m_pointer = Vector2<double>(810, 300);
    window->handleDecorationPointerMotion(1, 0, 0, 808, 300);
    bound.m_display->m_pointer = Vector2<double>(830, 300);
    window->handleDecorationPointerMotion(1, 0, 0, 828, 300);
    // Measured from the start of the drag: 800 + (830 - 800) = 830. Adding the second travel of 30
    // to the 810 already reached would give 840.
    expectRect(window->getRect(), Rect<double>(0, 0, 830, 600));
    EXPECT_EQ(2, g_resized);

    // While the left button is down the drag has not ended.
    bound.m_display->m_leftButtonDown = true;
    Window::checkDragResize(window);
    EXPECT_EQ(2, g_resized);
    EXPECT_EQ(1, window->isDragResizing());
    EXPECT_EQ(1, window->handleDecorationButtonRelease(1, 0, 0, 828, 300));
    EXPECT_EQ(0, window->m_dragging);
    bound.m_display->m_leftButtonDown = false;
    // Saved just before the call so that the redraw checked below is the one made by
    // checkDragResize, not one from the press or the release.
    const int exposed = g_exposed;
    Window::checkDragResize(window);
    EXPECT_EQ(3, g_resized);
    EXPECT_EQ(exposed + 1, g_exposed);
    EXPECT_EQ(0, window->isDragResizing());
    // The resizing flag was cleared by the first call, so a repeat sends nothing.
    Window::checkDragResize(window);
    EXPECT_EQ(3, g_resized);
    ASSERT_FALSE(bound.m_display->m_keysAsked.empty());
    EXPECT_EQ(VEK_SYSTEM_KEY_L_BUTTON, bound.m_display->m_keysAsked[0]);
}

// The delta is the pointer's distance from the window's centre, after which the pointer is put
// back there. For (100, 100, 400, 300) the centre is (100 + 200, 100 + 150) = (300, 250).
// Fractions are cut toward zero, 10.9 to 10 and -5.5 to -5, and values beyond the int32_t range
// are clamped to its limits.
TEST(WindowDecoration, PointerDelta)
{
    CoreSetup setup(true);
    DecoratedWindow bound;
    TestWindow* window = bound.m_window;
    window->m_rect = Rect<double>(100, 100, 400, 300);
    struct Case {
        Vector2<double> m_pointer;
        int32_t m_x;
        int32_t m_y;
    };
    const Case cases[] = {
        {Vector2<double>(300, 250), 0, 0},
        {Vector2<double>(310.9, 244.5), 10, -5},
        {Vector2<double>(-1e300, 1e300), INT32_MIN, INT32_MAX},
    };
    for (const Case& item : cases) {
        bound.m_display->m_pointer = item.m_pointer;
        // Starts at 7 so that the case with no travel shows that zeros are really written.
        Vector2<int32_t> delta(7, 7);
        EXPECT_EQ(1, window->consumePointerDelta(delta));
        EXPECT_EQ(item.m_x, delta.x);
        EXPECT_EQ(item.m_y, delta.y);
        EXPECT_DOUBLE_EQ(300, bound.m_display->m_warps.back().x);
        EXPECT_DOUBLE_EQ(250, bound.m_display->m_warps.back().y);
    }
    EXPECT_EQ(3u, bound.m_display->m_warps.size());
    bound.m_display->m_warpResult = 0;
    Vector2<int32_t> delta(7, 7);
    // A failed warp makes the call return 0, but the attempt is still recorded as the fourth warp.
    EXPECT_EQ(0, window->consumePointerDelta(delta));
    bound.m_display->m_pointerAvailable = false;
    delta = Vector2<int32_t>(7, 7);
    EXPECT_EQ(0, window->consumePointerDelta(delta));
    // Without a pointer position the output keeps its old value and no warp is tried, so the count
    // below remains 4.
    EXPECT_EQ(7, delta.x);
    EXPECT_EQ(4u, bound.m_display->m_warps.size());
}

// The operations that need the window's display end the process without one.
TEST(WindowDecoration, NeedsADisplay)
{
    struct Misuse {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*m_run)(TestWindow*);
        const char* m_line;
    };
    const Misuse misuses[] = {
        {[](TestWindow* p_window) { p_window->beginDragAction(VEK_DECORATION_ZONE_LEFT); },
         "beginDragAction.*assert\\(m_systemDisplay != NULL\\)"},
        {[](TestWindow* p_window) { p_window->iterateDragAction(); },
         "iterateDragAction.*assert\\(m_systemDisplay != NULL\\)"},
        {[](TestWindow* p_window) {
             Vector2<int32_t> delta;
             p_window->consumePointerDelta(delta);
         },
         "consumePointerDelta.*assert\\(m_systemDisplay != NULL\\)"},
        {[](TestWindow* p_window) { Window::checkDragResize(p_window); },
         "checkDragResize.*assert\\(p_window->m_systemDisplay != NULL\\)"},
        {[](TestWindow* p_window) { p_window->setExtRect(ExtRect<double>(), 0); },
         "setExtRect.*assert\\(m_systemDisplay != NULL\\)"},
    };
    for (const Misuse& misuse : misuses) {
        // The statement runs in a child process, so each misuse can end its process while the loop
        // goes on. The exit code must be 1, which an abort by signal would not satisfy.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(true, false);
                misuse.m_run(new TestWindow());
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
}

}  // namespace test_window_decoration
