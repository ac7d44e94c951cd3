// The other side of an X11 window in a fuzz target: a second connection to
// the server that plays the window manager and the other clients. It has a
// frame window to reparent the window into and an overlay window (unmapped)
// to map over it, picks atoms, windows and numbers by choice bytes, reads
// properties and geometry back, and remembers what it changed on the
// server (buttons and keys held, keys remapped, the screen and its CRTC) to
// put it back.
#ifndef FUZZ_X11_PEER_H
#define FUZZ_X11_PEER_H

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_basics.h"
#include "vek_system/x11/vek_x11_error_record.h"

namespace vek_fuzz {

// A window's place in its parent and its border width.
struct X11Geometry {
    int m_x;
    int m_y;
    int m_width;
    int m_height;
    int m_border;

    bool operator==(const X11Geometry& p_other) const
    {
        return m_x == p_other.m_x && m_y == p_other.m_y && m_width == p_other.m_width &&
               m_height == p_other.m_height && m_border == p_other.m_border;
    }
};

class X11FuzzPeer {
public:
    static constexpr size_t kWindowChoices = 4;

    // p_atomNames: the atoms that choices pick first.
    X11FuzzPeer(const std::string& p_display, const std::vector<const char*>& p_atomNames)
        : m_display(XOpenDisplay(p_display.c_str()))
    {
        check(m_display != nullptr);
        int errorBase = 0;
        check(XRRQueryExtension(m_display, &m_randrBase, &errorBase));
        m_root = DefaultRootWindow(m_display);
        for (const char* name : p_atomNames) {
            m_atoms.push_back(XInternAtom(m_display, name, False));
        }
        m_frame = XCreateSimpleWindow(m_display, m_root, 300, 200, 400, 300, 0, 0, 0);
        m_overlay = XCreateSimpleWindow(m_display, m_root, 0, 0, 320, 320, 0, 0, 0);
        XMapWindow(m_display, m_frame);
        m_screenWidth = DisplayWidth(m_display, 0);
        m_screenHeight = DisplayHeight(m_display, 0);
        m_screenWidthMM = DisplayWidthMM(m_display, 0);
        m_screenHeightMM = DisplayHeightMM(m_display, 0);
        m_width = m_screenWidth;
        m_widthMM = m_screenWidthMM;
        XRRGetScreenSizeRange(m_display, m_root, &m_minWidth, &m_minHeight, &m_maxWidth, &m_maxHeight);
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, m_root);
        check(resources != nullptr && resources->ncrtc >= 1 && resources->noutput >= 1);
        m_crtc = resources->crtcs[0];
        m_output = resources->outputs[0];
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(m_display, resources, m_crtc);
        check(crtc != nullptr);
        m_crtcMode = crtc->mode;
        m_crtcRotation = crtc->rotation;
        XRRFreeCrtcInfo(crtc);
        XRRFreeScreenResources(resources);
        m_primary = XRRGetOutputPrimary(m_display, m_root);
        XDisplayKeycodes(m_display, &m_minKeycode, &m_maxKeycode);
        XSync(m_display, False);
    }
    X11FuzzPeer(const X11FuzzPeer&) = delete;
    X11FuzzPeer& operator=(const X11FuzzPeer&) = delete;

    Display* display() const { return m_display; }
    ::Window root() const { return m_root; }
    ::Window frame() const { return m_frame; }
    ::Window overlay() const { return m_overlay; }
    int randrBase() const { return m_randrBase; }
    Atom atom(size_t p_index) const { return m_atoms[p_index]; }

    // The window under test, which choices name first.
    void setWindow(::Window p_window) { m_window = p_window; }

    ::Window windowOf(uint8_t p_choice) const
    {
        const ::Window windows[kWindowChoices] = {m_window, m_root, m_frame, m_overlay};
        return windows[p_choice % kWindowChoices];
    }

    // An atom, a window, one of the numbers, or the choice itself.
    long valueOf(uint8_t p_choice) const
    {
        static const long s_numbers[] = {0,     1,     2,       3, -1, 0x7FFFFFFF, static_cast<long>(0x80000000u),
                                         32767, 32768, 65535, 0x10000, static_cast<long>(0xFFFF8000u)};
        size_t choice = p_choice;
        if (choice < m_atoms.size()) {
            return static_cast<long>(m_atoms[choice]);
        }
        choice -= m_atoms.size();
        if (choice < kWindowChoices) {
            return static_cast<long>(windowOf(static_cast<uint8_t>(choice)));
        }
        choice -= kWindowChoices;
        if (choice < sizeof(s_numbers) / sizeof(s_numbers[0])) {
            return s_numbers[choice];
        }
        return static_cast<long>(p_choice);
    }

