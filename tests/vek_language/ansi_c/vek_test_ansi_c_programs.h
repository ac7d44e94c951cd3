// What the C parser's tests that run gcc and csmith add to the shared
// outside-tools helpers: commands through the shell (their redirections and
// working folders) and files read whole as text.
//
//     const std::string gcc = findProgram({"gcc-12", "gcc"});
//     TemporaryDirectory folder("vek_ansi_c_layout");
//     runCommand("'" + gcc + "' -c '" + folder.file("a.c") + "'");
#ifndef VEK_TEST_ANSI_C_PROGRAMS_H
#define VEK_TEST_ANSI_C_PROGRAMS_H

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"

namespace vek_test {

// Runs p_command through the shell: its exit status, or -1 when it did not
// exit (signal, or no shell).
inline int runCommand(const std::string& p_command)
{
    const int status = std::system(p_command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole content of a file as text (empty when it cannot be read).
inline std::string readWholeFile(const std::string& p_path)
{
    const std::vector<uint8_t> bytes = readFile(p_path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace vek_test

#endif
