// XmlParser: the trees it builds for the scanner's cases and the errors it
// reports with their position.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "vek_common/containers/vek_list.h"
#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/documents/vek_xml_json_diagnostic.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_xml_parser {

using namespace vek;

namespace {

// Copies the bytes the view covers, by its length rather than up to a terminator, since views
// point into the middle of the input. A view without data becomes an empty string, because
// std::string must not be built from a null pointer.
std::string text(const WrappedString& p_view)
{
    return std::string(p_view.getData() != nullptr ? p_view.getData() : "", p_view.getLength());
}

// Spells out newlines and tabs so that expected trees and failure traces stay on one line; other
// characters, UTF-8 bytes included, pass through unchanged.
std::string visible(const std::string& p_text)
{
    std::string out;
    for (char c : p_text) {
        out += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
    }
    return out;
}

// Declared ahead because dump and dumpChildren call each other, one level of the tree per pair of
// calls.
std::string dump(const XmlElement* p_element);

// The children in iteration order (by name, names in order of first
// appearance), separated by blanks.
std::string dumpChildren(const XmlElement* p_element)
{
    std::string out;
    // The map is null for an element without children, which gives the empty string that dump
    // relies on to leave out the parentheses.
    XmlElement::Node::NodeMap* nodes = p_element->getNodes();
    if (nodes == nullptr) {
        return out;
    }
    // The outer loop walks the names, the inner one the children sharing a name. So
    // <a><b/><c/><b>2</b></a> lists both b children before c, although c stands between them in
    // the input.
    for (XmlElement::Node::NodeMap::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.getSize(); ++i) {
            if (!out.empty()) {
                out += ' ';
            }
            // The cast is unchecked: these helpers are for trees whose nodes are all XmlElement
            // objects, not for the plain nodes that a copied element holds.
            out += dump(static_cast<XmlElement*>(it->m_values.getData()[i]));
        }
    }
    return out;
}

// name, "?" for a declaration, "!" for an end tag, [attributes], "text",
// (children); an empty name shows as ''.
std::string dump(const XmlElement* p_element)
{
    // The parts are appended in a fixed order, so the expected strings must follow it: name,
    // marks, attributes, text, children. For example, <a x="1">t<b/>u</a> would give a[x=1]"u"(b).
    std::string out = p_element->getName().getLength() != 0 ? visible(text(p_element->getName())) : "''";
    if (p_element->isDeclaration()) {
        out += "?";
    }
    if (p_element->isEndTag()) {
        out += "!";
    }
    const XmlElement::AttributeMap& attributes = p_element->getAttributes();
    // An attribute with an empty value still shows as "y=", so it can be told from one the parser
    // dropped.
    if (!attributes.isEmpty()) {
        out += "[";
        for (XmlElement::AttributeMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
            if (it != attributes.begin()) {
                out += ' ';
            }
            out += text(it->m_first) + "=" + text(it->m_second);
        }
        out += "]";
    }
    if (p_element->getText().getLength() != 0) {
        out += "\"" + visible(text(p_element->getText())) + "\"";
    }
    // Built first and tested afterwards, because only the finished string tells whether there were
    // children to enclose.
    std::string children = dumpChildren(p_element);
    if (!children.empty()) {
        out += "(" + children + ")";
    }
    return out;
}

std::string repeat(const std::string& p_unit, size_t p_count)
{
    std::string out;
    // Reserves the whole length up front, as some callers ask for 200000 copies.
    out.reserve(p_unit.size() * p_count);
    for (size_t i = 0; i < p_count; ++i) {
        out += p_unit;
    }
    return out;
}