    // A key code of the server from a choice byte.
    unsigned int keycodeOf(uint8_t p_choice) const
    {
        return static_cast<unsigned int>(m_minKeycode + p_choice % (m_maxKeycode - m_minKeycode + 1));
    }

    X11Geometry geometry(::Window p_window) const
    {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(m_display, p_window, &attributes);
        return X11Geometry{attributes.x, attributes.y, attributes.width, attributes.height, attributes.border_width};
    }

    bool isMapped(::Window p_window) const
    {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(m_display, p_window, &attributes);
        return attributes.map_state != IsUnmapped;
    }

    // The type and format of a property, None when it is missing.
    void describeProperty(::Window p_window, Atom p_property, Atom& p_type, int& p_format) const
    {
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        p_type = None;
        p_format = 0;
        XGetWindowProperty(m_display, p_window, p_property, 0, 0, False, AnyPropertyType, &p_type, &p_format, &count,
                           &remaining, &data);
        if (data != nullptr) {
            XFree(data);
        }
    }

    // The first p_length format-32 items of a property of p_type; false when
    // it is missing or of another type or format.
    bool readItems(::Window p_window, Atom p_property, Atom p_type, long p_length, std::vector<long>& p_items) const
    {
        p_items.clear();
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_display, p_window, p_property, 0, p_length, False, p_type, &type, &format, &count,
                           &remaining, &data);
        const bool usable = data != nullptr && type == p_type && format == 32;
        if (usable) {
            const long* items = reinterpret_cast<const long*>(data);
            p_items.assign(items, items + count);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return usable;
    }

    void button(unsigned int p_button, bool p_press)
    {
        XTestFakeButtonEvent(m_display, p_button, p_press ? True : False, CurrentTime);
        if (p_press) {
            m_heldButtons.insert(p_button);
        } else {
            m_heldButtons.erase(p_button);
        }
    }

    void key(unsigned int p_keycode, bool p_press)
    {
        XTestFakeKeyEvent(m_display, p_keycode, p_press ? True : False, CurrentTime);
        if (p_press) {
            m_heldKeys.insert(p_keycode);
        } else {
            m_heldKeys.erase(p_keycode);
        }
    }

    // Gives the key one keysym; its first keysym comes back with restore.
    void remapKey(unsigned int p_keycode, KeySym p_keysym)
    {
        bool remembered = false;
        for (const auto& remapped : m_remappedKeys) {
            remembered = remembered || remapped.first == p_keycode;
        }
        if (!remembered) {
            int perKeycode = 0;
            KeySym* original = XGetKeyboardMapping(m_display, static_cast<KeyCode>(p_keycode), 1, &perKeycode);
            m_remappedKeys.emplace_back(p_keycode, original != nullptr && perKeycode > 0 ? original[0] : NoSymbol);
            if (original != nullptr) {
                XFree(original);
            }
        }
        XChangeKeyboardMapping(m_display, static_cast<int>(p_keycode), 1, &p_keysym, 1);
    }

    // A screen size within the server's range and at most 2048 x 2048 (the
    // server keeps a frame buffer of that size); the size and millimetres
    // the monitors' scale comes from change when the server takes it.
    void setScreenSize(uint16_t p_width, uint16_t p_height, uint16_t p_widthMM, uint16_t p_heightMM)
    {
        const int widths = (m_maxWidth < 2048 ? m_maxWidth : 2048) - m_minWidth + 1;
        const int heights = (m_maxHeight < 2048 ? m_maxHeight : 2048) - m_minHeight + 1;
        const int width = m_minWidth + p_width % widths;
        const int height = m_minHeight + p_height % heights;
        XSync(m_display, False);
        const unsigned long mark = vek_markX11Errors(m_display);
        XRRSetScreenSize(m_display, m_root, width, height, p_widthMM, p_heightMM);
        XSync(m_display, False);
        m_screenChanged = true;
        if (!vek_hasX11ErrorSince(m_display, mark)) {
            m_width = width;
            m_widthMM = p_widthMM;
        }
    }

