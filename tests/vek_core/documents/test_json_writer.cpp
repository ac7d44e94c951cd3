// JsonWriter: separators, line breaks, indentation, escaping and refusals.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_escaping.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_json_writer {

using namespace vek;

// One byte array and one writer attached to it are shared by a test's calls; output() reads what
// has been written so far, so a check made before the last endElement would see text without its
// closing brackets.
class JsonWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_output = new Array<unsigned char>();
        m_writer = new JsonWriter();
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
    JsonWriter* m_writer = nullptr;
};

// The calls a JSON save makes for a file header and an object whose
// members all stay on their line.
TEST_F(JsonWriterTest, ASavedDocumentHasTheExactLayout)
{
    // The flag of beginElement and endElement picks the brackets, 0 for {} and 1 for []. In
    // writeValue the first flag set to 1 writes the value bare, as in 100, and the second starts a
    // new line at the current indentation, as for info.
    EXPECT_TRUE(m_writer->beginElement("fileHeader", 0));
    EXPECT_TRUE(m_writer->writeValue("format", "json", 0, 0));
    EXPECT_TRUE(m_writer->writeValue("version", "100", 1, 0));
    EXPECT_TRUE(m_writer->writeValue("info", "", 0, 1));
    // The closing bracket stays on the last line when the element held just values, even if one of
    // them began its own line. A nested element or free text puts the bracket on a line of its
    // own.
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_TRUE(m_writer->beginElement("fileObject", 0));
    EXPECT_TRUE(m_writer->writeValue("className", "Lz4CompressionInfo", 0, 0));
    EXPECT_TRUE(m_writer->writeValue("guid", "", 0, 0));
    EXPECT_TRUE(m_writer->writeValue("decompressSize", "4096", 1, 0));
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_EQ(output(),
              "\"fileHeader\":{\"format\":\"json\", \"version\":100, \n"
              "    \"info\":\"\"}, \n"
              "\"fileObject\":{\"className\":\"Lz4CompressionInfo\", \"guid\":\"\", \"decompressSize\":4096}");
}

TEST_F(JsonWriterTest, NestedElementsArraysAndValueLines)
{
    m_writer->beginElement("o", 0);
    m_writer->writeValue("a", "1", 1, 0);
    m_writer->beginElement("empty", 0);
    m_writer->endElement(0);
    m_writer->beginElement("list", 1);
    // Inside an array the name given here is not written; the item is its braces and members
    // alone.
    m_writer->beginElement("item", 0);
    m_writer->writeValue("x", "1", 1, 0);
    m_writer->writeValue("y", "2", 1, 0);
    m_writer->endElement(0);
    m_writer->beginElement("item", 0);
    m_writer->endElement(0);
    m_writer->endElement(1);
    // An int32 array of 1, 2, 3 written two per line.
    m_writer->beginElement("values", 1);
    // Line breaks inside free text come from the caller: writeRaw adds the break, then writeText
    // with 1 puts the indentation in front, 8 blanks at the second level. endElement adds the last
    // break itself.
    m_writer->writeRaw("\n");
    m_writer->writeText("1, 2, ", 1);
    m_writer->writeRaw("\n");
    m_writer->writeText("3", 1);
    m_writer->endElement(1);
    m_writer->beginElement("none", 1);
    m_writer->endElement(1);
    m_writer->endElement(0);
    EXPECT_EQ(output(),
              "\"o\":{\"a\":1, \n"
              "    \"empty\":{}, \n"
              "    \"list\":[\n"
              "        {\"x\":1, \"y\":2}, \n"
              "        {}\n"
              "    ], \n"
              "    \"values\":[\n"
              "        1, 2, \n"
              "        3\n"
              "    ], \n"
              "    \"none\":[]\n"
              "}");
}

