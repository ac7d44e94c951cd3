// The X11 window: one top-level X window on the connection of the X11
// system display. It turns the base's property changes into X requests,
// receives the events that the display's pump routes to it, and handles
// them on the thread that started it.
#ifndef VEK_SYSTEM_X11_VEK_X11_WINDOW_H
#define VEK_SYSTEM_X11_VEK_X11_WINDOW_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_native_text_input.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/x11/vek_x11_clipboard_limits.h"
#include "vek_system/x11/vek_x11_clipboard_requestors.h"
#include "vek_system/x11/vek_x11_clipboard_sends.h"
#include "vek_system/x11/vek_x11_event_copy.h"

#include <cstdint>

struct _XDisplay;
struct _XIM;
struct _XIC;
union _XEvent;

namespace vek {

class X11Window : public Window {
public:
    X11Window();
    ~X11Window() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    bool_t start() override;
    bool_t stop() override;
    bool_t isStarted() override;
    void applyRect() override;
    void applyTitle() override;
    void applyImage() override;
    bool_t drawImage(const IImage* p_image) override;
    bool_t setSystemPointerCursor(SystemPointerCursorEnum p_cursor, bool_t p_temporary) override;
    void showPointerCursor(bool_t p_show) override;
    void setMinimized(bool_t p_value) override;
    void setMaximized(bool_t p_value) override;
    void setFullScreen(bool_t p_value) override;
    void setVisible(bool_t p_value) override;
    void setDecorated(bool_t p_value) override;
    void setCustomDecoration(bool_t p_value) override;
    bool_t isSurfaceReady() override;
    bool_t isPointerOverWindow() override;
    double getDisplayScaling() override;
    double getDecorationScaling() override;
    double getBufferScaling() override;
    double getDisplayScalingRatio() override;
    uintptr_t getOSWindow() override;
    uintptr_t getOSSecondaryHandle() override;
    uintptr_t getOSTertiaryHandle() override;
    uintptr_t getOSDisplay() const override;
    uint32_t getOSScreen() override;
    uint32_t getOwnerThreadId() override;
    uint32_t getSystemDisplayType() override;
    uint32_t beginTextInput(bool_t p_flag, bool_t p_noComposition) override;
    void resetTextInput() override;
    void setTextInputArea(const Rect<float>& p_caret) override;
    bool_t setPointerCursor(const IImage* p_colorImage, const IImage* p_andMaskImage, const IImage* p_xorMaskImage,
                            const Vector2<int32_t>& p_hotSpot, PointerCursorTypeEnum p_type, double p_scale,
                            bool_t p_flag) override;

    // Fills p_rect with the window's position (of the frame when the window
    // manager decorates it) and inner size, in pixels.
    static void getWindowRect(X11Window* p_window, Rect<double>& p_rect);

    // The event pump's side (vek_x11_window_events.cpp). Any thread may
    // queue; the owner thread handles.
    void queueEvent(const _XEvent& p_event);
    // Handles the queued events in arrival order on the calling thread.
    void handleQueuedEvents(int32_t p_xrandrEventBase);
    static bool_t handleEvent(X11Window* p_window, _XEvent* p_event);
    static void handleTimerEvent(X11Window* p_window);
    static void handleDisplayScalingEvent(X11Window* p_window);

    _XDisplay* m_display;
    int32_t m_screen;
    _XIM* m_inputMethod;
    _XIC* m_inputContext;
    int16_t m_spotLocationX;
    int16_t m_spotLocationY;
    bool_t m_spotLocationValid;
    NativeTextInputState m_textInput;
    bool_t m_closingInputMethod;
    // Key presses of keycode 0 that the input method put back with a
    // composed text and that were not looked up yet.
    uint32_t m_composedKeyPresses;
    uint64_t m_window;
    int32_t m_ownerThreadId;
    uint64_t m_wmDeleteWindow;
    uint64_t m_lastLeftPressTime;
    uint64_t m_lastMiddlePressTime;
    uint64_t m_lastRightPressTime;
    double m_lastDecorationScaling;
    double m_lastDisplayScalingRatio;
    bool_t m_pointerEntered;
    uint64_t m_cursor;
    uint64_t m_lastPointerStateTime;
    Array<X11EventCopy> m_queuedEvents;
    Mutex m_queuedEventsMutex;
    // The queue taken by the handling thread (its storage is reused).
    Array<X11EventCopy> m_handledEvents;
    bool_t m_handlingEvents;
    // The outermost window, found once at start (callbacks receive it).
    IWindow* m_topLevelWindow;
    // Full screen without a window manager that does it: the window itself
    // covers the screen, and goes back to this rect (pixels) when it leaves.
    bool_t m_coveringScreen;
    Rect<double> m_uncoveredRect;

