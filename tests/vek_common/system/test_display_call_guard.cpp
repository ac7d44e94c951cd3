// A call guarded against its X11 connection's loss: a fault while the
// connection's socket has hung up is the loss, any other stays a fault.
#include "vek_common/system/vek_display_call_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

#include "vek_common/system/vek_lost_display_connection.h"

namespace test_display_call_guard {

namespace {

// A connection's socket, its peer (the server) gone or not.
struct ServerSocket {
    explicit ServerSocket(bool p_gone)
    {
        EXPECT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, m_ends));
        if (p_gone) {
            close(m_ends[1]);
            m_ends[1] = -1;
        }
    }
    ~ServerSocket()
    {
        for (int end : m_ends) {
            if (end >= 0) {
                close(end);
            }
        }
    }
    int m_ends[2] = {-1, -1};
};

const void* const kConnection = reinterpret_cast<const void*>(0x5a5a000);

void endWith42()
{
    std::_Exit(42);
}

}  // namespace

// The faults of a library on a dead connection leave the call, which fails
// with the connection marked lost and the reason kept; the next call does
// not run. A call without a fault runs to its end.
TEST(DisplayCallGuard, AFaultOnAConnectionThatHungUpIsItsLoss)
{
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT}) {
        SCOPED_TRACE(signal);
        const ServerSocket server(true);
        bool ran = false;
        EXPECT_TRUE(vek_callGuardingX11ConnectionLoss(kConnection, server.m_ends[0], ":7", [&] { ran = true; }));
        EXPECT_TRUE(ran);
        EXPECT_FALSE(vek_isDisplayConnectionLost(kConnection));
        EXPECT_FALSE(vek_callGuardingX11ConnectionLoss(kConnection, server.m_ends[0], ":7", [&] { raise(signal); }));
        EXPECT_TRUE(vek_isDisplayConnectionLost(kConnection));
        vek::String reason;
        EXPECT_TRUE(vek_getLostDisplayConnectionReason(reason));
        EXPECT_STREQ("the X server \":7\" closed it or went away", reason.getData());
        ran = false;
        EXPECT_FALSE(vek_callGuardingX11ConnectionLoss(kConnection, server.m_ends[0], ":7", [&] { ran = true; }));
        EXPECT_FALSE(ran);
        vek_forgetDisplayConnectionLoss(kConnection);
    }
}

// A fault while the connection is whole is the library's own: the process
// ends on it as it would have. A loss takes the application's end.
TEST(DisplayCallGuard, OtherFaultsStayAndTheLossTakesTheEnd)
{
    EXPECT_EXIT(
        {
            const ServerSocket server(false);
            vek_callGuardingX11ConnectionLoss(kConnection, server.m_ends[0], ":7", [] { raise(SIGABRT); });
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(
        {
            const ServerSocket server(true);
            vek_setLostDisplayConnectionEnd(&endWith42);
            vek_callGuardingX11ConnectionLoss(kConnection, server.m_ends[0], ":7", [] { raise(SIGSEGV); });
            std::_Exit(0);
        },
        testing::ExitedWithCode(42), "");
}

}  // namespace test_display_call_guard
