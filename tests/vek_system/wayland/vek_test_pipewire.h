// A private PipeWire daemon on a socket in a private XDG_RUNTIME_DIR (mode
// 0700), one per test program, started by its first test and stopped by its
// process id when the program ends (by the kernel when the program dies);
// and GStreamer video sources on it (videotestsrc of one solid colour into
// pipewiresink mode=provide), one per test, stopped by their process ids.
// A source serves its first consumer only. There is no session manager: a
// stream that connects automatically is linked by the test (link()).
//
//     const vek_test::PrivatePipeWire& pipeWire = vek_test::programPipeWire();
//     ASSERT_TRUE(pipeWire.started()) << pipeWire.failure();
//     vek_test::PipeWireVideoSource source(pipeWire, "BGRx", 0xff336699);
//     ASSERT_TRUE(source.started()) << source.failure();
//     const int descriptor = pipeWire.connect();  // as a portal hands it over
#ifndef VEK_TEST_PIPEWIRE_H
#define VEK_TEST_PIPEWIRE_H

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/os/vek_test_outside_tools.h"

namespace vek_test {

// Runs a PipeWire program with XDG_RUNTIME_DIR set to p_runtimeFolder
// (empty: unchanged) and no other PipeWire daemon named (see
// runDaemonProgram).
inline pid_t runPipeWireProgram(const std::vector<std::string>& p_arguments, const std::string& p_runtimeFolder,
                                bool p_wait, std::string* p_output = nullptr)
{
    ProgramVariables variables;
    if (!p_runtimeFolder.empty()) {
        variables.emplace_back("XDG_RUNTIME_DIR", p_runtimeFolder);
    }
    return runDaemonProgram(p_arguments, variables, {"PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE"}, p_wait, p_output);
}

class PrivatePipeWire {
public:
    PrivatePipeWire()
    {
        m_folder.reset(new TemporaryDirectory("vek-test-pipewire"));
        if (!m_folder->made()) {
            m_failure = "cannot make a runtime folder";
            return;
        }
        m_runtimeFolder = m_folder->path();
        m_owner = getpid();
        m_pid = runPipeWireProgram({"pipewire"}, m_runtimeFolder, false);
        if (m_pid < 0) {
            m_failure = "cannot start pipewire";
            return;
        }
        // The socket appears once the daemon accepts clients.
        const std::string path = m_runtimeFolder + "/pipewire-0";
        m_failure = waitForDaemonSocket(m_pid, path, "pipewire");
        if (m_failure.empty()) {
            m_socketPath = path;
        }
    }
    ~PrivatePipeWire()
    {
        if (getpid() != m_owner) {
            return;
        }
        stopDaemonProgram(m_pid);
    }
    PrivatePipeWire(const PrivatePipeWire&) = delete;
    PrivatePipeWire& operator=(const PrivatePipeWire&) = delete;

    bool started() const { return !m_socketPath.empty(); }
    const std::string& failure() const { return m_failure; }
    const std::string& runtimeFolder() const { return m_runtimeFolder; }

    // A new descriptor connected to the daemon, as a portal hands one over
    // (the caller owns it); -1 on failure.
    int connect() const
    {
        const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0) {
            return -1;
        }
        sockaddr_un address;
        std::memset(&address, 0, sizeof(address));
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", m_socketPath.c_str());
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            close(descriptor);
            return -1;
        }
        return descriptor;
    }

    // The id of the node named p_nodeName (node.name) as pw-dump lists it,
    // waiting up to p_milliseconds for it to appear; 0 when it does not.
    uint32_t findNode(const std::string& p_nodeName, int p_milliseconds = 10000) const
    {
        for (int waited = 0;; waited += 50) {
            std::string dump;
            if (runPipeWireProgram({"pw-dump"}, m_runtimeFolder, true, &dump) == 0) {
                const uint32_t id = findNodeInDump(dump, p_nodeName);
                if (id != 0 || waited >= p_milliseconds) {
                    return id;
                }
            } else if (waited >= p_milliseconds) {
                return 0;
            }
            poll(nullptr, 0, 50);
        }
    }

    // Links the port p_output ("node:out_0") to p_input ("node:in_0") with
    // pw-link, waiting up to 10 s for both ports to exist.
    bool link(const std::string& p_output, const std::string& p_input) const
    {
        for (int waited = 0; waited < 10000; waited += 50) {
            if (runPipeWireProgram({"pw-link", p_output, p_input}, m_runtimeFolder, true) == 0) {
                return true;
            }
            poll(nullptr, 0, 50);
        }
        return false;
    }

    // The id of the first object of pw-dump's array whose type is a node
    // and whose node.name is p_nodeName; 0 when none.
    static uint32_t findNodeInDump(const std::string& p_dump, const std::string& p_nodeName)
    {
        const std::string nameProperty = "\"node.name\": \"" + p_nodeName + "\"";
        int depth = 0;
        bool inString = false;
        size_t objectStart = 0;
        for (size_t index = 0; index < p_dump.size(); ++index) {
            const char character = p_dump[index];
            if (inString) {
                if (character == '\\') {
                    ++index;
                } else if (character == '"') {
                    inString = false;
                }
                continue;
            }
            if (character == '"') {
                inString = true;
            } else if (character == '{') {
                if (depth++ == 0) {
                    objectStart = index;
                }
            } else if (character == '}' && --depth == 0) {
                const std::string object = p_dump.substr(objectStart, index + 1 - objectStart);
                const size_t id = object.find("\"id\": ");
                if (object.find("\"type\": \"PipeWire:Interface:Node\"") != std::string::npos &&
                    object.find(nameProperty) != std::string::npos && id != std::string::npos) {
                    return static_cast<uint32_t>(std::strtoul(object.c_str() + id + 6, nullptr, 10));
                }
            }
        }
        return 0;
    }

