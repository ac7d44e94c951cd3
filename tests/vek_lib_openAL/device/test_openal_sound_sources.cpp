// The device's sound sources under the null driver: identifiers, placement
// of both kinds read back from OpenAL, the property table, controls, state
// and cursor, and the refusals.
#include "vek_lib_openAL/sources/vek_test_openal_sources_setup.h"

#include "vek_common/audio/vek_audio_panning.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

namespace test_openal_sound_sources {

using namespace vek_test;
using vek::OpenALAudioDeviceProbe;
using vek::Vector3;

namespace {

// Fixture for the tests below. It adds to the shared sources fixture one listener source with
// known settings and a way from a device ID to OpenAL's own name, so that a test can compare the
// device's answer with what OpenAL holds.
class OpenALSoundSourcesTest : public OpenALSourcesTest {
protected:
    // The nine scalar settings all differ from each other, so two arguments passed on in the wrong
    // order show up when they are read back. They are exact in binary (0.125, 0.875, 1.25), which
    // allows comparing floats for equality. BothKindsReachOpenAL repeats these values, so change
    // both together.
    uint32_t newListenerSource()
    {
        return m_device->createSoundSourceForListener(
            nullptr, 0.75f, 1.5f, 0, 1, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, Vector3<float>(1.0f, 2.0f, 3.0f),
            Vector3<float>(-1.0f, 0.5f, 0.25f), Vector3<float>(0.0f, 0.0f, -1.0f), 2.0f, 40.0f, 30.0f, 90.0f, 1.25f,
            0.125f, 0.875f, &OpenALTestRecorder::onSoundEvent, m_recorder.context(), 11);
    }

