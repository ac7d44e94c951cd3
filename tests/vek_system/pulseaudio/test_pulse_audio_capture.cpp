// The PulseAudio capture's identity, its refusals with their warnings, the
// fields deinitialize and clear leave, the frame count of a capture, and
// initialize without a server.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_system/pulseaudio/vek_pulse_monitor_source.h"
#include "vek_system/pulseaudio/vek_test_pulseaudio.h"

namespace test_pulse_audio_capture {

using namespace vek;
using namespace vek_test;

namespace {

// The WARN lines of the system module logged so far, joined by newlines.
std::string warnings()
{
    // Each message ends with a newline, the last one too, so an expected text needs its own
    // trailing newline and an unexpected second warning breaks the comparison.
    std::string text;
    for (const LoggedLine& line : loggedLines()) {
        if (line.m_level == 2 && line.m_module == "system") {
            text += line.m_message + "\n";
        }
    }
    return text;
}

}  // namespace

// What the class answers is in the module's identity table.
TEST(PulseAudioCapture, FieldsBeforeInitialize)
{
    const PrivatePulseAudio& server = programPulseAudio();
    // Stops the test before a setup is built on a server that did not start; the message tells
    // why.
    ASSERT_TRUE(server.started()) << server.failure();
    PulseAudioSetup setup;
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    EXPECT_EQ(1, capture->isSupported());
    // Nothing has been initialized yet, so these are the values a new capture holds: zero counts
    // and the NONE enums.
    EXPECT_EQ(0u, capture->getChannelCount());
    EXPECT_EQ(0u, capture->getSampleRate());
    EXPECT_EQ(VEK_AUDIO_FORMAT_NONE, capture->getAudioFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_NONE, capture->getAudioModel());
    EXPECT_EQ(VEK_AUDIO_ORDER_NONE, capture->getAudioOrder());
}

// Each step of a sequence with its answer and the warning it logs (empty:
// none).
struct LifecycleStep {
    // Matched by its text in the test's loop. A word other than the four lifecycle names ends in
    // the capture branch, so a misspelled step would run a capture.
    const char* m_call;
    bool_t m_answer;
    // Must not be null, since its first character is read to tell whether a warning is expected.
    const char* m_warning;
};

TEST(PulseAudioCapture, RefusalsAlongTheLifecycle)
{
    const PrivatePulseAudio& server = programPulseAudio();
    ASSERT_TRUE(server.started()) << server.failure();
    PulseAudioSetup setup;
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    // The steps share one capture and each starts from the state the previous one left, so their
    // order matters. After "stop" the capture is still initialized: the next "capture" is refused
    // for not being started, while "deinitialize" succeeds.
    const LifecycleStep steps[] = {
        {"capture", 0, "Cannot capture. Pulse audio capture has not been initialized before"},
        {"start", 0, "Cannot start. Pulse audio capture has not been initialized before"},
        {"stop", 0, "Cannot stop. Pulse audio capture has not been initialized before"},
        {"deinitialize", 0, "Cannot deinitialize. Pulse audio capture has not been initialized before"},
        {"initialize", 1, ""},
        {"initialize", 0, "Cannot initialize. Pulse audio capture is already initialized"},
        {"capture", 0, "Cannot capture. Pulse audio capture has not been started before"},
        {"stop", 0, "Cannot stop. Pulse audio capture has not been started before"},
        {"start", 1, ""},
        {"start", 0, "Cannot start. Pulse audio capture is already started"},
        {"capture", 1, ""},
        {"stop", 1, ""},
        {"capture", 0, "Cannot capture. Pulse audio capture has not been started before"},
        {"deinitialize", 1, ""},
        {"deinitialize", 0, "Cannot deinitialize. Pulse audio capture has not been initialized before"},
        {"start", 0, "Cannot start. Pulse audio capture has not been initialized before"},
    };
    for (const LifecycleStep& step : steps) {
        // A new log capture for each step keeps the warnings of earlier steps out of this step's
        // comparison.
        LogCapture log;
        const std::string call = step.m_call;
        bool_t answer = 0;
        if (call == "initialize") {
            answer = capture->initialize(20000);
        } else if (call == "deinitialize") {
            answer = capture->deinitialize();
        } else if (call == "start") {
            answer = capture->start();
        } else if (call == "stop") {
            answer = capture->stop();
        } else {
            // A refused capture leaves the error output untouched.
            bool_t error = 2;
            IAudioTrack* track = capture->captureAudioTrack(1000, &error);
            answer = track != nullptr ? 1 : 0;
            // The starting value 2 is neither 0 nor 1, so finding it again shows that nothing was
            // written, while a successful capture must store 0.
            EXPECT_EQ(answer ? 0 : 2, error) << "capture";
            if (track != nullptr) {
                track->release();
            }
        }
        EXPECT_EQ(step.m_answer, answer) << call;
        EXPECT_EQ(*step.m_warning == 0 ? std::string() : std::string(step.m_warning) + "\n", warnings()) << call;
    }
}

TEST(PulseAudioCapture, DeinitializeAndClearKeepOnlyTheSampleSpec)
{
    const PrivatePulseAudio& server = programPulseAudio();
    ASSERT_TRUE(server.started()) << server.failure();
    PulseAudioSetup setup;
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    // Both rounds use the same object, so the second also shows that a capture can be initialized
    // and started again after deinitialize.
    for (const bool byClear : {false, true}) {
        ASSERT_EQ(1, capture->initialize(0));
        ASSERT_EQ(1, capture->start());
        EXPECT_NE(nullptr, capture->m_stream);
        EXPECT_EQ(VEK_AUDIO_FORMAT_FLOAT_32_LE, capture->getAudioFormat());
        EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, capture->getAudioModel());
        EXPECT_EQ(VEK_AUDIO_ORDER_STEREO_L_R, capture->getAudioOrder());
        // vek_null's rate in place of 44,100 Hz.
        EXPECT_EQ(48000u, capture->getSampleRate());
        EXPECT_EQ(2u, capture->getChannelCount());
        if (byClear) {
            capture->clear();
        } else {
            // There is no stop before this: deinitialize accepts a capture that is still started
            // and resets the started flag itself.
            EXPECT_EQ(1, capture->deinitialize());
        }
        EXPECT_EQ(nullptr, capture->m_stream) << byClear;
        EXPECT_EQ(0, capture->m_initialized);
        EXPECT_EQ(0, capture->m_started);
        EXPECT_EQ(VEK_AUDIO_FORMAT_NONE, capture->getAudioFormat());
        EXPECT_EQ(VEK_AUDIO_MODEL_NONE, capture->getAudioModel());
        EXPECT_EQ(VEK_AUDIO_ORDER_NONE, capture->getAudioOrder());
        // The rate and the channel count outlive the stream, unlike the format, model and order,
        // so they cannot tell whether the capture is initialized.
        EXPECT_EQ(48000u, capture->getSampleRate());
        EXPECT_EQ(2u, capture->getChannelCount());
    }
}

