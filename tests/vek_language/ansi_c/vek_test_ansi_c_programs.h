// Outside programs for the C parser's tests (gcc, csmith): finding them on
// the search path, running a command, and a private folder for their files.
//
//     const std::string gcc = findProgram({"gcc-12", "gcc"});
//     TemporaryFolder folder("vek_ansi_c_layout");
//     ASSERT_TRUE(folder.made());
//     runCommand("'" + gcc + "' -c '" + folder.path() + "/a.c'");
#ifndef VEK_TEST_ANSI_C_PROGRAMS_H
#define VEK_TEST_ANSI_C_PROGRAMS_H

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "vek_test_temporary_trees.h"

namespace vek_test {

// The first of p_names found executable on the search path (a full path),
// or empty.
inline std::string findProgram(std::initializer_list<const char*> p_names)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::vector<std::string> entries;
    for (std::string folder; std::getline(folders, folder, ':');) {
        entries.push_back(folder.empty() ? "." : folder);
    }
    for (const char* name : p_names) {
        for (const std::string& folder : entries) {
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
    }
    return std::string();
}

// Runs p_command through the shell: its exit status, or -1 when it did not
// exit (signal, or no shell).
inline int runCommand(const std::string& p_command)
{
    const int status = std::system(p_command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole content of a file (empty when it cannot be read).
inline std::string readWholeFile(const std::string& p_path)
{
    std::ifstream file(p_path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// A folder of its own under /tmp, removed with everything in it at the end
// of its scope.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& p_prefix)
    {
        std::string pattern = "/tmp/" + p_prefix + "_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) {
            m_path = buffer.data();
            removeTreeAtDeathTestExit(m_path);
        }
    }
    ~TemporaryFolder()
    {
        if (!m_path.empty()) {
            removeTree(m_path);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool made() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    // The path of p_name inside the folder.
    std::string file(const std::string& p_name) const { return m_path + "/" + p_name; }

private:
    std::string m_path;
};

}  // namespace vek_test

#endif
