// The Wayland display: the connection to the compositor, the globals bound
// from its registry, the seat's pointer and keyboard, the xkb context and
// the cursor theme, the output records, the key repeat, the started layout
// managers, and the X11 fallback display started beside it, to which it
// forwards the pointer-cursor operations and, at the end of each pass,
// event handling. Its handlers run only inside handleEvents, on the thread
// that calls it.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_SYSTEM_DISPLAY_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_SYSTEM_DISPLAY_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_system_display.h"
#include "vek_system/wayland/vek_wayland_monitor.h"
#include "vek_system/wayland/vek_wayland_protocols.h"

#include <cstdint>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_state;
struct wl_cursor_theme;

namespace vek {

class WaylandDisplayLayoutManager;
class WaylandEisInput;
class WaylandWindow;

class WaylandSystemDisplay : public SystemDisplay {
public:
    // The key repeats one handleEvents delivers at most.
    static constexpr uint64_t kMostKeyRepeatsPerPass = 1000;

    WaylandSystemDisplay();
    ~WaylandSystemDisplay() override;

    VEK_CLASS_IDENTITY
    void clear() override;

    IWindow* createWindow() const override;
    IClipboardManager* createClipboardManager() const override;
    IDisplayLayoutManager* createDisplayLayoutManager() const override;
    IScreenCapture* createScreenCapture() const override;
    bool_t start(const String& p_name, bool_t p_shared) override;
    bool_t handleEvents() override;
    bool_t trackWindow(IWindow* p_window) override;
    bool_t untrackWindow(IWindow* p_window) override;
    bool_t isKeyDown(SystemKeyEnum p_key) override;
    bool_t isKeyPressed(SystemKeyEnum p_key) override;
    bool_t setSystemPointerCursor(SystemPointerCursorEnum p_cursor) override;
    bool_t showPointerCursor(bool_t p_show) override;
    IPointerCursorData* capturePointerCursor() override;
    // The position the input simulation last stored, copied also while it
    // is not known; the seat's pointer never writes it.
    bool_t getPointerPosition(Vector2<double>& p_position) override;
    // One display per complete output (vek_listWaylandMonitors); always true.
    bool_t getActiveMonitorDisplays(HashMap<String, MonitorDisplay>& p_displays,
                                    String& p_primaryDisplay) const override;
    uintptr_t getOSDisplay() override;
    // Also called getSystemKind.
    uint32_t getSystemDisplayType() override;

    static void registryGlobal(void* p_data, wl_registry* p_registry, uint32_t p_name, const char* p_interface,
                               uint32_t p_version);
    static void registryRemove(void* p_data, wl_registry* p_registry, uint32_t p_name);
    static void wmBasePing(void* p_data, xdg_wm_base* p_wmBase, uint32_t p_serial);
    // The outputs' handlers; the physical size, subpixel layout, make and
    // model are not kept.
    static void handleOutputGeometry(void* p_data, wl_output* p_output, int32_t p_x, int32_t p_y,
                                     int32_t p_physicalWidth, int32_t p_physicalHeight, int32_t p_subpixel,
                                     const char* p_make, const char* p_model, int32_t p_transform);
    static void handleOutputMode(void* p_data, wl_output* p_output, uint32_t p_flags, int32_t p_width,
                                 int32_t p_height, int32_t p_refresh);
    static void handleOutputDone(void* p_data, wl_output* p_output);
    static void handleOutputScale(void* p_data, wl_output* p_output, int32_t p_factor);
    // The xdg outputs' handlers: only the logical size is kept.
    static void handleXdgOutputLogicalPosition(void* p_data, zxdg_output_v1* p_xdgOutput, int32_t p_x, int32_t p_y);
    static void handleXdgOutputLogicalSize(void* p_data, zxdg_output_v1* p_xdgOutput, int32_t p_width,
                                           int32_t p_height);
    static void handleXdgOutputDone(void* p_data, zxdg_output_v1* p_xdgOutput);

    // The record of the output global p_name, bound from p_registry; a name
    // already recorded keeps its record.
    void addOutput(wl_registry* p_registry, uint32_t p_name);
    // Destroys the record of p_name with its proxies; false when there is none.
    bool_t removeOutput(uint32_t p_name);
    // The xdg-output manager of the global p_name (it replaces one bound
    // before), and the xdg outputs of the outputs recorded so far.
    void addXdgOutputManager(wl_registry* p_registry, uint32_t p_name);
    // Asks for p_monitor's xdg output when there is a manager and it has
    // none yet; under m_monitorsMutex.
    void describeOutput(WaylandMonitor& p_monitor);

