// The audio device base: the answers of an absent device, its identity and
// the process-wide listener values behind its mutable getters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_audio/devices/vek_audio_device.h"
#include "vek_audio/vek_audio_initialize.h"
#include "vek_common/audio/vek_w_audio_device.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_audio_device {

using namespace vek;
using namespace vek_test;

namespace {

// The comparison is exact, with no tolerance, because the values under test are expected to be
// literal zeros. A negative zero still passes, while a NaN in one component fails.
bool isZero(const Vector3<float>& p_vector)
{
    return p_vector.x == 0.0f && p_vector.y == 0.0f && p_vector.z == 0.0f;
}

}  // namespace

// Every operation fails or answers a neutral value, logs nothing and leaves
// the caller's arguments as they were.
TEST(AudioDevice, AnswersAsAnAbsentDevice)
{
    // Declared before the device, so it is destroyed after it: locals go in reverse order, and the
    // device must not outlive the core set up here.
    CoreSetup setup(true);
    AudioDevice device;
    const Vector3<float> one(1.0f, 2.0f, 3.0f);
    // One recognisable id, 7, is stored so that the checks after the loop can tell whether
    // playSoundsInSourceQueue() emptied, extended or rewrote the caller's array.
    Array<unsigned int> ids;
    ids.pushBack(7u);
    // Opened before the first call on the device, because the last check of the test expects no
    // logged line from any of the calls in between.
    LogCapture capture;

    // The lambdas only capture references here; nothing is called until the loop below runs. The
    // table gathers the calls whose answer fits bool_t, which is why getSoundSourceLoop() stands
    // among the setters.
    const std::function<bool_t()> failing[] = {
        [&] { return device.initialize(nullptr, AudioDeviceSettings()); },
        [&] { return device.deinitialize(); },
        [&] { return device.updateDeviceSoundFromSystemResource(nullptr, nullptr); },
        [&] { return device.deleteDeviceSound(nullptr); },
        [&] { return device.setMasterVolume(1.0f); },
        [&] { return device.setListenerPosition(one); },
        [&] { return device.setListenerVelocity(one); },
        [&] { return device.setListenerOrientation(Orientation3D<float>(one, one)); },
        [&] { return device.updateListener(); },
        [&] { return device.pushBackSoundInSourceQueue(1, nullptr, VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr, nullptr); },
        [&] { return device.playSoundsInSourceQueue(ids); },
        [&] { return device.deleteSoundSource(1); },
        [&] { return device.playSoundSource(1); },
        [&] { return device.stopSoundSource(1); },
        [&] { return device.pauseSoundSource(1); },
        [&] { return device.rewindSoundSource(1); },
        [&] { return device.seekSoundSource(1, 10); },
        [&] { return device.setSoundSourceVolume(1, 1.0f); },
        [&] { return device.setSoundSourcePitch(1, 1.0f); },
        [&] { return device.getSoundSourceLoop(1); },
        [&] { return device.setSoundSourceLoop(1, 1); },
        [&] { return device.setSoundSourcePosition(1, one); },
        [&] { return device.setSoundSourceVelocity(1, one); },
        [&] { return device.setSoundSourceDirection(1, one); },
        [&] { return device.setSoundSourceInnerRadius(1, 1.0f); },
        [&] { return device.setSoundSourceOuterRadius(1, 1.0f); },
        [&] { return device.setSoundSourceInnerConeAngle(1, 1.0f); },
        [&] { return device.setSoundSourceOuterConeAngle(1, 1.0f); },
        [&] { return device.setSoundSourceRolloffFactor(1, 1.0f); },
        [&] { return device.setSoundSourceMinGain(1, 1.0f); },
        [&] { return device.setSoundSourceMaxGain(1, 1.0f); },
        [&] { return device.setDistanceModel(VEK_DISTANCE_MODEL_LINEAR_DISTANCE); },
    };
    // A failure prints the position in the table, counted from 0: index 4 is setMasterVolume() and
    // index 10 is playSoundsInSourceQueue(). Adding an entry in the middle shifts the numbers
    // behind it.
    for (size_t index = 0; index < sizeof(failing) / sizeof(failing[0]); ++index) {
        EXPECT_EQ(0, failing[index]()) << index;
    }
    // The size is asserted first, since reading element 0 of an emptied array would be out of
    // bounds.
    ASSERT_EQ(1u, ids.getSize());
    EXPECT_EQ(7u, ids.getData()[0]);

    // The float getters need a table of their own, as they are compared with 0.0f and not
    // converted to bool_t. No master volume was stored by the earlier setMasterVolume(1.0f), so
    // getMasterVolume() must still answer zero.
    const std::function<float()> zeroValues[] = {
        [&] { return device.getMasterVolume(); },
        [&] { return device.getSoundSourceVolume(1); },
        [&] { return device.getSoundSourcePitch(1); },
        [&] { return device.getSoundSourceInnerRadius(1); },
        [&] { return device.getSoundSourceOuterRadius(1); },
        [&] { return device.getSoundSourceInnerConeAngle(1); },
        [&] { return device.getSoundSourceOuterConeAngle(1); },
        [&] { return device.getSoundSourceRolloffFactor(1); },
        [&] { return device.getSoundSourceMinGain(1); },
        [&] { return device.getSoundSourceMaxGain(1); },
    };
    for (size_t index = 0; index < sizeof(zeroValues) / sizeof(zeroValues[0]); ++index) {
        EXPECT_EQ(0.0f, zeroValues[index]()) << index;
    }
    // Vector answers do not fit the float table, so they are checked component by component
    // through isZero().
    EXPECT_TRUE(isZero(device.getSoundSourcePosition(1)));
    EXPECT_TRUE(isZero(device.getSoundSourceVelocity(1)));
    EXPECT_TRUE(isZero(device.getSoundSourceDirection(1)));

    EXPECT_EQ(nullptr, device.createDeviceSoundFromSystemResource(nullptr));
    // Creation answers id 0 even though volume and pitch are plausible, so a caller can tell from
    // the 0 that no source was made.
    EXPECT_EQ(0u, device.createSoundSourceForDeviceSpeaker(nullptr, 1.0f, 1.0f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                           VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr, nullptr, 1));
    EXPECT_EQ(0u, device.createSoundSourceForListener(nullptr, 1.0f, 1.0f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_MONO, one,
                                                      one, one, 1.0f, 2.0f, 3.0f, 4.0f, 1.0f, 0.0f, 1.0f, nullptr,
                                                      nullptr, 1));
    // The state is cast to a number because the check is for the bare value 0, whatever enumerator
    // may carry it.
    EXPECT_EQ(0u, static_cast<uint32_t>(device.getSoundSourceState(1)));
    EXPECT_EQ(0u, device.getSoundSourceCursor(1));
    EXPECT_EQ(VEK_AUDIO_CHANNEL_TYPE_NONE, device.getSoundSourceSoundChannel(1));
    EXPECT_EQ(VEK_AUDIO_CHANNEL_TYPE_NONE, device.getSoundSourceSpeakerChannel(1));
    // The inverse-distance model, although it cannot be set.
    EXPECT_EQ(VEK_DISTANCE_MODEL_INVERSE_DISTANCE, device.getDistanceModel());
    // Kept as the last statement so that it covers the getters and creation calls as well as the
    // two tables.
    EXPECT_TRUE(loggedLines().empty());
}

