// The audio module's start: dependencies, registrations, file extensions,
// the factory table and the deinitialiser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_audio/vek_audio_initialize.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_audio_object_factory.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_sample/vek_sample_initialize.h"
#include "vek_system/vek_system_initialize.h"

namespace test_audio_initialize {

using namespace vek;
using namespace vek_test;

namespace {

std::vector<FactoryFunction> tableEntries(ApplicationData* p_data)
{
    return factoryTableEntries(p_data->m_audio, AudioFactoryTable::kSlotCount);
}

// The chain's audio step with only the audio initialiser stored.
bool_t startAudio(CoreSetup& p_setup)
{
    p_setup->m_audioInitialize = &audioInitialize;
    return p_setup->audioInitialize();
}

std::string serializerOf(ApplicationData* p_data, const char* p_extension)
{
    auto found = p_data->m_fileExtensionSerializers.find(String(p_extension));
    if (found == p_data->m_fileExtensionSerializers.end()) {
        return "";
    }
    return found->m_second.getData();
}

}  // namespace

TEST(AudioInitialize, StartsItsDependenciesRegistersAndFillsTheTable)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startAudio(setup)) << setup.logText();
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(&sampleInitialize, setup->m_sampleInitialize);
    EXPECT_EQ(&projectInitialize, setup->m_projectInitialize);
    EXPECT_EQ(&systemInitialize, setup->m_systemInitialize);
    for (int32_t ApplicationData::*state :
         {&ApplicationData::m_commonState, &ApplicationData::m_coreState, &ApplicationData::m_sampleState,
          &ApplicationData::m_projectState, &ApplicationData::m_systemState, &ApplicationData::m_audioState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    EXPECT_EQ(std::string::npos, setup.logText().find("audio")) << setup.logText();

    // The identity table of the module: by name, and by class GUID with the
    // empty type name only.
    const std::vector<ClassIdentity> classes = {
        {"AudioContext", &VEK_AUDIO_CONTEXT_CLASS_GUID, "", {}},
        {"AudioDevice", &VEK_AUDIO_DEVICE_CLASS_GUID, "", {}},
        {"Sound", &VEK_SOUND_CLASS_GUID, "", {}},
        {"DeviceSound", &VEK_DEVICE_SOUND_CLASS_GUID, "", {}},
    };
    expectClassIdentities(classes);
    for (const ClassIdentity& item : classes) {
        EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(*item.m_guid, String("float"))) << item.m_name;
    }

    EXPECT_EQ("raw", serializerOf(setup.get(), "rsn"));
    EXPECT_EQ("vbf", serializerOf(setup.get(), "vsn"));

    // Each entry creates a new object of its class.
    struct Created {
        IObject* (*m_create)();
        const char* m_name;
    };
    const Created created[] = {
        {[]() -> IObject* { return vek_createObject<IAudioContext>(); }, "AudioContext"},
        {[]() -> IObject* { return vek_createObject<IAudioDevice>(); }, "AudioDevice"},
        {[]() -> IObject* { return vek_createObject<ISound>(); }, "Sound"},
        {[]() -> IObject* { return vek_createObject<IDeviceSound>(); }, "DeviceSound"},
    };
    for (const Created& item : created) {
        IObject* first = item.m_create();
        IObject* second = item.m_create();
        ASSERT_NE(nullptr, first) << item.m_name;
        EXPECT_NE(first, second);
        EXPECT_EQ(item.m_name, std::string(first->getClassName().getData()));
        vek_releaseObject(first);
        vek_releaseObject(second);
    }

    // Run once: a second chain call answers from the state.
    const std::vector<FactoryFunction> entries = tableEntries(setup.get());
    const size_t count = deinitializers(setup.get()).size();
    EXPECT_EQ(1, setup->audioInitialize());
    EXPECT_EQ(count, deinitializers(setup.get()).size());
    EXPECT_EQ(entries, tableEntries(setup.get()));
}

// The module started last stops first; with the application data present
// its deinitialiser logs nothing.
TEST(AudioInitialize, DeinitialisersRunAudioFirst)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startAudio(setup));
    expectModuleStopsFirstAndQuietly(setup.get(), &audioDeinitialize, "audio");
}

// A failing dependency stops the start with its name, logged once under
// "audio" at WARN by the initialiser; the ones before it stay initialised,
// the later ones are not run and nothing of the module is registered or
// stored.
TEST(AudioInitialize, AFailedDependencyStopsTheStart)
{
    expectAFailedDependencyStopsTheStart(
        "audio", &ApplicationData::m_audioState, &audioDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_sampleState, "sample"},
         {&ApplicationData::m_projectState, "project"},
         {&ApplicationData::m_systemState, "system"}},
        [](CoreSetup& p_setup) { return startAudio(p_setup); },
        [](CoreSetup& p_setup, size_t) {
            EXPECT_EQ(p_setup.get(), vek_getApplicationData());
            for (const LoggedLine& line : loggedLines()) {
                if (line.m_module == "audio") {
                    EXPECT_FALSE(line.m_echo);
                    EXPECT_NE(std::string::npos, line.m_function.find("audioInitialize")) << line.m_function;
                }
            }
            EXPECT_EQ("", createdClassName("AudioDevice"));
            EXPECT_EQ("", serializerOf(p_setup.get(), "rsn"));
            EXPECT_EQ(std::vector<FactoryFunction>(AudioFactoryTable::kSlotCount, nullptr),
                      tableEntries(p_setup.get()));
        });
}

// The common step needs no stored initialiser: it stores the common one.
TEST(AudioInitialize, StartsCommonWithoutAPrepareStep)
{
    CoreSetup setup(false);
    EXPECT_EQ(1, startAudio(setup));
    EXPECT_EQ(&commonInitialize, setup->m_commonInitialize);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_commonState);
    EXPECT_EQ(std::string::npos, setup.logText().find("dependency: common")) << setup.logText();
}

// An initialiser stored before (by main or another module) is the one that
// runs, and it stays stored.
TEST(AudioInitialize, KeepsAStoredInitialiser)
{
    expectStoredInitializersKept(
        {
            {&ApplicationData::m_coreInitialize, &countedInitialize<0, &coreInitialize>, 0},
            {&ApplicationData::m_sampleInitialize, &countedInitialize<1, &sampleInitialize>, 1},
            {&ApplicationData::m_projectInitialize, &countedInitialize<2, &projectInitialize>, 2},
            {&ApplicationData::m_systemInitialize, &countedInitialize<3, &systemInitialize>, 3},
        },
        [](CoreSetup& p_setup) { return startAudio(p_setup); });
}

TEST(AudioInitialize, RefusesNullApplicationData)
{
    expectInitializerRefusesNullApplicationData(&audioInitialize, "audio");
}

TEST(AudioInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&audioDeinitialize, "audio");
}

}  // namespace test_audio_initialize