// The whole frames of a duration; the bytes read are these frames' bytes,
// never the duration's own byte count (which can hold part of one more
// frame: 100 us at 44,100 Hz is 35 bytes, 4 frames are 32).
TEST(PulseAudioCapture, FrameCountOfADuration)
{
    struct Case {
        uint32_t m_duration;
        uint32_t m_rate;
        uint64_t m_frames;
    };
    // The count is duration * rate / 1,000,000 rounded down. At 48,000 Hz, 20 us give 960,000 and
    // so no frame, while 21 us give 1,008,000 and so one. The largest durations need a 64-bit
    // product: 4294967295 * 48000 is 206,158,430,160,000, which leaves 206158430 frames.
    const Case cases[] = {
        {0, 48000, 0},
        {1, 48000, 0},
        {20, 48000, 0},
        {21, 48000, 1},
        {23, 48000, 1},
        {100, 48000, 4},
        {100, 44100, 4},
        {1000000, 48000, 48000},
        {1000000, 44100, 44100},
        // No overflow at the largest duration.
        {4294967295u, 48000, 206158430},
        {4294967295u, 192000, 824633720},
    };
    for (const Case& entry : cases) {
        // Called on the class without an object, so this test needs neither the server nor a
        // setup.
        EXPECT_EQ(entry.m_frames, PulseAudioCapture::getFrameCount(entry.m_duration, entry.m_rate))
            << entry.m_duration << " us at " << entry.m_rate;
    }
}

