/*
 * Checks the overloads that read and write environment variables as text, integers and
 * floating-point numbers. A return of 1 means the variable was found or the write was accepted, 0
 * that it was unset or refused. Most checks pair a function with the C library's getenv or setenv,
 * so that an error in reading cannot be hidden by a matching error in writing. Variables are
 * obtained through the fixture, which removes them again when a test ends.
 */
#include "vek_common/os/vek_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace test_environment {

namespace {

// Variable names private to this process; removed after each test.
class Environment : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time from sharing names. The name
    // is recorded before the test can set it, so cleanup also covers a test that stops early.
    vek::String name(const char* p_suffix)
    {
        std::string text = "VEK_TEST_" + std::to_string(getpid()) + "_" + p_suffix;
        m_names.push_back(text);
        return vek::String(text.c_str());
    }

    // Runs after a failed ASSERT too. Names that were never set do no harm, since unsetenv
    // succeeds for them.
    void TearDown() override
    {
        for (const std::string& text : m_names) {
            unsetenv(text.c_str());
        }
    }

    std::vector<std::string> m_names;
};

TEST_F(Environment, UnsetVariablesLeaveEveryOutputUntouched)
{
    vek::String variable = name("UNSET");
    vek::String text("kept");
    // Each output starts with a value of its own, so a write of zero or of a default would be
    // seen.
    uint32_t value32 = 7;
    uint64_t value64 = 8;
    float valueFloat = 9.5f;
    double valueDouble = 10.5;
    EXPECT_EQ(vek_getEnvironmentVariable(variable, text), 0);
    EXPECT_EQ(vek_getEnvironmentVariable(variable, value32), 0);
    EXPECT_EQ(vek_getEnvironmentVariable(variable, value64), 0);
    EXPECT_EQ(vek_getEnvironmentVariable(variable, valueFloat), 0);
    EXPECT_EQ(vek_getEnvironmentVariable(variable, valueDouble), 0);
    EXPECT_STREQ(text.getData(), "kept");
    EXPECT_EQ(value32, 7u);
    EXPECT_EQ(value64, 8u);
    EXPECT_EQ(valueFloat, 9.5f);
    EXPECT_EQ(valueDouble, 10.5);
}

TEST_F(Environment, TextAndOverwrite)
{
    vek::String variable = name("TEXT");
    // With overwrite 0 a variable that does not exist yet is still created.
    EXPECT_EQ(vek_setEnvironmentVariable(variable, vek::String("first value"), 0), 1);
    EXPECT_STREQ(std::getenv(variable.getData()), "first value");
    // Without overwrite the old value stays and the call succeeds.
    EXPECT_EQ(vek_setEnvironmentVariable(variable, vek::String("second"), 0), 1);
    vek::String value;
    ASSERT_EQ(vek_getEnvironmentVariable(variable, value), 1);
    EXPECT_STREQ(value.getData(), "first value");
    EXPECT_EQ(vek_setEnvironmentVariable(variable, vek::String("second"), 1), 1);
    ASSERT_EQ(vek_getEnvironmentVariable(variable, value), 1);
    EXPECT_STREQ(value.getData(), "second");
    // An empty value is a set variable.
    EXPECT_EQ(vek_setEnvironmentVariable(variable, vek::String(), 1), 1);
    ASSERT_EQ(vek_getEnvironmentVariable(variable, value), 1);
    EXPECT_STREQ(value.getData(), "");
}

TEST_F(Environment, ReadingNumbers)
{
    vek::String variable = name("NUMBER");
    struct Case {
        const char* m_text;
        uint32_t m_value32;
        uint64_t m_value64;
        double m_valueDouble;
    };
    // The integer forms stop at the first character that is not a digit, so "1.5e2" reads as 1,
    // while the double form takes the exponent and gives 150. 5000000000 - 4294967296 = 705032704
    // is the 32-bit result, and 2^64 - 1 likewise keeps its low half, 4294967295.
    const Case cases[] = {
        {"42", 42u, 42u, 42.0},
        {"4294967295", 4294967295u, 4294967295u, 4294967295.0},
        // 5000000000 keeps its low 32 bits in the 32-bit form.
        {"5000000000", 705032704u, 5000000000u, 5000000000.0},
        {"18446744073709551615", 4294967295u, 18446744073709551615u, 18446744073709551615.0},
        {"2.75", 2u, 2u, 2.75},
        {"1.5e2", 1u, 1u, 150.0},
        {"12abc", 12u, 12u, 12.0},
        {"not a number", 0u, 0u, 0.0},
        {"", 0u, 0u, 0.0},
    };
    for (const Case& test : cases) {
        ASSERT_EQ(setenv(variable.getData(), test.m_text, 1), 0);
        // The start value 99 matches no expected result, so text without a number must really
        // store 0 and still return 1. That differs from an unset variable, which leaves the output
        // as it was.
        uint32_t value32 = 99;
        uint64_t value64 = 99;
        float valueFloat = 99;
        double valueDouble = 99;
        EXPECT_EQ(vek_getEnvironmentVariable(variable, value32), 1) << test.m_text;
        EXPECT_EQ(vek_getEnvironmentVariable(variable, value64), 1) << test.m_text;
        EXPECT_EQ(vek_getEnvironmentVariable(variable, valueFloat), 1) << test.m_text;
        EXPECT_EQ(vek_getEnvironmentVariable(variable, valueDouble), 1) << test.m_text;
        EXPECT_EQ(value32, test.m_value32) << test.m_text;
        EXPECT_EQ(value64, test.m_value64) << test.m_text;
        EXPECT_DOUBLE_EQ(valueDouble, test.m_valueDouble) << test.m_text;
        EXPECT_FLOAT_EQ(valueFloat, static_cast<float>(test.m_valueDouble)) << test.m_text;
    }
}

