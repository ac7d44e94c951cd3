// weston 10 nested in a private Xvfb (its X11 back-end, the pixman
// renderer), on a socket in a private XDG_RUNTIME_DIR (mode 0700): the
// compositor with a seat, xdg_wm_base, outputs, relative pointer and
// pointer constraints. The system's tests share one pair per test program,
// started by its first test (weston is up in about 0.2 s); both are stopped
// by their process ids when the object goes and by the kernel when the
// program dies.
//
//     const vek_test::NestedWeston& weston = vek_test::programNestedWeston();
//     ASSERT_TRUE(weston.started()) << weston.failure();
#ifndef VEK_TEST_WESTON_H
#define VEK_TEST_WESTON_H

#include <sys/stat.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_test_environment.h"

namespace vek_test {

class NestedWeston {
public:
    // p_options: further weston options ("--no-config"), after the fixed ones;
    // p_keymap: setxkbmap's options for the X server's keymap, which weston
    // takes ("-layout us -variant intl"), none to keep the server's;
    // p_screen: the X server's screen, which holds weston's window.
    explicit NestedWeston(int p_outputs, const std::vector<std::string>& p_options = {},
                          const std::string& p_keymap = std::string(), const char* p_screen = "640x480x24")
    {
        if (!onPath("weston")) {
            m_failure = "weston is not installed";
            return;
        }
        m_xvfb.reset(new PrivateXvfb("96", p_screen));
        if (m_xvfb->name().empty()) {
            m_failure = "cannot start a private Xvfb";
            return;
        }
        if (!p_keymap.empty() &&
            std::system(("setxkbmap -display " + m_xvfb->name() + " " + p_keymap).c_str()) != 0) {
            m_failure = "cannot set the X server's keymap";
            return;
        }
        m_folder.reset(new TemporaryDirectory("vek-test-weston"));
        if (!m_folder->made()) {
            m_failure = "cannot make a runtime folder";
            return;
        }
        m_runtimeFolder = m_folder->path();
        const std::string socket = "vek-test-weston";
        std::vector<std::string> arguments = {"weston", "--backend=x11-backend.so", "--use-pixman",
                                              "--socket=" + socket, "--idle-time=0",
                                              "--output-count=" + std::to_string(p_outputs)};
        arguments.insert(arguments.end(), p_options.begin(), p_options.end());
        m_owner = getpid();
        m_pid = runDaemonProgram(arguments, {{"DISPLAY", m_xvfb->name()}, {"XDG_RUNTIME_DIR", m_runtimeFolder}},
                                 {"WAYLAND_DISPLAY"}, false);
        if (m_pid < 0) {
            m_failure = "cannot start weston";
            return;
        }
        // The socket appears once weston accepts clients.
        m_failure = waitForDaemonSocket(m_pid, m_runtimeFolder + "/" + socket, "weston");
        if (m_failure.empty()) {
            m_failure = waitForShell(m_runtimeFolder + "/" + socket);
        }
        if (m_failure.empty()) {
            m_socket = socket;
        }
    }
    ~NestedWeston()
    {
        if (getpid() != m_owner) {
            return;
        }
        stopDaemonProgram(m_pid);
    }
    NestedWeston(const NestedWeston&) = delete;
    NestedWeston& operator=(const NestedWeston&) = delete;

    // Ends weston now (its X server stays): its clients lose their
    // connections.
    void stopCompositor()
    {
        if (getpid() == m_owner) {
            stopDaemonProgram(m_pid);
        }
    }

    // Ends weston's X server now: the clients of the server lose their
    // connections, and weston, its client, goes with it.
    void stopXServer()
    {
        if (m_xvfb) {
            m_xvfb->stop();
        }
    }

    bool started() const { return !m_socket.empty(); }
    const std::string& failure() const { return m_failure; }
    // The socket's name in runtimeFolder(), and weston's X server.
    const std::string& socket() const { return m_socket; }
    const std::string& runtimeFolder() const { return m_runtimeFolder; }
    const std::string& xDisplayName() const
    {
        static const std::string s_none;
        return m_xvfb ? m_xvfb->name() : s_none;
    }

private:
    static bool onPath(const char* p_program) { return !findProgram({p_program}).empty(); }

