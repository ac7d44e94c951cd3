// XmlWriter: layout, escaping, quoted text and the refused calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/documents/vek_i_xml_writer.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_xml_writer.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_xml_writer {

using namespace vek;

// Compares the exact bytes the writer puts into a byte array: layout, escaping, quoting and what
// refused calls leave behind. The fixture attaches a fresh writer to an empty array before each
// test, and output() reads that array back without any flush step. Tests that cover several array
// storage modes go through writtenIntoEveryKind, which repeats one call sequence with a new array
// and writer per mode. Expected texts are literals or are built with vek_escapeXmlText, so the
// writer's own escaping is held against that function.
class XmlWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_output = new Array<unsigned char>();
        m_writer = new XmlWriter();
        m_writer->setData(m_output);
    }
    void TearDown() override
    {
        m_writer->release();
        m_output->release();
    }

    std::string output() const
    {
        return std::string(reinterpret_cast<const char*>(m_output->getData()), m_output->getSize());
    }

    Array<unsigned char>* m_output = nullptr;
    XmlWriter* m_writer = nullptr;
};

// The argument of endElement decides where the end tag goes. With 0 it follows the content
// directly, as for child; with 1 it gets a new line at the element's own level, four blanks for
// list and none for root.
TEST_F(XmlWriterTest, TheSerializersCallSequenceGivesTheIndentedLayout)
{
    EXPECT_TRUE(m_writer->beginElement("root", 0));
    EXPECT_TRUE(m_writer->writeAttribute("version", "1"));
    EXPECT_TRUE(m_writer->beginElement("child", 0));
    EXPECT_TRUE(m_writer->writeRaw(" "));
    EXPECT_TRUE(m_writer->writeText("42", 0));
    EXPECT_TRUE(m_writer->writeRaw(" "));
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_TRUE(m_writer->beginElement("list", 0));
    EXPECT_TRUE(m_writer->writeRaw("\n"));
    // The second argument asks for indentation before the text. Two elements are open, so 2 * 4 =
    // 8 blanks precede the 1, after the line break that writeRaw supplied.
    EXPECT_TRUE(m_writer->writeText("1 2 3 ", 1));
    EXPECT_TRUE(m_writer->endElement(1));
    EXPECT_TRUE(m_writer->endElement(1));
    EXPECT_EQ(output(),
              "<root version=\"1\">\n    <child> 42 </child>\n    <list>\n        1 2 3 \n    </list>\n</root>");
}

