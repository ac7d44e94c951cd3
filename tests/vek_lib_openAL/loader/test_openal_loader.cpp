// The OpenAL module's start: loading "libopenal.so" from the libraries
// directory and resolving its entry points, against stand-in libraries that
// lack some of them and against the system's OpenAL Soft.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_test_log_text.h"
#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_test_built_files.h"

namespace test_openal_loader {

using namespace vek_test;

namespace {

const char* const kOpenALInitializeSignature = "bool_t vek::libOpenALInitialize(vek::ApplicationData*)";

// Lines of the log that the initialiser wrote on this module ending in
// p_message (the signature's spelling of its argument is the compiler's).
size_t initializerLines(const std::string& p_log, const std::string& p_message)
{
    return vek_test::countLogTextLines(p_log, " lib_openAL bool_t vek::libOpenALInitialize(", p_message);
}

// The entry points whose pointer is null.
std::vector<std::string> nullEntryPoints()
{
    std::vector<std::string> names;
#define VEK_TEST_COLLECT_NULL_ENTRY_POINT(p_type, p_name, p_optional) \
    if (vek::p_name == nullptr) {                                     \
        names.push_back(#p_name);                                     \
    }
    VEK_OPENAL_ENTRY_POINTS(VEK_TEST_COLLECT_NULL_ENTRY_POINT)
#undef VEK_TEST_COLLECT_NULL_ENTRY_POINT
    return names;
}

std::vector<std::string> allEntryPoints()
{
    std::vector<std::string> names;
#define VEK_TEST_COLLECT_ENTRY_POINT(p_type, p_name, p_optional) names.push_back(#p_name);
    VEK_OPENAL_ENTRY_POINTS(VEK_TEST_COLLECT_ENTRY_POINT)
#undef VEK_TEST_COLLECT_ENTRY_POINT
    return names;
}

const std::vector<std::string> kOptionalEntryPoints = {"alBufferCallbackSOFT", "alGetBufferPtrSOFT",
                                                       "alGetBuffer3PtrSOFT", "alGetBufferPtrvSOFT"};

size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

// The libraries directory of a stand-in variant, with its final '/'.
std::string stubDirectory(const char* p_variant)
{
    return getBuiltFile(VEK_TEST_OPENAL_STUBS) + "/" + p_variant + "/";
}

bool_t startOpenAL(CoreSetup& p_setup, const std::string& p_librariesDirectory)
{
    p_setup->m_librariesDirectory = vek::String(p_librariesDirectory.c_str());
    p_setup->m_libOpenALInitialize = &vek::libOpenALInitialize;
    return p_setup->libOpenALInitialize();
}

// Nothing loaded, nothing queued.
void expectNothingLeft(const CoreSetup& p_setup)
{
    EXPECT_EQ(nullptr, vek::openALGetLibraryHandle());
    EXPECT_EQ(allEntryPoints(), nullEntryPoints());
    EXPECT_TRUE(p_setup->m_deinitializeFunctions.isEmpty() ||
                p_setup->m_deinitializeFunctions.front() != &vek::openALDeinitialize);
}

}  // namespace

TEST(OpenALLoader, MissingLibraryIsReportedWithItsPath)
{
    CoreSetup setup(false);
    TemporaryDirectory empty("vek_openal");
    EXPECT_EQ(0, startOpenAL(setup, empty.directory()));
    const std::string path = empty.directory() + "libopenal.so";
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find(" common void")) << log;
    EXPECT_NE(std::string::npos, log.find(" with error:" + path + ": ")) << log;
    EXPECT_EQ(1u, initializerLines(log, "Unable to load library:\"" + path + "\"")) << log;
    expectNothingLeft(setup);
}

// The first missing required name in resolution order is named once; the
// names resolved before it are cleared again.
TEST(OpenALLoader, MissingRequiredEntryPointClosesTheLibrary)
{
    struct Case {
        const char* m_variant;
        const char* m_missing;
    };
    const Case cases[] = {{"without_last", "alcGetInteger64vSOFT"}, {"without_effects", "alGenEffects"}};
    for (const Case& item : cases) {
        CoreSetup setup(false);
        EXPECT_EQ(0, startOpenAL(setup, stubDirectory(item.m_variant))) << item.m_variant;
        const std::string log = setup.logText();
        EXPECT_EQ(1u, countOf(log, "Unable to get function address:")) << log;
        EXPECT_EQ(1u, initializerLines(log, std::string("Unable to get function address:") + item.m_missing)) << log;
        expectNothingLeft(setup);
    }
}

// The four entry points OpenAL Soft 1.19 lacks stay null without a word; a
// second start is refused and changes nothing; the deinitialiser closes the
// library once.
TEST(OpenALLoader, OptionalEntryPointsMayBeAbsent)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startOpenAL(setup, stubDirectory("without_optional"))) << setup.logText();
    EXPECT_EQ(std::string::npos, setup.logText().find("lib_openAL")) << setup.logText();
    EXPECT_EQ(kOptionalEntryPoints, nullEntryPoints());
    void* handle = vek::openALGetLibraryHandle();
    EXPECT_NE(nullptr, handle);
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    EXPECT_EQ(&vek::openALDeinitialize, setup->m_deinitializeFunctions.front());
    const uint64_t queued = setup->m_deinitializeFunctions.getSize();
    const auto alEnable = vek::alEnable;

    EXPECT_EQ(0, vek::libOpenALInitialize(setup.get()));
    EXPECT_EQ(1u, initializerLines(setup.logText(), "Component module openAL is already initialized"))
        << setup.logText();
    EXPECT_EQ(handle, vek::openALGetLibraryHandle());
    EXPECT_EQ(alEnable, vek::alEnable);
    EXPECT_EQ(queued, setup->m_deinitializeFunctions.getSize());

    vek::openALDeinitialize();
    EXPECT_EQ(nullptr, vek::openALGetLibraryHandle());
    EXPECT_EQ(allEntryPoints(), nullEntryPoints());
    const std::string before = setup.logText();
    vek::openALDeinitialize();
    EXPECT_EQ(before, setup.logText());
}

