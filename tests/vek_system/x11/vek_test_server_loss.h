// What the tests of an X server lost under a clipboard manager share: xclip
// pasting the CLIPBOARD in a loop as a process of its own, a watchdog that
// ends the program when a step does not return within its bound (a hung
// thread cannot be waited out), and the scene both back-ends' tests play: on
// a display with a window, its clipboard manager publishing 3 MiB to xclip
// and its layout manager, and 64 more displays beside it (more connections
// than a process usually has), the server ends halfway through a paste,
// timed so that a chosen thread's call is the first on the manager's
// connection after it: the application's (with the manager's thread held in
// its update callback between two passes) or the manager's thread's (held
// after its pass that found the loss, before its track window goes).
//
//     StepWatchdog watchdog;
//     loseServerUnderPastingManagers<XlibClipboardManager>(watchdog, display, ":5", LossFinder::Application,
//                                                          [&] { server.stop(); });
//     releaseWindowAndDisplayWithin(watchdog, window, display);
#ifndef VEK_TEST_SERVER_LOSS_H
#define VEK_TEST_SERVER_LOSS_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_clipboard_manager.h"
#include "vek_common/system/vek_i_display_layout_manager.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"

namespace vek_test {

class StepWatchdog {
public:
    StepWatchdog() : m_thread([this] { watch(); }) {}
    ~StepWatchdog()
    {
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    StepWatchdog(const StepWatchdog&) = delete;
    StepWatchdog& operator=(const StepWatchdog&) = delete;

    // Runs p_step on the calling thread; after p_seconds without its return
    // the program ends with status 1 and a line naming p_label.
    void step(const char* p_label, int p_seconds, const std::function<void()>& p_step)
    {
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_label = p_label;
            m_bound = p_seconds;
            m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(p_seconds);
            m_armed = true;
        }
        m_changed.notify_all();
        p_step();
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_armed = false;
        }
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> hold(m_mutex);
        while (!m_ended) {
            if (!m_armed) {
                m_changed.wait(hold);
                continue;
            }
            if (m_changed.wait_until(hold, m_deadline) == std::cv_status::timeout && m_armed &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "[  FAILED  ] %s did not return within %d s: the program ends here\n",
                             m_label.c_str(), m_bound);
                std::fflush(stderr);
                _exit(1);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_label;
    int m_bound = 0;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_ended = false;
    std::thread m_thread;
};

// A shell that runs "xclip -o" on p_display's CLIPBOARD (UTF8_STRING) again
// and again while each paste works, writing a line after each; stopped by
// its process group when the object goes.
class XclipPasteLoop {
public:
    explicit XclipPasteLoop(const std::string& p_display)
    {
        int output[2];
        if (pipe(output) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            setpgid(0, 0);
            dup2(output[1], 1);
            const int quiet = open("/dev/null", O_RDWR);
            if (quiet >= 0) {
                dup2(quiet, 0);
                dup2(quiet, 2);
            }
            close(output[0]);
            close(output[1]);
            setenv("DISPLAY", p_display.c_str(), 1);
            execlp("sh", "sh", "-c",
                   "while xclip -selection clipboard -o -t UTF8_STRING >/dev/null; do echo pasted; done", nullptr);
            _exit(127);
        }
        close(output[1]);
        m_outputFd = output[0];
        if (m_pid > 0) {
            // Its own group from the start, whichever process runs first.
            setpgid(m_pid, m_pid);
            fcntl(m_outputFd, F_SETFL, O_NONBLOCK);
        }
    }
    ~XclipPasteLoop()
    {
        if (m_pid > 0) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_outputFd >= 0) {
            close(m_outputFd);
        }
    }
    XclipPasteLoop(const XclipPasteLoop&) = delete;
    XclipPasteLoop& operator=(const XclipPasteLoop&) = delete;

    bool running() const { return m_pid > 0; }

    // The pastes done so far.
    int pastes()
    {
        char buffer[256];
        for (ssize_t got = 0; (got = read(m_outputFd, buffer, sizeof(buffer))) > 0;) {
            for (ssize_t i = 0; i < got; ++i) {
                m_pastes += buffer[i] == '\n' ? 1 : 0;
            }
        }
        return m_pastes;
    }

