// The X error record: errors are kept per connection and asked for by mark,
// and the process goes on.
#include "vek_system/x11/vek_x11_error_record.h"

#include <gtest/gtest.h>

#include <string>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "vek_system/x11/vek_test_x_display.h"

namespace test_x11_error_record {

namespace {

XErrorEvent makeError(unsigned long p_serial)
{
    XErrorEvent error = {};
    error.type = 0;
    error.serial = p_serial;
    error.error_code = BadWindow;
    error.request_code = X_MapWindow;
    return error;
}

}  // namespace

// Recorded errors by serial, per connection, without a server.
TEST(X11ErrorRecord, MarksCompareWithTheLatestErrorOfTheConnection)
{
    Display* first = reinterpret_cast<Display*>(0x1000);
    Display* second = reinterpret_cast<Display*>(0x2000);
    EXPECT_FALSE(vek_hasX11ErrorSince(first, 0));
    XErrorEvent error = makeError(40);
    EXPECT_EQ(0, vek_recordX11Error(first, &error));
    error = makeError(30);  // an earlier request read late does not move the record back
    EXPECT_EQ(0, vek_recordX11Error(first, &error));
    struct Case {
        Display* m_display;
        unsigned long m_mark;
        bool_t m_expected;
    };
    const Case cases[] = {{first, 0, 1}, {first, 40, 1}, {first, 41, 0}, {second, 0, 0}};
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_expected, vek_hasX11ErrorSince(item.m_display, item.m_mark)) << item.m_mark;
    }
    EXPECT_EQ(2u, vek_getX11ErrorCount(first));
    vek_forgetX11Errors(first);
    EXPECT_FALSE(vek_hasX11ErrorSince(first, 0));
    EXPECT_EQ(0u, vek_getX11ErrorCount(first));
    EXPECT_EQ(0, vek_recordX11Error(first, nullptr));
}

// Far more connections than a process usually has: every record stays
// until its connection is forgotten, whatever came after it.
TEST(X11ErrorRecord, ManyConnectionsKeepEveryRecord)
{
    const auto display = [](uintptr_t p_index) { return reinterpret_cast<Display*>(0x10000 * p_index); };
    for (uintptr_t index = 1; index <= 100; ++index) {
        XErrorEvent error = makeError(index);
        vek_recordX11Error(display(index), &error);
    }
    for (uintptr_t index = 1; index <= 100; ++index) {
        EXPECT_TRUE(vek_hasX11ErrorSince(display(index), index)) << index;
        if (index % 2 == 0) {
            vek_forgetX11Errors(display(index));
        }
    }
    for (uintptr_t index = 1; index <= 100; ++index) {
        EXPECT_EQ(index % 2 == 0 ? 0u : 1u, vek_getX11ErrorCount(display(index))) << index;
        vek_forgetX11Errors(display(index));
    }
}

// A real failed request: recorded and logged, and the process goes on.
TEST(X11ErrorRecord, FailedRequestOnARealServer)
{
    const std::string name = vek_test::testXDisplayName(false);
    if (name.empty()) {
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();
    }
    XSetErrorHandler(&vek_recordX11Error);
    Display* display = XOpenDisplay(name.c_str());
    ASSERT_NE(nullptr, display);

    const unsigned long before = vek_markX11Errors(display);
    XMapWindow(display, 0x7FFFFF);  // no such window
    XSync(display, False);
    EXPECT_TRUE(vek_hasX11ErrorSince(display, before));

    const unsigned long after = vek_markX11Errors(display);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    EXPECT_FALSE(vek_hasX11ErrorSince(display, after));
    EXPECT_EQ(1u, vek_getX11ErrorCount(display));

    XDestroyWindow(display, window);
    vek_forgetX11Errors(display);
    XCloseDisplay(display);
    XSetErrorHandler(nullptr);
}

}  // namespace test_x11_error_record
