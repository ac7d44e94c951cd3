// The clipboard tests' window: a started X11 window on the program's private
// X server (selection ownership is per server, so no other program's tests
// meet it), reached as the X11Window, with a pump for the peers to wait on.
#ifndef VEK_TEST_X11_CLIPBOARD_H
#define VEK_TEST_X11_CLIPBOARD_H

#include <functional>
#include <string>

#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_x11_window.h"

namespace vek_test {

class ClipboardWindowSetup : public X11Setup {
public:
    ClipboardWindowSetup() : X11Setup(programPrivateXDisplayName()) {}

    vek::X11Window* x11() const
    {
        return const_cast<vek::X11Window*>(vek::vek_classObjectOf<vek::X11Window>(m_window));
    }
    ::Window id() const { return static_cast<::Window>(m_window->getOSWindow()); }

    // One pass of the display's pump (the window serves requests there).
    std::function<void()> pumper()
    {
        return [this] { m_display->handleEvents(); };
    }

    ::Window owner() const { return XGetSelectionOwner(m_peer, XInternAtom(m_peer, "CLIPBOARD", False)); }
};

// p_size bytes of a repeating pattern that no run of equal bytes hides.
inline std::string patternBytes(size_t p_size)
{
    std::string bytes(p_size, '\0');
    for (size_t i = 0; i < p_size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

inline vek::Array<unsigned char> arrayOf(const std::string& p_bytes)
{
    vek::Array<unsigned char> array;
    array.pushBack(reinterpret_cast<const unsigned char*>(p_bytes.data()), p_bytes.size());
    return array;
}

inline std::string bytesOf(const vek::Array<unsigned char>& p_array)
{
    return p_array.getSize() == 0 ? std::string()
                                  : std::string(reinterpret_cast<const char*>(p_array.m_data), p_array.getSize());
}

}  // namespace vek_test

#endif
