// Files of the system's packages whose paths depend on the processor: the
// tests and benchmarks name them through these functions, never by an
// architecture written into the path.
#ifndef VEK_TEST_PLATFORM_FILES_H
#define VEK_TEST_PLATFORM_FILES_H

#include <sys/utsname.h>

#include <string>

namespace vek_test {

// Lavapipe's driver manifest, named after the machine ("lvp_icd.x86_64.json",
// "lvp_icd.aarch64.json").
inline std::string lavapipeIcdFile()
{
    struct utsname names;
    const std::string machine = uname(&names) == 0 ? names.machine : "x86_64";
    return "/usr/share/vulkan/icd.d/lvp_icd." + machine + ".json";
}

#ifdef VEK_TEST_LIBRARY_ARCHITECTURE
// A file of the system's library folder for this architecture
// ("/usr/lib/x86_64-linux-gnu/<name>").
inline std::string systemLibraryFile(const char* p_name)
{
    return std::string("/usr/lib/") + VEK_TEST_LIBRARY_ARCHITECTURE + "/" + p_name;
}
#endif

}  // namespace vek_test

#endif