    // The name is good only while the source lives: fetch it before deleting the source. An
    // unknown ID records a failure and gives 0. EXPECT is used because gtest's ASSERT macros
    // return without a value and so cannot stand in a function that returns one.
    ALuint alSource(uint32_t p_id)
    {
        vek::SoundSource* source = OpenALAudioDeviceProbe::source(*m_device, p_id);
        EXPECT_NE(nullptr, source) << p_id;
        return source != nullptr ? source->m_alSource : 0;
    }
};

// Compares exactly, without a tolerance, because the values are expected to come back as they were
// stored. The three checks do not stop each other, so one run shows each component that differs.
void expectVector(const Vector3<float>& p_expected, const Vector3<float>& p_actual, const char* p_what)
{
    EXPECT_EQ(p_expected.x, p_actual.x) << p_what;
    EXPECT_EQ(p_expected.y, p_actual.y) << p_what;
    EXPECT_EQ(p_expected.z, p_actual.z) << p_what;
}

}  // namespace

// IDs count from 1; after the largest comes 1 again, and IDs still in use
// are skipped; a new initialize starts at 1.
TEST_F(OpenALSoundSourcesTest, IdentifiersCountFromOneAndSkipLiveOnesAfterTheWrap)
{
    EXPECT_EQ(1u, newQueueSource());
    EXPECT_EQ(2u, newQueueSource());
    EXPECT_EQ(3u, newQueueSource());

    // Puts the counter one short of the largest 32-bit value. The next source gets 4294967295; the
    // one after it wraps, passes over 0, which means a failed creation, and over the live 1, 2 and
    // 3, and gets 4. That makes five live sources.
    OpenALAudioDeviceProbe::setLastSoundSourceID(*m_device, 4294967294u);
    EXPECT_EQ(4294967295u, newQueueSource());
    EXPECT_EQ(4u, newQueueSource());
    EXPECT_EQ(5u, OpenALAudioDeviceProbe::sourceCount(*m_device));

    // A freed ID is handed out again; the sources keep theirs.
    const ALuint second = alSource(2);
    // Leaves 1, 3, 4 and 4294967295 in use. With the counter at its maximum the search starts
    // over: 1 is taken, so 2 is given out, then 3 and 4 are taken, so 5 is.
    ASSERT_EQ(1, m_device->deleteSoundSource(2));
    OpenALAudioDeviceProbe::setLastSoundSourceID(*m_device, 4294967295u);
    EXPECT_EQ(2u, newQueueSource());
    EXPECT_EQ(5u, newQueueSource());
    // The source with the largest ID can still be looked up after the counter has wrapped past it
    // twice.
    EXPECT_EQ(vek::VEK_AUDIO_CHANNEL_TYPE_MONO, m_device->getSoundSourceSpeakerChannel(4294967295u));
    EXPECT_NE(0u, second);

    // Six sources are still alive here. Deinitialize has to remove them itself, and the next
    // initialize has to forget the counter, which stood at 5: otherwise the new source would get 6
    // instead of 1.
    ASSERT_EQ(1, m_device->deinitialize());
    EXPECT_EQ(0u, OpenALAudioDeviceProbe::sourceCount(*m_device));
    ASSERT_EQ(1, m_device->initialize(nullptr, vek::AudioDeviceSettings{}));
    EXPECT_EQ(1u, newQueueSource());
}

// A creation refused for another device's sound draws no ID; one that fails
// at the buffer lookup uses its ID up. Neither keeps a hold on the sound.
TEST_F(OpenALSoundSourcesTest, RefusedCreationsAndTheIdentifiersTheyUse)
{
    // Never initialized: it serves only as a device with another address than m_device. It is
    // declared before the sound that is given its address, so it is destroyed after that sound.
    vek::OpenALAudioDevice other;
    ASSERT_EQ(1, newQueueSource());

    // Made by another device, and by none.
    Owned<vek::OpenALSound> foreign(new vek::OpenALSound());
    foreign->setDevice(&other);
    Owned<vek::OpenALSound> orphan(new vek::OpenALSound());
    // Two sounds through two kinds of creation make the four warnings counted below. The owner is
    // checked before an ID is drawn, so after ID 1 and four refusals the next source still gets 2.
    for (vek::OpenALSound* sound : {foreign.get(), orphan.get()}) {
        EXPECT_EQ(0u, m_device->createSoundSourceForDeviceSpeaker(sound, 1.0f, 1.0f, 0, 0,
                                                                  vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                                  vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr, nullptr,
                                                                  0));
        EXPECT_EQ(0u, m_device->createSoundSourceForListener(sound, 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                             Vector3<float>(), Vector3<float>(), Vector3<float>(),
                                                             0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nullptr,
                                                             nullptr, 0));
    }
    EXPECT_EQ(4u, logCount("Device sound has been created by a different audio device. Cannot create sound source"))
        << logText();
    EXPECT_EQ(2u, newQueueSource());

    // This device's sound without buffers: the lookup fails.
    Owned<vek::OpenALSound> empty(new vek::OpenALSound());
    // Belonging to this device gets the sound past the owner check, so the creation goes on to
    // draw ID 3 and fails only when it asks for a buffer. ID 3 is not given back, and the next
    // source gets 4.
    empty->setDevice(m_device);
    // Taken after setDevice, so that the later comparison covers only what the failed creation did
    // to the count.
    const uint32_t countBefore = empty->getReferenceCount();
    EXPECT_EQ(0u, m_device->createSoundSourceForDeviceSpeaker(empty.get(), 1.0f, 1.0f, 0, 0,
                                                              vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT,
                                                              vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr, nullptr, 0));
    // The buffer is looked up by the sound channel, here STEREO_RIGHT, and not by the speaker
    // channel, which is MONO in the same call.
    EXPECT_EQ(1u, logCount("Unable to get OpenAL buffer from sound channel:STEREO_RIGHT(3)")) << logText();
    EXPECT_EQ(4u, newQueueSource());
    // A failure halfway has to undo both holds, the reference and the separate count of sources
    // using the sound. If either stayed, the sound would look used by a source that does not
    // exist.
    EXPECT_EQ(countBefore, empty->getReferenceCount());
    EXPECT_EQ(0u, empty->getSourceUseCount());
    // The sources with the IDs 1, 2 and 4; the failed creation must leave no entry behind.
    EXPECT_EQ(3u, OpenALAudioDeviceProbe::sourceCount(*m_device));
}

// A speaker source sits at its speaker relative to the listener with open
// cones; a listener source is absolute with everything it was given.
TEST_F(OpenALSoundSourcesTest, BothKindsReachOpenAL)
{
    // Sound channel and speaker channel differ on purpose: the placement must follow the speaker
    // channel, and the two getters further down must not mix them up.
    const uint32_t speaker = m_device->createSoundSourceForDeviceSpeaker(
        nullptr, 0.5f, 1.25f, 0, 1, vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
        vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT, nullptr, nullptr, 3);
    ASSERT_NE(0u, speaker);
    float position[3] = {};
    float direction[3] = {};
    // The expected placement comes from the shared speaker table instead of being written out
    // here. The two sign checks after it make sure that the table gave a real place, to the left
    // and with a positive z, and did not leave the arrays at zero.
    vek_getSpeakerPositionFromAudioChannel(vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT, position, direction);
    EXPECT_LT(position[0], 0.0f);
    EXPECT_GT(position[2], 0.0f);
    const ALuint alSpeaker = alSource(speaker);
    EXPECT_EQ(AL_TRUE, openALTestSourceInt(alSpeaker, AL_SOURCE_RELATIVE));
    expectVector(Vector3<float>(position[0], position[1], position[2]),
                 openALTestSourceVector(alSpeaker, AL_POSITION), "position");
    expectVector(Vector3<float>(direction[0], direction[1], direction[2]),
                 openALTestSourceVector(alSpeaker, AL_DIRECTION), "direction");
    expectVector(Vector3<float>(0.0f, 0.0f, 0.0f), openALTestSourceVector(alSpeaker, AL_VELOCITY), "velocity");
    // With both cone angles at 360 degrees OpenAL applies no attenuation by direction, so a
    // speaker source sounds the same whichever way its direction points.
    EXPECT_EQ(360.0f, openALTestSourceFloat(alSpeaker, AL_CONE_INNER_ANGLE));
    EXPECT_EQ(360.0f, openALTestSourceFloat(alSpeaker, AL_CONE_OUTER_ANGLE));
    EXPECT_EQ(0.5f, openALTestSourceFloat(alSpeaker, AL_GAIN));
    EXPECT_EQ(1.25f, openALTestSourceFloat(alSpeaker, AL_PITCH));
    EXPECT_EQ(1, openALTestSourceInt(alSpeaker, AL_LOOPING));
    EXPECT_EQ(vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT, m_device->getSoundSourceSpeakerChannel(speaker));
    EXPECT_EQ(vek::VEK_AUDIO_CHANNEL_TYPE_MONO, m_device->getSoundSourceSoundChannel(speaker));
    // The position getter answers for listener sources only. For a speaker source it gives zero,
    // although OpenAL holds the speaker's position, as checked above.
    expectVector(Vector3<float>(0.0f, 0.0f, 0.0f), m_device->getSoundSourcePosition(speaker), "speaker's position");

    const uint32_t listener = newListenerSource();
    ASSERT_NE(0u, listener);
    const ALuint alListener = alSource(listener);
    EXPECT_EQ(AL_FALSE, openALTestSourceInt(alListener, AL_SOURCE_RELATIVE));
    expectVector(Vector3<float>(1.0f, 2.0f, 3.0f), openALTestSourceVector(alListener, AL_POSITION), "position");
    expectVector(Vector3<float>(-1.0f, 0.5f, 0.25f), openALTestSourceVector(alListener, AL_VELOCITY), "velocity");
    expectVector(Vector3<float>(0.0f, 0.0f, -1.0f), openALTestSourceVector(alListener, AL_DIRECTION), "direction");
    // Pairs each OpenAL property with the value newListenerSource passes for it. The inner and
    // outer radius arrive as reference and maximum distance. A mismatch prints the property's name
    // in hexadecimal, as the OpenAL headers write it.
    const struct {
        ALenum m_name;
        float m_value;
    } floats[] = {{AL_GAIN, 0.75f},           {AL_PITCH, 1.5f},           {AL_REFERENCE_DISTANCE, 2.0f},
                  {AL_MAX_DISTANCE, 40.0f},   {AL_CONE_INNER_ANGLE, 30.0f}, {AL_CONE_OUTER_ANGLE, 90.0f},
                  {AL_ROLLOFF_FACTOR, 1.25f}, {AL_MIN_GAIN, 0.125f},      {AL_MAX_GAIN, 0.875f}};
    for (const auto& entry : floats) {
        EXPECT_EQ(entry.m_value, openALTestSourceFloat(alListener, entry.m_name)) << std::hex << entry.m_name;
    }
    EXPECT_EQ(1, openALTestSourceInt(alListener, AL_LOOPING));
    // A listener source is placed by its position and belongs to no speaker, so NONE is the right
    // answer here and not a failed lookup.
    EXPECT_EQ(vek::VEK_AUDIO_CHANNEL_TYPE_NONE, m_device->getSoundSourceSpeakerChannel(listener));
    EXPECT_EQ(40.0f, m_device->getSoundSourceOuterRadius(listener));
}

// Each settable property: the getter answers what the setter stored and
// OpenAL holds it; a speaker source refuses the listener's ones silently.
TEST_F(OpenALSoundSourcesTest, PropertyTable)
{
    // Member function pointers let one loop run the same checks for each property; a new property
    // needs only a new row. The extra parentheses in the calls below are needed because a call
    // binds tighter than the ->* operator.
    typedef float (vek::OpenALAudioDevice::*FloatGetter)(uint32_t) const;
    typedef bool_t (vek::OpenALAudioDevice::*FloatSetter)(uint32_t, float);
    typedef Vector3<float> (vek::OpenALAudioDevice::*VectorGetter)(uint32_t) const;
    typedef bool_t (vek::OpenALAudioDevice::*VectorSetter)(uint32_t, const Vector3<float>&);
    struct FloatCase {
        const char* m_name;
        FloatGetter m_get;
        FloatSetter m_set;
        ALenum m_alName;
        // True where a speaker source refuses the setter with 0, answers the getter with 0.0 and
        // keeps its value in OpenAL.
        bool m_listenerOnly;
    };
    // Has no such flag because its three properties all belong to listener sources; the loop over
    // them expects a speaker source to refuse each one.
    struct VectorCase {
        const char* m_name;
        VectorGetter m_get;
        VectorSetter m_set;
        ALenum m_alName;
    };
    using D = vek::OpenALAudioDevice;
    const FloatCase floats[] = {
        {"volume", &D::getSoundSourceVolume, &D::setSoundSourceVolume, AL_GAIN, false},
        {"pitch", &D::getSoundSourcePitch, &D::setSoundSourcePitch, AL_PITCH, false},
        {"inner radius", &D::getSoundSourceInnerRadius, &D::setSoundSourceInnerRadius, AL_REFERENCE_DISTANCE, true},
        {"outer radius", &D::getSoundSourceOuterRadius, &D::setSoundSourceOuterRadius, AL_MAX_DISTANCE, true},
        {"inner cone", &D::getSoundSourceInnerConeAngle, &D::setSoundSourceInnerConeAngle, AL_CONE_INNER_ANGLE, true},
        {"outer cone", &D::getSoundSourceOuterConeAngle, &D::setSoundSourceOuterConeAngle, AL_CONE_OUTER_ANGLE, true},
        {"rolloff", &D::getSoundSourceRolloffFactor, &D::setSoundSourceRolloffFactor, AL_ROLLOFF_FACTOR, true},
        {"min gain", &D::getSoundSourceMinGain, &D::setSoundSourceMinGain, AL_MIN_GAIN, true},
        {"max gain", &D::getSoundSourceMaxGain, &D::setSoundSourceMaxGain, AL_MAX_GAIN, true},
    };
    const VectorCase vectors[] = {
        {"position", &D::getSoundSourcePosition, &D::setSoundSourcePosition, AL_POSITION},
        {"velocity", &D::getSoundSourceVelocity, &D::setSoundSourceVelocity, AL_VELOCITY},
        {"direction", &D::getSoundSourceDirection, &D::setSoundSourceDirection, AL_DIRECTION},
    };
    const uint32_t listener = newListenerSource();
    const uint32_t speaker = newQueueSource();
    const ALuint alListener = alSource(listener);
    const ALuint alSpeaker = alSource(speaker);
    // Taken once both sources exist. The comparison at the end shows that neither the accepted
    // settings nor the refused ones wrote a message.
    const std::string logBefore = logText();

    // Grows by 0.5 before each use, from 0.75 for the volume to 4.75 for the maximum gain, so no
    // two properties share a value and a setter that writes to the wrong one is noticed. The steps
    // are exact in binary, as the equality checks need.
    float value = 0.25f;
    for (const FloatCase& entry : floats) {
        SCOPED_TRACE(entry.m_name);
        value += 0.5f;
        EXPECT_EQ(1, (m_device->*entry.m_set)(listener, value));
        EXPECT_EQ(value, (m_device->*entry.m_get)(listener));
        EXPECT_EQ(value, openALTestSourceFloat(alListener, entry.m_alName));
        // Read before the refused call, because the value a speaker source has in OpenAL depends
        // on the property: its cones, for one, are 360 and not 0.
        const float speakerBefore = openALTestSourceFloat(alSpeaker, entry.m_alName);
        EXPECT_EQ(entry.m_listenerOnly ? 0 : 1, (m_device->*entry.m_set)(speaker, value));
        EXPECT_EQ(entry.m_listenerOnly ? 0.0f : value, (m_device->*entry.m_get)(speaker));
        EXPECT_EQ(entry.m_listenerOnly ? speakerBefore : value, openALTestSourceFloat(alSpeaker, entry.m_alName));
    }
    for (const VectorCase& entry : vectors) {
        SCOPED_TRACE(entry.m_name);
        value += 1.0f;
        // The vectors go on from the last float, starting at 5.75. The three components differ,
        // and the negative one shows a swapped axis or a lost sign.
        const Vector3<float> set(value, -value, 0.5f);
        EXPECT_EQ(1, (m_device->*entry.m_set)(listener, set));
        expectVector(set, (m_device->*entry.m_get)(listener), "getter");
        expectVector(set, openALTestSourceVector(alListener, entry.m_alName), "OpenAL");
        const Vector3<float> speakerBefore = openALTestSourceVector(alSpeaker, entry.m_alName);
        EXPECT_EQ(0, (m_device->*entry.m_set)(speaker, set));
        expectVector(Vector3<float>(0.0f, 0.0f, 0.0f), (m_device->*entry.m_get)(speaker), "speaker's getter");
        expectVector(speakerBefore, openALTestSourceVector(alSpeaker, entry.m_alName), "speaker in OpenAL");
    }
    // Looping is open to both kinds of source. It is switched on and then off, so whatever a
    // source started with, at least one of the two calls changes it.
    for (const uint32_t id : {listener, speaker}) {
        const ALuint name = alSource(id);
        EXPECT_EQ(1, m_device->setSoundSourceLoop(id, 1));
        EXPECT_EQ(1, m_device->getSoundSourceLoop(id));
        EXPECT_EQ(1, openALTestSourceInt(name, AL_LOOPING));
        EXPECT_EQ(1, m_device->setSoundSourceLoop(id, 0));
        EXPECT_EQ(0, m_device->getSoundSourceLoop(id));
        EXPECT_EQ(0, openALTestSourceInt(name, AL_LOOPING));
    }
    EXPECT_EQ(logBefore, logText());
}

// A negative volume is kept as given (OpenAL refuses it and keeps its own).
TEST_F(OpenALSoundSourcesTest, NegativeVolumeIsStored)
{
    const uint32_t id = newQueueSource();
    // The setter reports success although OpenAL did not take the value. From here on the device
    // answers -0.5 and OpenAL 1.0, so the getter tells what was asked for and not what is heard.
    EXPECT_EQ(1, m_device->setSoundSourceVolume(id, -0.5f));
    EXPECT_EQ(-0.5f, m_device->getSoundSourceVolume(id));
    EXPECT_EQ(1.0f, openALTestSourceFloat(alSource(id), AL_GAIN));
}

// Every operation on an ID that names no source fails without a message;
// before initialize each one warns.
TEST_F(OpenALSoundSourcesTest, UnknownIdentifiersFailSilently)
{
    const uint32_t id = newQueueSource();
    ASSERT_EQ(1, m_device->deleteSoundSource(id));
    const std::string logBefore = logText();
    // Three ways for an ID to name nothing: one that was used and deleted, 0, which no source ever
    // gets, and one that was not reached yet.
    for (const uint32_t unknown : {id, 0u, 99u}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(0, m_device->deleteSoundSource(unknown));
        EXPECT_EQ(0, m_device->playSoundSource(unknown));
        EXPECT_EQ(0, m_device->stopSoundSource(unknown));
        EXPECT_EQ(0, m_device->pauseSoundSource(unknown));
        EXPECT_EQ(0, m_device->rewindSoundSource(unknown));
        EXPECT_EQ(0, m_device->seekSoundSource(unknown, 1000));
        // The getters answer with plain defaults that a real source can have as well, so a caller
        // cannot tell from INITIAL or a cursor of 0 that the ID is unknown.
        EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_INITIAL, m_device->getSoundSourceState(unknown));
        EXPECT_EQ(0u, m_device->getSoundSourceCursor(unknown));
        EXPECT_EQ(0, m_device->setSoundSourceVolume(unknown, 0.5f));
        EXPECT_EQ(0.0f, m_device->getSoundSourceVolume(unknown));
        EXPECT_EQ(0, m_device->setSoundSourceLoop(unknown, 1));
        EXPECT_EQ(0, m_device->setSoundSourcePosition(unknown, Vector3<float>(1.0f, 1.0f, 1.0f)));
        EXPECT_EQ(vek::VEK_AUDIO_CHANNEL_TYPE_NONE, m_device->getSoundSourceSoundChannel(unknown));
    }
    EXPECT_EQ(logBefore, logText());

