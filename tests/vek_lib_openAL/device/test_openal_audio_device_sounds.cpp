// The OpenAL device's device sounds over the null driver: creation from a
// sound, the refusals with their texts, delete and reload, the refusals while
// a source uses a device sound, and device sounds that outlive their OpenAL
// context or the library, which then make no OpenAL call.
#include "vek_lib_openAL/sounds/vek_test_openal_sounds_setup.h"

#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

namespace test_openal_audio_device_sounds {

using namespace vek_test;

namespace {

const ALuint kUntouched = 0xDEADBEEFu;

class OpenALDeviceSoundsTest : public OpenALSoundsTest {
protected:
    void SetUp() override
    {
        OpenALSoundsTest::SetUp();
        m_device.reset(new vek::OpenALAudioDevice());
    }

    void TearDown() override
    {
        m_device.reset(nullptr);
        OpenALSoundsTest::TearDown();
    }

    bool_t initialize() { return m_device->initialize(nullptr, vek::AudioDeviceSettings{}); }

    static vek::OpenALSound* openALSound(vek::IDeviceSound* p_deviceSound)
    {
        return dynamic_cast<vek::OpenALSound*>(p_deviceSound);
    }

    // The buffer of p_channel, kUntouched when refused.
    static ALuint bufferOf(vek::IDeviceSound* p_deviceSound, vek::AudioChannelTypeEnum p_channel)
    {
        ALuint buffer = kUntouched;
        openALSound(p_deviceSound)->getALBufferFromChannel(p_channel, buffer);
        return buffer;
    }

    Owned<vek::OpenALAudioDevice> m_device;
};

}  // namespace

TEST_F(OpenALDeviceSoundsTest, CreatesADeviceSoundFromASound)
{
    ASSERT_EQ(1, initialize());
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_STEREO, 2, 0, 100));
    Owned<vek::IDeviceSound> deviceSound(m_device->createDeviceSoundFromSystemResource(sound.get()));
    ASSERT_NE(nullptr, deviceSound.get()) << logText();
    ASSERT_NE(nullptr, openALSound(deviceSound.get()));
    EXPECT_EQ(static_cast<vek::IAudioDevice*>(m_device.get()), deviceSound->getDevice(0));
    EXPECT_EQ(sound.get(), deviceSound->getSound(0));
    const ALuint left = bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT);
    const ALuint right = bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT);
    EXPECT_EQ(200, openALTestBufferValue(left, AL_SIZE));
    EXPECT_EQ(202, openALTestBufferValue(right, AL_SIZE));

    // A sound the device sound cannot take gives none.
    Owned<vek::ISound> short51(newOpenALTestSound(vek::VEK_AUDIO_MODEL_SURROUND_5_1, 5, 0));
    EXPECT_EQ(nullptr, m_device->createDeviceSoundFromSystemResource(short51.get()));
    EXPECT_EQ(1u, count("Unable to update sound data"));
}

// Every refusal with its text; nothing is made or changed.
TEST_F(OpenALDeviceSoundsTest, RefusalsAndTheirTexts)
{
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_MONO, 1, 0));
    EXPECT_EQ(nullptr, m_device->createDeviceSoundFromSystemResource(sound.get()));
    EXPECT_EQ(0, m_device->updateDeviceSoundFromSystemResource(nullptr, sound.get()));
    EXPECT_EQ(0, m_device->deleteDeviceSound(nullptr));
    EXPECT_EQ(3u, count("This audio device has not been initialized yet"));

    ASSERT_EQ(1, initialize());
    Owned<vek::IDeviceSound> deviceSound(m_device->createDeviceSoundFromSystemResource(sound.get()));
    ASSERT_NE(nullptr, deviceSound.get());
    const ALuint buffer = bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO);

    EXPECT_EQ(nullptr, m_device->createDeviceSoundFromSystemResource(nullptr));
    EXPECT_EQ(0, m_device->updateDeviceSoundFromSystemResource(deviceSound.get(), nullptr));
    EXPECT_EQ(2u, count("System resource is NULL. Unable to create device sound"));
    EXPECT_EQ(0, m_device->updateDeviceSoundFromSystemResource(nullptr, sound.get()));
    EXPECT_EQ(1u, count("Device sound is NULL. Unable to update"));
    EXPECT_EQ(0, m_device->deleteDeviceSound(nullptr));
    EXPECT_EQ(1u, count("Device audio sound is NULL. Unable to delete"));

    // A device sound of another device (here: of none) is refused.
    Owned<vek::OpenALSound> stranger(new vek::OpenALSound());
    EXPECT_EQ(0, m_device->updateDeviceSoundFromSystemResource(stranger.get(), sound.get()));
    EXPECT_EQ(1u, count("Device sound has been created by a different audio device. Unable to update"));
    EXPECT_EQ(0, m_device->deleteDeviceSound(stranger.get()));
    EXPECT_EQ(1u, count("Device sound has been created by a different audio device. Unable to delete"));
    EXPECT_EQ(buffer, bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO));
    EXPECT_EQ(AL_TRUE, vek::alIsBuffer(buffer));
}

