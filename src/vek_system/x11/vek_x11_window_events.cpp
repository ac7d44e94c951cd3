/*
 * Turns the X events of a window into callback calls and updates of the window's state. Events are
 * copied into a locked queue, taken out in order by handleQueuedEvents and passed to handleEvent,
 * which builds an X11EventHandler for the one event, offers it to the input method and only then
 * acts on its type. Display layout changes and selection requests leave the queue before that
 * point. Button, grab, focus and composition state lives in the window, since it must outlast the
 * handler of a single event. The timer and scaling handlers compare with values stored by their
 * last run.
 */
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/x11/vek_x11_keys.h"
#include "vek_system/x11/vek_x11_properties.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <cstring>

namespace vek {

namespace {

// Keysyms of modifiers and locks, which pass the input method.
bool_t isModifierKeysym(KeySym p_keysym)
{
    return (p_keysym >= 0xFFE1 && p_keysym <= 0xFFEE) || (p_keysym >= 0xFE01 && p_keysym <= 0xFE13) ||
           (p_keysym >= 0xFF7E && p_keysym <= 0xFF7F);
}

// Fits the window's own callback to the signature that the text input dispatcher calls, dropping
// the last argument. An interface that yields no X11Window delivers nothing.
void textInputCallbackThunk(IWindow* p_window, uint32_t p_type, const String* p_text, int32_t p_cursor, uint32_t)
{
    const X11Window* window = vek_classObjectOf<X11Window>(p_window);
    if (window != nullptr && window->m_textInputCallback != nullptr && p_text != nullptr) {
        window->m_textInputCallback(p_window, p_type, *p_text, p_cursor);
    }
}

// The character of a key event without an input method: 0 for none and
// for Delete.
uint32_t characterOf(KeySym p_keysym)
{
    const int32_t code = vek_getUnicodeOfX11Keysym(static_cast<uint32_t>(p_keysym));
    return code < 0 || p_keysym == XK_Delete ? 0 : static_cast<uint32_t>(code);
}

struct ButtonFlags {
    uint32_t m_left;
    uint32_t m_middle;
    uint32_t m_right;
};

// Tells which button changed, not which ones are held: button 2 gives 0, 1, 0, and a button
// outside 1 to 3 gives three zeros.
ButtonFlags flagsOf(unsigned int p_button)
{
    return ButtonFlags{p_button == 1 ? 1u : 0u, p_button == 2 ? 1u : 0u, p_button == 3 ? 1u : 0u};
}

}  // namespace

// Keeps the event as raw bytes. This copy goes by the size of X11EventCopy and the one in
// handleQueuedEvents by the size of XEvent, so the two types must be equally large.
void X11Window::queueEvent(const XEvent& p_event)
{
    X11EventCopy copy;
    std::memcpy(&copy, &p_event, sizeof(copy));
    m_queuedEventsMutex.lock();
    m_queuedEvents.pushBack(copy);
    m_queuedEventsMutex.unlock();
}

// The queue is taken whole under its lock; callbacks run without it. A pump
// from inside a callback handles its events from a queue of its own.
// SelectionRequests are held for their clients' turns (serveClipboard).
void X11Window::handleQueuedEvents(int32_t p_xrandrEventBase)
{
    Array<X11EventCopy> nested;
    const bool_t outermost = !m_handlingEvents;
    // An outer call may still be walking m_handledEvents; swapping that array again would change
    // the events under its loop, so a nested call uses a local one.
    Array<X11EventCopy>& events = outermost ? m_handledEvents : nested;
    m_queuedEventsMutex.lock();
    events.swap(m_queuedEvents);
    m_queuedEventsMutex.unlock();
    m_handlingEvents = 1;
    IWindow* topLevel = m_topLevelWindow != nullptr ? m_topLevelWindow : getTopLevelWindow();
    for (size_t i = 0; i < events.getSize(); ++i) {
        XEvent event;
        std::memcpy(&event, &events.m_data[i], sizeof(event));
        // A base of 0 turns this test off. With a base of 89, types 89 and 90 both count as a
        // layout change and skip handleEvent, whose switch does not know them.
        if (p_xrandrEventBase != 0 &&
            (event.type == p_xrandrEventBase || event.type == p_xrandrEventBase + 1)) {
            if (m_displayLayoutChangedCallback != nullptr) {
                m_displayLayoutChangedCallback(topLevel);
            }
            continue;
        }
        if (event.type == SelectionRequest) {
            holdClipboardRequest(event);
            continue;
        }
        handleEvent(this, &event);
        Window::checkDragResize(this);
    }
    // The next outermost call swaps this array into m_queuedEvents: events left in it would be
    // queued and handled a second time.
    events.resize(0);
    // A nested call must leave the flag set, or another pump later in the same outer loop would
    // take the array still being walked.
    if (outermost) {
        m_handlingEvents = 0;
    }
}

void X11Window::handleTimerEvent(X11Window* p_window)
{
    VEK_ASSERT(p_window != NULL);
    const uint64_t now = vek_getMonotonicTimeNanoseconds();
    // At least 10 ms (10,000,000 ns) lie between two reports. A call 4 ms after the last one
    // returns here and spares the round trips to the server.
    if (now - p_window->m_lastPointerStateTime < 10000000ull) {
        return;
    }
    if (p_window->m_timerCallback != nullptr && p_window->m_window != 0) {
        Display* display = p_window->m_display;
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        // Both the pointer and the window's origin are taken in root coordinates, and their
        // difference is the position in the window, also when the pointer is outside it. A pointer
        // at 500 and an origin at 420 give 80.
        XQueryPointer(display, RootWindow(display, p_window->m_screen), &root, &child, &rootX, &rootY, &x, &y, &mask);
        int originX = 0;
        int originY = 0;
        XTranslateCoordinates(display, p_window->m_window, RootWindow(display, p_window->m_screen), 0, 0, &originX,
                              &originY, &child);
        int32_t localX = rootX - originX;
        int32_t localY = rootY - originY;
        // Callbacks count from the client area, not from the corner of the decoration. With a
        // scale of 2 and a client area at x 4, the 80 above becomes 80 - 8 = 72.
        if (p_window->isDecorationDrawn()) {
            const double scale = p_window->getBufferScaling() * p_window->getDisplayScalingRatio();
            localX -= static_cast<int32_t>(scale * p_window->m_clientRect.x);
            localY -= static_cast<int32_t>(scale * p_window->m_clientRect.y);
        }
        // The held buttons are those tracked from press and release events, not the mask just
        // queried.
        p_window->m_timerCallback(p_window->getTopLevelWindow(), p_window->m_leftButtonDown,
                                  p_window->m_middleButtonDown, p_window->m_rightButtonDown, localX, localY);
    }
    // The time was read before the callback, so the time spent in the callback counts towards the
    // interval.
    p_window->m_lastPointerStateTime = now;
}

void X11Window::handleDisplayScalingEvent(X11Window* p_window)
{
    VEK_ASSERT(p_window != NULL);
    // Both values from one monitor query.
    const double scaling = p_window->getTopLevelWindow()->getDisplayScaling();
    // A scaling of 1.5 gives a decoration scaling of 2 and a ratio of 2 / 1.5 = 1.33. Both are
    // compared below, because going from 1.25 to 1.5 leaves the first at 2 and changes only the
    // ratio, from 1.6 to 1.33.
    const double decoration = std::ceil(scaling);
    const double ratio = decoration / scaling;
    IWindow* topLevel = p_window->getTopLevelWindow();
    if (decoration != p_window->m_lastDecorationScaling || ratio != p_window->m_lastDisplayScalingRatio) {
        if (p_window->m_displayScalingCallback != nullptr) {
            p_window->m_displayScalingCallback(topLevel);
        }
        p_window->m_lastDecorationScaling = decoration;
        p_window->m_lastDisplayScalingRatio = ratio;
    }
}

namespace {

// The parts of event handling that need the window's internals.
class X11EventHandler {
public:
    X11EventHandler(X11Window* p_window, XEvent* p_event)
        : m_window(p_window), m_event(p_event),
          m_topLevel(p_window->m_topLevelWindow != nullptr ? p_window->m_topLevelWindow : p_window->getTopLevelWindow())
    {
        // The scale asks for the monitors: only when the offset needs it.
        if (m_window->isDecorationDrawn()) {
            const double scale = m_topLevel->getBufferScaling() * m_topLevel->getDisplayScalingRatio();
            m_offsetX = static_cast<int32_t>(scale * m_window->m_clientRect.x);
            m_offsetY = static_cast<int32_t>(scale * m_window->m_clientRect.y);
        }
        // Taken before the input method or a callback sees the event. keyPressWithInputContext
        // compares them with the later state, to learn whether a composition was under way when
        // the key arrived and whether the serial has changed since.
        m_serial = m_window->m_textInput.m_serial;
        m_composing = m_window->m_textInput.m_composing;
    }

