// xclip as the independent clipboard peer, on the CLIPBOARD selection of a
// given display. Each run is bounded (5 s unless finish is given another
// bound), then killed by its process id:
//
//     XclipRun out(name, {"-o", "-t", "UTF8_STRING"});
//     ASSERT_TRUE(out.finish([&] { setup.m_display->handleEvents(); }));
//     EXPECT_EQ("text", out.output());
//
// A serving run (-i) stays in the foreground (-quiet) and owns the
// selection until another client takes it or the run is stopped.
#ifndef VEK_TEST_XCLIP_H
#define VEK_TEST_XCLIP_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vek_test {

class XclipRun {
public:
    // p_arguments follow "-selection clipboard"; p_input goes to the
    // standard input, which is then closed.
    XclipRun(const std::string& p_display, const std::vector<std::string>& p_arguments,
             const std::string& p_input = std::string())
        : m_start(std::chrono::steady_clock::now())
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0) {
            return;
        }
        if (pipe(output) != 0) {
            close(input[0]);
            close(input[1]);
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 2);
            }
            close(input[0]);
            close(input[1]);
            close(output[0]);
            close(output[1]);
            setenv("DISPLAY", p_display.c_str(), 1);
            std::vector<const char*> argv = {"xclip", "-selection", "clipboard"};
            for (const std::string& argument : p_arguments) {
                argv.push_back(argument.c_str());
            }
            argv.push_back(nullptr);
            execvp("xclip", const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_outputFd = output[0];
        if (m_pid < 0) {
            close(input[1]);
            return;
        }
        fcntl(m_outputFd, F_SETFL, O_NONBLOCK);
        for (size_t done = 0; done < p_input.size();) {
            const ssize_t wrote = write(input[1], p_input.data() + done, p_input.size() - done);
            if (wrote <= 0) {
                break;
            }
            done += static_cast<size_t>(wrote);
        }
        close(input[1]);
    }
    ~XclipRun()
    {
        stop();
        if (m_outputFd >= 0) {
            close(m_outputFd);
        }
    }
    XclipRun(const XclipRun&) = delete;
    XclipRun& operator=(const XclipRun&) = delete;

    // Waits for the end, calling p_pump between looks (a window of the test
    // serves the run meanwhile); false when the run was killed at the bound
    // (from the run's start) or ended with a non-zero status.
    bool finish(const std::function<void()>& p_pump = std::function<void()>(),
                std::chrono::seconds p_bound = std::chrono::seconds(5))
    {
        while (m_pid > 0) {
            drain();
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                drain();
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() - m_start > p_bound) {
                stop();
                return false;
            }
            if (p_pump) {
                p_pump();
            }
            poll(nullptr, 0, 1);
        }
        return m_status == 0;
    }

    // Kills a run that has not ended.
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            m_status = -1;
        }
    }

    const std::string& output() const { return m_outputText; }

private:
    void drain()
    {
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(m_outputFd, buffer, sizeof(buffer));
            if (got <= 0) {
                return;
            }
            m_outputText.append(buffer, static_cast<size_t>(got));
        }
    }

    std::chrono::steady_clock::time_point m_start;
    pid_t m_pid = -1;
    int m_outputFd = -1;
    int m_status = -1;
    std::string m_outputText;
};

// Waits (at most 5 s) until the selection's owner is neither None nor
// p_previous, as a serving xclip takes it once it has read its input.
inline bool waitForNewClipboardOwner(Display* p_display, ::Window p_previous)
{
    const Atom clipboard = XInternAtom(p_display, "CLIPBOARD", False);
    for (int waited = 0; waited < 5000; ++waited) {
        const ::Window owner = XGetSelectionOwner(p_display, clipboard);
        if (owner != None && owner != p_previous) {
            return true;
        }
        poll(nullptr, 0, 1);
    }
    return false;
}

}  // namespace vek_test

#endif
