// The program of every fuzz target: each fuzz_*.cpp names its entry points
// after itself (fuzz/CMakeLists.txt renames them), and the program runs the
// target whose name it is started under (fuzz/<target> is a link to it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct FuzzTarget {
    const char* m_name;
    int (*m_testOneInput)(const uint8_t*, size_t);
    int (*m_initialize)(int*, char***);
};

}  // namespace

// The declarations of the targets' entry points and kFuzzTargets, their
// table (generated).
#include "vek_fuzz_target_table.inc"

namespace {

const FuzzTarget* s_target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* p_argc, char*** p_argv)
{
    const char* path = (*p_argv)[0];
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    for (const FuzzTarget& target : kFuzzTargets) {
        if (std::strcmp(target.m_name, name) == 0) {
            s_target = &target;
        }
    }
    if (s_target == nullptr) {
        std::fprintf(stderr, "%s is no fuzz target: run one through its link fuzz/<target>\n", name);
        std::exit(1);
    }
    return s_target->m_initialize != nullptr ? s_target->m_initialize(p_argc, p_argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    return s_target->m_testOneInput(p_data, p_size);
}
