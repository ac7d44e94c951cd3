// weston ending the connection with an error under a graphics device of a
// program that sets no end on a lost display: weston nested in a private
// Xvfb, and in front of it a proxy that puts a request on an object weston
// does not know (answered with an "invalid object" error on the display
// object, and the connection closed) right after the client's p_request-th
// request from the device's start. The program pumps its display and draws
// frames until its connection is found lost and a few more, then releases
// the device, the window and the display. Each run is a process of its own,
// which ends with 0 once the release returned:
//
//     CompositorErrorRuns runs;
//     for (const size_t request : compositorErrorRequests({12, 40})) {
//         if (runs.pastTheFirstFrame()) break;
//         EXPECT_EXIT(endTheConnectionUnderADevice(request, makeDevice, {"libvulkan_lvp"}),
//                     runs.takeEnd(request), "");
//     }
//     EXPECT_TRUE(!isCompositorErrorSweep() || runs.pastTheFirstFrame());
//
// A fault in the driver's own code while the connection is not known to be
// lost is the driver reading the error inside its own call, which no look
// before the call can see: the run ends with kCompositorErrorReadByTheDriver,
// counted and told apart. VEK_TEST_DEVICE_COMPOSITOR_ERROR_SWEEP=1 puts the
// error after each request from the device's start to the end of its first
// frame in place of the few of a test run.
#ifndef VEK_TEST_DEVICE_COMPOSITOR_ERROR_H
#define VEK_TEST_DEVICE_COMPOSITOR_ERROR_H

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/wayland/vek_test_wayland_proxy.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_test_environment.h"

namespace vek_test {

// Exit statuses of a run: released after the loss (the error came before the
// end of the first frame, or after it), and those that did not end well.
enum CompositorErrorEnd {
    kCompositorErrorReleased = 0,
    kCompositorErrorNoStart = 3,
    kCompositorErrorNotLost = 4,
    kCompositorErrorUnclean = 5,
    kCompositorErrorPastTheFirstFrame = 6,
    kCompositorErrorReadByTheDriver = 7,
    kCompositorErrorFault = 8,
};

// The most requests a sweep puts the error after.
constexpr size_t kMostCompositorErrorRequests = 600;

inline bool isCompositorErrorSweep()
{
    const char* sweep = std::getenv("VEK_TEST_DEVICE_COMPOSITOR_ERROR_SWEEP");
    return sweep != nullptr && std::string(sweep) == "1";
}

// p_requests, or in a sweep every request from 1 on (up to
// kMostCompositorErrorRequests).
inline std::vector<size_t> compositorErrorRequests(const std::vector<size_t>& p_requests)
{
    if (!isCompositorErrorSweep()) {
        return p_requests;
    }
    std::vector<size_t> requests;
    for (size_t request = 1; request <= kMostCompositorErrorRequests; ++request) {
        requests.push_back(request);
    }
    return requests;
}

// The test's count of its runs' ends, and its report.
class CompositorErrorRuns {
public:
    // The predicate of a run's wait status: true for the sound ends and for
    // the driver's own reading, each counted.
    std::function<bool(int)> takeEnd(size_t p_request)
    {
        return [this, p_request](int p_status) {
            ++m_runs;
            const int code = WIFEXITED(p_status) ? WEXITSTATUS(p_status) : -1;
            m_pastTheFirstFrame = m_pastTheFirstFrame || code == kCompositorErrorPastTheFirstFrame;
            if (code == kCompositorErrorReadByTheDriver) {
                m_readByTheDriver.push_back(p_request);
            }
            return code == kCompositorErrorReleased || code == kCompositorErrorPastTheFirstFrame ||
                   code == kCompositorErrorReadByTheDriver;
        };
    }
    // A run's error came after the first frame: the requests of the start
    // are all behind.
    bool pastTheFirstFrame() const { return m_pastTheFirstFrame; }

