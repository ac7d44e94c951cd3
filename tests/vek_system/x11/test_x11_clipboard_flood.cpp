// The clipboard owner pumped every millisecond beside clients that flood it
// with requests from a process of their own at the lowest priority, with
// xclip as the honest paster: its paste arrives whole, and each pump call's
// work and the owner's memory stay within the bounds the owner promises
// while it keeps pace with the flood.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_test_built_files.h"
#include "vek_test_heap_bytes.h"

namespace test_x11_clipboard_flood {

using namespace vek_test;
using Clock = std::chrono::steady_clock;

namespace {

// The flooder program (fixtures/vek_test_clipboard_flooder.cpp): started with
// its clients, stopped by closing its standard input, killed by its process
// id when it does not end.
class FlooderRun {
public:
    FlooderRun(const std::string& p_display, size_t p_clients, size_t p_perPass, const char* p_target)
    {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0) {
            return;
        }
        if (pipe2(output, O_CLOEXEC) != 0) {
            close(input[0]);
            close(input[1]);
            return;
        }
        const std::string program = getBuiltFile(VEK_TEST_CLIPBOARD_FLOODER);
        const std::string clients = std::to_string(p_clients);
        const std::string perPass = std::to_string(p_perPass);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            const char* argv[] = {program.c_str(), p_display.c_str(), clients.c_str(), perPass.c_str(), p_target,
                                  nullptr};
            execv(program.c_str(), const_cast<char* const*>(argv));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_output = output[0];
        if (m_pid < 0) {
            stop();
        }
    }
    ~FlooderRun() { stop(); }
    FlooderRun(const FlooderRun&) = delete;
    FlooderRun& operator=(const FlooderRun&) = delete;

    // Waits (at most 5 s) until every client is connected.
    bool ready() { return readLine(5000).rfind("ready", 0) == 0; }

    // Ends the flood; the requests its clients made, 0 when it did not say.
    size_t stop()
    {
        size_t asked = 0;
        if (m_input >= 0) {
            close(m_input);
            m_input = -1;
            const std::string line = readLine(5000);
            if (line.rfind("asked ", 0) == 0) {
                asked = std::stoul(line.substr(6));
            }
        }
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
        if (m_output >= 0) {
            close(m_output);
            m_output = -1;
        }
        return asked;
    }

private:
    std::string readLine(int p_milliseconds)
    {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(p_milliseconds);
        while (m_output >= 0 && m_read.find('\n') == std::string::npos && Clock::now() < end) {
            pollfd wait = {m_output, POLLIN, 0};
            if (poll(&wait, 1, 10) > 0) {
                char buffer[256];
                const ssize_t got = read(m_output, buffer, sizeof(buffer));
                if (got <= 0) {
                    break;
                }
                m_read.append(buffer, static_cast<size_t>(got));
            }
        }
        const size_t newline = m_read.find('\n');
        if (newline == std::string::npos) {
            return std::string();
        }
        const std::string line = m_read.substr(0, newline);
        m_read.erase(0, newline + 1);
        return line;
    }

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_read;
};

// The requests each flooding client makes a pass of its thread (about a
// millisecond). The sanitized owner takes an event in about 2.5 us: 8
// clients at 50 would keep it beyond a core of its own (docs/limits.md).
size_t requestsAPass()
{
    return builtWithSanitizers() ? 25 : 50;
}

class X11ClipboardFlood : public testing::TestWithParam<size_t> {
protected:
    void SetUp() override { VEK_REQUIRE_X11_WINDOW(m_setup); }

    ClipboardWindowSetup m_setup;
};

}  // namespace

// 4 and 8 clients flooding one property each, the owner pumped every
// millisecond: xclip's 8 MiB paste comes whole, no pump call is held, and the
// owner's memory stays within 16 MiB beyond the paste's own bytes (its
// transfer's copy, and xclip's output read into this process). Before, one
// call read the flood for seconds and the owner's memory grew by hundreds of
// MiB.
TEST_P(X11ClipboardFlood, APasteComesWholeBesideFloodingClients)
{
    const std::string text = patternLetters(8 * 1048576);
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(vek::String(text.c_str())));
    TimedPump pump(m_setup, std::chrono::milliseconds(1));
    pump();
    HeapGrowth growth;
    auto measured = [&] {
        pump();
        growth.look();
    };
    FlooderRun flood(m_setup.m_name, GetParam(), requestsAPass(), "UTF8_STRING");
    ASSERT_TRUE(flood.ready());
    // The clients fill their shares of held requests and are owed refusals
    // past the calls' budgets before xclip asks.
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(300)) {
        measured();
        poll(nullptr, 0, 1);
    }
    XclipRun out(m_setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(measured));
    EXPECT_TRUE(text == out.output());
    // Ten passes of each client at the least, also on a starved machine.
    EXPECT_GT(flood.stop(), 10 * GetParam() * requestsAPass());
    EXPECT_LT(growth.most(), 3 * text.size() + (size_t{16} << 20));
    expectNoPumpCallHeld(pump);
}

INSTANTIATE_TEST_SUITE_P(Clients, X11ClipboardFlood, testing::Values(size_t{4}, size_t{8}));

}  // namespace test_x11_clipboard_flood