    // Runs after each step that may have queued text input events, and before the key callback of
    // the same event, so that the application gets the text first.
    void deliverTextInput()
    {
        if (m_window->m_textInput.m_events.getSize() == 0) {
            return;
        }
        vek_dispatchNativeTextInputEvents(m_window->m_textInput, &textInputCallbackThunk, m_topLevel);
    }

    // True when the input method took the event.
    bool_t filter()
    {
        // Delivering runs callbacks, which may change the input context, so it is tested again
        // before giving up on the filter.
        if (m_window->m_inputContext == nullptr) {
            deliverTextInput();
            if (m_window->m_inputContext == nullptr) {
                return 0;
            }
        }
        // Read before XFilterEvent, which may rewrite the event in place. Other event types have
        // no keycode field and use 0, which keeps them out of the count below.
        const unsigned int keycode = m_event->type == KeyPress ? m_event->xkey.keycode : 0;
        if (!XFilterEvent(m_event, m_window->m_window)) {
            return 0;
        }
        // The local input method ends a composition by putting the key
        // press back with keycode 0, once its text is ready to look up.
        if (keycode != 0 && m_event->xkey.keycode == 0) {
            // Each count allows one later key press of keycode 0 to look up its text;
            // keyPressWithInputContext takes it off again.
            ++m_window->m_composedKeyPresses;
        }
        deliverTextInput();
        if (m_event->type == KeyPress || m_event->type == KeyRelease) {
            const KeySym keysym = XLookupKeysym(&m_event->xkey, 0);
            // A filtered event goes no further than this method. Without this call the application
            // would miss the press or release of a modifier that the input method took.
            if (isModifierKeysym(keysym)) {
                WindowKeyCallback callback =
                    m_event->type == KeyPress ? m_window->m_keyDownCallback : m_window->m_keyUpCallback;
                if (callback != nullptr) {
                    callback(m_topLevel, 0, vek_getSystemKeyOfX11Keysym(static_cast<uint32_t>(keysym)));
                }
            }
        }
        return 1;
    }