    ASSERT_EQ(1, m_device->deinitialize());
    // Each of these four calls, the creation, the control, the getter and the deletion, logs one
    // warning, which gives the count of 4 below. The same ID on an initialized device would have
    // failed without a word.
    EXPECT_EQ(0u, newQueueSource());
    EXPECT_EQ(0, m_device->playSoundSource(1));
    EXPECT_EQ(0.0f, m_device->getSoundSourcePitch(1));
    EXPECT_EQ(0, m_device->deleteSoundSource(1));
    EXPECT_EQ(4u, logCount("This audio device has not been initialized yet")) << logText();
}

// The controls set the cached state; seeking leaves it and moves OpenAL's
// offset (a source that has not started takes it when it starts); the cursor
// reads that offset in microseconds.
TEST_F(OpenALSoundSourcesTest, ControlsStateSeekAndCursor)
{
    // 132300 frames, six seconds at 22050 frames a second. The sound must not end during the test,
    // or the source would stop by itself and the states and cursors below would no longer hold.
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound(22050 * 6));
    ASSERT_NE(nullptr, sound.get());
    // Starts half a second in: the cursor is given in microseconds, so 500000 is 0.5 s.
    const uint32_t id = m_device->createSoundSourceForDeviceSpeaker(sound.get(), 1.0f, 1.0f, 500000, 0,
                                                                    vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                                    vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr,
                                                                    nullptr, 0);
    ASSERT_NE(0u, id);
    const ALuint name = alSource(id);
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_INITIAL, m_device->getSoundSourceState(id));
    EXPECT_EQ(1, m_device->playSoundSource(id));
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_PLAYING, m_device->getSoundSourceState(id));
    EXPECT_EQ(1, m_device->pauseSoundSource(id));
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_PAUSED, m_device->getSoundSourceState(id));
    EXPECT_EQ(AL_PAUSED, openALTestSourceInt(name, AL_SOURCE_STATE));
    uint64_t cursor = m_device->getSoundSourceCursor(id);
    // Playback ran for an unknown short time before the pause, so only a range can be checked: not
    // before the starting point and not past the end.
    EXPECT_GE(cursor, 500000u);
    EXPECT_LT(cursor, 6000000u);

    // The source is paused, so the offset stands still and can be compared exactly: 1500000
    // microseconds are 1.5 seconds in OpenAL, and the cursor turns them back into 1500000.
    EXPECT_EQ(1, m_device->seekSoundSource(id, 1500000));
    EXPECT_EQ(1.5f, openALTestSourceFloat(name, AL_SEC_OFFSET));
    EXPECT_EQ(1500000u, m_device->getSoundSourceCursor(id));
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_PAUSED, m_device->getSoundSourceState(id));

    // Rewinding goes to the very beginning, cursor 0, and not to the 500000 the source was created
    // with.
    EXPECT_EQ(1, m_device->rewindSoundSource(id));
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_INITIAL, m_device->getSoundSourceState(id));
    EXPECT_EQ(0u, m_device->getSoundSourceCursor(id));
    // Seeks while the source is at INITIAL, which must not start it. That the offset was kept
    // shows only after the start, when the cursor is already at 2000000 or later.
    EXPECT_EQ(1, m_device->seekSoundSource(id, 2000000));
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_INITIAL, m_device->getSoundSourceState(id));
    EXPECT_EQ(1, m_device->playSoundSource(id));
    cursor = m_device->getSoundSourceCursor(id);
    EXPECT_GE(cursor, 2000000u);
    EXPECT_LT(cursor, 6000000u);
    EXPECT_EQ(1, m_device->stopSoundSource(id));
    EXPECT_EQ(vek::VEK_SOUND_SOURCE_STATE_STOPPED, m_device->getSoundSourceState(id));
    // The device's state is cached, so OpenAL is asked as well to see that the source really
    // stopped.
    EXPECT_EQ(AL_STOPPED, openALTestSourceInt(name, AL_SOURCE_STATE));
}

