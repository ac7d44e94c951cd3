// The Ogg Vorbis module's start: version check, dependencies, the "ogg"
// callbacks of audio tracks.
#include "test_ogg_vorbis_support.h"

#include <string>
#include <vector>

#include "vek_common/app/vek_version.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_core/object/vek_test_module_start.h"

namespace test_ogg_vorbis_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// Whether "ogg" exports of audio tracks reach a registered callback, which
// refuses a null object with its message (nothing registered: no log line).
bool oggExportRegistered(const CoreSetup& p_setup)
{
    // Since the object is null, nothing is encoded and the export answers 0 with or without a
    // callback. Only the log line tells the two cases apart.
    Array<unsigned char> bytes;
    EXPECT_EQ(0, vek_exportToData(IAudioTrack::getClassGUIDStatic(), nullptr, bytes, String("ogg"), nullptr));
    return p_setup.logText().find("Cannot save NULL object") != std::string::npos;
}

}  // namespace

TEST(OggVorbisInitialize, StoresCoreAndSampleAndRegistersTheCallbacks)
{
    CoreSetup setup(false);
    // The setup calls the module through this pointer, so it has to be stored before
    // libOggVorbisInitialize is called on the setup.
    setup->m_libOggVorbisInitialize = &libOggVorbisInitialize;
    // Core and sample are unknown to the application data at first. The module's start has to
    // store both initializers and run them, as the checks after the call show.
    EXPECT_EQ(nullptr, setup->m_coreInitialize);
    EXPECT_EQ(nullptr, setup->m_sampleInitialize);
    ASSERT_EQ(1, setup->libOggVorbisInitialize()) << setup.logText();
    EXPECT_NE(nullptr, setup->m_coreInitialize);
    EXPECT_NE(nullptr, setup->m_sampleInitialize);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_sampleState);
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    // The module's own function stands at the front, although core and sample were started during
    // the same call.
    EXPECT_EQ(&oggVorbisDeinitialize, setup->m_deinitializeFunctions.front());
    // A successful start leaves no line with the module's name in the log.
    EXPECT_EQ(std::string::npos, setup.logText().find("lib_oggVorbis")) << setup.logText();
    EXPECT_TRUE(oggExportRegistered(setup));
}

// The module's classes, registered last and in this order, with what each
// answers.
TEST(OggVorbisInitialize, RegistersItsClasses)
{
    CoreSetup setup(false);
    setup->m_libOggVorbisInitialize = &libOggVorbisInitialize;
    ASSERT_EQ(1, setup->libOggVorbisInitialize()) << setup.logText();
    const std::vector<ClassIdentity> classes = {
        {"OggVorbisAudioDecoder", &VEK_OGG_VORBIS_AUDIO_DECODER_CLASS_GUID, "", {&VEK_AUDIO_DECODER_CLASS_GUID}},
        {"OggVorbisAudioDecoderContext", &VEK_OGG_VORBIS_AUDIO_DECODER_CONTEXT_CLASS_GUID, "",
         {&VEK_AUDIO_DECODER_CONTEXT_CLASS_GUID}},
        {"OggVorbisAudioEncoder", &VEK_OGG_VORBIS_AUDIO_ENCODER_CLASS_GUID, "", {&VEK_AUDIO_ENCODER_CLASS_GUID}},
        {"OggVorbisAudioEncoderContext", &VEK_OGG_VORBIS_AUDIO_ENCODER_CONTEXT_CLASS_GUID, "",
         {&VEK_AUDIO_ENCODER_CONTEXT_CLASS_GUID}},
    };
    const std::vector<std::string> registered = registeredClassNames(setup.get());
    // Fatal, because the index below subtracts these unsigned sizes and would wrap around if fewer
    // classes were registered than expected.
    ASSERT_LE(classes.size(), registered.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        // Counts from the end, as the classes of the dependencies come earlier. With 10 registered
        // names and 4 expected, i = 0 to 3 reads the entries 6 to 9.
        EXPECT_EQ(classes[i].m_name, registered[registered.size() - classes.size() + i]);
    }
    expectClassIdentities(classes);
}