    void keyRelease()
    {
        if (m_window->m_keyUpCallback == nullptr) {
            return;
        }
        KeySym keysym = NoSymbol;
        XLookupString(&m_event->xkey, nullptr, 0, &keysym, nullptr);
        // With an input context the character is 0, since text then arrives through the text input
        // callback and would otherwise be reported twice.
        const uint32_t character = m_window->m_inputContext != nullptr ? 0 : characterOf(keysym);
        m_window->m_keyUpCallback(m_topLevel, character, vek_getSystemKeyOfX11Keysym(static_cast<uint32_t>(keysym)));
    }

    void keyPress()
    {
        if (m_window->m_inputContext == nullptr) {
            if (m_window->m_keyDownCallback != nullptr) {
                KeySym keysym = NoSymbol;
                XLookupString(&m_event->xkey, nullptr, 0, &keysym, nullptr);
                m_window->m_keyDownCallback(m_topLevel, characterOf(keysym),
                                            vek_getSystemKeyOfX11Keysym(static_cast<uint32_t>(keysym)));
            }
            return;
        }
        keyPressWithInputContext();
    }

    // The state is set before the callback, so that the callback sees the new value, and again
    // after it, so that this event's value stands even if the callback changed it. Text input is
    // reset only after the focus-out callback has run.
    void setFocused(bool_t p_focused)
    {
        m_window->m_focused = p_focused;
        WindowEventCallback callback = p_focused ? m_window->m_focusInCallback : m_window->m_focusOutCallback;
        if (callback != nullptr) {
            callback(m_topLevel);
        }
        m_window->m_focused = p_focused;
        if (!p_focused) {
            m_topLevel->resetTextInput();
        }
    }

