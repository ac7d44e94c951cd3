// The Wayland window's text input: one zwp_text_input_v3 object per session,
// enabled when it enters the window's surface; the preedit, commit and
// delete parts of a batch are kept pending and applied to the window's
// text-input state at done, then the queued events are delivered. The
// cursor rectangle goes out only while entered and in sync with the
// compositor's done serial.
#include "vek_system/display/vek_monitor_scale.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace vek {

namespace {

// A NaN differs from every value, itself included.
bool_t sameRect(const Rect<float>& p_a, const Rect<float>& p_b)
{
    return p_a.x == p_b.x && p_a.y == p_b.y && p_a.width == p_b.width && p_a.height == p_b.height ? 1 : 0;
}

// Keeps the cursor rectangle from becoming empty: a width of 0.4 truncates to 0 and is sent as 1.
int32_t atLeastOne(int32_t p_value)
{
    return p_value < 1 ? 1 : p_value;
}

}  // namespace

// Ends any running session first, then opens a new one and returns its serial. 0 means that there
// is no surface or system display. The serial is returned even when no text-input object can be
// created, so a session can exist without an input method.
uint32_t WaylandWindow::beginTextInput(bool_t p_first, bool_t p_second)
{
    resetTextInput();
    if (m_surface == nullptr || m_systemDisplay == nullptr) {
        return 0;
    }
    const uint32_t serial = m_textInputState.beginSession();
    m_textInputMultiline = p_first;
    m_textInputPassword = p_second;
    m_textInputEntered = 0;
    m_textInputOutOfSync = 0;
    // Set so that the first enter sends the rectangle even if it equals the last session's.
    m_textInputCursorRectChanged = 1;
    // The protocol numbers done events by the commits made on the object. Each session creates a
    // new object, so the count starts again at 0.
    m_textInputCommitCount = 0;
    WaylandSystemDisplay* display = getWaylandDisplay();
    if (display->m_textInputManager != nullptr && display->m_seat != nullptr) {
        m_textInput = vek_waylandCreate<zwp_text_input_v3>(display->m_textInputManager,
                                                           ZWP_TEXT_INPUT_MANAGER_V3_GET_TEXT_INPUT,
                                                           &vek_zwp_text_input_v3_interface, nullptr, display->m_seat);
        if (m_textInput != nullptr) {
            // The entries must follow the order of the events in the protocol. The table is a
            // member because libwayland keeps a pointer to it.
            m_textInputListener = {&textInputEnter,
                                   &textInputLeave,
                                   &textInputPreeditString,
                                   &textInputCommitString,
                                   &textInputDeleteSurroundingText,
                                   &textInputDone};
            vek_waylandListen(m_textInput, &m_textInputListener, this);
        }
    }
    return serial;
}

// Nothing queued for the ended session is delivered.
void WaylandWindow::resetTextInput()
{
    m_textInputState.endSession();
    m_pendingCommitText = String();
    m_pendingPreeditText = String();
    m_pendingPreeditCursor = 0;
    m_pendingDeleteSurrounding = 0;
    if (m_textInput != nullptr) {
        // Disable is pending state and takes effect with the commit. It is sent only while
        // entered, since the object is not enabled otherwise.
        if (m_textInputEntered) {
            vek_waylandRequest(m_textInput, ZWP_TEXT_INPUT_V3_DISABLE);
            vek_waylandRequest(m_textInput, ZWP_TEXT_INPUT_V3_COMMIT);
        }
        vek_waylandRequestDestroy(m_textInput, ZWP_TEXT_INPUT_V3_DESTROY);
        m_textInput = nullptr;
    }
    m_textInputEntered = 0;
    if (m_systemDisplay == nullptr) {
        return;
    }
    WaylandSystemDisplay* display = getWaylandDisplay();
    // The compose state and key repeat belong to the display, which other windows share, so only
    // the window with the keyboard focus resets them. Without the reset a half-typed compose
    // sequence would run on into the next session.
    if (display->m_keyboardFocusWindow == this) {
        if (display->m_xkbComposeState != nullptr) {
            VEK_XKBCOMMON(xkb_compose_state_reset)(display->m_xkbComposeState);
        }
        display->stopKeyRepeat();
    }
}

