// JsonParser: the trees it builds from the writer's layout and from other
// text, and the errors it reports with their position.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_list.h"
#include "vek_common/documents/vek_i_json_parser.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_xml_json_diagnostic.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_json_parser {

using namespace vek;

namespace {

std::string text(const WrappedString& p_view)
{
    return std::string(p_view.getData() != nullptr ? p_view.getData() : "", p_view.getLength());
}

std::string visible(const std::string& p_text)
{
    std::string out;
    for (char c : p_text) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

// {attributes k=v, children k:{...}, the value 'text', items #{...}}
std::string dump(const JsonElement* p_element)
{
    std::string out;
    auto add = [&out](const std::string& p_part) { out += (out.empty() ? "" : " ") + p_part; };
    const JsonElement::AttributeMap& attributes = p_element->getAttributes();
    for (JsonElement::AttributeMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        add(visible(text(it->m_first)) + "=" + visible(text(it->m_second)));
    }
    if (p_element->getNodes() != nullptr) {
        JsonElement::Node::NodeMap* nodes = p_element->getNodes();
        for (JsonElement::Node::NodeMap::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            add(visible(text(it->m_first)) + ":" + dump(static_cast<JsonElement*>(it->m_second)));
        }
    }
    if (p_element->getValue().getData() != nullptr) {
        add("'" + visible(text(p_element->getValue())) + "'");
    }
    for (uint32_t i = 0; i < p_element->getItemCount(); ++i) {
        add("#" + dump(p_element->getItem(i)));
    }
    return "{" + out + "}";
}

}  // namespace

class JsonParserTest : public testing::Test {
protected:
    void SetUp() override { m_parser = new JsonParser(); }
    void TearDown() override
    {
        m_parser->release();
        if (m_input != nullptr) {
            m_input->release();
        }
    }

    bool_t parse(const std::string& p_text)
    {
        if (m_input != nullptr) {
            m_input->release();
        }
        m_input = new Array<unsigned char>();
        m_input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
        m_parser->setData(m_input);
        return m_parser->parse();
    }

    std::string tree() const
    {
        return m_parser->getRootElement() != nullptr ? dump(m_parser->getRootElement()) : "<none>";
    }

    size_t errorCount() const { return m_parser->getLogMessages().getSize(); }