// Past 32 levels the lines keep the 32nd level's indentation, on the way in
// and out: 10,000 nested objects give text in proportion to their number.
TEST_F(JsonWriterTest, IndentationStopsGrowingPastItsBound)
{
    // If indentation grew by 4 blanks at every level, three lines per level would come to about
    // 600 million blanks. With the bound, a level may cost 3 * 128 + 32 = 416 bytes, about 4
    // million in total.
    constexpr int kDepth = 10000;
    for (int level = 0; level < kDepth; ++level) {
        m_writer->beginElement("e", 0);
        m_writer->writeValue("v", "1", 1, 1);
    }
    for (int level = 0; level < kDepth; ++level) {
        m_writer->endElement(0);
    }
    const std::string text = output();
    const std::string deepest(4 * JsonWriter::VEK_MAX_INDENT_LEVELS, ' ');
    // An opening, a value and a closing line per level.
    EXPECT_LT(text.size(), size_t(kDepth) * (3 * deepest.size() + 32));
    EXPECT_NE(text.find("\n" + deepest + "\"v\":1"), std::string::npos);
    EXPECT_EQ(text.find("\n" + deepest + " "), std::string::npos);
    // The closing lines come back to the outer levels' indentation.
    const std::string last = "\n        }\n    }\n}";
    // The writer has to go on counting the real levels past the bound, or the ends of the outer
    // three elements would not land on 8, 4 and 0 blanks.
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(JsonWriterTest, OuterElementsAreSeparatedWithoutIndentation)
{
    m_writer->beginElement("a", 0);
    m_writer->endElement(0);
    m_writer->beginElement("b", 1);
    m_writer->endElement(1);
    EXPECT_EQ(output(), "\"a\":{}, \n\"b\":[]");
}

TEST_F(JsonWriterTest, MultiLineStringsBecomeArraysOfLines)
{
    m_writer->beginElement("e", 0);
    // Later lines align with the first line's opening quote: 4 blanks of indentation, 1 byte of
    // name, and 4 for the two quotes, the colon and the bracket give 9 blanks.
    EXPECT_TRUE(m_writer->writeValue("t", "a\nb", 0, 1));
    // CR LF counts as one break, and in a value that holds a line feed a lone CR splits too.
    EXPECT_TRUE(m_writer->writeValue("u", "x\r\ny\rz", 0, 1));
    m_writer->endElement(0);
    EXPECT_EQ(output(),
              "\"e\":{\n"
              "    \"t\":[\"a\",\n"
              "         \"b\"], \n"
              "    \"u\":[\"x\",\n"
              "         \"y\",\n"
              "         \"z\"]}");
}

TEST_F(JsonWriterTest, NamesStringsAndTextAreEscapedRawIsNot)
{
    m_writer->beginElement("n\"\\", 0);
    m_writer->writeValue("k\t", "\b\f\n", 0, 0);
    m_writer->endElement(0);
    // With the array emptied, the next outer element needs no separator: the text starts directly
    // with its name.
    m_output->clear();
    m_writer->beginElement("e", 0);
    // A carriage return in a value without a line feed does not split it but is escaped. The
    // slash, the 0x01 byte and the two UTF-8 bytes pass through unchanged.
    m_writer->writeValue("s", "q\"/\\\r\t\x01\xc3\xa9", 0, 0);
    m_writer->writeValue("r", "\"raw\"", 1, 0);
    m_writer->writeText("a\"b", 0);
    m_writer->writeRaw("\"c\\");
    m_writer->endElement(0);
    EXPECT_EQ(output(), "\"e\":{\"s\":\"q\\\"/\\\\\\r\\t\x01\xc3\xa9\", \"r\":\"raw\"a\\\"b\"c\\\n}");
}

// Values much longer than a short name are escaped as a whole.
TEST_F(JsonWriterTest, LongValuesAreEscapedWhole)
{
    String value;
    for (int i = 0; i < 400; ++i) {
        value += "a \"b\" \\ c\td\x01 \xc3\xa9 ";
    }
    String escaped;
    // The shared escaper gives the expected text. Each round is 16 bytes, of which two quotes, a
    // backslash and a tab gain one byte each, so 6,400 bytes grow to 8,000.
    vek_escapeJsonText(value, escaped);
    EXPECT_TRUE(m_writer->beginElement("e", 0));
    EXPECT_TRUE(m_writer->writeValue("v", value, 0, 0));
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_EQ(output(), std::string("\"e\":{\"v\":\"") + escaped.getData() + "\"}");
}

// Short names and values go eight or four bytes at a time until a word
// holds a byte that may need escaping: each kind at each place of texts of
// every short length (a control byte without an escape stays as it is),
// and clean texts of those lengths.
TEST_F(JsonWriterTest, ShortTextsAreEscapedWhereverTheEscapedByteIs)
{
    EXPECT_TRUE(m_writer->beginElement("e", 0));
    std::string expected = "\"e\":{";
    // The text goes in as both name and value. The separator is left out right after the opening
    // brace, where expected still ends in {.
    auto add = [&](const String& p_text) {
        EXPECT_TRUE(m_writer->writeValue(p_text, p_text, 0, 0));
        String escaped;
        vek_escapeJsonText(p_text, escaped);
        expected += std::string(expected.back() == '{' ? "" : ", ") + "\"" + escaped.getData() + "\":\"" +
                    escaped.getData() + "\"";
    };
    for (size_t length = 1; length <= 20; ++length) {
        add(String(std::string(length, 'x')));
        for (char special : {'"', '\\', '\t', '\b', '\x01', '\x1f'}) {
            for (size_t at = 0; at < length; ++at) {
                // The filler byte has its high bit set: as a signed char it is negative, and a
                // plain comparison with the blank would take it for a control byte. Length 20
                // covers two words of eight bytes and one of four.
                std::string text(length, '\xc3');
                text[at] = special;
                add(String(text));
            }
        }
    }
    EXPECT_TRUE(m_writer->endElement(0));
    EXPECT_EQ(output(), expected + "}");
}

TEST_F(JsonWriterTest, EscapedNamesSetTheContinuationColumn)
{
    // The column counts the name as written, with its added backslash; the two raw bytes would put
    // the second line one column too far left.
    m_writer->beginElement("e", 0);
    m_writer->writeValue("n\"", "a\nb", 0, 0);
    m_writer->endElement(0);
    // Indentation 4, escaped name 3 bytes, plus 4: 11 blanks.
    EXPECT_EQ(output(), "\"e\":{\"n\\\"\":[\"a\",\n           \"b\"]}");
}

TEST_F(JsonWriterTest, RefusedCallsWriteNothing)
{
    EXPECT_FALSE(m_writer->endElement(0));
    EXPECT_FALSE(m_writer->writeValue("a", "1", 1, 1));
    EXPECT_FALSE(m_writer->writeText("t", 0));
    EXPECT_EQ(output(), "");

    // A value on the current line after a nested element closed.
    m_writer->beginElement("a", 0);
    m_writer->beginElement("b", 0);
    m_writer->endElement(0);
    // The size shows that a refusal leaves no separator or name behind. The same value is accepted
    // once it asks for its own line.
    size_t size = m_output->getSize();
    EXPECT_FALSE(m_writer->writeValue("late", "1", 1, 0));
    EXPECT_EQ(m_output->getSize(), size);
    EXPECT_TRUE(m_writer->writeValue("late", "1", 1, 1));
    // And after free text.
    m_writer->beginElement("c", 0);
    m_writer->writeText("t", 0);
    EXPECT_FALSE(m_writer->writeValue("late", "1", 1, 0));
    m_writer->endElement(0);
    m_writer->endElement(0);
    EXPECT_EQ(output(), "\"a\":{\n    \"b\":{}, \n    \"late\":1, \n    \"c\":{t\n    }\n}");

    JsonWriter* detached = new JsonWriter();
    EXPECT_FALSE(detached->beginElement("a", 0));
    EXPECT_FALSE(detached->writeRaw("x"));
    EXPECT_FALSE(detached->endElement(0));
    detached->release();
}

TEST_F(JsonWriterTest, ClearAndCopiesForgetTheNesting)
{
    m_writer->beginElement("a", 0);
    IObject* copy = m_writer->clone();
    JsonWriter* copiedWriter = dynamic_cast<JsonWriter*>(copy);
    ASSERT_NE(copiedWriter, nullptr);
    // The copy is not attached to the original's array and needs its own setData before it can
    // write.
    EXPECT_EQ(copiedWriter->getData(0), nullptr);
    copy->release();

    m_writer->clear();
    // clear() drops the nesting but keeps the array and its text, so the unclosed brace stays and
    // b follows on a new line without indentation.
    EXPECT_EQ(m_writer->getData(0), m_output);
    EXPECT_FALSE(m_writer->endElement(0));
    EXPECT_TRUE(m_writer->beginElement("b", 1));
    EXPECT_TRUE(m_writer->endElement(1));
    EXPECT_EQ(output(), "\"a\":{\n\"b\":[]");
}

TEST(JsonWriterIdentityTest, ClassIdentityAndFactory)
{
    // The setup has to outlive the writer: vek_createObject depends on the initialised core
    // module, and the writer is released before setup leaves scope.
    vek_test::CoreSetup setup(true);
    IJsonWriter* writer = vek_createObject<IJsonWriter>();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->getClassName(), "JsonWriter");
    EXPECT_EQ(writer->getClassGUID(), VEK_JSON_WRITER_CLASS_GUID);
    EXPECT_TRUE(writer->findClassGUID(VEK_TEXT_WRITER_CLASS_GUID));
    EXPECT_FALSE(writer->findClassGUID(VEK_XML_WRITER_CLASS_GUID));
    EXPECT_EQ(dynamic_cast<IJsonWriter*>(writer->queryInterface(VEK_JSON_WRITER_CLASS_GUID)), writer);
    writer->release();
}

}  // namespace test_json_writer
