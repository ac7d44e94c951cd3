// Text input of a window as one stream of events: a composition starts, its
// preedit changes, text is committed, the composition ends or is cancelled.
// Each window back-end embeds one NativeTextInputState, queues events into
// it while the input method works and delivers them in one go.
#ifndef VEK_COMMON_SYSTEM_VEK_NATIVE_TEXT_INPUT_H
#define VEK_COMMON_SYSTEM_VEK_NATIVE_TEXT_INPUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class IWindow;

enum NativeTextInputEventTypeEnum : uint32_t {
    // Text "", cursor 0.
    VEK_NATIVE_TEXT_INPUT_COMPOSITION_START = 0,
    // The whole preedit; cursor: the caret's byte offset, at a character start.
    VEK_NATIVE_TEXT_INPUT_COMPOSITION_UPDATE = 1,
    // The committed text (never empty); cursor: its byte length.
    VEK_NATIVE_TEXT_INPUT_COMMIT = 2,
    // Text ""; cursor 0 when the composition ended, -2 when it was cancelled.
    VEK_NATIVE_TEXT_INPUT_COMPOSITION_END = 3,
};

// One queued event; copied field by field.
struct NativeTextInputEvent {
    uint32_t m_type = 0;
    String m_text;
    int32_t m_cursor = 0;
    // The session that was current when the event was queued.
    uint32_t m_serial = 0;
};

// Receives one event: the window, the type, the text, the cursor, the serial.
typedef void (*NativeTextInputCallback)(IWindow* p_window, uint32_t p_type, const String* p_text, int32_t p_cursor,
                                        uint32_t p_serial);

// A window's text-input session and its undelivered events. No lock: used
// on the thread that handles the window's events. m_serial is 0 exactly
// while no session is open; the flags are clear then; m_cursor never passes
// the preedit's byte length.
class NativeTextInputState {
public:
    // A new session: everything reset, the queue dropped, a fresh serial
    // (never 0) returned.
    uint32_t beginSession();
    // No session: everything reset, the queue dropped; no event.
    void endSession();
    // Queues {type, text, cursor, current serial}, whatever the session.
    void pushEvent(NativeTextInputEventTypeEnum p_type, const String& p_text, int32_t p_cursor);
    // The preedit changed; the caret is clamped to the text and moved back
    // to the first byte of its character. Nothing without a session.
    void setPreedit(const String& p_text, uint32_t p_cursor);
    // Text committed (framed by a start event when forced or after a
    // preedit). Nothing without a session or for empty text.
    void commitText(const String& p_text, bool_t p_force);
    // Ends a composition (an end event only when one is open).
    void endComposition();
    // Queues a cancelling end event; the composition state stays.
    void cancelComposition();

    uint32_t m_lastSerial = 0;
    uint32_t m_serial = 0;
    uint32_t m_cursor = 0;
    bool_t m_composing = 0;
    bool_t m_preeditShown = 0;
    String m_preedit;
    Array<NativeTextInputEvent> m_events;

private:
    void reset();
};

}  // namespace vek

// Takes the queued events out (the state's queue is empty before the first
// delivery), then hands them in order to p_deliver with p_window, stopping at
// the first whose serial is not the state's current one (or when no session
// is open). Events queued by p_deliver wait for the next dispatch; events not
// delivered are dropped.
void vek_dispatchNativeTextInputEvents(vek::NativeTextInputState& p_state, vek::NativeTextInputCallback p_deliver,
                                       vek::IWindow* p_window);

#endif