// Deleting leaves the device sound usable: its buffers gone, an update fills
// it again.
TEST_F(OpenALDeviceSoundsTest, DeleteThenUpdateRefills)
{
    ASSERT_EQ(1, initialize());
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_SURROUND_5_1, 5, 1, 30));
    Owned<vek::IDeviceSound> deviceSound(m_device->createDeviceSoundFromSystemResource(sound.get()));
    ASSERT_NE(nullptr, deviceSound.get());
    const ALuint subwoofer = bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER);
    ASSERT_EQ(AL_TRUE, vek::alIsBuffer(subwoofer));

    {
        OpenALDeleteBuffersCounter deletions;
        EXPECT_EQ(1, m_device->deleteDeviceSound(deviceSound.get()));
        EXPECT_EQ(2, OpenALDeleteBuffersCounter::calls());
    }
    EXPECT_EQ(AL_FALSE, vek::alIsBuffer(subwoofer));
    EXPECT_EQ(kUntouched, bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT));
    EXPECT_EQ(sound.get(), deviceSound->getSound(0));

    ASSERT_EQ(1, m_device->updateDeviceSoundFromSystemResource(deviceSound.get(), sound.get()));
    EXPECT_EQ(260, openALTestBufferValue(
                       bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER), AL_SIZE));
    EXPECT_EQ(68, openALTestBufferValue(
                      bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_RIGHT), AL_SIZE));
}

// While a live source holds the device sound, neither update nor delete
// touches its buffers.
TEST_F(OpenALDeviceSoundsTest, DeviceSoundInUseIsKept)
{
    ASSERT_EQ(1, initialize());
    Owned<vek::ISound> mono(newOpenALTestSound(vek::VEK_AUDIO_MODEL_MONO, 1, 0, 10));
    Owned<vek::ISound> other(newOpenALTestSound(vek::VEK_AUDIO_MODEL_MONO, 1, 0, 70));
    Owned<vek::IDeviceSound> deviceSound(m_device->createDeviceSoundFromSystemResource(mono.get()));
    ASSERT_NE(nullptr, deviceSound.get());
    const ALuint buffer = bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO);
    openALSound(deviceSound.get())->addSourceUse();

    EXPECT_EQ(0, m_device->updateDeviceSoundFromSystemResource(deviceSound.get(), other.get()));
    EXPECT_EQ(1u, count("Unable to update sound data"));
    EXPECT_EQ(0, m_device->deleteDeviceSound(deviceSound.get()));
    EXPECT_EQ(1u, count("Device sound is used by 1 sound sources. Unable to delete"));
    EXPECT_EQ(buffer, bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO));
    EXPECT_EQ(20, openALTestBufferValue(buffer, AL_SIZE));

    openALSound(deviceSound.get())->releaseSourceUse();
    EXPECT_EQ(1, m_device->updateDeviceSoundFromSystemResource(deviceSound.get(), other.get()));
    EXPECT_EQ(140, openALTestBufferValue(bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO), AL_SIZE));
}

