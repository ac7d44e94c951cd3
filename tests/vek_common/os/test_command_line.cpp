/*
 * Passes argument arrays in char and UTF-16 form to vek_getCommandLineArguments and compares the
 * strings appended to the output array. The tests build their own argument storage, which has to
 * outlive the call because the arrays hold bare pointers into it. Null entries, a null array and
 * counts of zero or below are covered as well.
 */
#include "vek_common/os/vek_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_command_line {

namespace {

// Builds each string from pointer and length, so a wrong stored length shows up in the comparison
// instead of being hidden by a terminating null.
std::vector<std::string> texts(vek::Array<vek::String>& p_array)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < p_array.getSize(); ++i) {
        const vek::String& text = p_array.getData()[i];
        result.emplace_back(text.getData(), text.getLength());
    }
    return result;
}

}  // namespace

TEST(CommandLine, AppendsEachArgumentInOrder)
{
    std::string storage[] = {"game", "--opengl", "", "\xC3\xBC" "ber", std::string(200, 'p')};
    // Exactly sized and without the terminating null: nothing past p_count is read.
    std::vector<char*> arguments;
    for (std::string& argument : storage) {
        arguments.push_back(argument.data());
    }
    vek::Array<vek::String> output;
    // An entry present before the call must still be first afterwards: the function appends and
    // does not clear.
    output.pushBack(vek::String("kept"));
    vek_getCommandLineArguments(static_cast<int>(arguments.size()), arguments.data(), output);
    EXPECT_EQ(texts(output),
              (std::vector<std::string>{"kept", "game", "--opengl", "", "\xC3\xBC" "ber", std::string(200, 'p')}));
}

TEST(CommandLine, CountBelowTheArrayAndBadInput)
{
    char first[] = "first";
    char second[] = "second";
    char* arguments[] = {first, nullptr, second};
    struct Case {
        int count;
        char** arguments;
        std::vector<std::string> expected;
    };
    // Count 1 must stop before the null entry, count 3 must turn that entry into an empty string
    // and go on to "second".
    const Case cases[] = {
        {1, arguments, {"first"}},
        {3, arguments, {"first", "", "second"}},
        {0, arguments, {}},
        {-4, arguments, {}},
        {2, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        vek::Array<vek::String> output;
        vek_getCommandLineArguments(c.count, c.arguments, output);
        EXPECT_EQ(texts(output), c.expected);
    }
}

TEST(CommandLine, ManyArguments)
{
    std::vector<std::string> storage;
    std::vector<char*> arguments;
    for (int i = 0; i < 1000; ++i) {
        storage.push_back("arg" + std::to_string(i));
    }
    // Pointers are taken in a second loop because push_back may move the strings while storage
    // grows, and short strings keep their characters inside the moved object.
    for (std::string& argument : storage) {
        arguments.push_back(argument.data());
    }
    vek::Array<vek::String> output;
    vek_getCommandLineArguments(static_cast<int>(arguments.size()), arguments.data(), output);
    EXPECT_EQ(texts(output), storage);
}

TEST(CommandLine, Utf16ArgumentsBecomeUtf8)
{
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8. The
    // lone D800 becomes U+FFFD (EF BF BD), and the 'x' after it must not be swallowed as its
    // second half.
    std::vector<std::vector<uint16_t>> storage = {
        {'g', 'a', 'm', 'e', 0},
        {'h', 0x00E9, 0},
        {0xD83D, 0xDE00, 0},  // U+1F600 as a surrogate pair
        {0xD800, 'x', 0},     // lone high surrogate
        {0},
    };
    std::vector<uint16_t*> arguments;
    for (std::vector<uint16_t>& argument : storage) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    vek::Array<vek::String> output;
    vek_getCommandLineArguments(static_cast<int>(arguments.size()), arguments.data(), output);
    EXPECT_EQ(texts(output), (std::vector<std::string>{"game", "h\xC3\xA9", "\xF0\x9F\x98\x80", "\xEF\xBF\xBDx", "", ""}));

    vek::Array<vek::String> untouched;
    // The cast picks the UTF-16 overload, which a plain nullptr would leave ambiguous with the
    // char one.
    vek_getCommandLineArguments(3, static_cast<uint16_t**>(nullptr), untouched);
    vek_getCommandLineArguments(-1, arguments.data(), untouched);
    EXPECT_TRUE(untouched.isEmpty());
}

}  // namespace test_command_line
