#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_preedit.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vek {

namespace {

// The window of a callback, or null when the callback is not for its
// current input context or the input method is being closed.
X11Window* windowOfCallback(XIC p_inputContext, XPointer p_clientData)
{
    X11Window* window = reinterpret_cast<X11Window*>(p_clientData);
    if (window == nullptr || window->m_closingInputMethod || window->m_inputContext != p_inputContext) {
        return nullptr;
    }
    return window;
}

int imPreeditStart(XIC p_inputContext, XPointer p_clientData, XPointer)
{
    X11Window* window = windowOfCallback(p_inputContext, p_clientData);
    if (window != nullptr) {
        window->m_spotLocationValid = 0;
        window->m_textInput.setPreedit(String(), 0);
    }
    return -1;
}

int imPreeditDone(XIC p_inputContext, XPointer p_clientData, XPointer)
{
    X11Window* window = windowOfCallback(p_inputContext, p_clientData);
    if (window != nullptr) {
        window->m_textInput.endComposition();
    }
    return 0;
}

int imPreeditDraw(XIC p_inputContext, XPointer p_clientData, XPointer p_callData)
{
    X11Window* window = windowOfCallback(p_inputContext, p_clientData);
    if (window != nullptr) {
        vek_applyX11PreeditDraw(window->m_textInput,
                                reinterpret_cast<const XIMPreeditDrawCallbackStruct*>(p_callData));
    }
    return 0;
}

int imPreeditCaret(XIC p_inputContext, XPointer p_clientData, XPointer p_callData)
{
    X11Window* window = windowOfCallback(p_inputContext, p_clientData);
    if (window != nullptr) {
        vek_applyX11PreeditCaret(window->m_textInput, reinterpret_cast<XIMPreeditCaretCallbackStruct*>(p_callData));
    }
    return 0;
}

void imDestroy(XIM, XPointer p_clientData, XPointer)
{
    X11Window* window = reinterpret_cast<X11Window*>(p_clientData);
    if (window == nullptr) {
        return;
    }
    window->m_inputMethod = nullptr;
    window->m_inputContext = nullptr;
    if (!window->m_closingInputMethod && window->m_textInput.m_serial != 0) {
        window->m_textInput.pushEvent(VEK_NATIVE_TEXT_INPUT_COMPOSITION_END, String(), -2);
    }
}

// The first candidate style that the method lists, 0 when none.
XIMStyle chooseStyle(XIM p_inputMethod, bool_t p_noComposition)
{
    XIMStyles* styles = nullptr;
    if (XGetIMValues(p_inputMethod, XNQueryInputStyle, &styles, nullptr) != nullptr || styles == nullptr) {
        return 0;
    }
    const XIMStyle candidates[] = {XIMPreeditCallbacks | XIMStatusNothing, XIMPreeditPosition | XIMStatusNothing,
                                   XIMPreeditNothing | XIMStatusNothing};
    XIMStyle chosen = 0;
    for (size_t c = p_noComposition ? 2 : 0; c < 3 && chosen == 0; ++c) {
        for (unsigned short i = 0; i < styles->count_styles; ++i) {
            if (styles->supported_styles[i] == candidates[c]) {
                chosen = candidates[c];
                break;
            }
        }
    }
    XFree(styles);
    return chosen;
}

}  // namespace

