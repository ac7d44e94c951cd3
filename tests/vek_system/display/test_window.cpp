// The window base: defaults, silent answers, callbacks, user pointers, the
// hooks called through the outermost window, the client-area geometry and
// its refusals, and anchored placement on the monitor the display reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_picture/image/vek_image.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_window {

using namespace vek;
using namespace vek_test;

// Compares the four fields one by one, so a failure names the field that differs. EXPECT_DOUBLE_EQ
// allows a few units in the last place, and a NaN in either value fails. Failures are reported at
// these lines, not at the caller's, which is why the table loops that use it add a trace with the
// case name.
void expectRect(const Rect<double>& p_rect, double p_x, double p_y, double p_width, double p_height)
{
    EXPECT_DOUBLE_EQ(p_x, p_rect.x);
    EXPECT_DOUBLE_EQ(p_y, p_rect.y);
    EXPECT_DOUBLE_EQ(p_width, p_rect.width);
    EXPECT_DOUBLE_EQ(p_height, p_rect.height);
}

TEST(Window, Defaults)
{
    CoreSetup setup(true);
    Window* window = new Window();
    EXPECT_STREQ("No title", window->getTitle().getData());
    EXPECT_STREQ("Default", window->getApplicationId().getData());
    expectRect(window->getRect(), 0, 0, 100, 100);
    // The client rect equals the window rect although the window counts as decorated and has
    // non-zero metrics: the insets apply once custom decoration is on, and that is off by default.
    expectRect(window->getClientRect(), 0, 0, 100, 100);
    EXPECT_EQ(1, window->isVisible());
    EXPECT_EQ(1, window->isDecorated());
    EXPECT_EQ(0, window->hasCustomDecoration());
    EXPECT_EQ(1, window->isPointerCursorShown());
    EXPECT_EQ(1, window->isAuxiliaryFlagA());
    EXPECT_EQ(1, window->isAuxiliaryFlagB());
    // A new window has no focus, so it starts inactive; the pointer-inside flag below nevertheless
    // starts at 1.
    EXPECT_EQ(1, window->isInactive());
    EXPECT_EQ(1, window->isPointerInside());
    EXPECT_EQ(1, window->isDragActionEnabled());
    // The title bar height is read through the decoration scaling, which is 1 for the base, so the
    // stored 32 comes back unchanged.
    EXPECT_EQ(32u, window->getTitleBarHeight());
    EXPECT_EQ(1u, window->getBorderWidth());
    EXPECT_EQ(0u, window->getFrameWidth());
    EXPECT_EQ(0u, window->getInnerBorderWidth());
    EXPECT_EQ(6u, window->getResizeMarginWidth());
    // Reads go through a const pointer, while the write further down uses the non-const accessor.
    // Reading 0.5 back afterwards shows that the accessor gave access to the stored colour and not
    // to a copy.
    const Window* constWindow = window;
    EXPECT_FLOAT_EQ(1.0f, constWindow->getTitleBarColor().r);
    // Channels are floats from 0 to 1, so a byte value such as 112 is expected as 112 / 255, about
    // 0.44.
    EXPECT_FLOAT_EQ(112.0f / 255.0f, constWindow->getBorderColor().g);
    EXPECT_FLOAT_EQ(230.0f / 255.0f, constWindow->getFrameColor().b);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, constWindow->getInnerBorderColor().r);
    window->getFrameColor().r = 0.5f;
    EXPECT_FLOAT_EQ(0.5f, constWindow->getFrameColor().r);
    EXPECT_EQ(nullptr, window->getSystemDisplay());
    EXPECT_EQ(nullptr, window->getImage());
    // The private part points back to the window that owns it.
    EXPECT_EQ(window, window->getWindowReserved()->m_object);
    window->release();
}