    void keyPressWithInputContext();
    void crossing();
    void focusChange();
    void buttonPress();
    void buttonRelease();
    void configure();
    void property();

    X11Window* m_window;
    XEvent* m_event;
    IWindow* m_topLevel;
    // Subtracted from X window coordinates to get those of the client area; 0 when no decoration
    // is drawn.
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
    uint32_t m_serial = 0;
    bool_t m_composing = 0;
};

// Works in three stages: during a composition, certain keys cancel it and end the method;
// otherwise the input method is asked for text, which is queued as a commit and delivered; last,
// the key callback runs, provided that no composition or change of serial was involved.
void X11EventHandler::keyPressWithInputContext()
{
    NativeTextInputState& state = m_window->m_textInput;
    const unsigned int modifiers = m_event->xkey.state;
    const SystemKeyEnum key = vek_getSystemKeyOfX11Keysym(static_cast<uint32_t>(XLookupKeysym(&m_event->xkey, 0)));
    if (m_composing) {
        // Shift does not count here, so Control+Shift+Z is taken like Control+Z. Mod1 rules the
        // shortcut out.
        const bool_t controlOnly = (modifiers & ControlMask) != 0 && (modifiers & Mod1Mask) == 0;
        const uint32_t k = static_cast<uint32_t>(key);
        // This key is used up by cancelling: the key callback does not hear of it.
        if (k == 27) {
            state.cancelComposition();
            deliverTextInput();
            return;
        }
        // These shortcuts cancel the composition and are still reported, after the cancellation
        // has been delivered, so that the application acts on its text without the unfinished
        // part.
        if (controlOnly && (k == 'A' || k == 'V' || k == 'X' || k == 'Y' || k == 'Z')) {
            state.cancelComposition();
            deliverTextInput();
            if (m_window->m_keyDownCallback != nullptr) {
                m_window->m_keyDownCallback(m_topLevel, 0, key);
            }
            return;
        }
    }
    char stackBuffer[128];
    char* buffer = stackBuffer;
    int capacity = static_cast<int>(sizeof(stackBuffer));
    // Together with the status and length below, this stands for no text, and it holds when the
    // lookup is skipped.
    KeySym keysym = NoSymbol;
    Status status = XLookupNone;
    int length = 0;
    // A key press of keycode 0 asks the input method for its composed text:
    // only one it put back has any (another client's would make the local
    // method read a composition that never happened).
    const bool_t composed = m_event->xkey.keycode == 0;
    if (!composed || m_window->m_composedKeyPresses > 0) {
        if (composed) {
            --m_window->m_composedKeyPresses;
        }
        length = Xutf8LookupString(m_window->m_inputContext, &m_event->xkey, buffer, capacity, &keysym, &status);
    }
    char* grown = nullptr;
    // On overflow the returned length is the size needed, so a second lookup with a larger buffer
    // gets the whole text: 200 bytes lead to a buffer of 201. The upper bound keeps length + 1
    // within an int.
    if (status == XBufferOverflow && length >= 1 && length <= 0x7FFFFFFE) {
        grown = new char[static_cast<size_t>(length) + 1];
        capacity = length + 1;
        buffer = grown;
        length = Xutf8LookupString(m_window->m_inputContext, &m_event->xkey, buffer, capacity, &keysym, &status);
    }
    // The text is taken by its returned length, within the buffer.
    if (length > capacity) {
        length = capacity;
    }
    // Control or Mod1 makes the press a shortcut rather than text, unless Mod5 is held as well,
    // which many layouts use for AltGr characters.
    const bool_t modifiersAllowText =
        (modifiers & (ControlMask | Mod1Mask)) == 0 || (modifiers & Mod5Mask) != 0;
    // Control characters are not text: Return looks up as 0x0D and goes only to the key callback.
    // The cast matters for UTF-8, where a lead byte such as 0xC3 would be -61 as a signed char and
    // fail the comparison.
    const bool_t isText = modifiersAllowText && length > 0 && (status == XLookupChars || status == XLookupBoth) &&
                          static_cast<unsigned char>(buffer[0]) > 0x1F && buffer[0] != 0x7F;
    if (isText && state.m_serial != 0) {
        const String text(buffer, static_cast<size_t>(length));
        // A preedit was shown but no start was recorded: the start is queued first, so that the
        // commit does not arrive without one.
        if (state.m_preeditShown && !state.m_composing) {
            state.pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_START, String(), 0);
        }
        state.pushEvent(VEK_NATIVE_TEXT_INPUT_COMMIT, text, length);
        // The composition is over before the events are delivered, so callbacks already find the
        // cleared state.
        state.m_composing = 0;
        state.m_preeditShown = 0;
        state.m_cursor = 0;
        state.m_preedit = String();
    }
    delete[] grown;
    deliverTextInput();
    // A press that belonged to a composition, began one or saw the serial change is not reported
    // as a key. A plain letter outside a composition gives both a commit and this call, with
    // character 0 so that it is not entered twice.
    if (state.m_serial == m_serial && !m_composing && !state.m_composing && m_window->m_keyDownCallback != nullptr) {
        m_window->m_keyDownCallback(m_topLevel, 0, key);
    }
}

void X11EventHandler::buttonPress()
{
    const XButtonEvent& button = m_event->xbutton;
    const int32_t x = button.x - m_offsetX;
    const int32_t y = button.y - m_offsetY;
    // Each wheel step comes as a press of button 4 (+1) or 5 (-1). It returns before the held
    // state and the grab, which are kept for buttons 1 to 3.
    if (button.button == 4 || button.button == 5) {
        if (m_window->m_mouseWheelCallback != nullptr) {
            m_window->m_mouseWheelCallback(m_topLevel, button.button == 4 ? 1 : -1, x, y);
        }
        return;
    }
    if (button.button < 1 || button.button > 3) {
        return;
    }
    uint32_t* state = button.button == 1 ? &m_window->m_leftButtonDown
                                         : (button.button == 2 ? &m_window->m_middleButtonDown
                                                               : &m_window->m_rightButtonDown);
    uint64_t* lastPress = button.button == 1 ? &m_window->m_lastLeftPressTime
                                             : (button.button == 2 ? &m_window->m_lastMiddlePressTime
                                                                   : &m_window->m_lastRightPressTime);
    *state = 1;
    const uint64_t time = static_cast<uint64_t>(button.time);
    // X times are in milliseconds: presses at 1000 and 1200 make a double click, at 1000 and 1250
    // they do not. Each button has its own time, so left then right is no double click. If the
    // server's time wraps, the unsigned difference becomes huge and the test fails.
    if (time - *lastPress <= 249 && m_window->m_doubleClickCallback != nullptr) {
        m_window->m_doubleClickCallback(m_topLevel, button.button);
    }
    *lastPress = time;
    // The grab brings motion and the release here even when the pointer leaves the window. A
    // second button pressed meanwhile shares it, and buttonRelease ends it with the last one.
    if (!m_window->m_pointerGrabbed) {
        XGrabPointer(m_window->m_display, m_window->m_window, True,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
                     None, CurrentTime);
    }
    m_window->m_pointerGrabbed = 1;
    const ButtonFlags flags = flagsOf(button.button);
    // The decoration gets the raw window coordinates and goes first; a press that it takes reaches
    // neither of the callbacks below.
    if (m_window->handleDecorationButtonPress(flags.m_left, flags.m_middle, flags.m_right, button.x, button.y)) {
        return;
    }
    // Reports the press at once: a click shorter than the interval of handleTimerEvent could
    // otherwise begin and end between two reports.
    if (m_window->m_timerCallback != nullptr) {
        m_window->m_timerCallback(m_topLevel, flags.m_left, flags.m_middle, flags.m_right, x, y);
    }
    if (m_window->m_mouseButtonDownCallback != nullptr) {
        m_window->m_mouseButtonDownCallback(m_topLevel, flags.m_left, flags.m_middle, flags.m_right, x, y);
    }
}

void X11EventHandler::buttonRelease()
{
    const XButtonEvent& button = m_event->xbutton;
    // The flag is set by a press of buttons 1 to 3, so a release whose press never came here is
    // dropped, as are those of the wheel buttons.
    if (!m_window->m_pointerGrabbed || button.button < 1 || button.button > 3) {
        return;
    }
    const ButtonFlags flags = flagsOf(button.button);
    if (!m_window->handleDecorationButtonRelease(flags.m_left, flags.m_middle, flags.m_right, button.x, button.y)) {
        if (m_window->m_mouseButtonUpCallback != nullptr) {
            m_window->m_mouseButtonUpCallback(m_topLevel, flags.m_left, flags.m_middle, flags.m_right,
                                              button.x - m_offsetX, button.y - m_offsetY);
        }
        if (m_window->m_clickCallback != nullptr) {
            m_window->m_clickCallback(m_topLevel, button.button);
        }
    }
    // Cleared after the callbacks, which therefore still find the button held, and also when the
    // decoration took the release.
    if (button.button == 1) {
        m_window->m_leftButtonDown = 0;
    } else if (button.button == 2) {
        m_window->m_middleButtonDown = 0;
    } else {
        m_window->m_rightButtonDown = 0;
    }
    // Only the last button to go up ends the grab. The callbacks above may have left the window
    // without its X window, in which case m_window is 0.
    if (m_window->m_leftButtonDown == 0 && m_window->m_middleButtonDown == 0 && m_window->m_rightButtonDown == 0 &&
        m_window->m_window != 0) {
        m_window->m_pointerGrabbed = 0;
        XUngrabPointer(m_window->m_display, CurrentTime);
    }
}

// Where the focus is PointerRoot or an ancestor (nothing gives one without
// a window manager), the keys go to the window under the pointer: the
// window has the focus while the pointer is in it. The server flags those
// crossings, and those of the focus window itself, which keeps the focus
// when the pointer leaves. A pointer grab moves the pointer to the grab
// window (crossings of mode Grab) and its end back to the window the pointer
// is in then (mode Ungrab), which may be another one: these count as the
// pointer's crossings, so that where another client's grab ends the window
// under the pointer has the focus, and no other. A crossing that the server
// does not flag tells that the focus is elsewhere: the window has none of
// the keys (a focus change while a grab holds the pointer here may not have
// said so).
void X11EventHandler::crossing()
{
    const XCrossingEvent& crossing = m_event->xcrossing;
    const bool_t counted =
        crossing.mode == NotifyNormal || crossing.mode == NotifyGrab || crossing.mode == NotifyUngrab;
    // Detail Inferior means that the pointer moved between the window and a child of it, so it
    // never left the window's area.
    if (!counted || crossing.detail == NotifyInferior) {
        return;
    }
    const bool_t entered = m_event->type == EnterNotify ? 1 : 0;
    m_window->m_pointerEntered = entered;
    // Once outside, the pointer is on none of the decoration's buttons, and no further motion
    // event would come to reset them.
    if (!entered) {
        m_window->m_minimizeButtonState = 0;
        m_window->m_maximizeButtonState = 0;
        m_window->m_closeButtonState = 0;
    }
    // Flagged crossings give 1 on entering and 0 on leaving; an unflagged one gives 0 even on
    // entering.
    const bool_t focused = crossing.focus ? entered : 0;
    if (focused == m_window->m_focused) {
        return;
    }
    // The flag is the same whether the focus is on this window or on an ancestor, so the server is
    // asked. The round trip is made only for a leave that would take the focus away.
    if (!entered && crossing.focus) {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_window->m_display, &focus, &revert);
        if (focus == m_window->m_window) {
            return;
        }
    }
    setFocused(focused);
}

