#include "vek_common/system/vek_native_text_input.h"

namespace {

// The byte length of a String (its size counts the terminating NUL).
uint32_t byteLength(const vek::String& p_text)
{
    const size_t size = p_text.getSize();
    return size > 1 ? static_cast<uint32_t>(size - 1) : 0;
}

}  // namespace

namespace vek {

void NativeTextInputState::reset()
{
    m_serial = 0;
    m_cursor = 0;
    m_composing = 0;
    m_preeditShown = 0;
    m_preedit.clear();
    m_events.clear();
}

uint32_t NativeTextInputState::beginSession()
{
    reset();
    m_lastSerial = m_lastSerial == 0xFFFFFFFFu ? 1 : m_lastSerial + 1;
    m_serial = m_lastSerial;
    return m_serial;
}

void NativeTextInputState::endSession()
{
    reset();
}

void NativeTextInputState::pushEvent(NativeTextInputEventTypeEnum p_type, const String& p_text, int32_t p_cursor)
{
    NativeTextInputEvent event;
    event.m_type = p_type;
    event.m_text = p_text;
    event.m_cursor = p_cursor;
    event.m_serial = m_serial;
    m_events.pushBack(event);
}

void NativeTextInputState::setPreedit(const String& p_text, uint32_t p_cursor)
{
    if (m_serial == 0) {
        return;
    }
    if (!m_composing) {
        pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_START, String(), 0);
        m_composing = 1;
    }
    m_preeditShown = 1;
    m_preedit = p_text;
    const uint32_t length = byteLength(p_text);
    uint32_t cursor = p_cursor < length ? p_cursor : length;
    if (cursor > 0 && cursor < length) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p_text.getData());
        while (cursor > 0 && (bytes[cursor] & 0xC0) == 0x80) {
            --cursor;
        }
    }
    m_cursor = cursor;
    pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_UPDATE, p_text, static_cast<int32_t>(cursor));
}

void NativeTextInputState::commitText(const String& p_text, bool_t p_force)
{
    const uint32_t length = byteLength(p_text);
    if (m_serial == 0 || length == 0) {
        return;
    }
    if ((p_force || m_preeditShown) && !m_composing) {
        pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_START, String(), 0);
    }
    pushEvent(VEK_NATIVE_TEXT_INPUT_COMMIT, p_text, static_cast<int32_t>(length));
    m_cursor = 0;
    m_composing = 0;
    m_preeditShown = 0;
    m_preedit.clear();
}

void NativeTextInputState::endComposition()
{
    if (m_composing) {
        pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_END, String(), 0);
    }
    m_composing = 0;
    m_cursor = 0;
    m_preedit.clear();
}

void NativeTextInputState::cancelComposition()
{
    if (m_serial == 0) {
        return;
    }
    pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_END, String(), -2);
}

}  // namespace vek

void vek_dispatchNativeTextInputEvents(vek::NativeTextInputState& p_state, vek::NativeTextInputCallback p_deliver,
                                       vek::IWindow* p_window)
{
    vek::Array<vek::NativeTextInputEvent> events;
    events.swap(p_state.m_events);
    p_state.m_events.clear();
    if (p_deliver == nullptr) {
        return;
    }
    const size_t count = events.getSize();
    for (size_t index = 0; index < count; ++index) {
        const vek::NativeTextInputEvent& event = events.getData()[index];
        if (p_state.m_serial == 0 || event.m_serial != p_state.m_serial) {
            break;
        }
        p_deliver(p_window, event.m_type, &event.m_text, event.m_cursor, event.m_serial);
    }
}
