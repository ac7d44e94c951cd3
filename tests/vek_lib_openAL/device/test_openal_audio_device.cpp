// The OpenAL audio device over OpenAL Soft's null driver: selection, the
// listener, master volume and distance model read back from OpenAL, the
// refusals before initialize, and creation through the module's registration.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"
#include "vek_lib_openAL/loader/vek_test_openal_module.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_test_built_files.h"

namespace test_openal_audio_device {

using namespace vek_test;

namespace {

// The module started on the system's library under the null driver.
class OpenALAudioDeviceTest : public testing::Test {
protected:
    // The module is started in SetUp and not here, because a constructor cannot use ASSERT.
    OpenALAudioDeviceTest() : m_setup(false) {}

    void SetUp() override
    {
        // A failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_EQ(1, startOpenALOnNullDriver(m_setup)) << m_setup.logText();
    }

    // Devices that are local to a test body are already destroyed when this stops the module.
    void TearDown() override { vek::openALDeinitialize(); }

    CoreSetup m_setup;
};

// Asks the current context, so a device must be initialized when this is called.
ALint currentDistanceModel()
{
    return vek::alGetInteger(AL_DISTANCE_MODEL);
}

// Only for listener properties of three floats. AL_ORIENTATION writes six and would run past the
// array, so the tests read it on their own.
void expectListenerVector(ALenum p_name, float p_x, float p_y, float p_z)
{
    // No test expects -9, so a query that writes nothing fails the comparisons instead of passing
    // on leftover values.
    ALfloat values[3] = {-9.0f, -9.0f, -9.0f};
    vek::alGetListenerfv(p_name, values);
    EXPECT_EQ(p_x, values[0]) << p_name;
    EXPECT_EQ(p_y, values[1]) << p_name;
    EXPECT_EQ(p_z, values[2]) << p_name;
}

}  // namespace

TEST_F(OpenALAudioDeviceTest, OpensTheNamedDeviceOnceAndClosesIt)
{
    vek::OpenALAudioDevice device;
    vek::AudioDeviceSettings settings{};
    ASSERT_EQ(1, device.initialize(nullptr, settings)) << m_setup.logText();
    EXPECT_EQ(1u, m_setup.countInLog("Selected audio device: OpenAL Soft")) << m_setup.logText();
    ALCcontext* context = vek::alcGetCurrentContext();
    ASSERT_NE(nullptr, context);

    EXPECT_EQ(0, device.initialize(nullptr, settings));
    EXPECT_EQ(1u, m_setup.countInLog("This audio device has been already initialized"));
    // The same pointer shows that the refused second initialize did not replace the open context.
    EXPECT_EQ(context, vek::alcGetCurrentContext());

    EXPECT_EQ(1, device.deinitialize());
    EXPECT_EQ(nullptr, vek::alcGetCurrentContext());
    EXPECT_EQ(0, device.deinitialize());
    EXPECT_EQ(1u, m_setup.countInLog("This audio device has not been initialized before, cannot deinitialize"));

    // Open again after a deinitialize; the destructor closes it.
    {
        vek::OpenALAudioDevice other;
        ASSERT_EQ(1, other.initialize(nullptr, settings));
        EXPECT_NE(nullptr, vek::alcGetCurrentContext());
    }
    // The first device was closed above, so only the destructor of the inner one can have cleared
    // the current context.
    EXPECT_EQ(nullptr, vek::alcGetCurrentContext());
}

// Before initialize the setters are refused with one warning each and the
// stored values stay.
TEST_F(OpenALAudioDeviceTest, SettersAreRefusedBeforeInitialize)
{
    vek::OpenALAudioDevice device;
    EXPECT_EQ(0, device.setMasterVolume(0.5f));
    EXPECT_EQ(0, device.setListenerPosition(vek::Vector3<float>(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(0, device.setListenerVelocity(vek::Vector3<float>(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(0, device.setListenerOrientation(
                     vek::Orientation3D<float>(vek::Vector3<float>(1.0f, 0.0f, 0.0f), vek::Vector3<float>(0.0f, 0.0f, 1.0f))));
    EXPECT_EQ(0, device.updateListener());
    EXPECT_EQ(0, device.setDistanceModel(vek::VEK_DISTANCE_MODEL_INVERSE_DISTANCE));
    // One warning for each of the six calls above: volume, position, velocity, orientation,
    // updateListener and distance model.
    EXPECT_EQ(6u, m_setup.countInLog("This audio device has not been initialized yet")) << m_setup.logText();
    EXPECT_EQ(1.0f, device.getMasterVolume());
    EXPECT_EQ(0.0f, device.getListenerPosition().x);
    // The default listener looks along -z with +y up, the same as OpenAL's own initial
    // orientation.
    EXPECT_EQ(-1.0f, device.getListenerOrientation().at.z);
    EXPECT_EQ(1.0f, device.getListenerOrientation().up.y);
    EXPECT_EQ(vek::VEK_DISTANCE_MODEL_LINEAR_DISTANCE_CLAMPED, device.getDistanceModel());
    vek::HashMap<uint32_t, uint32_t> map;
    // The map starts with an entry so that the size of 0 below proves the query emptied it, even
    // on a device that is not initialized.
    map.insert(1u, 2u);
    device.queryDeviceMap(map);
    EXPECT_EQ(0u, map.getSize());
}

TEST_F(OpenALAudioDeviceTest, DistanceModelsReachOpenAL)
{
    vek::OpenALAudioDevice device;
    ASSERT_EQ(1, device.initialize(nullptr, vek::AudioDeviceSettings{}));
    // A new OpenAL context starts with the clamped inverse model, so reading the clamped linear
    // one proves that initialize applied the device's stored default.
    EXPECT_EQ(AL_LINEAR_DISTANCE_CLAMPED, currentDistanceModel());
    struct Case {
        uint32_t m_value;
        ALint m_openAL;
    };
    // Values 1 to 6 map to OpenAL's models, while 0 and 9 have no counterpart and give AL_NONE. 9
    // stands last because the reinitialize below relies on it being the stored value.
    const Case cases[] = {{1, AL_INVERSE_DISTANCE},        {2, AL_INVERSE_DISTANCE_CLAMPED},
                          {3, AL_LINEAR_DISTANCE},         {4, AL_LINEAR_DISTANCE_CLAMPED},
                          {5, AL_EXPONENT_DISTANCE},       {6, AL_EXPONENT_DISTANCE_CLAMPED},
                          {0, AL_NONE},                    {9, AL_NONE}};
    for (const Case& item : cases) {
        const vek::DistanceModelEnum model = static_cast<vek::DistanceModelEnum>(item.m_value);
        // Unsupported values also return 1 and are stored; only the log and AL_NONE tell them
        // apart.
        EXPECT_EQ(1, device.setDistanceModel(model)) << item.m_value;
        EXPECT_EQ(item.m_openAL, currentDistanceModel()) << item.m_value;
        EXPECT_EQ(model, device.getDistanceModel());
    }
    EXPECT_EQ(1u, m_setup.countInLog("Unsupported distance model:9")) << m_setup.logText();
    EXPECT_EQ(1u, m_setup.countInLog("Unsupported distance model:0")) << m_setup.logText();

    // The unsupported value last set is applied again by the next initialize.
    ASSERT_EQ(1, device.deinitialize());
    ASSERT_EQ(1, device.initialize(nullptr, vek::AudioDeviceSettings{}));
    EXPECT_EQ(AL_NONE, currentDistanceModel());
    // The first message came from setDistanceModel, the second from the initialize just done.
    EXPECT_EQ(2u, m_setup.countInLog("Unsupported distance model:9"));
}

// The listener values reach OpenAL when set and survive a deinitialize.
TEST_F(OpenALAudioDeviceTest, ListenerAndVolumeReachOpenAL)
{
    vek::OpenALAudioDevice device;
    ASSERT_EQ(1, device.initialize(nullptr, vek::AudioDeviceSettings{}));
    // Starts at 0 so that a query that writes nothing is not mistaken for the expected gain of 1.
    ALfloat gain = 0.0f;
    vek::alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(1.0f, gain);
    expectListenerVector(AL_POSITION, 0.0f, 0.0f, 0.0f);
    ALfloat orientation[6] = {};
    vek::alGetListenerfv(AL_ORIENTATION, orientation);
    // OpenAL returns the orientation as six floats, the look direction first and then the up
    // vector.
    const ALfloat initial[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(initial[i], orientation[i]) << i;
    }

    EXPECT_EQ(1, device.setMasterVolume(0.5f));
    EXPECT_EQ(0.5f, device.getMasterVolume());
    EXPECT_EQ(1, device.setListenerPosition(vek::Vector3<float>(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(1, device.setListenerVelocity(vek::Vector3<float>(-4.0f, 5.0f, -6.0f)));
    const vek::Orientation3D<float> turned(vek::Vector3<float>(1.0f, 0.0f, 0.0f), vek::Vector3<float>(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(1, device.setListenerOrientation(turned));

    // A mutable getter changes only the stored value until updateListener.
    device.getMutableListenerPosition().x = 7.0f;
    // OpenAL still holds the x of 1 that the setter sent, although the device already stores 7.
    expectListenerVector(AL_POSITION, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(1, device.updateListener());
    expectListenerVector(AL_POSITION, 7.0f, 2.0f, 3.0f);

    ASSERT_EQ(1, device.deinitialize());
    // Initialize opens a new context, which starts with OpenAL's defaults, so the values below can
    // only be there because the device sent its stored ones again.
    ASSERT_EQ(1, device.initialize(nullptr, vek::AudioDeviceSettings{}));
    vek::alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(0.5f, gain);
    // The x of 7 written through the mutable getter is kept just like the values given to setters.
    expectListenerVector(AL_POSITION, 7.0f, 2.0f, 3.0f);
    expectListenerVector(AL_VELOCITY, -4.0f, 5.0f, -6.0f);
    vek::alGetListenerfv(AL_ORIENTATION, orientation);
    // Look direction +x and up +z, as in turned. The array still holds the initial orientation
    // from the first query, so a query that writes nothing would fail here.
    const ALfloat expected[6] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i], orientation[i]) << i;
    }
}

// The module's start registers the device by class name and by class GUID.
TEST_F(OpenALAudioDeviceTest, CreatedByNameAndByGUID)
{
    vek::IObject* byName = vek_createObjectFromName(vek::String("OpenALAudioDevice"));
    ASSERT_NE(nullptr, byName);
    // The factory returns a plain IObject, so the cast is what shows that the name led to this
    // class.
    EXPECT_NE(nullptr, dynamic_cast<vek::OpenALAudioDevice*>(byName));
    // The raw pointer has no owner to free it, so the test gives its reference back itself, before
    // TearDown stops the module.
    byName->release();

    vek::IObject* byGUID = vek_createObjectFromGUIDAndTypeName(VEK_OPENAL_AUDIO_DEVICE_CLASS_GUID, vek::String(""));
    ASSERT_NE(nullptr, byGUID);
    // The GUID is a separate route to the class, so it gets the same check on the concrete type.
    EXPECT_NE(nullptr, dynamic_cast<vek::OpenALAudioDevice*>(byGUID));
    byGUID->release();
}

}  // namespace test_openal_audio_device
