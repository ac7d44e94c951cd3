// Files built beside the test programs (probes, fixture libraries) are named
// relative to the running program, so that a build tree may be moved or
// checked out anywhere and the tests still find them.
#ifndef VEK_TEST_BUILT_FILES_H
#define VEK_TEST_BUILT_FILES_H

#include <string>

#include <unistd.h>

namespace vek_test {

// Folder of the running test program, without a final slash.
inline std::string getProgramDirectory()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return ".";
    }
    std::string path(buffer, static_cast<size_t>(length));
    return path.substr(0, path.rfind('/'));
}

// Absolute path of a file given relative to the test program's folder.
inline std::string getBuiltFile(const char* p_relativePath)
{
    return getProgramDirectory() + "/" + p_relativePath;
}

}  // namespace vek_test

#endif
