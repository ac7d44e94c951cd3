// Playback control, state and properties over a recording device.
#include "vek_test_playback_fixture.h"

#include <functional>

namespace test_audio_playback_control {

using namespace vek;
using namespace vek_test;
// Drives an audio context through its playback operations while a recording device stands in for
// the sound hardware, then compares the calls that device received, the warnings logged and the
// values read back. A playback fans an operation out to its sources one after another, so the
// tests make the device refuse the second source and look at what the first source and the context
// were left with. Identifiers count up from 1 in a fresh fixture, which is why literal playback
// and source numbers appear in the expected texts. Reading the recorded calls also empties the
// list, so a test drains it before the step it wants to measure.
typedef std::vector<std::string> Calls;

namespace {

// True when a push into the stream restarts its sources, which it does
// only while the context holds the stream as PLAYING.
bool restartsOnPush(PlaybackFixture& p_fixture, uint32_t p_stream)
{
    // Drops whatever was recorded earlier, so that the list read after the push holds that push's
    // calls alone.
    p_fixture.takeCalls();
    // The probe is not neutral: a successful push adds a sound to the stream. Callers can repeat
    // it because they compare source states and calls, not queue lengths.
    EXPECT_EQ(1, p_fixture.m_context->pushBackSoundInPlaybackStream(p_stream, p_fixture.m_stereo.get(), nullptr));
    const Calls calls = p_fixture.takeCalls();
    // The restart is the last call of a push, after the sound has been queued. Searching backwards
    // from position 0 can match only at the start of the text, so this is a prefix test; the empty
    // check must come first because back() needs an element.
    return !calls.empty() && calls.back().rfind("playSoundsInSourceQueue(", 0) == 0;
}

}  // namespace

// Each operation reaches every source in order; a refusal on the second
// source leaves the first changed and the state as it was.
TEST(AudioPlaybackControlTest, ControlReachesEverySource)
{
    // A row describes one operation twice over: m_firstSourceState is the state of source 1 after
    // source 2 refused, and m_playingAfter tells whether the stream still counts as playing once
    // both sources accepted.
    struct Case {
        std::function<bool_t(IAudioContext*, uint32_t)> m_apply;
        const char* m_deviceCall;
        const char* m_refusal;
        uint32_t m_firstSourceState;
        bool m_playingAfter;
    };
    // Rewind and seek share their warning text. Seek moves the cursor without touching the play
    // state, so its row expects PLAYING and a restart, whereas rewind goes back to INITIAL and
    // ends the restarts.
    const Case cases[] = {
        {[](IAudioContext* p_context, uint32_t p_id) { return p_context->stopSoundPlayback(p_id); }, "stopSoundSource",
         "Unable to stop sound playback id:%u with sound source id:%u", VEK_SOUND_SOURCE_STATE_STOPPED, false},
        {[](IAudioContext* p_context, uint32_t p_id) { return p_context->pauseSoundPlayback(p_id); },
         "pauseSoundSource", "Unable to pause sound playback id:%u with sound source id:%u",
         VEK_SOUND_SOURCE_STATE_PAUSED, false},
        {[](IAudioContext* p_context, uint32_t p_id) { return p_context->rewindSoundPlayback(p_id); },
         "rewindSoundSource", "Unable to seek sound playback id:%u with sound source id:%u",
         VEK_SOUND_SOURCE_STATE_INITIAL, false},
        {[](IAudioContext* p_context, uint32_t p_id) { return p_context->seekSoundPlayback(p_id, 9); },
         "seekSoundSource", "Unable to seek sound playback id:%u with sound source id:%u",
         VEK_SOUND_SOURCE_STATE_PLAYING, true},
        {[](IAudioContext* p_context, uint32_t p_id) { return p_context->playSoundPlayback(p_id); }, "playSoundSource",
         "Unable to play sound playback id:%u with sound source id:%u", VEK_SOUND_SOURCE_STATE_PLAYING, true},
    };
    // A new fixture for every row restarts the numbering, so the stream's two sources are 1 and 2
    // each time and no refusal or state leaks into the next row.
    for (const Case& entry : cases) {
        PlaybackFixture fixture;
        IAudioContext* context = fixture.m_context.get();
        const uint32_t id = fixture.stream(1);
        // The text stops before the closing bracket, so "seekSoundSource(2" also matches a call
        // that carries a cursor after the source number.
        const std::string second = std::string(entry.m_deviceCall) + "(2";
        char refusal[128];
        // Both placeholders are filled here: for playback 1 the stop row becomes "Unable to stop
        // sound playback id:1 with sound source id:2".
        snprintf(refusal, sizeof(refusal), entry.m_refusal, id, 2u);
        fixture.m_device->refuse(second);
        EXPECT_EQ(0, entry.m_apply(context, id)) << entry.m_deviceCall;
        EXPECT_EQ(1u, fixture.count(refusal)) << entry.m_deviceCall;
        // Source 1 was handled before the refusal and is not rolled back, so after a refused stop
        // it is STOPPED while source 2 still plays.
        EXPECT_EQ(entry.m_firstSourceState, fixture.m_device->getSource(1).m_state) << entry.m_deviceCall;
        EXPECT_EQ(VEK_SOUND_SOURCE_STATE_PLAYING, fixture.m_device->getSource(2).m_state) << entry.m_deviceCall;
        // The context moves its own state only after the last source has accepted. With source 2
        // refusing, the stream is still held as PLAYING and a push restarts it.
        EXPECT_TRUE(restartsOnPush(fixture, id)) << entry.m_deviceCall;

        // A refusal is used up by the call it hits, so the same operation now goes through. The
        // probe above has already emptied the recorded calls.
        EXPECT_EQ(1, entry.m_apply(context, id)) << entry.m_deviceCall;
        const Calls calls = fixture.takeCalls();
        // Asserted, not just expected, because the next lines index both elements.
        ASSERT_EQ(2u, calls.size()) << entry.m_deviceCall;
        EXPECT_EQ(0u, calls[0].rfind(std::string(entry.m_deviceCall) + "(1", 0)) << calls[0];
        EXPECT_EQ(0u, calls[1].rfind(second, 0)) << calls[1];
        // Shows the context's state after full success: a stopped, paused or rewound stream
        // accepts the push without restarting, a sought or played one restarts.
        EXPECT_EQ(entry.m_playingAfter, restartsOnPush(fixture, id)) << entry.m_deviceCall;
    }
}

// State and cursor come from the first source; a state above 3 reads 0.
TEST(AudioPlaybackControlTest, StateAndCursorComeFromTheFirstSource)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    const uint32_t id = fixture.stream(0);
    // Pairs of source state and expected playback state. 4 is the first value past the known
    // range; 0xFFFFFFFF would slip through as -1 if the range check compared signed numbers.
    const uint32_t states[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& state : states) {
        // The report goes to source 1 alone, the one from which the playback's state is read.
        fixture.m_device->fireSoundEvent(1, state[0]);
        EXPECT_EQ(state[1], uint32_t(context->getSoundPlaybackState(id))) << state[0];
    }
    EXPECT_EQ(1, context->seekSoundPlayback(id, 1234));
    EXPECT_EQ(1234u, context->getSoundPlaybackCursor(id));
    EXPECT_EQ(1, context->rewindSoundPlayback(id));
    EXPECT_EQ(0u, context->getSoundPlaybackCursor(id));
    // Playback 7 was never created, so the getter falls back to INITIAL and logs the warning
    // counted below.
    EXPECT_EQ(VEK_SOUND_PLAYBACK_STATE_INITIAL, context->getSoundPlaybackState(7));
    EXPECT_EQ(1u, fixture.count("Unable to find sound playback id:7"));
}