// A new rectangle is remembered even when it cannot be sent yet; the changed flag stays set until
// sendTextInputCursorRect gets it out.
void WaylandWindow::setTextInputArea(const Rect<float>& p_rect)
{
    if (!sameRect(p_rect, m_textInputCursorRect)) {
        m_textInputCursorRect = p_rect;
        m_textInputCursorRectChanged = 1;
    }
    sendTextInputCursorRect();
}

// An early return loses nothing, because the changed flag is cleared only after sending.
// textInputEnter and textInputDone call this again once the state allows it.
void WaylandWindow::sendTextInputCursorRect()
{
    if (m_textInput == nullptr || !m_textInputEntered || m_textInputOutOfSync || !m_textInputCursorRectChanged) {
        return;
    }
    const double product = getBufferScaling() * getDisplayScalingRatio();
    // Never below 1, so a product of 0.5 does not enlarge the rectangle. At 1.5 an x of 300
    // becomes 200.
    const double scale = product > 1.0 ? product : 1.0;
    double x = m_textInputCursorRect.x / scale;
    double y = m_textInputCursorRect.y / scale;
    // The client area's offset inside the decorated surface is added after the division and is not
    // scaled itself: 200 with an offset of 10 is sent as 210.
    if (isDecorationDrawn()) {
        x += m_clientRect.x;
        y += m_clientRect.y;
    }
    const int32_t width = atLeastOne(vek_truncateToInt32(m_textInputCursorRect.width / scale));
    const int32_t height = atLeastOne(vek_truncateToInt32(m_textInputCursorRect.height / scale));
    vek_waylandRequest(m_textInput, ZWP_TEXT_INPUT_V3_SET_CURSOR_RECTANGLE, vek_truncateToInt32(x),
                       vek_truncateToInt32(y), width, height);
    vek_waylandRequest(m_textInput, ZWP_TEXT_INPUT_V3_COMMIT);
    // Has to count every commit made while the session runs, because textInputDone compares it
    // with the compositor's serial. The commit in resetTextInput needs no count, as the object is
    // destroyed right after it.
    ++m_textInputCommitCount;
    m_textInputCursorRectChanged = 0;
}

// The content type follows the session's two flags; the commit of the
// cursor rectangle carries the enable and the content type.
void WaylandWindow::textInputEnter(void* p_data, zwp_text_input_v3* p_textInput, wl_surface* p_surface)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    // Drops events for an object or surface that is no longer the window's, and an enter that
    // arrives after the session ended.
    if (p_textInput != window->m_textInput || p_surface != window->m_surface ||
        window->m_textInputState.m_serial == 0) {
        return;
    }
    window->m_textInputEntered = 1;
    // These two settings let sendTextInputCursorRect pass its checks. If it returned early, no
    // commit would follow and the enable would stay pending.
    window->m_textInputOutOfSync = 0;
    window->m_textInputCursorRectChanged = 1;
    uint32_t hint = window->m_textInputMultiline ? ZWP_TEXT_INPUT_V3_CONTENT_HINT_MULTILINE : 0;
    uint32_t purpose = ZWP_TEXT_INPUT_V3_CONTENT_PURPOSE_NORMAL;
    if (window->m_textInputPassword) {
        hint |= ZWP_TEXT_INPUT_V3_CONTENT_HINT_HIDDEN_TEXT | ZWP_TEXT_INPUT_V3_CONTENT_HINT_SENSITIVE_DATA;
        purpose = ZWP_TEXT_INPUT_V3_CONTENT_PURPOSE_PASSWORD;
    }
    vek_waylandRequest(p_textInput, ZWP_TEXT_INPUT_V3_ENABLE);
    vek_waylandRequest(p_textInput, ZWP_TEXT_INPUT_V3_SET_CONTENT_TYPE, hint, purpose);
    window->sendTextInputCursorRect();
}

