// The file-list publish of the Xlib clipboard manager: a list of local items
// goes straight to the track window; a list naming remote items becomes a
// request whose detached worker fetches every item through the remote
// connection into a new batch directory of the local cache, then publishes
// the local copies while the request is still the newest one.
#include "vek_system/x11/vek_x11_clipboard_records.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/system/vek_i_remote_connection.h"
#include "vek_system/x11/vek_xlib_clipboard_manager.h"

namespace vek {

X11ClipboardFetchWaitData* g_activeClipboardFetch = nullptr;
Mutex g_activeClipboardFetchMutex;

namespace {

// The number of the fetch in the slot and of the last one taken, under
// g_activeClipboardFetchMutex; 0 is no fetch.
uint64_t g_activeClipboardFetchNumber = 0;
uint64_t g_lastClipboardFetchNumber = 0;

// Below the user data directory; every level is made when missing.
const char* const kClipboardCacheDirectory = "private/clipboard/x11/";
// How long the track window's own publish is not reported as a change.
constexpr uint64_t kSelfPublishSuppressionNanoseconds = 2000000000ull;

// Installed by tests before any fetch starts.
X11ClipboardFetchWaitFunction g_clipboardFetchWait = nullptr;

bool_t waitForClipboardFetch(Event& p_completed)
{
    return g_clipboardFetchWait != nullptr ? g_clipboardFetchWait(p_completed, kX11ClipboardFetchWaitMilliseconds)
                                           : p_completed.timedWait(kX11ClipboardFetchWaitMilliseconds);
}

const char* clipboardFetchFlagText(bool_t p_value)
{
    return p_value ? "TRUE" : "FALSE";
}

// The names come from the remote peer: an absolute path or a ".."
// component would leave the batch directory.
bool_t staysInsideBatchDirectory(const String& p_relativePath)
{
    const char* text = p_relativePath.getData();
    const size_t length = p_relativePath.getLength();
    if (length != 0 && text[0] == '/') {
        return 0;
    }
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == '/') {
            if (i - start == 2 && text[start] == '.' && text[start + 1] == '.') {
                return 0;
            }
            start = i + 1;
        }
    }
    return 1;
}

// Takes the slot for p_fetch (one reference) under a new fetch number,
// which the completion names it by; false when another fetch of the
// process holds it.
bool_t takeClipboardFetchSlot(X11ClipboardFetchWaitData* p_fetch, uint64_t& p_number)
{
    g_activeClipboardFetchMutex.lock();
    const bool_t slotFree = g_activeClipboardFetch == nullptr ? 1 : 0;
    if (slotFree) {
        p_fetch->addRef();
        g_activeClipboardFetch = p_fetch;
        g_activeClipboardFetchNumber = ++g_lastClipboardFetchNumber;
        p_number = g_activeClipboardFetchNumber;
    }
    g_activeClipboardFetchMutex.unlock();
    return slotFree;
}

// Empties the slot; p_status gets the stored status when the fetch was
// signalled. The status is read under the lock, which a second completion
// of a misbehaving connection takes too.
void giveUpClipboardFetchSlot(X11ClipboardFetchWaitData* p_fetch, bool_t p_signalled, uint32_t& p_status)
{
    g_activeClipboardFetchMutex.lock();
    if (p_signalled) {
        p_status = p_fetch->m_status;
    }
    g_activeClipboardFetch->release();
    g_activeClipboardFetch = nullptr;
    g_activeClipboardFetchNumber = 0;
    g_activeClipboardFetchMutex.unlock();
}

// Fetches one file of the peer into p_directory (ending with "/") under
// p_name; true when it arrived there.
bool_t fetchClipboardFile(IRemoteConnection* p_connection, const String& p_relativePath, const String& p_directory,
                          const String& p_name)
{
    X11ClipboardFetchWaitData* fetch = new X11ClipboardFetchWaitData();
    uint64_t number = 0;
    if (!takeClipboardFetchSlot(fetch, number)) {
        fetch->release();
        return 0;
    }
    VEK_LOG_INFO("X11 clipboard cache: fetch relativePath='%s' dstDirectory='%s' dstFilename='%s'",
                 p_relativePath.getData(), p_directory.getData(), p_name.getData());
    const bool_t started = p_connection->fetchFile(p_relativePath, p_directory, p_name, &onClipboardFetchCompleted,
                                                   vek_getClipboardFetchContext(number));
    uint32_t status = X11ClipboardFetchWaitData::kX11ClipboardFetchNoCompletion;
    const bool_t signalled = started ? waitForClipboardFetch(fetch->m_completed) : 0;
    giveUpClipboardFetchSlot(fetch, signalled, status);
    VEK_LOG_INFO("X11 clipboard cache: fetch finished relativePath='%s' started=%s status=%u", p_relativePath.getData(),
                 clipboardFetchFlagText(started), status);
    fetch->release();
    return status == 0 ? 1 : 0;
}

}  // namespace

