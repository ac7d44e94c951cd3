// The sample module's start: dependencies, version check, the identity table
// of its classes, deinitialiser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_sample/vek_sample_initialize.h"

namespace test_sample_initialize {

using namespace vek;
using namespace vek_test;

// Starts the sample module through the application data's chain and checks what the start leaves
// behind: module states, deinitialisers, registered classes and log messages. Each test stores
// sampleInitialize in a new setup before calling the chain, except the one that calls the function
// directly with null. Refusals are checked from both sides, by the returned 0 and by what must not
// have been started.
TEST(SampleInitialize, InitialisesCoreThroughTheChain)
{
    CoreSetup setup(false);
    // No core initialiser stored: the sample module stores it.
    setup->m_sampleInitialize = &sampleInitialize;
    // Checked before the start, so that the core state reached below can only come from the sample
    // module having stored the core's initialiser.
    EXPECT_EQ(nullptr, setup->m_coreInitialize);
    EXPECT_EQ(1, setup->sampleInitialize());
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_commonState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_sampleState);
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    // The sample module's deinitialiser stands at the front of the list, although common and core
    // reached their state during the same call.
    EXPECT_EQ(&sampleDeinitialize, setup->m_deinitializeFunctions.front());
    // Run once: a second chain call answers from the state.
    const uint64_t deinitializers = setup->m_deinitializeFunctions.getSize();
    EXPECT_EQ(1, setup->sampleInitialize());
    // An unchanged size shows that the second call did not add the deinitialiser again.
    EXPECT_EQ(deinitializers, setup->m_deinitializeFunctions.getSize());
    // The module's failure messages contain its name, so a clean start must leave the name out of
    // the log.
    EXPECT_EQ(std::string::npos, setup.logText().find("sample")) << setup.logText();
}

// The module's classes, registered in this order after the core's, with what
// each answers besides itself.
TEST(SampleInitialize, RegistersItsClasses)
{
    CoreSetup setup(false);
    setup->m_sampleInitialize = &sampleInitialize;
    // Fatal on failure, because the class checks below mean nothing if the module did not start.
    ASSERT_EQ(1, setup->sampleInitialize()) << setup.logText();
    // The two identities that the Ogg Vorbis format info answers to besides its own.
    const GUID_t* const formatInfo[] = {&VEK_NATIVE_FORMAT_INFO_CLASS_GUID, &VEK_DATA_FORMAT_INFO_CLASS_GUID};
    // The order is part of the check, so a class added to the module belongs at the place where it
    // is registered.
    const std::vector<ClassIdentity> classes = {
        {"OggVorbisFormatInfo", &VEK_OGG_VORBIS_FORMAT_INFO_CLASS_GUID, "", {formatInfo[0], formatInfo[1]}},
        {"AudioTrack", &VEK_AUDIO_TRACK_CLASS_GUID, "", {}},
        {"PackedAudioData", &VEK_PACKED_AUDIO_DATA_CLASS_GUID, "", {}},
        {"AudioDecoder", &VEK_AUDIO_DECODER_CLASS_GUID, "", {}},
        {"AudioDecoderContext", &VEK_AUDIO_DECODER_CONTEXT_CLASS_GUID, "", {}},
        {"AudioEncoder", &VEK_AUDIO_ENCODER_CLASS_GUID, "", {}},
        {"AudioEncoderContext", &VEK_AUDIO_ENCODER_CONTEXT_CLASS_GUID, "", {}},
    };
    expectRegisteredLast(setup.get(), classes);
    expectClassIdentities(classes);
}

TEST(SampleInitialize, AFailedDependencyStopsTheStart)
{
    // The shared check gets the module's own state and deinitialiser, then the states of its
    // dependencies with their names, then how to start the module. The last function confirms that
    // no AudioTrack class can be created after the stop.
    expectAFailedDependencyStopsTheStart(
        "sample", &ApplicationData::m_sampleState, &sampleDeinitialize,
        {{&ApplicationData::m_commonState, "common"}, {&ApplicationData::m_coreState, "core"}},
        [](CoreSetup& p_setup) {
            p_setup->m_sampleInitialize = &sampleInitialize;
            return p_setup->sampleInitialize();
        },
        [](CoreSetup&, size_t) { EXPECT_EQ("", createdClassName("AudioTrack")); });
}

TEST(SampleInitialize, RefusesNullApplicationData)
{
    CoreSetup setup(false);
    // Called directly, since the chain starts from the application data that is null here. The
    // setup is still needed, as its log receives the message.
    EXPECT_EQ(0, sampleInitialize(nullptr));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Application data is NULL, cannot initialize component module: sample"));
}

// An application of another major or minor version is refused before any
// dependency starts; the patch number does not matter.
TEST(SampleInitialize, ChecksMajorAndMinorVersion)
{
    // The steps are added to the framework's own version, so the cases keep their meaning when
    // that version changes.
    struct Case {
        int m_majorStep;
        int m_minorStep;
        uint32_t m_patch;
        bool_t m_accepted;
    };
    // The same major and minor with patch 9 is accepted; one minor higher and one major lower are
    // refused.
    const Case cases[] = {{0, 0, 9, 1}, {0, 1, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& item : cases) {
        // A new setup for each case: once a start has succeeded, a further call answers from the
        // stored state.
        CoreSetup setup(false);
        const uint64_t own = vek_getFrameworkVersion();
        setup->m_frameworkVersion = vek_makeVersion(vek_getVersionMajor(own) + item.m_majorStep,
                                                    vek_getVersionMinor(own) + item.m_minorStep, item.m_patch);
        setup->m_sampleInitialize = &sampleInitialize;
        EXPECT_EQ(item.m_accepted, setup->sampleInitialize()) << item.m_majorStep << " " << item.m_minorStep;
        if (!item.m_accepted) {
            EXPECT_NE(std::string::npos,
                      setup.logText().find("is incompatible with module framework version:"));
            EXPECT_NE(std::string::npos, setup.logText().find("Cannot initialize component module: sample"));
            // The core still being untouched shows that the version is compared before the
            // dependencies are started.
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_coreState);
            EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
        }
    }
}

TEST(SampleInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&sampleDeinitialize, "sample");
}

}  // namespace test_sample_initialize
