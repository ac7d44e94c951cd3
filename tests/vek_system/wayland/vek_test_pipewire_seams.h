// The PipeWire seams of the Wayland back-end, held for a scope: the file
// opened as libpipewire, and the portal session's PipeWire descriptor that
// the display's getPortalPipeWireFd hands out (as a portal would); and the
// checks the PipeWire tests share.
//
//     vek_test::ScopedPipeWireLibrary library(VEK_TEST_PIPEWIRE_STUB);
//     vek_test::ScopedPortalPipeWireFd portal(pipeWire.connect());
#ifndef VEK_TEST_PIPEWIRE_SEAMS_H
#define VEK_TEST_PIPEWIRE_SEAMS_H

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"

namespace vek_test {

class ScopedPipeWireLibrary {
public:
    explicit ScopedPipeWireLibrary(const char* p_fileName) : m_previous(vek::getPipeWireLibraryName())
    {
        vek::setPipeWireLibraryName(p_fileName);
    }
    ~ScopedPipeWireLibrary() { vek::setPipeWireLibraryName(m_previous); }
    ScopedPipeWireLibrary(const ScopedPipeWireLibrary&) = delete;
    ScopedPipeWireLibrary& operator=(const ScopedPipeWireLibrary&) = delete;

private:
    const char* m_previous;
};

// While held, the display's getPortalPipeWireFd answers true once with
// p_descriptor (the caller of getPortalPipeWireFd then owns it), and false
// with -1 after that. A descriptor never handed out is closed at the end.
class ScopedPortalPipeWireFd {
public:
    explicit ScopedPortalPipeWireFd(int32_t p_descriptor)
    {
        descriptor() = p_descriptor;
        vek::setPortalPipeWireFdSource(&handOver);
    }
    ~ScopedPortalPipeWireFd()
    {
        vek::setPortalPipeWireFdSource(nullptr);
        if (descriptor() >= 0) {
            close(descriptor());
        }
        descriptor() = -1;
    }
    ScopedPortalPipeWireFd(const ScopedPortalPipeWireFd&) = delete;
    ScopedPortalPipeWireFd& operator=(const ScopedPortalPipeWireFd&) = delete;

private:
    static int32_t& descriptor()
    {
        static int32_t s_descriptor = -1;
        return s_descriptor;
    }
    static bool_t handOver(vek::WaylandSystemDisplay&, int32_t& p_descriptor)
    {
        p_descriptor = descriptor();
        descriptor() = -1;
        return p_descriptor >= 0 ? 1 : 0;
    }
};

// The WARN lines of the running LogCapture whose message holds p_part (the
// log file folds repeated lines; the capture keeps each).
inline size_t countCapturedWarnings(const std::string& p_part)
{
    size_t count = 0;
    for (const LoggedLine& line : loggedLines()) {
        count += line.m_level == 2 && line.m_message.find(p_part) != std::string::npos ? 1 : 0;
    }
    return count;
}

inline bool isDescriptorOpen(int p_descriptor)
{
    return fcntl(p_descriptor, F_GETFD) != -1 || errno != EBADF;
}

}  // namespace vek_test

#endif