    // Pumps (p_pump) until a paste is halfway, as long as the second one
    // took; false when two pastes do not end within 30 s.
    bool waitUntilHalfway(const std::function<void()>& p_pump)
    {
        std::chrono::steady_clock::time_point first;
        for (const auto start = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - start < std::chrono::seconds(30);) {
            p_pump();
            const int done = pastes();
            if (done == 1 && first == std::chrono::steady_clock::time_point()) {
                first = std::chrono::steady_clock::now();
            } else if (done >= 2) {
                const auto halfway = std::chrono::steady_clock::now() + (std::chrono::steady_clock::now() - first) / 2;
                while (std::chrono::steady_clock::now() < halfway) {
                    p_pump();
                    usleep(2000);
                }
                return true;
            }
            usleep(2000);
        }
        return false;
    }

private:
    pid_t m_pid = -1;
    int m_outputFd = -1;
    int m_pastes = 0;
};

// The clipboard update callback that holds a manager's thread: once armed,
// the next call waits until it is let go (the thread's next pass, or its
// end, waits with it).
class HeldUpdates {
public:
    static HeldUpdates& instance()
    {
        static HeldUpdates s_held;
        return s_held;
    }
    static void callback(vek::IClipboardManager*) { instance().hold(); }

    void arm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = true;
        m_held = false;
        m_letGo = false;
    }
    // Waits (at most 10 s) until the armed call holds the thread.
    bool waitHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_held; });
    }
    void letGo()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_letGo = true;
        }
        m_changed.notify_all();
    }

private:
    void hold()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_armed) {
            return;
        }
        m_armed = false;
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_letGo; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_held = false;
    bool m_letGo = false;
};

// Whose call is the first on the manager's connection once the server is gone.
enum class LossFinder { Application, ManagerThread };

inline const char* lossFinderName(LossFinder p_finder)
{
    return p_finder == LossFinder::Application ? "the application's call finds the loss"
                                               : "the manager's thread finds the loss";
}

// A change that the manager's track window reports, taken by the thread's
// next pass. The caller holds the manager's mutex.
template <class M>
void reportClipboardChangeHeld(M* p_manager)
{
    vek::IWindow* window = p_manager->m_trackWindow;
    ASSERT_NE(nullptr, window);
    window->getClipboardChangedCallback()(window);
}

// Ends the server (p_stop) under a running manager with HeldUpdates as its
// update callback, p_finder's call coming first on the manager's
// connection: the thread is held after a pass made before the end, or after
// the first pass after it. The thread stays held until HeldUpdates is let go.
template <class M>
void loseServerUnderClipboardManager(M* p_manager, LossFinder p_finder, const std::function<void()>& p_stop)
{
    HeldUpdates& held = HeldUpdates::instance();
    p_manager->m_mutex.lock();
    if (p_finder == LossFinder::ManagerThread) {
        // No pass runs meanwhile; one that ended before the lock is let
        // finish its delivery, which finds no change yet.
        p_stop();
        usleep(50000);
    }
    held.arm();
    reportClipboardChangeHeld(p_manager);
    p_manager->m_mutex.unlock();
    ASSERT_TRUE(held.waitHeld());
    if (p_finder == LossFinder::Application) {
        p_stop();
    }
}

// Pumps p_display until its pump fails (it found its connection lost),
// within 2 s; false when it never does.
inline bool pumpUntilItFails(vek::ISystemDisplay* p_display)
{
    for (int pass = 0; pass < 400; ++pass) {
        if (!p_display->handleEvents()) {
            return true;
        }
        usleep(5000);
    }
    return false;
}

// More X11 displays on the server than a process usually has, twice as
// many as a table of 32 would hold: each finds its own connection lost, and
// no loss may make another forgotten.
constexpr int kMoreLostDisplays = 64;

