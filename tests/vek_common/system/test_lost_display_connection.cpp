// The marks of lost display connections, the application's end on one, and
// the reason read from an X11 connection's socket.
#include "vek_common/system/vek_lost_display_connection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace test_lost_display_connection {

namespace {

const void* connection(uintptr_t p_index)
{
    return reinterpret_cast<const void*>(0x7000000 + 0x100 * p_index);
}

int g_ends = 0;

void countEnd()
{
    ++g_ends;
}

}  // namespace

// A mark stays until its connection is forgotten, whatever the number of
// connections lost after it, and keeps the thread that found it first.
TEST(LostDisplayConnection, EveryMarkStaysUntilItsConnectionGoes)
{
    constexpr uintptr_t kConnections = 200;
    for (uintptr_t index = 0; index < kConnections; ++index) {
        EXPECT_TRUE(vek_markDisplayConnectionLost(connection(index))) << index;
    }
    EXPECT_FALSE(vek_markDisplayConnectionLost(connection(0)));
    std::thread([] {
        EXPECT_TRUE(vek_isDisplayConnectionLostElsewhere(connection(0)));
        EXPECT_FALSE(vek_markDisplayConnectionLost(connection(0)));
        EXPECT_TRUE(vek_markDisplayConnectionLost(connection(kConnections)));
    }).join();
    EXPECT_FALSE(vek_isDisplayConnectionLostElsewhere(connection(0)));
    EXPECT_TRUE(vek_isDisplayConnectionLostElsewhere(connection(kConnections)));
    for (uintptr_t index = 0; index <= kConnections; ++index) {
        EXPECT_TRUE(vek_isDisplayConnectionLost(connection(index))) << index;
        if (index % 2 == 1) {
            vek_forgetDisplayConnectionLoss(connection(index));
        }
    }
    for (uintptr_t index = 0; index <= kConnections; ++index) {
        EXPECT_EQ(index % 2 == 0, vek_isDisplayConnectionLost(connection(index)) != 0) << index;
        vek_forgetDisplayConnectionLoss(connection(index));
    }
    EXPECT_FALSE(vek_isDisplayConnectionLost(nullptr));
    EXPECT_FALSE(vek_isDisplayConnectionLostElsewhere(connection(0)));
}

// The end is taken only while the application has one, and only on the
// thread that set it: a manager's thread finding its own connection lost
// must not end the process under the application.
TEST(LostDisplayConnection, TheEndIsTakenOnlyOnTheApplicationsThreadWhileSet)
{
    g_ends = 0;
    vek_takeLostDisplayConnectionEnd();
    vek_setLostDisplayConnectionEnd(&countEnd);
    std::thread([] { vek_takeLostDisplayConnectionEnd(); }).join();
    EXPECT_EQ(0, g_ends);
    vek_takeLostDisplayConnectionEnd();
    vek_setLostDisplayConnectionEnd(nullptr);
    vek_takeLostDisplayConnectionEnd();
    EXPECT_EQ(1, g_ends);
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

}  // namespace test_lost_display_connection