    JsonParser* m_parser = nullptr;
    Array<unsigned char>* m_input = nullptr;
};

TEST_F(JsonParserTest, TreesOfTheWritersLayoutAndOfOtherText)
{
    struct Case {
        const char* input;
        const char* tree;
    };
    const Case cases[] = {
        {"", "{}"},
        // A saved document: the body of an object without braces.
        {"\"fileHeader\":{\"format\":\"json\", \"version\":100, \n    \"info\":\"\"}, \n"
         "\"fileObject\":{\"className\":\"Lz4CompressionInfo\", \"classGUID\":\"C\", \"guid\":\"\", "
         "\"formatName\":\"\", \"decompressSize\":4096, \"acceleration\":1}",
         "{fileHeader:{format=json version=100 info=} fileObject:{className=Lz4CompressionInfo classGUID=C guid= "
         "formatName= decompressSize=4096 acceleration=1}}"},
        // Bare values run up to their delimiter.
        {"\"a\":{\"x\":2\n    }", "{a:{x=2\\n    }}"},
        {"\"a\":{\"t\":TRUE, \"u\":true, \"n\":null, \"h\":0x1F, \"d\":-1.5e3}",
         "{a:{t=TRUE u=true n=null h=0x1F d=-1.5e3}}"},
        // The first of a name stays; a trailing comma is accepted.
        {"\"a\":1, \"a\":2, \"c\":{\"x\":1}, \"c\":{\"x\":2}, \"o\":{\"k\":\"v\", }",
         "{a=1 c:{x=1} o:{k=v}}"},
        // Escapes and structure inside strings stay as written.
        {"\"o\":{\"s\":\"a\\\"b\\\\\", \"t\":\"{[,:}]\", \"q\\\"n\":1}", "{o:{s=a\\\"b\\\\ t={[,:}] q\\\"n=1}}"},
        {"\"o\":{\"n\\u00e9\":\"\\u00e9\\n\"}", "{o:{n\\u00e9=\\u00e9\\n}}"},
        // Arrays of values keep the text between the brackets.
        {"\"v\":[\n        1, 2, \n        3\n    ]", "{v:{'\\n        1, 2, \\n        3\\n    '}}"},
        {"\"s\":[\"a\",\n         \"b\"], \"e\":[]", "{s:{'\"a\",\\n         \"b\"'} e:{}}"},
        // Arrays of objects and arrays keep them as items.
        {"\"m\":[[1, 2], [3]]", "{m:{' ' #{'1, 2'} #{'3'}}}"},
        {"\"list\":[{\"x\":1},{\"x\":2}]", "{list:{#{x=1} #{x=2}}}"},
        // Standard JSON: one object or array in brackets, blanks and tabs.
        {"{\"a\": 1, \"b\": {\"c\": [true, false]}, \"d\": \"x\"} trailing", "{a=1 d=x b:{c:{'true, false'}}}"},
        {"{\n\t\"a\": \"1\",\n\t\"n\\u00e4me\": 2\n}", "{a=1 n\\u00e4me=2\\n}"},
        {" [{\"a\":1}, 2]", "{' 2' #{a=1}}"},
        // Multi-byte names and values.
        {"\"n\xc3\xa4me\":{\"\xe2\x82\xac\":\"\xc3\xbc\"}", "{n\xc3\xa4me:{\xe2\x82\xac=\xc3\xbc}}"},
        // Cut documents keep what was read.
        {"\"a\":\"x\", \"b\":1", "{a=x}"},
        {"\"a\":{\"b\":1, \"c\":{\"d\":", "{a:{b=1 c:{}}}"},
        {"\"a\":\"unterminated", "{}"},
        {"\"a\":\xc3", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.input));
        EXPECT_TRUE(parse(c.input));
        EXPECT_EQ(tree(), c.tree);
        EXPECT_EQ(errorCount(), 0u);
    }
}

TEST_F(JsonParserTest, ItemsAreParentedByTheirArray)
{
    ASSERT_TRUE(parse("\"list\":[\n    {\"x\":1}, \n    {\"x\":2}, \n    {}\n]"));
    JsonElement* list = static_cast<JsonElement*>(m_parser->getRootElement()->findNode(WrappedString("list")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list->getName()), "list");
    EXPECT_EQ(list->getParent(), m_parser->getRootElement());
    ASSERT_EQ(list->getItemCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list->getItem(i)->getParent(), list);
    }
    EXPECT_EQ(text(list->getItem(1)->getAttributes().begin()->m_second), "2");
    // Views into the input, not copies.
    const char* begin = reinterpret_cast<const char*>(m_input->getData());
    const char* end = begin + m_input->getSize();
    const char* value = list->getItem(1)->getAttributes().begin()->m_second.getData();
    EXPECT_TRUE(value >= begin && value < end);
}

