// A call guarded against its X11 connection's loss: a fault while the
// connection's socket has hung up is the loss, any other stays a fault.
#include "vek_common/system/vek_display_call_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <pthread.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_test_address_sanitizer.h"
#include "vek_test_forked_death_tests.h"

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

volatile size_t g_unboundedDepth = ~size_t(0);

// Each call passes its frame to the next and reads it after: no call can
// become a jump.
size_t overflowStack(volatile char* p_caller, size_t p_depth)
{
    volatile char frame[512];
    frame[0] = p_caller[0];
    if (p_depth == 0) {
        return frame[0];
    }
    return overflowStack(frame, p_depth - 1) + frame[0];
}

void overflowStack()
{
    volatile char start = 1;
    overflowStack(&start, g_unboundedDepth);
}

struct SmallStackBody {
    void (*m_body)(void*);
    void* m_context;
};

// One such thread at a time: the alternate stack is shared.
void* startOnSmallStack(void* p_body)
{
    static char s_alternateStack[64 * 1024];
    stack_t alternate = {};
    sigaltstack(nullptr, &alternate);
    if ((alternate.ss_flags & SS_DISABLE) != 0) {
        alternate = {s_alternateStack, 0, sizeof(s_alternateStack)};
        sigaltstack(&alternate, nullptr);
    }
    const SmallStackBody& body = *static_cast<SmallStackBody*>(p_body);
    body.m_body(body.m_context);
    return nullptr;
}

// Runs p_body(p_context) on a thread of a small stack that has an alternate
// signal stack (the sanitizer's, else one of its own), and waits for it.
void runOnSmallStack(void (*p_body)(void*), void* p_context)
{
    SmallStackBody body = {p_body, p_context};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(0, pthread_create(&thread, &attributes, &startOnSmallStack, &body));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// How a stack overflow ends the process without the guard.
#ifdef VEK_TEST_ADDRESS_SANITIZER
const char* const kOverflowReport = "AddressSanitizer: stack-overflow";
bool endedByOverflow(int p_status)
{
    return WIFEXITED(p_status) && WEXITSTATUS(p_status) != 0;
}
#else
const char* const kOverflowReport = "";
bool endedByOverflow(int p_status)
{
    return WIFSIGNALED(p_status) && WTERMSIG(p_status) == SIGSEGV;
}
#endif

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

// The guard's handler runs on the alternate signal stack: a stack overflow
// in a guarded call, or on another thread while one runs, ends the process
// as it would without the guard; one in a guarded call on a connection that
// hung up is its loss.
TEST(DisplayCallGuard, AStackOverflowEndsAsWithoutTheGuard)
{
    static const struct {
        bool m_inTheCall;
        bool m_serverGone;
    } kCases[] = {{true, false}, {true, true}, {false, true}};
    const vek_test::ForkedDeathTests forked;
    for (const auto& overflow : kCases) {
        SCOPED_TRACE(testing::Message() << "in the call " << overflow.m_inTheCall << ", server gone "
                                        << overflow.m_serverGone);
        const auto run = [&] {
            const ServerSocket server(overflow.m_serverGone);
            int socket = server.m_ends[0];
            if (overflow.m_inTheCall) {
                runOnSmallStack(
                    [](void* p_socket) {
                        const bool_t returned = vek_callGuardingX11ConnectionLoss(
                            kConnection, *static_cast<int*>(p_socket), ":7", [] { overflowStack(); });
                        std::_Exit(returned ? 0 : 42);
                    },
                    &socket);
            } else {
                vek_callGuardingX11ConnectionLoss(kConnection, socket, ":7", [] {
                    runOnSmallStack([](void*) { overflowStack(); }, nullptr);
                });
            }
            std::_Exit(0);
        };
        if (overflow.m_inTheCall && overflow.m_serverGone) {
            EXPECT_EXIT(run(), testing::ExitedWithCode(42), "");
        } else {
            EXPECT_EXIT(run(), endedByOverflow, kOverflowReport);
        }
    }
}

}  // namespace test_display_call_guard