uint32_t X11Window::beginTextInput(bool_t, bool_t p_noComposition)
{
    if (m_closingInputMethod) {
        return 0;
    }
    resetTextInput();
    if (m_display == nullptr || m_window == 0) {
        return 0;
    }
    if (static_cast<int32_t>(vek_getCurrentThreadID()) != m_ownerThreadId) {
        return 0;
    }
    XSetLocaleModifiers(p_noComposition ? "@im=none" : "");
    m_inputMethod = XOpenIM(m_display, nullptr, nullptr, nullptr);
    XSetLocaleModifiers("");
    if (m_inputMethod == nullptr) {
        return 0;
    }
    XIMCallback destroy = {reinterpret_cast<XPointer>(this), &imDestroy};
    XSetIMValues(m_inputMethod, XNDestroyCallback, &destroy, nullptr);
    const XIMStyle style = chooseStyle(m_inputMethod, p_noComposition);
    const ::Window window = static_cast<::Window>(m_window);
    XIC inputContext = nullptr;
    if (style == (XIMPreeditCallbacks | XIMStatusNothing)) {
        // Input-context callbacks receive the context first.
        XICCallback start = {reinterpret_cast<XPointer>(this), &imPreeditStart};
        XICCallback done = {reinterpret_cast<XPointer>(this), &imPreeditDone};
        XICCallback draw = {reinterpret_cast<XPointer>(this), &imPreeditDraw};
        XICCallback caret = {reinterpret_cast<XPointer>(this), &imPreeditCaret};
        XVaNestedList list = XVaCreateNestedList(0, XNPreeditStartCallback, &start, XNPreeditDoneCallback, &done,
                                                 XNPreeditDrawCallback, &draw, XNPreeditCaretCallback, &caret,
                                                 nullptr);
        if (list != nullptr) {
            inputContext = XCreateIC(m_inputMethod, XNInputStyle, style, XNClientWindow, window, XNFocusWindow,
                                     window, XNPreeditAttributes, list, nullptr);
            XFree(list);
        }
    }
    if (inputContext == nullptr && style != 0) {
        inputContext =
            XCreateIC(m_inputMethod, XNInputStyle, style, XNClientWindow, window, XNFocusWindow, window, nullptr);
    }
    if (inputContext == nullptr) {
        inputContext = XCreateIC(m_inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                 window, XNFocusWindow, window, nullptr);
    }
    if (inputContext == nullptr) {
        XCloseIM(m_inputMethod);
        m_inputMethod = nullptr;
        return 0;
    }
    m_inputContext = inputContext;
    unsigned long filterEvents = 0;
    XGetICValues(inputContext, XNFilterEvents, &filterEvents, nullptr);
    XWindowAttributes attributes = {};
    XGetWindowAttributes(m_display, window, &attributes);
    XSelectInput(m_display, window, attributes.your_event_mask | static_cast<long>(filterEvents));
    const uint32_t serial = m_textInput.beginSession();
    XSetICFocus(inputContext);
    return serial;
}

void X11Window::resetTextInput()
{
    m_spotLocationValid = 0;
    m_composedKeyPresses = 0;
    m_textInput.m_serial = 0;
    m_textInput.m_cursor = 0;
    m_textInput.m_composing = 0;
    m_textInput.m_preeditShown = 0;
    m_textInput.m_preedit = String();
    m_textInput.m_events.clear();
    if (m_closingInputMethod) {
        return;
    }
    m_closingInputMethod = 1;
    XIC inputContext = m_inputContext;
    m_inputContext = nullptr;
    // A lost connection takes no more calls: what it held goes with it.
    if (m_display != nullptr && vek_isX11ConnectionLost(m_display)) {
        m_inputMethod = nullptr;
        m_closingInputMethod = 0;
        return;
    }
    if (inputContext != nullptr) {
        XUnsetICFocus(inputContext);
        char* rest = Xutf8ResetIC(inputContext);
        if (rest != nullptr) {
            XFree(rest);
        }
        XDestroyIC(inputContext);
    }
    if (m_inputMethod != nullptr) {
        XCloseIM(m_inputMethod);
        m_inputMethod = nullptr;
    }
    m_closingInputMethod = 0;
}

void X11Window::setTextInputArea(const Rect<float>& p_caret)
{
    if (m_inputContext == nullptr) {
        return;
    }
    const double k = getBufferScaling() * getDisplayScalingRatio();
    double x = p_caret.x;
    double y = double(p_caret.y) + p_caret.height;
    if (isDecorationDrawn()) {
        x += k * m_clientRect.x;
        y += k * m_clientRect.y;
    }
    const int16_t spotX = static_cast<int16_t>(x < 0.0 || x != x ? 0.0 : (x > 32767.0 ? 32767.0 : x));
    const int16_t spotY = static_cast<int16_t>(y < 0.0 || y != y ? 0.0 : (y > 32767.0 ? 32767.0 : y));
    if (m_spotLocationValid && spotX == m_spotLocationX && spotY == m_spotLocationY) {
        return;
    }
    m_spotLocationX = spotX;
    m_spotLocationY = spotY;
    m_spotLocationValid = 1;
    XPoint spot = {spotX, spotY};
    XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    if (list != nullptr) {
        XSetICValues(m_inputContext, XNPreeditAttributes, list, nullptr);
        XFree(list);
    }
}

}  // namespace vek
