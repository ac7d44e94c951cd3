// The lexer, reader, parser and writer wrappers over the core classes: one
// implementation each, its steps, and the ends of the process they assert.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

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

template <class Case>
class ParserWrapperTest : public testing::Test {
protected:
    CoreSetup m_setup{true};
};

TYPED_TEST_SUITE(ParserWrapperTest, WrapperCases);

TYPED_TEST(ParserWrapperTest, AttachesOneImplementationOfTheCoreClass)
{
    typedef typename TypeParam::Wrapper Wrapper;
    typedef typename TypeParam::Interface Interface;
    typedef typename TypeParam::Implementation Implementation;

    Wrapper* wrapper = new Wrapper();
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    wrapper->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(dynamic_cast<Implementation*>(implementation), nullptr);
    EXPECT_EQ(TypeParam::attached(*wrapper), dynamic_cast<Interface*>(implementation));
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));
    EXPECT_EQ(implementation->getReferenceCount(), 0u);

    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));

    EXPECT_STREQ(wrapper->getClassName().getData(), TypeParam::name());
    EXPECT_EQ(wrapper->getClassGUID(), Interface::getClassGUIDStatic());
    EXPECT_EQ(wrapper->queryInterface(Interface::getClassGUIDStatic()), dynamic_cast<Interface*>(implementation));

    IObject* clone = wrapper->clone();
    EXPECT_NE(dynamic_cast<Implementation*>(clone), nullptr);
    EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
    EXPECT_EQ(clone->getTopLevelInterface(), clone);
    clone->release();

    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    wrapper->release();
}

// The copy member takes an implementation, bare or held by another wrapper,
// and copies down to its Object part.
TYPED_TEST(ParserWrapperTest, CopyMemberCopiesFromTheGivenImplementation)
{
    typedef typename TypeParam::Wrapper Wrapper;
    typedef typename TypeParam::Implementation Implementation;

    Wrapper wrapper;
    wrapper.initObjectInterface();
    Implementation* bare = new Implementation();
    bare->setFilePath(String("bare.path"));
    wrapper.copy_Backwards(bare);
    ASSERT_NE(wrapper.getFilePath(), nullptr);
    EXPECT_STREQ(wrapper.getFilePath()->getData(), "bare.path");
    EXPECT_EQ(bare->getReferenceCount(), 0u);
    bare->release();

    Wrapper other;
    other.initObjectInterface();
    other.setFilePath(String("other.path"));
    other.setReadOnly(1);
    wrapper.copy_Backwards(other.m_interfaceObject);
    EXPECT_STREQ(wrapper.getFilePath()->getData(), "other.path");
    EXPECT_EQ(wrapper.isReadOnly(), 1);
    EXPECT_EQ(other.m_interfaceObject->getTopLevelInterface(), static_cast<IObject*>(&other));
}

template <class Case>
class ParserWrapperDeathTest : public testing::Test {
};

TYPED_TEST_SUITE(ParserWrapperDeathTest, WrapperCases);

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

}  // namespace test_w_parsers