// The deepest level under p_element (its children are on level
// p_level + 1) and the number of elements named p_name there.
void measure(const XmlElement* p_element, const char* p_name, uint32_t p_level, uint32_t& p_depth, size_t& p_count)
{
    // A childless element adds nothing, so the results change only where there are nodes. Both are
    // accumulated through the references, and the caller must start them at zero.
    XmlElement::Node::NodeMap* nodes = p_element->getNodes();
    if (nodes == nullptr) {
        return;
    }
    for (XmlElement::Node::NodeMap::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        // Raises the maximum to the level of these children. With the root passed as level 0, the
        // r in <r><!-- c --></r> is on level 1 and the comment on level 2, so the depth ends as 2.
        p_depth = p_depth > p_level + 1 ? p_depth : p_level + 1;
        for (size_t i = 0; i < it->m_values.getSize(); ++i) {
            const XmlElement* child = static_cast<const XmlElement*>(it->m_values.getData()[i]);
            // Counts matches on all levels below the start, not just on the deepest one; the start
            // element itself is not counted.
            p_count += text(child->getName()) == p_name ? 1 : 0;
            measure(child, p_name, p_level + 1, p_depth, p_count);
        }
    }
}

}  // namespace

// Gives each test a new parser and keeps the latest input alive beside it. Names, texts and
// attributes in the tree are views of that input, so they can be read only while its array lives.
class XmlParserTest : public testing::Test {
protected:
    void SetUp() override { m_parser = new XmlParser(); }
    void TearDown() override
    {
        // The parser goes first, because its tree still refers to the input bytes. The input may
        // be null when a test did not parse anything.
        m_parser->release();
        if (m_input != nullptr) {
            m_input->release();
        }
    }

    // Parses a copy of the text, kept alive with the parser.
    bool_t parse(const std::string& p_text)
    {
        // Gives up the fixture's reference to the previous input. A test that keeps an element
        // across two calls must therefore take its own reference to m_input before the second one,
        // or the element's views would lose their bytes.
        if (m_input != nullptr) {
            m_input->release();
        }
        m_input = new Array<unsigned char>();
        // Appends by pointer and size, so the array has no terminator and the parser has to stop
        // at the size. An empty text gives an empty array, which is not the same as having no
        // data.
        m_input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
        m_parser->setData(m_input);
        return m_parser->parse();
    }

    std::string tree() const
    {
        return m_parser->getRootElement() != nullptr ? dumpChildren(m_parser->getRootElement()) : "<none>";
    }

    size_t errorCount() const
    {
        size_t count = 0;
        const List<ParserLogMessage*>& messages = m_parser->getLogMessages();
        for (List<ParserLogMessage*>::const_iterator it = messages.begin(); it != messages.end(); ++it) {
            // Only messages of the error type count; others in the list are passed over.
            count += (*it)->m_type == ParserLogMessage::VEK_PARSER_LOG_ERROR ? 1 : 0;
        }
        return count;
    }

    XmlParser* m_parser = nullptr;
    // The fixture's own reference to the input of the last parse call, held in addition to
    // whatever the parser does with it.
    Array<unsigned char>* m_input = nullptr;
};