TEST_F(JsonParserTest, InvalidUtf8StopsTheParseAtItsPosition)
{
    vek_test::CoreSetup setup(false);
    struct Case {
        const char* input;
        const char* tree;
        uint64_t line;
        uint64_t column;
        const char* reader;
    };
    const Case cases[] = {
        {"\"a\":1, \"b\":\"\x80\"", "{a=1}", 0, 12, "parseElement("},
        {"\"o\":{\"x\":[1,\n\xff]}, \"p\":1", "{o:{x:{}}}", 1, 0, "parseElementArray("},
        {"\"\xc3\xa4\":{\"\xc3\xa4\":\xf8}", "{\xc3\xa4:{}}", 0, 9, "parseElement("},
        // A lead byte must not swallow the quote after it.
        {"\"a\":1, \"b\":\"\xe2\", \"c\":2", "{a=1}", 0, 12, "parseElement("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(visible(c.input));
        EXPECT_TRUE(parse(c.input));
        EXPECT_EQ(tree(), c.tree);
        ASSERT_EQ(errorCount(), 1u);
        const ParserLogMessage* message = m_parser->getLogMessages().front();
        EXPECT_EQ(message->m_type, ParserLogMessage::VEK_PARSER_LOG_ERROR);
        EXPECT_EQ(message->m_code, VEK_TEXT_ERROR_INVALID_UTF8);
        EXPECT_EQ(message->m_start.m_line, c.line);
        EXPECT_EQ(message->m_start.m_column, c.column);
        EXPECT_EQ(std::string(message->m_text.getData()), "Not a valid utf-8 format. Unable to parse json");
        EXPECT_NE(setup.logText().find(std::string("JsonParser::") + c.reader), std::string::npos);
    }
}

TEST_F(JsonParserTest, NestingIsLimited)
{
    vek_test::CoreSetup setup(false);
    const uint32_t limit = JsonParser::VEK_JSON_MAX_DEPTH;
    std::string open;
    std::string close;
    for (uint32_t i = 0; i < limit; ++i) {
        open += "\"a\":{";
        close += "}";
    }
    EXPECT_TRUE(parse(open + "\"x\":1" + close));
    EXPECT_EQ(errorCount(), 0u);
    const JsonElement* element = m_parser->getRootElement();
    for (uint32_t i = 0; i < limit; ++i) {
        element = static_cast<const JsonElement*>(element->findNode(WrappedString("a")));
        ASSERT_NE(element, nullptr);
    }
    EXPECT_EQ(element->getAttributes().getSize(), 1u);

    EXPECT_FALSE(parse(open + "\n\"b\":[1]" + close));
    ASSERT_EQ(errorCount(), 1u);
    const ParserLogMessage* message = m_parser->getLogMessages().front();
    EXPECT_EQ(message->m_code, VEK_TEXT_ERROR_TOO_DEEP);
    EXPECT_EQ(message->m_start.m_line, 1u);
    EXPECT_EQ(message->m_start.m_column, 4u);
    EXPECT_NE(setup.logText().find("Nesting deeper than 512 levels"), std::string::npos);

    // Far deeper input, in arrays too, fails without exhausting the stack.
    EXPECT_FALSE(parse(std::string(300000, '[')));
    EXPECT_EQ(errorCount(), 1u);
}

// Each parse builds its tree from the pages of the one it releases; an
// item kept from an earlier tree, a parse cut by an error and the parse
// after it each keep what they hold.
TEST_F(JsonParserTest, TreesAfterAFailedParseReuseTheMemoryOfTheLastOne)
{
    vek_test::CoreSetup setup(false);
    std::string document = "\"r\":[";
    for (int i = 0; i < 3000; ++i) {
        document += std::string(i == 0 ? "" : ", ") + "{\"a\":\"" + std::to_string(i) + "\", \"f\":{\"v\":\"x\"}}";
    }
    document += "]";
    ASSERT_TRUE(parse(document));
    JsonElement* r = static_cast<JsonElement*>(m_parser->getRootElement()->findNode(WrappedString("r")));
    ASSERT_NE(r, nullptr);
    JsonElement* kept = r->getItem(2999);
    ASSERT_NE(kept, nullptr);
    kept->addRef();
    Array<unsigned char>* firstInput = m_input;
    firstInput->addRef();

    std::string broken = document;
    broken.insert(broken.size() / 2, "\xff");
    ASSERT_TRUE(parse(broken));
    EXPECT_EQ(errorCount(), 1u);
    r = static_cast<JsonElement*>(m_parser->getRootElement()->findNode(WrappedString("r")));
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->getItemCount(), 1000u);
    EXPECT_LT(r->getItemCount(), 2000u);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(parse(document));
        EXPECT_EQ(errorCount(), 0u);
        r = static_cast<JsonElement*>(m_parser->getRootElement()->findNode(WrappedString("r")));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->getItemCount(), 3000u);
        EXPECT_EQ(dump(r->getItem(2999)), "{a=2999 f:{v=x}}");
    }
    EXPECT_EQ(dump(kept), "{a=2999 f:{v=x}}");
    kept->release();
    firstInput->release();
}