TEST(AudioDevice, QueryDeviceMapEmptiesTheMap)
{
    CoreSetup setup(true);
    AudioDevice device;
    // Two entries go in first, so an empty map afterwards proves that the query removed them; a
    // map that began empty would pass even if the query did nothing.
    HashMap<uint32_t, uint32_t> map;
    map.insert(1u, 2u);
    map.insert(3u, 4u);
    device.queryDeviceMap(map);
    EXPECT_TRUE(map.isEmpty());
}

// A write through a mutable getter is seen by every AudioDevice's mutable
// getter; the const getters keep answering zero.
TEST(AudioDevice, MutableListenerValuesAreSharedStatics)
{
    CoreSetup setup(true);
    AudioDevice first;
    AudioDevice second;
    const Vector3<float> value(1.0f, 2.0f, 3.0f);
    // The values are written through the first device and read back through the second, which
    // holds only if the storage belongs to the class and not to the object.
    first.getMutableListenerPosition() = value;
    first.getMutableListenerVelocity() = value;
    // This relies on the shared orientation being untouched so far in the process. Only its up
    // vector is written below, so the at vector stays zero for a repeated run too.
    EXPECT_TRUE(isZero(first.getMutableListenerOrientation().at));
    first.getMutableListenerOrientation().up = value;
    // The components are 1, 2 and 3, so reading 2 from y also shows that they were not swapped or
    // filled with one value.
    EXPECT_EQ(2.0f, second.getMutableListenerPosition().y);
    EXPECT_EQ(2.0f, second.getMutableListenerVelocity().y);
    EXPECT_EQ(2.0f, second.getMutableListenerOrientation().up.y);
    // The same device that has just shown the written values through its mutable getters must
    // answer zero here, so the two kinds of getter cannot be used interchangeably.
    EXPECT_TRUE(isZero(second.getListenerPosition()));
    EXPECT_TRUE(isZero(second.getListenerVelocity()));
    EXPECT_TRUE(isZero(second.getListenerOrientation().at));
    EXPECT_TRUE(isZero(second.getListenerOrientation().up));
    // Comparing addresses shows that the const getter refers to separate storage, and not to the
    // shared value at a moment when it happens to be zero.
    EXPECT_NE(&second.getListenerPosition(), &second.getMutableListenerPosition());
    // The shared values outlive both devices, so they are put back for later tests in the same
    // process. The checks above are EXPECTs, which do not leave the function, so the reset is
    // reached even after a failed one.
    first.getMutableListenerPosition() = Vector3<float>(0.0f, 0.0f, 0.0f);
    first.getMutableListenerVelocity() = Vector3<float>(0.0f, 0.0f, 0.0f);
    first.getMutableListenerOrientation().up = Vector3<float>(0.0f, 0.0f, 0.0f);
}