// X11 displays started on p_xDisplay beside the one under test, released
// with the object.
class MoreX11Displays {
public:
    MoreX11Displays(const std::string& p_xDisplay, int p_count)
    {
        for (int i = 0; i < p_count; ++i) {
            vek::ISystemDisplay* display =
                dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
            EXPECT_NE(nullptr, display);
            if (display == nullptr) {
                return;
            }
            m_displays.push_back(display);
            EXPECT_TRUE(display->start(vek::String(p_xDisplay.c_str()), 0));
        }
    }
    ~MoreX11Displays()
    {
        for (vek::ISystemDisplay* display : m_displays) {
            display->release();
        }
    }
    MoreX11Displays(const MoreX11Displays&) = delete;
    MoreX11Displays& operator=(const MoreX11Displays&) = delete;

    // Pumps each until it fails: every one has found its connection lost.
    bool pumpUntilEachFails()
    {
        for (vek::ISystemDisplay* display : m_displays) {
            if (!pumpUntilItFails(display)) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<vek::ISystemDisplay*> m_displays;
};

// On a started display (p_display) with a window: its clipboard manager (of
// class M) and layout manager started, 3 MiB published and xclip pasting
// them on p_xDisplay, with kMoreLostDisplays more X11 displays on it; the
// server ended halfway through a paste (p_stop, p_finder's call the first
// on the manager's connection) fails the pump, and then every other
// display's; then a read and a publish through the manager fail, the
// display layout is read and set again, and the managers' releases return,
// each within a bound.
template <class M>
void loseServerUnderPastingManagers(StepWatchdog& p_watchdog, vek::ISystemDisplay* p_display,
                                    const std::string& p_xDisplay, LossFinder p_finder,
                                    const std::function<void()>& p_stop)
{
    MoreX11Displays more(p_xDisplay, kMoreLostDisplays);
    ASSERT_FALSE(testing::Test::HasFailure());
    M* clipboard = dynamic_cast<M*>(p_display->createClipboardManager());
    ASSERT_NE(nullptr, clipboard);
    clipboard->setClipboardUpdateCallback(&HeldUpdates::callback);
    ASSERT_TRUE(clipboard->start());
    vek::IDisplayLayoutManager* layout = p_display->createDisplayLayoutManager();
    ASSERT_NE(nullptr, layout);
    ASSERT_TRUE(layout->start());
    const std::string text(3u << 20, 'q');
    ASSERT_TRUE(clipboard->setStringToClipboard(vek::String(text.c_str())));

    XclipPasteLoop paste(p_xDisplay);
    ASSERT_TRUE(paste.running());
    ASSERT_TRUE(paste.waitUntilHalfway([&] { p_display->handleEvents(); }));
    loseServerUnderClipboardManager(clipboard, p_finder, p_stop);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(pumpUntilItFails(p_display));
    p_watchdog.step("the other displays' pumps after the loss", 30, [&] { EXPECT_TRUE(more.pumpUntilEachFails()); });

    p_watchdog.step("getStringFromClipboard after the loss", 10, [&] {
        vek::String read;
        EXPECT_FALSE(clipboard->getStringFromClipboard(read));
    });
    p_watchdog.step("setStringToClipboard after the loss", 10,
                    [&] { EXPECT_FALSE(clipboard->setStringToClipboard(vek::String("after"))); });
    p_watchdog.step("the display layout after the loss", 10, [&] {
        vek::DisplayLayout current;
        if (layout->getDisplayLayout(current)) {
            layout->changeDisplayLayout(current, nullptr);
        }
    });
    HeldUpdates::instance().letGo();
    p_watchdog.step("the clipboard manager's release", 10, [&] { clipboard->release(); });
    p_watchdog.step("the display layout manager's release", 10, [&] { layout->release(); });
}

// The window's release, then the display's, each within a bound; both end null.
template <class D>
void releaseWindowAndDisplayWithin(StepWatchdog& p_watchdog, vek::IWindow*& p_window, D*& p_display)
{
    p_watchdog.step("the window's release", 10, [&] {
        p_window->release();
        p_window = nullptr;
    });
    p_watchdog.step("the display's release", 10, [&] {
        p_display->release();
        p_display = nullptr;
    });
}

}  // namespace vek_test

#endif