    // CLIPBOARD selection (vek_x11_clipboard*.cpp).
    bool_t clearClipboard() override;
    bool_t isStringAvailableFromClipboard() const override;
    bool_t getStringFromClipboard(String& p_string) const override;
    bool_t setStringToClipboard(const String& p_string) override;
    bool_t isImageAvailableFromClipboard() const override;
    bool_t getImageFromClipboard(IImage*& p_image) const override;
    bool_t setImageToClipboard(const IImage* p_image) override;
    bool_t isCustomDataAvailableFromClipboard(const String& p_format) const override;
    bool_t getCustomDataFromClipboard(const String& p_format, Array<unsigned char>& p_data) const override;
    bool_t setCustomDataToClipboard(const String& p_format, const Array<unsigned char>& p_data) override;

    // Fills p_targets with the atoms the current owner offers.
    void enumTargetsAvailableFromClipboard(Array<unsigned long>& p_targets) const;
    bool_t isTargetAvailableFromClipboard(const Array<unsigned long>& p_wanted) const;
    // Converts one target from the current owner; true when the whole
    // transfer arrived and it holds a byte.
    bool_t getTargetDataFromClipboard(unsigned long p_target, Array<unsigned char>& p_data) const;
    // The read of getTargetDataFromClipboard, which also ends at p_deadline
    // (monotonic nanoseconds; 0: none). p_data holds bytes only when the
    // read is done.
    X11ClipboardReadEnum readTargetFromClipboard(unsigned long p_target, Array<unsigned char>& p_data,
                                                 uint64_t p_deadline) const;
    // The waits and sizes of reading from another owner (construction:
    // the defaults).
    void setClipboardReadLimits(const X11ClipboardReadLimits& p_limits);
    // Takes the selection and publishes p_data under p_targets.
    bool_t setTargetDataToClipboard(const Array<unsigned long>& p_targets, const Array<unsigned char>& p_data);
    // The stored payload answering p_target, or NULL.
    static Array<unsigned char>* getClipboardDataForTarget(X11Window* p_window, unsigned long p_target);
    // Answers one SelectionRequest at once (a transfer that has no room, or
    // whose room is owed to waiting requests, is refused). The pump holds
    // its requests for their turns instead.
    static void handleSelectionRequest(X11Window* p_window, _XEvent* p_event);
    // The pump's service of the window's requestors, across its calls
    // (vek_x11_clipboard_requestors.cpp). A SelectionRequest the pump
    // brought is held for its client's turn; past the client's share of
    // held requests, or the bound in all, the oldest of that client (or of
    // the client holding the most) is refused.
    void holdClipboardRequest(const _XEvent& p_event);
    // After the window's events of a pump call: the requests waiting for
    // room started in the order they came to wait, as far as there is room,
    // then the other held requests answered round-robin by client within
    // the call's budget, the requestors of those still held watched, then
    // the chunks due written (the pump flushes them after the last window).
    static void serveClipboard(X11Window* p_window);
    // The held requests' part of serveClipboard, under the display lock.
    void serveHeldClipboardRequests();
    // The requests waiting for room, in the order they came to wait, as far
    // as the room, p_starts and the call's budget go; the clients of those
    // left waiting join p_blocked. Under the display lock.
    void serveWaitingClipboardRequests(bool_t p_owns, uint32_t p_starts, Array<uint64_t>& p_blocked);
    // The stored payload larger than one property that the SelectionRequest
    // p_request asks for, which takes a transfer; null when it takes none.
    const Array<unsigned char>* clipboardSendPayload(const _XEvent* p_request, bool_t p_owns);
    // Answers one request, under the display lock, logging it with p_log,
    // p_owns telling whether the window owns the selection; a request for a
    // transfer with no room yet waits (nothing was written). The answer is
    // left in the connection's buffer: the pump flushes at its call's end.
    X11ClipboardStartEnum answerClipboardRequest(_XEvent* p_event, bool_t p_log, bool_t p_owns);
    // A requestor's DestroyNotify, routed here by the pump: its transfers
    // and its held requests go.
    void endClipboardRequestor(_XEvent* p_event);
    // INCR transfers served from the pump (vek_x11_clipboard_sends.cpp).
    // Announces one of p_payload (a stored payload) for the request in
    // p_request, under the display lock; it waits when there is no room for
    // it within the client's share, or in the window's transfers or while
    // that room is owed to requests waiting before it (nothing was written
    // then). A transfer into the same property of the requestor ends first.
    X11ClipboardStartEnum startClipboardSend(_XEvent* p_request, uint64_t p_replyProperty,
                                             const Array<unsigned char>& p_payload);
    // A requestor's PropertyNotify or DestroyNotify, routed here by the
    // pump, or taken from the connection by a clipboard wait: true when it
    // is a deletion that asks one of the transfers for its next chunk, or
    // the end of a watched requestor (its held requests go at once, its
    // transfers in the next pump call). Under the display lock.
    bool_t keepClipboardSendEvent(_XEvent* p_event) const;
    // The chunks' part of serveClipboard: writes the chunks due within the
    // call's budget and gives up the transfers stalled for the wait; under
    // the display lock.
    void serveClipboardSends();
    // True while a watched requestor has a request held or a transfer
    // running; under the display lock.
    bool_t servesClipboardRequestor(uint64_t p_requestor) const;
    // Ends every transfer and drops every held request, writing nothing
    // more; the watched requestors get their event masks back.
    void endClipboardService();
    // One poll of the change monitor; the event pump calls it.
    static void handleClipboardMonitor(X11Window* p_window);
    // Construction values of the fields below; the release frees the
    // stored payloads and the snapshot.
    void initClipboardState();
    void releaseClipboardState();
    // Warns "Window is not started yet" without a connection; false too,
    // with isClipboardConnectionLost's warning, once it is lost.
    bool_t isClipboardConnected() const;
    // True, with a warning, once the connection is lost: no clipboard call
    // goes to it then.
    bool_t isClipboardConnectionLost() const;
    bool_t ownsClipboard() const;
    // The display lock that guards selection exchanges.
    Mutex& getClipboardLock() const;