TEST_F(Environment, WritingNumbers)
{
    using Setter = std::function<bool_t(const vek::String&, bool_t)>;
    struct Case {
        Setter m_set;
        const char* m_text;
    };
    // The type of the literal selects the overload: 4294967295u is the 32-bit form, ~uint64_t(0)
    // the 64-bit one, 0.25f float and -1234.5 double. Fractions are written without padding zeros,
    // so 3.0 becomes "3".
    const Case cases[] = {
        {[](const vek::String& p_name, bool_t p_over) { return vek_setEnvironmentVariable(p_name, 4294967295u, p_over); },
         "4294967295"},
        {[](const vek::String& p_name, bool_t p_over) { return vek_setEnvironmentVariable(p_name, ~uint64_t(0), p_over); },
         "18446744073709551615"},
        {[](const vek::String& p_name, bool_t p_over) { return vek_setEnvironmentVariable(p_name, 0.25f, p_over); },
         "0.25"},
        {[](const vek::String& p_name, bool_t p_over) { return vek_setEnvironmentVariable(p_name, -1234.5, p_over); },
         "-1234.5"},
        {[](const vek::String& p_name, bool_t p_over) { return vek_setEnvironmentVariable(p_name, 3.0, p_over); }, "3"},
    };
    int index = 0;
    for (const Case& test : cases) {
        // A fresh name per case makes the first write meet an unset variable, so it must store the
        // text even with overwrite 0.
        vek::String variable = name(std::to_string(index++).c_str());
        EXPECT_EQ(test.m_set(variable, 0), 1) << test.m_text;
        EXPECT_STREQ(std::getenv(variable.getData()), test.m_text);
        // Kept without overwrite, replaced with it.
        ASSERT_EQ(setenv(variable.getData(), "old", 1), 0);
        EXPECT_EQ(test.m_set(variable, 0), 1) << test.m_text;
        EXPECT_STREQ(std::getenv(variable.getData()), "old");
        EXPECT_EQ(test.m_set(variable, 1), 1) << test.m_text;
        EXPECT_STREQ(std::getenv(variable.getData()), test.m_text);
    }
    // What is written reads back.
    vek::String variable = name("BACK");
    double value = 0;
    // 6.125 is exact in binary, so the round trip through text has no rounding of its own to
    // excuse a difference.
    ASSERT_EQ(vek_setEnvironmentVariable(variable, 6.125, 1), 1);
    ASSERT_EQ(vek_getEnvironmentVariable(variable, value), 1);
    EXPECT_DOUBLE_EQ(value, 6.125);
}

TEST_F(Environment, RefusedNamesAndValues)
{
    vek::String variable = name("CUT");
    const std::string cutName = variable.getData();
    // '=' ends the name in an environment entry, so a name cannot contain it. The last name is the
    // valid one followed by five more bytes, a NUL and "TAIL"; the explicit length keeps them in
    // the string.
    const vek::String names[] = {
        vek::String("VEK=BAD"),
        vek::String(),
        // Cut at the NUL byte this would set another variable.
        vek::String((cutName + std::string("\0TAIL", 5)).c_str(), cutName.size() + 5),
    };
    for (const vek::String& bad : names) {
        EXPECT_EQ(vek_setEnvironmentVariable(bad, vek::String("x"), 1), 0);
        EXPECT_EQ(vek_setEnvironmentVariable(bad, 1u, 1), 0);
        EXPECT_EQ(vek_setEnvironmentVariable(bad, 2.0, 1), 0);
    }
    // Had one of the writes above cut the name at the NUL, this variable would now exist.
    EXPECT_EQ(std::getenv(cutName.c_str()), nullptr);
    // Length 9 covers "ok", the NUL and "hidden". The value must be refused as a whole, not stored
    // as "ok".
    EXPECT_EQ(vek_setEnvironmentVariable(variable, vek::String("ok\0hidden", 9), 1), 0);
    EXPECT_EQ(std::getenv(cutName.c_str()), nullptr);

    // Reading under a name holding a NUL byte finds nothing.
    ASSERT_EQ(setenv(cutName.c_str(), "set", 1), 0);
    vek::String value("kept");
    EXPECT_EQ(vek_getEnvironmentVariable(names[2], value), 0);
    EXPECT_STREQ(value.getData(), "kept");
}

}  // namespace

}  // namespace test_environment