TEST_F(XmlParserTest, TreesOfTheScannersCases)
{
    struct Case {
        const char* input;
        const char* tree;
    };
    // An element keeps only its last run of text: in <a>x<b/>y</a> the y replaces the x. Text is
    // stored once a following tag ends it, so <a>te shows no text. An end tag is compared with the
    // innermost open element only: in <a><b></a> that is b, so the tag becomes a child of b,
    // marked "!", and both elements stay open to the end of the input.
    const Case cases[] = {
        {"", ""},
        {"<a>hello</a>", "a\"hello\""},
        {"<a>x<b/>y</a>", "a\"y\"(b)"},
        {"<a>\n  <b>1</b>\n</a>", "a\"\\n\"(b\"1\")"},
        {"<a/>", "a"},
        {"<a />", "a"},
        {"<a></a>", "a"},
        {"<a><b/><c/><b>2</b></a>", "a(b b\"2\" c)"},
        // Declarations.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", "xml?[version=1.0 encoding=UTF-8] r"},
        {"<?xml?><r/>", "xml? r"},
        {"<?xml version=\"1.0\"><r/>", "xml?[version=1.0](r)"},
        {"<?p><?q x=\"1\"><r/>", "p?(q?[x=1](r))"},
        // Comments, CDATA sections and document types are elements without
        // children that hold what they enclose.
        {"<!-- c --><a/>", "!--\" c \" a"},
        {"<a>x<!-- </a> \"q' a/b=\"c>\" -->y</a><b/>", "a\"y\"(!--\" </a> \"q' a/b=\"c>\" \") b"},
        {"<a><!----></a>", "a(!--)"},
        {"<![CDATA[ <x> ]]><a/>", "![CDATA[\" <x> \" a"},
        {"<a><![CDATA[]]]]><![CDATA[>]]></a>", "a(![CDATA[\"]]\" ![CDATA[\">\")"},
        {"<!DOCTYPE html><a/>", "!DOCTYPE\" html\" a"},
        {"<!DOCTYPE\nr SYSTEM 'a>b' \"c>'\"><r/>", "!DOCTYPE\"\\nr SYSTEM 'a>b' \"c>'\"\" r"},
        {"<!DOCTYPE r [<!ENTITY e \"]>\"><!-- ]> ' --><?p ]>?>]><r/>",
         "!DOCTYPE\" r [<!ENTITY e \"]>\"><!-- ]> ' --><?p ]>?>]\" r"},
        {"<!ELEMENT r ANY><r/>", "!ELEMENT\" r ANY\" r"},
        // Unended ones run to the end of the input.
        {"<a><!-- c <b/>", "a(!--\" c <b/>\")"},
        {"<![CDATA[x]]", "![CDATA[\"x]]\""},
        {"<!DOCTYPE r [<!-- ]> -->", "!DOCTYPE\" r [<!-- ]> -->\""},
        {"<!DOCTYPE r \"a>", "!DOCTYPE\" r \"a>\""},
        {"<!-- \xc3\xa9\xc3", "!--\" \xc3\xa9\""},
        {"<!", "!"},
        {"<!-", "!-"},
        // Attributes.
        {"<a x = \"1\" y=\"\"/>", "a[x=1 y=]"},
        {"<a x='1'/>", "a"},
        {"<a x=\"1\" x=\"2\"/>", "a[x=1]"},
        {"<a href=\"p/q\"/>", "a[href=p/q]"},
        {"<?p v=\"a?b\"?>", "p?[v=a?b]"},
        {"<a t=\"x>y\">", "a"},
        {"<a flag x=\"1\"/>", "a[x=1]"},
        {"<a x=\"1\"y=\"2\"/>", "a[x=1 y=2]"},
        // Nesting mistakes are not errors.
        {"<a><b></a>", "a(b(a!))"},
        {"</x><a/>", "x! a"},
        {"<a></b></a>", "a(b!)"},
        {"< a></a>", "''(a!)"},
        // Entities, text and white space inside tags.
        {"<a>&amp;&#65;</a>", "a\"&amp;&#65;\""},
        {"hello<a/>tail", "a"},
        {"<a\nx=\"1\">z</a>", "a\\nx=\"1\"\"z\"(a!)"},
        {"<a\tb/>", "a\\tb"},
        // UTF-8 characters are never delimiters.
        {"<\xc3\xa9 x=\"\xc3\xbc\">\xe2\x82\xac</\xc3\xa9>", "\xc3\xa9[x=\xc3\xbc]\"\xe2\x82\xac\""},
        // Cut inputs.
        {"<a", "''"},
        {"<a ", "a"},
        {"<a x=\"12", "a"},
        {"<a>te", "a"},
        {"<a>\xc3", "a"},
        {"<a/", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.input));
        // Unclosed elements, stray end tags and cut tags still count as success: the parser keeps
        // what it has read so far and logs no error.
        EXPECT_TRUE(parse(c.input));
        EXPECT_EQ(tree(), c.tree);
        EXPECT_EQ(errorCount(), 0u);
    }
}

