// The X error record: errors are kept per connection and asked for by mark,
// and the process goes on.
#include "vek_system/x11/vek_x11_error_record.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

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

// More connections than slots: the newest are still recorded.
TEST(X11ErrorRecord, ManyConnectionsKeepTheNewest)
{
    for (uintptr_t index = 1; index <= 100; ++index) {
        Display* display = reinterpret_cast<Display*>(0x10000 * index);
        XErrorEvent error = makeError(index);
        vek_recordX11Error(display, &error);
        EXPECT_TRUE(vek_hasX11ErrorSince(display, index)) << index;
        vek_forgetX11Errors(index % 2 == 0 ? display : nullptr);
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

// Why a connection ended, read from its socket, whatever errno an earlier
// call left: the peer gone (with the bytes it had not read, or its own last
// bytes still unread here), the socket whole (the client library gave the
// connection up), and a descriptor that is not open.
TEST(X11ErrorRecord, LossIsDescribedFromTheSocket)
{
    enum class Peer { Closed, ClosedWithOurBytesUnread, ClosedWithItsBytesUnread, Open, NoDescriptor };
    struct Case {
        Peer m_peer;
        const char* m_reason;
    };
    const Case cases[] = {
        {Peer::Closed, "the X server \":7\" closed it or went away"},
        {Peer::ClosedWithOurBytesUnread, "the X server \":7\" closed it or went away (Connection reset by peer)"},
        {Peer::ClosedWithItsBytesUnread, "the X server \":7\" closed it or went away"},
        {Peer::Open, "the X client library ended the connection to the X server \":7\""},
        {Peer::NoDescriptor, "I/O error on the connection to the X server \":7\" (Bad file descriptor)"},
    };
    for (const Case& item : cases) {
        int ends[2];
        ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, ends));
        const char byte = 'x';
        if (item.m_peer == Peer::ClosedWithOurBytesUnread) {
            ASSERT_EQ(1, write(ends[0], &byte, 1));
        } else if (item.m_peer == Peer::ClosedWithItsBytesUnread) {
            ASSERT_EQ(1, write(ends[1], &byte, 1));
        }
        if (item.m_peer != Peer::Open) {
            close(ends[1]);
        }
        if (item.m_peer == Peer::NoDescriptor) {
            close(ends[0]);
        }
        errno = ENOENT;
        EXPECT_STREQ(item.m_reason, vek_describeX11ConnectionLoss(ends[0], ":7").getData());
        if (item.m_peer == Peer::Open) {
            close(ends[1]);
        }
        if (item.m_peer != Peer::NoDescriptor) {
            close(ends[0]);
        }
    }
}

}  // namespace test_x11_error_record
