// What an action prints on standard output, where the log writes by default.
#ifndef VEK_TEST_STDOUT_H
#define VEK_TEST_STDOUT_H

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vek_test {

inline std::string captureStdout(const std::function<void()>& p_action)
{
    testing::internal::CaptureStdout();
    p_action();
    return testing::internal::GetCapturedStdout();
}

}  // namespace vek_test

#endif