    uint64_t m_lastClipboardOwner;
    uint64_t m_lastClipboardPollTime;
    HashMap<String, Array<unsigned char>*> m_clipboardSnapshot;
    uint64_t m_lastClipboardSnapshotTime;
    String m_clipboardStringFormat;
    Array<unsigned char> m_clipboardStringData;
    String m_clipboardImageFormat;
    Array<unsigned char> m_clipboardImageData;
    HashMap<String, Array<unsigned char>*> m_clipboardCustomData;
    // Bytes sent by the INCR transfers in progress; 0 when none runs.
    uint64_t m_incrSendOffset;
    // Changes with every change of the stored payloads: a transfer shares
    // the bytes of another copied from the same payload at the same count.
    uint64_t m_clipboardPayloadGeneration;
    // The requests answered in the current pump call and the bytes their
    // answers wrote and read; the requests refused past the held bounds
    // (a running count) and how many of them were logged.
    uint32_t m_clipboardRequestsAnswered;
    uint64_t m_clipboardAnswerBytes;
    uint64_t m_clipboardRequestsRefused;
    uint64_t m_clipboardRefusalsLogged;
    X11ClipboardReadLimits m_clipboardReadLimits;
    // The requests held for later calls (each knows its age), the
    // requestors watched, and the INCR transfers in progress: changed under
    // the display lock (the pump's drain reads the requestors, a clipboard
    // wait of another thread may end one); the clients served last, where
    // the next call's rounds of requests and of chunks start.
    mutable Array<X11ClipboardHeldRequest> m_heldClipboardRequests;
    mutable Array<X11ClipboardRequestor> m_clipboardRequestors;
    mutable Array<X11ClipboardSend> m_clipboardSends;
    uint64_t m_lastClipboardClient;
    uint64_t m_lastClipboardSendClient;
    // The places given to requests that came to wait for room so far; while
    // m_clipboardRoomOwed, a request that waited before the one being
    // answered is owed the window's room.
    uint64_t m_clipboardWaitPlaces;
    bool_t m_clipboardRoomOwed;
    // End of the CLIPBOARD selection block.

    // File lists on the CLIPBOARD (vek_x11_clipboard_files.cpp).
    bool_t isFileListAvailableFromClipboard() const override;
    bool_t getFileListFromClipboard(List<ClipboardFileDescriptor>& p_files) const override;
    bool_t setFileListToClipboard(const List<ClipboardFileDescriptor>& p_files) override;
    // Empties every payload the window publishes (string, image, custom).
    static void clearStoredClipboardPayloads(X11Window* p_window);

    // Custom formats and framework objects on the CLIPBOARD
    // (vek_x11_clipboard_objects.cpp).
    bool_t getAvailableCustomFormatsFromClipboard(List<String>& p_formats) const override;
    bool_t getCustomObjectFromClipboard(const String& p_format, IObject*& p_object) const override;
    bool_t setCustomObjectToClipboard(const String& p_format, IObject* p_object) override;

private:
    void resetX11WindowState();
    void releaseX11Window();
    void getFrameExtents(int32_t& p_left, int32_t& p_top);
    void updateMotifDecorations();
    void updateMotifDecorationsProperty();
    // Sends a _NET_WM_STATE client message for up to two state atoms.
    void sendNetWmState(bool_t p_add, const char* p_first, const char* p_second);
    // Applies the pixel rect of the window to m_rect in logical units.
    void readBackRect(double p_ratio);
    // Enters or leaves full screen: through the window manager when one
    // announces the full-screen state, else by covering the screen.
    void requestFullScreen(bool_t p_fullScreen);
    void coverScreen(bool_t p_cover);
};

}  // namespace vek

#endif