// The focus gone to an ancestor (of detail Ancestor, or Virtual from an
// inferior) leaves the keys to the window while the pointer is in it, and
// nothing more comes to tell it so. The focus that follows the pointer
// (detail Pointer) comes to the window under it also while a grab holds the
// pointer elsewhere, and no crossing tells it when the pointer goes: the
// window takes it only while it has the pointer by the crossings.
void X11EventHandler::focusChange()
{
    const XFocusChangeEvent& focus = m_event->xfocus;
    // Other modes come from keyboard grabs, and detail Inferior from a move between the window and
    // its child; neither changes m_focused.
    if (focus.mode != NotifyNormal || focus.detail == NotifyInferior) {
        return;
    }
    const bool_t focusIn = m_event->type == FocusIn ? 1 : 0;
    const bool_t toAncestor = focus.detail == NotifyAncestor || focus.detail == NotifyVirtual;
    // The first branch drops a FocusIn, the second a FocusOut. With the pointer inside, a FocusOut
    // of detail Ancestor is dropped, while one of detail Nonlinear does take the focus away.
    if (focusIn ? focus.detail == NotifyPointer && !m_window->m_pointerEntered
                : toAncestor && m_window->m_pointerEntered) {
        return;
    }
    setFocused(focusIn);
}

void X11EventHandler::configure()
{
    const double ratio = m_topLevel->getDisplayScalingRatio();
    Rect<double> rect = m_window->m_rect;
    X11Window::getWindowRect(m_window, rect);
    // The event's size is in X pixels, while m_rect is kept divided by the ratio: 1600 pixels at a
    // ratio of 4/3 give 1200. The position comes from getWindowRect, as the event's own is
    // relative to the parent, which may be a window manager's frame.
    rect.width = m_event->xconfigure.width / ratio;
    rect.height = m_event->xconfigure.height / ratio;
    // While the mark stands, each step of a drag updates the rectangles without calling the resize
    // callback.
    if (m_window->m_dragResized) {
        m_window->m_rect = rect;
        m_window->updateClientRect();
        return;
    }
    ISystemDisplay* display = m_window->m_systemDisplay;
    // The first real change with the left button down sets the mark and is still reported below;
    // an event that changes nothing does not start a drag.
    if (display != nullptr && display->isKeyDown(VEK_SYSTEM_KEY_L_BUTTON)) {
        if (rect == m_window->m_rect) {
            return;
        }
        m_window->m_dragResized = 1;
    }
    m_window->m_rect = rect;
    m_window->updateClientRect();
    if (m_window->m_resizedCallback != nullptr) {
        m_window->m_resizedCallback(m_topLevel);
    }
}

