// The shader compiler module's start and stop: version check, dependencies,
// the "ShadercCompiler" registration and the once-only module step.
#include "vek_lib_shaderc/compiler/vek_test_shaderc_setup.h"

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/guids/vek_class_guids_lib_shaderc.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_language/vek_language_initialize.h"

namespace test_shaderc_initialize {

using namespace vek;
using namespace vek_test;

namespace {

bool_t startShaderc(CoreSetup& p_setup)
{
    // The initialiser is stored in the application data first, because the module step runs the
    // one it finds there. A result of 1 means the module started.
    p_setup->m_libShadercInitialize = &libShadercInitialize;
    return p_setup->libShadercInitialize();
}

// Whether "ShadercCompiler" is registered by name and by (class GUID, "").
bool compilerRegistered()
{
    // Both lookups are tried even when the first gives null, so that they can be compared at the
    // end.
    IObject* created[] = {vek_createObjectFromName(String("ShadercCompiler")),
                          vek_createObjectFromGUIDAndTypeName(VEK_SHADERC_COMPILER_CLASS_GUID, String())};
    bool registered = true;
    for (IObject* object : created) {
        if (object == nullptr) {
            registered = false;
            continue;
        }
        EXPECT_NE(nullptr, dynamic_cast<ShadercCompiler*>(object));
        EXPECT_STREQ("", object->getTypeName().getData());
        // The object arrives with no reference held and no owner takes it here, so the helper
        // releases it itself.
        EXPECT_EQ(0u, object->getReferenceCount());
        object->release();
    }
    // A class registered in only one of the two ways fails the calling test here, even one that
    // expects false.
    EXPECT_EQ(created[0] == nullptr, created[1] == nullptr);
    return registered;
}

}  // namespace

TEST(ShadercInitialize, StoresCoreAndLanguageAndRegistersTheCompiler)
{
    CoreSetup setup(false);
    // These checks fix the starting point: the pointers and the registration found after the start
    // must come from the start itself.
    EXPECT_EQ(nullptr, setup->m_coreInitialize);
    EXPECT_EQ(nullptr, setup->m_languageInitialize);
    EXPECT_FALSE(compilerRegistered());
    ASSERT_EQ(1, startShaderc(setup)) << setup.logText();
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(&languageInitialize, setup->m_languageInitialize);
    // One call has to leave the dependencies initialised as well as the module itself.
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_commonState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_languageState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_libShadercState);
    // The module's class, with what it answers.
    expectClassIdentities({{"ShadercCompiler", &VEK_SHADERC_COMPILER_CLASS_GUID, "",
                            {&VEK_PROGRAM_COMPILER_CLASS_GUID, &VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID},
                            [](IObject* p) { return dynamic_cast<ShadercCompiler*>(p) != nullptr; }}});
    EXPECT_EQ(std::string::npos, setup.logText().find("lib_shaderc")) << setup.logText();
    // This comes last because the checks above need the module still running.
    expectModuleStopsFirstAndQuietly(setup.get(), &shadercDeinitialize, "lib_shaderc");
}

// The Vulkan module and the start-up sequence both ask for the step: the
// initialiser runs once and registers once.
TEST(ShadercInitialize, TheModuleStepRunsTheInitialiserOnce)
{
    CoreSetup setup(false);
    // The counter is shared state outside the setup object, so it is zeroed before use. Its index
    // must match the first template argument of countedInitialize below.
    countedInitializerCalls(0) = 0;
    setup->m_libShadercInitialize = &countedInitialize<0, &libShadercInitialize>;
    ASSERT_EQ(1, setup->libShadercInitialize());
    // The sizes are taken between the two calls, so a second run that added a name or a
    // deinitialiser would show as a difference.
    const uint64_t names = setup->m_objectAllocatorsByName.getSize();
    const size_t deinitializerCount = deinitializers(setup.get()).size();
    // The repeated step still reports 1, so a caller cannot tell whether it was the one that
    // started the module.
    EXPECT_EQ(1, setup->libShadercInitialize());
    EXPECT_EQ(1, countedInitializerCalls(0));
    EXPECT_EQ(names, setup->m_objectAllocatorsByName.getSize());
    EXPECT_EQ(deinitializerCount, deinitializers(setup.get()).size());
}

TEST(ShadercInitialize, ChecksMajorAndMinorVersion)
{
    // The name is spelled libShaderc here and in the null checks, while log lines and the
    // dependency test use lib_shaderc. Keep the two spellings apart.
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) { return startShaderc(p_setup); }, "libShaderc");
}

TEST(ShadercInitialize, KeepsStoredDependencyInitialisers)
{
    // The last number in each row must equal the template index of its counting wrapper, or the
    // wrong counter is read. Unlike the first test, where both pointers begin as null and the
    // start fills them in, here they are set beforehand and must survive.
    expectStoredInitializersKept(
        {{&ApplicationData::m_coreInitialize, &countedInitialize<1, &coreInitialize>, 1},
         {&ApplicationData::m_languageInitialize, &countedInitialize<2, &languageInitialize>, 2}},
        [](CoreSetup& p_setup) { return startShaderc(p_setup); });
}

// A failing dependency stops the start with its name and registers nothing.
TEST(ShadercInitialize, FailedDependencyStopsTheStart)
{
    // Each row pairs a dependency's state field with the name expected for it. The last callback
    // ignores its arguments, since the check is the same for each dependency: neither lookup may
    // give a compiler.
    expectAFailedDependencyStopsTheStart(
        "lib_shaderc", &ApplicationData::m_libShadercState, &shadercDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_languageState, "language"}},
        [](CoreSetup& p_setup) { return startShaderc(p_setup); },
        [](CoreSetup&, size_t) { EXPECT_FALSE(compilerRegistered()); });
}

TEST(ShadercInitialize, RefusesNullApplicationData)
{
    // The initialiser is passed directly instead of going through startShaderc, which needs
    // application data to store the pointer in.
    expectInitializerRefusesNullApplicationData(&libShadercInitialize, "libShaderc");
}

TEST(ShadercInitialize, DeinitializerWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&shadercDeinitialize, "libShaderc");
}

}  // namespace test_shaderc_initialize