// Releasing a device sound deletes its buffers while its context is current;
// after the device's deinitialize, or once another context has taken over,
// its names went with their context and it makes no OpenAL call.
TEST_F(OpenALDeviceSoundsTest, ReleaseDeletesOnlyInTheBuffersContext)
{
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_SURROUND_7_1, 7, 1));
    struct Case {
        const char* m_name;
        bool m_deinitialize;
        bool m_reinitialize;
        int m_deletions;
        size_t m_notInitialized;
    };
    const Case cases[] = {
        {"device still initialized", false, false, 2, 0},
        {"device deinitialized", true, false, 0, 1},
        {"device initialized again", true, true, 0, 0},
    };
    for (const Case& item : cases) {
        ASSERT_EQ(1, initialize()) << item.m_name;
        vek::IDeviceSound* deviceSound = m_device->createDeviceSoundFromSystemResource(sound.get());
        ASSERT_NE(nullptr, deviceSound) << item.m_name;
        if (item.m_deinitialize) {
            ASSERT_EQ(1, m_device->deinitialize());
        }
        if (item.m_reinitialize) {
            ASSERT_EQ(1, initialize());
            // Names of the old context do not exist in the new one.
            EXPECT_EQ(kUntouched, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_LEFT));
        }
        const size_t notInitialized = count("This audio device has not been initialized yet");
        {
            OpenALDeleteBuffersCounter deletions;
            deviceSound->release();
            EXPECT_EQ(item.m_deletions, OpenALDeleteBuffersCounter::calls()) << item.m_name;
        }
        EXPECT_EQ(notInitialized + item.m_notInitialized, count("This audio device has not been initialized yet"))
            << item.m_name;
        if (!item.m_deinitialize || item.m_reinitialize) {
            ASSERT_EQ(1, m_device->deinitialize());
        }
    }
}

// A device sound reloaded after its device came back gets new buffers of the
// new context.
TEST_F(OpenALDeviceSoundsTest, UpdateAfterReinitializeMakesNewBuffers)
{
    ASSERT_EQ(1, initialize());
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_STEREO, 2, 0, 40));
    Owned<vek::IDeviceSound> deviceSound(m_device->createDeviceSoundFromSystemResource(sound.get()));
    ASSERT_NE(nullptr, deviceSound.get());
    ASSERT_EQ(1, m_device->deinitialize());
    EXPECT_EQ(0, m_device->updateDeviceSoundFromSystemResource(deviceSound.get(), sound.get()));
    ASSERT_EQ(1, initialize());
    {
        OpenALDeleteBuffersCounter deletions;
        ASSERT_EQ(1, m_device->updateDeviceSoundFromSystemResource(deviceSound.get(), sound.get()));
        EXPECT_EQ(0, OpenALDeleteBuffersCounter::calls());
    }
    const ALuint right = bufferOf(deviceSound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT);
    EXPECT_EQ(AL_TRUE, vek::alIsBuffer(right));
    EXPECT_EQ(82, openALTestBufferValue(right, AL_SIZE));
}

// The module's stop deinitializes a device left initialized (closing the
// library under it would end in OpenAL's event thread); device sounds
// released afterwards make no OpenAL call.
TEST_F(OpenALDeviceSoundsTest, ModuleStopDeinitializesLiveDevices)
{
    ASSERT_EQ(1, initialize());
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_MONO, 1, 0));
    vek::IDeviceSound* deviceSound = m_device->createDeviceSoundFromSystemResource(sound.get());
    ASSERT_NE(nullptr, deviceSound);
    Owned<vek::OpenALAudioDevice> second(new vek::OpenALAudioDevice());
    ASSERT_EQ(1, second->initialize(nullptr, vek::AudioDeviceSettings{}));

    vek::openALDeinitialize();
    EXPECT_EQ(nullptr, vek::openALGetLibraryHandle());
    EXPECT_EQ(nullptr, vek::alDeleteBuffers);
    // (The log keeps one of two identical lines in a row.)
    EXPECT_EQ(1u, count("Audio device still initialized at module stop. Deinitializing it")) << logText();
    EXPECT_EQ(0, m_device->deinitialize());
    EXPECT_EQ(0, second->deinitialize());

    // With the library closed every entry point is null: a call would crash.
    EXPECT_EQ(0, openALSound(deviceSound)->update(vek::VEK_AUDIO_MODEL_MONO, sound->getRegularChannels(), nullptr,
                                                  nullptr));
    EXPECT_EQ(1u, count("No OpenAL context is current. Unable to update data"));
    EXPECT_EQ(kUntouched, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_MONO));
    deviceSound->release();
    EXPECT_EQ(1u, count("This audio device has not been initialized yet"));
    m_device.reset(nullptr);
}

}  // namespace test_openal_audio_device_sounds
