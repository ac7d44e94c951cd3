// The local cache of remote clipboard files, with the remote-connection
// double: refusals, names that would leave the batch directory, a list
// rebuilt inside a 0700 batch directory, the outcomes of one fetch (with
// the 30 s wait through the test's wait), completions that name another
// fetch, and the one fetch slot of the process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/display/vek_test_system_waits.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_test_remote_connection.h"
#include "vek_system/x11/vek_x11_clipboard_records.h"

namespace test_xlib_clipboard_file_lists {

using namespace vek;
using namespace vek_test;

namespace {

std::string contentsOf(const std::string& p_path)
{
    std::ifstream in(p_path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

unsigned modeOf(const std::string& p_path)
{
    struct stat status;
    return stat(p_path.c_str(), &status) == 0 ? static_cast<unsigned>(status.st_mode & 07777) : 0u;
}

const List<ClipboardFileDescriptor> kOneFile = listOf({descriptor("f.txt", 6, false)});

}  // namespace

// No connection fails before anything is made; a connection of another
// class and a missing user data directory fail with their warnings.
TEST(X11ClipboardCache, Refusals)
{
    CacheSetup setup;
    List<ClipboardFileDescriptor> local;
    size_t mark = setup.logText().size();
    EXPECT_EQ(0, fetchClipboardFilesToLocalCache(nullptr, kOneFile, local));
    EXPECT_EQ(std::string::npos, setup.logSince(mark).find("X11 clipboard cache"));
    EXPECT_FALSE(CacheSetup::isDirectory(setup.m_userData.directory() + "private"));

    TestRemoteConnection* other = new TestRemoteConnection(VEK_XLIB_CLIPBOARD_MANAGER_CLASS_GUID);
    mark = setup.logText().size();
    EXPECT_EQ(0, fetchClipboardFilesToLocalCache(other, kOneFile, local));
    EXPECT_EQ(1u, countOf(setup.logSince(mark), "X11 clipboard cache: unsupported connection object class"));
    EXPECT_EQ(0u, other->fetchCount());
    EXPECT_TRUE(local.isEmpty());
    other->release();

    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    setup.get()->m_userDataDirectory.clear();
    mark = setup.logText().size();
    EXPECT_EQ(0, fetchClipboardFilesToLocalCache(connection, kOneFile, local));
    EXPECT_EQ(1u, countOf(setup.logSince(mark), "X11 clipboard cache: unable to resolve cache directory"));
    EXPECT_EQ(0u, connection->fetchCount());
    connection->release();
}

// A name starting with "/" or holding a ".." component (backslashes count
// as "/") fails the request at its descriptor: what came before stays, and
// nothing is made or fetched for it. Dots inside a name are fine.
TEST(X11ClipboardCache, NamesThatWouldLeaveTheBatchDirectory)
{
    CacheSetup setup;
    struct Case {
        const char* m_relativePath;
        bool m_directory;
        bool m_accepted;
    };
    const Case cases[] = {
        {"../x", false, false},       {"/etc/x", false, false},      {"docs/../../x", false, false},
        {"..\\x", false, false},      {"\\etc\\x", false, false},    {"..", true, false},
        {"docs/..", true, false},     {"docs/..hidden", false, true}, {"a..b", false, true},
        {"./same.txt", false, true},
    };
    for (const Case& item : cases) {
        TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_SECOND_CLASS_GUID);
        List<ClipboardFileDescriptor> local;
        const List<ClipboardFileDescriptor> source =
            listOf({descriptor("first.txt", 9, false), descriptor(item.m_relativePath, 0, item.m_directory)});
        EXPECT_EQ(item.m_accepted ? 1 : 0, fetchClipboardFilesToLocalCache(connection, source, local))
            << item.m_relativePath;
        EXPECT_EQ(item.m_accepted ? 2u : 1u, connection->fetchCount()) << item.m_relativePath;
        EXPECT_EQ(item.m_accepted ? 2u : 1u, local.getSize()) << item.m_relativePath;
        if (!item.m_accepted) {
            EXPECT_EQ(std::vector<std::string>{"first.txt"}, entriesOf(setup.lastBatch())) << item.m_relativePath;
        }
        connection->release();
    }
}

// Every item is rebuilt under a new batch directory, in list order, with
// its relativePath, size and flag and the local sourcePath; a local item
// too, and the parents of a file that the list does not name. Each file is
// fetched into its parent directory with the completion and a context of
// its own; every level is mode 0700.
TEST(X11ClipboardCache, ListRebuiltInsideABatchDirectory)
{
    CacheSetup setup;
    const List<ClipboardFileDescriptor> source = listOf({
        descriptor("docs", 0, true),
        descriptor("docs/a b#\xC3\xBC.txt", 5, false),
        descriptor("docs/sub", 0, true),
        descriptor("docs/sub/b.txt", 3, false),
        descriptor("loose\\deep\\c.txt", 4, false),
        descriptor("top.txt", 2, false, "/somewhere/top.txt"),
    });
    const char* const localPaths[] = {"docs", "docs/a b#\xC3\xBC.txt", "docs/sub", "docs/sub/b.txt",
                                      "loose/deep/c.txt", "top.txt"};
    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    List<ClipboardFileDescriptor> local;
    ASSERT_EQ(1, fetchClipboardFilesToLocalCache(connection, source, local));
    ASSERT_EQ(1u, setup.batches().size());
    const std::string batch = setup.lastBatch();
    ASSERT_EQ(6u, local.getSize());
    size_t index = 0;
    List<ClipboardFileDescriptor>::const_iterator from = source.begin();
    for (List<ClipboardFileDescriptor>::iterator it = local.begin(); it != local.end(); ++it, ++from, ++index) {
        const std::string path = batch + localPaths[index];
        EXPECT_STREQ(from->m_relativePath.getData(), it->m_relativePath.getData());
        EXPECT_EQ(from->m_size, it->m_size) << path;
        EXPECT_EQ(from->m_directory, it->m_directory) << path;
        EXPECT_EQ(path, it->m_sourcePath.getData());
        if (it->m_directory) {
            EXPECT_TRUE(CacheSetup::isDirectory(path)) << path;
        } else {
            EXPECT_EQ(connection->contentOf(localPaths[index]), contentsOf(path)) << path;
        }
    }
    for (const std::string& directory : {setup.m_userData.directory() + "private", setup.m_userData.directory() + "private/clipboard",
                                         setup.cacheDirectory(), batch, batch + "docs", batch + "docs/sub",
                                         batch + "loose", batch + "loose/deep"}) {
        EXPECT_EQ(0700u, modeOf(directory)) << directory;
    }

    const std::vector<TestRemoteConnection::Fetch> fetches = connection->fetches();
    ASSERT_EQ(4u, fetches.size());
    const char* const expected[][3] = {{"docs/a b#\xC3\xBC.txt", "docs/", "a b#\xC3\xBC.txt"},
                                       {"docs/sub/b.txt", "docs/sub/", "b.txt"},
                                       {"loose/deep/c.txt", "loose/deep/", "c.txt"},
                                       {"top.txt", "", "top.txt"}};
    for (size_t i = 0; i < fetches.size(); ++i) {
        EXPECT_EQ(expected[i][0], fetches[i].m_relativePath);
        EXPECT_EQ(batch + expected[i][1], fetches[i].m_directory);
        EXPECT_EQ(expected[i][2], fetches[i].m_fileName);
        EXPECT_EQ(&onClipboardFetchCompleted, fetches[i].m_callback);
        EXPECT_NE(nullptr, fetches[i].m_context);
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(fetches[j].m_context, fetches[i].m_context);
        }
    }
    EXPECT_TRUE(slotIsEmpty());

