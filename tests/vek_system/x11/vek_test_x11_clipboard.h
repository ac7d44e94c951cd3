// The clipboard tests' window: a started X11 window on the program's private
// X server (selection ownership is per server, so no other program's tests
// meet it), reached as the X11Window, with a pump for the peers to wait on.
#ifndef VEK_TEST_X11_CLIPBOARD_H
#define VEK_TEST_X11_CLIPBOARD_H

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_x11_window.h"
#include "vek_test_whole_sets.h"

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

// Pumps the window's display, a call at a time (at most one every
// p_interval, as a game pumps once a frame), and keeps the longest call.
class TimedPump {
public:
    using Clock = std::chrono::steady_clock;

    explicit TimedPump(ClipboardWindowSetup& p_setup, std::chrono::milliseconds p_interval = {})
        : m_setup(p_setup), m_interval(p_interval)
    {
    }

    void operator()()
    {
        const Clock::time_point start = Clock::now();
        if (start - m_lastCall < m_interval) {
            return;
        }
        m_lastCall = start;
        const std::chrono::nanoseconds cpuStart = threadCpuTime();
        m_setup.m_display->handleEvents();
        ++m_calls;
        const Clock::duration spent = Clock::now() - start;
        m_spent += spent;
        m_longest = std::max(m_longest, spent);
        const std::chrono::nanoseconds cpu = threadCpuTime() - cpuStart;
        m_cpuSpent += cpu;
        m_cpuLongest = std::max(m_cpuLongest, cpu);
    }

    std::function<void()> pumper()
    {
        return [this] { (*this)(); };
    }

    // Pumps every millisecond (or interval) until p_done, at most p_milliseconds.
    bool until(const std::function<bool()>& p_done, int p_milliseconds)
    {
        const Clock::time_point start = Clock::now();
        while (!p_done()) {
            if (Clock::now() - start > std::chrono::milliseconds(p_milliseconds)) {
                return false;
            }
            (*this)();
            poll(nullptr, 0, 1);
        }
        return true;
    }

    std::chrono::milliseconds longest() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_longest);
    }

    // The calls made so far, and the time they took in all.
    size_t calls() const { return m_calls; }
    Clock::duration spent() const { return m_spent; }
    // The CPU time of the pumping thread in the calls, in all and the
    // longest: the owner's own work, whatever the machine and the server
    // let it wait for.
    std::chrono::nanoseconds cpuSpent() const { return m_cpuSpent; }
    std::chrono::milliseconds cpuLongest() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_cpuLongest);
    }

private:
    ClipboardWindowSetup& m_setup;
    Clock::duration m_interval;
    Clock::time_point m_lastCall{};
    Clock::duration m_longest{};
    size_t m_calls = 0;
    Clock::duration m_spent{};
    std::chrono::nanoseconds m_cpuSpent{};
    std::chrono::nanoseconds m_cpuLongest{};

    static std::chrono::nanoseconds threadCpuTime()
    {
        timespec now = {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }
};

// The longest pump call of a clipboard owner allowed, whatever its
// requestors do (the sanitizers slow every call down).
inline std::chrono::milliseconds longestClipboardPumpCall()
{
    return std::chrono::milliseconds(builtWithSanitizers() ? 300 : 100);
}

// No pump call was held: the owner's own work in each call (its thread's
// CPU time) stays within p_longest, and no call took ten times that on the
// clock, which a busy machine or server stretches but a call waiting for a
// client would pass.
inline void expectNoPumpCallHeld(const TimedPump& p_pump,
                                 std::chrono::milliseconds p_longest = longestClipboardPumpCall())
{
    EXPECT_LT(p_pump.cpuLongest(), p_longest);
    EXPECT_LT(p_pump.longest(), 10 * p_longest);
}

// p_size letters in a pattern that no run of equal letters hides.
inline std::string patternLetters(size_t p_size, char p_first = 'a')
{
    std::string text(p_size, p_first);
    for (size_t i = 0; i < p_size; ++i) {
        text[i] = static_cast<char>(p_first + (i * 7 + i / 251) % 26);
    }
    return text;
}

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
