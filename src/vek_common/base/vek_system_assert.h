// The C library's assertion failure, kept active in builds without
// assertions. Only the allocations of counters and OS lock objects use it.
#ifndef VEK_COMMON_BASE_VEK_SYSTEM_ASSERT_H
#define VEK_COMMON_BASE_VEK_SYSTEM_ASSERT_H

extern "C" [[noreturn]] void __assert_fail(const char* p_assertion, const char* p_file, unsigned int p_line,
                                           const char* p_function) noexcept;

#define VEK_SYSTEM_ASSERT_FAIL(p_text) __assert_fail(p_text, __FILE__, __LINE__, __PRETTY_FUNCTION__)

#endif