    // A later request makes a batch directory of its own.
    ASSERT_EQ(1, fetchClipboardFilesToLocalCache(connection, kOneFile, local));
    EXPECT_EQ(2u, setup.batches().size());
    connection->release();
}

// One file: each outcome of its fetch, with the INFO line that closes it.
// Only status 0 with the file present succeeds; without a completion the
// fetch ends after the wait, which is asked for 30,000 ms.
TEST(X11ClipboardCache, FetchOutcomes)
{
    CacheSetup setup;
    FetchWaitGuard wait(1000);
    using Completion = TestRemoteConnection::Completion;
    struct Case {
        const char* m_label;
        bool m_starts;
        bool m_writes;
        Completion m_completion;
        int m_status;
        bool m_succeeds;
        const char* m_line;
    };
    const Case cases[] = {
        {"at once", true, true, Completion::AtOnce, 0, true, "started=TRUE status=0"},
        {"later", true, true, Completion::Later, 0, true, "started=TRUE status=0"},
        {"failed transfer", true, true, Completion::AtOnce, 3, false, "started=TRUE status=3"},
        {"not started", false, false, Completion::AtOnce, 0, false, "started=FALSE status=7"},
        {"no completion", true, true, Completion::Never, 0, false, "started=TRUE status=7"},
        {"file missing", true, false, Completion::AtOnce, 0, false, "fetched file missing sourcePath='"},
    };
    for (const Case& item : cases) {
        TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
        connection->m_starts = item.m_starts;
        connection->m_writesFile = item.m_writes;
        connection->m_completion = item.m_completion;
        connection->m_status = item.m_status;
        connection->m_laterMilliseconds = 50;
        // A line of its own, so that the case's lines are not folded into the last one's.
        vek_log("test", 0, 2, __PRETTY_FUNCTION__, "case: %s", item.m_label);
        const size_t mark = setup.logText().size();
        List<ClipboardFileDescriptor> local;
        EXPECT_EQ(item.m_succeeds ? 1 : 0, fetchClipboardFilesToLocalCache(connection, kOneFile, local))
            << item.m_label;
        const std::string log = setup.logSince(mark);
        EXPECT_EQ(1u, countOf(log, item.m_line)) << item.m_label << "\n" << log;
        EXPECT_EQ(item.m_succeeds ? 1u : 0u, local.getSize()) << item.m_label;
        EXPECT_EQ(1u, connection->fetchCount()) << item.m_label;
        EXPECT_TRUE(slotIsEmpty()) << item.m_label;
        if (item.m_completion == Completion::Never) {
            EXPECT_EQ(30000u, FetchWaitGuard::asked());
        }
        connection->release();
    }
}

// A completion counts only for the fetch it was handed with: a late one of
// a fetch that gave up, the second one of a connection that completes
// twice, and one with a context of no fetch change nothing, also while
// another fetch waits.
TEST(X11ClipboardCache, CompletionsNameTheirFetch)
{
    CacheSetup setup;
    FetchWaitGuard wait(3000);
    using Completion = TestRemoteConnection::Completion;
    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    List<ClipboardFileDescriptor> local;

    // Fetch 0 completes at once and again 50 ms later with 9.
    connection->m_completion = Completion::Twice;
    connection->m_secondStatus = 9;
    connection->m_laterMilliseconds = 50;
    ASSERT_EQ(1, fetchClipboardFilesToLocalCache(connection, kOneFile, local));

    // Fetch 1 waits: its kept completion is the only one that counts. The
    // others come first, with time to be taken for it.
    connection->m_completion = Completion::Never;
    bool_t result = 0;
    std::thread request([&] { result = fetchClipboardFilesToLocalCache(connection, kOneFile, local); });
    ASSERT_TRUE(waitFor([&] { return connection->fetchCount() == 2; }));
    usleep(100000);  // the second completion of fetch 0 arrives meanwhile
    connection->complete(0, 5);
    onClipboardFetchCompleted(nullptr, 6);
    onClipboardFetchCompleted(reinterpret_cast<const void*>(&local), 6);
    usleep(100000);
    EXPECT_FALSE(slotIsEmpty());
    connection->complete(1, 0);
    request.join();
    EXPECT_EQ(1, result);
    EXPECT_TRUE(slotIsEmpty());
    // With no fetch running, a completion finds nothing to store into.
    connection->complete(1, 4);
    EXPECT_TRUE(slotIsEmpty());
    connection->release();
}

// While one fetch holds the slot, another request fails at its first file
// at once, without fetching and without a message of its own.
TEST(X11ClipboardCache, BusySlotFailsTheOtherRequest)
{
    CacheSetup setup;
    FetchWaitGuard wait(3000);
    TestRemoteConnection* first = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    first->m_completion = TestRemoteConnection::Completion::Never;
    List<ClipboardFileDescriptor> firstLocal;
    bool_t firstResult = 0;
    std::thread request([&] { firstResult = fetchClipboardFilesToLocalCache(first, kOneFile, firstLocal); });
    ASSERT_TRUE(waitFor([&] { return first->fetchCount() == 1; }));

    TestRemoteConnection* second = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    List<ClipboardFileDescriptor> secondLocal;
    const size_t mark = setup.logText().size();
    EXPECT_EQ(0, fetchClipboardFilesToLocalCache(second, listOf({descriptor("d", 0, true), descriptor("g.txt", 1, false)}),
                                                 secondLocal));
    EXPECT_EQ(0u, second->fetchCount());
    EXPECT_EQ(1u, secondLocal.getSize());
    const std::string log = setup.logSince(mark);
    EXPECT_EQ(std::string::npos, log.find("WARN")) << log;
    EXPECT_EQ(std::string::npos, log.find("fetch relativePath='g.txt'")) << log;

    first->complete(0, 0);
    request.join();
    EXPECT_EQ(1, firstResult);
    first->release();
    second->release();
}

}  // namespace test_xlib_clipboard_file_lists
