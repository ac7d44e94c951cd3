// What the refusals of a window's CLIPBOARD requests cost the X server: one
// pump call sends at most kX11ClipboardRefusalsPerPump refusals of the
// requests it refuses past the held bounds. Past them a refusal is owed to
// its requestor, counted on its record (vek_x11_clipboard_requestors.h),
// while the record owes no other refusal and fewer than
// kX11ClipboardHeldRequests requestors are owed some; the owed refusals go
// out in the next calls within the same budget, round-robin by requestor.
// So every refused request still gets its answer, and a flood of requests,
// whose refusals the server could not carry beside the flood itself, costs
// the server no more than the budget a call. A destroyed requestor loses
// what it is owed with its record.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_REFUSALS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_REFUSALS_H

#include <X11/Xlib.h>

#include <cstdint>

namespace vek {

class X11Window;
struct X11ClipboardRequestor;

constexpr uint32_t kX11ClipboardRefusalsPerPump = 64;

// Refuses the request (None): at once within the call's budget, else owed
// when p_requestor (its requestor's record, or null) may owe it, else at
// once. Under the display lock.
void vek_refuseClipboardRequest(X11Window& p_owner, const XSelectionRequestEvent& p_request,
                                X11ClipboardRequestor* p_requestor);

// Sends the owed refusals the call's budget leaves, one requestor after
// another from the one after the requestor served last. Under the display
// lock.
void vek_sendOwedClipboardRefusals(X11Window& p_owner);

}  // namespace vek

#endif
