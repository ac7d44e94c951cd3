// The lexer, reader, parser and writer wrappers over the core classes: one
// implementation each, its steps, and the ends of the process they assert.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <utility>

#include "vek_common/config/vek_w_config_parser.h"
#include "vek_common/config/vek_w_settings_handler.h"
#include "vek_common/documents/vek_w_json_parser.h"
#include "vek_common/documents/vek_w_json_writer.h"
#include "vek_common/documents/vek_w_xml_parser.h"
#include "vek_common/documents/vek_w_xml_writer.h"
#include "vek_common/io/vek_w_binary_reader.h"
#include "vek_common/io/vek_w_binary_writer.h"
#include "vek_common/io/vek_w_reader.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_common/io/vek_w_writer.h"
#include "vek_common/parsing/vek_w_lexer.h"
#include "vek_common/parsing/vek_w_text_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_config_parser.h"
#include "vek_core/config/vek_settings_handler.h"
#include "vek_core/documents/vek_json_element.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/documents/vek_xml_element.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"
#include "vek_core/io/vek_binary_reader.h"
#include "vek_core/io/vek_binary_writer.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_text_parser.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_w_parsers {

using namespace vek;
using namespace vek_test;

// The wrapper, its interface and core class, and its own implementation
// pointer.
#define VEK_TEST_WRAPPER_CASE(p_name)                                                  \
    struct p_name##Case {                                                              \
        typedef W##p_name Wrapper;                                                     \
        typedef I##p_name Interface;                                                   \
        typedef p_name Implementation;                                                 \
        static const char* name() { return #p_name; }                                  \
        static const char* missing() { return "assert\\(interface" #p_name " != NULL\\)"; } \
        static Interface* attached(const Wrapper& p_wrapper) { return p_wrapper.m_interface##p_name; } \
    };

// For Lexer this gives LexerCase with WLexer, ILexer and Lexer, an attached() that reads
// m_interfaceLexer, and a pattern for the assert text on interfaceLexer. The parentheses in the
// pattern are escaped because death tests match it as a regular expression. A new case must also
// be added to WrapperCases, or no test runs for it.
VEK_TEST_WRAPPER_CASE(Lexer)
VEK_TEST_WRAPPER_CASE(Reader)
VEK_TEST_WRAPPER_CASE(BinaryReader)
VEK_TEST_WRAPPER_CASE(TextParser)
VEK_TEST_WRAPPER_CASE(ConfigParser)
VEK_TEST_WRAPPER_CASE(JsonParser)
VEK_TEST_WRAPPER_CASE(XmlParser)
VEK_TEST_WRAPPER_CASE(SettingsHandler)
VEK_TEST_WRAPPER_CASE(Writer)
VEK_TEST_WRAPPER_CASE(BinaryWriter)
VEK_TEST_WRAPPER_CASE(TextWriter)
VEK_TEST_WRAPPER_CASE(JsonWriter)
VEK_TEST_WRAPPER_CASE(XmlWriter)

#undef VEK_TEST_WRAPPER_CASE

typedef testing::Types<LexerCase, ReaderCase, BinaryReaderCase, TextParserCase, ConfigParserCase, JsonParserCase,
                       XmlParserCase, SettingsHandlerCase, WriterCase, BinaryWriterCase, TextWriterCase,
                       JsonWriterCase, XmlWriterCase>
    WrapperCases;

// Fixture for the tests that need a working core module. Case is one of the structs above and
// reaches the test bodies as TypeParam.
template <class Case>
class ParserWrapperTest : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so wrappers local to a body are gone
    // before the core setup is.
    CoreSetup m_setup{true};
};

// Instantiates every test of the suite once per case, so a test body may use just what all
// thirteen classes have in common.
TYPED_TEST_SUITE(ParserWrapperTest, WrapperCases);

TYPED_TEST(ParserWrapperTest, AttachesOneImplementationOfTheCoreClass)
{
    typedef typename TypeParam::Wrapper Wrapper;
    typedef typename TypeParam::Interface Interface;
    typedef typename TypeParam::Implementation Implementation;

    Wrapper* wrapper = new Wrapper();
    // Construction attaches nothing; initObjectInterface has to run before the wrapper has an
    // implementation to forward to.
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    wrapper->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(dynamic_cast<Implementation*>(implementation), nullptr);
    // The typed pointer and the plain object pointer must name the same object. The cast is needed
    // because the interface part may lie at another address than the IObject part.
    EXPECT_EQ(TypeParam::attached(*wrapper), dynamic_cast<Interface*>(implementation));
    // The implementation regards the wrapper as the outer object, so asking it for its top level
    // leads back to the wrapper and not to itself.
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));
    // Zero is the count of an object with a single owner, as for the new wrapper itself further
    // down. Attaching adds no extra reference in either direction.
    EXPECT_EQ(implementation->getReferenceCount(), 0u);

    // A second call must change nothing: the first implementation stays attached, with any state
    // it holds, and still points back to this wrapper.
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));

    // The wrapper answers with the identity of the core class: WLexer reports Lexer and the GUID
    // of ILexer, so callers cannot tell the two apart by name or GUID.
    EXPECT_STREQ(wrapper->getClassName().getData(), TypeParam::name());
    EXPECT_EQ(wrapper->getClassGUID(), Interface::getClassGUIDStatic());
    EXPECT_EQ(wrapper->queryInterface(Interface::getClassGUIDStatic()), dynamic_cast<Interface*>(implementation));

    // Cloning a wrapper gives a bare core object, not a second wrapper. It is its own top level
    // and belongs to the caller, who releases it.
    IObject* clone = wrapper->clone();
    EXPECT_NE(dynamic_cast<Implementation*>(clone), nullptr);
    EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
    EXPECT_EQ(clone->getTopLevelInterface(), clone);
    clone->release();

    // Neither queryInterface nor clone has left a reference on the wrapper, so the one release
    // below balances the new.
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    wrapper->release();
}