// Another major or minor version is refused and registers nothing; the
// patch number does not matter.
TEST(OggVorbisInitialize, ChecksMajorAndMinorVersion)
{
    // The major and minor steps are added to the framework's own version, while m_patch replaces
    // the patch number.
    struct Case {
        int m_majorStep;
        int m_minorStep;
        uint32_t m_patch;
        bool_t m_accepted;
    };
    // The first row keeps major and minor and sets the patch to 7, which is accepted. The other
    // two go one minor or one major version up and are refused.
    const Case cases[] = {{0, 0, 7, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (const Case& item : cases) {
        // A new setup for each row, so that states and log lines of an accepted start do not reach
        // the refused ones.
        CoreSetup setup(false);
        const uint64_t own = vek_getFrameworkVersion();
        setup->m_frameworkVersion = vek_makeVersion(vek_getVersionMajor(own) + item.m_majorStep,
                                                    vek_getVersionMinor(own) + item.m_minorStep, item.m_patch);
        setup->m_libOggVorbisInitialize = &libOggVorbisInitialize;
        EXPECT_EQ(item.m_accepted, setup->libOggVorbisInitialize()) << item.m_majorStep << " " << item.m_minorStep;
        // Also run for refused versions, where it has to find no callback. The cast makes both
        // sides a bool.
        EXPECT_EQ(bool(item.m_accepted), oggExportRegistered(setup));
        if (!item.m_accepted) {
            EXPECT_NE(std::string::npos, setup.logText().find("is incompatible with module framework version:"));
            EXPECT_NE(std::string::npos, setup.logText().find("Cannot initialize component module: libOggVorbis"));
            // The sample module is still not started after a refusal, so the version check comes
            // before the dependencies.
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_sampleState);
            EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
        }
    }
}

// A failing dependency stops the start with its name; no class or callback
// of the module is registered.
TEST(OggVorbisInitialize, FailedDependencyStopsTheStart)
{
    // Takes the module's name, its state member and its deinitializer, then the state member and
    // the logged name of each dependency. The first lambda starts the module, the second checks
    // what must be missing after the failure. A dependency added to the module belongs in this
    // list too.
    expectAFailedDependencyStopsTheStart(
        "lib_oggVorbis", &ApplicationData::m_libOggVorbisState, &oggVorbisDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_sampleState, "sample"}},
        [](CoreSetup& p_setup) {
            p_setup->m_libOggVorbisInitialize = &libOggVorbisInitialize;
            return p_setup->libOggVorbisInitialize();
        },
        [](CoreSetup&, size_t) {
            // An empty name means that no class is registered under it.
            EXPECT_EQ("", createdClassName("OggVorbisAudioDecoder"));
            // The lines are captured here, not in the log file.
            Array<unsigned char> bytes;
            // The same probe as in oggExportRegistered, which cannot be used here because it
            // searches the setup's log text. A registered callback would refuse the null object
            // with its message, so the absence of that line shows that none was reached.
            EXPECT_EQ(0, vek_exportToData(IAudioTrack::getClassGUIDStatic(), nullptr, bytes, String("ogg"), nullptr));
            for (const LoggedLine& line : loggedLines()) {
                EXPECT_EQ(std::string::npos, line.m_message.find("Cannot save NULL object")) << line.m_message;
            }
        });
}

TEST(OggVorbisInitialize, RefusesNullApplicationData)
{
    expectInitializerRefusesNullApplicationData(&libOggVorbisInitialize, "libOggVorbis");
}

// A file named *.ogg imported as an audio track with no format name goes
// through the module's loader.
TEST(OggVorbisInitialize, OggFileImportReachesTheLoader)
{
    OggSetup setup;
    TemporaryDirectory directory;
    const std::string path = directory.file("tone.ogg");
    // 2205 frames at 22050 Hz are a tenth of a second of stereo sound.
    writeFile(path, encodeDirect(2, 22050, 2205));
    IObject* object = vek_importFromFile(IAudioTrack::getClassGUIDStatic(), VEK_VARIABLE_NONE, String(path.c_str()),
                                         String(""), nullptr);
    // The cast gives null both for a failed import and for an object that is not an audio track,
    // and the check below stops the test in either case.
    HeldTrack track(dynamic_cast<IAudioTrack*>(object));
    ASSERT_NE(nullptr, track.get()) << setup.logText();
    EXPECT_EQ(22050u, track->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, track->getModel());
    EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
    // Allows one frame more or less, so 2204 to 2206 pass. The count is converted to double
    // because the comparison works on floating point values.
    EXPECT_NEAR(2205.0, double(track->getNumOfSamples()), 1.0);
}

}  // namespace test_ogg_vorbis_initialize
