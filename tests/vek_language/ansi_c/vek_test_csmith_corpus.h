// How the C parser's acceptance corpus is made, shared by its test and the
// parser benchmark: csmith's options, and the folders gcc preprocesses its
// programs against (csmith's headers, and the tests' small C headers whose
// folder the build passes as VEK_TEST_CSMITH_HEADERS).
#ifndef VEK_TEST_CSMITH_CORPUS_H
#define VEK_TEST_CSMITH_CORPUS_H

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vek_test {

// No argc, bit-fields, volatiles, packed structs, inline functions, unions,
// 64-bit math or long long; at most three functions.
constexpr const char* kCsmithOptions =
    "--no-argc --no-bitfields --no-volatiles --no-packed-struct --no-inline-function --no-unions --no-math64 "
    "--no-longlong --max-funcs 3 --quiet --concise";
// The folder of csmith's own headers (csmith.h and what it includes).
constexpr const char* kCsmithIncludes = "/usr/include/csmith";

// csmith's program of a seed, written as seed<N>.c in p_folder (csmith also
// writes platform.info there) and preprocessed by gcc against p_headers and
// csmith's headers into seed<N>.i; the preprocessed text, or empty with the
// reason in p_error.
inline std::string makeCsmithProgram(const std::string& p_csmith, const std::string& p_gcc,
                                     const std::string& p_headers, const std::string& p_folder, uint32_t p_seed,
                                     std::string& p_error)
{
    const std::string name = p_folder + "/seed" + std::to_string(p_seed);
    const std::string errors = name + ".errors";
    const auto readFile = [](const std::string& p_path) {
        std::ifstream input(p_path);
        std::stringstream text;
        text << input.rdbuf();
        return text.str();
    };
    const std::string generate = "cd '" + p_folder + "' && '" + p_csmith + "' --seed " + std::to_string(p_seed) +
                                 " " + kCsmithOptions + " -o '" + name + ".c' > '" + errors + "' 2>&1";
    if (std::system(generate.c_str()) != 0) {
        p_error = "csmith failed:\n" + readFile(errors);
        return std::string();
    }
    const std::string preprocess = "'" + p_gcc + "' -E -P -nostdinc -DUNSAFE_FLOAT -I '" + p_headers + "' -I '" +
                                   kCsmithIncludes + "' '" + name + ".c' -o '" + name + ".i' 2> '" + errors + "'";
    if (std::system(preprocess.c_str()) != 0) {
        p_error = "gcc could not preprocess the program:\n" + readFile(errors).substr(0, 4000);
        return std::string();
    }
    std::string text = readFile(name + ".i");
    if (text.empty()) {
        p_error = "gcc wrote an empty program";
    }
    return text;
}

}  // namespace vek_test

#endif