// States are read only from replies of the expected type and format.
void X11EventHandler::property()
{
    Display* display = m_window->m_display;
    const Atom netWmState = XInternAtom(display, "_NET_WM_STATE", True);
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    const Atom changed = m_event->xproperty.atom;
    // The names are looked up without creating them, so either atom may be None, and a changed
    // atom of None would match it.
    if (changed == None) {
        return;
    }
    if (changed == netWmState) {
        const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", True);
        Array<uint64_t> states;
        bool_t minimized = 0;
        if (hidden != None && vek_readX11Property32(display, m_window->m_window, netWmState, XA_ATOM, 1024, states)) {
            for (size_t i = 0; i < states.getSize(); ++i) {
                minimized = minimized || states.m_data[i] == hidden;
            }
        }
        // A list that is absent or cannot be read counts as not minimized, whereas a failed read
        // of WM_STATE below leaves the flag as it was.
        m_window->m_minimized = minimized;
    } else if (changed == wmState) {
        Array<uint64_t> states;
        if (vek_readX11Property32(display, m_window->m_window, wmState, wmState, 2, states) && states.getSize() >= 1) {
            // The first value is the state: NormalState clears the flag, while IconicState and
            // WithdrawnState both set it.
            m_window->m_minimized = states.m_data[0] == NormalState ? 0 : 1;
        }
    }
}

}  // namespace