    // "41 runs; the driver read the error in its own call after requests 17,
    // 18", also as the test's properties.
    std::string report()
    {
        std::string text = std::to_string(m_runs) + " runs; the driver read the error in its own call ";
        std::string requests;
        for (const size_t request : m_readByTheDriver) {
            requests += (requests.empty() ? "" : ", ") + std::to_string(request);
        }
        text += requests.empty() ? std::string("in none") : "after requests " + requests;
        testing::Test::RecordProperty("compositor_error_runs", std::to_string(m_runs));
        testing::Test::RecordProperty("compositor_error_read_by_the_driver", requests);
        return text;
    }

private:
    size_t m_runs = 0;
    bool m_pastTheFirstFrame = false;
    std::vector<size_t> m_readByTheDriver;
};

namespace compositor_error_detail {

inline const void* g_connection = nullptr;
inline std::vector<std::string> g_driverLibraries;

inline bool inDriver(const char* p_file)
{
    for (const std::string& library : g_driverLibraries) {
        if (p_file != nullptr && std::strstr(p_file, library.c_str()) != nullptr) {
            return true;
        }
    }
    return false;
}

// The process is ending: what the handler calls need not be safe for it.
inline void onFault(int p_signal, siginfo_t*, void* p_context)
{
    const ucontext_t* context = static_cast<const ucontext_t*>(p_context);
    void* at = reinterpret_cast<void*>(context->uc_mcontext.gregs[REG_RIP]);
    Dl_info info = {};
    const char* file = dladdr(at, &info) != 0 ? info.dli_fname : nullptr;
    const bool marked = vek_isDisplayConnectionLost(g_connection);
    std::fprintf(stderr, "signal %d at %p in %s, the connection %s\n", p_signal, at, file != nullptr ? file : "?",
                 marked ? "marked lost" : "not marked lost");
    _exit(inDriver(file) && !marked ? kCompositorErrorReadByTheDriver : kCompositorErrorFault);
}

// A round trip on a queue of the harness's own, which takes no event of the
// program's.
inline void roundTripApart(wl_display* p_display)
{
    wl_event_queue* queue = VEK_WAYLAND_CLIENT(wl_display_create_queue)(p_display);
    VEK_WAYLAND_CLIENT(wl_display_roundtrip_queue)(p_display, queue);
    VEK_WAYLAND_CLIENT(wl_event_queue_destroy)(queue);
}

// From here on a fault ends the run with its kind.
inline void watchFaults(const void* p_connection, const std::vector<std::string>& p_driverLibraries)
{
    g_connection = p_connection;
    g_driverLibraries = p_driverLibraries;
    struct sigaction action = {};
    action.sa_sigaction = &onFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

}  // namespace compositor_error_detail

// The object of the proxy's request: no client makes one of this id.
constexpr uint32_t kCompositorErrorUnknownObject = 3999999;

// p_makeDevice(setup) starts its module and returns a new device (or null);
// p_driverLibraries: parts of the file names of the driver's libraries;
// p_check() after the release says whether the run went clean (a validation
// log without errors).
[[noreturn]] inline void endTheConnectionUnderADevice(
    size_t p_request, const std::function<vek::IGraphicsDevice*(WaylandSetup&)>& p_makeDevice,
    const std::vector<std::string>& p_driverLibraries, const std::function<bool()>& p_check = [] { return true; })
{
    int end = kCompositorErrorReleased;
    {
        NestedWeston weston(1);
        if (!weston.started()) {
            std::fprintf(stderr, "%s\n", weston.failure().c_str());
            _exit(kCompositorErrorNoStart);
        }
        WaylandProxy proxy(weston.runtimeFolder(), weston.socket(), "proxy", 0);
        ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", weston.runtimeFolder());
        ScopedEnvironmentVariable socket("WAYLAND_DISPLAY", proxy.name());
        ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
        WaylandSetup setup;
        vek::IGraphicsDevice* device = p_makeDevice(setup);
        vek::IWindow* window = nullptr;
        if (!proxy.listening() || device == nullptr || setup.m_display->start(vek::String(), 0) != 1 ||
            (window = setup.m_display->createWindow()) == nullptr || window->start() != 1) {
            std::fprintf(stderr, "%s", setup.logText().c_str());
            _exit(kCompositorErrorNoStart);
        }
        const void* connection = reinterpret_cast<const void*>(setup.m_display->getOSDisplay());
        compositor_error_detail::watchFaults(connection, p_driverLibraries);
        proxy.sendRequestAfter(p_request, kCompositorErrorUnknownObject, 0);
        const bool_t initialized = device->initialize(window, vek::GraphicsDeviceSettings());
        vek::IDeviceDrawable* drawable = initialized ? device->createWindowDrawable(window) : nullptr;
        if (drawable != nullptr) {
            device->setDrawableForRendering(drawable);
        }
        const auto begun = std::chrono::steady_clock::now();
        bool pastTheFirstFrame = false;
        // The pumps and frames go on a few past the loss (a pass that fails);
        // a loss that never comes ends the run after 20 s.
        int afterTheLoss = 0;
        for (int frame = 0; afterTheLoss < 3; ++frame) {
            if (std::chrono::steady_clock::now() - begun > std::chrono::seconds(20)) {
                end = kCompositorErrorNotLost;
                break;
            }
            const bool lost = !setup.m_display->handleEvents();
            if (drawable != nullptr && device->prepareForRendering() &&
                device->beginFrameRendering(vek::ColorRGBA<float>(0, 0, 0, 1), 1)) {
                device->endFrameRendering(1);
            }
            if (frame == 0) {
                // Every request of the first frame has passed the proxy
                // once a round trip has.
                compositor_error_detail::roundTripApart(setup.m_display->m_display);
                pastTheFirstFrame = !proxy.delayedRequestSent();
            }
            afterTheLoss += lost ? 1 : 0;
        }
        if (drawable != nullptr) {
            drawable->release();
        }
        device->release();
        window->release();
        setup.m_display->release();
        setup.m_display = nullptr;
        if (!p_check()) {
            end = kCompositorErrorUnclean;
        }
        if (end != kCompositorErrorReleased) {
            std::fprintf(stderr, "%s", setup.logText().c_str());
        } else if (pastTheFirstFrame) {
            end = kCompositorErrorPastTheFirstFrame;
        }
    }
    _exit(end);
}

}  // namespace vek_test

#endif