// No server answers: the search ends with the empty name and initialize
// fails with the DEBUG line (pa_context_connect refuses at once, before the
// main loop runs).
TEST(PulseAudioCapture, InitializeWithoutServer)
{
    const PrivatePulseAudio& server = programPulseAudio();
    ASSERT_TRUE(server.started()) << server.failure();
    // The program's server keeps running, but the process is pointed at a socket path in its
    // folder where nothing listens.
    PulseAudioSetup setup("unix:" + server.folder() + "/absent");
    PulseAudioCapture* capture = setup.m_capture;
    ASSERT_NE(nullptr, capture);
    // Placed before the two searches so that the final check for no warnings covers them as well
    // as initialize.
    LogCapture log;
    EXPECT_STREQ("", getMonitorSource().getData());
    EXPECT_EQ(0u, vek_getMonitorSourceRate());
    EXPECT_EQ(0, capture->initialize(10000));
    EXPECT_EQ(nullptr, capture->m_stream);
    EXPECT_EQ(0, capture->m_initialized);
    // With no monitor source the search reports a rate of 0, and the capture is left at 44,100 Hz
    // instead of taking that zero.
    EXPECT_EQ(44100u, capture->getSampleRate());
    size_t debugLines = 0;
    for (const LoggedLine& line : loggedLines()) {
        // A result of 0 from find means the message starts with this text; finding it further
        // inside would not count.
        if (line.m_level == 4 && line.m_module == "system" &&
            line.m_message.find("Unable create new pa simple with error:") == 0) {
            ++debugLines;
            EXPECT_EQ(0, line.m_echo);
            EXPECT_NE(std::string::npos, line.m_function.find("PulseAudioCapture::initialize"));
            // The message must be longer than its fixed beginning, so some error text has to
            // follow the colon.
            EXPECT_GT(line.m_message.size(), std::string("Unable create new pa simple with error:").size());
        }
    }
    // Exactly one such line is required. This also keeps the checks inside the loop from passing
    // merely because no line matched.
    EXPECT_EQ(1u, debugLines);
    EXPECT_EQ(std::string(), warnings());
}

TEST(PulseAudioCapture, MonitorSourceNames)
{
    struct Case {
        const char* m_name;
        bool_t m_monitor;
    };
    // Only the ending ".monitor" counts, with its dot and in lower case. Nothing needs to stand
    // before the dot, so ".monitor" passes, while "monitor" lacks the dot and "vek_null.monitor.x"
    // has another part after it. An empty name is accepted as input and answered with 0.
    const Case cases[] = {
        {"vek_null.monitor", 1},
        {"alsa_output.pci-0000_00_1f.3.analog-stereo.monitor", 1},
        {".monitor", 1},
        {"monitor", 0},
        {"vek_null.monitor.x", 0},
        {"vek_nullmonitor", 0},
        {"vek_null.Monitor", 0},
        {"vek_null.monitors", 0},
        {"vek_null.", 0},
        {"", 0},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(entry.m_monitor, vek_isMonitorSourceName(entry.m_name)) << entry.m_name;
    }
}

}  // namespace test_pulse_audio_capture