    // Registers the seat's pointer and keyboard handlers
    // (vek_wayland_seat_pointer.cpp, vek_wayland_seat_keyboard.cpp).
    void listenToPointer();
    void listenToKeyboard();
    // Disarms the timer (it stays open) and forgets the repeating key.
    void stopKeyRepeat();
    // Keeps p_cursor (a reference added; null: none) instead of the last one.
    void setCapturedPointerCursor(IPointerCursorData* p_cursor);
    // The remote-desktop portal is not part of this build: always false.
    bool_t startRemoteDesktopSession();
    bool_t isPortalConnectionAlive() const;
    // Marks the portal connection lost for the error codes of a dead connection.
    void notePortalCallError(int32_t p_error);
    // The started layout managers; the removal waits for a notification
    // pass that is running on another thread.
    void addDisplayLayoutManager(WaylandDisplayLayoutManager* p_manager);
    void removeDisplayLayoutManager(WaylandDisplayLayoutManager* p_manager);
    void closeConnection();
    // A pass or a check that failed on the connection, on any thread: the
    // first marks the connection lost, logs at ERROR why (the compositor's
    // protocol error with its message, else the connection's error, else
    // p_otherwise) and leaves the reason for the application; each takes the
    // application's end (vek_lost_display_connection.h). Returns false.
    bool_t loseConnection(const char* p_otherwise);
    void logConnectionLoss(const char* p_otherwise);
    // The private part's checkConnection (vek_wayland_event_loop.cpp).
    bool_t checkConnection(bool_t p_roundTrip) override;
    void resetRemoteDesktopSession();
    void resetMembers();

    // Input simulation (vek_wayland_input_simulation.cpp): each event goes
    // through the emulated-input connection when there is one, else through
    // the portal's input methods on the private display, else it fails.
    // Everything here runs under m_stateMutex.
    bool_t setPointerPosition(const Vector2<double>& p_position) override;
    bool_t simulateMouseButtons(InputPressStateEnum p_left, InputPressStateEnum p_middle,
                                InputPressStateEnum p_right) override;
    bool_t simulateMouseMovement(const Vector2<double>& p_move, bool_t p_absolute) override;
    bool_t simulateMouseWheel(int32_t p_steps) override;
    bool_t simulateKeyState(const String& p_character, bool_t p_keyPress, KeyboardSectionEnum p_section,
                            bool_t p_special) override;
    // p_character is a SystemKeyEnum name when p_special, else text whose
    // first character is typed. The caller holds m_stateMutex.
    bool_t simulateKeyStateInternal(const String& p_character, bool_t p_keyPress, KeyboardSectionEnum p_section,
                                    bool_t p_special);
    // Buttons and keycodes are Linux input codes; axis 0 is vertical, 1
    // horizontal.
    bool_t notifyPointerMotionAbsolute(double p_x, double p_y);
    bool_t notifyPointerMotionRelative(double p_dx, double p_dy);
    bool_t notifyPointerButton(int32_t p_button, bool_t p_pressed);
    bool_t notifyPointerAxisDiscrete(uint32_t p_axis, int32_t p_steps);
    bool_t notifyKeyboardKeycode(uint32_t p_keycode, bool_t p_pressed);
    bool_t notifyKeyboardKeysym(uint32_t p_keysym, bool_t p_pressed);
    // Whether a key of the modifier group (WaylandModifierGroupEnum) is held
    // in m_simulatedKeyStates.
    bool_t isModifierGroupHeld(uint32_t p_group) const;
    // The arguments of a portal input method, in the order its signature
    // names them: s a text (m_text), d a double (m_double), i an int32, u a
    // uint32 and b a boolean as 1 or 0 (m_integer).
    struct PortalArgument {
        String m_text;
        double m_double;
        int64_t m_integer;
    };
    struct PortalArguments {
        PortalArgument m_values[3];
        uint32_t m_count;
    };
    // Calls p_method of the portal's remote-desktop interface for the
    // session in m_portalSessionHandle. The portal is not part of this
    // build: always false.
    virtual bool_t callRemoteDesktopPortal(const char* p_method, const char* p_signature,
                                           const PortalArguments& p_arguments);

    // Screen capture (vek_wayland_screen_capture.cpp). The size of the screen
    // cast of p_generation, under m_screenCastMutex; a generation other than
    // the current one changes nothing.
    void setScreenCastSize(uint32_t p_generation, uint32_t p_width, uint32_t p_height);

