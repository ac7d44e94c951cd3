// The INCR transfers that a window serves, driven by the event pump. A
// transfer starts with its announcement; each deletion of the requestor's
// property that the pump brings makes its next chunk due, and each pump
// call writes at most kX11ClipboardSendChunksPerPump chunks over all the
// window's transfers, round-robin by client (the others wait for the next
// call). A due transfer is never given up. One whose requestor has left the
// chunk offered for kX11ClipboardOfferNanoseconds has stalled: it is given
// up after kX11ClipboardRequestorWaitNanoseconds, or earlier for room: a
// new request past its client's share takes the place of that client's
// stalled transfer, and the first of the requests waiting for the window's
// room that of the client holding the most. A request with no room waits,
// and the requests waiting for the window's room take it in the order they
// came to wait, before any later request (a client's renewal too). A
// destroyed requestor loses its transfers in the pump call that brings its
// DestroyNotify. No pump call waits for a requestor.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SENDS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SENDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <cstdint>

namespace vek {

// Up to this many bytes go in one property, more by INCR in chunks of it.
constexpr uint64_t kX11ClipboardIncrChunkSize = 1048576;
// A transfer whose requestor deletes nothing for this long is given up.
constexpr uint64_t kX11ClipboardRequestorWaitNanoseconds = 2000000000ull;
// A requestor that leaves the chunk offered (or the announcement) for this
// long has stalled its transfer, which may then go for room.
constexpr uint64_t kX11ClipboardOfferNanoseconds = 250000000ull;
// The most chunks one pump call writes for a window.
constexpr uint32_t kX11ClipboardSendChunksPerPump = 4;
// The most transfers a window serves at once, and to one requestor client
// (the windows of one resource base). While more clients have transfers or
// held requests than kX11ClipboardMaxSends / kX11ClipboardMaxSendsPerClient,
// a client's share is kX11ClipboardMaxSends divided by their number (at
// least 1).
constexpr uint32_t kX11ClipboardMaxSends = 64;
constexpr uint32_t kX11ClipboardMaxSendsPerClient = 8;

// What became of a request that asks for a transfer.
enum X11ClipboardStartEnum : uint32_t {
    // Answered: its transfer started, or it needed none.
    VEK_X11_CLIPBOARD_STARTED = 0,
    // Its client runs its share of transfers, none of them stalled.
    VEK_X11_CLIPBOARD_WAITS_FOR_SHARE = 1,
    // The window runs its most transfers, none of them stalled, or
    // requests that came to wait before are owed the room.
    VEK_X11_CLIPBOARD_WAITS_FOR_ROOM = 2,
};

struct X11ClipboardSend {
    uint64_t m_requestor;
    // The requestor's client: its resource base.
    uint64_t m_client;
    uint64_t m_property;
    uint64_t m_target;
    // The bytes published when the transfer was asked for, counted:
    // transfers of the same bytes share them. They were copied from
    // m_source while the window's stored payloads were at m_generation.
    Array<unsigned char>* m_payload;
    const Array<unsigned char>* m_source;
    uint64_t m_generation;
    uint64_t m_offset;
    // The clipboard's clock at the announcement or at the latest chunk.
    uint64_t m_lastProgress;
    // The requestor deleted the property: the next chunk is due.
    bool_t m_due;
    // The last chunk of bytes is out: the empty one comes next.
    bool_t m_sentLast;
    // The empty chunk is out.
    bool_t m_complete;
    // The requestor was destroyed: nothing more is written to it (its
    // record went with its DestroyNotify).
    bool_t m_gone;
};

}  // namespace vek

#endif
