// The base device sound: its two counted references.
#include "vek_test_sounds_setup.h"

#include "vek_audio/devices/vek_audio_device.h"
#include "vek_audio/sounds/vek_device_sound.h"
#include "vek_audio/sounds/vek_sound.h"

namespace test_device_sound {

using namespace vek;
using namespace vek_test;

// Follows the counts of both objects through set, repeated set, get, clear, set to null and
// release. Each expected count is relative to a starting value, so the test does not depend on
// what the Owned holders contribute.
TEST(DeviceSoundTest, HoldsOneReferenceToItsDeviceAndSound)
{
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    Owned<IAudioDevice> device(new AudioDevice());
    // The extra reference on each object is given back in the last two lines, so both counts can
    // still be read after the device sound has dropped its own.
    sound->addRef();
    device->addRef();
    const uint32_t soundCount = sound->getReferenceCount();
    const uint32_t deviceCount = device->getReferenceCount();

    // Held as a raw pointer because release() below must end its references while the test is
    // still running.
    IDeviceSound* deviceSound = new DeviceSound();
    EXPECT_STREQ("DeviceSound", deviceSound->getClassName().getData());
    // With nothing set, both flag values must give null; flag 1 has no object to count.
    for (bool_t flag : {0, 1}) {
        EXPECT_EQ(nullptr, deviceSound->getDevice(flag));
        EXPECT_EQ(nullptr, deviceSound->getSound(flag));
    }
    // Setting the same sound twice must leave one reference, so the count is soundCount + 1 and
    // not + 2.
    deviceSound->setSound(sound.get());
    deviceSound->setSound(sound.get());
    deviceSound->setDevice(device.get());
    EXPECT_EQ(soundCount + 1, sound->getReferenceCount());
    EXPECT_EQ(deviceCount + 1, device->getReferenceCount());
    // Flag 0 only lends the pointer and leaves the count alone. Flag 1 adds a reference for the
    // caller, who must give it back, as the release() below does.
    EXPECT_EQ(sound.get(), deviceSound->getSound(0));
    EXPECT_EQ(device.get(), deviceSound->getDevice(0));
    EXPECT_EQ(soundCount + 1, sound->getReferenceCount());
    EXPECT_EQ(sound.get(), deviceSound->getSound(1));
    EXPECT_EQ(soundCount + 2, sound->getReferenceCount());
    sound->release();

    // Clear leaves both references alone.
    deviceSound->clear();
    EXPECT_EQ(sound.get(), deviceSound->getSound(0));

    // Setting null drops the held reference at once. The sound is set again afterwards so that
    // release() has both a sound and a device to let go.
    deviceSound->setSound(nullptr);
    EXPECT_EQ(soundCount, sound->getReferenceCount());
    EXPECT_EQ(nullptr, deviceSound->getSound(1));
    deviceSound->setSound(sound.get());

    deviceSound->release();
    EXPECT_EQ(soundCount, sound->getReferenceCount());
    EXPECT_EQ(deviceCount, device->getReferenceCount());
    sound->release();
    device->release();
}

TEST(DeviceSoundTest, AudioModuleCreatesSoundsAndDeviceSounds)
{
    SoundsSetup setup;
    // The object is requested by interface, and the class GUID then shows which concrete class the
    // audio module supplied.
    Owned<ISound> sound(vek_createObject<ISound>());
    ASSERT_NE(nullptr, sound.get());
    EXPECT_TRUE(sound->findClassGUID(Sound::getClassGUIDOf()));
    Owned<IDeviceSound> deviceSound(vek_createObject<IDeviceSound>());
    ASSERT_NE(nullptr, deviceSound.get());
    EXPECT_TRUE(deviceSound->findClassGUID(DeviceSound::getClassGUIDOf()));
    // Both sides are compared as IObject pointers, so the check is that the query answers the same
    // object and not another one.
    EXPECT_EQ(static_cast<IObject*>(deviceSound.get()), deviceSound->queryInterface(DeviceSound::getClassGUIDOf()));
}

}  // namespace test_device_sound