// The copy member takes an implementation, bare or held by another wrapper,
// and copies down to its Object part.
TYPED_TEST(ParserWrapperTest, CopyMemberCopiesFromTheGivenImplementation)
{
    typedef typename TypeParam::Wrapper Wrapper;
    typedef typename TypeParam::Implementation Implementation;

    // These wrappers live on the stack and end with their scope, so they are not released by hand
    // like the one created with new above.
    Wrapper wrapper;
    wrapper.initObjectInterface();
    Implementation* bare = new Implementation();
    // The path and the read-only flag are available on every case, which lets one test body serve
    // readers, parsers and writers alike.
    bare->setFilePath(String("bare.path"));
    wrapper.copy_Backwards(bare);
    ASSERT_NE(wrapper.getFilePath(), nullptr);
    EXPECT_STREQ(wrapper.getFilePath()->getData(), "bare.path");
    // Copying takes values and keeps no reference to the source, so the caller still owns bare and
    // has to release it.
    EXPECT_EQ(bare->getReferenceCount(), 0u);
    bare->release();

    Wrapper other;
    other.initObjectInterface();
    other.setFilePath(String("other.path"));
    other.setReadOnly(1);
    // The source is now an implementation that another wrapper holds. Its path and flag replace
    // the ones copied before.
    wrapper.copy_Backwards(other.m_interfaceObject);
    EXPECT_STREQ(wrapper.getFilePath()->getData(), "other.path");
    EXPECT_EQ(wrapper.isReadOnly(), 1);
    // The copy must leave the source's link to its own wrapper alone, or other would lose its
    // implementation's way back.
    EXPECT_EQ(other.m_interfaceObject->getTopLevelInterface(), static_cast<IObject*>(&other));
}

// Has no CoreSetup member, unlike the fixture above: each death statement below builds the state
// it needs inside its own child process.
template <class Case>
class ParserWrapperDeathTest : public testing::Test {
};

TYPED_TEST_SUITE(ParserWrapperDeathTest, WrapperCases);

