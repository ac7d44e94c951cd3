// Tests that write the seed inputs of a fuzz target do so when
// VEK_FUZZ_CORPUS names the fuzz corpus folder (fuzz/corpus), e.g.
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/.../<module>_tests --gtest_filter='<Suite>.*'
#ifndef VEK_TEST_FUZZ_CORPUS_H
#define VEK_TEST_FUZZ_CORPUS_H

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace vek_test {

// The target's seed folder, made when missing; empty without the variable.
inline std::string fuzzCorpusFolder(const char* p_target)
{
    const char* root = std::getenv("VEK_FUZZ_CORPUS");
    if (root == nullptr || root[0] == 0) {
        return std::string();
    }
    const std::string folder = std::string(root) + "/" + p_target;
    mkdir(folder.c_str(), 0755);
    return folder;
}

}  // namespace vek_test

#endif