private:
    pid_t m_pid = -1;
    pid_t m_owner = -1;
    std::unique_ptr<TemporaryDirectory> m_folder;
    std::string m_runtimeFolder;
    std::string m_socketPath;
    std::string m_failure;
};

// The program's daemon.
inline const PrivatePipeWire& programPipeWire()
{
    static PrivatePipeWire s_pipeWire;
    return s_pipeWire;
}

// gst-launch-1.0 videotestsrc pattern=solid-color foreground-color=<colour>
// ! video/x-raw,format=<format>,width=..,height=.. ! pipewiresink
// mode=provide, its node named uniquely ("vek-test-source-<pid>-<n>").
// p_colour is 0xAARRGGBB; p_format a GStreamer format name ("BGRx", "xRGB",
// "I420"). Up when its node is listed (at most 10 s).
class PipeWireVideoSource {
public:
    PipeWireVideoSource(const PrivatePipeWire& p_pipeWire, const std::string& p_format, uint32_t p_colour,
                        uint32_t p_width = 64, uint32_t p_height = 48)
        : m_owner(getpid())
    {
        if (!p_pipeWire.started()) {
            m_failure = "no PipeWire daemon: " + p_pipeWire.failure();
            return;
        }
        static int s_count = 0;
        m_nodeName = "vek-test-source-" + std::to_string(getpid()) + "-" + std::to_string(++s_count);
        char colour[16];
        std::snprintf(colour, sizeof(colour), "0x%08x", p_colour);
        const std::string caps = "video/x-raw,format=" + p_format + ",width=" + std::to_string(p_width) +
                                 ",height=" + std::to_string(p_height);
        m_pid = runPipeWireProgram({"gst-launch-1.0", "-q", "videotestsrc", "pattern=solid-color",
                                    std::string("foreground-color=") + colour, "!", caps, "!", "pipewiresink",
                                    "mode=provide", "stream-properties=props,node.name=" + m_nodeName},
                                   p_pipeWire.runtimeFolder(), false);
        if (m_pid < 0) {
            m_failure = "cannot start gst-launch-1.0";
            return;
        }
        m_nodeId = p_pipeWire.findNode(m_nodeName);
        if (m_nodeId == 0) {
            m_failure = "the source's node did not appear within 10 s";
        }
    }
    ~PipeWireVideoSource()
    {
        if (getpid() == m_owner) {
            stopDaemonProgram(m_pid);
        }
    }
    PipeWireVideoSource(const PipeWireVideoSource&) = delete;
    PipeWireVideoSource& operator=(const PipeWireVideoSource&) = delete;

    bool started() const { return m_nodeId != 0; }
    const std::string& failure() const { return m_failure; }
    uint32_t nodeId() const { return m_nodeId; }
    const std::string& nodeName() const { return m_nodeName; }
    // The port to link from (pw-link's name for it).
    std::string outputPort() const { return m_nodeName + ":out_0"; }

private:
    pid_t m_pid = -1;
    pid_t m_owner = -1;
    uint32_t m_nodeId = 0;
    std::string m_nodeName;
    std::string m_failure;
};

}  // namespace vek_test

#endif
