// Every language class built so far against every class GUID of the
// module: the is-a answers and the interface queries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace test_language_identities {

using namespace vek;
using namespace vek_test;

namespace {

// One expected result. The class name is handed to the creation by name, and m_isA holds the names
// of GUID constants as text, because they are compared with the m_name of the GUID table's
// entries.
struct IdentityRow {
    const char* m_className;
    // The constants the class answers true for.
    std::set<std::string> m_isA;
};

// The rows are built on the first call and kept for later ones. Each set must name the class
// itself and all its bases, since a GUID left out is taken as one the class must refuse.
const std::vector<IdentityRow>& identityRows()
{
    // AnsiCParser, for example, lists three constants: its own, the executable text parser's and
    // the text parser's. For every other entry of the table it has to answer no.
    static const std::vector<IdentityRow> s_rows = {
        {"ProgramCompiler", {"VEK_PROGRAM_COMPILER_CLASS_GUID"}},
        {"ExecutableProgramCompiler",
         {"VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID", "VEK_PROGRAM_COMPILER_CLASS_GUID"}},
        {"ShaderProgramCompiler", {"VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID", "VEK_PROGRAM_COMPILER_CLASS_GUID"}},
        {"Executor", {"VEK_EXECUTOR_CLASS_GUID"}},
        {"ASTExecutor", {"VEK_AST_EXECUTOR_CLASS_GUID", "VEK_EXECUTOR_CLASS_GUID"}},
        {"ProgramExecutor", {"VEK_PROGRAM_EXECUTOR_CLASS_GUID", "VEK_EXECUTOR_CLASS_GUID"}},
        {"ExecutableProgramLauncher",
         {"VEK_EXECUTABLE_PROGRAM_LAUNCHER_CLASS_GUID", "VEK_PROGRAM_EXECUTOR_CLASS_GUID", "VEK_EXECUTOR_CLASS_GUID"}},
        {"ProgramBinaryParser", {"VEK_PROGRAM_BINARY_PARSER_CLASS_GUID"}},
        {"ProgramTextParser", {"VEK_PROGRAM_TEXT_PARSER_CLASS_GUID"}},
        {"ExecutableProgramTextParser",
         {"VEK_EXECUTABLE_PROGRAM_TEXT_PARSER_CLASS_GUID", "VEK_PROGRAM_TEXT_PARSER_CLASS_GUID"}},
        {"AnsiCParser",
         {"VEK_ANSI_C_PARSER_CLASS_GUID", "VEK_EXECUTABLE_PROGRAM_TEXT_PARSER_CLASS_GUID",
          "VEK_PROGRAM_TEXT_PARSER_CLASS_GUID"}},
        {"ProgramBinaryWriter", {"VEK_PROGRAM_BINARY_WRITER_CLASS_GUID"}},
        {"ProgramTextWriter", {"VEK_PROGRAM_TEXT_WRITER_CLASS_GUID"}},
        {"Program", {"VEK_PROGRAM_CLASS_GUID"}},
        {"BinaryProgram", {"VEK_BINARY_PROGRAM_CLASS_GUID", "VEK_PROGRAM_CLASS_GUID"}},
        {"TextProgram", {"VEK_TEXT_PROGRAM_CLASS_GUID", "VEK_PROGRAM_CLASS_GUID"}},
        {"ExecutableBinaryProgram",
         {"VEK_EXECUTABLE_BINARY_PROGRAM_CLASS_GUID", "VEK_BINARY_PROGRAM_CLASS_GUID", "VEK_PROGRAM_CLASS_GUID"}},
        {"ExecutableTextProgram",
         {"VEK_EXECUTABLE_TEXT_PROGRAM_CLASS_GUID", "VEK_TEXT_PROGRAM_CLASS_GUID", "VEK_PROGRAM_CLASS_GUID"}},
        {"ShaderBinaryProgram",
         {"VEK_SHADER_BINARY_PROGRAM_CLASS_GUID", "VEK_BINARY_PROGRAM_CLASS_GUID", "VEK_PROGRAM_CLASS_GUID"}},
        {"ShaderTextProgram",
         {"VEK_SHADER_TEXT_PROGRAM_CLASS_GUID", "VEK_TEXT_PROGRAM_CLASS_GUID", "VEK_PROGRAM_CLASS_GUID"}},
    };
    return s_rows;
}

}  // namespace

// Checks both directions: a class must accept each GUID of its chain and refuse all others in the
// table. A GUID wrongly accepted fails just as one wrongly refused.
TEST(LanguageIdentityTest, EveryClassAnswersExactlyItsOwnChain)
{
    // Must exist before the first object is created, because the creation by name depends on the
    // classes that the module registers at its start.
    LanguageSetup setup;
    const GUID_t zero{};
    for (const IdentityRow& row : identityRows()) {
        SCOPED_TRACE(row.m_className);
        Owned<IObject> object(vek_createObjectFromName(String(row.m_className)));
        ASSERT_NE(object.get(), nullptr);
        for (const ClassGUIDEntry& entry : VEK_LANGUAGE_CLASS_GUID_TABLE) {
            SCOPED_TRACE(entry.m_name);
            // For BinaryProgram the entry VEK_PROGRAM_CLASS_GUID is in the set, so 1 and an object
            // are expected. VEK_TEXT_PROGRAM_CLASS_GUID is not, so 0 and null are.
            const bool is = row.m_isA.count(entry.m_name) != 0;
            EXPECT_EQ(object->findClassGUID(entry.m_value), is ? 1 : 0);
            // The answer is compared but never released, so the test treats it as a borrowed
            // pointer.
            IObject* answer = object->queryInterface(entry.m_value);
            if (!is) {
                EXPECT_EQ(answer, nullptr);
            } else if (std::string(row.m_className) == "ShaderProgramCompiler" &&
                       std::string(entry.m_name) == "VEK_PROGRAM_COMPILER_CLASS_GUID") {
                // The ProgramCompiler its wrapper base holds answers.
                ASSERT_NE(answer, nullptr);
                // findClassGUID still answers 1 for this GUID, but the interface comes from
                // another object. Code that queries a ShaderProgramCompiler for the base interface
                // must not expect to get the same pointer back.
                EXPECT_NE(answer, object.get());
                EXPECT_STREQ(answer->getClassName().getData(), "ProgramCompiler");
            } else {
                // In all other cases the object itself implements the interface, so the pointers
                // must be equal.
                EXPECT_EQ(answer, object.get());
            }
        }
        // The zero GUID belongs to no class, so neither the walk nor the query may match it.
        EXPECT_EQ(object->findClassGUID(zero), 0);
        EXPECT_EQ(object->queryInterface(zero), nullptr);
        // Closes the circle: the GUID that the object reports must lead back to a class of the
        // same name.
        Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(object->getClassGUID(), String()));
        ASSERT_NE(byGUID.get(), nullptr);
        EXPECT_STREQ(byGUID->getClassName().getData(), row.m_className);
    }
}

}  // namespace test_language_identities