// The base window has no native window behind it: each query must give a neutral answer, leave its
// output arguments as they were and write nothing to the log.
TEST(Window, BaseAnswersAreSilent)
{
    CoreSetup setup(true);
    // The log may already hold lines from the setup, so just the text after this mark is compared
    // at the end.
    const size_t mark = setup.logText().size();
    Window* window = new Window();
    // The outputs start with known values, so that a base method writing to one of them would show
    // in the checks at the end.
    String text("kept");
    IImage* image = nullptr;
    IObject* object = nullptr;
    List<String> formats;
    Array<unsigned char> data;
    List<ClipboardFileDescriptor> files;
    Vector2<int32_t> hotSpot(0, 0);
    // A braced list is evaluated from left to right, so the calls run in the order written and the
    // index in a failure message, counted from 0, finds the call: operation 0 is start, operation
    // 1 is stop.
    const bool_t answers[] = {
        window->start(),
        window->stop(),
        window->isStarted(),
        window->drawImage(nullptr),
        window->setPointerCursor(nullptr, nullptr, nullptr, hotSpot, VEK_POINTER_CURSOR_TYPE_COLOR, 1.0, 0),
        window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_ARROW, 1),
        window->isSurfaceReady(),
        window->isDragResizing(),
        window->isPointerOverWindow(),
        window->clearClipboard(),
        window->isStringAvailableFromClipboard(),
        window->getStringFromClipboard(text),
        window->setStringToClipboard(text),
        window->isImageAvailableFromClipboard(),
        window->getImageFromClipboard(image),
        window->setImageToClipboard(nullptr),
        window->isCustomDataAvailableFromClipboard(text),
        window->getAvailableCustomFormatsFromClipboard(formats),
        window->getCustomDataFromClipboard(text, data),
        window->setCustomDataToClipboard(text, data),
        window->isFileListAvailableFromClipboard(),
        window->getFileListFromClipboard(files),
        window->setFileListToClipboard(files),
        window->getCustomObjectFromClipboard(text, object),
        window->setCustomObjectToClipboard(text, nullptr),
        window->isGraphicsDeviceAttached(),
    };
    for (size_t index = 0; index < sizeof(answers) / sizeof(answers[0]); ++index) {
        EXPECT_EQ(0, answers[index]) << "operation " << index;
    }
    // Handles and ids of different kinds are widened to 64 bits so that one loop can compare them
    // all; 0 means that there is none.
    const uint64_t numbers[] = {window->getOSWindow(),      window->getOSSecondaryHandle(),
                                window->getOSTertiaryHandle(), window->getOSDisplay(),
                                window->getOSScreen(),      window->getOwnerThreadId(),
                                window->getSystemDisplayType(), window->beginTextInput(1, 1)};
    for (size_t index = 0; index < sizeof(numbers) / sizeof(numbers[0]); ++index) {
        EXPECT_EQ(0u, numbers[index]) << "number " << index;
    }
    // The scales answer 1 and not 0, because metrics are multiplied by them and a 0 would wipe the
    // metrics out.
    EXPECT_EQ(1.0, window->getDisplayScaling());
    EXPECT_EQ(1.0, window->getDecorationScaling());
    EXPECT_EQ(1.0, window->getBufferScaling());
    EXPECT_EQ(1.0, window->getDisplayScalingRatio());
    // These four return nothing, so the log check below and the lack of a crash are what is
    // tested.
    window->noOperation();
    window->resetTextInput();
    window->setTextInputArea(Rect<float>(1, 2, 3, 4));
    window->endDragAction();
    EXPECT_STREQ("kept", text.getData());
    EXPECT_EQ(nullptr, image);
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(std::string(), logSince(setup, mark));
    window->release();
}

// One empty function for each callback signature. The tests compare their addresses, so the bodies
// have nothing to do.
void eventCallback(IWindow*) {}
void buttonCallback(IWindow*, uint32_t) {}
void keyCallback(IWindow*, uint32_t, SystemKeyEnum) {}
void mouseCallback(IWindow*, uint32_t, uint32_t, uint32_t, int32_t, int32_t) {}
void wheelCallback(IWindow*, int32_t, int32_t, int32_t) {}
void textCallback(IWindow*, uint32_t, const String&, int32_t) {}

// Maps a callback type to the stub of that signature, so that one macro can serve the whole
// callback list. The general form has no body: a callback type used in the list without a
// specialisation below fails at link time.
template <class T>
T callbackOfType();
template <>
WindowEventCallback callbackOfType<WindowEventCallback>()
{
    return &eventCallback;
}
template <>
WindowButtonCallback callbackOfType<WindowButtonCallback>()
{
    return &buttonCallback;
}
template <>
WindowKeyCallback callbackOfType<WindowKeyCallback>()
{
    return &keyCallback;
}
template <>
WindowMouseCallback callbackOfType<WindowMouseCallback>()
{
    return &mouseCallback;
}
template <>
WindowWheelCallback callbackOfType<WindowWheelCallback>()
{
    return &wheelCallback;
}