// After an unload the next start runs every step again.
TEST(OpenALLoader, LoadsAgainAfterUnload)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, vek::openALLoadLibrary(vek::String(stubDirectory("without_optional").c_str()),
                                        kOpenALInitializeSignature));
    vek::openALUnloadLibrary();
    EXPECT_EQ(nullptr, vek::openALGetLibraryHandle());
    ASSERT_EQ(1, vek::openALLoadLibrary(vek::String(stubDirectory("without_optional").c_str()),
                                        kOpenALInitializeSignature));
    EXPECT_EQ(kOptionalEntryPoints, nullEntryPoints());
    vek::openALUnloadLibrary();
    EXPECT_EQ(allEntryPoints(), nullEntryPoints());
}

// Without process-wide application data the deinitialiser only warns and
// the library stays open.
TEST(OpenALLoader, DeinitializeWithoutApplicationDataKeepsTheLibrary)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&vek::openALDeinitialize, "libOpenAL");
    CoreSetup setup(false);
    ASSERT_EQ(1, startOpenAL(setup, stubDirectory("without_optional")));
    // Gone without its deinitialisers having run.
    vek_setApplicationData(nullptr);
    testing::internal::CaptureStdout();
    vek::openALDeinitialize();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(nullptr, vek::openALGetLibraryHandle());
    EXPECT_NE(nullptr, vek::alEnable);
    vek::openALUnloadLibrary();
}

TEST(OpenALLoader, RefusesNullApplicationDataAndOtherVersions)
{
    expectInitializerRefusesNullApplicationData(&vek::libOpenALInitialize, "libOpenAL");
    expectMajorAndMinorVersionChecked(
        [](CoreSetup& p_setup) {
            const bool_t started = startOpenAL(p_setup, stubDirectory("without_optional"));
            vek::openALUnloadLibrary();
            return started;
        },
        "libOpenAL");
    EXPECT_EQ(nullptr, vek::openALGetLibraryHandle());
}

// A failed dependency stops the start before the library is opened.
TEST(OpenALLoader, FailedDependencyStopsTheStart)
{
    expectAFailedDependencyStopsTheStart(
        "lib_openAL", &vek::ApplicationData::m_libOpenALState, &vek::openALDeinitialize,
        {{&vek::ApplicationData::m_commonState, "common"},
         {&vek::ApplicationData::m_coreState, "core"},
         {&vek::ApplicationData::m_sampleState, "sample"},
         {&vek::ApplicationData::m_audioState, "audio"}},
        [](CoreSetup& p_setup) { return startOpenAL(p_setup, stubDirectory("without_optional")); },
        [](CoreSetup& p_setup, size_t) {
            expectNothingLeft(p_setup);
            EXPECT_EQ("", createdClassName("OpenALAudioDevice"));
        });
}

// The system's OpenAL Soft through the link beside the test programs: all
// required names resolve, and its null driver answers through them.
TEST(OpenALLoader, LoadsTheSystemLibrary)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    CoreSetup setup(false);
    ASSERT_EQ(1, startOpenAL(setup, getProgramDirectory() + "/")) << setup.logText();
    EXPECT_EQ(kOptionalEntryPoints, nullEntryPoints());
    const ALCchar* list = vek::alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    ASSERT_NE(nullptr, list);
    std::vector<std::string> devices;
    for (const ALCchar* name = list; *name != '\0'; name += std::string(name).size() + 1) {
        devices.push_back(name);
    }
    EXPECT_NE(devices.end(), std::find(devices.begin(), devices.end(), "OpenAL Soft"));
    ALCdevice* device = vek::alcOpenDevice(nullptr);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(ALC_TRUE, vek::alcCloseDevice(device));
    // The module's class, with what it answers.
    expectClassIdentities(
        {{"OpenALAudioDevice", &VEK_OPENAL_AUDIO_DEVICE_CLASS_GUID, "", {&VEK_AUDIO_DEVICE_CLASS_GUID}}});
    vek::openALDeinitialize();
    EXPECT_EQ(nullptr, vek::openALGetLibraryHandle());
}

}  // namespace test_openal_loader
