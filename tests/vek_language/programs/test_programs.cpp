// The program classes: identity, converters, state, copies and the two
// write and read passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/language/vek_program_types.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_language/programs/vek_binary_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace test_programs {

using namespace vek;
using namespace vek_test;

namespace {

// A label for the trace and a factory. The plain function pointer lets one loop create classes
// that share no more than IObject in its signature.
struct ProgramClass {
    const char* m_name;
    IObject* (*m_create)();
};

// The table is a function-local static, built on the first call, so the returned reference stays
// valid for the rest of the run.
const std::vector<ProgramClass>& programClasses()
{
    static const std::vector<ProgramClass> s_classes = {
        {"Program", &vek_allocateObject<Program>},
        {"BinaryProgram", &vek_allocateObject<BinaryProgram>},
        {"TextProgram", &vek_allocateObject<TextProgram>},
        {"ExecutableBinaryProgram", &vek_allocateObject<ExecutableBinaryProgram>},
        {"ExecutableTextProgram", &vek_allocateObject<ExecutableTextProgram>},
        {"ShaderBinaryProgram", &vek_allocateObject<ShaderBinaryProgram>},
        {"ShaderTextProgram", &vek_allocateObject<ShaderTextProgram>},
    };
    return s_classes;
}

// The recording serializer, noting the one-byte fields too.
class ByteRecordingSerializer : public RecordingSerializer {
public:
    // The tests pass 1 to have the program write as for a binary encoding and 0 as for a text
    // encoding.
    explicit ByteRecordingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    bool_t writeSingleUInt8Variable(const String& p_name, const uint8_t& p_value, bool_t p_hexadecimal,
                                    bool_t p_asAttribute, ValueTextConverter<uint8_t> p_converter) override
    {
        // The converter and the hexadecimal flag are not part of a WrittenField, so they are kept
        // aside for the test; a later byte field overwrites them. The value is noted in decimal,
        // and the call succeeds whatever m_failAt holds.
        m_converter = p_converter;
        m_hexadecimal = p_hexadecimal;
        m_fields.push_back({"uint8", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
        return 1;
    }
    bool_t writeHeaderSingleUInt8Variable(const String& p_name, const uint8_t& p_value, bool_t&) override
    {
        // The header call has no attribute argument, so false is noted for it, and the reference
        // parameter is left untouched.
        m_fields.push_back({"header uint8", p_name.getData(), std::to_string(p_value), false});
        return 1;
    }

    ValueTextConverter<uint8_t> m_converter = nullptr;
    // Starts at a value other than 0, so the check for 0 passes only after a write has set the
    // flag.
    bool_t m_hexadecimal = 2;
};

// The scripted deserializer, answering the one-byte fields from m_bytes
// (absent, with success, when missing).
class ByteScriptedDeserializer : public ScriptedDeserializer {
public:
    bool_t readSingleUInt8Variable(const String& p_name, bool_t& p_exists, uint8_t& p_value,
                                   ValueTextConverter<uint8_t> p_converter) override
    {
        // Noted before the failure test, so the field that fails is still the last entry of
        // m_reads. On failure p_exists and p_value are untouched.
        m_reads.push_back(p_name.getData());
        m_converter = p_converter;
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        auto it = m_bytes.find(p_name.getData());
        p_exists = it != m_bytes.end() ? 1 : 0;
        // For an absent field p_value keeps what the caller put there; whatever the program holds
        // afterwards is the caller's doing, not this class's.
        if (p_exists) {
            p_value = it->second;
        }
        return 1;
    }

    std::map<std::string, uint8_t> m_bytes;
    ValueTextConverter<uint8_t> m_converter = nullptr;
};

// The last argument picks the direction: 0 turns the number into text, 1 the text into a number.
// The text starts as "unchanged", so a converter that does not know the number is told apart from
// one that writes an empty name. The result is copied into a std::string before the local text is
// destroyed.
std::string typeName(bool_t (*p_converter)(String&, uint8_t&, bool_t), uint8_t p_value)
{
    String text("unchanged");
    p_converter(text, p_value, 0);
    return text.getData();
}

class ProgramTest : public testing::Test {
protected:
    LanguageSetup m_setup;
};

}  // namespace

// The identity of each class is the module's table; here each new program
// has one empty name and no content, and the GUID constants hold their bytes.
TEST_F(ProgramTest, EveryClassStartsEmptyAndTheGUIDsHoldTheirBytes)
{
    for (const ProgramClass& programClass : programClasses()) {
        SCOPED_TRACE(programClass.m_name);
        Owned<IObject> object(programClass.m_create());
        // A new object starts without any reference; Owned takes it over in that state.
        EXPECT_EQ(object->getReferenceCount(), 0u);
        IProgram* program = dynamic_cast<IProgram*>(object.get());
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->getName().getSize(), 1u);
        EXPECT_TRUE(program->getContent().isEmpty());
    }
    EXPECT_EQ(IProgram::getClassGUIDStatic(), VEK_PROGRAM_CLASS_GUID);
    EXPECT_EQ(IShaderTextProgram::getClassGUIDStatic(), VEK_SHADER_TEXT_PROGRAM_CLASS_GUID);
    // The first and the last byte pin both ends of the constant, so a shifted or reversed table is
    // noticed.
    EXPECT_EQ(VEK_PROGRAM_CLASS_GUID.m_bytes[0], 0xab);
    EXPECT_EQ(VEK_PROGRAM_CLASS_GUID.m_bytes[15], 0x8f);
    EXPECT_EQ(VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID.m_bytes[0], 0xb1);
    EXPECT_EQ(VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID.m_bytes[15], 0x74);
}

TEST_F(ProgramTest, ProgramsAreCreatedByInterface)
{
    // Only the interface is named, so a concrete class must be found for it. The fixture's setup
    // is in place by then.
    Owned<IExecutableTextProgram> created(vek_createObject<IExecutableTextProgram>());
    ASSERT_NE(created.get(), nullptr);
    EXPECT_EQ(created->getReferenceCount(), 0u);
}

// A plain TEST: the converters are called here without a LanguageSetup.
TEST(ProgramTypeConverterTest, NamesAndNumbersTranslateExactly)
{
    typedef bool_t (*Converter)(String&, uint8_t&, bool_t);
    struct Case {
        Converter m_converter;
        const char* m_name;
        int m_value;  // -1: the name is unknown
    };
    // Lower case and a trailing blank are both unknown, which makes the match exact. Each
    // converter has its own names: SPIRV is 0 for shader binaries and unknown for shader texts,
    // where SPIRV_ASM is 2.
    const Case cases[] = {
        {&vek_convertExecutableTextProgramTypeEnum, "ANSI_C", 0},
        {&vek_convertExecutableTextProgramTypeEnum, "CPP", 1},
        {&vek_convertExecutableTextProgramTypeEnum, "LUA", 8},
        {&vek_convertExecutableTextProgramTypeEnum, "ANSI_C_HEADER", 9},
        {&vek_convertExecutableTextProgramTypeEnum, "ansi_c", -1},
        {&vek_convertExecutableTextProgramTypeEnum, "ANSI_C ", -1},
        {&vek_convertExecutableBinaryProgramTypeEnum, "ASM", 0},
        {&vek_convertShaderBinaryProgramTypeEnum, "SPIRV", 0},
        {&vek_convertShaderTextProgramTypeEnum, "GLSL", 0},
        {&vek_convertShaderTextProgramTypeEnum, "HLSL", 1},
        {&vek_convertShaderTextProgramTypeEnum, "SPIRV_ASM", 2},
        {&vek_convertShaderTextProgramTypeEnum, "SPIRV", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        String text(c.m_name);
        // 77 is the number of no row, so finding it after a refused name shows that the converter
        // left the value alone.
        uint8_t value = 77;
        EXPECT_EQ(c.m_converter(text, value, 1), c.m_value >= 0 ? 1 : 0);
        EXPECT_EQ(value, c.m_value >= 0 ? c.m_value : 77);
        if (c.m_value >= 0) {
            // The way back: each number that a known name gave must give that same name again.
            EXPECT_EQ(typeName(c.m_converter, static_cast<uint8_t>(c.m_value)), c.m_name);
        }
    }
    // Numbers without a name leave the text as it was.
    EXPECT_EQ(typeName(&vek_convertExecutableTextProgramTypeEnum, 10), "unchanged");
    // 3 is the first number after SPIRV_ASM, the last named shader text type in the table; 255
    // below is the largest value a byte can hold.
    EXPECT_EQ(typeName(&vek_convertShaderTextProgramTypeEnum, 3), "unchanged");
    EXPECT_EQ(typeName(&vek_convertExecutableBinaryProgramTypeEnum, 1), "unchanged");
    EXPECT_EQ(typeName(&vek_convertShaderBinaryProgramTypeEnum, 255), "unchanged");
}

// Binary encodings: one pass with every field; text encodings: "name" in
// the attribute pass, "content" and "type" in the second; the header pass
// declares them all. The type keeps its low 8 bits.
TEST_F(ProgramTest, WritingPassesCarryTheFieldsInOrder)
{
    Owned<ExecutableTextProgram> program(new ExecutableTextProgram());
    program->setName(String("main"));
    program->setContent(String("int main(void)\n{\n}\n"));
    // Does not fit a byte on purpose: 300 - 256 = 44 is what each pass below has to write.
    program->setType(300);

    ByteRecordingSerializer binary(1);
    bool_t flag = 0;
    // The second argument is 0 for writing the fields and 1 for the header pass. The guid comes
    // first and is empty here, but it is written all the same.
    EXPECT_EQ(program->writeSerialized(&binary, 0, flag), 1);
    EXPECT_EQ(binary.m_fields, (std::vector<WrittenField>{{"string", "guid", "", true},
                                                          {"string", "name", "main", true},
                                                          {"string", "content", "int main(void)\n{\n}\n", false},
                                                          {"uint8", "type", "44", false}}));
    EXPECT_EQ(binary.m_converter, &vek_convertExecutableTextProgramTypeEnum);
    EXPECT_EQ(binary.m_hexadecimal, 0);
    EXPECT_EQ(program->getType(), 300u);

    // The list equals the binary one because the attribute fields, guid and name, also lead the
    // order there. Moving an attribute behind content would make the two differ.
    ByteRecordingSerializer text(0);
    EXPECT_EQ(program->writeSerialized(&text, 0, flag), 1);
    EXPECT_EQ(text.m_fields, (std::vector<WrittenField>{{"string", "guid", "", true},
                                                        {"string", "name", "main", true},
                                                        {"string", "content", "int main(void)\n{\n}\n", false},
                                                        {"uint8", "type", "44", false}}));

    // Header fields are recorded as no attributes, even guid and name. The type is already cut to
    // 8 bits in this pass, so header and data agree.
    ByteRecordingSerializer header(1);
    EXPECT_EQ(program->writeSerialized(&header, 1, flag), 1);
    EXPECT_EQ(header.m_fields, (std::vector<WrittenField>{{"header string", "guid", "", false},
                                                          {"header string", "name", "main", false},
                                                          {"header string", "content", "int main(void)\n{\n}\n", false},
                                                          {"header uint8", "type", "44", false}}));

    // A failing write ends the pass.
    ByteRecordingSerializer failing(0);
    failing.m_failAt = 1;
    EXPECT_EQ(program->writeSerialized(&failing, 0, flag), 0);
    // Two of the four fields are on record, so the writes behind the failure were not tried.
    EXPECT_EQ(failing.m_fields.size(), 2u);

    Owned<ShaderBinaryProgram> shader(new ShaderBinaryProgram());
    ByteRecordingSerializer shaderBinary(1);
    EXPECT_EQ(shader->writeSerialized(&shaderBinary, 0, flag), 1);
    // The type field is shared in shape, but each class hands over the converter for its own
    // names.
    EXPECT_EQ(shaderBinary.m_converter, &vek_convertShaderBinaryProgramTypeEnum);
}

TEST_F(ProgramTest, ReadingKeepsWhatWasReadBeforeAFailureAndZeroesAnAbsentType)
{
    Owned<ShaderTextProgram> program(new ShaderTextProgram());
    program->setName(String("old"));
    program->setContent(String("old content"));
    // Old values in all three fields, to tell kept from replaced and from zeroed.
    program->setType(2);

    // Only the name is scripted. The absent content keeps "old content", yet the absent type drops
    // from 2 to 0: a missing field does not mean the same for both.
    ByteScriptedDeserializer absent;
    absent.m_strings["name"] = "new";
    EXPECT_EQ(program->readSerialized(&absent), 1);
    EXPECT_EQ(absent.m_reads, (std::vector<std::string>{"guid", "name", "content", "type"}));
    EXPECT_EQ(absent.m_converter, &vek_convertShaderTextProgramTypeEnum);
    EXPECT_STREQ(program->getName().getData(), "new");
    EXPECT_STREQ(program->getContent().getData(), "old content");
    EXPECT_EQ(program->getType(), 0u);

    program->setType(1);
    ByteScriptedDeserializer failing;
    failing.m_strings["name"] = "newer";
    failing.m_strings["content"] = "lost";
    // The pass stops at content: the name before it is already replaced and is not rolled back,
    // the scripted "lost" is not taken, and type is not read, so it stays 1.
    failing.m_failOn = "content";
    EXPECT_EQ(program->readSerialized(&failing), 0);
    EXPECT_EQ(failing.m_reads, (std::vector<std::string>{"guid", "name", "content"}));
    EXPECT_STREQ(program->getName().getData(), "newer");
    EXPECT_STREQ(program->getContent().getData(), "old content");
    EXPECT_EQ(program->getType(), 1u);

    ByteScriptedDeserializer typed;
    typed.m_bytes["type"] = 2;
    EXPECT_EQ(program->readSerialized(&typed), 1);
    EXPECT_EQ(program->getType(), 2u);
}

TEST_F(ProgramTest, CopiesClonesAndClearsOwnTheirMembers)
{
    Owned<ShaderTextProgram> source(new ShaderTextProgram());
    source->setName(String("vertex"));
    source->setContent(String("void main() {}"));
    source->setType(2);
    Owned<ShaderTextProgram> target(new ShaderTextProgram());
    target->setName(String("other"));
    target->setType(1);
    EXPECT_EQ(target->copy(source.get()), 1);
    EXPECT_STREQ(target->getName().getData(), "vertex");
    EXPECT_STREQ(target->getContent().getData(), "void main() {}");
    EXPECT_EQ(target->getType(), 2u);
    // Equal text at different addresses: the target holds its own buffer, so changing or clearing
    // one program cannot reach the other.
    EXPECT_NE(target->getName().getData(), source->getName().getData());
    EXPECT_STREQ(source->getName().getData(), "vertex");

    Owned<ShaderBinaryProgram> binary(new ShaderBinaryProgram());
    binary->setName(String("spv"));
    binary->setContent(String("\x03\x02#"));
    // clone() gives a new object with no references, which the Owned here must take over or it
    // would leak.
    Owned<IObject> clone(binary->clone());
    ShaderBinaryProgram* cloned = dynamic_cast<ShaderBinaryProgram*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getReferenceCount(), 0u);
    EXPECT_STREQ(cloned->getName().getData(), "spv");
    EXPECT_STREQ(cloned->getContent().getData(), "\x03\x02#");
    EXPECT_EQ(cloned->getType(), 0u);

    // A copy between unrelated program kinds is refused.
    Owned<ExecutableTextProgram> script(new ExecutableTextProgram());
    EXPECT_EQ(script->copy(binary.get()), 0);

    // After clear() the type is back at 0, the value a new program has.
    source->clear();
    EXPECT_TRUE(source->getName().isEmpty());
    EXPECT_TRUE(source->getContent().isEmpty());
    EXPECT_EQ(source->getType(), 0u);
}

TEST(ProgramDeathTest, ANullCopySourceEndsTheProcess)
{
    // The statement runs in a child process, with a setup of its own. A death test matches
    // standard error only, so dup2 first sends standard output there and the message is found on
    // either. The process must exit with code 1; dying from a signal, as the C library's assert
    // does, would fail. The optional blank before the star accepts both ways compilers spell the
    // pointer type in a function name.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            ExecutableTextProgram program;
            program.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "void vek::ExecutableTextProgram::copy_Backwards\\(const vek::ExecutableTextProgram ?\\*\\).*assert\\(p_src != "
        "NULL\\)");
}

}  // namespace test_programs