// The source holds the device sound, and its buffer, until it goes.
TEST_F(OpenALSoundSourcesTest, SourceHoldsItsDeviceSound)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound());
    ASSERT_NE(nullptr, sound.get());
    vek::OpenALSound* openALSound = dynamic_cast<vek::OpenALSound*>(sound.get());
    ASSERT_NE(nullptr, openALSound);
    // The count is compared with this starting value instead of a fixed number, since the sound
    // may already have other holders.
    const uint32_t count = sound->getReferenceCount();
    const uint32_t id = m_device->createSoundSourceForListener(
        sound.get(), 1.0f, 1.0f, 0, 0, vek::VEK_AUDIO_CHANNEL_TYPE_MONO, Vector3<float>(), Vector3<float>(),
        Vector3<float>(), 1.0f, 10.0f, 360.0f, 360.0f, 1.0f, 0.0f, 1.0f, nullptr, nullptr, 0);
    ASSERT_NE(0u, id);
    EXPECT_EQ(count + 1, sound->getReferenceCount());
    // The sound counts the sources using it apart from its references; both have to rise with the
    // creation and fall with the deletion.
    EXPECT_EQ(1u, openALSound->getSourceUseCount());
    ALuint buffer = 0;
    ASSERT_EQ(1, openALSound->getALBufferFromChannel(vek::VEK_AUDIO_CHANNEL_TYPE_MONO, buffer));
    // The source plays the sound's own buffer, not a copy. OpenAL refuses to delete a buffer while
    // a source has it attached, which is why the source has to keep the sound.
    EXPECT_EQ(static_cast<ALint>(buffer), openALTestSourceInt(alSource(id), AL_BUFFER));

    ASSERT_EQ(1, m_device->deleteSoundSource(id));
    EXPECT_EQ(count, sound->getReferenceCount());
    EXPECT_EQ(0u, openALSound->getSourceUseCount());
}

