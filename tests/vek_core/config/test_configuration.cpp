/*
 * Feeds configuration text to a ConfigParser and compares the sections and pairs it builds with
 * plain expected values. The text goes in as bytes through setText, then initialize and parse must
 * run in that order, and sectionsOf copies the result into SectionText and PairText values that
 * outlive the parser. The later tests check the parser's calling order, its copies and who holds a
 * reference to its sections, then the section and pair records by themselves. Log checks read the
 * text gathered by the fixture's CoreSetup, and the death tests expect broken preconditions to end
 * the process with code 1.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/config/vek_i_config_parser.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_config_pair.h"
#include "vek_core/config/vek_config_parser.h"
#include "vek_core/config/vek_config_section.h"
#include "vek_core/object/vek_method_info.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_configuration {

using namespace vek;
using namespace vek_test;

namespace {

// A pair copied out of the parser. The number flag is part of the value, since "-3" and "640" are
// both stored as strings but are classed differently.
struct PairText {
    std::string m_key;
    std::string m_value;
    bool m_number;

    // Needed by the vector comparison inside SectionText, which compares pairs one by one and in
    // order.
    bool operator==(const PairText& p_other) const
    {
        return m_key == p_other.m_key && m_value == p_other.m_value && m_number == p_other.m_number;
    }
};

// A section with its pairs in the order they were read. Two sections with the same name stay two
// entries.
struct SectionText {
    std::string m_name;
    std::vector<PairText> m_pairs;

    bool operator==(const SectionText& p_other) const
    {
        return m_name == p_other.m_name && m_pairs == p_other.m_pairs;
    }
};

// Lets gtest print a section when a comparison fails. It has to be in the namespace of
// SectionText, because gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& p_stream, const SectionText& p_section)
{
    p_stream << "[" << p_section.m_name << "]";
    for (const PairText& pair : p_section.m_pairs) {
        p_stream << " (\"" << pair.m_key << "\", \"" << pair.m_value << "\", " << (pair.m_number ? "number" : "text")
                 << ")";
    }
    return p_stream;
}

void setText(ConfigParser& p_parser, const std::string& p_text)
{
    Array<unsigned char>* input = new Array<unsigned char>();
    // The length is passed along, so the parser gets exactly the bytes of the string and no
    // terminating zero.
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    p_parser.setData(input);
    // Gives up the creator's reference once the parser has the array, which leaves the parser as
    // its owner.
    input->release();
}

// Copies names, keys and values into std::string, so the result holds no pointer into the parser's
// sections. parseText depends on this, as its parser is gone when the caller compares.
std::vector<SectionText> sectionsOf(const List<ConfigSection*>& p_sections)
{
    std::vector<SectionText> result;
    for (auto it = p_sections.begin(); it != p_sections.end(); ++it) {
        SectionText section{(*it)->getName().getData(), {}};
        for (auto pair = (*it)->getPairs().begin(); pair != (*it)->getPairs().end(); ++pair) {
            section.m_pairs.push_back(
                {(*pair)->getKey().getData(), (*pair)->getValue().getData(), (*pair)->isNumber() != 0});
        }
        result.push_back(section);
    }
    return result;
}

// Expects success from both steps even for bad text. EXPECT is used because gtest's ASSERT macros
// need a function that returns void, and this one returns the sections.
std::vector<SectionText> parseText(const std::string& p_text)
{
    ConfigParser parser;
    setText(parser, p_text);
    EXPECT_TRUE(parser.initialize());
    EXPECT_TRUE(parser.parse());
    return sectionsOf(parser.getSections());
}

struct Case {
    std::string m_text;
    std::vector<SectionText> m_expected;
};

// Names for the third field of PairText, to keep the tables below readable.
const bool NUM = true;
const bool TXT = false;

}  // namespace

class ConfigurationTest : public testing::Test {
protected:
    ConfigurationTest() : m_setup(true) {}

    // Searches the whole log of the test so far, so a message from an earlier step of the same
    // test also counts as found.
    bool logged(const std::string& p_text) const { return m_setup.logText().find(p_text) != std::string::npos; }

    CoreSetup m_setup;
};

namespace {

// Reaches the pair list directly, because addPair drops a null and so could not put one there.
class ExposedSection : public ConfigSection {
public:
    void pushNullPair() { m_pairs.pushBack(nullptr); }
};

}  // namespace

TEST_F(ConfigurationTest, SectionsAndPairs)
{
    // A pair is made when a value follows "=". The key then stays in force for another "=", so "k
    // = 1 = 2" gives k twice, while a word with no "=" before it becomes the next key, so "name =
    // hello world = 3" gives name and world. A header takes its last word as the name, and one
    // without a word, such as "[5]", opens no section and leaves the current one in place. Pairs
    // before the first section are dropped, but a key and its "=" survive a header, as "x = [s] 5"
    // shows.
    const std::vector<Case> cases = {
        {"", {}},
        {"# only a comment\n\n   # another\r\n", {}},
        {"[main]\nwidth = 640", {{"main", {{"width", "640", NUM}}}}},
        {"[w]\ntitle = \"My Window\"", {{"w", {{"title", "My Window", TXT}}}}},
        {"[s]\nname = hello world = 3", {{"s", {{"name", "hello", TXT}, {"world", "3", NUM}}}}},
        {"[s]\nlevel = -3\nb = +1", {{"s", {{"level", "-3", TXT}, {"b", "+1", TXT}}}}},
        {"[s]\nk\t= 1\nj =\t5", {{"s", {{"k\t", "1", NUM}, {"j", "\t5", TXT}}}}},
        {"[a]\n[]\nx = 1\n[ ]\n[\"q\"]\n[5]\ny = 2", {{"a", {{"x", "1", NUM}, {"y", "2", NUM}}}}},
        {"[a] x = 1 [a] x = 2", {{"a", {{"x", "1", NUM}}}, {"a", {{"x", "2", NUM}}}}},
        {"[s] k = 1 = 2", {{"s", {{"k", "1", NUM}, {"k", "2", NUM}}}}},
        {"[s] k = \"a#b\" j = a#b\nz = 1", {{"s", {{"k", "a#b", TXT}, {"j", "a", TXT}, {"z", "1", NUM}}}}},
        {"[s]\nk = \"abc\nx = 1", {{"s", {{"k", "x", TXT}, {"k", "1", NUM}}}}},
        {"x = [s] 5", {{"s", {{"x", "5", NUM}}}}},
        {"[a b]\nk = v", {{"b", {{"k", "v", TXT}}}}},
        {"k = 1\n[s]\nj = 2", {{"s", {{"j", "2", NUM}}}}},
        {"[s]\nh = 0x1F f = 1.5e3 w = on p = /usr/share/x.conf q = 'c'",
         {{"s", {{"h", "0x1F", NUM}, {"f", "1.5e3", NUM}, {"w", "on", TXT}, {"p", "/usr/share/x.conf", TXT},
                 {"q", "'c'", TXT}}}}},
        {"[s]\r\nk = v\r\n] j = \"\"\n", {{"s", {{"k", "v", TXT}, {"j", "", TXT}}}}},
        {"[s]\nk =\n\n  7", {{"s", {{"k", "7", NUM}}}}},
        {"[s]\nk = \"a\\\"b\"", {{"s", {{"k", "a\\\"b", TXT}}}}},
        {"[s]\nk = \"open", {{"s", {}}}},
    };
    // EXPECT lets the remaining rows run after a failure, and the message names the row by its
    // text.
    for (const Case& entry : cases) {
        EXPECT_EQ(parseText(entry.m_text), entry.m_expected) << "text: \"" << entry.m_text << "\"";
    }
}

// Bad text never fails the parse: the lexer stops at the first byte that
// starts no UTF-8 character and what was read before it stands.
TEST_F(ConfigurationTest, MalformedText)
{
    // The first three rows stop at a byte that begins no character and at characters cut off by
    // the end of the text. In the second the quote is still open there, so y yields no pair. An
    // unclosed "[abc" opens no section, so its x is dropped too, and "=== 1" gives a pair with an
    // empty key.
    const std::vector<Case> cases = {
        {"[a]\nx = 1\n\xFF\ny = 2", {{"a", {{"x", "1", NUM}}}}},
        {"[a]\nx = 1\ny = \"\xC3", {{"a", {{"x", "1", NUM}}}}},
        {"[a]\nx = 1 \xE2\x82", {{"a", {{"x", "1", NUM}}}}},
        {"[abc\nx = 1", {}},
        {"]]]] === [[[[", {}},
        {"[a]\n=== 1", {{"a", {{"", "1", NUM}}}}},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(parseText(entry.m_text), entry.m_expected) << "text: \"" << entry.m_text << "\"";
    }
    // The log is shared by the whole table, so this shows that the message came up at least once,
    // not once for each bad row.
    EXPECT_TRUE(logged("Invalid utf-8 character, unable to proceed"));
}

TEST_F(ConfigurationTest, LinesOfAnyLength)
{
    // Key, value and comment are 1,048,576 characters each, so a line buffer of a smaller fixed
    // size would cut them and fail the comparison.
    std::string key(1 << 20, 'k');
    std::string value(1 << 20, '7');
    std::vector<SectionText> sections = parseText("[s]\n" + key + " = " + value + "\n# " + std::string(1 << 20, 'c'));
    // The two size checks have to stop the test, as the lines after them index the first section
    // and pair.
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].m_pairs.size(), 1u);
    EXPECT_EQ(sections[0].m_pairs[0].m_key, key);
    EXPECT_EQ(sections[0].m_pairs[0].m_value, value);
}

TEST_F(ConfigurationTest, CallingOrder)
{
    ConfigParser parser;
    // With neither input nor lexer both parse and initialize refuse, and the parser can still be
    // set up properly afterwards.
    EXPECT_FALSE(parser.parse());
    EXPECT_TRUE(logged("Not initialized. Cannot parse"));
    EXPECT_FALSE(parser.initialize());
    EXPECT_FALSE(parser.isInitialized());

    setText(parser, "[s]\nk = 1");
    ASSERT_TRUE(parser.initialize());
    // initialize builds a lexer when none was set. Line ends count as terminators and "#" begins a
    // comment.
    EXPECT_TRUE(parser.getTerminators().contains("\n"));
    EXPECT_TRUE(parser.getTerminators().contains("\r"));
    ASSERT_NE(parser.getLexer(0), nullptr);
    EXPECT_STREQ(parser.getLexer(0)->getLineCommentBegin().getData(), "#");
    ASSERT_TRUE(parser.parse());
    // The index equals the token count once everything is consumed, which is why the next parse
    // succeeds and adds no second section.
    EXPECT_EQ(parser.getTokenIndex(), parser.getTokens().getSize());
    // A second parse has no tokens left.
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(parser.getSections().getSize(), 1u);

    // The extra reference keeps the section alive after the parser lets go of it, so its state can
    // be looked at.
    ConfigSection* kept = parser.getSections().front();
    kept->addRef();
    EXPECT_TRUE(parser.deinitialize());
    EXPECT_TRUE(parser.getSections().isEmpty());
    // The count holds the references beyond the first, so 0 means the test is now the one owner.
    // The pair is still there: deinitialize releases a section without emptying it.
    EXPECT_EQ(kept->getReferenceCount(), 0u);
    EXPECT_EQ(kept->getPairs().getSize(), 1u);
    kept->release();

    // The kept lexer has read its input: a new run finds nothing.
    ASSERT_TRUE(parser.initialize());
    EXPECT_TRUE(parser.parse());
    EXPECT_TRUE(parser.getSections().isEmpty());
}

TEST_F(ConfigurationTest, DeinitializeReleasesSectionsEvenWhenRefused)
{
    ConfigParser parser;
    setText(parser, "[s]\nk = 1");
    ASSERT_TRUE(parser.initialize());
    ASSERT_TRUE(parser.parse());
    ConfigSection* kept = parser.getSections().front();
    kept->addRef();
    // The qualified call runs just the base class's step, so the parser is no longer initialized
    // while the step of ConfigParser has not run. The next call is then refused by the base but
    // still has to empty the section list.
    ASSERT_TRUE(parser.TextParser::deinitialize());
    EXPECT_FALSE(parser.deinitialize());
    EXPECT_TRUE(logged("Not initialized. Cannot deinitialize"));
    EXPECT_TRUE(parser.getSections().isEmpty());
    EXPECT_EQ(kept->getReferenceCount(), 0u);
    kept->release();
}

TEST_F(ConfigurationTest, ALexerSetByTheCallerIsUsedAsItIs)
{
    ConfigParser parser;
    Lexer* lexer = new Lexer();
    lexer->pushBackWhitespace(" ");
    lexer->pushBackPunctuators("[ ] =");
    Array<unsigned char>* input = new Array<unsigned char>();
    const char text[] = "[s] k = v # w";
    // Subtracting one leaves out the zero that ends the string literal.
    input->pushBack(reinterpret_cast<const unsigned char*>(text), sizeof(text) - 1);
    lexer->setInputData(input);
    input->release();
    parser.setLexer(lexer);
    // The parser holds its own reference by now, so the lexer lives on through initialize and
    // parse.
    lexer->release();
    // No input of its own is needed, and "#" is no comment for this lexer.
    ASSERT_TRUE(parser.initialize());
    ASSERT_TRUE(parser.parse());
    std::vector<SectionText> expected = {{"s", {{"k", "v", TXT}}}};
    EXPECT_EQ(sectionsOf(parser.getSections()), expected);
    // The tokens are "[", "s", "]", "k", "=", "v", "#" and "w". The last two are read as words
    // and, with no "=" after them, make no pair.
    EXPECT_EQ(parser.getTokens().getSize(), 8u);
}

TEST_F(ConfigurationTest, CopiesHaveNoSections)
{
    IConfigParser* parser = vek_createObject<IConfigParser>();
    ASSERT_NE(parser, nullptr);
    EXPECT_STREQ(parser->getClassName().getData(), "ConfigParser");
    EXPECT_TRUE(parser->findClassGUID(VEK_CONFIG_PARSER_CLASS_GUID));
    EXPECT_TRUE(parser->findClassGUID(VEK_TEXT_PARSER_CLASS_GUID));
    Array<unsigned char>* input = new Array<unsigned char>();
    const char text[] = "[s] k = 1";
    input->pushBack(reinterpret_cast<const unsigned char*>(text), sizeof(text) - 1);
    parser->setData(input);
    input->release();
    ASSERT_TRUE(parser->initialize());
    ASSERT_TRUE(parser->parse());
    EXPECT_EQ(parser->getSections().getSize(), 1u);
    IObject* cloned = parser->clone();
    IConfigParser* copy = dynamic_cast<IConfigParser*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getSections().isEmpty());
    EXPECT_FALSE(copy->isInitialized());
    // The copy shares the lexer and the input array with its source by pointer. What it does not
    // take over is the initialized state and the sections.
    EXPECT_EQ(copy->getLexer(0), parser->getLexer(0));
    EXPECT_EQ(copy->getData(), input);
    cloned->release();
    // clear drops the lexer as well as the sections, so the parser would need new settings before
    // another run.
    parser->clear();
    EXPECT_TRUE(parser->getSections().isEmpty());
    EXPECT_EQ(parser->getLexer(0), nullptr);
    parser->release();
}

TEST(ConfigRecordTest, SectionsHoldTheirPairs)
{
    ConfigSection* section = new ConfigSection();
    section->setName("video");
    ConfigPair* pair = new ConfigPair("width", "640", 1);
    section->addPair(pair);
    // A null pair is ignored, so the count below stays at one.
    section->addPair(nullptr);
    EXPECT_EQ(section->getPairs().getSize(), 1u);
    // One reference beyond the first: the test's own and the section's.
    EXPECT_EQ(pair->getReferenceCount(), 1u);

    ConfigSection* copy = section->clone();
    EXPECT_STREQ(copy->getName().getData(), "video");
    // A cloned section takes the name but not the pairs.
    EXPECT_TRUE(copy->getPairs().isEmpty());
    copy->release();

    // clearPairs releases the pairs and keeps the name, while clear further down empties both. The
    // test's own reference is what allows the pair to be added again in between.
    section->clearPairs();
    EXPECT_EQ(pair->getReferenceCount(), 0u);
    EXPECT_STREQ(section->getName().getData(), "video");
    section->addPair(pair);
    section->clear();
    EXPECT_TRUE(section->getName().isEmpty());
    EXPECT_EQ(pair->getReferenceCount(), 0u);
    EXPECT_STREQ(ConfigSection::getClassNameStatic().getData(), "ConfigSection");
    section->release();

    // A cloned pair carries key, value and number flag, and the calls that follow change the clone
    // alone.
    ConfigPair* pairCopy = pair->clone();
    EXPECT_STREQ(pairCopy->getKey().getData(), "width");
    EXPECT_STREQ(pairCopy->getValue().getData(), "640");
    EXPECT_TRUE(pairCopy->isNumber());
    pairCopy->clear();
    EXPECT_TRUE(pairCopy->getKey().isEmpty());
    EXPECT_FALSE(pairCopy->isNumber());
    pairCopy->setKey("k");
    pairCopy->setValue("v");
    pairCopy->setNumber(1);
    EXPECT_STREQ(pairCopy->getValue().getData(), "v");
    EXPECT_STREQ(ConfigPair::getClassNameStatic().getData(), "ConfigPair");
    pairCopy->release();
    pair->release();
}

TEST(ConfigRecordTest, MethodInfoIsAPlainValue)
{
    int target = 0;
    // The target is a local variable whose address is merely compared, so copying and assigning
    // must carry the pointer over unchanged.
    MethodInfo info("name", &target, "signature");
    MethodInfo copy(info);
    EXPECT_STREQ(copy.m_name.getData(), "name");
    EXPECT_EQ(copy.m_pointer, &target);
    MethodInfo other;
    EXPECT_EQ(other.m_pointer, nullptr);
    other = info;
    EXPECT_STREQ(other.m_signature.getData(), "signature");
    other.release_This();
    EXPECT_TRUE(other.m_name.isEmpty());
}

TEST(ConfigurationDeathTest, BrokenInvariantsEndTheProcess)
{
    // The block runs in a child process. gtest matches the pattern against stderr, so dup2 sends
    // stdout there too and the assert text is found on either stream. The pattern is a regular
    // expression, hence the escaped brackets and star.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ExposedSection section;
            section.pushNullPair();
            section.clearPairs();
        },
        testing::ExitedWithCode(1), "assert\\(\\*it != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ConfigParser parser;
            parser.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    // The assert is in the constructor, so declaring the object with a null owner is enough to end
    // the process.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ConfigParserCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

}  // namespace test_configuration
