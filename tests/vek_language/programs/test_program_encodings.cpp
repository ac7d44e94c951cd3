// Programs stored and loaded in the four encodings; the XML and JSON texts
// read by pugixml and RapidJSON.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_program_types.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/programs/vek_binary_programs.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"
#include "vek_test_saved_text.h"

namespace test_program_encodings {

using namespace vek;
using namespace vek_test;

namespace {

// Each name goes unchanged to savedText and loadText. A name added here is covered by the round
// trips of the first test, while the second test names xml and json itself.
const char* const kFormats[] = {"raw", "vbf", "xml", "json"};

// The stored object's element.
pugi::xml_node xmlObject(const pugi::xml_document& p_document)
{
    // pugixml answers a missing child with a null node whose text and attributes read as empty, so
    // a document of another shape fails the comparisons instead of crashing.
    return p_document.child("fileObject");
}

// An element's text without the blanks the writer pads it with.
std::string trimmedText(const pugi::xml_node& p_node)
{
    const std::string text = p_node.text().get();
    // For "\n  CPP\n" first is 3 and last is 5, and substr(3, 3) gives CPP. Empty or all-blank
    // text makes first npos, for which substr would throw, so that case returns an empty string.
    const size_t first = text.find_first_not_of(" \n");
    const size_t last = text.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

class ProgramEncodingTest : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so the objects a body holds in Owned are
    // gone before the setup ends.
    LanguageSetup m_setup;
};

}  // namespace

TEST_F(ProgramEncodingTest, ATypedProgramComesBackInEveryEncoding)
{
    const char* const content = "int main(void)\n{\n    return 0;\n}\n";
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        Owned<ExecutableTextProgram> program(new ExecutableTextProgram());
        program->setName(String("startup script"));
        program->setContent(String(content));
        program->setType(EXECUTABLE_TEXT_PROGRAM_TYPE_CPP);
        const std::string stored = savedText(program.get(), format);
        Owned<IObject> loaded(loadText(stored, format));
        // loadText hands back a plain IObject; the cast checks that the stored text brought back a
        // program of the saved class, and the assertion stops before a null pointer is read.
        ExecutableTextProgram* read = dynamic_cast<ExecutableTextProgram*>(loaded.get());
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->getName().getData(), "startup script");
        EXPECT_STREQ(read->getContent().getData(), content);
        EXPECT_EQ(read->getType(), 1u);

        Owned<ShaderBinaryProgram> shader(new ShaderBinaryProgram());
        shader->setName(String("sky.frag"));
        // The content has control bytes such as 0x07 and 0x02, which the text formats must carry
        // so that they read back the same. It has no zero byte, where the string comparison would
        // stop.
        shader->setContent(String("\x07\x23\x02\x03 spv"));
        Owned<IObject> loadedShader(loadText(savedText(shader.get(), format), format));
        ShaderBinaryProgram* readShader = dynamic_cast<ShaderBinaryProgram*>(loadedShader.get());
        ASSERT_NE(readShader, nullptr);
        EXPECT_STREQ(readShader->getName().getData(), "sky.frag");
        EXPECT_STREQ(readShader->getContent().getData(), "\x07\x23\x02\x03 spv");
        // No type was set on the shader, so 0 here is the default carried through the round trip.
        EXPECT_EQ(readShader->getType(), 0u);

        // Only the low 8 bits are stored.
        program->setType(300);
        // 300 is 256 + 44, so 44 comes back.
        Owned<IObject> wide(loadText(savedText(program.get(), format), format));
        ASSERT_NE(wide.get(), nullptr);
        EXPECT_EQ(dynamic_cast<ExecutableTextProgram*>(wide.get())->getType(), 44u);
        // The cut to 8 bits happens on the written value; saving leaves the program's own type
        // alone.
        EXPECT_EQ(program->getType(), 300u);
    }
}

TEST_F(ProgramEncodingTest, TextEncodingsCarryTheNameAsAnAttributeAndTheTypeByName)
{
    Owned<ExecutableTextProgram> program(new ExecutableTextProgram());
    program->setName(String("tool"));
    program->setContent(String("a\nb"));
    program->setType(EXECUTABLE_TEXT_PROGRAM_TYPE_CPP);

    pugi::xml_document xml;
    const std::string xmlText = savedText(program.get(), "xml");
    ASSERT_TRUE(xml.load_string(xmlText.c_str())) << xmlText;
    const pugi::xml_node stored = xmlObject(xml);
    EXPECT_STREQ(stored.attribute("name").value(), "tool") << xmlText;
    // empty() on a pugixml node asks whether the node is null, so this checks that the element
    // exists and not that it has text.
    EXPECT_FALSE(stored.child("content").empty()) << xmlText;
    EXPECT_EQ(trimmedText(stored.child("type")), "CPP") << xmlText;

    rapidjson::Document json;
    const std::string jsonText = savedText(program.get(), "json");
    // The file's members, without the braces of a document.
    json.Parse(rapidJsonText(jsonText).c_str());
    ASSERT_FALSE(json.HasParseError()) << jsonText;
    ASSERT_TRUE(json.IsObject()) << jsonText;
    ASSERT_TRUE(json.HasMember("fileObject")) << jsonText;
    // Points into json and is valid as long as that document is neither parsed again nor
    // destroyed.
    const rapidjson::Value* object = &json["fileObject"];
    ASSERT_TRUE(object->HasMember("name")) << jsonText;
    EXPECT_STREQ((*object)["name"].GetString(), "tool");
    EXPECT_STREQ((*object)["type"].GetString(), "CPP") << jsonText;

    // A number without a name is written as a number.
    program->setType(300);
    const std::string wideText = savedText(program.get(), "xml");
    pugi::xml_document wide;
    ASSERT_TRUE(wide.load_string(wideText.c_str()));
    // The low byte of 300 is 44, which has no type name, so the digits appear where CPP stood
    // before.
    EXPECT_EQ(trimmedText(xmlObject(wide).child("type")), "44") << wideText;
}

}  // namespace test_program_encodings