// An element's own end tag closes it in every spelling; other end tags
// stay in the tree.
TEST_F(XmlParserTest, EndTagsInEverySpelling)
{
    struct Case {
        const char* input;
        const char* tree;
    };
    // The whole name is compared, so </ab> does not close a, while blanks or attributes after the
    // name do no harm. In <a><b></a/></b></a><c/> the first end tag meets b as the innermost
    // element and stays as its child; the later </b> and </a> close normally, which puts c beside
    // a.
    const Case cases[] = {
        {"<a><b/></a><c/>", "a(b) c"},
        {"<a><b/></a ><c/>", "a(b) c"},
        {"<a></a x=\"1\"><c/>", "a c"},
        {"<a></ab><c/>", "a(ab! c)"},
        {"<a><b></a/></b></a><c/>", "a(b(a!)) c"},
        {"<a></a", "a(''!)"},
        {"<a></\xc3\xa9></a>", "a(\xc3\xa9!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.input));
        EXPECT_TRUE(parse(c.input));
        EXPECT_EQ(tree(), c.tree);
    }
}

TEST_F(XmlParserTest, InvalidUtf8StopsTheParseAtItsPosition)
{
    // Provides the log text that is checked after the loop.
    vek_test::CoreSetup setup(false);
    struct Case {
        const char* input;
        const char* tree;
        // Lines and columns count from 0, and a column counts characters, not bytes. In the case
        // with two two-byte letters, the tag takes columns 0 to 2 and the letter after it column
        // 3, so the bad byte is at column 4 although six bytes precede it.
        uint64_t line;
        uint64_t column;
    };
    const Case cases[] = {
        {"<a>\x80</a>", "a", 0, 3},
        {"<a/>\n<b x=\"\xbf\"/>", "a", 1, 6},
        {"<r><a/>\n <b>\xff<c/></b></r>", "r\"\\n \"(a b)", 1, 4},
        {"<\xc3\xa9>\xc3\xa9\xf8", "\xc3\xa9", 0, 4},
        {"<a/\x80", "", 0, 3},
        {"\xfe<a/>", "", 0, 0},
        {"<a/><!-- \xc3\xa9 \xff -->", "a", 0, 11},
        {"<a/><![CDATA[\x80]]>", "a", 0, 13},
        {"<a/><!DOCTYPE r [<!-- \xbf -->]>", "a", 0, 22},
        {"<a/><!DOC\xf8", "a", 0, 9},
        // A lead byte whose next bytes are no continuation bytes: it must
        // not swallow the quote or the tag after it.
        {"<a/>\n<b x=\"\xf2\"/>", "a", 1, 6},
        {"<a>\xc3<b/></a>", "a", 0, 3},
        {"<a/><!-- \xe2\x82-->", "a", 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.input));
        // A bad byte ends the parse but the call still returns true; only the logged error tells a
        // cut tree from a full one. Exceeding the nesting limit, by contrast, returns false.
        EXPECT_TRUE(parse(c.input));
        // What was complete before the bad byte stays in the tree. The tag, comment or section
        // that contains it is not added.
        EXPECT_EQ(tree(), c.tree);
        const List<ParserLogMessage*>& messages = m_parser->getLogMessages();
        // Must stop the test on failure, as front() below needs a message in the list.
        ASSERT_EQ(errorCount(), 1u);
        const ParserLogMessage* message = messages.front();
        EXPECT_EQ(message->m_code, VEK_TEXT_ERROR_INVALID_UTF8);
        EXPECT_EQ(message->m_start.m_line, c.line);
        EXPECT_EQ(message->m_start.m_column, c.column);
        // Start and end are equal: the error marks a position and not a range.
        EXPECT_EQ(message->m_end.m_current, message->m_start.m_current);
        EXPECT_EQ(std::string(message->m_text.getData()), "Not a valid utf-8 format. Unable to parse xml");
    }
    EXPECT_NE(setup.logText().find("Not a valid utf-8 format. Unable to parse xml"), std::string::npos);

    // The context holds the line number and the line around the position.
    parse("<a>\n<b>x\x80y</b>\n</a>");
    EXPECT_EQ(std::string(m_parser->getLogMessages().front()->m_sourceText.getData()), "2: <b>x\x80y</b>");
}

