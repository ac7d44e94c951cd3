// The records of a remote file-list publish: the request's two counted
// references, released connection first while its list is still whole;
// a request without a connection; the fetch wait before any completion;
// and the descriptor list's default front element.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_test_remote_connection.h"
#include "vek_system/x11/vek_x11_clipboard_records.h"
#include "vek_system/x11/vek_xlib_clipboard_manager.h"

namespace test_xlib_clipboard_file_lists_records {

using namespace vek;
using namespace vek_test;

namespace {

// A manager whose counting calls are noted.
class CountingManager : public XlibClipboardManager {
public:
    IObject* addRef() override
    {
        if (m_log != nullptr) {
            m_log->note("manager addRef");
        }
        return XlibClipboardManager::addRef();
    }
    void release() override
    {
        if (m_log != nullptr) {
            m_log->note("manager release" + m_releaseNote());
        }
        XlibClipboardManager::release();
    }

    CountingLog* m_log = nullptr;
    std::function<std::string()> m_releaseNote = [] { return std::string(); };
};

List<ClipboardFileDescriptor> twoDescriptors()
{
    List<ClipboardFileDescriptor> files;
    ClipboardFileDescriptor folder;
    folder.m_relativePath = "docs";
    folder.m_directory = 1;
    files.pushBack(folder);
    ClipboardFileDescriptor file;
    file.m_relativePath = "docs/a.txt";
    file.m_sourcePath = "/home/u/docs/a.txt";
    file.m_size = 12;
    files.pushBack(file);
    return files;
}

}  // namespace

// The request holds one reference on each, copies the list, and its end
// releases the connection, then the manager, before the list goes (both
// releases still see its two descriptors).
TEST(X11ClipboardRecords, PublishRequestReferencesAndDestructionOrder)
{
    ClipboardSetup setup;
    CountingLog log;
    CountingManager* manager = new CountingManager();
    manager->m_log = &log;
    TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
    connection->m_log = &log;
    List<ClipboardFileDescriptor> files = twoDescriptors();

    X11ClipboardPublishAsyncData* request = new X11ClipboardPublishAsyncData(manager, connection, files, 7);
    EXPECT_EQ(1u, manager->getReferenceCount());
    EXPECT_EQ(1u, connection->getReferenceCount());
    EXPECT_EQ(manager, request->m_clipboardManager);
    EXPECT_EQ(static_cast<IObject*>(connection), request->m_remoteConnection);
    EXPECT_EQ(7u, request->m_generation);
    files.popBack();
    ASSERT_EQ(2u, request->m_fileList.getSize());
    const List<ClipboardFileDescriptor> expected = twoDescriptors();
    List<ClipboardFileDescriptor>::const_iterator want = expected.begin();
    for (List<ClipboardFileDescriptor>::iterator it = request->m_fileList.begin();
         it != request->m_fileList.end(); ++it, ++want) {
        EXPECT_TRUE(*it == *want) << it->m_relativePath.getData();
        EXPECT_STREQ(want->m_sourcePath.getData(), it->m_sourcePath.getData());
    }

    const std::function<std::string()> listSize = [request] {
        return " list=" + std::to_string(request->m_fileList.getSize());
    };
    manager->m_releaseNote = listSize;
    connection->m_releaseNote = listSize;
    request->release();
    EXPECT_EQ((std::vector<std::string>{"manager addRef", "connection addRef", "connection release list=2",
                                        "manager release list=2"}),
              log.events());
    EXPECT_EQ(0u, manager->getReferenceCount());
    EXPECT_EQ(0u, connection->getReferenceCount());
    manager->m_log = nullptr;
    connection->m_log = nullptr;
    manager->release();
    connection->release();
}

TEST(X11ClipboardRecords, PublishRequestWithoutConnectionReleasesOnlyTheManager)
{
    ClipboardSetup setup;
    CountingLog log;
    CountingManager* manager = new CountingManager();
    manager->m_log = &log;
    X11ClipboardPublishAsyncData* request =
        new X11ClipboardPublishAsyncData(manager, nullptr, twoDescriptors(), 1);
    EXPECT_EQ(nullptr, request->m_remoteConnection);
    request->release();
    EXPECT_EQ((std::vector<std::string>{"manager addRef", "manager release"}), log.events());
    manager->m_log = nullptr;
    manager->release();
}

// Status 7 stands for no completion; nothing is signalled yet.
TEST(X11ClipboardRecords, FetchWaitBeforeAnyCompletion)
{
    X11ClipboardFetchWaitData* fetch = new X11ClipboardFetchWaitData();
    EXPECT_EQ(7u, fetch->m_status);
    EXPECT_EQ(0, fetch->m_completed.timedWait(0));
    fetch->m_completed.signal();
    EXPECT_EQ(1, fetch->m_completed.timedWait(0));
    EXPECT_EQ(0u, fetch->getReferenceCount());
    fetch->release();
}

// front and back of an empty list each give one default descriptor, the
// same object on every call.
TEST(X11ClipboardRecords, EmptyDescriptorListDefaults)
{
    List<ClipboardFileDescriptor> files;
    const List<ClipboardFileDescriptor>& constFiles = files;
    const ClipboardFileDescriptor* const defaults[] = {&files.front(), &files.back(), &constFiles.front(),
                                                       &constFiles.back()};
    for (const ClipboardFileDescriptor* descriptor : defaults) {
        EXPECT_TRUE(descriptor->m_relativePath.isEmpty());
        EXPECT_TRUE(descriptor->m_sourcePath.isEmpty());
        EXPECT_EQ(0u, descriptor->m_size);
        EXPECT_EQ(0, descriptor->m_directory);
    }
    EXPECT_EQ(&files.front(), &files.front());
    EXPECT_EQ(&files.back(), &files.back());
    EXPECT_EQ(&constFiles.front(), &constFiles.front());
}

}  // namespace test_xlib_clipboard_file_lists_records
