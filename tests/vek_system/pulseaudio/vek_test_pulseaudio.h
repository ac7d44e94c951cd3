// A private PulseAudio server, one per test program, started by its first
// test and stopped by its process id when the program ends (by the kernel
// when the program dies): the native protocol on DIR/native and a null sink
// "vek_null" at 48,000 Hz, whose monitor is "vek_null.monitor". The server
// and every client of it (the tests' process for the scope of a
// PulseAudioClient, and the pactl and paplay it runs) keep their runtime
// folder, home and cookie in DIR, so nothing is written into the real home.
//
//     const vek_test::PrivatePulseAudio& server = vek_test::programPulseAudio();
//     ASSERT_TRUE(server.started()) << server.failure();
//     vek_test::PulseAudioClient client(server);  // PULSE_SERVER for the scope
//     vek_test::PulseAudioTone tone(server, 1000.0, 0.5, 3.0);
//     ASSERT_TRUE(tone.playing()) << tone.failure();
#ifndef VEK_TEST_PULSEAUDIO_H
#define VEK_TEST_PULSEAUDIO_H

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/pulseaudio/vek_pulse_audio_capture.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_test_environment.h"

namespace vek_test {

using PulseAudioVariables = ProgramVariables;

// Runs a PulseAudio program with p_variables set and DISPLAY unset (see
// runDaemonProgram).
inline pid_t runPulseAudioProgram(const std::vector<std::string>& p_arguments, const PulseAudioVariables& p_variables,
                                  bool p_wait, std::string* p_output = nullptr, const std::string& p_errorPath = "")
{
    return runDaemonProgram(p_arguments, p_variables, {"DISPLAY"}, p_wait, p_output, p_errorPath);
}

class PrivatePulseAudio {
public:
    PrivatePulseAudio()
    {
        m_directory.reset(new TemporaryDirectory("vek-test-pulseaudio"));
        if (!m_directory->made()) {
            m_failure = "cannot make a folder";
            return;
        }
        m_folder = m_directory->path();
        mkdir((m_folder + "/runtime").c_str(), 0700);
        mkdir((m_folder + "/home").c_str(), 0700);
        m_owner = getpid();
        const std::string socket = m_folder + "/native";
        PulseAudioVariables variables = clientVariables();
        variables.emplace_back("PULSE_RUNTIME_PATH", m_folder + "/runtime");
        m_pid = runPulseAudioProgram({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--realtime=no",
                                      "--high-priority=no", "-n",
                                      "--load=module-native-protocol-unix socket=" + socket,
                                      "--load=module-null-sink sink_name=vek_null rate=48000"},
                                     variables, false, nullptr, m_folder + "/server.log");
        if (m_pid < 0) {
            m_failure = "cannot start pulseaudio";
            return;
        }
        // The socket appears once the server accepts clients (in about
        // 0.1 s, also as root).
        m_failure = waitForDaemonSocket(m_pid, socket, "pulseaudio");
        m_started = m_failure.empty();
        if (m_pid < 0) {
            m_failure += ", see " + m_folder + "/server.log";
        }
    }
    ~PrivatePulseAudio()
    {
        if (getpid() != m_owner) {
            return;
        }
        stopDaemonProgram(m_pid);
    }
    PrivatePulseAudio(const PrivatePulseAudio&) = delete;
    PrivatePulseAudio& operator=(const PrivatePulseAudio&) = delete;

    bool started() const { return m_started; }
    const std::string& failure() const { return m_failure; }
    const std::string& folder() const { return m_folder; }
    std::string address() const { return "unix:" + m_folder + "/native"; }
    std::string cookiePath() const { return m_folder + "/cookie"; }

    // What a client of the server needs in its environment.
    PulseAudioVariables clientVariables() const
    {
        return {{"PULSE_SERVER", address()}, {"PULSE_COOKIE", cookiePath()}, {"HOME", m_folder + "/home"}};
    }

    // Runs a client program (pactl, paplay) against the server.
    pid_t runClient(const std::vector<std::string>& p_arguments, bool p_wait, std::string* p_output = nullptr) const
    {
        return runPulseAudioProgram(p_arguments, clientVariables(), p_wait, p_output);
    }

