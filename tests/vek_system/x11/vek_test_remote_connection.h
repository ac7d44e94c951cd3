// A remote connection double for the clipboard's remote file lists: an
// object answering the class GUID it is given, whose fetchFile writes the
// requested file into the destination (or not), and calls the completion
// with a chosen status at once, later on a thread of its own, twice (at
// once, then later), or never (the test may fire a kept completion itself). Every call is
// noted; addRef and release are counted and noted in a shared sequence.
// Beside it: the clipboard set-up with the user data directory (and so the
// local cache) in a temporary directory, and descriptor lists.
//
//     TestRemoteConnection* connection = new TestRemoteConnection(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID);
//     connection->m_completion = TestRemoteConnection::Completion::Later;
//     manager->setRemoteConnection(connection);
#ifndef VEK_TEST_REMOTE_CONNECTION_H
#define VEK_TEST_REMOTE_CONNECTION_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_remote_connection.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_x11_clipboard_records.h"

namespace vek_test {

// Names of the counting calls, in the order they came ("connection
// release", "manager addRef" ...), kept by the counting doubles.
class CountingLog {
public:
    void note(const std::string& p_event)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.push_back(p_event);
    }
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

class TestRemoteConnection : public vek::WObject, public vek::IRemoteConnection {
public:
    enum class Completion { AtOnce, Later, Twice, Never };

    // One fetchFile call.
    struct Fetch {
        std::string m_relativePath;
        std::string m_directory;
        std::string m_fileName;
        vek::RemoteFileFetchCallback m_callback;
        const void* m_context;
    };

    // p_classGUID: the class answered besides the object's own.
    explicit TestRemoteConnection(const GUID_t& p_classGUID) : m_classGUID(p_classGUID) { initObjectInterface(); }
    ~TestRemoteConnection() override
    {
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }

    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == m_classGUID ? 1 : vek::WObject::findClassGUID(p_classGUID);
    }
    vek::IObject* addRef() override
    {
        if (m_log != nullptr) {
            m_log->note("connection addRef");
        }
        return vek::WObject::addRef();
    }
    void release() override
    {
        if (m_log != nullptr) {
            m_log->note("connection release" + m_releaseNote());
        }
        vek::WObject::release();
    }

    bool_t fetchFile(const vek::String& p_relativePath, const vek::String& p_destinationDirectory,
                     const vek::String& p_destinationFileName, vek::RemoteFileFetchCallback p_callback,
                     const void* p_context) override
    {
        const Fetch fetch{p_relativePath.getData(), p_destinationDirectory.getData(), p_destinationFileName.getData(),
                          p_callback, p_context};
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_fetches.push_back(fetch);
        }
        if (!m_starts) {
            return 0;
        }
        if (m_writesFile) {
            std::ofstream out(fetch.m_directory + fetch.m_fileName, std::ios::binary);
            out << contentOf(fetch.m_relativePath);
        }
        switch (m_completion) {
        case Completion::AtOnce:
            p_callback(p_context, m_status);
            break;
        case Completion::Twice:
            p_callback(p_context, m_status);
            completeLater(fetch, m_secondStatus);
            break;
        case Completion::Later:
            completeLater(fetch, m_status);
            break;
        case Completion::Never:
            break;
        }
        return 1;
    }

    // What the file of p_relativePath holds: set by the test, else the path.
    std::string contentOf(const std::string& p_relativePath) const
    {
        const std::map<std::string, std::string>::const_iterator it = m_contents.find(p_relativePath);
        return it != m_contents.end() ? it->second : p_relativePath;
    }

    std::vector<Fetch> fetches() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_fetches;
    }
    size_t fetchCount() const { return fetches().size(); }

    // Calls the completion kept from fetch p_index with p_status.
    void complete(size_t p_index, int p_status) const
    {
        const Fetch fetch = fetches().at(p_index);
        fetch.m_callback(fetch.m_context, p_status);
    }

    GUID_t m_classGUID;
    bool m_starts = true;
    bool m_writesFile = true;
    Completion m_completion = Completion::AtOnce;
    int m_status = 0;
    int m_secondStatus = 0;
    int m_laterMilliseconds = 100;
    std::map<std::string, std::string> m_contents;
    CountingLog* m_log = nullptr;
    // Appended to the release note (e.g. what the releasing record still holds).
    std::function<std::string()> m_releaseNote = [] { return std::string(); };