// A tree that was changed after its parse (an item and a child added from
// the heap, an attribute added, a reference taken and dropped) goes element
// by element: what was added loses the tree's references, on the next parse
// and on the parser's clear.
TEST_F(JsonParserTest, TreesChangedAfterTheirParseReleaseWhatWasAdded)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(parse("\"r\":[{\"a\":\"1\"}], \"o\":{\"b\":\"2\"}"));
        JsonElement* r = static_cast<JsonElement*>(m_parser->getRootElement()->findNode(WrappedString("r")));
        JsonElement* o = static_cast<JsonElement*>(m_parser->getRootElement()->findNode(WrappedString("o")));
        ASSERT_NE(r, nullptr);
        ASSERT_NE(o, nullptr);
        JsonElement* item = new JsonElement();
        r->insertItem(item);
        JsonElement* child = new JsonElement();
        child->setName(WrappedString("c"));
        o->pushBack(child->getName(), child);
        o->getMutableAttributes().insert(WrappedString("d"), WrappedString("3"));
        r->getItem(0)->addRef();
        r->getItem(0)->release();
        EXPECT_EQ(dump(o), "{b=2 d=3 c:{}}");
        EXPECT_EQ(item->getReferenceCount(), 1u);
        EXPECT_EQ(child->getReferenceCount(), 1u);
        if (round == 0) {
            ASSERT_TRUE(parse("\"s\":{}"));
            EXPECT_EQ(tree(), "{s:{}}");
        } else {
            m_parser->clear();
        }
        EXPECT_EQ(item->getReferenceCount(), 0u);
        EXPECT_EQ(child->getReferenceCount(), 0u);
        item->release();
        child->release();
        // The parse after a changed tree builds and releases its own whole.
        ASSERT_TRUE(parse("\"t\":[{}]"));
        EXPECT_EQ(tree(), "{t:{#{}}}");
    }
}

TEST_F(JsonParserTest, ParsesReplaceTheTreeAndCopiesHaveNone)
{
    vek_test::CoreSetup setup(false);
    EXPECT_FALSE(m_parser->parse());
    EXPECT_EQ(m_parser->getRootElement(), nullptr);
    EXPECT_NE(setup.logText().find("Unable to parse. Input data is NULL"), std::string::npos);

    ASSERT_TRUE(parse("\"a\":\x80"));
    EXPECT_EQ(errorCount(), 1u);
    ASSERT_TRUE(parse("\"b\":{}"));
    EXPECT_EQ(tree(), "{b:{}}");
    EXPECT_EQ(errorCount(), 0u);

    IObject* copy = m_parser->clone();
    JsonParser* copiedParser = dynamic_cast<JsonParser*>(copy);
    ASSERT_NE(copiedParser, nullptr);
    EXPECT_EQ(copiedParser->getRootElement(), nullptr);
    EXPECT_EQ(copiedParser->getData(), m_input);
    copy->release();

    m_parser->clear();
    EXPECT_EQ(m_parser->getRootElement(), nullptr);
}

TEST(JsonParserIdentityTest, ClassIdentityAndFactory)
{
    vek_test::CoreSetup setup(true);
    IJsonParser* parser = vek_createObject<IJsonParser>();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->getClassName(), "JsonParser");
    EXPECT_EQ(parser->getClassGUID(), VEK_JSON_PARSER_CLASS_GUID);
    EXPECT_TRUE(parser->findClassGUID(VEK_TEXT_PARSER_CLASS_GUID));
    EXPECT_FALSE(parser->findClassGUID(VEK_XML_PARSER_CLASS_GUID));
    EXPECT_EQ(dynamic_cast<IJsonParser*>(parser->queryInterface(VEK_JSON_PARSER_CLASS_GUID)), parser);
    parser->release();
}

}  // namespace test_json_parser