X11ClipboardPublishAsyncData::X11ClipboardPublishAsyncData(XlibClipboardManager* p_clipboardManager,
                                                           IObject* p_remoteConnection,
                                                           const List<ClipboardFileDescriptor>& p_fileList,
                                                           uint32_t p_generation)
    : m_clipboardManager(p_clipboardManager),
      m_remoteConnection(p_remoteConnection),
      m_fileList(p_fileList),
      m_generation(p_generation)
{
    if (m_clipboardManager != nullptr) {
        m_clipboardManager->addRef();
    }
    if (m_remoteConnection != nullptr) {
        m_remoteConnection->addRef();
    }
}

X11ClipboardPublishAsyncData::~X11ClipboardPublishAsyncData()
{
    if (m_remoteConnection != nullptr) {
        m_remoteConnection->release();
    }
    if (m_clipboardManager != nullptr) {
        m_clipboardManager->release();
    }
}

void vek_setX11ClipboardFetchWait(X11ClipboardFetchWaitFunction p_wait)
{
    g_clipboardFetchWait = p_wait;
}

const void* vek_getClipboardFetchContext(uint64_t p_number)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(p_number));
}

int onClipboardFetchCompleted(const void* p_context, int p_status)
{
    g_activeClipboardFetchMutex.lock();
    X11ClipboardFetchWaitData* fetch = g_activeClipboardFetch;
    if (fetch != nullptr && vek_getClipboardFetchContext(g_activeClipboardFetchNumber) == p_context) {
        fetch->m_status = static_cast<uint32_t>(p_status);
        fetch->m_completed.signal();
    }
    g_activeClipboardFetchMutex.unlock();
    return 0;
}