// The object is kept, so a later enter can enable it again. Unapplied parts of a batch are
// dropped, and the composition's end is delivered at once, because no done event is awaited for
// it.
void WaylandWindow::textInputLeave(void* p_data, zwp_text_input_v3* p_textInput, wl_surface* p_surface)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    if (p_textInput != window->m_textInput || p_surface != window->m_surface) {
        return;
    }
    window->m_textInputEntered = 0;
    window->m_pendingCommitText = String();
    window->m_pendingPreeditText = String();
    window->m_pendingPreeditCursor = 0;
    window->m_pendingDeleteSurrounding = 0;
    window->m_textInputState.endComposition();
    window->deliverTextInputEvents();
}

// The caret's start is not used; a hidden caret (negative) is placed at the
// text's end.
void WaylandWindow::textInputPreeditString(void* p_data, zwp_text_input_v3* p_textInput, const char* p_text,
                                           int32_t, int32_t p_cursorEnd)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    if (p_textInput != window->m_textInput || !window->m_textInputEntered) {
        return;
    }
    window->m_pendingPreeditText = String(p_text);
    // For the text "abc" a caret end of -1 becomes 3, and a caret end of 1 stays 1.
    window->m_pendingPreeditCursor =
        p_cursorEnd < 0 ? static_cast<int32_t>(window->m_pendingPreeditText.getLength()) : p_cursorEnd;
    // An input method is composing now, so a held key must not go on repeating into the text.
    if (!window->m_pendingPreeditText.isEmpty() && window->m_systemDisplay != nullptr) {
        window->getWaylandDisplay()->stopKeyRepeat();
    }
}

// Only stored here; textInputDone applies it. A second commit string in the same batch replaces
// the first.
void WaylandWindow::textInputCommitString(void* p_data, zwp_text_input_v3* p_textInput, const char* p_text)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    if (p_textInput != window->m_textInput || !window->m_textInputEntered) {
        return;
    }
    window->m_pendingCommitText = String(p_text);
}

// Only whether something is to be deleted is kept.
void WaylandWindow::textInputDeleteSurroundingText(void* p_data, zwp_text_input_v3* p_textInput,
                                                   uint32_t p_beforeLength, uint32_t p_afterLength)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    if (p_textInput != window->m_textInput || !window->m_textInputEntered) {
        return;
    }
    window->m_pendingDeleteSurrounding = p_beforeLength != 0 || p_afterLength != 0 ? 1 : 0;
}

// A batch with a delete request cancels the composition and loses its
// commit and preedit.
void WaylandWindow::textInputDone(void* p_data, zwp_text_input_v3* p_textInput, uint32_t p_serial)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    if (p_textInput != window->m_textInput || !window->m_textInputEntered) {
        return;
    }
    // If three commits were sent and done carries 2, the compositor has not yet handled the last
    // one. The batch is still applied; only the cursor rectangle is held back until the numbers
    // agree.
    window->m_textInputOutOfSync = p_serial != window->m_textInputCommitCount ? 1 : 0;
    NativeTextInputState& state = window->m_textInputState;
    if (window->m_pendingDeleteSurrounding) {
        state.cancelComposition();
    } else {
        // The commit goes before the preedit, so finished text enters the state ahead of the new
        // composition.
        if (!window->m_pendingCommitText.isEmpty()) {
            state.commitText(window->m_pendingCommitText, 1);
        }
        if (window->m_pendingPreeditText.isEmpty()) {
            state.endComposition();
        } else if (state.m_serial != 0) {
            state.setPreedit(window->m_pendingPreeditText, static_cast<uint32_t>(window->m_pendingPreeditCursor));
        }
    }
    // Each batch starts empty. A following done without a preedit string therefore ends the
    // composition instead of repeating the old text.
    window->m_pendingCommitText = String();
    window->m_pendingPreeditText = String();
    window->m_pendingDeleteSurrounding = 0;
    window->m_pendingPreeditCursor = 0;
    // Called after the sync flag is updated, so a rectangle held back earlier goes out now. Events
    // are delivered last, when the batch is fully applied and cleared.
    window->sendTextInputCursorRect();
    window->deliverTextInputEvents();
}

}  // namespace vek