TEST_F(XmlParserTest, NestingIsLimited)
{
    vek_test::CoreSetup setup(false);
    // Taken from the parser so that the inputs follow the constant; the expected messages,
    // however, spell out 512 and would have to be changed with it.
    const uint32_t limit = XmlParser::VEK_XML_MAX_DEPTH;
    std::string open;
    for (uint32_t i = 0; i < limit; ++i) {
        open += "<a>";
    }
    // The b lies one level below the last permitted open element. It passes because an element
    // closed in its own tag does not stay open.
    EXPECT_TRUE(parse(open + "<b/>"));
    EXPECT_EQ(errorCount(), 0u);
    const XmlElement* element = m_parser->getRootElement();
    for (uint32_t i = 0; i < limit; ++i) {
        // Casting a null result gives null again, so the check on the next line still catches a
        // missing level.
        element = static_cast<const XmlElement*>(element->findNode(WrappedString("a"), 0));
        ASSERT_NE(element, nullptr);
    }
    EXPECT_NE(element->findNode(WrappedString("b"), 0), nullptr);

    // One level more fails at the start tag that goes too deep.
    EXPECT_FALSE(parse(open + "\n<a>x"));
    ASSERT_EQ(errorCount(), 1u);
    const ParserLogMessage* message = m_parser->getLogMessages().front();
    EXPECT_EQ(message->m_code, VEK_TEXT_ERROR_TOO_DEEP);
    EXPECT_EQ(message->m_start.m_line, 1u);
    EXPECT_EQ(message->m_start.m_column, 2u);
    EXPECT_NE(setup.logText().find("Nesting deeper than 512 elements"), std::string::npos);

    // Far deeper input fails the same way without exhausting the stack.
    std::string deep;
    for (int i = 0; i < 200000; ++i) {
        deep += "<a>";
    }
    // The parser has to give up at the limit instead of following the input down. The error count
    // of 1 also shows that the tags after that point add no errors of their own.
    EXPECT_FALSE(parse(deep));
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(XmlParserTest, OnlyOpenElementsCountTowardsTheNestingLimit)
{
    vek_test::CoreSetup setup(false);
    // The 600 repetitions used below are more than this limit, so those inputs would be refused if
    // closed siblings were added up.
    const uint32_t limit = XmlParser::VEK_XML_MAX_DEPTH;
    struct Case {
        const char* what;
        // A std::string and not a pointer, because the inputs are joined at run time and the table
        // has to own them.
        std::string input;
        // Accepted: elements of this name in the tree, and its depth; null
        // when the nesting limit refuses the input.
        const char* markup;
        size_t markupCount;
        // Counted from the children of the root element as level 1, the way measure counts.
        uint32_t depth;
    };
    // In the deepest accepted case, limit elements are open and the innermost holds markup and a b
    // on level limit + 1. Each level has one comment, hence a count of limit. The next case opens
    // one more element and is refused.
    const Case cases[] = {
        {"comments at depth 1", "<r>" + repeat("<!-- c -->", 600) + "</r>", "!--", 600, 2},
        {"CDATA sections", "<r>" + repeat("<![CDATA[x]]>", 600) + "</r>", "![CDATA[", 600, 2},
        {"processing instructions", "<r>" + repeat("<?p v=\"1\"?>", 600) + "</r>", "p", 600, 2},
        {"document types", repeat("<!DOCTYPE r>", 600) + "<r/>", "!DOCTYPE", 600, 1},
        {"the deepest nesting, markup at every level",
         repeat("<a><!-- c --><![CDATA[x]]><?p?><!DOCTYPE a>", limit) + "<b/>" + repeat("</a>", limit), "!--", limit,
         limit + 1},
        {"one element deeper", repeat("<a><!-- c --><![CDATA[x]]><?p?>", limit + 1), nullptr, 0, 0},
        // A declaration ended with ">" alone is an open element.
        {"open declarations", "<r>" + repeat("<?p>", 200000) + "</r>", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null name selects the refused cases, which compare the error and skip the measuring,
        // since the tree is not part of what they check.
        if (c.markup == nullptr) {
            EXPECT_FALSE(parse(c.input));
            ASSERT_EQ(errorCount(), 1u);
            const ParserLogMessage* message = m_parser->getLogMessages().front();
            EXPECT_EQ(message->m_code, VEK_TEXT_ERROR_TOO_DEEP);
            EXPECT_EQ(std::string(message->m_text.getData()), "Nesting deeper than 512 elements. Unable to parse xml");
            continue;
        }
        EXPECT_TRUE(parse(c.input));
        EXPECT_EQ(errorCount(), 0u);
        // Reset for each case, because measure only raises the depth and adds to the count.
        uint32_t depth = 0;
        size_t count = 0;
        measure(m_parser->getRootElement(), c.markup, 0, depth, count);
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(count, c.markupCount);
    }
    EXPECT_NE(setup.logText().find("Nesting deeper than 512 elements. Unable to parse xml"), std::string::npos);
}

TEST_F(XmlParserTest, TheTreeViewsTheInputBytes)
{
    ASSERT_TRUE(parse("<list a=\"v\"><item>1</item><item>2</item></list>"));
    // The address of the first input byte. Comparing pointers, not texts, shows that the parser
    // made no copies.
    const char* begin = reinterpret_cast<const char*>(m_input->getData());
    XmlElement* list = static_cast<XmlElement*>(m_parser->getRootElement()->findNode(WrappedString("list"), 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getName().getData(), begin + 1);
    // In <list a="v"> the "<" is byte 0, the name fills bytes 1 to 4, the a is byte 6 and the
    // opening quote byte 8, so the value starts at byte 9.
    EXPECT_EQ(list->getAttributes().begin()->m_second.getData(), begin + 9);
    // Returns the children named "item"; the result is null if there are none, so it is checked
    // before use.
    Array<XmlElement::Node*>* items = list->getItems();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->getSize(), 2u);
    EXPECT_EQ(text(static_cast<XmlElement*>(items->getData()[1])->getText()), "2");
    EXPECT_EQ(list->getParent(), m_parser->getRootElement());
}

TEST_F(XmlParserTest, KeptElementsOutliveTheParserAndGrowOnTheirOwn)
{
    ASSERT_TRUE(parse("<r><a x=\"1\"><b>1</b><b>2</b></a><c/></r>"));
    XmlElement* r = static_cast<XmlElement*>(m_parser->getRootElement()->findNode(WrappedString("r"), 0));
    XmlElement* a = static_cast<XmlElement*>(r->findNode(WrappedString("a"), 0));
    ASSERT_NE(a, nullptr);
    // Without this reference, the second parse would release the element together with its tree.
    a->addRef();
    // The views need the first input; a second parse and the parser's end
    // drop the rest of the document.
    Array<unsigned char>* firstInput = m_input;
    firstInput->addRef();
    ASSERT_TRUE(parse("<r/>"));
    m_parser->release();
    // A new parser takes the place of the released one, so that TearDown has a valid object to
    // release.
    m_parser = new XmlParser();

    EXPECT_EQ(dump(a), "a[x=1](b\"1\" b\"2\")");
    // The kept element grows after its parse: more children of a known
    // name, children of new names and attributes.
    for (int i = 0; i < 40; ++i) {
        XmlElement* child = new XmlElement();
        child->setName(WrappedString(i % 2 == 0 ? "b" : "d"));
        a->pushBack(child->getName(), child);
        // Drops the creation reference and leaves the kept element as the only holder of the
        // child.
        child->release();
    }
    for (int i = 0; i < 20; ++i) {
        // Only the first y and the first z are inserted; the 18 repeats are refused. With the
        // parsed x that makes 3 attributes.
        a->getMutableAttributes().insert(WrappedString(i % 2 == 0 ? "y" : "z", 1), WrappedString("v"));
    }
    EXPECT_EQ(a->findNodes(WrappedString("b"))->getSize(), 22u);
    EXPECT_EQ(a->findNodes(WrappedString("d"))->getSize(), 20u);
    EXPECT_EQ(a->getAttributes().getSize(), 3u);
    // The last holder may be on another thread.
    std::thread([a] { a->release(); }).join();
    firstInput->release();
}

// Each parse builds its tree from the pages of the one it releases; an
// element kept from an earlier tree, a parse cut by an error and the parse
// after it each keep what they hold.
TEST_F(XmlParserTest, TreesAfterAFailedParseReuseTheMemoryOfTheLastOne)
{
    vek_test::CoreSetup setup(false);
    std::string document = "<r>";
    for (int i = 0; i < 3000; ++i) {
        document += "<e a=\"" + std::to_string(i) + "\" b=\"x\"><f>" + std::to_string(i) + "</f></e>";
    }
    document += "</r>";
    ASSERT_TRUE(parse(document));
    XmlElement* r = static_cast<XmlElement*>(m_parser->getRootElement()->findNode(WrappedString("r"), 0));
    ASSERT_NE(r, nullptr);
    // The index counts from 0 within the name, so 2999 is the last of the 3000 e elements.
    XmlElement* kept = static_cast<XmlElement*>(r->findNode(WrappedString("e"), 2999));
    ASSERT_NE(kept, nullptr);
    kept->addRef();
    Array<unsigned char>* firstInput = m_input;
    firstInput->addRef();

    std::string broken = document;
    // The byte 0xff does not occur in valid UTF-8, so the parse stops there wherever it lands. The
    // elements differ in length by a few digits only, so about half of the 3000 come before the
    // middle; the bounds of 1000 and 2000 leave room for that.
    broken.insert(broken.size() / 2, "\xff");
    ASSERT_TRUE(parse(broken));
    EXPECT_EQ(errorCount(), 1u);
    r = static_cast<XmlElement*>(m_parser->getRootElement()->findNode(WrappedString("r"), 0));
    ASSERT_NE(r, nullptr);
    const size_t partial = r->findNodes(WrappedString("e"))->getSize();
    EXPECT_GT(partial, 1000u);
    EXPECT_LT(partial, 2000u);

    // The first round builds on the memory of the cut tree, the second on that of a whole one.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(parse(document));
        EXPECT_EQ(errorCount(), 0u);
        r = static_cast<XmlElement*>(m_parser->getRootElement()->findNode(WrappedString("r"), 0));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->findNodes(WrappedString("e"))->getSize(), 3000u);
        XmlElement* last = static_cast<XmlElement*>(r->findNode(WrappedString("e"), 2999));
        EXPECT_EQ(dump(last), "e[a=2999 b=x](f\"2999\")");
    }
    // Three more parses have run since this element was kept. Its unchanged content shows that its
    // memory was not handed to a later tree.
    EXPECT_EQ(dump(kept), "e[a=2999 b=x](f\"2999\")");
    // The element goes before the input whose bytes it views.
    kept->release();
    firstInput->release();
}

