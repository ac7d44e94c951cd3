// What tests that run outside programs share: a temporary directory, whole
// files in and out, programs found on the search path and run without a shell, and daemons started and
// stopped by their process ids.
#ifndef VEK_TEST_OUTSIDE_TOOLS_H
#define VEK_TEST_OUTSIDE_TOOLS_H

#include <gtest/gtest.h>

#include "vek_test_temporary_trees.h"

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/containers/vek_array.h"

extern char** environ;

namespace vek_test {

inline std::vector<uint8_t> readFile(const std::string& p_path)
{
    std::ifstream stream(p_path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& p_path, const std::vector<uint8_t>& p_bytes)
{
    std::ofstream stream(p_path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(p_bytes.data()), std::streamsize(p_bytes.size()));
}

inline vek::Array<unsigned char> toArray(const std::vector<uint8_t>& p_bytes)
{
    vek::Array<unsigned char> array;
    if (!p_bytes.empty()) {
        array.pushBack(p_bytes.data(), p_bytes.size());
    }
    return array;
}

inline std::vector<uint8_t> toVector(const vek::Array<unsigned char>& p_array)
{
    return p_array.m_size == 0 ? std::vector<uint8_t>()
                               : std::vector<uint8_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

inline bool toolExists(const char* p_path)
{
    return access(p_path, X_OK) == 0;
}

// The first of p_names found executable on the search path (a full path),
// or empty.
inline std::string findProgram(std::initializer_list<const char*> p_names)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (const char* name : p_names) {
        size_t start = 0;
        while (start <= folders.size()) {
            size_t end = folders.find(':', start);
            if (end == std::string::npos) {
                end = folders.size();
            }
            const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            start = end + 1;
        }
    }
    return std::string();
}

struct ToolResult {
    bool m_ran;
    int m_status;
    // Standard output and error together, when collected.
    std::string m_output;
};

// Runs the program (an absolute path) with the arguments and no input; its
// standard output and error go to p_outputPath, or standard output to
// /dev/null when that is empty.
inline ToolResult spawnTool(const std::vector<std::string>& p_arguments, const std::string& p_outputPath)
{
    ToolResult result = {false, -1, std::string()};
    std::vector<char*> argv;
    for (const std::string& argument : p_arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (p_outputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, p_outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return result;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    result.m_ran = true;
    result.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the program; true when it exits with status 0.
inline bool runTool(const std::vector<std::string>& p_arguments)
{
    const ToolResult result = spawnTool(p_arguments, std::string());
    return result.m_ran && result.m_status == 0;
}

// Runs the program with its output collected in a file of p_directory.
inline ToolResult runTool(const std::vector<std::string>& p_arguments, const TemporaryDirectory& p_directory)
{
    const std::string outputPath = p_directory.file("tool_output.txt");
    ToolResult result = spawnTool(p_arguments, outputPath);
    const std::vector<uint8_t> output = readFile(outputPath);
    result.m_output.assign(output.begin(), output.end());
    std::remove(outputPath.c_str());
    return result;
}

// Environment variables to set, as name and value.
using ProgramVariables = std::vector<std::pair<std::string, std::string>>;

// The process's environment with p_set set and p_unset removed (which
// wins over p_set).
inline std::vector<std::string> changedEnvironment(const ProgramVariables& p_set,
                                                   const std::vector<std::string>& p_unset)
{
    const auto isUnset = [&](const std::string& p_name) {
        return std::find(p_unset.begin(), p_unset.end(), p_name) != p_unset.end();
    };
    const auto isSet = [&](const std::string& p_name) {
        return std::any_of(p_set.begin(), p_set.end(),
                           [&](const auto& p_variable) { return p_variable.first == p_name; });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!isSet(name) && !isUnset(name)) {
            entries.push_back(text);
        }
    }
    for (const auto& variable : p_set) {
        if (!isUnset(variable.first)) {
            entries.push_back(variable.first + "=" + variable.second);
        }
    }
    return entries;
}

// Runs p_arguments[0] from the tests' PATH with p_set set and p_unset removed from its
// environment, stdin on /dev/null, stderr appended to p_errorPath (empty:
// /dev/null) and stdout into p_output when given, else /dev/null. Returns
// the child's pid (-1 on failure) when p_wait is false; when p_wait is true
// waits and returns 0 for an exit status of 0, else -1. The child gets
// SIGTERM when the test program dies.
inline pid_t runDaemonProgram(const std::vector<std::string>& p_arguments, const ProgramVariables& p_set,
                              const std::vector<std::string>& p_unset, bool p_wait, std::string* p_output = nullptr,
                              const std::string& p_errorPath = std::string())
{
    if (p_arguments.empty()) {
        return -1;
    }
    int fds[2] = {-1, -1};
    if (p_output != nullptr && pipe(fds) != 0) {
        return -1;
    }
    // Made before the fork: the child only redirects and executes.
    std::vector<std::string> arguments = p_arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = changedEnvironment(p_set, p_unset);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(&entry[0]);
    }
    envp.push_back(nullptr);
    const pid_t owner = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != owner) {
            _exit(127);
        }
        const int quiet = open("/dev/null", O_RDWR);
        const int errors = p_errorPath.empty() ? quiet : open(p_errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(p_output != nullptr ? fds[1] : quiet, 1);
            dup2(errors >= 0 ? errors : quiet, 2);
        }
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (p_output != nullptr) {
        close(fds[1]);
        if (pid > 0) {
            char buffer[4096];
            ssize_t count;
            while ((count = read(fds[0], buffer, sizeof(buffer))) > 0 || (count < 0 && errno == EINTR)) {
                if (count > 0) {
                    p_output->append(buffer, static_cast<size_t>(count));
                }
            }
        }
        close(fds[0]);
    }
    if (pid < 0 || !p_wait) {
        return pid;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

// Ends a program runDaemonProgram started (SIGTERM, then its exit); p_pid
// is -1 afterwards.
inline void stopDaemonProgram(pid_t& p_pid)
{
    if (p_pid > 0) {
        kill(p_pid, SIGTERM);
        waitpid(p_pid, nullptr, 0);
    }
    p_pid = -1;
}

// Waits up to 10 s for a socket at p_path, which the daemon p_pid (named
// p_name in the failure) makes once it accepts clients. Empty when it
// appeared, else why not; a daemon that ended first is reaped and p_pid is
// -1.
inline std::string waitForDaemonSocket(pid_t& p_pid, const std::string& p_path, const std::string& p_name)
{
    for (int waited = 0; waited < 10000; waited += 10) {
        struct stat info;
        if (stat(p_path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            return std::string();
        }
        if (waitpid(p_pid, nullptr, WNOHANG) == p_pid) {
            p_pid = -1;
            return p_name + " ended before its socket appeared (is it installed?)";
        }
        poll(nullptr, 0, 10);
    }
    return p_name + "'s socket did not appear within 10 s";
}

}  // namespace vek_test

#endif
