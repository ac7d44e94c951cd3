// File lists published through the Xlib clipboard manager: the refusals,
// a local list straight through the track window, a remote list accepted
// before any fetch and published from the local cache (read back by xclip
// byte for byte, the window staying the live owner beside a clipboard
// manager, its own publish not reported as a change), and overlapping
// remote requests of which neither publishes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>

#include "vek_system/display/vek_test_system_waits.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_test_remote_connection.h"
#include "vek_system/x11/vek_xlib_clipboard_manager.h"

namespace test_xlib_clipboard_file_lists_publish {

using namespace vek;
using namespace vek_test;

namespace {

std::atomic<int> g_updates{0};

void countUpdate(IClipboardManager*)
{
    ++g_updates;
}

// The X window of the manager's track window, 0 without one.
unsigned long trackWindowId(XlibClipboardManager* p_manager)
{
    p_manager->m_mutex.lock();
    const unsigned long id = p_manager->m_trackWindow != nullptr ? p_manager->m_trackWindow->getOSWindow() : 0;
    p_manager->m_mutex.unlock();
    return id;
}

unsigned long clipboardOwner(const std::string& p_display)
{
    Display* peer = XOpenDisplay(p_display.c_str());
    if (peer == nullptr) {
        return 0;
    }
    const unsigned long owner = XGetSelectionOwner(peer, XInternAtom(peer, "CLIPBOARD", False));
    XCloseDisplay(peer);
    return owner;
}

std::string readTarget(const std::string& p_display, const char* p_target)
{
    XclipRun out(p_display, {"-o", "-t", p_target});
    EXPECT_TRUE(out.finish()) << p_target;
    return out.output();
}

// Both targets as xclip reads them from the track window, which owns the
// clipboard and was asked for no hand-off.
void expectPublished(const CacheSetup& p_setup, XlibClipboardManager* p_manager, const ClipboardManagerPeer& p_peer,
                     const std::string& p_first, const std::string& p_second)
{
    EXPECT_EQ(trackWindowId(p_manager), clipboardOwner(p_setup.m_name));
    EXPECT_EQ("file://" + p_first + "\r\nfile://" + p_second + "\r\n", readTarget(p_setup.m_name, "text/uri-list"));
    EXPECT_EQ("copy\nfile://" + p_first + "\nfile://" + p_second,
              readTarget(p_setup.m_name, "x-special/gnome-copied-files"));
    EXPECT_EQ(0, p_peer.saveRequests());
}

const List<ClipboardFileDescriptor> kRemoteList = listOf({
    descriptor("docs", 0, true),
    descriptor("docs/a.txt", 5, false),
    descriptor("b c.txt", 3, false, "/elsewhere/b c.txt"),
});

}  // namespace

// An empty list, a remote item without a connection, and a local list
// without a track window are refused, each with its warning; no request
// number is taken.
TEST(XlibClipboardFileLists, Refusals)
{
    CacheSetup setup;
    XlibClipboardManager* manager = new XlibClipboardManager();
    struct Case {
        List<ClipboardFileDescriptor> m_files;
        const char* m_info;
        const char* m_warning;
    };
    const Case cases[] = {
        {List<ClipboardFileDescriptor>(), nullptr, "Cannot publish an empty file list to the X11 clipboard"},
        {kRemoteList, "X11 clipboard manager publish: descriptors=3 requiresFetch=TRUE",
         "Cannot publish remote file list to X11 clipboard without an active remote connection"},
        {listOf({descriptor("x.txt", 1, false, "/tmp/x.txt")}),
         "X11 clipboard manager publish: descriptors=1 requiresFetch=FALSE", kClipboardManagerNotInitialized},
    };
    for (const Case& item : cases) {
        const size_t mark = setup.logText().size();
        EXPECT_EQ(0, manager->setFileListToClipboard(item.m_files)) << item.m_warning;
        const std::string log = setup.logSince(mark);
        if (item.m_info != nullptr) {
            EXPECT_EQ(1u, countOf(log, item.m_info)) << log;
        }
        EXPECT_EQ(1u, countOf(log, item.m_warning)) << log;
    }
    EXPECT_EQ(0u, manager->m_publishGeneration.load());
    EXPECT_TRUE(setup.batches().empty());
    manager->release();
}

// One item without sourcePath sends the whole list through the cache: the
// call answers at once, while the first fetch is still waiting (the real
// 30 s wait), and the request holds the manager and the connection until
// its worker ends. Without a track window nothing is published.
TEST(XlibClipboardFileLists, RemoteRequestAnswersBeforeAnyFetch)
{
    CacheSetup setup;
    XlibClipboardManager* manager = new XlibClipboardManager();
    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_SECOND_CLASS_GUID);
    connection->m_completion = TestRemoteConnection::Completion::Never;
    manager->setRemoteConnection(connection);
    EXPECT_EQ(1, manager->setFileListToClipboard(kRemoteList));
    EXPECT_EQ(1u, manager->m_publishGeneration.load());
    EXPECT_EQ(1u, manager->getReferenceCount());
    EXPECT_EQ(1u, connection->getReferenceCount());
    ASSERT_TRUE(waitFor([&] { return connection->fetchCount() == 1; }));
    connection->complete(0, 0);
    ASSERT_TRUE(waitFor([&] { return connection->fetchCount() == 2; }));
    EXPECT_EQ("b c.txt", connection->fetches()[1].m_relativePath);
    connection->complete(1, 0);
    ASSERT_TRUE(waitFor([&] { return connection->getReferenceCount() == 0 && manager->getReferenceCount() == 0; }));
    EXPECT_EQ(0u, manager->m_suppressedUpdates.load());
    EXPECT_EQ(0u, setup.countInLog("Unable to materialize remote file list"));
    manager->release();
    connection->release();
}

