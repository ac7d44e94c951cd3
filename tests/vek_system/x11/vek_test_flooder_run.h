// A flooding program of the tests' fixtures (fixtures/vek_test_*_flooder.cpp)
// run beside a test: started with its arguments, it prints "ready" once
// connected and floods until its standard input closes, then prints
// "<what> <n>", what it sent. Killed by its process id when it does not end.
#ifndef VEK_TEST_FLOODER_RUN_H
#define VEK_TEST_FLOODER_RUN_H

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vek_test_built_files.h"

namespace vek_test {

class FlooderRun {
public:
    // p_program is named relative to the test program.
    FlooderRun(const char* p_program, const std::vector<std::string>& p_arguments)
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
        const std::string program = getBuiltFile(p_program);
        std::vector<const char*> argv = {program.c_str()};
        for (const std::string& argument : p_arguments) {
            argv.push_back(argument.c_str());
        }
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            execv(program.c_str(), const_cast<char* const*>(argv.data()));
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

    // Waits (at most 5 s) until the program is connected.
    bool ready() { return readLine(5000).rfind("ready", 0) == 0; }

    // Ends the flood; what the program sent, 0 when it did not say.
    size_t stop()
    {
        size_t sent = 0;
        if (m_input >= 0) {
            close(m_input);
            m_input = -1;
            const std::string line = readLine(5000);
            const size_t space = line.find(' ');
            if (space != std::string::npos && space + 1 < line.size()) {
                sent = std::stoul(line.substr(space + 1));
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
        return sent;
    }

private:
    std::string readLine(int p_milliseconds)
    {
        const std::chrono::steady_clock::time_point end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(p_milliseconds);
        while (m_output >= 0 && m_read.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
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

}  // namespace vek_test

#endif