TEST_F(XmlWriterTest, DeclarationsAndOpenStartTagsCloseInPlace)
{
    // The 1 selects the question mark form of the tag. Ending it without content closes it in
    // place and writes no end tag; after that nothing is open, so the next element starts on a new
    // line without indentation.
    EXPECT_TRUE(m_writer->beginElement("xml", 1));
    EXPECT_TRUE(m_writer->writeAttribute("version", "1.0"));
    EXPECT_TRUE(m_writer->writeAttribute("encoding", "utf-8"));
    EXPECT_TRUE(m_writer->endElement(1));
    EXPECT_TRUE(m_writer->beginElement("a", 0));
    EXPECT_TRUE(m_writer->writeAttribute("x", "1"));
    EXPECT_TRUE(m_writer->beginElement("b", 0));
    // An element without content closes itself on the same line, even though the 1 asks for a line
    // of its own.
    EXPECT_TRUE(m_writer->endElement(1));
    // The question mark form can still take content: the text closes the start tag with a question
    // mark, and the end tag is then an ordinary one.
    EXPECT_TRUE(m_writer->beginElement("c", 1));
    EXPECT_TRUE(m_writer->writeText("t", 0));
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_TRUE(m_writer->endElement(1));
    EXPECT_EQ(output(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a x=\"1\">\n    <b />\n    <?c?>t</c>\n</a>");
}

TEST_F(XmlWriterTest, NamesAndValuesAreEscapedTextIsNot)
{
    EXPECT_TRUE(m_writer->beginElement("a<&>", 0));
    EXPECT_TRUE(m_writer->writeAttribute("k'\"", "<v & \"w\" 'x'>\xc3\xa9"));
    // writeText and writeRaw copy their bytes as they come, so a caller with plain text has to
    // escape it first. An entity that is already in the text is not escaped twice.
    EXPECT_TRUE(m_writer->writeText("<b>&amp;", 0));
    EXPECT_TRUE(m_writer->writeRaw("\"'"));
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_EQ(output(),
              "<a&lt;&amp;&gt; k&apos;&quot;=\"&lt;v &amp; &quot;w&quot; &apos;x&apos;&gt;\xc3\xa9\"><b>&amp;\"'"
              "</a&lt;&amp;&gt;>");
}

// Values much longer than a short name are escaped as a whole.
TEST_F(XmlWriterTest, LongValuesAreEscapedWhole)
{
    // Each piece has 18 bytes, six of them to be escaped, and grows to 43, so 7200 bytes become
    // 17200.
    String value;
    for (int i = 0; i < 400; ++i) {
        value += "<a & \"b\"> it's \xc3\xa9 ";
    }
    String escaped;
    vek_escapeXmlText(value, escaped);
    EXPECT_TRUE(m_writer->beginElement("e", 0));
    EXPECT_TRUE(m_writer->writeAttribute("v", value));
    EXPECT_TRUE(m_writer->writeQuotedText(value, 0, nullptr));
    EXPECT_TRUE(m_writer->endElement(0));
    std::string expected = std::string("<e v=\"") + escaped.getData() + "\">\"" + escaped.getData() + "\"</e>";
    EXPECT_EQ(output(), expected);
}

// Short names and values go eight or four bytes at a time until a word
// holds a character to escape: each of the five at each place of texts of
// every short length, and clean texts of those lengths.
TEST_F(XmlWriterTest, ShortTextsAreEscapedWhereverTheEscapedCharacterIs)
{
    EXPECT_TRUE(m_writer->beginElement("e", 0));
    std::string expected = "<e";
    auto add = [&](const String& p_text) {
        EXPECT_TRUE(m_writer->writeAttribute(p_text, p_text));
        String escaped;
        vek_escapeXmlText(p_text, escaped);
        expected += std::string(" ") + escaped.getData() + "=\"" + escaped.getData() + "\"";
    };
    // Each length gives one clean text and five times length texts with one special character, 20
    // + 5 * 210 = 1070 attributes on a single start tag. Lengths up to 20 allow splits such as 8 +
    // 8 + 4 or 8 + 4 + 3.
    for (size_t length = 1; length <= 20; ++length) {
        add(String(std::string(length, 'x')));
        for (char special : {'"', '&', '\'', '<', '>'}) {
            for (size_t at = 0; at < length; ++at) {
                // The filler byte has its top bit set, so a word test that mistook such bytes for
                // one of the five characters would fail here.
                std::string text(length, '\xc3');
                text[at] = special;
                add(String(text));
            }
        }
    }
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_EQ(output(), expected + " />");
}

// Storage modes and growth policies of output arrays: the writer writes
// straight into the first and last kind, through its own buffer into the
// second (a step of 64 moves the buffer at every growth).
const uint32_t kXmlOutputKinds[][2] = {{ARRAY_STORAGE_FITTED, ARRAY_GROWTH_POWER_OF_TWO},
                                       {ARRAY_STORAGE_FITTED, 64},
                                       {ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO}};

// What p_write writes into an array of each kind.
template <typename Write>
std::vector<std::string> writtenIntoEveryKind(Write p_write)
{
    std::vector<std::string> texts;
    for (const auto& kind : kXmlOutputKinds) {
        Array<unsigned char>* output = new Array<unsigned char>();
        EXPECT_TRUE(output->setStorageMode(kind[0], kind[1]));
        XmlWriter* writer = new XmlWriter();
        writer->setData(output);
        p_write(*writer);
        // The array is read while the writer is still alive: whatever it buffered has to be in the
        // array once p_write returns.
        texts.emplace_back(reinterpret_cast<const char*>(output->getData()), output->getSize());
        writer->release();
        output->release();
    }
    return texts;
}

// Long texts go in pieces through room asked of the output, or run by run
// where there is none; the same bytes into every kind of array.
TEST_F(XmlWriterTest, LongTextsAreEscapedWholeIntoEveryKindOfArray)
{
    String value;
    for (int i = 0; i < 300; ++i) {
        value += i % 7 == 0 ? "a plain run of text without anything to escape, " : "<a & \"b\"> it's \xc3\xa9 ";
    }
    String escaped;
    vek_escapeXmlText(value, escaped);
    const std::string expected =
        std::string("<e v=\"") + escaped.getData() + "\">\"" + escaped.getData() + "\"</e>";
    const std::vector<std::string> texts = writtenIntoEveryKind([&](XmlWriter& p_writer) {
        EXPECT_TRUE(p_writer.beginElement("e", 0));
        EXPECT_TRUE(p_writer.writeAttribute("v", value));
        EXPECT_TRUE(p_writer.writeQuotedText(value, 0, nullptr));
        EXPECT_TRUE(p_writer.endElement(0));
    });
    for (size_t kind = 0; kind < texts.size(); ++kind) {
        EXPECT_EQ(texts[kind], expected) << "output kind " << kind;
    }
}

// Four blanks a level at any depth, whether the array grows in place or
// through the writer's own buffer.
TEST_F(XmlWriterTest, DeepElementsIndentFourBlanksALevel)
{
    constexpr size_t kDepth = 300;
    std::string expected = "<e>";
    for (size_t level = 1; level < kDepth; ++level) {
        // The innermost element has no content and closes itself. At a depth of 300 it is level
        // 299, behind 1196 blanks.
        expected += "\n" + std::string(4 * level, ' ') + (level + 1 < kDepth ? "<e>" : "<e />");
    }
    // The test decrements before the body runs, so the body sees 298 down to 0: 299 end tags, none
    // for the innermost element.
    for (size_t level = kDepth - 1; level-- > 0;) {
        expected += "\n" + std::string(4 * level, ' ') + "</e>";
    }
    const std::vector<std::string> texts = writtenIntoEveryKind([&](XmlWriter& p_writer) {
        for (size_t level = 0; level < kDepth; ++level) {
            EXPECT_TRUE(p_writer.beginElement("e", 0));
        }
        for (size_t level = 0; level < kDepth; ++level) {
            EXPECT_TRUE(p_writer.endElement(1));
        }
    });
    for (size_t kind = 0; kind < texts.size(); ++kind) {
        EXPECT_EQ(texts[kind], expected) << "output kind " << kind;
    }
}

TEST_F(XmlWriterTest, QuotedTextIsCutIntoQuotedLines)
{
    struct Case {
        const char* text;
        bool useBreak;
        bool indent;
        const char* expected;
    };
    // The pointer passed to writeQuotedText names the first line break, and the character it
    // points at decides where the text is cut. In the fifth row that is a line feed, so the
    // carriage return before it stays inside the first line; in the third row it is a carriage
    // return and both of them cut. A carriage return directly before the line feed is dropped, and
    // a break at the end gives an empty quoted line.
    const Case cases[] = {
        {"one\ntwo", true, true, "<e>    \"one\"\n    \"two\"</e>"},
        {"one\r\ntwo", true, true, "<e>    \"one\"\n    \"two\"</e>"},
        {"a\rb\rc", true, false, "<e>\"a\"\n\"b\"\n\"c\"</e>"},
        {"x\n", true, false, "<e>\"x\"\n\"\"</e>"},
        {"a\rb\nc", true, false, "<e>\"a\rb\"\n\"c\"</e>"},
        {"<q>&", false, false, "<e>\"&lt;q&gt;&amp;\"</e>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One writer serves all rows. Each row closes its element, so only the bytes have to go,
        // and with an empty array the next element starts without a line break.
        m_output->clear();
        String text(c.text);
        const char* lineBreak = nullptr;
        if (c.useBreak) {
            std::string s(c.text);
            size_t position = s.find('\n');
            // A line feed is preferred to a carriage return: in the second row the pointer goes to
            // offset 4, not 3.
            if (position == std::string::npos) {
                position = s.find('\r');
            }
            lineBreak = text.getData() + position;
        }
        ASSERT_TRUE(m_writer->beginElement("e", 0));
        // The element is one level deep: its indentation is four blanks.
        EXPECT_TRUE(m_writer->writeQuotedText(text, c.indent, lineBreak));
        EXPECT_TRUE(m_writer->endElement(0));
        EXPECT_EQ(output(), c.expected);
    }
}

TEST_F(XmlWriterTest, EndTagsGoOnTheirOwnLineAtTheParentsIndentation)
{
    m_writer->beginElement("a", 0);
    m_writer->beginElement("b", 0);
    m_writer->writeText("1", 0);
    m_writer->endElement(1);
    m_writer->beginElement("c", 0);
    m_writer->writeText(" 42 ", 0);
    m_writer->endElement(0);
    m_writer->endElement(1);
    EXPECT_EQ(output(), "<a>\n    <b>1\n    </b>\n    <c> 42 </c>\n</a>");
}

TEST_F(XmlWriterTest, RefusedCallsWriteNothing)
{
    // Nothing open.
    EXPECT_FALSE(m_writer->writeAttribute("a", "1"));
    EXPECT_FALSE(m_writer->writeText("t", 0));
    EXPECT_FALSE(m_writer->writeQuotedText("t", 0, nullptr));
    EXPECT_FALSE(m_writer->endElement(1));
    EXPECT_EQ(output(), "");

    // An attribute after the start tag was closed by text.
    m_writer->beginElement("a", 0);
    m_writer->writeText("t", 0);
    EXPECT_FALSE(m_writer->writeAttribute("late", "1"));
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_EQ(output(), "<a>t</a>");
    EXPECT_FALSE(m_writer->endElement(0));

    // Without an output array every operation fails.
    XmlWriter* detached = new XmlWriter();
    EXPECT_EQ(detached->getData(0), nullptr);
    EXPECT_FALSE(detached->beginElement("a", 0));
    EXPECT_FALSE(detached->writeRaw("x"));
    EXPECT_FALSE(detached->writeAttribute("k", "v"));
    EXPECT_FALSE(detached->endElement(0));
    detached->release();
}

TEST_F(XmlWriterTest, ClearAndCopiesForgetTheOpenElements)
{
    m_writer->beginElement("a", 0);
    m_writer->beginElement("b", 0);

    // The clone is taken with two elements open, yet its first end call fails: open elements stay
    // with the writer they were begun on.
    IObject* copy = m_writer->clone();
    XmlWriter* copiedWriter = dynamic_cast<XmlWriter*>(copy);
    ASSERT_NE(copiedWriter, nullptr);
    Array<unsigned char>* other = new Array<unsigned char>();
    copiedWriter->setData(other);
    EXPECT_FALSE(copiedWriter->endElement(0));
    EXPECT_TRUE(copiedWriter->beginElement("c", 0));
    EXPECT_TRUE(copiedWriter->endElement(0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(other->getData()), other->getSize()), "<c />");
    copy->release();
    other->release();

    // The clear keeps the output array but forgets the open elements.
    m_writer->clear();
    EXPECT_EQ(m_writer->getData(0), m_output);
    EXPECT_FALSE(m_writer->endElement(0));
    EXPECT_TRUE(m_writer->beginElement("d", 0));
    EXPECT_TRUE(m_writer->endElement(0));
    // The start tag of b was still pending at the clear, so its closing bracket is never written.
    // d begins at level 0, on a new line because the array already has content.
    EXPECT_EQ(output(), "<a>\n    <b\n<d />");
}

TEST(XmlWriterIdentityTest, ClassIdentityAndFactory)
{
    vek_test::CoreSetup setup(true);
    IXmlWriter* writer = vek_createObject<IXmlWriter>();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->getClassName(), "XmlWriter");
    EXPECT_EQ(writer->getClassGUID(), VEK_XML_WRITER_CLASS_GUID);
    EXPECT_TRUE(writer->findClassGUID(VEK_XML_WRITER_CLASS_GUID));
    EXPECT_TRUE(writer->findClassGUID(VEK_TEXT_WRITER_CLASS_GUID));
    EXPECT_TRUE(writer->findClassGUID(VEK_WRITER_CLASS_GUID));
    EXPECT_FALSE(writer->findClassGUID(VEK_XML_PARSER_CLASS_GUID));
    EXPECT_EQ(dynamic_cast<IXmlWriter*>(writer->queryInterface(VEK_XML_WRITER_CLASS_GUID)), writer);
    // A new object starts at 0 and queryInterface added no reference, so the single release below
    // gives the object up.
    EXPECT_EQ(writer->getReferenceCount(), 0u);
    writer->release();
}

}  // namespace test_xml_writer