// A local list goes straight to the track window, with no request and no
// suppression.
TEST(XlibClipboardFileLists, LocalListPublishedDirectly)
{
    CacheSetup setup;
    REQUIRE_X_SERVER(setup);
    ClipboardManagerPeer peer(setup.m_name);
    ASSERT_TRUE(peer.ok());
    XlibClipboardManager* manager = new XlibClipboardManager();
    ASSERT_EQ(1, manager->start());
    const List<ClipboardFileDescriptor> files = listOf({
        descriptor("docs", 0, true, "/home/u/docs"),
        descriptor("docs/a.txt", 5, false, "/home/u/docs/a.txt"),
        descriptor("a b#\xC3\xBC.txt", 5, false, "/tmp/a b#\xC3\xBC.txt"),
    });
    EXPECT_EQ(1, manager->setFileListToClipboard(files));
    expectPublished(setup, manager, peer, "/home/u/docs", "/tmp/a%20b%23%C3%BC.txt");
    EXPECT_EQ(0u, manager->m_publishGeneration.load());
    EXPECT_EQ(0u, manager->m_suppressedUpdates.load());
    manager->release();
}

// The worker publishes the local copies through the track window and arms
// the suppression (one update, 2 s) first; the update callback hears
// nothing of it.
TEST(XlibClipboardFileLists, RemoteListPublishedFromTheCache)
{
    CacheSetup setup;
    REQUIRE_X_SERVER(setup);
    ClipboardManagerPeer peer(setup.m_name);
    ASSERT_TRUE(peer.ok());
    g_updates = 0;
    XlibClipboardManager* manager = new XlibClipboardManager();
    manager->setClipboardUpdateCallback(&countUpdate);
    ASSERT_EQ(1, manager->start());
    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    manager->setRemoteConnection(connection);
    const uint64_t before = vek_getMonotonicTimeNanoseconds();
    ASSERT_EQ(1, manager->setFileListToClipboard(kRemoteList));
    ASSERT_TRUE(waitFor([&] { return connection->getReferenceCount() == 0; }));
    const uint64_t after = vek_getMonotonicTimeNanoseconds();
    EXPECT_EQ(1u, manager->m_suppressedUpdates.load());
    EXPECT_LE(before + 2000000000ull, manager->m_suppressUpdatesUntil.load());
    EXPECT_GE(after + 2000000000ull, manager->m_suppressUpdatesUntil.load());
    const std::string batch = setup.lastBatch();
    ASSERT_FALSE(batch.empty());
    expectPublished(setup, manager, peer, batch + "docs", batch + "b%20c.txt");
    // Past two owner checks of the monitor (every 250 ms).
    usleep(600000);
    EXPECT_EQ(0, g_updates.load());
    manager->release();
    connection->release();
}

// A newer request makes the older one drop its files, which all arrived
// (they stay in its batch directory); the newer one needs the fetch slot
// while the older holds it and fails at once. Neither publishes.
TEST(XlibClipboardFileLists, OverlappingRemoteRequests)
{
    CacheSetup setup;
    REQUIRE_X_SERVER(setup);
    FetchWaitGuard wait(5000);
    XlibClipboardManager* manager = new XlibClipboardManager();
    ASSERT_EQ(1, manager->start());
    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    connection->m_completion = TestRemoteConnection::Completion::Never;
    manager->setRemoteConnection(connection);
    ASSERT_EQ(1, manager->setFileListToClipboard(listOf({descriptor("older.txt", 5, false)})));
    ASSERT_TRUE(waitFor([&] { return connection->fetchCount() == 1; }));
    const std::string olderBatch = setup.lastBatch();

    ASSERT_EQ(1, manager->setFileListToClipboard(listOf({descriptor("newer.txt", 5, false)})));
    EXPECT_EQ(2u, manager->m_publishGeneration.load());
    ASSERT_TRUE(waitFor([&] { return setup.countInLog("Unable to materialize remote file list") == 1; }));
    connection->complete(0, 0);
    ASSERT_TRUE(waitFor([&] { return connection->getReferenceCount() == 0; }));

    EXPECT_EQ(1u, connection->fetchCount());
    EXPECT_EQ(std::vector<std::string>{"older.txt"}, entriesOf(olderBatch));
    EXPECT_EQ(2u, setup.batches().size());
    EXPECT_EQ(1u, setup.countInLog("Unable to materialize remote file list"));
    EXPECT_EQ(0u, manager->m_suppressedUpdates.load());
    EXPECT_NE(trackWindowId(manager), clipboardOwner(setup.m_name));
    manager->release();
    connection->release();
}

// The worker's request, and the manager of a request whose files arrived.
TEST(XlibClipboardFileListsDeathTest, Assertions)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            XlibClipboardManager::publishFetchedFileListThreadFunc(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(data != NULL\\)");
    // Made and removed by this process: the case's process ends at the assertion.
    const TemporaryDirectory userData("vek_clipboard_assertions");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ClipboardSetup setup(false);
            setup.get()->m_userDataDirectory = String(userData.directory().c_str());
            TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
            XlibClipboardManager::publishFetchedFileListThreadFunc(
                new X11ClipboardPublishAsyncData(nullptr, connection, listOf({descriptor("f.txt", 1, false)}), 1));
        },
        testing::ExitedWithCode(1), "assert\\(clipboardManager != NULL\\)");
}

}  // namespace test_xlib_clipboard_file_lists_publish