TEST(AudioDevice, ANewDeviceOwnsItsPrivatePart)
{
    CoreSetup setup(true);
    AudioDevice device;
    // Construction takes no reference by itself. Code that creates a device with new and wants a
    // counted reference has to add it, as the device sound test does with addRef().
    EXPECT_EQ(0u, device.getReferenceCount());
    // Asserted, because the next line dereferences the pointer to check that the private part
    // points back to the device that owns it.
    ASSERT_NE(nullptr, device.getAudioDeviceReserved());
    EXPECT_EQ(&device, device.getAudioDeviceReserved()->m_object);
}

// The wrapper a back-end derives from gets the base from the audio factory
// table and forwards what it does not override.
TEST(AudioDevice, TheWrapperForwardsToTheBase)
{
    // The order matters: both initialisers are stored first, audioInitialize() must then answer 1,
    // and only after that can initObjectInterface() find a base for the wrapper. The assertion
    // stops the test with the log text, since the calls below would have no base to reach.
    CoreSetup setup(false);
    setup->m_commonInitialize = &commonInitialize;
    setup->m_audioInitialize = &audioInitialize;
    ASSERT_EQ(1, setup->audioInitialize()) << setup.logText();
    WAudioDevice wrapper;
    wrapper.initObjectInterface();
    // An enum getter, a setter and an integer getter stand for the forwarded calls. The expected
    // answers equal those the base gives when called directly in the first test.
    EXPECT_EQ(VEK_DISTANCE_MODEL_INVERSE_DISTANCE, wrapper.getDistanceModel());
    EXPECT_EQ(0, wrapper.setMasterVolume(0.5f));
    EXPECT_EQ(0u, wrapper.getSoundSourceCursor(3));
}

}  // namespace test_audio_device
