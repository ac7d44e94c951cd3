// The system fonts under test: application data with the picture module (for
// glyph images and the zip format), the FreeType library object, temporary
// font trees and a way to run outside programs.
#ifndef VEK_TEST_FONT_SETUP_H
#define VEK_TEST_FONT_SETUP_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_system/fonts/vek_system_fonts.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

inline const char* const kDejaVuDirectory = "/usr/share/fonts/truetype/dejavu/";

class FontSetup : public PictureSetup {
public:
    FontSetup() { EXPECT_EQ(initializeFreeType(), 1); }
    ~FontSetup() { deinitializeFreeType(); }
};

// A directory removed with everything below it at the end, with helpers to
// fill it.
class TemporaryTree {
public:
    TemporaryTree() : m_root(m_directory.path()) {}

    std::string path(const std::string& p_relative) const { return m_root + "/" + p_relative; }

    // Makes the directory and its parents.
    std::string directory(const std::string& p_relative) const
    {
        std::filesystem::create_directories(path(p_relative));
        return path(p_relative);
    }
    // A symbolic link at p_relative pointing to p_target.
    void link(const std::string& p_target, const std::string& p_relative) const
    {
        std::filesystem::create_directories(std::filesystem::path(path(p_relative)).parent_path());
        std::filesystem::create_symlink(p_target, path(p_relative));
    }
    // A file holding the first p_count bytes of p_source.
    void truncatedCopy(const std::string& p_source, size_t p_count, const std::string& p_relative) const
    {
        std::ifstream in(p_source, std::ios::binary);
        std::vector<char> bytes(p_count);
        in.read(bytes.data(), static_cast<std::streamsize>(p_count));
        std::ofstream out(path(p_relative), std::ios::binary);
        out.write(bytes.data(), in.gcount());
    }

private:
    TemporaryDirectory m_directory{"vek_font_tree"};
    std::string m_root;
};

// The standard output of a program run with fork and exec; empty on failure.
inline std::string runProgram(const std::vector<std::string>& p_arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::string();
    }
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : p_arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) {
        output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

// Font directories from this environment only (nothing of the machine's).
inline void setFontEnvironment(const std::string& p_home, const char* p_dataHome, const std::string& p_dataDirs)
{
    setenv("HOME", p_home.c_str(), 1);
    if (p_dataHome != nullptr) {
        setenv("XDG_DATA_HOME", p_dataHome, 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    setenv("XDG_DATA_DIRS", p_dataDirs.c_str(), 1);
}

}  // namespace vek_test

#endif