    // The lines of "pactl list short p_kind" (sources, sink-inputs, ...).
    std::vector<std::string> list(const std::string& p_kind) const
    {
        std::string output;
        std::vector<std::string> lines;
        if (runClient({"pactl", "list", "short", p_kind}, true, &output) != 0) {
            return lines;
        }
        size_t start = 0;
        for (size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
            if (end > start) {
                lines.push_back(output.substr(start, end - start));
            }
            start = end + 1;
        }
        return lines;
    }

private:
    pid_t m_pid = -1;
    pid_t m_owner = -1;
    bool m_started = false;
    std::unique_ptr<TemporaryDirectory> m_directory;
    std::string m_folder;
    std::string m_failure;
};

// The program's server.
inline const PrivatePulseAudio& programPulseAudio()
{
    static PrivatePulseAudio s_server;
    return s_server;
}

// The tests' process as a client of p_server, or of p_address, for a scope.
class PulseAudioClient {
public:
    explicit PulseAudioClient(const PrivatePulseAudio& p_server) : PulseAudioClient(p_server, p_server.address()) {}
    PulseAudioClient(const PrivatePulseAudio& p_server, const std::string& p_address)
        : m_server("PULSE_SERVER", p_address), m_cookie("PULSE_COOKIE", p_server.cookiePath())
    {
    }

private:
    ScopedEnvironmentVariable m_server;
    ScopedEnvironmentVariable m_cookie;
};

// A module loaded into the server with pactl for a scope.
class PulseAudioModule {
public:
    PulseAudioModule(const PrivatePulseAudio& p_server, const std::vector<std::string>& p_arguments)
        : m_server(p_server)
    {
        std::vector<std::string> arguments = {"pactl", "load-module"};
        arguments.insert(arguments.end(), p_arguments.begin(), p_arguments.end());
        std::string output;
        if (m_server.runClient(arguments, true, &output) == 0) {
            m_index = output;
            while (!m_index.empty() && (m_index.back() == '\n' || m_index.back() == ' ')) {
                m_index.pop_back();
            }
        }
    }
    ~PulseAudioModule()
    {
        if (loaded()) {
            m_server.runClient({"pactl", "unload-module", m_index}, true);
        }
    }
    PulseAudioModule(const PulseAudioModule&) = delete;
    PulseAudioModule& operator=(const PulseAudioModule&) = delete;

    bool loaded() const { return !m_index.empty(); }

private:
    const PrivatePulseAudio& m_server;
    std::string m_index;
};

// A sine tone that sox writes (stereo, 16 bits, 48,000 Hz, undithered) into
// the server's folder, played into vek_null by paplay and stopped by its
// process id. Playing once the server lists its sink input (at most 10 s).
class PulseAudioTone {
public:
    PulseAudioTone(const PrivatePulseAudio& p_server, double p_frequency, double p_amplitude, double p_seconds)
        : m_owner(getpid())
    {
        static int s_count = 0;
        m_path = p_server.folder() + "/tone-" + std::to_string(++s_count) + ".wav";
        if (runPulseAudioProgram({"sox", "-D", "-n", "-r", "48000", "-c", "2", "-b", "16", m_path, "synth",
                                  std::to_string(p_seconds), "sine", std::to_string(p_frequency), "vol",
                                  std::to_string(p_amplitude)},
                                 {}, true) != 0) {
            m_failure = "sox could not write the tone";
            return;
        }
        const size_t before = p_server.list("sink-inputs").size();
        m_pid = p_server.runClient({"paplay", "--device=vek_null", m_path}, false);
        if (m_pid < 0) {
            m_failure = "cannot start paplay";
            return;
        }
        for (int waited = 0; waited < 10000; waited += 10) {
            if (p_server.list("sink-inputs").size() > before) {
                m_playing = true;
                return;
            }
            poll(nullptr, 0, 10);
        }
        m_failure = "paplay's stream did not appear within 10 s";
    }
    ~PulseAudioTone()
    {
        if (getpid() == m_owner) {
            stopDaemonProgram(m_pid);
            std::remove(m_path.c_str());
        }
    }
    PulseAudioTone(const PulseAudioTone&) = delete;
    PulseAudioTone& operator=(const PulseAudioTone&) = delete;

    bool playing() const { return m_playing; }
    const std::string& failure() const { return m_failure; }

private:
    pid_t m_pid = -1;
    pid_t m_owner = -1;
    bool m_playing = false;
    std::string m_path;
    std::string m_failure;
};

// The system module started, the process a client of the program's server
// (or of p_address), and a capture made by its class name.
class PulseAudioSetup : public CoreSetup {
public:
    PulseAudioSetup() : PulseAudioSetup(programPulseAudio().address()) {}
    explicit PulseAudioSetup(const std::string& p_address)
        : CoreSetup(false), m_client(programPulseAudio(), p_address)
    {
        get()->m_systemInitialize = &vek::systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
        m_capture = dynamic_cast<vek::PulseAudioCapture*>(vek_createObjectFromName(vek::String("PulseAudioCapture")));
        EXPECT_NE(nullptr, m_capture);
    }
    ~PulseAudioSetup()
    {
        if (m_capture != nullptr) {
            m_capture->release();
        }
    }

    PulseAudioClient m_client;
    vek::PulseAudioCapture* m_capture = nullptr;
};

}  // namespace vek_test

#endif
