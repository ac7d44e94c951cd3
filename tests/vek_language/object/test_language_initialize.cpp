/*
 * Starts and stops the language module on test application data and checks what it leaves there:
 * the registered classes, the module states, the deinitialiser list and the log. Most starts go
 * through the step kept in the application data, as a dependent module would do it, and others
 * call the initialiser directly. The table of registrations is the common reference for the order,
 * the creation and the check that a refused start registers nothing. The failure cases cover a
 * wrong framework version, a failed dependency and missing application data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_language/object/vek_test_language_setup.h"

namespace test_language_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// Pairs the name a class is registered under with its GUID, so that both ways of creating an
// object can be checked against each other.
struct Registration {
    const char* m_name;
    GUID_t m_guid;
};

// The registered classes in registration order.
std::vector<Registration> registrations()
{
    // The order counts, because the names are compared as a list with the application data's map.
    // A class added to the module needs its entry at the same place here, and the total of 21 used
    // below changes with it.
    return {
        {"ProgramCompiler", VEK_PROGRAM_COMPILER_CLASS_GUID},
        {"ProgramBinaryParser", VEK_PROGRAM_BINARY_PARSER_CLASS_GUID},
        {"ProgramTextParser", VEK_PROGRAM_TEXT_PARSER_CLASS_GUID},
        {"ProgramBinaryWriter", VEK_PROGRAM_BINARY_WRITER_CLASS_GUID},
        {"ProgramTextWriter", VEK_PROGRAM_TEXT_WRITER_CLASS_GUID},
        {"Executor", VEK_EXECUTOR_CLASS_GUID},
        {"ASTExecutor", VEK_AST_EXECUTOR_CLASS_GUID},
        {"RuntimeASTExecutor", VEK_RUNTIME_AST_EXECUTOR_CLASS_GUID},
        {"ProgramExecutor", VEK_PROGRAM_EXECUTOR_CLASS_GUID},
        {"ExecutableProgramCompiler", VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID},
        {"ExecutableProgramLauncher", VEK_EXECUTABLE_PROGRAM_LAUNCHER_CLASS_GUID},
        {"ExecutableProgramTextParser", VEK_EXECUTABLE_PROGRAM_TEXT_PARSER_CLASS_GUID},
        {"AnsiCParser", VEK_ANSI_C_PARSER_CLASS_GUID},
        {"Program", VEK_PROGRAM_CLASS_GUID},
        {"BinaryProgram", VEK_BINARY_PROGRAM_CLASS_GUID},
        {"TextProgram", VEK_TEXT_PROGRAM_CLASS_GUID},
        {"ExecutableBinaryProgram", VEK_EXECUTABLE_BINARY_PROGRAM_CLASS_GUID},
        {"ExecutableTextProgram", VEK_EXECUTABLE_TEXT_PROGRAM_CLASS_GUID},
        {"ShaderBinaryProgram", VEK_SHADER_BINARY_PROGRAM_CLASS_GUID},
        {"ShaderTextProgram", VEK_SHADER_TEXT_PROGRAM_CLASS_GUID},
        {"ShaderProgramCompiler", VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID},
    };
}

// The search moves on by one character after each hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

// Counts instead of only searching, so that a deinitialiser entered twice by a repeated start
// shows up as 2.
size_t countLanguageDeinitializers(ApplicationData* p_data)
{
    size_t count = 0;
    for (auto it = p_data->m_deinitializeFunctions.begin(); it != p_data->m_deinitializeFunctions.end(); ++it) {
        count += *it == &languageDeinitialize ? 1 : 0;
    }
    return count;
}

// One class found is enough for true. A false answer therefore means that none of the listed names
// is registered.
bool anyLanguageClassRegistered(ApplicationData* p_data)
{
    for (const Registration& registration : registrations()) {
        if (p_data->m_objectAllocatorsByName.find(String(registration.m_name)) !=
            p_data->m_objectAllocatorsByName.end()) {
            return true;
        }
    }
    return false;
}

// A dependent module's initialiser, as the project and lib_shaderc modules
// start the language module.
bool_t standInDependentInitialize(ApplicationData* p_appData)
{
    // The step is filled in only when it is empty, so an initialiser set earlier stays in force.
    if (p_appData->m_languageInitialize == nullptr) {
        p_appData->m_languageInitialize = &languageInitialize;
    }
    // This is the application data's own step, not the free function of the same name. It goes
    // through the pointer set above and reports failure as 0.
    if (!p_appData->languageInitialize()) {
        vek_log("standin", 0, 2, __PRETTY_FUNCTION__, "Unable to initialize component module dependency: language");
        return 0;
    }
    return 1;
}

}  // namespace

TEST(LanguageInitializeTest, RegistersTheClassesInOrder)
{
    CoreSetup setup(true);
    // Taken before the language module starts, so that its classes can be told from those already
    // registered.
    const uint64_t coreNames = setup->m_objectAllocatorsByName.getSize();
    EXPECT_EQ(standInDependentInitialize(setup.get()), 1);
    EXPECT_EQ(setup->m_languageState, 1);
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    // The deinitialiser is placed ahead of those entered by the modules started earlier. The check
    // for an empty list comes first because front needs an element.
    EXPECT_EQ(setup->m_deinitializeFunctions.front(), &languageDeinitialize);

    std::vector<std::string> names;
    uint64_t index = 0;
    for (auto it = setup->m_objectAllocatorsByName.begin(); it != setup->m_objectAllocatorsByName.end(); ++it) {
        // Skips the names that were there before. With 5 earlier names the indexes 0 to 4 are
        // passed over and collecting begins at 5. This relies on the map being walked in the order
        // of insertion.
        if (index++ >= coreNames) {
            names.push_back(it->m_first.getData());
        }
    }
    std::vector<std::string> expected;
    for (const Registration& registration : registrations()) {
        expected.push_back(registration.m_name);
    }
    EXPECT_EQ(names, expected);

    // Each by name and by (class GUID, ""): a new object of the class, count 0.
    for (const Registration& registration : registrations()) {
        SCOPED_TRACE(registration.m_name);
        // Both ways of creation must give a separate new object with the same identity. The test
        // owns the two and releases them at the end of the loop.
        IObject* created[] = {vek_createObjectFromName(String(registration.m_name)),
                              vek_createObjectFromGUIDAndTypeName(registration.m_guid, String())};
        for (IObject* object : created) {
            ASSERT_NE(object, nullptr);
            EXPECT_STREQ(object->getClassName().getData(), registration.m_name);
            EXPECT_EQ(object->getClassGUID(), registration.m_guid);
            EXPECT_STREQ(object->getTypeName().getData(), "");
            EXPECT_EQ(object->getReferenceCount(), 0u);
        }
        EXPECT_NE(created[0], created[1]);
        created[0]->release();
        created[1]->release();
    }

    // The step runs the initialiser once.
    EXPECT_EQ(standInDependentInitialize(setup.get()), 1);
    // A second initialisation would have entered the deinitialiser again, so a count of 1 shows
    // that it did not run.
    EXPECT_EQ(countLanguageDeinitializers(setup.get()), 1u);
    languageDeinitialize();
    // Deinitialising does not take the class names out again: the 21 of the language module are
    // still there on top of the earlier ones.
    EXPECT_EQ(setup->m_objectAllocatorsByName.getSize(), coreNames + 21);
    EXPECT_EQ(countOf(setup.logText(), " language "), 0u);
}

// The core module starts as a dependency when nothing has started it.
TEST(LanguageInitializeTest, StartsCommonAndCore)
{
    CoreSetup setup(false);
    // Calls the initialiser directly, without the step. It has to bring up common and core itself
    // and enter the core initialiser in the application data.
    EXPECT_EQ(languageInitialize(setup.get()), 1);
    EXPECT_EQ(setup->m_commonState, 1);
    EXPECT_EQ(setup->m_coreState, 1);
    EXPECT_EQ(setup->m_coreInitialize, &coreInitialize);
    EXPECT_EQ(setup->m_deinitializeFunctions.front(), &languageDeinitialize);
}

// Major and minor must match; the patch is not compared.
TEST(LanguageInitializeTest, ChecksTheFrameworkVersion)
{
    // The text is the version as it appears in the log message, and it also labels the case in a
    // failure.
    struct Case {
        uint64_t version;
        bool_t result;
        const char* text;
    };
    // Measured against the module's 1.6.0, version 1.6.5 differs only in the patch and is
    // accepted. 1.7.0 fails on the minor number and 0.6.0 on the major one.
    for (const Case& c : {Case{vek_makeVersion(1, 6, 5), 1, "1.6.5"}, Case{vek_makeVersion(1, 7, 0), 0, "1.7.0"},
                          Case{vek_makeVersion(0, 6, 0), 0, "0.6.0"}}) {
        SCOPED_TRACE(c.text);
        // Each case needs its own application data, because a module started in one case would
        // still count as started in the next.
        CoreSetup setup(false);
        setup->m_frameworkVersion = c.version;
        EXPECT_EQ(standInDependentInitialize(setup.get()), c.result);
        const std::string line = std::string("Application framework version:") + c.text +
                                 " is incompatible with module framework version:1.6.0. "
                                 "Cannot initialize component module: language";
        const std::string log = setup.logText();
        // A refused start writes the line exactly once, and an accepted one must not write it at
        // all.
        EXPECT_EQ(countOf(log, line), c.result ? 0u : 1u) << log;
        // The second message comes from the dependent module, which shows that the failure was
        // passed on to the caller.
        EXPECT_EQ(countOf(log, "Unable to initialize component module dependency: language"), c.result ? 0u : 1u);
        // The version must be checked before anything is registered. A refused start leaves
        // neither a class nor a deinitialiser behind.
        EXPECT_EQ(anyLanguageClassRegistered(setup.get()), c.result == 1);
        EXPECT_EQ(countLanguageDeinitializers(setup.get()), c.result ? 1u : 0u);
    }
}

TEST(LanguageInitializeTest, StopsWhenADependencyFails)
{
    // The helper receives the module's state and deinitialiser, the dependencies with their names,
    // a function that starts the module and one that runs further checks. The last one adds that
    // no language class was registered.
    expectAFailedDependencyStopsTheStart(
        "language", &ApplicationData::m_languageState, &languageDeinitialize,
        {{&ApplicationData::m_commonState, "common"}, {&ApplicationData::m_coreState, "core"}},
        [](CoreSetup& p_setup) {
            // The step calls through this pointer, so it has to be set before the start.
            p_setup->m_languageInitialize = &languageInitialize;
            return p_setup->languageInitialize();
        },
        [](CoreSetup& p_setup, size_t) { EXPECT_FALSE(anyLanguageClassRegistered(p_setup.get())); });
}

TEST(LanguageInitializeTest, WithoutApplicationData)
{
    // The test only makes sense while no application data exists. With some left over,
    // languageDeinitialize, which takes no argument, could work on that instead of reporting the
    // missing data.
    ASSERT_EQ(vek_getApplicationData(), nullptr);
    // There is no application data whose log could be read, so the messages are taken from
    // standard output. Both calls run before the capture ends, and each must leave its own message
    // once.
    testing::internal::CaptureStdout();
    EXPECT_EQ(languageInitialize(nullptr), 0);
    languageDeinitialize();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "Application data is NULL, cannot initialize component module: language"), 1u)
        << output;
    EXPECT_EQ(countOf(output, "Application data is NULL, cannot deinitialize module: language"), 1u) << output;
}

}  // namespace test_language_initialize
