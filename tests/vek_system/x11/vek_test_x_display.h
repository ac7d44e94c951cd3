// The X servers of the system tests: the display names that scripts/test.sh
// exports (VEK_TEST_X_DISPLAY at 96 dpi, VEK_TEST_X_DISPLAY_HIDPI at 144 dpi,
// both 960x720x24), or, when a variable is unset, a private Xvfb started for
// this test program and stopped when it ends. A test skips only when no
// server can be had:
//
//     const std::string name = vek_test::testXDisplayName(false);
//     if (name.empty()) GTEST_SKIP() << vek_test::testXDisplaySkipReason();
#ifndef VEK_TEST_X_DISPLAY_H
#define VEK_TEST_X_DISPLAY_H

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vek_test {

// One Xvfb started by this process; stopped by its process id when the
// program ends (not by a forked death-test child), and by the kernel when
// the process dies without ending (a crash, a time limit).
class PrivateXvfb {
public:
    // p_disabledExtension: an extension the server leaves out, or null.
    explicit PrivateXvfb(const char* p_dpi, const char* p_screen = "960x720x24",
                         const char* p_disabledExtension = nullptr)
    {
        start(p_dpi, p_screen, p_disabledExtension);
    }
    ~PrivateXvfb() { stop(); }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    // Ends the server now: its clients lose their connections.
    void stop()
    {
        if (m_pid > 0 && getpid() == m_owner) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    // ":N", or empty when the server did not come up.
    const std::string& name() const { return m_name; }

private:
    void start(const char* p_dpi, const char* p_screen, const char* p_disabledExtension)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        m_owner = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != m_owner) {
                _exit(127);
            }
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            const char* arguments[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", p_screen, "-dpi", p_dpi,
                                       "-nolisten", "tcp", "-noreset", "-extension", p_disabledExtension, nullptr};
            // Without an extension to leave out the list ends before "-extension".
            if (p_disabledExtension == nullptr) {
                arguments[11] = nullptr;
            }
            execvp("Xvfb", const_cast<char* const*>(arguments));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return;
        }
        // Xvfb writes its display number and a newline once it accepts clients.
        std::string number;
        pollfd wait = {fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[16];
            const ssize_t got = read(fds[0], buffer, sizeof(buffer));
            if (got <= 0) {
                break;
            }
            number.append(buffer, static_cast<size_t>(got));
        }
        close(fds[0]);
        const size_t end = number.find('\n');
        if (end != std::string::npos && end > 0) {
            m_name = ":" + number.substr(0, end);
        }
    }

    pid_t m_pid = -1;
    pid_t m_owner = -1;
    std::string m_name;
};

// The display name of the 96-dpi server, or of the 144-dpi one.
inline std::string testXDisplayName(bool p_hidpi)
{
    const char* exported = std::getenv(p_hidpi ? "VEK_TEST_X_DISPLAY_HIDPI" : "VEK_TEST_X_DISPLAY");
    if (exported != nullptr && exported[0] != '\0') {
        return exported;
    }
    if (p_hidpi) {
        static PrivateXvfb s_server("144");
        return s_server.name();
    }
    static PrivateXvfb s_server("96");
    return s_server.name();
}

// The private 96-dpi Xvfb of the tests that read their windows' pixels
// back, where no other program's window can cover theirs: one for the whole
// program, started by its first test. A program runs its tests one after
// another and each closes its window, so they need no server each (a start
// of Xvfb costs a fork of the sanitized process and the server's start).
inline const std::string& programPrivateXDisplayName()
{
    static PrivateXvfb s_server("96");
    return s_server.name();
}

inline const char* testXDisplaySkipReason()
{
    return "no X server: VEK_TEST_X_DISPLAY is unset and Xvfb could not be started";
}

}  // namespace vek_test

#endif
