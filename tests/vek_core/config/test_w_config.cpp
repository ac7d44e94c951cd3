// The configuration parser and settings handler wrappers over the core
// classes: the same calls give the same sections and settings, and the
// steps reach the class's own part.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "vek_common/config/vek_w_config_parser.h"
#include "vek_common/config/vek_w_settings_handler.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/parsing/vek_w_text_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_config_pair.h"
#include "vek_core/config/vek_config_parser.h"
#include "vek_core/config/vek_config_section.h"
#include "vek_core/config/vek_settings_handler.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_temporary_trees.h"

namespace test_w_config {

using namespace vek;
using namespace vek_test;

namespace {

const char kConfiguration[] =
    "# settings\n[video]\nwidth = 800\ntitle = \"My Window\"\n[audio]\nvolume = 0.5 muted = 1\n[video]\nx = y";

void setText(IReader* p_reader, const std::string& p_text)
{
    Array<unsigned char>* input = new Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    p_reader->setData(input);
    input->release();
}

// [name] key=value(n for a number) ...
std::string sectionsOf(const List<ConfigSection*>& p_sections)
{
    std::string out;
    for (auto it = p_sections.begin(); it != p_sections.end(); ++it) {
        out += "[" + std::string((*it)->getName().getData()) + "]";
        for (auto pair = (*it)->getPairs().begin(); pair != (*it)->getPairs().end(); ++pair) {
            out += " " + std::string((*pair)->getKey().getData()) + "=" + (*pair)->getValue().getData() +
                   ((*pair)->isNumber() ? "n" : "");
        }
        out += " ";
    }
    return out;
}

std::string parseThrough(IConfigParser* p_parser, const std::string& p_text)
{
    setText(p_parser, p_text);
    std::string out = std::to_string(p_parser->initialize());
    out += std::to_string(p_parser->parse()) + " ";
    out += std::to_string(p_parser->getTokens().getSize()) + " ";
    return out + sectionsOf(p_parser->getSections());
}

const String kNone("");

// Settings of several kinds filled from a configuration file and the
// command line, as text.
std::string settleThrough(ISettingsHandler* p_handler, const String& p_file)
{
    bool_t flag = 0;
    int8_t small = 0;
    uint16_t port = 0;
    float ratio = 0;
    double scale = 0;
    String name;
    p_handler->addSetting(&flag, bool_t(0), kNone, kNone, kNone, String("muted"), String("audio"), String("-m"),
                          String("-M"), kNone, kNone, String("mute"), String("unmute"));
    p_handler->addSetting(&small, int8_t(3), int8_t(-10), int8_t(10), kNone, kNone, kNone, String("small"),
                          String("video"), kNone, kNone, kNone);
    p_handler->addSetting(&port, uint16_t(80), uint16_t(1), uint16_t(9000), kNone, kNone, kNone, String("port"),
                          String("net"), String("--port"), kNone, String("port number"));
    p_handler->addSetting(&ratio, 1.0f, 0.0f, 2.0f, kNone, kNone, kNone, String("volume"), String("audio"), kNone,
                          kNone, kNone);
    p_handler->addSetting(&scale, 2.0, 1.0, 4.0, kNone, kNone, kNone, String("scale"), String("video"), kNone,
                          kNone, kNone);
    p_handler->addSetting(&name, String("none"), kNone, kNone, kNone, String("title"), String("video"),
                          String("--name"), kNone, kNone);
    std::string out = std::to_string(p_handler->transfer(0, p_file, 0, kNone)) + " ";
    Array<String> arguments;
    arguments.pushBack(String("--port"));
    arguments.pushBack(String("8080"));
    arguments.pushBack(String("-M"));
    for (size_t index = 0; index < arguments.getSize(); ++index) {
        out += std::to_string(p_handler->selectCommandLineArgument(arguments.getData()[index], index, arguments));
    }
    return out + " " + std::to_string(flag) + " " + std::to_string(small) + " " + std::to_string(port) + " " +
           std::to_string(ratio) + " " + std::to_string(scale) + " " + name.getData();
}

}  // namespace

class ConfigWrapperTest : public testing::Test {
protected:
    CoreSetup m_setup{true};
};

TEST_F(ConfigWrapperTest, WrappedAndBareConfigParsersReadTheSameSections)
{
    ConfigParser* bare = new ConfigParser();
    WConfigParser wrapper;
    wrapper.initObjectInterface();
    const std::string expected = parseThrough(bare, kConfiguration);
    EXPECT_NE(expected.find("[video] width=800n title=My Window [audio] volume=0.5n muted=1n [video] x=y"),
              std::string::npos)
        << expected;
    EXPECT_EQ(parseThrough(&wrapper, kConfiguration), expected);
    bare->release();
}

// parse, initialize and deinitialize through the text parser's and the
// reader's levels of the wrapper: all reach the one implementation.
TEST_F(ConfigWrapperTest, EveryLevelOfTheWrapperReachesOneImplementation)
{
    WConfigParser wrapper;
    wrapper.initObjectInterface();
    ConfigParser* implementation = dynamic_cast<ConfigParser*>(wrapper.m_interfaceObject);
    ASSERT_NE(implementation, nullptr);
    WTextParser& textLevel = wrapper;
    ITextParser* textParser = &wrapper;
    IReader* reader = &wrapper;
    EXPECT_EQ(wrapper.m_interfaceTextParser, static_cast<ITextParser*>(implementation));
    EXPECT_EQ(wrapper.m_interfaceReader, static_cast<IReader*>(implementation));

    setText(reader, kConfiguration);
    EXPECT_EQ(implementation->getData(), reader->getData());
    EXPECT_TRUE(textLevel.initialize());
    EXPECT_EQ(implementation->isInitialized(), 1);
    // The parser's own lexer, made by initialize, is kept by the implementation.
    EXPECT_NE(implementation->getLexer(0), nullptr);
    EXPECT_EQ(textParser->getLexer(0), implementation->getLexer(0));
    EXPECT_TRUE(textParser->parse());
    EXPECT_EQ(implementation->getSections().getSize(), 3u);
    EXPECT_EQ(&wrapper.getSections(), &implementation->getSections());
    EXPECT_TRUE(textLevel.deinitialize());
    EXPECT_EQ(implementation->isInitialized(), 0);
    EXPECT_FALSE(wrapper.deinitialize());
    EXPECT_EQ(wrapper.getConfigParserReserved(), implementation->getConfigParserReserved());
    EXPECT_EQ(wrapper.getTextParserReserved(), implementation->getTextParserReserved());
    EXPECT_NE(static_cast<void*>(wrapper.getConfigParserReserved()),
              static_cast<void*>(wrapper.getTextParserReserved()));
}

// The configuration parser's steps: release lets the sections go; the
// tokens of the text parser's part stay.
TEST_F(ConfigWrapperTest, StepsReachTheConfigParsersPart)
{
    WConfigParser wrapper;
    wrapper.initObjectInterface();
    parseThrough(&wrapper, kConfiguration);
    const uint64_t tokens = wrapper.getTokens().getSize();
    ASSERT_FALSE(wrapper.getSections().isEmpty());
    wrapper.release_Backwards();
    wrapper.init_Backwards();
    EXPECT_TRUE(wrapper.getSections().isEmpty());
    EXPECT_EQ(wrapper.isInitialized(), 1);
    EXPECT_EQ(wrapper.getTokens().getSize(), tokens);

    // The copy takes the text parser part of the given implementation.
    ConfigParser* source = new ConfigParser();
    parseThrough(source, "[a]\nb = c");
    wrapper.copy_Backwards(source);
    EXPECT_EQ(wrapper.getLexer(0), source->getLexer(0));
    EXPECT_EQ(wrapper.getData(), source->getData());
    EXPECT_TRUE(wrapper.getSections().isEmpty());
    source->release();
}

TEST_F(ConfigWrapperTest, WrappedAndBareSettingsHandlersSettleTheSameValues)
{
    const vek_test::TemporaryDirectory folder("vek_w_config");
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("settings.conf");
    std::ofstream(path, std::ios::binary) << "[audio]\nvolume = 3\nmuted = 1\n[video]\nsmall = 12\nscale = 3\n"
                                             "title = \"Window\"\n[net]\nport = 99999\n";
    const String file(path.c_str());

    SettingsHandler* bare = new SettingsHandler();
    WSettingsHandler wrapper;
    wrapper.initObjectInterface();
    const std::string expected = settleThrough(bare, file);
    EXPECT_EQ(expected, "1 11 0 10 8080 2.000000 3.000000 Window");
    EXPECT_EQ(settleThrough(&wrapper, file), expected);
    bare->release();

    // Release lets the settings go: the arguments name none of them.
    wrapper.release_Backwards();
    wrapper.init_Backwards();
    Array<String> arguments;
    arguments.pushBack(String("--port"));
    arguments.pushBack(String("1"));
    size_t index = 0;
    EXPECT_FALSE(wrapper.selectCommandLineArgument(arguments.getData()[0], index, arguments));
    EXPECT_EQ(index, 0u);
}

}  // namespace test_w_config