// A tree that was changed after its parse (a child added from the heap, an
// attribute added, a reference taken and dropped) goes element by element:
// the added child loses the tree's reference, on the next parse and on the
// parser's clear.
TEST_F(XmlParserTest, TreesChangedAfterTheirParseReleaseWhatWasAdded)
{
    // Round 0 drops the changed tree through the next parse, round 1 through clear.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(parse("<r><a x=\"1\"/><b/></r>"));
        XmlElement* r = static_cast<XmlElement*>(m_parser->getRootElement()->findNode(WrappedString("r"), 0));
        ASSERT_NE(r, nullptr);
        XmlElement* added = new XmlElement();
        added->setName(WrappedString("c"));
        r->pushBack(added->getName(), added);
        static_cast<XmlElement*>(r->findNode(WrappedString("a"), 0))
            ->getMutableAttributes()
            .insert(WrappedString("y"), WrappedString("2"));
        XmlElement* b = static_cast<XmlElement*>(r->findNode(WrappedString("b"), 0));
        b->addRef();
        b->release();
        EXPECT_EQ(dump(r), "r(a[x=1 y=2] b c)");
        // A new object starts at 0 with one holder, so 1 stands for two: this test and the tree.
        EXPECT_EQ(added->getReferenceCount(), 1u);
        if (round == 0) {
            ASSERT_TRUE(parse("<s/>"));
            EXPECT_EQ(tree(), "s");
        } else {
            m_parser->clear();
        }
        // Back to one holder, this test, whose release below then deletes the element.
        EXPECT_EQ(added->getReferenceCount(), 0u);
        added->release();
        // The parse after a changed tree builds and releases its own whole.
        ASSERT_TRUE(parse("<t><u/></t>"));
        EXPECT_EQ(tree(), "t(u)");
    }
}

