// Seeds of the fuzz targets written by the tests that build them: with
// VEK_FUZZ_CORPUS naming the corpus folder (fuzz/corpus), for example
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/sanitize/tests/vek_project/vek_project_tests --gtest_filter='...'
// a stored input is written into the folder of its target; without it
// nothing is written.
#ifndef VEK_TEST_FUZZ_SEEDS_H
#define VEK_TEST_FUZZ_SEEDS_H

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vek_test {

// The seed folder of p_target, made when missing; empty without the
// variable.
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

// Writes p_first followed by p_bytes as the seed p_name of p_target.
inline void writeFuzzSeed(const char* p_target, const char* p_name, uint8_t p_first, const std::string& p_bytes)
{
    const std::string folder = fuzzCorpusFolder(p_target);
    if (folder.empty()) {
        return;
    }
    std::ofstream seed(folder + "/" + p_name, std::ios::binary | std::ios::trunc);
    seed.put(static_cast<char>(p_first));
    seed.write(p_bytes.data(), static_cast<std::streamsize>(p_bytes.size()));
    EXPECT_TRUE(seed.good()) << "seed " << p_name << " of " << p_target << " not written";
}

}  // namespace vek_test

#endif