// Each setter stores its own callback: set all, then read all back, so that
// two operations sharing one member would show.
TEST(Window, Callbacks)
{
    CoreSetup setup(true);
    Window* window = new Window();
// The list macro applies the macro it is given to each callback entry, and the entry's name is
// pasted into the getter or setter name. The name is also streamed, since all expansions share one
// source line in a failure report.
#define VEK_TEST_EXPECT_UNSET(X, p_type, p_name, p_member) EXPECT_EQ(nullptr, window->get##p_name()) << #p_name;
    VEK_WINDOW_CALLBACKS(VEK_TEST_EXPECT_UNSET, )
#undef VEK_TEST_EXPECT_UNSET
    EXPECT_EQ(nullptr, window->getTextInputCallback());

    int index = 0;
    std::vector<int> order;
// First pass: each callback is set and then cleared, so null must be accepted and all are unset
// again before the second pass. The counter adds one element per entry, which lets the size check
// below catch an entry added to or dropped from the list.
#define VEK_TEST_SET(X, p_type, p_name, p_member) \
    window->set##p_name(callbackOfType<p_type>()); \
    window->set##p_name(nullptr);                  \
    order.push_back(index++);
    VEK_WINDOW_CALLBACKS(VEK_TEST_SET, )
#undef VEK_TEST_SET
    EXPECT_EQ(23u, order.size());
// Second pass: all are set with no reads in between, so a later setter that overwrites an earlier
// callback of another type shows when they are read back.
#define VEK_TEST_SET_AGAIN(X, p_type, p_name, p_member) window->set##p_name(callbackOfType<p_type>());
    VEK_WINDOW_CALLBACKS(VEK_TEST_SET_AGAIN, )
#undef VEK_TEST_SET_AGAIN
    window->setTextInputCallback(&textCallback);
#define VEK_TEST_EXPECT_SET(X, p_type, p_name, p_member) \
    EXPECT_EQ(callbackOfType<p_type>(), window->get##p_name()) << #p_name;
    VEK_WINDOW_CALLBACKS(VEK_TEST_EXPECT_SET, )
#undef VEK_TEST_EXPECT_SET
    EXPECT_EQ(&textCallback, window->getTextInputCallback());
    // Callbacks of one type share one stub, so equal addresses cannot tell them apart. Clearing
    // one and finding another event callback still set does that for this pair.
    window->setCloseRequestCallback(nullptr);
    EXPECT_EQ(nullptr, window->getCloseRequestCallback());
    EXPECT_EQ(&eventCallback, window->getAuxiliaryCallbackD());
    window->release();
}

// A named slot must be emptied before it can take another pointer: setting a filled slot is
// refused, and setting null empties it.
TEST(Window, UserData)
{
    CoreSetup setup(true);
    Window* window = new Window();
    int first = 1;
    int second = 2;
    const String name("slot");
    EXPECT_EQ(nullptr, window->getUserData(name));
    EXPECT_EQ(1, window->setUserData(name, &first));
    // Refused with 0, and the first pointer stays, as the next line checks.
    EXPECT_EQ(0, window->setUserData(name, &second));
    EXPECT_EQ(&first, window->getUserData(name));
    EXPECT_EQ(nullptr, window->getUserData(String("other")));
    // Clearing succeeds on a filled slot, and also on a name that was never set, as tried below
    // with "absent".
    EXPECT_EQ(1, window->setUserData(name, nullptr));
    EXPECT_EQ(nullptr, window->getUserData(name));
    EXPECT_EQ(1, window->setUserData(String("absent"), nullptr));
    // The name refused a second pointer earlier; after the clear it takes one.
    EXPECT_EQ(1, window->setUserData(name, &second));
    EXPECT_EQ(&second, window->getUserData(name));
    window->release();
}

TEST(Window, HooksAndStoredValues)
{
    CoreSetup setup(true);
    TestWindow* window = new TestWindow();
    window->setTitle(String("One"));
    EXPECT_STREQ("One", window->getTitle().getData());
    // Storing the title also calls the hook that applies it; the double counts those calls.
    EXPECT_EQ(1, window->m_titleApplied);

    window->setApplicationId(String("app"));
    EXPECT_STREQ("app", window->getApplicationId().getData());
    // The application id can be changed until the window is started. After that the setter leaves
    // the old value, so "app" stays and "late" is dropped.
    window->m_started = 1;
    window->setApplicationId(String("late"));
    EXPECT_STREQ("app", window->getApplicationId().getData());

    // The same image twice keeps one reference and is applied both times.
    Image* image = new Image();
    window->setImage(image);
    window->setImage(image);
    EXPECT_EQ(image, window->getImage());
    // The count leaves out the creator's own reference: a new object has 0, so 1 is the window's.
    // The second set must not add another, or the image would outlive the last release.
    EXPECT_EQ(1u, image->getReferenceCount());
    EXPECT_EQ(2, window->m_imageApplied);
    // Null gives the window's reference back and still runs the hook, so the native side can drop
    // the old image too.
    window->setImage(nullptr);
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(3, window->m_imageApplied);
    image->release();

    // Scaled metrics are read times the decoration scaling, truncated.
    window->m_decorationScaling = 1.5;
    window->setTitleBarHeight(33);
    window->setFrameWidth(3);
    window->setResizeMarginWidth(5);
    window->setBorderWidth(3);
    window->setInnerBorderWidth(2);
    // 33 * 1.5 = 49.5 gives 49, 3 * 1.5 = 4.5 gives 4, and 5 * 1.5 = 7.5 gives 7. Odd values are
    // used so that rounding up would fail.
    EXPECT_EQ(49u, window->getTitleBarHeight());
    EXPECT_EQ(4u, window->getFrameWidth());
    EXPECT_EQ(7u, window->getResizeMarginWidth());
    // The two border widths are not scaled: they come back as stored even at 1.5.
    EXPECT_EQ(3u, window->getBorderWidth());
    EXPECT_EQ(2u, window->getInnerBorderWidth());
    // Converting NaN to an integer is undefined in C++, so the getter has to catch it; the
    // expected answer is 0.
    window->m_decorationScaling = std::nan("");
    EXPECT_EQ(0u, window->getTitleBarHeight());

    window->setAuxiliaryFlagA(0);
    window->setClipboardMonitored(1);
    window->setGraphicsDeviceAttached(1);
    window->showPointerCursor(0);
    EXPECT_EQ(0, window->isAuxiliaryFlagA());
    EXPECT_EQ(1, window->isClipboardMonitored());
    EXPECT_EQ(1, window->isGraphicsDeviceAttached());
    EXPECT_EQ(0, window->isPointerCursorShown());
    // Inactive is the opposite of focused; it is derived from the focus state and has no setter
    // here.
    window->m_focused = 1;
    EXPECT_EQ(0, window->isInactive());
    window->release();
}

// An outer object (as a wrapper or a back-end would be) receives the hooks
// and answers the scale queries of the window it holds.
TEST(Window, HooksReachTheOutermostWindow)
{
    CoreSetup setup(true);
    // The outer double counts the hooks, while the inner window keeps the values. Each setter
    // below is called on the inner window, so a count on the outer one proves that the call went
    // through the outermost object.
    TestWindow* outer = new TestWindow();
    Window* inner = new Window();
    inner->setTopLevelInterface(outer);
    EXPECT_EQ(static_cast<IWindow*>(outer), inner->getTopLevelWindow());
    inner->setTitle(String("Two"));
    inner->setImage(nullptr);
    inner->setSize(RectSize<double>(300, 200), 0);
    EXPECT_EQ(1, outer->m_titleApplied);
    EXPECT_EQ(1, outer->m_imageApplied);
    EXPECT_EQ(1, outer->m_rectApplied);
    // The started state is asked of the outer window too: the inner one was never started, yet it
    // refuses the new id.
    outer->m_started = 1;
    inner->setApplicationId(String("refused"));
    EXPECT_STREQ("Default", inner->getApplicationId().getData());
    outer->m_decorationScaling = 2.0;
    // The inner window's stored 32 times the outer window's scaling of 2.
    EXPECT_EQ(64u, inner->getTitleBarHeight());
    inner->setCustomDecoration(1);
    outer->m_scalingRatio = 2.0;
    // The ratio was changed directly in the double, which recomputes nothing, so the client rect
    // has to be updated by hand.
    inner->updateClientRect();
    // The title bar is 64 and the unscaled border 1, so the top inset is 65 / 2 = 32.5 and the
    // others are 1 / 2 = 0.5. That leaves 300 - 1 = 299 by 200 - 33 = 167.
    expectRect(inner->getClientRect(), 0.5, 32.5, 299, 167);
    // The link is undone before either window is released, so neither is destroyed while the other
    // still refers to it.
    inner->setTopLevelInterface(nullptr);
    inner->release();
    outer->release();
}

// The window found as its own class (exactly that class, a derived one, or
// none) and as the outermost window (alone; under an outer window; under an
// outer object that is no window, which leaves the window itself).
TEST(Window, ClassObjectAndOutermostWindow)
{
    CoreSetup setup(true);
    Window* window = new Window();
    TestWindow* derived = new TestWindow();
    SystemDisplay* display = new SystemDisplay();
    // The lookup accepts the class itself and classes derived from it, and gives null for an
    // object of an unrelated class.
    EXPECT_EQ(window, vek_classObjectOf<Window>(window));
    EXPECT_EQ(static_cast<Window*>(derived), vek_classObjectOf<Window>(derived));
    EXPECT_EQ(nullptr, vek_classObjectOf<Window>(display));
    const struct {
        IObject* outer;
        IWindow* expected;
    } cases[] = {
        {nullptr, window},
        {static_cast<IWindow*>(derived), derived},
        {static_cast<ISystemDisplay*>(display), window},
    };
    // Each pass replaces the outer object of the one before. Null means that the window stands
    // alone and is its own outermost window.
    for (const auto& c : cases) {
        window->setTopLevelInterface(c.outer);
        EXPECT_EQ(c.expected, window->getTopLevelWindow());
    }
    // The last case leaves the display as the outer object, so the link is cleared before the
    // releases.
    window->setTopLevelInterface(nullptr);
    window->release();
    derived->release();
    display->release();
}

// Decoration on, default metrics: insets 1 on the sides and bottom, 33 on top.
TEST(Window, ClientAreaGeometry)
{
    CoreSetup setup(true);
    // The flag tells how the requested size is meant: 1 for the client area, with the insets added
    // around it, and 0 for the whole window, with the insets taken off.
    struct Case {
        const char* m_what;
        double m_ratio;
        double m_width;
        double m_height;
        bool_t m_clientArea;
        Rect<double> m_rect;
        Rect<double> m_client;
    };
    // Client size: 800 + 1 + 1 = 802 and 600 + 33 + 1 = 634. Window size: 800 - 2 = 798 and 600 -
    // 34 = 566. Minimum: a client side of 50 is raised to 100 before the insets are added. A NaN
    // width also becomes 100, while the valid height is kept. Ratio 2 halves the insets to 0.5 and
    // 16.5, giving 401 by 317.
    const Case cases[] = {
        {"client size", 1.0, 800, 600, 1, Rect<double>(0, 0, 802, 634), Rect<double>(1, 33, 800, 600)},
        {"window size", 1.0, 800, 600, 0, Rect<double>(0, 0, 800, 600), Rect<double>(1, 33, 798, 566)},
        {"minimum", 1.0, 50, 50, 1, Rect<double>(0, 0, 102, 134), Rect<double>(1, 33, 100, 100)},
        {"NaN width", 1.0, std::nan(""), 200, 0, Rect<double>(0, 0, 100, 200), Rect<double>(1, 33, 98, 166)},
        {"ratio 2", 2.0, 400, 300, 1, Rect<double>(0, 0, 401, 317), Rect<double>(0.5, 16.5, 400, 300)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        TestWindow* window = new TestWindow();
        // The ratio and the custom decoration must be in place before setSize, which works out the
        // insets from them.
        window->m_scalingRatio = item.m_ratio;
        window->setCustomDecoration(1);
        window->setSize(RectSize<double>(item.m_width, item.m_height), item.m_clientArea);
        expectRect(window->getRect(), item.m_rect.x, item.m_rect.y, item.m_rect.width, item.m_rect.height);
        expectRect(window->getClientRect(), item.m_client.x, item.m_client.y, item.m_client.width,
                   item.m_client.height);
        // Turning custom decoration on does not touch the native window; the one application
        // counted here comes from setSize.
        EXPECT_EQ(1, window->m_rectApplied);
        window->release();
    }

    TestWindow* window = new TestWindow();
    window->setCustomDecoration(1);
    window->setPosition(Vector2<double>(100, 100), 1);
    // The position given is that of the client area, so the window starts one border to the left
    // and 33 higher: 100 - 1 = 99 and 100 - 33 = 67. The size stays.
    expectRect(window->getRect(), 99, 67, 100, 100);
    window->setRect(Rect<double>(10, 20, 300, 200), 1);
    // Position and size are both converted: 10 - 1 = 9, 20 - 33 = -13, 300 + 2 = 302 and 200 + 34
    // = 234. A negative position is kept and not clamped to 0.
    expectRect(window->getRect(), 9, -13, 302, 234);
    EXPECT_EQ(2, window->m_rectApplied);
    // The same rect again: the client area is recomputed, the native window not touched.
    window->setRect(window->getRect(), 0);
    EXPECT_EQ(2, window->m_rectApplied);
    // Decoration off: the client area is the whole window.
    window->setDecorated(0);
    // Custom decoration is still on, but it has no effect while the window is not decorated.
    expectRect(window->getClientRect(), 0, 0, 302, 234);
    window->setPosition(Vector2<double>(5, 6), 1);
    // With no insets left, a client position and a window position are the same.
    expectRect(window->getRect(), 5, 6, 302, 234);
    window->release();
}

// While the window is fullscreen, minimized or maximized, the three geometry setters change
// nothing and each logs a line naming the mode.
TEST(Window, GeometryRefusedInSpecialStates)
{
    CoreSetup setup(true);
    struct Case {
        bool_t m_fullScreen;
        bool_t m_minimized;
        bool_t m_maximized;
        const char* m_mode;
    };
    // The last two cases set several states at once to fix the order: fullscreen is named before
    // minimized, and minimized before maximized.
    const Case cases[] = {
        {1, 0, 0, "fullscreen"}, {0, 1, 0, "minimized"}, {0, 0, 1, "maximized"},
        {1, 1, 1, "fullscreen"}, {0, 1, 1, "minimized"},
    };
    for (const Case& item : cases) {
        TestWindow* window = new TestWindow();
        window->m_fullScreen = item.m_fullScreen;
        window->m_minimized = item.m_minimized;
        window->m_maximized = item.m_maximized;
        // Taken after the states are set, so the text searched below comes from the three setters.
        const size_t mark = setup.logText().size();
        window->setPosition(Vector2<double>(5, 5), 0);
        window->setSize(RectSize<double>(500, 500), 0);
        window->setRect(Rect<double>(1, 1, 300, 300), 0);
        // The default rect is still there and the native window was not touched, so the refusal
        // comes before any storing or applying.
        expectRect(window->getRect(), 0, 0, 100, 100);
        EXPECT_EQ(0, window->m_rectApplied);
        const std::string log = logSince(setup, mark);
        for (const char* what : {"position", "size", "rect"}) {
            const std::string expected =
                std::string("Unable to change window ") + what + " in " + item.m_mode + " mode";
            EXPECT_NE(std::string::npos, log.find(expected)) << expected;
        }
        for (const char* other : {"fullscreen", "minimized", "maximized"}) {
            // Converted to std::string so that the texts are compared; two char pointers would
            // compare addresses.
            if (std::string(other) != item.m_mode) {
                EXPECT_EQ(std::string::npos, log.find(std::string(" in ") + other + " mode")) << other;
            }
        }
        window->release();
    }
}

TEST(Window, DisplayReferenceAndRelease)
{
    CoreSetup setup(true);
    TestDisplay* display = new TestDisplay();
    TestWindow* window = new TestWindow();
    // The display records windows as interface pointers, so the comparison after the release needs
    // one. It is taken while the window is still alive.
    IWindow* windowInterface = window;
    const size_t mark = setup.logText().size();
    // Null is refused with a log line, and the window stays without a display.
    window->getWindowReserved()->setSystemDisplay(nullptr);
    EXPECT_NE(std::string::npos, logSince(setup, mark).find("Cannot set NULL system display"));
    EXPECT_EQ(nullptr, window->getSystemDisplay());
    // Setting the same display twice must leave one reference, since the window gives back just
    // one when it goes.
    window->getWindowReserved()->setSystemDisplay(display);
    window->getWindowReserved()->setSystemDisplay(display);
    EXPECT_EQ(display, window->getSystemDisplay());
    EXPECT_EQ(1u, display->getReferenceCount());
    // The last release of the window makes it leave the display's tracking and give its reference
    // back.
    window->release();
    // An assertion and not an expectation, because the next line reads element 0.
    ASSERT_EQ(1u, display->m_untracked.size());
    EXPECT_EQ(windowInterface, display->m_untracked[0]);
    // The display is still alive on its creator's reference, which the count leaves out.
    EXPECT_EQ(0u, display->getReferenceCount());
    display->release();
}

// Top-left anchors: the solved rect is the ext rect's own, moved to the
// chosen monitor's origin.
TEST(Window, AnchoredPlacement)
{
    CoreSetup setup(true);
    const ExtRect<double> extRect(Rect<double>(10, 20, 300, 200), VEK_POSITION_X_ANCHOR_LEFT,
                                  VEK_POSITION_Y_ANCHOR_TOP, VEK_SIZE_WIDTH_ANCHOR_WIDTH,
                                  VEK_SIZE_HEIGHT_ANCHOR_HEIGHT, 0, 10000, 0, 10000, ExtVector2<double>());
    struct Case {
        const char* m_what;
        bool m_pointerAvailable;
        Vector2<double> m_pointer;
        const char* m_primary;
        Rect<double> m_expected;  // the window's rect after the call
    };
    // The pointer picks the monitor when its position is known: 2000.7 lies in B, so x becomes
    // 1920 + 10 = 1930. In the first two cases the primary is the other monitor, so falling back
    // to it would show. A known pointer outside both monitors does not fall back: the window keeps
    // its rect. The primary is used when the pointer is unavailable, and an unknown primary name
    // leaves the window unchanged as well.
    const Case cases[] = {
        {"pointer over the second", true, Vector2<double>(2000.7, 10.2), "A", Rect<double>(1930, 20, 300, 200)},
        {"pointer over the first", true, Vector2<double>(5, 5), "B", Rect<double>(10, 20, 300, 200)},
        {"pointer outside every monitor", true, Vector2<double>(-50, 5), "A", Rect<double>(0, 0, 100, 100)},
        {"no pointer: the primary", false, Vector2<double>(0, 0), "B", Rect<double>(1930, 20, 300, 200)},
        {"no pointer, unknown primary", false, Vector2<double>(0, 0), "Z", Rect<double>(0, 0, 100, 100)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        // A new window and display for each case, so an unplaced window still has the default 0,
        // 0, 100, 100 and the event count starts fresh.
        WindowOnDisplay bound;
        bound.m_display->m_monitors = {{"A", Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false},
                                       {"B", Rect<int32_t>(1920, 0, 1920, 1080), 1.0, false, false}};
        bound.m_display->m_primary = item.m_primary;
        bound.m_display->m_pointerAvailable = item.m_pointerAvailable;
        bound.m_display->m_pointer = item.m_pointer;
        bound.m_window->setExtRect(extRect, 0);
        // One placement has the display handle events twice, also in the cases where no monitor is
        // found and the window stays put.
        EXPECT_EQ(2, bound.m_display->m_eventRounds);
        const Rect<double>& rect = bound.m_window->getRect();
        expectRect(rect, item.m_expected.x, item.m_expected.y, item.m_expected.width, item.m_expected.height);
    }

    // An oversized monitor at 1.5 (effective 0.75): laid out in its larger
    // logical area, the size scaled back by 0.75.
    WindowOnDisplay bound;
    bound.m_display->m_monitors = {{"O", Rect<int32_t>(100, 50, 1920, 1080), 1.5, false, true}};
    bound.m_display->m_primary = "O";
    // Without a pointer the choice falls to the primary, here the single monitor.
    bound.m_display->m_pointerAvailable = false;
    bound.m_window->setExtRect(extRect, 0);
    // The size is scaled, 300 * 0.75 = 225 and 200 * 0.75 = 150, but the offset is not: 100 + 10 =
    // 110 and 50 + 20 = 70.
    expectRect(bound.m_window->getRect(), 110, 70, 225, 150);
    // Refused while maximized, like setRect.
    bound.m_window->m_maximized = 1;
    // A different ext rect is passed, so the unchanged result shows that the call was refused and
    // not that it solved to the same place.
    bound.m_window->setExtRect(ExtRect<double>(), 0);
    expectRect(bound.m_window->getRect(), 110, 70, 225, 150);
}

}  // namespace test_window
