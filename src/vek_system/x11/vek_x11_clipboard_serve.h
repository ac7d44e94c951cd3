// Writing answers into a requestor's properties: atom lists and the pairs of
// a MULTIPLE request.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SERVE_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SERVE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <X11/Xlib.h>

namespace vek {

// One pump call answers at most this many requests of a window; the others
// stay held for the next calls (vek_x11_clipboard_requestors.h).
constexpr uint32_t kX11ClipboardRequestsPerPump = 16;
// Once the answers of one pump call wrote (and, for MULTIPLE, read) this
// many bytes, the requests left wait for the next call.
constexpr uint64_t kX11ClipboardAnswerBytesPerPump = 4u << 20;
// One MULTIPLE request reads and writes at most this many bytes: its pair
// list read and written back, and its pairs; a pair larger than one
// property takes (the INCR size), or past these bytes, is refused.
constexpr uint64_t kX11ClipboardMultipleBytes = 4u << 20;
// A MULTIPLE request whose list holds more pairs is refused, its list
// neither read whole nor written.
constexpr uint32_t kX11ClipboardMultiplePairs = 512;

// The bytes that answer a target, or null.
typedef const Array<unsigned char>* (*ClipboardPayloadFunction)(void* p_context, Atom p_target);

// The INFO line of a request, once when it is first handled.
void vek_logClipboardRequest(Display* p_display, const XSelectionRequestEvent& p_request);

// Replaces the property with the atoms (format 32).
void vek_writeClipboardAtomList(Display* p_display, ::Window p_requestor, Atom p_property, Atom p_type,
                                const Array<unsigned long>& p_atoms);

// Serves the (target, property) pairs that the requestor left in p_property:
// each pair whose payload has bytes, at most one property's worth (the INCR
// size) and within kX11ClipboardMultipleBytes of the list's bytes and the
// pairs before, has them written to its property (not p_property itself);
// the others are set to None. Then the list is written back with its item
// count (a last odd item as it is). False when the list is not ATOM_PAIR of
// format 32 with items, or holds more than kX11ClipboardMultiplePairs
// pairs: nothing is written then. p_served tells whether a pair was served,
// p_written the bytes read and written.
bool_t vek_serveClipboardPairs(Display* p_display, ::Window p_requestor, Atom p_property,
                               ClipboardPayloadFunction p_payload, void* p_context, bool_t& p_served,
                               uint64_t& p_written);

}  // namespace vek

#endif
