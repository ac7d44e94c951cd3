// Writing answers into a requestor's properties: atom lists and the pairs of
// a MULTIPLE request.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SERVE_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SERVE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <X11/Xlib.h>

namespace vek {

// One pump call answers at most this many requests of a window; the others
// wait, in their order, for the next call.
constexpr uint32_t kX11ClipboardRequestsPerPump = 16;
// Once the answers of one pump call wrote this many bytes, the requests
// left wait for the next call.
constexpr uint64_t kX11ClipboardAnswerBytesPerPump = 4u << 20;
// The pairs of one MULTIPLE request write at most this many bytes; a pair
// larger than one property takes (the INCR size), or past these bytes, is
// refused.
constexpr uint64_t kX11ClipboardMultipleBytes = 4u << 20;

// The bytes that answer a target, or null.
typedef const Array<unsigned char>* (*ClipboardPayloadFunction)(void* p_context, Atom p_target);

// Replaces the property with the atoms (format 32).
void vek_writeClipboardAtomList(Display* p_display, ::Window p_requestor, Atom p_property, Atom p_type,
                                const Array<unsigned long>& p_atoms);

// Serves the (target, property) pairs that the requestor left in p_property:
// each pair whose payload has bytes, at most one property's worth (the INCR
// size) and within kX11ClipboardMultipleBytes of the pairs before, has
// them written to its property (not p_property itself); the others are set
// to None. Then the list is written back with its item count (a last odd
// item as it is). False when the list is not ATOM_PAIR of format 32 with
// items: nothing is written then. p_served tells whether a pair was
// served, p_written the bytes the pairs wrote.
bool_t vek_serveClipboardPairs(Display* p_display, ::Window p_requestor, Atom p_property,
                               ClipboardPayloadFunction p_payload, void* p_context, bool_t& p_served,
                               uint64_t& p_written);

}  // namespace vek

#endif
