// The remote file-list publish of the Xlib clipboard manager: the request
// handed to its worker thread, the wait for one file fetch, the local cache
// that the remote files are fetched into, and the process-wide slot that
// lets one fetch run at a time.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_RECORDS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/threads/vek_async_data.h"
#include "vek_common/threads/vek_threading.h"

#include <cstdint>

namespace vek {

class XlibClipboardManager;

// One remote publish request. Takes a reference on the manager and on the
// connection (either may be null) and copies the list; the destructor
// releases the connection, then the manager, then the list goes.
class X11ClipboardPublishAsyncData : public AsyncData {
public:
    X11ClipboardPublishAsyncData(XlibClipboardManager* p_clipboardManager, IObject* p_remoteConnection,
                                 const List<ClipboardFileDescriptor>& p_fileList, uint32_t p_generation);
    ~X11ClipboardPublishAsyncData() override;
    X11ClipboardPublishAsyncData(const X11ClipboardPublishAsyncData&) = delete;
    X11ClipboardPublishAsyncData& operator=(const X11ClipboardPublishAsyncData&) = delete;

    XlibClipboardManager* m_clipboardManager;
    IObject* m_remoteConnection;
    List<ClipboardFileDescriptor> m_fileList;
    // The manager's publish generation taken by this request.
    // Also called m_publishSerial.
    uint32_t m_generation;
};

// One file fetch in progress: the completion stores its status and signals.
class X11ClipboardFetchWaitData : public AsyncData {
public:
    X11ClipboardFetchWaitData() : m_status(kX11ClipboardFetchNoCompletion) {}

    // The status until a completion arrives.
    static constexpr uint32_t kX11ClipboardFetchNoCompletion = 7;

    // Also called m_finished.
    Event m_completed;
    uint32_t m_status;  // 0: the file arrived
};

// The record of the fetch in progress in the process (one counted
// reference), or null; guarded by g_activeClipboardFetchMutex.
extern X11ClipboardFetchWaitData* g_activeClipboardFetch;
extern Mutex g_activeClipboardFetchMutex;

// Rebuilds every item of p_source inside a new batch directory of the cache
// (user data directory + "private/clipboard/x11/" + monotonic nanoseconds +
// "/", all mode 0700): directories made, files fetched one after another
// through the connection. A relativePath starting with "/" or holding a ".."
// component fails before anything is made for it. True when p_local is not
// empty; on failure p_local keeps the items made so far.
bool_t fetchClipboardFilesToLocalCache(IObject* p_connection, const List<ClipboardFileDescriptor>& p_source,
                                       List<ClipboardFileDescriptor>& p_local);

// The completion handed to the connection. Its context names the fetch by
// its number in the process (1, 2, 3 ...), not by the wait record: a new
// record may get the block of one freed before. The status is stored, and
// the record signalled, only while the slot holds the fetch of that number,
// so a completion arriving after its fetch gave up changes nothing.
// Returns 0.
int onClipboardFetchCompleted(const void* p_context, int p_status);
// The context handed to the connection for fetch number p_number.
const void* vek_getClipboardFetchContext(uint64_t p_number);

// How long each fetch waits for its completion.
constexpr uint32_t kX11ClipboardFetchWaitMilliseconds = 30000;

// Waits on p_completed for at most p_milliseconds; true when it was signalled.
typedef bool_t (*X11ClipboardFetchWaitFunction)(Event& p_completed, uint32_t p_milliseconds);
// The wait of the fetches: Event::timedWait, or the function installed in
// its place (null restores it).
void vek_setX11ClipboardFetchWait(X11ClipboardFetchWaitFunction p_wait);

}  // namespace vek

#endif