// Volume and pitch combine with the slot's; the context keeps its own
// values, also when a source refuses.
TEST(AudioPlaybackControlTest, VolumePitchAndLoop)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    const uint32_t id = fixture.speakers(fixture.m_stereo.get());
    fixture.takeCalls();
    EXPECT_EQ(1, context->setSoundPlaybackVolume(id, 0.5f));
    EXPECT_EQ(1, context->setSoundPlaybackPitch(id, 0.25f));
    EXPECT_EQ(1, context->setSoundPlaybackLoop(id, 1));
    // The device gets products with the slot's values: volume 0.5 x 0.8 = 0.4 and pitch 0.25 x 2 =
    // 0.5. Loop has no slot counterpart and passes through unchanged.
    EXPECT_EQ(Calls({"setSoundSourceVolume(1,0.4)", "setSoundSourceVolume(2,0.4)", "setSoundSourcePitch(1,0.5)",
                     "setSoundSourcePitch(2,0.5)", "setSoundSourceLoop(1,1)", "setSoundSourceLoop(2,1)"}),
              fixture.takeCalls());
    // The getters return what was set on the playback, not the combined 0.4 and 0.5 sent to the
    // sources.
    EXPECT_EQ(0.5f, context->getSoundPlaybackVolume(id));
    EXPECT_EQ(0.25f, context->getSoundPlaybackPitch(id));
    EXPECT_EQ(1, context->getSoundPlaybackLoop(id));

    struct Case {
        std::function<bool_t()> m_set;
        const char* m_refused;
        const char* m_warning;
    };
    // The refused prefixes end in a comma, so they match source 2 whatever value follows. The
    // expected texts are literal and must follow the context's messages.
    const Case cases[] = {
        {[&] { return context->setSoundPlaybackVolume(id, 0.75f); }, "setSoundSourceVolume(2,",
         "Unable to set volume in sound playback id:1 with sound source id:2"},
        {[&] { return context->setSoundPlaybackPitch(id, 3.0f); }, "setSoundSourcePitch(2,",
         "Unable to get pitch in sound playback id:1 with sound source id:2"},
        {[&] { return context->setSoundPlaybackLoop(id, 0); }, "setSoundSourceLoop(2,",
         "Unable to set loop in sound playback id:1 with sound source id:2"},
    };
    for (const Case& entry : cases) {
        fixture.m_device->refuse(entry.m_refused);
        EXPECT_EQ(0, entry.m_set()) << entry.m_warning;
        EXPECT_EQ(1u, fixture.count(entry.m_warning));
    }
    // A warning names the operation it belongs to.
    EXPECT_EQ(1u, fixture.m_setup.countIn("AudioContext::setSoundPlaybackVolume(",
                                          "Unable to set volume in sound playback id:1 with sound source id:2"));
    // The new values stay although the setters returned 0, so a caller cannot take a failure to
    // mean that nothing changed.
    EXPECT_EQ(0.75f, context->getSoundPlaybackVolume(id));
    EXPECT_EQ(3.0f, context->getSoundPlaybackPitch(id));
    // Source 1 had taken 0.75 x 0.8 = 0.6 before source 2 refused and is not set back.
    EXPECT_FLOAT_EQ(0.6f, fixture.m_device->getSource(1).m_volume);
    EXPECT_EQ(0, context->getSoundPlaybackLoop(id));
}