// Returns 1 whether the input method or the switch dealt with the event, so the result does not
// tell the two apart. The handler must be built before the filter runs, since it records the text
// input state from before the event.
bool_t X11Window::handleEvent(X11Window* p_window, XEvent* p_event)
{
    VEK_ASSERT(p_window != NULL);
    VEK_ASSERT(p_event != NULL);
    X11EventHandler handler(p_window, p_event);
    if (handler.filter()) {
        return 1;
    }
    IWindow* topLevel = handler.m_topLevel;
    switch (p_event->type) {
    case KeyPress:
        handler.keyPress();
        break;
    case KeyRelease:
        handler.keyRelease();
        break;
    case ButtonPress:
        handler.buttonPress();
        break;
    case ButtonRelease:
        handler.buttonRelease();
        break;
    case MotionNotify: {
        const XMotionEvent& motion = p_event->xmotion;
        // Motion passes the buttons being held, unlike a press or release, which passes only the
        // one that changed. The decoration sees raw coordinates, the callback those of the client
        // area.
        if (!p_window->handleDecorationPointerMotion(p_window->m_leftButtonDown, p_window->m_middleButtonDown,
                                                     p_window->m_rightButtonDown, motion.x, motion.y) &&
            p_window->m_pointerMoveCallback != nullptr) {
            p_window->m_pointerMoveCallback(topLevel, p_window->m_leftButtonDown, p_window->m_middleButtonDown,
                                            p_window->m_rightButtonDown, motion.x - handler.m_offsetX,
                                            motion.y - handler.m_offsetY);
        }
        break;
    }
    case EnterNotify:
    case LeaveNotify:
        handler.crossing();
        break;
    case FocusIn:
    case FocusOut:
        handler.focusChange();
        break;
    case Expose:
        if (p_window->m_exposeCallback != nullptr) {
            p_window->m_exposeCallback(topLevel);
        }
        break;
    case DestroyNotify:
        // Another window's: a requestor of the clipboard's transfers.
        if (p_event->xdestroywindow.window != p_window->m_window) {
            p_window->endClipboardRequestor(p_event);
        } else if (p_window->m_destroyedCallback != nullptr) {
            p_window->m_destroyedCallback(topLevel);
        }
        break;
    // Mapping sets the flag as well as property() does, which covers window managers that minimize
    // by unmapping.
    case UnmapNotify:
        p_window->m_minimized = 1;
        break;
    case MapNotify:
        p_window->m_minimized = 0;
        break;
    case ConfigureNotify:
        handler.configure();
        break;
    case PropertyNotify:
        if (p_event->xproperty.window == p_window->m_window) {
            handler.property();
        } else {
            // A property of another window concerns a clipboard transfer to it; the event is
            // handed over under the clipboard lock.
            Mutex& lock = p_window->getClipboardLock();
            lock.lock();
            p_window->keepClipboardSendEvent(p_event);
            lock.unlock();
        }
        break;
    // handleQueuedEvents holds these requests back, so this case serves callers that pass an event
    // in directly.
    case SelectionRequest:
        handleSelectionRequest(p_window, p_event);
        break;
    case ClientMessage:
        // Only format 32 fills data.l. The cast through unsigned long stops a 32-bit long from
        // being sign-extended, which would spoil the comparison. The window is not closed here:
        // the callback is only told of the request.
        if (p_event->xclient.format == 32 &&
            static_cast<uint64_t>(static_cast<unsigned long>(p_event->xclient.data.l[0])) ==
                p_window->m_wmDeleteWindow &&
            p_window->m_wmDeleteWindow != 0 && p_window->m_closeRequestCallback != nullptr) {
            p_window->m_closeRequestCallback(topLevel);
        }
        break;
    default:
        VEK_LOG_TRACE("Other event type: %d", p_event->type);
        break;
    }
    return 1;
}

}  // namespace vek