    // The socket is there before the shell is loaded: a client that asks at
    // once may find no xdg_wm_base. Asks again until weston offers it and a
    // compositor (10 s at the most).
    static std::string waitForShell(const std::string& p_path)
    {
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (offersShell(p_path)) {
                return std::string();
            }
            usleep(20000);
        }
        return "weston offered no compositor and xdg_wm_base within 10 s";
    }

    // Speaks the wire protocol (no client library is linked): the globals
    // the registry lists up to a sync's answer.
    static bool offersShell(const std::string& p_path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (p_path.size() >= sizeof(address.sun_path)) {
            return false;
        }
        std::memcpy(address.sun_path, p_path.c_str(), p_path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        // wl_display.get_registry(new id 2), then wl_display.sync(new id 3).
        const uint32_t requests[] = {1, (12u << 16) | 1u, 2, 1, (12u << 16) | 0u, 3};
        int found = 0;
        bool done = false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
            ::write(fd, requests, sizeof(requests)) == static_cast<ssize_t>(sizeof(requests))) {
            std::vector<uint8_t> bytes;
            while (!done) {
                pollfd ready = {fd, POLLIN, 0};
                uint8_t chunk[4096];
                const ssize_t got = ::poll(&ready, 1, 1000) == 1 ? ::read(fd, chunk, sizeof(chunk)) : -1;
                if (got <= 0) {
                    break;
                }
                bytes.insert(bytes.end(), chunk, chunk + got);
                size_t at = 0;
                while (!done && bytes.size() - at >= 8) {
                    uint32_t header[2];
                    std::memcpy(header, bytes.data() + at, 8);
                    const size_t size = header[1] >> 16;
                    if (size < 8 || size % 4 != 0) {
                        done = true;
                        break;
                    }
                    if (bytes.size() - at < size) {
                        break;
                    }
                    const uint16_t opcode = static_cast<uint16_t>(header[1] & 0xffffu);
                    if (header[0] == 3 || (header[0] == 1 && opcode == 0)) {
                        done = true;  // the sync's answer, or an error
                    } else if (header[0] == 2 && opcode == 0 && size >= 16) {
                        // wl_registry.global: name, interface, version.
                        uint32_t length = 0;
                        std::memcpy(&length, bytes.data() + at + 12, 4);
                        if (length > 0 && length <= size - 16) {
                            const std::string name(reinterpret_cast<const char*>(bytes.data() + at + 16), length - 1);
                            found |= name == "wl_compositor" ? 1 : 0;
                            found |= name == "xdg_wm_base" ? 2 : 0;
                        }
                    }
                    at += size;
                }
                bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        ::close(fd);
        return found == 3;
    }

    std::unique_ptr<PrivateXvfb> m_xvfb;
    pid_t m_pid = -1;
    pid_t m_owner = -1;
    std::unique_ptr<TemporaryDirectory> m_folder;
    std::string m_runtimeFolder;
    std::string m_socket;
    std::string m_failure;
};

// The section of weston's configuration (its --config file) for its first
// X11 output: the mode in logical units ("1024x600"), the transform
// ("rotate-90", "flipped-rotate-270") and the whole scale. The output's
// window on the X server keeps the mode's pixels unturned.
inline std::string westonOutputSection(const std::string& p_mode, const std::string& p_transform, int p_scale)
{
    return "[output]\nname=X1\nmode=" + p_mode + "\ntransform=" + p_transform + "\nscale=" + std::to_string(p_scale) +
           "\n";
}

// The program's weston with two outputs.
inline const NestedWeston& programNestedWeston()
{
    static NestedWeston s_weston(2);
    return s_weston;
}

// While held, p_weston is the Wayland display a client connects to (its
// runtime folder and socket), and no X server is named.
class WestonClientEnvironment {
public:
    explicit WestonClientEnvironment(const NestedWeston& p_weston)
        : m_runtime("XDG_RUNTIME_DIR", p_weston.runtimeFolder()),
          m_socket("WAYLAND_DISPLAY", p_weston.socket()),
          m_noX11("DISPLAY", std::nullopt)
    {
    }

private:
    ScopedEnvironmentVariable m_runtime;
    ScopedEnvironmentVariable m_socket;
    ScopedEnvironmentVariable m_noX11;
};

}  // namespace vek_test

#endif
