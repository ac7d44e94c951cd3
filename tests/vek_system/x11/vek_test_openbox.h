// openbox, a real window manager, on a test X server: started as a process
// of its own, stopped by its process id.
#ifndef VEK_TEST_OPENBOX_H
#define VEK_TEST_OPENBOX_H

#include <cstdlib>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vek_test {

inline bool hasOpenbox()
{
    return system("command -v openbox >/dev/null 2>&1") == 0;
}

class WindowManager {
public:
    explicit WindowManager(const std::string& p_display)
    {
        m_pid = fork();
        if (m_pid == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            setenv("DISPLAY", p_display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// The window manager announces itself on the root window.
inline bool managerRunning(Display* p_display)
{
    const Atom check = XInternAtom(p_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(p_display, DefaultRootWindow(p_display), check, 0, 1, False, XA_WINDOW, &type, &format,
                       &count, &rest, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return count == 1;
}

// openbox is another process: on a loaded machine it takes a while to
// start. Waits at most 30 s for its announcement.
inline bool waitForManager(Display* p_display)
{
    for (int i = 0; i < 3000 && !managerRunning(p_display); ++i) {
        poll(nullptr, 0, 10);
    }
    return managerRunning(p_display);
}

}  // namespace vek_test

#endif