    // PipeWire (vek_wayland_pipewire_stream.cpp). The portal session's
    // PipeWire descriptor, for the caller to own, under m_stateMutex. The
    // portal is not part of this build: false with -1 unless a descriptor
    // source is installed (setPortalPipeWireFdSource).
    bool_t getPortalPipeWireFd(int32_t& p_descriptor);

    // Connection and globals.
    wl_display* m_display;
    wl_registry* m_registry;
    wl_compositor* m_compositor;
    xdg_wm_base* m_wmBase;
    wl_seat* m_seat;
    zwp_text_input_manager_v3* m_textInputManager;
    uint32_t m_textInputManagerName;
    wl_pointer* m_pointer;
    wl_keyboard* m_keyboard;
    wl_shm* m_shm;
    zwp_relative_pointer_manager_v1* m_relativePointerManager;
    zwp_pointer_constraints_v1* m_pointerConstraints;
    zxdg_output_manager_v1* m_xdgOutputManager;  // null when the compositor offers none; under m_monitorsMutex

    // Outputs, by registry name and by proxy, under m_monitorsMutex.
    HashMap<unsigned int, WaylandMonitor> m_monitors;
    HashMap<wl_output*, unsigned int> m_outputMonitorNames;
    Mutex m_monitorsMutex;

    // Pointer and keyboard support.
    wl_cursor_theme* m_cursorTheme;
    xkb_context* m_xkbContext;
    xkb_keymap* m_xkbKeymap;
    xkb_state* m_xkbState;
    xkb_compose_state* m_xkbComposeState;
    int32_t m_keyRepeatTimer;  // timerfd, -1 when not open
    uint32_t m_keyRepeatCharacter;
    int32_t m_keyRepeatKeyCode;  // evdev code, -2 while no key repeats
    uint32_t m_keyRepeatTextInputSerial;  // of the focus window when the repeat began, 0 none
    String m_keyRepeatText;
    uint32_t m_keyRepeatKey;  // SystemKeyEnum
    int32_t m_keyRepeatRate;   // repeats per second
    int32_t m_keyRepeatDelay;  // milliseconds
    uint8_t m_keyStates[256];

    // Listener tables, as long as their proxies.
    wl_registry_listener m_registryListener;
    xdg_wm_base_listener m_wmBaseListener;
    wl_pointer_listener m_pointerListener;
    wl_keyboard_listener m_keyboardListener;
    wl_output_listener m_outputListener;
    zxdg_output_v1_listener m_xdgOutputListener;

    // The X11 fallback display (one reference), null when none.
    ISystemDisplay* m_x11Display;

    // Screen-cast and cursor state.
    Mutex m_capturedCursorMutex;
    IPointerCursorData* m_capturedCursor;
    Atomic<uint32_t> m_screenCastGeneration;
    Atomic<uint32_t> m_lostScreenCastGeneration;
    Atomic<uint32_t> m_screenCastWidth;
    Atomic<uint32_t> m_screenCastHeight;
    Mutex m_screenCastMutex;

    // Emulated input.
    WaylandEisInput* m_eisInput;
    Vector2<int32_t> m_eisPointerRegionPosition;
    Vector2<int32_t> m_eisPointerRegionSize;
    String m_eisPointerRegionMapping;

    // Remote-desktop portal session.
    void* m_portalConnection;
    bool_t m_privateDisplay;
    String m_portalSessionHandle;
    RecursiveMutex m_stateMutex;
    bool_t m_portalConnectionLost;
    String m_portalScreenCastStream;
    uint32_t m_portalPipeWireNodeId;

    // Pointer and simulation state, under m_stateMutex.
    Vector2<double> m_pointerPosition;
    bool_t m_pointerPositionKnown;
    uint8_t m_simulatedKeyStates[256];
    HashMap<String, unsigned char> m_pressedCharacters;  // used as sets
    HashMap<String, unsigned char> m_tappedCharacters;

    // Focus and layout. The focus windows hold no reference.
    WaylandWindow* m_pointerFocusWindow;
    WaylandWindow* m_keyboardFocusWindow;
    Atomic<uint32_t> m_displayLayoutChanged;  // 1 until handleEvents told the managers
    HashSet<WaylandDisplayLayoutManager*> m_displayLayoutManagers;  // no reference held
    // Recursive: a layout callback may start or remove a manager.
    RecursiveMutex m_displayLayoutManagersMutex;

private:
    // The steps of handleEvents after the connection's queue.
    void deliverKeyRepeats();
    void notifyDisplayLayoutManagers();
};

}  // namespace vek

#endif
