// A sound source's end: the OpenAL source goes only while the context it was
// made in is current, and the device sounds it held or queued are given up
// without calling the queued records' callbacks.
#include "vek_test_openal_sources_setup.h"

#include "vek_lib_openAL/sounds/vek_openal_sound.h"

namespace test_sound_source {

using namespace vek_test;
using vek::OpenALAudioDeviceProbe;

namespace {

int g_soundSourceCallbackCalls = 0;

void soundSourceCountingCallback(vek::IAudioContext*, uint32_t, uint32_t, vek::IDeviceSound*, void*)
{
    ++g_soundSourceCallbackCalls;
}

}  // namespace

// Held past its device's deinitialize, a source whose OpenAL name now
// belongs to a source of the next context leaves that one alone.
TEST_F(OpenALSourcesTest, SourceOutlivingItsContextMakesNoOpenALCall)
{
    const uint32_t id = newQueueSource();
    vek::SoundSource* held = OpenALAudioDeviceProbe::source(*m_device, id);
    ASSERT_NE(nullptr, held);
    held->addRef();
    const ALuint oldName = held->m_alSource;
    ASSERT_EQ(1, m_device->deinitialize());
    ASSERT_EQ(1, m_device->initialize(nullptr, vek::AudioDeviceSettings{}));
    const uint32_t fresh = newQueueSource();
    const ALuint newName = OpenALAudioDeviceProbe::source(*m_device, fresh)->m_alSource;
    EXPECT_EQ(oldName, newName);

    held->release();
    EXPECT_EQ(AL_TRUE, vek::alIsSource(newName));
    EXPECT_EQ(1, m_device->setSoundSourceVolume(fresh, 0.5f));
    EXPECT_EQ(0.5f, openALTestSourceFloat(newName, AL_GAIN));
}

// Held past the module's stop (the library is closed, every entry point
// null), its end makes no call either.
TEST_F(OpenALSourcesTest, SourceOutlivingTheLibraryMakesNoOpenALCall)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound());
    ASSERT_NE(nullptr, sound.get());
    const uint32_t id = newQueueSource();
    ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(id, sound.get(), vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
                                                      nullptr));
    vek::SoundSource* held = OpenALAudioDeviceProbe::source(*m_device, id);
    ASSERT_NE(nullptr, held);
    held->addRef();
    vek::openALDeinitialize();
    ASSERT_EQ(nullptr, vek::alDeleteSources);
    held->release();
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(sound.get())->getSourceUseCount());
}

// Deleting a source with buffers still queued gives up their device sounds
// (and the attached one) without calling anybody.
TEST_F(OpenALSourcesTest, QueuedRecordsGoWithoutTheirCallbacks)
{
    Owned<vek::IDeviceSound> first(newMonoDeviceSound());
    Owned<vek::IDeviceSound> second(newMonoDeviceSound());
    ASSERT_NE(nullptr, first.get());
    ASSERT_NE(nullptr, second.get());
    const uint32_t firstCount = first->getReferenceCount();
    const uint32_t secondCount = second->getReferenceCount();
    const uint32_t queued = newQueueSource();
    for (vek::IDeviceSound* sound : {first.get(), second.get(), first.get()}) {
        ASSERT_EQ(1, m_device->pushBackSoundInSourceQueue(queued, sound, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                          &soundSourceCountingCallback, nullptr));
    }
    const uint32_t attached = m_device->createSoundSourceForDeviceSpeaker(
        second.get(), 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
        nullptr, 0);
    ASSERT_NE(0u, attached);
    EXPECT_EQ(firstCount + 2, first->getReferenceCount());
    EXPECT_EQ(secondCount + 2, second->getReferenceCount());
    EXPECT_EQ(2u, dynamic_cast<vek::OpenALSound*>(first.get())->getSourceUseCount());
    EXPECT_EQ(2u, dynamic_cast<vek::OpenALSound*>(second.get())->getSourceUseCount());

    g_soundSourceCallbackCalls = 0;
    ASSERT_EQ(1, m_device->deleteSoundSource(queued));
    ASSERT_EQ(1, m_device->deleteSoundSource(attached));
    EXPECT_EQ(0, g_soundSourceCallbackCalls);
    EXPECT_EQ(firstCount, first->getReferenceCount());
    EXPECT_EQ(secondCount, second->getReferenceCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(first.get())->getSourceUseCount());
    EXPECT_EQ(0u, dynamic_cast<vek::OpenALSound*>(second.get())->getSourceUseCount());
}

}  // namespace test_sound_source
