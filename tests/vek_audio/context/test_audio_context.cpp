// The audio context over a recording device: set-up, the guard, the
// forwarded device values, device sounds and rendering slots.
#include "../sounds/vek_test_sounds_setup.h"
#include "vek_test_recording_audio_device.h"

#include <functional>

#include "vek_audio/context/vek_audio_context.h"
#include "vek_audio/sounds/vek_sound.h"
#include "vek_common/audio/vek_i_audio_context.h"

namespace test_audio_context {

using namespace vek;
using namespace vek_test;

namespace {

// The guarded operations share this text, so the test below counts how often it was logged before
// and after each call.
const char* const c_notInitialized = "This audio context has not been initialized yet";

// A context with a recording device, initialised when p_initialize.
struct ContextWithDevice {
    // The device is set before initialize, which fails without one. With p_initialize false the
    // context holds the device but its guarded operations still refuse.
    explicit ContextWithDevice(bool p_initialize) : m_context(new AudioContext()), m_device(new RecordingAudioDevice())
    {
        m_context->setDevice(m_device.get());
        if (p_initialize) {
            EXPECT_EQ(1, m_context->initialize(nullptr, AudioDeviceSettings()));
        }
        // Drops the recorded initialize(), so a test sees only the calls it makes itself and can
        // number them from 1.
        m_device->m_calls.clear();
    }
    // Members are destroyed in reverse order, so the fixture lets go of the device first; the
    // context has a reference of its own and keeps the device alive until it goes too.
    Owned<IAudioContext> m_context;
    Owned<RecordingAudioDevice> m_device;
};

}  // namespace

// Creates the context by its interface alone and checks the class name to see which implementation
// came back. A new context has no device, so getDevice gives null even when asked to add a
// reference.
TEST(AudioContextTest, IsCreatedThroughTheAudioFactory)
{
    SoundsSetup setup;
    Owned<IAudioContext> context(vek_createObject<IAudioContext>());
    ASSERT_NE(nullptr, context.get());
    EXPECT_STREQ("AudioContext", context->getClassName().getData());
    EXPECT_EQ(nullptr, context->getDevice(1));
}

// Walks one context through its whole life, in order: no device, device refusing, initialised,
// deinitialisation refused, deinitialised, device changed and device removed. Each step relies on
// the state left by the one before.
TEST(AudioContextTest, SetUpAndItsRefusals)
{
    SoundsSetup setup;
    Owned<IAudioContext> context(new AudioContext());
    EXPECT_EQ(0, context->initialize(nullptr, AudioDeviceSettings()));
    EXPECT_EQ(1u, setup.count("Unable to initialize without a device"));
    EXPECT_EQ(0, context->deinitialize());
    EXPECT_EQ(1u, setup.count("This audio context has not been initialized before, cannot deinitialize"));

    Owned<RecordingAudioDevice> first(new RecordingAudioDevice());
    Owned<RecordingAudioDevice> second(new RecordingAudioDevice());
    // The counts are taken as a base, so the checks below measure only what the context adds or
    // gives back.
    const uint32_t firstCount = first->getReferenceCount();
    const uint32_t secondCount = second->getReferenceCount();
    context->setDevice(first.get());
    // The context takes a reference of its own on the device it is given.
    EXPECT_EQ(firstCount + 1, first->getReferenceCount());
    EXPECT_EQ(first.get(), context->getDevice(1));
    // getDevice(1) adds a reference for the caller, which the release below gives back;
    // getDevice(0), used further down, is not followed by a release.
    EXPECT_EQ(firstCount + 2, first->getReferenceCount());
    first->release();

    // m_refusedCall is the number of the recorded call that the device refuses, counted from 1.
    // The first initialize therefore fails and the second, call number 2, goes through.
    first->m_refusedCall = 1;
    EXPECT_EQ(0, context->initialize(nullptr, AudioDeviceSettings()));
    EXPECT_EQ(1u, setup.count("Unable to initialize the audio device"));
    EXPECT_EQ(1, context->initialize(nullptr, AudioDeviceSettings()));
    EXPECT_EQ(0, context->initialize(nullptr, AudioDeviceSettings()));
    EXPECT_EQ(1u, setup.count("This audio context has been already initialized"));
    // Two entries for three attempts since the refusal: the last was turned down by the context
    // before it reached the device. The refused call is recorded as well.
    EXPECT_EQ(std::vector<std::string>({"initialize()", "initialize()"}), first->m_calls);

    // While initialised the context keeps the device it has, and setDevice only warns.
    context->setDevice(second.get());
    EXPECT_EQ(1u, setup.count("The context has been initialized, unable to change device"));
    EXPECT_EQ(first.get(), context->getDevice(0));

    // A refused device deinitialisation keeps the context initialised.
    first->m_refusedCall = 3;
    // Two calls are on record by now, so the deinitialisation is the third, the one refused.
    EXPECT_EQ(0, context->deinitialize());
    EXPECT_EQ(1u, setup.count("Unable to deinitialize the audio device"));
    // Succeeds only because the context still counts as initialised; otherwise it would refuse as
    // it did at the start of the test. The device stays set afterwards.
    EXPECT_EQ(1, context->deinitialize());
    EXPECT_EQ(first.get(), context->getDevice(0));

    // Now the change is accepted: the reference on the first device is given back and one is taken
    // on the second.
    context->setDevice(second.get());
    EXPECT_EQ(firstCount, first->getReferenceCount());
    EXPECT_EQ(secondCount + 1, second->getReferenceCount());
    // Setting null gives back the reference and leaves the context without a device.
    context->setDevice(nullptr);
    EXPECT_EQ(secondCount, second->getReferenceCount());
}

// Before initialize every guarded operation warns, fails and leaves the
// device alone; the listener getters hand out statics of their own.
TEST(AudioContextTest, GuardedOperationsFailBeforeInitialize)
{
    SoundsSetup setup;
    ContextWithDevice fixture(false);
    IAudioContext* context = fixture.m_context.get();
    Owned<ISound> sound(new Sound());
    const Vector3<float> one(1.0f, 2.0f, 3.0f);
    // Each check makes one guarded call and is true when the call gave its failure value: zero,
    // null, or, for the orientation, an object other than the device's.
    const std::function<bool()> cases[] = {
        [&] { return context->updateDeviceSoundFromSystemResource(nullptr, sound.get()) == 0; },
        [&] { return context->createDeviceSoundFromSystemResource(sound.get()) == nullptr; },
        [&] { return context->getMasterVolume() == 0.0f; },
        [&] { return context->setMasterVolume(0.5f) == 0; },
        [&] { return context->getListenerPosition().x == 0.0f; },
        [&] { return context->getListenerVelocity().y == 0.0f; },
        [&] { return &context->getListenerOrientation() != &fixture.m_device->getListenerOrientation(); },
        [&] { return context->setListenerPosition(one) == 0; },
        [&] { return context->setListenerVelocity(one) == 0; },
        [&] { return context->setListenerOrientation(Orientation3D<float>(one, one)) == 0; },
        [&] { return context->updateListener() == 0; },
        [&] { return context->getDistanceModel() == DistanceModelEnum(0); },
        [&] { return context->setDistanceModel(DistanceModelEnum(2)) == 0; },
        [&] { return context->createAudioRenderingSlot(1.0f, 1.0f) == 0; },
        [&] { return context->deleteAudioRenderingSlot(1) == 0; },
    };
    size_t index = 0;
    for (const std::function<bool()>& check : cases) {
        // The same text is logged by each case, so the count before the call is needed to see that
        // exactly one warning was added.
        const size_t before = setup.count(c_notInitialized);
        EXPECT_TRUE(check()) << index;
        EXPECT_EQ(before + 1, setup.count(c_notInitialized)) << index;
        ++index;
    }
    // Each warning names its operation.
    EXPECT_EQ(1u, setup.countIn("AudioContext::getMasterVolume() const", c_notInitialized));
    EXPECT_EQ(1u, setup.countIn("AudioContext::createAudioRenderingSlot(float, float)", c_notInitialized));
    // Writes to the context's own static, not to the device: the device still reads 0 while the
    // context reads back the 2 just written.
    context->getMutableListenerPosition() = one;
    EXPECT_EQ(0.0f, fixture.m_device->getListenerPosition().x);
    EXPECT_EQ(2.0f, context->getMutableListenerPosition().y);
    // The static outlives this context, so it is put back to zero for the tests that run later.
    context->getMutableListenerPosition() = Vector3<float>(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(fixture.m_device->m_calls.empty());
}

// Master volume, listener and distance model reach the device unchanged and
// its answers come back, refusals included.
TEST(AudioContextTest, ForwardsDeviceValues)
{
    SoundsSetup setup;
    ContextWithDevice fixture(true);
    IAudioContext* context = fixture.m_context.get();
    RecordingAudioDevice* device = fixture.m_device.get();
    // The components differ from one another and have a sign and a fraction, so a swapped or
    // rounded value would show in the recorded text.
    const Vector3<float> position(1.0f, -2.0f, 3.5f);
    const Vector3<float> velocity(0.0f, 4.0f, 0.25f);

    EXPECT_EQ(1, context->setMasterVolume(0.5f));
    EXPECT_EQ(0.5f, context->getMasterVolume());
    EXPECT_EQ(1, context->setListenerPosition(position));
    EXPECT_EQ(1, context->setListenerVelocity(velocity));
    EXPECT_EQ(1, context->setListenerOrientation(Orientation3D<float>(velocity, position)));
    EXPECT_EQ(1, context->updateListener());
    EXPECT_EQ(1, context->setDistanceModel(DistanceModelEnum(3)));
    EXPECT_EQ(DistanceModelEnum(3), context->getDistanceModel());
    // Addresses are compared, not values: the context hands out the device's own objects and no
    // copies. That is why the write to z below reaches the device.
    EXPECT_EQ(&device->getListenerPosition(), &context->getListenerPosition());
    EXPECT_EQ(&device->getMutableListenerVelocity(), &context->getMutableListenerVelocity());
    EXPECT_EQ(&device->getListenerOrientation(), &context->getListenerOrientation());
    context->getMutableListenerPosition().z = 9.0f;
    EXPECT_EQ(9.0f, device->getListenerPosition().z);
    // The order matters as well as the text. The listener getters and getDistanceModel leave no
    // entry here, though they were called above; getMasterVolume does.
    EXPECT_EQ(std::vector<std::string>({"setMasterVolume(0.5)", "getMasterVolume()", "setListenerPosition(1,-2,3.5)",
                                        "setListenerVelocity(0,4,0.25)", "setListenerOrientation()", "updateListener()",
                                        "setDistanceModel(3)"}),
              device->m_calls);

    device->m_calls.clear();
    const std::function<bool_t()> refused[] = {
        [&] { return context->setMasterVolume(0.0f); },
        [&] { return context->setListenerPosition(position); },
        [&] { return context->setListenerVelocity(position); },
        [&] { return context->setListenerOrientation(Orientation3D<float>(position, velocity)); },
        [&] { return context->updateListener(); },
        [&] { return context->setDistanceModel(DistanceModelEnum(1)); },
    };
    for (size_t index = 0; index < sizeof(refused) / sizeof(refused[0]); ++index) {
        // Refuses the very next call, whatever its number. As refused calls are recorded too, the
        // number rises by one with each case.
        device->m_refusedCall = device->m_calls.size() + 1;
        EXPECT_EQ(0, refused[index]()) << index;
    }
    // The refused calls asked for a volume of 0 and a distance model of 1; the values set before
    // them still stand.
    EXPECT_EQ(0.5f, context->getMasterVolume());
    EXPECT_EQ(DistanceModelEnum(3), context->getDistanceModel());
}

// Creating a device sound takes two device calls, a creation and then an update, and a failure of
// either must leave no reference on the sound behind.
TEST(AudioContextTest, CreatesAndUpdatesDeviceSounds)
{
    SoundsSetup setup;
    ContextWithDevice fixture(true);
    IAudioContext* context = fixture.m_context.get();
    RecordingAudioDevice* device = fixture.m_device.get();
    Owned<ISound> sound(new Sound());
    const uint32_t soundCount = sound->getReferenceCount();
    const char* const nullSound = "System resource is NULL. Unable to create device sound";

    EXPECT_EQ(nullptr, context->createDeviceSoundFromSystemResource(nullptr));
    // With both arguments null the warning is the one about the system resource, so that argument
    // is checked first; the missing device sound is reported only when the resource is there.
    EXPECT_EQ(0, context->updateDeviceSoundFromSystemResource(nullptr, nullptr));
    EXPECT_EQ(2u, setup.count(nullSound));
    EXPECT_EQ(0, context->updateDeviceSoundFromSystemResource(nullptr, sound.get()));
    EXPECT_EQ(1u, setup.count("Device sound is NULL. Unable to update"));
    EXPECT_TRUE(device->m_calls.empty());

    // The device refuses to create, then to update: nothing is left.
    for (size_t refused : {1u, 2u}) {
        // Cleared for each round so that the refused number, 1 for the creation or 2 for the
        // update, counts from this attempt.
        device->m_calls.clear();
        device->m_refusedCall = refused;
        EXPECT_EQ(nullptr, context->createDeviceSoundFromSystemResource(sound.get())) << refused;
        // As many calls as the number refused: after a refused creation no update is tried.
        EXPECT_EQ(refused, device->m_calls.size());
        EXPECT_EQ(soundCount, sound->getReferenceCount()) << refused;
    }

    device->m_calls.clear();
    // Calls are numbered from 1, so 0 refuses none.
    device->m_refusedCall = 0;
    Owned<IDeviceSound> deviceSound(context->createDeviceSoundFromSystemResource(sound.get()));
    ASSERT_NE(nullptr, deviceSound.get());
    EXPECT_EQ(sound.get(), deviceSound->getSound(0));
    EXPECT_EQ(std::vector<std::string>(
                  {"createDeviceSoundFromSystemResource()", "updateDeviceSoundFromSystemResource()"}),
              device->m_calls);
    // A device sound already made can be updated again from the same resource, and the device's
    // answer, success or refusal, is what comes back.
    EXPECT_EQ(1, context->updateDeviceSoundFromSystemResource(deviceSound.get(), sound.get()));
    device->m_refusedCall = device->m_calls.size() + 1;
    EXPECT_EQ(0, context->updateDeviceSoundFromSystemResource(deviceSound.get(), sound.get()));
}

// Slots are numbered from 1, as 0 is what createAudioRenderingSlot returns on failure. The test
// ends with the device's call list, which shows that slots are kept by the context and don't reach
// the device.
TEST(AudioContextTest, RenderingSlots)
{
    SoundsSetup setup;
    ContextWithDevice fixture(true);
    IAudioContext* context = fixture.m_context.get();
    const char* const absent = "Unable to find audio rendering slot id:";

    EXPECT_EQ(1u, context->createAudioRenderingSlot(0.8f, 1.0f));
    EXPECT_EQ(2u, context->createAudioRenderingSlot(-1.0f, 0.0f));
    // Stored and returned as given, without range checks.
    EXPECT_EQ(0.8f, context->getAudioRenderingVolume(1));
    EXPECT_EQ(-1.0f, context->getAudioRenderingVolume(2));
    EXPECT_EQ(0.0f, context->getAudioRenderingPitch(2));
    // Changes slot 1 only; slot 2 is still read as -1 further down.
    EXPECT_EQ(1, context->setAudioRenderingVolume(1, 0.0f));
    EXPECT_EQ(1, context->setAudioRenderingPitch(1, 2.0f));
    EXPECT_EQ(0.0f, context->getAudioRenderingVolume(1));
    EXPECT_EQ(2.0f, context->getAudioRenderingPitch(1));

    // No slot 7 was created. Getters answer 0, which is also a valid stored value, so only the
    // warning tells the two apart.
    const std::function<bool()> onAbsent[] = {
        [&] { return context->getAudioRenderingVolume(7) == 0.0f; },
        [&] { return context->getAudioRenderingPitch(7) == 0.0f; },
        [&] { return context->setAudioRenderingVolume(7, 1.0f) == 0; },
        [&] { return context->setAudioRenderingPitch(7, 1.0f) == 0; },
        [&] { return context->deleteAudioRenderingSlot(7) == 0; },
    };
    for (size_t index = 0; index < sizeof(onAbsent) / sizeof(onAbsent[0]); ++index) {
        EXPECT_TRUE(onAbsent[index]()) << index;
        // The five cases log the same text, so the expected count grows by one with each: 1 after
        // the first, 5 after the last.
        EXPECT_EQ(index + 1, setup.count(std::string(absent) + "7")) << index;
    }

    // Deleting one slot leaves the other and its values in place.
    EXPECT_EQ(1, context->deleteAudioRenderingSlot(1));
    EXPECT_EQ(0.0f, context->getAudioRenderingVolume(1));
    EXPECT_EQ(-1.0f, context->getAudioRenderingVolume(2));

    // Deinitialising destroys the slots; identifiers go on from the last.
    EXPECT_EQ(1, context->deinitialize());
    // The getter reports a missing slot here, although the context is no longer initialised.
    EXPECT_EQ(0.0f, context->getAudioRenderingVolume(2));
    EXPECT_EQ(1u, setup.count(std::string(absent) + "2"));
    EXPECT_EQ(1, context->initialize(nullptr, AudioDeviceSettings()));
    // Slots 1 and 2 are both gone, yet the next number is 3: setting up again doesn't restart the
    // numbering.
    EXPECT_EQ(3u, context->createAudioRenderingSlot(1.0f, 1.0f));
    EXPECT_TRUE(fixture.m_device->m_calls == std::vector<std::string>({"deinitialize()", "initialize()"}));
}

// Releasing an initialised context frees its slots and its device reference
// without deinitialising the device.
TEST(AudioContextTest, ReleaseKeepsTheDeviceInitialized)
{
    SoundsSetup setup;
    Owned<RecordingAudioDevice> device(new RecordingAudioDevice());
    const uint32_t count = device->getReferenceCount();
    // A plain pointer, because the test gives up the only reference itself with release below.
    IAudioContext* context = new AudioContext();
    context->setDevice(device.get());
    EXPECT_EQ(1, context->initialize(nullptr, AudioDeviceSettings()));
    // Leaves a slot in place, so that the release has one to free.
    EXPECT_NE(0u, context->createAudioRenderingSlot(1.0f, 1.0f));
    context->release();
    EXPECT_EQ(count, device->getReferenceCount());
    // No deinitialize() follows: whoever wants the device shut down has to call deinitialize on
    // the context before releasing it.
    EXPECT_EQ(std::vector<std::string>({"initialize()"}), device->m_calls);
}

// The next identifier is the first one after the last that is neither 0 nor a key of the map. The
// map's values are not looked at, so plain zeros do.
TEST(AudioContextTest, IdentifiersWrapAndSkipThoseInUse)
{
    HashMap<unsigned int, int> used;
    for (unsigned int id : {1u, 2u, 4u, 0xFFFFFFFFu}) {
        used.insert(id, 0);
    }
    struct Case {
        uint32_t m_last;
        uint32_t m_next;
    };
    // From 0 the search passes 1 and 2, both in use, and stops at 3. From 0xFFFFFFFE it passes
    // 0xFFFFFFFF, in use, wraps to 0, which is skipped though not in the map, and again ends at 3.
    const Case cases[] = {{0, 3}, {2, 3}, {4, 5}, {0xFFFFFFFEu, 3}, {0xFFFFFFFFu, 3}, {0xFFFFFFFDu, 0xFFFFFFFEu}};
    for (const Case& entry : cases) {
        uint32_t last = entry.m_last;
        EXPECT_EQ(entry.m_next, vek_nextAudioContextID(last, used)) << entry.m_last;
        // The function also stores its result in last, so the next call goes on from there.
        EXPECT_EQ(entry.m_next, last) << entry.m_last;
    }
}

}  // namespace test_audio_context