// Death tests match the child's stderr, so dup2(2, 1) first sends stdout there and a message on
// either stream is seen. The asserts must end the process with exit code 1, not with an abort
// signal, for ExitedWithCode(1) to hold.
TYPED_TEST(ParserWrapperDeathTest, NoImplementationOrNoSourceEndsTheProcess)
{
    typedef typename TypeParam::Wrapper Wrapper;

    // No application data.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Wrapper wrapper;
            wrapper.initObjectInterface();
        },
        testing::ExitedWithCode(1), TypeParam::missing());
    // The core module not initialised: its factory slot is empty.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            Wrapper wrapper;
            wrapper.initObjectInterface();
        },
        testing::ExitedWithCode(1), TypeParam::missing());
    // Here the core module is initialised, so attaching succeeds and the process gets as far as
    // the null source, which has an assert of its own.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            Wrapper wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

namespace {

// Uses the view's length instead of looking for a terminator, and replaces a null pointer because
// std::string must not be built from one.
std::string text(const WrappedString& p_view)
{
    return std::string(p_view.getData() != nullptr ? p_view.getData() : "", p_view.getLength());
}

// {name=value ... child:{...} 'value' #item}
std::string dumpJson(const JsonElement* p_element)
{
    // A parse that leaves no tree still gives a string, so failed parses can be compared like
    // successful ones.
    if (p_element == nullptr) {
        return "<none>";
    }
    std::string out = "{";
    // Attributes come out in the map's order, each followed by a blank: an element with just w=1
    // and no value gives {w=1 ''}.
    const JsonElement::AttributeMap& attributes = p_element->getAttributes();
    for (JsonElement::AttributeMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        out += text(it->m_first) + "=" + text(it->m_second) + " ";
    }
    // The node map may be null, so it is checked before the walk. Items are a separate list,
    // reached by index below and marked with #.
    if (p_element->getNodes() != nullptr) {
        JsonElement::Node::NodeMap* nodes = p_element->getNodes();
        for (JsonElement::Node::NodeMap::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            out += text(it->m_first) + ":" + dumpJson(static_cast<JsonElement*>(it->m_second)) + " ";
        }
    }
    out += "'" + text(p_element->getValue()) + "'";
    for (uint32_t i = 0; i < p_element->getItemCount(); ++i) {
        out += " #" + dumpJson(p_element->getItem(i));
    }
    return out + "}";
}

// name[attributes]"text"(children)
std::string dumpXml(const XmlElement* p_element)
{
    if (p_element == nullptr) {
        return "<none>";
    }
    std::string out = text(p_element->getName()) + "[";
    const XmlElement::AttributeMap& attributes = p_element->getAttributes();
    for (XmlElement::AttributeMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        // The blank after each pair stays even before the closing bracket, which is why an
        // expected part below reads item[a=2 ].
        out += text(it->m_first) + "=" + text(it->m_second) + " ";
    }
    out += "]\"" + text(p_element->getText()) + "\"(";
    XmlElement::Node::NodeMap* nodes = p_element->getNodes();
    if (nodes != nullptr) {
        // The map holds a list of elements under each name, so children with the same name need
        // the inner loop and come out together. The key is not written because each element gives
        // its own name.
        for (XmlElement::Node::NodeMap::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            for (size_t i = 0; i < it->m_values.getSize(); ++i) {
                out += dumpXml(static_cast<XmlElement*>(it->m_values.getData()[i])) + " ";
            }
        }
    }
    return out + ")";
}

// The caller owns the returned array and has to release it.
Array<unsigned char>* makeBytes(const std::string& p_text)
{
    Array<unsigned char>* bytes = new Array<unsigned char>();
    bytes->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return bytes;
}

std::string textOf(Array<unsigned char>* p_bytes)
{
    return std::string(reinterpret_cast<const char*>(p_bytes->getData()), p_bytes->getSize());
}

// The tree, the parse result and the message count of one parse.
template <class Parser, class Dump>
std::string parseThrough(Parser* p_parser, const std::string& p_text, Dump p_dump)
{
    Array<unsigned char>* input = makeBytes(p_text);
    p_parser->setData(input);
    // The parser keeps the array alive by its own reference, so the local one can go before
    // parse() reads the input.
    input->release();
    // The result is stored first because the operands of the + chain below have no fixed order of
    // evaluation: the message count and the root could otherwise be read before the parse.
    const bool_t parsed = p_parser->parse();
    return std::to_string(parsed) + " " + std::to_string(p_parser->getLogMessages().getSize()) + " " +
           p_dump(p_parser->getRootElement());
}

// The same calls on a JSON writer and an XML writer.
std::string writeJson(IJsonWriter* p_writer)
{
    // Returns one digit per call, then a bar and the text written, so a wrapper that loses a
    // result differs as surely as one that loses text.
    Array<unsigned char>* output = new Array<unsigned char>();
    p_writer->setData(output);
    std::string results;
    results += std::to_string(p_writer->beginElement("window", 0));
    results += std::to_string(p_writer->writeValue("width", "640", 1, 0));
    results += std::to_string(p_writer->writeValue("title", "two\nlines", 0, 1));
    results += std::to_string(p_writer->beginElement("sizes", 1));
    results += std::to_string(p_writer->writeText("free \"text\"", 1));
    results += std::to_string(p_writer->endElement(1));
    results += std::to_string(p_writer->writeRaw(" "));
    results += std::to_string(p_writer->endElement(0));
    // Both elements are closed by now, so this call is refused and its 0 becomes part of the
    // compared string.
    results += std::to_string(p_writer->endElement(0));
    // The text is read back through the writer, not from output, so getData is compared along with
    // the rest.
    results += "|" + textOf(p_writer->getData(0));
    output->release();
    return results;
}

std::string writeXml(IXmlWriter* p_writer)
{
    Array<unsigned char>* output = new Array<unsigned char>();
    p_writer->setData(output);
    std::string results;
    // Kept in a named String because writeQuotedText below also takes a pointer into this same
    // buffer.
    const String quoted("first\nsecond");
    results += std::to_string(p_writer->beginElement("xml", 1));
    results += std::to_string(p_writer->writeAttribute("version", "1.0"));
    results += std::to_string(p_writer->endElement(0));
    results += std::to_string(p_writer->beginElement("window", 0));
    results += std::to_string(p_writer->writeAttribute("title", "a<b"));
    results += std::to_string(p_writer->writeText("text", 1));
    // The third argument points at the line feed: "first" fills bytes 0 to 4, so the break is at
    // offset 5.
    results += std::to_string(p_writer->writeQuotedText(quoted, 1, quoted.getData() + 5));
    results += std::to_string(p_writer->writeRaw("<raw/>"));
    results += std::to_string(p_writer->endElement(1));
    // There is one end call more than there are open elements, so the answer to a call with
    // nothing to end is compared too.
    results += std::to_string(p_writer->endElement(1));
    results += "|" + textOf(p_writer->getData(0));
    output->release();
    return results;
}

}  // namespace

