// How the C parser's acceptance corpus is made, shared by its test and the
// parser benchmark: csmith's options, and the folders gcc preprocesses its
// programs against (csmith's headers, and the tests' small C headers whose
// folder the build passes as VEK_TEST_CSMITH_HEADERS).
#ifndef VEK_TEST_CSMITH_CORPUS_H
#define VEK_TEST_CSMITH_CORPUS_H

namespace vek_test {

// No argc, bit-fields, volatiles, packed structs, inline functions, unions,
// 64-bit math or long long; at most three functions.
constexpr const char* kCsmithOptions =
    "--no-argc --no-bitfields --no-volatiles --no-packed-struct --no-inline-function --no-unions --no-math64 "
    "--no-longlong --max-funcs 3 --quiet --concise";
// The folder of csmith's own headers (csmith.h and what it includes).
constexpr const char* kCsmithIncludes = "/usr/include/csmith";

}  // namespace vek_test

#endif