// A device whose last reference is held by the device sound of one of its
// sources outlives its own deinitialize, which gives that up.
TEST_F(OpenALSoundSourcesTest, DeviceHeldOnlyThroughItsSourcesOutlivesDeinitialize)
{
    Owned<vek::IDeviceSound> sound(newMonoDeviceSound());
    ASSERT_NE(nullptr, sound.get());
    ASSERT_NE(0u, m_device->createSoundSourceForDeviceSpeaker(sound.get(), 1.0f, 1.0f, 0, 0,
                                                              vek::VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                              vek::VEK_AUDIO_CHANNEL_TYPE_MONO, nullptr, nullptr, 0));
    // Gives up the test's hold on the sound. The source still holds the sound and the sound holds
    // the device, so this chain alone keeps the device alive once the fixture's reference is
    // released below.
    sound.reset(nullptr);
    vek::OpenALAudioDevice* device = m_device;
    // Cleared so that the fixture no longer reaches a device whose reference is given up here.
    m_device = nullptr;
    device->release();
    // Removing the source lets go of the sound and, through it, of the last reference to the
    // device while this call is still running. The device must last until the call returns 1;
    // after that the pointer must not be used.
    EXPECT_EQ(1, device->deinitialize());
    // Asks OpenAL and not the device, which is gone by now: no context may be left current.
    EXPECT_EQ(nullptr, vek::alcGetCurrentContext());
}

}  // namespace test_openal_sound_sources
