/*
 * Binds local variables to a SettingsHandler and checks what each holds after the sources have
 * been applied. A transfer starts from the defaults, then reads the first file, the environment if
 * asked to, and the second file, so a later source wins. Command line arguments are applied
 * separately, one call for each option, with an index that the handler moves past a consumed
 * value. The fixture supplies the core with its log and a temporary directory for the files. The
 * remaining tests cover the help listing, text converters, copies, the single setting record and
 * the asserts that end the process.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cfloat>
#include <cstdint>
#include <fstream>
#include <string>

#include "vek_common/config/vek_i_settings_handler.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_setting_value.h"
#include "vek_core/config/vek_settings_handler.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_temporary_trees.h"

namespace test_settings_handler {

using namespace vek;
using namespace vek_test;

namespace {

// Fills the places of addSetting and transfer that a test leaves unused, such as a file, an
// environment name, an option name or a help text.
const String kNone("");

}  // namespace

class SettingsHandlerTest : public testing::Test {
protected:
    SettingsHandlerTest() : m_setup(true)
    {
        m_directory = m_folder.path();
    }
    ~SettingsHandlerTest() override
    {
        // This body runs before m_folder is destroyed, so the files written by the test are
        // already gone when the directory object ends.
        for (const std::string& file : m_files) {
            unlink(file.c_str());
        }
    }

    // A configuration file with the text; returns its path.
    String writeConf(const std::string& p_name, const std::string& p_text)
    {
        std::string path = m_directory + "/" + p_name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps line ends and broken UTF-8 bytes as
        // given.
        std::ofstream(path, std::ios::binary) << p_text;
        m_files.push_back(path);
        return String(path.c_str());
    }

    // Looks through the log from the start of the test. A check that something was not logged
    // therefore covers every step before it.
    bool logged(const std::string& p_text) const { return m_setup.logText().find(p_text) != std::string::npos; }

    // A number setting read from "[s]" under p_key.
    template <typename T>
    void addNumber(SettingsHandler& p_handler, T* p_variable, T p_default, T p_minimum, T p_maximum,
                   const char* p_key, const char* p_environment = "", const char* p_argument = "")
    {
        // Callers name T explicitly, because a literal such as 80 would be deduced as int and
        // clash with a uint16_t variable. An empty key, environment name or argument keeps the
        // setting out of that source.
        p_handler.addSetting(p_variable, p_default, p_minimum, p_maximum, kNone, kNone, String(p_environment),
                             String(p_key), String("s"), String(p_argument), kNone, kNone);
    }

    // Declared first, so the core is set up before the other members exist and is taken down after
    // them.
    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_settings_test"};
    std::string m_directory;
    std::vector<std::string> m_files;
};

namespace {

// Index 0 is the first option here; there is no program name in front as there would be in argv.
Array<String> argumentsOf(std::initializer_list<const char*> p_arguments)
{
    Array<String> arguments;
    for (const char* argument : p_arguments) {
        arguments.pushBack(String(argument));
    }
    return arguments;
}

// What the converter last saw. These are globals because the converter is a plain function pointer
// and has no way to reach the fixture, so a test that counts conversions must reset the counter
// first.
std::string s_converted;
void* s_convertedVariable = nullptr;
int s_conversions = 0;

bool_t recordConversion(String& p_text, void* p_variable, bool_t p_toValue)
{
    s_converted = p_text.getData();
    s_convertedVariable = p_variable;
    // A conversion from text to variable adds 1 and one in the other direction adds 100, so a
    // small total also shows that the other direction was not used.
    s_conversions += p_toValue ? 1 : 100;
    return 1;
}

}  // namespace

TEST_F(SettingsHandlerTest, NumbersAreKeptWithinTheirLimits)
{
    SettingsHandler handler;
    // The variables start at values the test does not expect at the end, so a setting that was
    // never written would show.
    int32_t low = -1;
    int32_t high = -1;
    int32_t zeroLimits = -1;
    int32_t inverted = -1;
    double ratio = 0;
    float scale = 0;
    uint16_t port = 0;
    addNumber<int32_t>(handler, &low, 5, 1, 10, "low");
    addNumber<int32_t>(handler, &high, 5, 1, 10, "high");
    // A minimum and maximum of 0 are real limits, not a sign for "no limit": the 7 from the file
    // becomes 0.
    addNumber<int32_t>(handler, &zeroLimits, 0, 0, 0, "zero");
    // With the minimum above the maximum, the 5 from the file is below 8 and is raised to 8. The
    // maximum of 2 does not pull it down again, so the minimum wins.
    addNumber<int32_t>(handler, &inverted, 0, 8, 2, "inverted");
    addNumber<double>(handler, &ratio, 0.5, 0.0, 1.0, "ratio");
    addNumber<float>(handler, &scale, 1.0f, -2.0f, 2.0f, "scale");
    addNumber<uint16_t>(handler, &port, 80, 1, 65535, "port");
    String conf = writeConf("limits.conf",
                            "[s]\nlow = 0\nhigh = 99\nzero = 7\ninverted = 5\nratio = 1.5e0\nscale = .25\nport = 8080\n");
    EXPECT_TRUE(handler.transfer(0, conf, 0, kNone));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 10);
    EXPECT_EQ(zeroLimits, 0);
    EXPECT_EQ(inverted, 8);
    // 1.5e0 is read with its exponent as 1.5 and then cut to the maximum of 1. The ".25" below it
    // needs no digit before the point.
    EXPECT_DOUBLE_EQ(ratio, 1.0);
    EXPECT_FLOAT_EQ(scale, 0.25f);
    EXPECT_EQ(port, 8080);
}

// A number outside the setting's type is not wrapped: it is logged and the
// type's nearest bound is used, then the limits apply.
TEST_F(SettingsHandlerTest, NumbersOutsideTheTypeAreReportedNotWrapped)
{
    SettingsHandler handler;
    int8_t small = 0;
    uint8_t unsignedSmall = 9;
    int64_t big = 0;
    uint64_t huge = 0;
    float single = 0;
    int16_t negative = 0;
    addNumber<int8_t>(handler, &small, 0, INT8_MIN, INT8_MAX, "small");
    // Two steps show here: 300 first becomes 255, the largest uint8_t, and the setting's maximum
    // then lowers it to 200.
    addNumber<uint8_t>(handler, &unsignedSmall, 9, 0, 200, "unsignedSmall");
    addNumber<int64_t>(handler, &big, 0, INT64_MIN, INT64_MAX, "big");
    // 18446744073709551615 is exactly the largest uint64_t, so it has to pass unchanged and
    // without a message.
    addNumber<uint64_t>(handler, &huge, 0, 0, UINT64_MAX, "huge");
    addNumber<float>(handler, &single, 0, -FLT_MAX, FLT_MAX, "single");
    addNumber<int16_t>(handler, &negative, 0, INT16_MIN, INT16_MAX, "negative");
    String conf = writeConf("range.conf",
                            "[s]\nsmall = 300\nunsignedSmall = 300\nbig = 99999999999999999999\n"
                            "huge = 18446744073709551615\nsingle = 1e300\nnegative = 40000\n");
    handler.transfer(0, conf, 0, kNone);
    EXPECT_EQ(small, INT8_MAX);
    EXPECT_EQ(unsignedSmall, 200);
    EXPECT_EQ(big, INT64_MAX);
    EXPECT_EQ(huge, UINT64_MAX);
    EXPECT_EQ(single, FLT_MAX);
    EXPECT_EQ(negative, INT16_MAX);
    EXPECT_TRUE(logged("Value 300 is out of the range of int8, 127 used instead"));
    // The message names the bound of the type, 255, although the variable ends up with the
    // setting's limit of 200.
    EXPECT_TRUE(logged("Value 300 is out of the range of uint8, 255 used instead"));
    EXPECT_TRUE(logged("Value 99999999999999999999 is out of the range of int64"));
    EXPECT_TRUE(logged("Value 1e300 is out of the range of float"));
    EXPECT_TRUE(logged("Value 40000 is out of the range of int16, 32767 used instead"));
    // Shows that the largest value was accepted as it is, not reached by clamping.
    EXPECT_FALSE(logged("of uint64"));

    // On the command line too; a negative value for an unsigned setting
    // gives 0.
    Array<String> arguments = argumentsOf({"--u8", "-5", "--i16", "-32768", "--i16", "-32769"});
    SettingsHandler commandLine;
    addNumber<uint8_t>(commandLine, &unsignedSmall, 9, 0, 200, "", "", "--u8");
    addNumber<int16_t>(commandLine, &negative, 0, INT16_MIN, INT16_MAX, "", "", "--i16");
    // The handler moves the index onto the value it used, and the loop's increment then steps to
    // the next option. Six arguments thus take three calls, which end at indexes 1, 3 and 5.
    for (size_t index = 0; index < arguments.getSize(); ++index) {
        EXPECT_TRUE(commandLine.selectCommandLineArgument(arguments.getData()[index], index, arguments));
        // Index 3 is the end of the second call. The smallest int16_t has to be checked here,
        // because the third call clamps -32769 to the same number and would hide a wrong result.
        if (index == 3) {
            EXPECT_EQ(negative, INT16_MIN);
            EXPECT_FALSE(logged("Value -32768"));
        }
    }
    EXPECT_EQ(unsignedSmall, 0);
    EXPECT_EQ(negative, INT16_MIN);
    EXPECT_TRUE(logged("Value -5 is out of the range of uint8, 0 used instead"));
    EXPECT_TRUE(logged("Value -32769 is out of the range of int16, -32768 used instead"));
}

TEST_F(SettingsHandlerTest, FilesFillNumbersFromNumbersAndTextsFromTexts)
{
    SettingsHandler handler;
    // Each start value differs from what the file should give. The bool word is the exception: it
    // starts at its default, which has to survive.
    bool_t one = 0;
    bool_t zero = 1;
    bool_t two = 1;
    bool_t word = 1;
    String fromNumber;
    String fromWord;
    String fromQuote;
    int32_t fromText = 0;
    int32_t twice = 0;
    int32_t noSection = 0;
    int32_t noKey = 0;
    // These two wrappers fix the section to "s" and leave the other sources unused, so a setting
    // differs just by variable, default and key.
    auto addBool = [&](bool_t* p_variable, bool_t p_default, const char* p_key) {
        handler.addSetting(p_variable, p_default, kNone, kNone, kNone, String(p_key), String("s"), kNone, kNone,
                           kNone, kNone, kNone, kNone);
    };
    auto addText = [&](String* p_variable, const char* p_key) {
        handler.addSetting(p_variable, String("default"), kNone, kNone, kNone, String(p_key), String("s"), kNone,
                           kNone, kNone);
    };
    addBool(&one, 0, "one");
    addBool(&zero, 1, "zero");
    addBool(&two, 1, "two");
    addBool(&word, 1, "word");
    addText(&fromNumber, "number");
    addText(&fromWord, "word");
    addText(&fromQuote, "quote");
    addNumber<int32_t>(handler, &fromText, 3, -100, 100, "minus");
    addNumber<int32_t>(handler, &twice, 3, -100, 100, "twice");
    // This one has a key but no section and the next a section but no key. Neither can be matched
    // to a pair, so both keep their defaults although the file contains "one".
    handler.addSetting(&noSection, 4, 0, 100, kNone, kNone, kNone, String("one"), kNone, kNone, kNone, kNone);
    handler.addSetting(&noKey, 5, 0, 100, kNone, kNone, kNone, kNone, String("s"), kNone, kNone, kNone);
    // The key word appears twice and is bound to both a bool and a text. The key twice appears in
    // two sections of the same name.
    String conf = writeConf("kinds.conf",
                            "[s]\none = 1\nzero = 0\ntwo = 2\nword = on\nnumber = 42\nword = true\n"
                            "quote = \"two words\"\nminus = -5\ntwice = 7\n[s]\ntwice = 8\n");
    handler.transfer(0, conf, 0, kNone);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(zero, 0);
    // A bool is set by the number 1 alone: 2 gives 0, not true.
    EXPECT_EQ(two, 0);
    // The text "on" is no number, so the bool ignores it and keeps its default of 1.
    EXPECT_EQ(word, 1);
    // The kinds do not mix in this direction either: 42 is a number, so the text setting keeps its
    // default.
    EXPECT_STREQ(fromNumber.getData(), "default");
    // The first pair of a section and key wins.
    EXPECT_STREQ(fromWord.getData(), "on");
    EXPECT_STREQ(fromQuote.getData(), "two words");
    // A signed number is a word in the file, so a number setting ignores it.
    EXPECT_EQ(fromText, 3);
    EXPECT_EQ(twice, 7);
    EXPECT_EQ(noSection, 4);
    EXPECT_EQ(noKey, 5);
}

TEST_F(SettingsHandlerTest, SourcesApplyInOrder)
{
    SettingsHandler handler;
    int32_t value = 0;
    int32_t environmentOnly = 0;
    bool_t flag = 0;
    // This setting is fed by the files and the environment, the next one by the environment alone,
    // which lets the test tell the sources apart.
    addNumber<int32_t>(handler, &value, 1, 0, 1000, "value", "VEK_TEST_SETTINGS_VALUE");
    addNumber<int32_t>(handler, &environmentOnly, 1, 0, 1000, "", "VEK_TEST_SETTINGS_ONLY");
    handler.addSetting(&flag, 0, kNone, kNone, String("VEK_TEST_SETTINGS_FLAG"), kNone, kNone, kNone, kNone, kNone,
                       kNone, kNone, kNone);
    String first = writeConf("first.conf", "[s]\nvalue = 10");
    String second = writeConf("second.conf", "[s]\nvalue = 30");
    setenv("VEK_TEST_SETTINGS_VALUE", "20", 1);
    // The environment is read more loosely than a file: leading blanks and a plus sign are
    // accepted and reading stops at the first letter, which gives 15.
    setenv("VEK_TEST_SETTINGS_ONLY", "  +15xyz", 1);
    setenv("VEK_TEST_SETTINGS_FLAG", "1", 1);

    // The environment variables are already set, but with the third argument 0 they are not read,
    // so environmentOnly has its default of 1.
    handler.transfer(0, first, 0, kNone);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(environmentOnly, 1);
    // The environment comes after the first file, so 20 replaces the 10 just read from it.
    handler.transfer(0, first, 1, kNone);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(environmentOnly, 15);
    EXPECT_EQ(flag, 1);
    // The second file comes after the environment, so its 30 replaces the 20.
    handler.transfer(0, first, 1, second);
    EXPECT_EQ(value, 30);
    // Nothing but the defaults.
    handler.transfer(1, kNone, 0, kNone);
    // The 30 from the previous transfer does not linger, because each transfer begins by writing
    // the defaults again.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(flag, 0);

    // None of these texts counts as 1. The last is 2 to the power of 32 plus 1, which would turn
    // into 1 if it were cut to 32 bits.
    for (const char* text : {"0", "2", "yes", "4294967297"}) {
        setenv("VEK_TEST_SETTINGS_FLAG", text, 1);
        // Set by hand before each round, so the 0 that is expected must have been written by the
        // transfer.
        flag = 1;
        handler.transfer(0, kNone, 1, kNone);
        EXPECT_EQ(flag, 0) << text;
    }
    // The environment belongs to the whole process, so the variables are removed again to keep
    // them from later tests.
    unsetenv("VEK_TEST_SETTINGS_VALUE");
    unsetenv("VEK_TEST_SETTINGS_ONLY");
    unsetenv("VEK_TEST_SETTINGS_FLAG");
}

TEST_F(SettingsHandlerTest, UnreadableFilesChangeNothing)
{
    SettingsHandler handler;
    int32_t value = 0;
    addNumber<int32_t>(handler, &value, 1, 0, 100, "value");
    // The path is given with a backslash and the message below shows it with a slash, so the
    // separator is converted before the file is opened.
    EXPECT_FALSE(handler.transferFromConf(String((m_directory + "\\missing.conf").c_str())));
    EXPECT_TRUE(logged("Unable to open conf file " + m_directory + "/missing.conf for reading"));
    EXPECT_TRUE(logged("DEBUG core"));
    // transferFromConf does not apply defaults by itself. The variable keeps its own 0 and does
    // not become 1, unlike with transfer.
    EXPECT_EQ(value, 0);
    String empty = writeConf("empty.conf", "");
    // An empty file can be read and so counts as success, though it sets nothing.
    EXPECT_TRUE(handler.transferFromConf(empty));
    EXPECT_EQ(value, 0);
    // Broken UTF-8 ends the file early; what came before stands.
    String broken = writeConf("broken.conf", "[s]\nvalue = 42\n\xFF value = 9");
    EXPECT_TRUE(handler.transferFromConf(broken));
    EXPECT_EQ(value, 42);
}

TEST_F(SettingsHandlerTest, CommandLineArguments)
{
    SettingsHandler handler;
    int32_t width = 0;
    int32_t shadowed = 0;
    bool_t verbose = 0;
    String name;
    addNumber<int32_t>(handler, &width, 640, 1, 4000, "", "", "--width");
    // Two settings share a name. The search ends at the one added first, so this variable must
    // stay at 0 throughout.
    addNumber<int32_t>(handler, &shadowed, 0, 0, 4000, "", "", "--width");
    // A bool has two names that set it to 1, "-v" and "--verbose", and two that set it to 0, "-q"
    // and "--quiet", each group with its own help text.
    handler.addSetting(&verbose, 0, kNone, kNone, kNone, kNone, kNone, String("-v"), String("-q"),
                       String("--verbose"), String("--quiet"), String("talk"), String("be quiet"));
    handler.addSetting(&name, String("x"), kNone, kNone, kNone, kNone, kNone, String("--name"), String("-n"),
                       kNone);
    // By index: 0 and 1 are "--width" with its value, 2 is "-v", 4 is "--width=5", 5 and 6 are
    // "-n" with its value, 7 is "--quiet" and 8 is a "--width" with nothing after it.
    Array<String> arguments = argumentsOf({"--width", "800", "-v", "--width", "--width=5", "-n", "Ann", "--quiet",
                                           "--width"});
    const String* argument = arguments.getData();
    size_t index = 0;
    EXPECT_TRUE(handler.selectCommandLineArgument(argument[index], index, arguments));
    // The index now stands on the value "800", not past it, so a caller's loop has to advance it
    // by one.
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(shadowed, 0);
    index = 2;
    // A bool name takes no value: the next argument is looked up on its own.
    EXPECT_TRUE(handler.selectCommandLineArgument(argument[index], index, arguments));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(verbose, 1);
    index = 4;
    // Names are matched as a whole and not split at "=". An unknown argument leaves both the index
    // and the variables alone.
    EXPECT_FALSE(handler.selectCommandLineArgument(argument[index], index, arguments));
    EXPECT_EQ(index, 4u);
    index = 5;
    EXPECT_TRUE(handler.selectCommandLineArgument(argument[index], index, arguments));
    // The second name of a text setting works like the first and takes the next argument as the
    // value.
    EXPECT_STREQ(name.getData(), "Ann");
    index = 7;
    EXPECT_TRUE(handler.selectCommandLineArgument(argument[index], index, arguments));
    EXPECT_EQ(verbose, 0);
    // A value name as the last argument: false, the index past the end.
    index = 8;
    EXPECT_FALSE(handler.selectCommandLineArgument(argument[index], index, arguments));
    EXPECT_EQ(index, 9u);
    // With no value to read, the width keeps the 800 from the first call.
    EXPECT_EQ(width, 800);
}

TEST_F(SettingsHandlerTest, HelpListing)
{
    SettingsHandler handler;
    int32_t first = 0;
    int32_t second = 0;
    bool_t flag = 0;
    bool_t negativeOnly = 0;
    String text;
    int32_t hidden = 0;
    // The two names differ in length so that the padding shows: "a" is filled up to the three
    // characters of "abc".
    handler.addSetting(&first, 0, 0, 9, kNone, kNone, kNone, kNone, kNone, String("a"), kNone, String("first"));
    handler.addSetting(&second, 0, 0, 9, kNone, kNone, kNone, kNone, kNone, String("abc"), kNone, String("second"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(handler.printCommandLineArguments(0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a   number : first\nabc number : second\n");

    // A bool gets one line for the names that set it and one for those that clear it. "-f --flag"
    // is nine characters, so eleven blanks follow to reach the width of 20.
    handler.addSetting(&flag, 0, kNone, kNone, kNone, kNone, kNone, String("-f"), String("-F"), String("--flag"),
                       kNone, String("on"), String("off"));
    // Without any name the line is still printed, with an empty name column, because there is a
    // help text.
    handler.addSetting(&negativeOnly, 0, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                       String("never"));
    handler.addSetting(&text, String(""), kNone, kNone, kNone, kNone, kNone, String("-t"), kNone, String("name"));
    // Without a help text the setting is left out of the listing, yet its name of 20 characters
    // still sets the width of the name column.
    handler.addSetting(&hidden, 0, 0, 9, kNone, kNone, kNone, kNone, kNone, String("--a-long-hidden-name"), kNone,
                       kNone);
    // For bools the type column is blank but as wide as " number ", which keeps the colons in
    // line.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(handler.printCommandLineArguments(4));
    // The width is the longest name text, 20, also of a setting without help.
    std::string expected = std::string("a") + std::string(19, ' ') + " number : first\n" + "abc" +
                           std::string(17, ' ') + " number : second\n" + "-f --flag" + std::string(11, ' ') +
                           "        : on\n" + "-F" + std::string(18, ' ') + "        : off\n" +
                           std::string(20, ' ') + "        : never\n" + "-t" + std::string(18, ' ') +
                           " string : name\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST_F(SettingsHandlerTest, ConvertedTextGoesUpperCasedThroughTheConverter)
{
    SettingsHandler handler;
    int mode = 0;
    int unconverted = 0;
    // The handler does not interpret the text itself. It passes the upper-cased text and the
    // variable's address to the converter, which is why the variable can be of a type the handler
    // does not know.
    handler.addSetting(&mode, String("windowed"), kNone, kNone, kNone, String("mode"), String("s"),
                       String("--mode"), kNone, kNone, &recordConversion);
    handler.addSetting(&unconverted, String("x"), kNone, kNone, kNone, String("mode"), String("s"),
                       String("--other"), kNone, kNone, nullptr);
    // The counter is shared by the file, so it starts from 0 here for the totals checked below.
    s_conversions = 0;
    handler.transfer(0, kNone, 0, kNone);
    // The default takes the same path as other text: "windowed" reaches the converter as
    // "WINDOWED".
    EXPECT_EQ(s_converted, "WINDOWED");
    EXPECT_EQ(s_convertedVariable, &mode);
    EXPECT_EQ(s_conversions, 1);
    String conf = writeConf("mode.conf", "[s]\nmode = fullScreen\n");
    // This transfer converts twice, first the default and then the text from the file, so the last
    // text seen is the file's.
    handler.transfer(0, conf, 0, kNone);
    EXPECT_EQ(s_converted, "FULLSCREEN");
    Array<String> arguments = argumentsOf({"--mode", "Borderless", "--other", "y"});
    size_t index = 0;
    EXPECT_TRUE(handler.selectCommandLineArgument(arguments.getData()[0], index, arguments));
    EXPECT_EQ(s_converted, "BORDERLESS");
    // Without a converter the setting takes part in nothing.
    index = 2;
    EXPECT_FALSE(handler.selectCommandLineArgument(arguments.getData()[2], index, arguments));
    // One conversion from the first transfer, two from the second and one from the command line
    // make 4. The setting without a converter added none.
    EXPECT_EQ(s_conversions, 4);
}

TEST_F(SettingsHandlerTest, CreatedThroughTheCoreFactory)
{
    ISettingsHandler* handler = vek_createObject<ISettingsHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_STREQ(handler->getClassName().getData(), "SettingsHandler");
    EXPECT_TRUE(handler->findClassGUID(VEK_SETTINGS_HANDLER_CLASS_GUID));
    int32_t value = 0;
    handler->addSetting(&value, 7, 0, 9, kNone, kNone, kNone, kNone, kNone, String("-x"), kNone, kNone);
    // The clone is a handler without settings, so it is not bound to the variable of the original.
    IObject* cloned = handler->clone();
    ISettingsHandler* copy = dynamic_cast<ISettingsHandler*>(cloned);
    ASSERT_NE(copy, nullptr);
    // The copy has no settings: the defaults it restores are none.
    copy->transfer(0, kNone, 0, kNone);
    EXPECT_EQ(value, 0);
    // The original still has its setting after the clone was made and used, and so writes the
    // default of 7.
    handler->transfer(0, kNone, 0, kNone);
    EXPECT_EQ(value, 7);
    cloned->release();
    // clear drops the settings, so the transfer after it leaves the variable at the 0 set by hand.
    handler->clear();
    value = 0;
    handler->transfer(0, kNone, 0, kNone);
    EXPECT_EQ(value, 0);
    handler->release();
}

TEST(SettingValueTest, VariablesAndCopies)
{
    SettingValue* setting = new SettingValue();
    EXPECT_EQ(setting->getType(), VEK_VARIABLE_NONE);
    // Three distinct values, so that a setting without a variable can be seen to return null and
    // leave the default passed in as it was.
    int16_t defaultValue = 11;
    int16_t minimum = 12;
    int16_t maximum = 13;
    EXPECT_EQ(setting->getVariable(defaultValue, minimum, maximum), nullptr);
    EXPECT_EQ(defaultValue, 11);

    int16_t variable = 0;
    // The casts are needed because the literals are int, while the variable is an int16_t and the
    // types must agree.
    setting->setVariable(&variable, int16_t(-3), int16_t(-10), int16_t(10));
    setting->setConfKey("key");
    setting->setHelp("help");
    EXPECT_EQ(setting->getType(), VEK_VARIABLE_INT16);
    // Returns the bound variable and fills the three arguments with default, minimum and maximum.
    // Their type must be the one the variable was set with.
    EXPECT_EQ(setting->getVariable(defaultValue, minimum, maximum), &variable);
    EXPECT_EQ(defaultValue, -3);
    EXPECT_EQ(minimum, -10);
    EXPECT_EQ(maximum, 10);

    SettingValue* copy = setting->clone();
    // A clone loses its tie to the variable, so it cannot write to it, but keeps the key, the help
    // text and the default value.
    EXPECT_EQ(copy->getType(), VEK_VARIABLE_NONE);
    EXPECT_STREQ(copy->getConfKey().getData(), "key");
    EXPECT_STREQ(copy->getHelp().getData(), "help");
    EXPECT_EQ(copy->getDefaultValue<int16_t>(), -3);
    copy->release();

    String text;
    // Setting another variable replaces the earlier one together with its type. The same object
    // goes from int16 to string and then to converted text.
    setting->setVariable(&text, String("t"));
    EXPECT_EQ(setting->getType(), VEK_VARIABLE_STRING);
    String defaultText;
    EXPECT_EQ(setting->getVariable(defaultText), &text);
    EXPECT_STREQ(defaultText.getData(), "t");
    int target = 0;
    // With a converter the target is handed over and returned as a plain address, next to the
    // default text and the function.
    setting->setVariable(&target, String("c"), &recordConversion);
    SettingConverter converter = nullptr;
    EXPECT_EQ(setting->getVariable(defaultText, converter), &target);
    EXPECT_EQ(converter, &recordConversion);
    EXPECT_EQ(setting->getType(), VEK_SETTING_CONVERTED_TEXT);
    // clear removes both the variable and the texts, which leaves the setting as if newly made.
    setting->clear();
    EXPECT_EQ(setting->getType(), VEK_VARIABLE_NONE);
    EXPECT_TRUE(setting->getConfKey().isEmpty());
    EXPECT_STREQ(SettingValue::getClassNameStatic().getData(), "SettingValue");
    setting->release();
}

namespace {

// Puts a null straight into the list of settings to reach the assert in the loop over them.
class ExposedHandler : public SettingsHandler {
public:
    void pushNullSetting() { m_settings.pushBack(nullptr); }
};

}  // namespace

TEST(SettingsHandlerDeathTest, BrokenInvariantsEndTheProcess)
{
    // No source is named, yet the null entry is met, because applying the defaults already walks
    // the settings. As gtest reads stderr only, dup2 joins stdout to it.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ExposedHandler handler;
            handler.pushNullSetting();
            handler.transfer(0, kNone, 0, kNone);
        },
        testing::ExitedWithCode(1), "assert\\(\\*it != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SettingsHandler handler;
            handler.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    // Unlike the fixture's tests, this one has no CoreSetup. The file stream object is then null,
    // and the call ends at the assert instead of logging that the file cannot be opened.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SettingsHandler handler;
            handler.transferFromConf(String("x.conf"));
        },
        testing::ExitedWithCode(1), "assert\\(inputStreamFile != NULL\\)");
}

}  // namespace test_settings_handler
