// Writing answers into a requestor's properties: atom lists and the pairs of
// a MULTIPLE request.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SERVE_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_SERVE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <X11/Xlib.h>

namespace vek {

// The bytes that answer a target, or null.
typedef const Array<unsigned char>* (*ClipboardPayloadFunction)(void* p_context, Atom p_target);

// Replaces the property with the atoms (format 32).
void vek_writeClipboardAtomList(Display* p_display, ::Window p_requestor, Atom p_property, Atom p_type,
                                const Array<unsigned long>& p_atoms);

// Serves the (target, property) pairs that the requestor left in p_property,
// each pair whose payload has bytes written to its property, the others set
// to None, and writes the list back with its item count (a last odd item as
// it is). False when the list is not ATOM_PAIR of format 32 with items:
// nothing is written then. p_served tells whether a pair was served.
bool_t vek_serveClipboardPairs(Display* p_display, ::Window p_requestor, Atom p_property,
                               ClipboardPayloadFunction p_payload, void* p_context, bool_t& p_served);

}  // namespace vek

#endif