private:
    void completeLater(const Fetch& p_fetch, int p_status)
    {
        m_threads.emplace_back([this, p_fetch, p_status] {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_laterMilliseconds));
            p_fetch.m_callback(p_fetch.m_context, p_status);
        });
    }

    mutable std::mutex m_mutex;
    std::vector<Fetch> m_fetches;
    std::vector<std::thread> m_threads;
};

// Installs a fetch wait for the test's lifetime: it notes the bound it was
// asked for and waits p_milliseconds at most instead.
class FetchWaitGuard {
public:
    explicit FetchWaitGuard(uint32_t p_milliseconds)
    {
        s_milliseconds = p_milliseconds;
        s_asked = 0;
        vek::vek_setX11ClipboardFetchWait(&shortWait);
    }
    ~FetchWaitGuard() { vek::vek_setX11ClipboardFetchWait(nullptr); }
    FetchWaitGuard(const FetchWaitGuard&) = delete;
    FetchWaitGuard& operator=(const FetchWaitGuard&) = delete;

    // The bound the last wait was asked for.
    static uint32_t asked() { return s_asked.load(); }

private:
    static bool_t shortWait(vek::Event& p_completed, uint32_t p_milliseconds)
    {
        s_asked = p_milliseconds;
        return p_completed.timedWait(s_milliseconds);
    }

    static inline std::atomic<uint32_t> s_milliseconds{0};
    static inline std::atomic<uint32_t> s_asked{0};
};

// The names in a directory, "." and ".." left out.
inline std::vector<std::string> entriesOf(const std::string& p_directory)
{
    std::vector<std::string> names;
    DIR* folder = opendir(p_directory.c_str());
    if (folder == nullptr) {
        return names;
    }
    for (struct dirent* entry = readdir(folder); entry != nullptr; entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// The application data's user data directory in a temporary directory.
class CacheSetup : public ClipboardSetup {
public:
    CacheSetup()
    {
        get()->m_userDataDirectory = vek::String(m_userData.directory().c_str());
        get()->setLogLevel(vek::LOG_LEVEL_INFO);
    }

    std::string cacheDirectory() const { return m_userData.directory() + "private/clipboard/x11/"; }
    // The batch directories made so far, oldest first (decimal names of one length).
    std::vector<std::string> batches() const { return entriesOf(cacheDirectory()); }
    // The newest batch directory, with its final "/".
    std::string lastBatch() const
    {
        const std::vector<std::string> names = batches();
        return names.empty() ? std::string() : cacheDirectory() + names.back() + "/";
    }

    static bool isDirectory(const std::string& p_path)
    {
        struct stat status;
        return stat(p_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    TemporaryDirectory m_userData{"vek_clipboard_cache"};
};

inline vek::ClipboardFileDescriptor descriptor(const char* p_relativePath, uint64_t p_size, bool p_directory,
                                               const char* p_sourcePath = "")
{
    vek::ClipboardFileDescriptor item;
    item.m_relativePath = p_relativePath;
    item.m_sourcePath = p_sourcePath;
    item.m_size = p_size;
    item.m_directory = p_directory ? 1 : 0;
    return item;
}

inline vek::List<vek::ClipboardFileDescriptor> listOf(std::initializer_list<vek::ClipboardFileDescriptor> p_items)
{
    vek::List<vek::ClipboardFileDescriptor> files;
    for (const vek::ClipboardFileDescriptor& item : p_items) {
        files.pushBack(item);
    }
    return files;
}

// No fetch holds the process-wide slot.
inline bool slotIsEmpty()
{
    vek::g_activeClipboardFetchMutex.lock();
    const bool empty = vek::g_activeClipboardFetch == nullptr;
    vek::g_activeClipboardFetchMutex.unlock();
    return empty;
}

}  // namespace vek_test

#endif