bool_t fetchClipboardFilesToLocalCache(IObject* p_connection, const List<ClipboardFileDescriptor>& p_source,
                                       List<ClipboardFileDescriptor>& p_local)
{
    p_local.clear();
    if (p_connection == nullptr) {
        return 0;
    }
    // An empty user data directory would put the cache below the working
    // directory: it counts as none.
    String cacheDirectory;
    if (vek_getUserDataDirectory(cacheDirectory) && !cacheDirectory.isEmpty()) {
        // A failure here fails the batch directory below.
        vek_createDirectoryIfMissing(cacheDirectory, String(kClipboardCacheDirectory),
                                     VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
        cacheDirectory += String(kClipboardCacheDirectory);
    } else {
        VEK_LOG_WARN("X11 clipboard cache: unable to resolve cache directory");
        return 0;
    }
    const String batchName =
        String::format("%llu/", static_cast<unsigned long long>(vek_getMonotonicTimeNanoseconds()));
    if (!vek_createDirectoryIfMissing(cacheDirectory, batchName, VEK_DIRECTORY_PERMISSION_OWNER_ONLY)) {
        VEK_LOG_WARN("X11 clipboard cache: unable to create batch directory base='%s' dir='%s'",
                     cacheDirectory.getData(), batchName.getData());
        return 0;
    }
    String batchBase(cacheDirectory);
    batchBase += batchName;
    VEK_LOG_INFO("X11 clipboard cache: batchBaseDirectory='%s' sourceDescriptors=%u", batchBase.getData(),
                 static_cast<uint32_t>(p_source.getSize()));

    const bool_t knownClass = p_connection->findClassGUID(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID) ||
                              p_connection->findClassGUID(VEK_REMOTE_CONNECTION_SECOND_CLASS_GUID);
    IRemoteConnection* connection = knownClass ? dynamic_cast<IRemoteConnection*>(p_connection) : nullptr;
    if (connection == nullptr) {
        VEK_LOG_WARN("X11 clipboard cache: unsupported connection object class");
        return 0;
    }

    for (List<ClipboardFileDescriptor>::const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
        ClipboardFileDescriptor item(*it);
        item.m_sourcePath.clear();
        String relativePath(it->m_relativePath);
        relativePath.convertBackslashesToSlashes();
        if (!staysInsideBatchDirectory(relativePath)) {
            return 0;
        }
        if (item.m_directory) {
            String directoryPath(relativePath);
            directoryPath.pushBackAsciiCharacter('/');
            if (!vek_createDirectoryIfMissing(batchBase, directoryPath, VEK_DIRECTORY_PERMISSION_OWNER_ONLY)) {
                VEK_LOG_WARN("X11 clipboard cache: unable to create directory relativePath='%s'",
                             relativePath.getData());
                return 0;
            }
            item.m_sourcePath = batchBase;
            item.m_sourcePath += relativePath;
            VEK_LOG_INFO("X11 clipboard cache: materialized directory relativePath='%s' sourcePath='%s'",
                         relativePath.getData(), item.m_sourcePath.getData());
            p_local.pushBack(item);
            continue;
        }

        String parent;
        String name(relativePath);
        size_t separator = 0;
        if (relativePath.findCharacter('/', 1, 0, separator)) {
            parent = String(relativePath.getData(), separator + 1);
            name = String(relativePath.getData() + separator + 1);
        }
        String destinationDirectory(batchBase);
        if (!parent.isEmpty()) {
            if (!vek_createDirectoryIfMissing(batchBase, parent, VEK_DIRECTORY_PERMISSION_OWNER_ONLY)) {
                VEK_LOG_WARN("X11 clipboard cache: unable to create parent directory '%s'", parent.getData());
                return 0;
            }
            destinationDirectory += parent;
            destinationDirectory.ensureTrailingSlash();
        }
        if (name.isEmpty()) {
            VEK_LOG_WARN("X11 clipboard cache: empty destination file name for relativePath='%s'",
                         relativePath.getData());
            return 0;
        }
        if (!fetchClipboardFile(connection, relativePath, destinationDirectory, name)) {
            return 0;
        }
        item.m_sourcePath = destinationDirectory;
        item.m_sourcePath += name;
        if (!vek_pathExists(item.m_sourcePath)) {
            VEK_LOG_WARN("X11 clipboard cache: fetched file missing sourcePath='%s'", item.m_sourcePath.getData());
            return 0;
        }
        VEK_LOG_INFO("X11 clipboard cache: materialized file relativePath='%s' sourcePath='%s'",
                     relativePath.getData(), item.m_sourcePath.getData());
        p_local.pushBack(item);
    }
    return p_local.isEmpty() ? 0 : 1;
}

bool_t XlibClipboardManager::setFileListToClipboard(const List<ClipboardFileDescriptor>& p_files)
{
    if (p_files.isEmpty()) {
        VEK_LOG_WARN("Cannot publish an empty file list to the X11 clipboard");
        return 0;
    }
    bool_t requiresFetch = 0;
    for (List<ClipboardFileDescriptor>::const_iterator it = p_files.begin(); it != p_files.end() && !requiresFetch;
         ++it) {
        requiresFetch = it->m_sourcePath.isEmpty() ? 1 : 0;
    }
    VEK_LOG_INFO("X11 clipboard manager publish: descriptors=%u requiresFetch=%s",
                 static_cast<uint32_t>(p_files.getSize()), clipboardFetchFlagText(requiresFetch));
    if (!requiresFetch) {
        m_mutex.lock();
        if (m_trackWindow == nullptr) {
            m_mutex.unlock();
            VEK_LOG_WARN("Clipboard manager is not initialized yet");
            return 0;
        }
        const bool_t result = m_trackWindow->setFileListToClipboard(p_files);
        m_mutex.unlock();
        return result;
    }
    IObject* connection = getRemoteConnection();
    if (connection == nullptr) {
        VEK_LOG_WARN("Cannot publish remote file list to X11 clipboard without an active remote connection");
        return 0;
    }
    const uint32_t generation = increment(m_publishGeneration.m_value);
    X11ClipboardPublishAsyncData* request = new X11ClipboardPublishAsyncData(this, connection, p_files, generation);
    Thread* worker = new Thread();
    worker->start(&XlibClipboardManager::publishFetchedFileListThreadFunc, request, 1);
    return 1;
}

// The generation is compared without the lock to skip the lock for an
// outdated request, and again under it before publishing.
uint32_t XlibClipboardManager::publishFetchedFileListThreadFunc(void* p_data)
{
    X11ClipboardPublishAsyncData* data = static_cast<X11ClipboardPublishAsyncData*>(p_data);
    VEK_ASSERT(data != NULL);
    List<ClipboardFileDescriptor> local;
    if (!fetchClipboardFilesToLocalCache(data->m_remoteConnection, data->m_fileList, local)) {
        VEK_LOG_WARN("Unable to materialize remote file list into local X11 clipboard cache");
        data->release();
        return 1;
    }
    XlibClipboardManager* clipboardManager = data->m_clipboardManager;
    VEK_ASSERT(clipboardManager != NULL);
    if (clipboardManager->m_publishGeneration.load() == data->m_generation) {
        clipboardManager->m_mutex.lock();
        if (clipboardManager->m_trackWindow != nullptr &&
            clipboardManager->m_publishGeneration.load() == data->m_generation) {
            increment(clipboardManager->m_suppressedUpdates.m_value);
            exchange(clipboardManager->m_suppressUpdatesUntil.m_value,
                     vek_getMonotonicTimeNanoseconds() + kSelfPublishSuppressionNanoseconds);
            clipboardManager->m_trackWindow->setFileListToClipboard(local);
        }
        clipboardManager->m_mutex.unlock();
    }
    data->release();
    return 0;
}

}  // namespace vek