// Panning turns into a volume per speaker, so changing it shows up in the sources' volumes. A
// playback for the listener is refused before any source is touched.
TEST(AudioPlaybackControlTest, PanningBelongsToDeviceSpeakerPlaybacks)
{
    PlaybackFixture fixture;
    IAudioContext* context = fixture.m_context.get();
    // Creation order fixes the numbers used below: the speaker playback is 1 with sources 1 and 2,
    // the listener playback is 2 with sources 3 and 4, and the next stereo playback gets sources 5
    // and 6.
    const uint32_t speakers = fixture.speakers(fixture.m_stereo.get());
    const uint32_t listener = fixture.listener(fixture.m_stereo.get());
    const Vector3<float> left(-1.0f, 0.0f, 0.0f);
    EXPECT_EQ(1, context->setSoundPlaybackPanning(speakers, left));
    EXPECT_EQ(-1.0f, context->getSoundPlaybackPanning(speakers).x);
    // Fully left gives the left speaker a panning gain of 1 and the right one 0: source 1 plays at
    // 0.5 x 0.8 x 1 = 0.4 and source 2 at 0.
    EXPECT_FLOAT_EQ(0.4f, fixture.m_device->getSource(1).m_volume);
    EXPECT_EQ(0.0f, fixture.m_device->getSource(2).m_volume);
    // Both channels on the left speaker keep the left speaker's gain.
    const uint32_t onLeft = context->createSoundPlaybackForDeviceSpeakers(
        fixture.m_slot, fixture.m_stereo.get(), 0.5f, 0.5f, 0, 0, 0, left, VEK_AUDIO_CHANNEL_TYPE_NONE,
        VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, nullptr, nullptr);
    const Vector3<float> right(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(1, context->setSoundPlaybackPanning(onLeft, right));
    // The gain follows the speaker a source plays on, not its channel. Both sources sit on the
    // left speaker, so panning right silences the right channel too.
    EXPECT_EQ(0.0f, fixture.m_device->getSource(5).m_volume);
    EXPECT_EQ(0.0f, fixture.m_device->getSource(6).m_volume);
    // Panning back restores 0.4, which shows that the volume is computed anew from the playback's
    // own 0.5 and not from the 0 last sent.
    EXPECT_EQ(1, context->setSoundPlaybackPanning(onLeft, left));
    EXPECT_FLOAT_EQ(0.4f, fixture.m_device->getSource(5).m_volume);
    EXPECT_FLOAT_EQ(0.4f, fixture.m_device->getSource(6).m_volume);
    EXPECT_EQ(1, context->deleteSoundPlayback(onLeft));

    // Clears the volume and deletion calls made so far, so that the empty list at the end speaks
    // for the listener attempts alone.
    fixture.takeCalls();
    EXPECT_EQ(0, context->setSoundPlaybackPanning(listener, left));
    EXPECT_EQ(1u, fixture.count("Unable to set panning in sound playback id:2 for listener"));
    EXPECT_EQ(0.0f, context->getSoundPlaybackPanning(listener).x);
    EXPECT_EQ(1u, fixture.count("Unable to get panning in sound playback id:2 for listener"));
    EXPECT_TRUE(fixture.takeCalls().empty());
}

// The 3D setters refuse device-speaker playbacks with their own texts; the
// getters read the first source whatever the kind.
TEST(AudioPlaybackControlTest, ThreeDimensionalProperties)
{
    // Each row runs its setter against both kinds of playback: m_wrongKind is the warning for the
    // speaker playback, m_refusal the one for the listener playback when its second source
    // refuses.
    struct Case {
        std::function<bool_t(IAudioContext*, uint32_t)> m_set;  // to 8 (x of the vectors)
        std::function<float(IAudioContext*, uint32_t)> m_get;
        const char* m_deviceCall;  // the setter on the listener playback's second source
        const char* m_wrongKind;
        const char* m_refusal;
    };
    const Vector3<float> eight(8.0f, 0.0f, 0.0f);
// Expands to the first three members of a row: setter, getter and device call. Position, for
// example, yields setSoundPlaybackPosition, getSoundPlaybackPosition and
// "setSoundSourcePosition(4,". The setter captures eight by reference, so the macro works only
// where that vector is in scope.
#define VEK_TEST_3D_VECTOR(p_name)                                                                                     \
    [&](IAudioContext* p_context, uint32_t p_id) { return p_context->setSoundPlayback##p_name(p_id, eight); },         \
        [](IAudioContext* p_context, uint32_t p_id) { return p_context->getSoundPlayback##p_name(p_id).x; },           \
        "setSoundSource" #p_name "(4,"
// Same three members for properties that are a single float; nothing is captured because the value
// 8 is written in the lambda.
#define VEK_TEST_3D_FLOAT(p_name)                                                                                      \
    [](IAudioContext* p_context, uint32_t p_id) { return p_context->setSoundPlayback##p_name(p_id, 8.0f); },           \
        [](IAudioContext* p_context, uint32_t p_id) { return p_context->getSoundPlayback##p_name(p_id); },             \
        "setSoundSource" #p_name "(4,"
    const Case cases[] = {
        {VEK_TEST_3D_VECTOR(Position), "Unable to set position in sound playback id:1 for device speakers",
         "Unable to set position in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_VECTOR(Velocity), "Unable to set speed in sound playback id:1 for device speakers",
         "Unable to set speed in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_VECTOR(Direction), "Unable to set speed in sound playback id:1 for device speakers",
         "Unable to set direction in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(InnerRadius), "Unable to set inner radius in sound playback id:1 for device speakers",
         "Unable to set inner radius in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(OuterRadius), "Unable to set outer radius in sound playback id:1 for device speakers",
         "Unable to set outer radius in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(InnerConeAngle), "Unable to set inner cone angle in sound playback id:1 for device speakers",
         "Unable to set inner cone angle in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(OuterConeAngle), "Unable to set outer cone angle in sound playback id:1 for device speakers",
         "Unable to set outer cone angle in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(RolloffFactor), "Unable to set rolloff factor in sound playback id:1 for device speakers",
         "Unable to set rolloff factor in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(MinGain), "Unable to set min gain in sound playback id:1 for device speakers",
         "Unable to set min gain in sound playback id:2 with sound source id:4"},
        {VEK_TEST_3D_FLOAT(MaxGain), "Unable to set max gain in sound playback id:1 for device speakers",
         "Unable to max gain in sound playback id:2 with sound source id:4"},
    };
#undef VEK_TEST_3D_VECTOR
#undef VEK_TEST_3D_FLOAT
    for (const Case& entry : cases) {
        PlaybackFixture fixture;
        IAudioContext* context = fixture.m_context.get();
        const uint32_t speakers = fixture.speakers(fixture.m_stereo.get());
        // Created second on purpose: it must be playback 2 with sources 3 and 4, as the rows'
        // texts and device calls say.
        const uint32_t listener = fixture.listener(fixture.m_stereo.get());
        fixture.takeCalls();
        EXPECT_EQ(0, entry.m_set(context, speakers)) << entry.m_wrongKind;
        EXPECT_EQ(1u, fixture.count(entry.m_wrongKind));
        // The refused setter never reached a source, so the getter still reads the speaker
        // source's 0 and logs no warning about the kind.
        EXPECT_EQ(0.0f, entry.m_get(context, speakers)) << entry.m_wrongKind;

        fixture.m_device->refuse(entry.m_deviceCall);
        EXPECT_EQ(0, entry.m_set(context, listener)) << entry.m_refusal;
        EXPECT_EQ(1u, fixture.count(entry.m_refusal));
        // Source 3 took the 8 before source 4 refused, and the getter reads that first source. 8
        // also differs from the 1 to 7 the listener helper gives the float properties.
        EXPECT_EQ(8.0f, entry.m_get(context, listener)) << entry.m_refusal;
        EXPECT_EQ(1, entry.m_set(context, listener)) << entry.m_refusal;
        // Counts a part of the text: the one hit is the speaker attempt above, so neither listener
        // attempt was mistaken for the wrong kind.
        EXPECT_EQ(1u, fixture.count("for device speakers")) << entry.m_refusal;
    }
}

// Every playback operation on an absent playback warns and fails; before
// initialize the guard answers first.
TEST(AudioPlaybackControlTest, AbsentPlaybacksAndTheGuard)
{
    const Vector3<float> zero(0.0f, 0.0f, 0.0f);
    // Every entry returns true when the call gave its failure value, 0 or 0.0. The order matters,
    // since the loop below singles out the push by its index 18; entries inserted before it shift
    // that number.
    const std::function<bool(IAudioContext*)> cases[] = {
        [](IAudioContext* p_context) { return p_context->playSoundPlayback(7) == 0; },
        [](IAudioContext* p_context) { return p_context->stopSoundPlayback(7) == 0; },
        [](IAudioContext* p_context) { return p_context->pauseSoundPlayback(7) == 0; },
        [](IAudioContext* p_context) { return p_context->rewindSoundPlayback(7) == 0; },
        [](IAudioContext* p_context) { return p_context->seekSoundPlayback(7, 1) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackCursor(7) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackVolume(7) == 0.0f; },
        [](IAudioContext* p_context) { return p_context->setSoundPlaybackVolume(7, 1) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackPitch(7) == 0.0f; },
        [](IAudioContext* p_context) { return p_context->setSoundPlaybackPitch(7, 1) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackLoop(7) == 0; },
        [](IAudioContext* p_context) { return p_context->setSoundPlaybackLoop(7, 1) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackPanning(7).x == 0.0f; },
        [&](IAudioContext* p_context) { return p_context->setSoundPlaybackPanning(7, zero) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackVelocity(7).y == 0.0f; },
        [&](IAudioContext* p_context) { return p_context->setSoundPlaybackDirection(7, zero) == 0; },
        [](IAudioContext* p_context) { return p_context->getSoundPlaybackMaxGain(7) == 0.0f; },
        [](IAudioContext* p_context) { return p_context->setSoundPlaybackRolloffFactor(7, 1) == 0; },
        [](IAudioContext* p_context) { return p_context->pushBackSoundInPlaybackStream(7, nullptr, nullptr) == 0; },
        [](IAudioContext* p_context) { return p_context->deleteSoundPlayback(7) == 0; },
    };
    PlaybackFixture fixture;
    // Has a device but was never initialized, so a refusal can come only from the initialization
    // guard. Declared after the fixture, it is destroyed before the device it points to.
    Owned<IAudioContext> fresh(new AudioContext());
    fresh->setDevice(fixture.m_device.get());
    const char* const absent = "Unable to find sound playback id:7";
    const char* const notInitialized = "This audio context has not been initialized yet";
    for (size_t index = 0; index < sizeof(cases) / sizeof(cases[0]); ++index) {
        // The warnings pile up over the loop, so each step compares with the count taken just
        // before it.
        const size_t before = fixture.count(absent);
        EXPECT_TRUE(cases[index](fixture.m_context.get())) << index;
        // The push refuses its null device sound before looking.
        EXPECT_EQ(before + (index == 18 ? 0 : 1), fixture.count(absent)) << index;
        const size_t guarded = fixture.count(notInitialized);
        EXPECT_TRUE(cases[index](fresh.get())) << index;
        // No exception for the push here: the guard runs even before the check for a null device
        // sound.
        EXPECT_EQ(guarded + 1, fixture.count(notInitialized)) << index;
    }
    // Both contexts share this device, so an empty list shows that neither an absent playback nor
    // a missing initialization let a call through.
    EXPECT_TRUE(fixture.takeCalls().empty());
}

}  // namespace test_audio_playback_control