TEST_F(XmlParserTest, ParsesReplaceTheTreeAndCopiesHaveNone)
{
    vek_test::CoreSetup setup(false);
    EXPECT_EQ(m_parser->getRootElement(), nullptr);
    // With no data set, the call fails and leaves no root, unlike an empty input, which succeeds
    // with an empty tree.
    EXPECT_FALSE(m_parser->parse());
    EXPECT_EQ(m_parser->getRootElement(), nullptr);
    EXPECT_NE(setup.logText().find("Unable to parse. Input data is NULL"), std::string::npos);

    ASSERT_TRUE(parse("<a>\x80"));
    EXPECT_EQ(errorCount(), 1u);
    ASSERT_TRUE(parse("<b/>"));
    EXPECT_EQ(tree(), "b");
    // The message list starts afresh with each parse; the error of the previous input is gone.
    EXPECT_EQ(errorCount(), 0u);

    IObject* copy = m_parser->clone();
    XmlParser* copiedParser = dynamic_cast<XmlParser*>(copy);
    ASSERT_NE(copiedParser, nullptr);
    EXPECT_EQ(copiedParser->getRootElement(), nullptr);
    // The copy refers to the same input array and not to a copy of the bytes, but it has to parse
    // for itself to get a tree.
    EXPECT_EQ(copiedParser->getData(), m_input);
    EXPECT_TRUE(copiedParser->parse());
    EXPECT_EQ(dumpChildren(copiedParser->getRootElement()), "b");
    copy->release();

    // Drops the tree and the parser's input together. The fixture's own reference to the array
    // remains for TearDown.
    m_parser->clear();
    EXPECT_EQ(m_parser->getRootElement(), nullptr);
    EXPECT_EQ(m_parser->getData(), nullptr);
}

TEST(XmlParserIdentityTest, ClassIdentityAndFactory)
{
    vek_test::CoreSetup setup(true);
    IXmlParser* parser = vek_createObject<IXmlParser>();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->getClassName(), "XmlParser");
    EXPECT_EQ(parser->getClassGUID(), VEK_XML_PARSER_CLASS_GUID);
    // The lookup also accepts the identifiers of the text parser and the reader, but not that of
    // the JSON parser.
    EXPECT_TRUE(parser->findClassGUID(VEK_TEXT_PARSER_CLASS_GUID));
    EXPECT_TRUE(parser->findClassGUID(VEK_READER_CLASS_GUID));
    EXPECT_FALSE(parser->findClassGUID(VEK_JSON_PARSER_CLASS_GUID));
    // The result is cast back to the parser interface before comparing, so that both sides are
    // pointers of one type to the same object.
    EXPECT_EQ(dynamic_cast<IXmlParser*>(parser->queryInterface(VEK_XML_PARSER_CLASS_GUID)), parser);
    parser->release();
}

}  // namespace test_xml_parser