// Fixture for the tests on documents and writers, with the core module set up so that
// initObjectInterface finds the core classes.
class DocumentWrapperTest : public testing::Test {
protected:
    CoreSetup m_setup{true};
};

TEST_F(DocumentWrapperTest, WrappedAndBareParsersBuildTheSameTrees)
{
    // Each text with a part of the tree it gives.
    const std::pair<const char*, const char*> jsonTexts[] = {
        {"\"window\":{\"width\":640, \"title\":\"main\", \"sizes\":[{\"w\":1}, {\"w\":2}]}", "width=640"},
        {"\"a\":[1, 2, 3], \"b\":{}", "a:"},
        {"\"broken\":{\"x\":", "0 "},
    };
    for (const auto& [input, part] : jsonTexts) {
        JsonParser* bare = new JsonParser();
        WJsonParser wrapper;
        wrapper.initObjectInterface();
        // The bare parser sets the expected string. The casts give both calls the same interface
        // type, so the two parsers go through the same template instance and differ just in the
        // object behind it.
        const std::string expected = parseThrough(static_cast<IJsonParser*>(bare), input, dumpJson);
        // Without this check two parsers that both gave an empty tree would pass the comparison.
        EXPECT_NE(expected.find(part), std::string::npos) << expected;
        EXPECT_EQ(parseThrough(static_cast<IJsonParser*>(&wrapper), input, dumpJson), expected) << input;
        bare->release();
    }
    // The first two parts name the second of two siblings with the same name, so a tree that kept
    // just one of them would not match.
    const std::pair<const char*, const char*> xmlTexts[] = {
        {"<?xml version=\"1.0\"?><settings><item a=\"1\"/><item a=\"2\">text</item><other/></settings>",
         "item[a=2 ]\"text\""},
        {"<a><b>x</b><b>y</b></a>", "b[]\"y\""},
        {"<open><unclosed>", "0 "},
    };
    for (const auto& [input, part] : xmlTexts) {
        XmlParser* bare = new XmlParser();
        WXmlParser wrapper;
        wrapper.initObjectInterface();
        const std::string expected = parseThrough(static_cast<IXmlParser*>(bare), input, dumpXml);
        EXPECT_NE(expected.find(part), std::string::npos) << expected;
        EXPECT_EQ(parseThrough(static_cast<IXmlParser*>(&wrapper), input, dumpXml), expected) << input;
        bare->release();
    }
}

