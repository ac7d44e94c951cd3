// What tests that run outside programs share: a temporary directory, whole
// files in and out, and programs run without a shell.
#ifndef VEK_TEST_OUTSIDE_TOOLS_H
#define VEK_TEST_OUTSIDE_TOOLS_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"

extern char** environ;

namespace vek_test {

// A directory under /tmp, removed with its contents at the end.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& p_prefix = "vek_test")
    {
        std::string pattern = "/tmp/" + p_prefix + "_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_path = made != nullptr ? made : "/nonexistent";
    }
    ~TemporaryDirectory() { nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string file(const std::string& p_name) const { return m_path + "/" + p_name; }
    std::string operator/(const std::string& p_name) const { return file(p_name); }
    const std::string& path() const { return m_path; }
    // The path with a final '/'.
    std::string directory() const { return m_path + "/"; }

    // The names in the directory.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        s_names = &names;
        nftw(m_path.c_str(), listEntry, 16, FTW_PHYS);
        s_names = nullptr;
        return names;
    }

private:
    static int removeEntry(const char* p_path, const struct stat*, int, struct FTW*)
    {
        std::remove(p_path);
        return 0;
    }
    static int listEntry(const char* p_path, const struct stat*, int, struct FTW* p_ftw)
    {
        if (p_ftw->level == 1) {
            s_names->push_back(p_path + p_ftw->base);
        }
        return 0;
    }

    static inline std::vector<std::string>* s_names = nullptr;
    std::string m_path;
};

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

}  // namespace vek_test

#endif
