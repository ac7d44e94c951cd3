// The refusals of a window's CLIPBOARD requests within each pump call's
// budget, and the refusals owed to requestors past it.
#include "vek_system/x11/vek_x11_clipboard_refusals.h"

#include "vek_system/x11/vek_x11_clipboard_requestors.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

#include <cstring>

namespace vek {

namespace {

// The refusals sent since the window's last serveClipboard, which logs them.
uint64_t refusalsThisCall(const X11Window& p_owner)
{
    return p_owner.m_clipboardRequestsRefused - p_owner.m_clipboardRefusalsLogged;
}

// Nothing goes to a connection found lost.
void sendRefusal(X11Window& p_owner, const XSelectionRequestEvent& p_request)
{
    if (!vek_isX11ConnectionLost(p_owner.m_display)) {
        vek_queueSelectionNotify(p_owner.m_display, p_request, None);
    }
    ++p_owner.m_clipboardRequestsRefused;
}

// Two requests whose refusals are the same event: a refusal names no
// property.
bool_t sameRefusal(const XSelectionRequestEvent& p_a, const XSelectionRequestEvent& p_b)
{
    return p_a.requestor == p_b.requestor && p_a.selection == p_b.selection && p_a.target == p_b.target &&
           p_a.time == p_b.time;
}

// The request whose refusals the requestor is owed.
XSelectionRequestEvent owedRequestOf(const X11ClipboardRequestor& p_requestor)
{
    static_assert(sizeof(XSelectionRequestEvent) <= sizeof(X11EventCopy), "a request fits an event copy");
    XSelectionRequestEvent request;
    std::memcpy(&request, &p_requestor.m_owedRefusal, sizeof(request));
    return request;
}

size_t requestorsOwed(const Array<X11ClipboardRequestor>& p_requestors)
{
    size_t owed = 0;
    for (size_t i = 0; i < p_requestors.getSize(); ++i) {
        owed += p_requestors.m_data[i].m_refusalsOwed != 0 ? 1u : 0u;
    }
    return owed;
}

}  // namespace

void vek_refuseClipboardRequest(X11Window& p_owner, const XSelectionRequestEvent& p_request,
                                X11ClipboardRequestor* p_requestor)
{
    if (refusalsThisCall(p_owner) < kX11ClipboardRefusalsPerPump || p_requestor == nullptr) {
        sendRefusal(p_owner, p_request);
        return;
    }
    if (p_requestor->m_refusalsOwed != 0) {
        if (sameRefusal(owedRequestOf(*p_requestor), p_request)) {
            ++p_requestor->m_refusalsOwed;
            return;
        }
    } else if (requestorsOwed(p_owner.m_clipboardRequestors) < kX11ClipboardHeldRequests) {
        std::memcpy(&p_requestor->m_owedRefusal, &p_request, sizeof(p_request));
        p_requestor->m_refusalsOwed = 1;
        return;
    }
    sendRefusal(p_owner, p_request);
}

void vek_sendOwedClipboardRefusals(X11Window& p_owner)
{
    Array<X11ClipboardRequestor>& requestors = p_owner.m_clipboardRequestors;
    const size_t count = requestors.getSize();
    size_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        if (requestors.m_data[i].m_refusedLast) {
            requestors.m_data[i].m_refusedLast = 0;
            next = i + 1;
        }
    }
    // Rounds of one refusal a requestor, as far as the budget goes; a round
    // that finds nobody owed ends them.
    Array<uint64_t> paid;
    X11ClipboardRequestor* last = nullptr;
    for (size_t idle = 0; idle < count && refusalsThisCall(p_owner) < kX11ClipboardRefusalsPerPump; ++next) {
        X11ClipboardRequestor& requestor = requestors.m_data[next % count];
        if (requestor.m_refusalsOwed == 0) {
            ++idle;
            continue;
        }
        idle = 0;
        sendRefusal(p_owner, owedRequestOf(requestor));
        if (--requestor.m_refusalsOwed == 0) {
            paid.pushBack(requestor.m_window);
        }
        last = &requestor;
    }
    if (last != nullptr) {
        last->m_refusedLast = 1;
    }
    // Those owed nothing more may have nothing left for them.
    for (size_t i = 0; i < paid.getSize(); ++i) {
        vek_settleClipboardRequestor(p_owner, paid.m_data[i]);
    }
}

}  // namespace vek