TEST_F(DocumentWrapperTest, WrappedAndBareWritersWriteTheSameText)
{
    JsonWriter* bareJson = new JsonWriter();
    WJsonWriter wrappedJson;
    wrappedJson.initObjectInterface();
    // The bare writer's digits and text are the reference; the wrapped one gets the same calls on
    // an array of its own.
    const std::string json = writeJson(bareJson);
    EXPECT_EQ(writeJson(&wrappedJson), json);
    // Ties the reference to real content: the number is written without quotes, as its flag asks.
    EXPECT_NE(json.find("\"width\":640"), std::string::npos);
    bareJson->release();

    XmlWriter* bareXml = new XmlWriter();
    WXmlWriter wrappedXml;
    wrappedXml.initObjectInterface();
    const std::string xml = writeXml(bareXml);
    EXPECT_EQ(writeXml(&wrappedXml), xml);
    // The attribute's < has to be escaped, and the text that follows it closes the start tag with
    // >.
    EXPECT_NE(xml.find("<window title=\"a&lt;b\">"), std::string::npos);
    bareXml->release();
}

// The parsers' steps reach their own part: the tree goes, the input (the
// reader's part) stays.
TEST_F(DocumentWrapperTest, StateStepsReachTheParsersOwnPart)
{
    WJsonParser json;
    json.initObjectInterface();
    // The returned string is not needed; the call is there to give the parser a tree and an input.
    parseThrough(static_cast<IJsonParser*>(&json), "\"a\":{\"b\":1}", dumpJson);
    ASSERT_NE(json.getRootElement(), nullptr);
    // Dropping the tree must not touch the input, which getData still returns afterwards.
    json.release_Backwards();
    EXPECT_EQ(json.getRootElement(), nullptr);
    EXPECT_NE(json.getData(), nullptr);
    // Follows the release and leaves the parser with no tree, ready for another parse.
    json.init_Backwards();
    EXPECT_EQ(json.getRootElement(), nullptr);

    WXmlParser xml;
    xml.initObjectInterface();
    parseThrough(static_cast<IXmlParser*>(&xml), "<a/>", dumpXml);
    ASSERT_NE(xml.getRootElement(), nullptr);
    xml.release_Backwards();
    EXPECT_EQ(xml.getRootElement(), nullptr);
    EXPECT_NE(xml.getData(), nullptr);

    // The writer's nesting goes, its output stays.
    WXmlWriter writer;
    writer.initObjectInterface();
    Array<unsigned char>* output = new Array<unsigned char>();
    writer.setData(output);
    output->release();
    // With a open, an attribute would be in place here. That makes the refusal after the two steps
    // show that the nesting is gone.
    EXPECT_TRUE(writer.beginElement("a", 0));
    writer.release_Backwards();
    writer.init_Backwards();
    EXPECT_FALSE(writer.writeAttribute("b", "c"));
    // The local reference was given up above, so the writer's own one is what keeps the array
    // alive across release_Backwards and init_Backwards.
    EXPECT_EQ(writer.getData(0), output);
}

}  // namespace test_w_parsers