    // The CRTC off (0), on at a position (1) or also rotated (2), or the
    // primary output set or cleared (3).
    void setCrtc(uint8_t p_choice, int16_t p_x, int16_t p_y)
    {
        m_screenChanged = true;
        if (p_choice == 3) {
            XRRSetOutputPrimary(m_display, m_root, (p_x & 1) != 0 ? m_output : None);
            return;
        }
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, m_root);
        if (resources == nullptr) {
            return;
        }
        RROutput output = m_output;
        if (p_choice == 0) {
            XRRSetCrtcConfig(m_display, resources, m_crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
        } else {
            const Rotation rotations[] = {RR_Rotate_0, RR_Rotate_90, RR_Rotate_180, RR_Rotate_270};
            XRRSetCrtcConfig(m_display, resources, m_crtc, CurrentTime, p_x, p_y, m_crtcMode,
                             p_choice == 1 ? m_crtcRotation : rotations[(p_y >> 8) & 3], &output, 1);
        }
        XRRFreeScreenResources(resources);
    }

    // The screen width in pixels and millimetres it has now.
    int screenWidth() const { return m_width; }
    int screenWidthMM() const { return m_widthMM; }

    // Buttons and keys up, keys and locks as they were, the screen and its
    // CRTC as the server started, the frame mapped where it was, the overlay
    // unmapped and the properties of p_properties gone from the windows.
    void restore(const std::vector<Atom>& p_properties)
    {
        for (unsigned int button : m_heldButtons) {
            XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        }
        m_heldButtons.clear();
        for (unsigned int keycode : m_heldKeys) {
            XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
        }
        m_heldKeys.clear();
        for (const auto& remapped : m_remappedKeys) {
            KeySym keysym = remapped.second;
            XChangeKeyboardMapping(m_display, static_cast<int>(remapped.first), 1, &keysym, 1);
        }
        m_remappedKeys.clear();
        XkbLockModifiers(m_display, XkbUseCoreKbd, 0xFF, 0);
        XkbLatchModifiers(m_display, XkbUseCoreKbd, 0xFF, 0);
        XkbLockGroup(m_display, XkbUseCoreKbd, 0);
        XMoveWindow(m_display, m_frame, 300, 200);
        XMapWindow(m_display, m_frame);
        XUnmapWindow(m_display, m_overlay);
        const ::Window places[] = {m_window, m_root, m_frame, m_overlay};
        for (::Window place : places) {
            for (Atom property : p_properties) {
                XDeleteProperty(m_display, place, property);
            }
        }
        if (m_screenChanged) {
            // The CRTC off first: the screen may be smaller than where it is.
            XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, m_root);
            if (resources != nullptr) {
                RROutput output = m_output;
                XRRSetCrtcConfig(m_display, resources, m_crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
                XRRSetScreenSize(m_display, m_root, m_screenWidth, m_screenHeight, m_screenWidthMM,
                                 m_screenHeightMM);
                XRRSetCrtcConfig(m_display, resources, m_crtc, CurrentTime, 0, 0, m_crtcMode, m_crtcRotation,
                                 &output, 1);
                XRRFreeScreenResources(resources);
            }
            XRRSetOutputPrimary(m_display, m_root, m_primary);
            m_screenChanged = false;
            m_width = m_screenWidth;
            m_widthMM = m_screenWidthMM;
        }
    }

private:
    Display* m_display;
    int m_randrBase = 0;
    ::Window m_root = 0;
    ::Window m_window = 0;
    ::Window m_frame = 0;
    ::Window m_overlay = 0;
    std::vector<Atom> m_atoms;
    int m_minKeycode = 8;
    int m_maxKeycode = 255;
    // The screen as the server started, and its range.
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_screenWidthMM = 0;
    int m_screenHeightMM = 0;
    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
    RRCrtc m_crtc = 0;
    RROutput m_output = 0;
    RRMode m_crtcMode = 0;
    Rotation m_crtcRotation = RR_Rotate_0;
    RROutput m_primary = 0;
    // What was changed, to put back.
    std::set<unsigned int> m_heldButtons;
    std::set<unsigned int> m_heldKeys;
    std::vector<std::pair<unsigned int, KeySym>> m_remappedKeys;
    bool m_screenChanged = false;
    int m_width = 0;
    int m_widthMM = 0;
};

}  // namespace vek_fuzz

#endif
