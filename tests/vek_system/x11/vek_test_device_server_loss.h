// The X server lost under a graphics device of a program that sets no end on
// a lost display (a library user, not the game): a private Xvfb, cut by a
// proxy some requests after the device's first extension query, or killed
// some time into its frames. Each frame pumps the display, asks the device
// to prepare a frame and, whatever it answered, to begin one (ended when
// begun), and pauses 2 ms, as a program that does not ask whether its
// connection was lost: 30 frames go past the loss, and none may be prepared
// or begun once the connection is marked lost. Then the device, the window
// and the display are released. Each run is a process of its own, which
// ends with 0 once the release returned:
//
//     for (const DeviceServerLoss& loss : deviceServerLosses()) {
//         EXPECT_EXIT(loseTheServerUnderADevice(loss, {"GLX"}, makeDevice), testing::ExitedWithCode(0), "");
//     }
//
// VEK_TEST_DEVICE_SERVER_LOSS_SWEEP=1 sweeps the cuts from 0 to 60 requests
// and the kills from 0 to 400 ms in place of the few cases of a test run.
#ifndef VEK_TEST_DEVICE_SERVER_LOSS_H
#define VEK_TEST_DEVICE_SERVER_LOSS_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_test_x_proxy.h"

namespace vek_test {

// A cut m_requests requests after the device's first query, or (m_kill) the
// server killed m_milliseconds after the first frame.
struct DeviceServerLoss {
    bool m_kill = false;
    size_t m_requests = 0;
    int m_milliseconds = 0;

    std::string name() const
    {
        return m_kill ? "killed " + std::to_string(m_milliseconds) + " ms into the frames"
                      : "cut " + std::to_string(m_requests) + " requests into the device's start";
    }
};

inline std::vector<DeviceServerLoss> deviceServerLosses()
{
    const char* sweep = std::getenv("VEK_TEST_DEVICE_SERVER_LOSS_SWEEP");
    if (sweep == nullptr || std::string(sweep) != "1") {
        return {{false, 10, 0}, {false, 30, 0}, {true, 0, 100}};
    }
    std::vector<DeviceServerLoss> losses;
    for (size_t requests = 0; requests <= 60; requests += 2) {
        losses.push_back({false, requests, 0});
    }
    for (int milliseconds = 0; milliseconds <= 400; milliseconds += 20) {
        losses.push_back({true, 0, milliseconds});
    }
    return losses;
}

// Exit statuses of a run that did not end well: the display or window did
// not start, the loss did not come, the check after the release failed, a
// frame was prepared or begun on a connection marked lost.
enum DeviceServerLossEnd {
    kDeviceLossReleased = 0,
    kDeviceLossNoStart = 3,
    kDeviceLossNotLost = 4,
    kDeviceLossUnclean = 5,
    kDeviceLossFrameAfterTheLoss = 6
};

// The frames drawn past the loss.
constexpr int kDeviceLossFramesAfter = 30;

// p_makeDevice(setup) starts its module and returns a new device (or null);
// p_check() after the release says whether the run went clean (a validation
// log without errors).
[[noreturn]] inline void loseTheServerUnderADevice(
    const DeviceServerLoss& p_loss, const std::vector<std::string>& p_firstQueries,
    const std::function<vek::IGraphicsDevice*(X11Setup&)>& p_makeDevice,
    const std::function<bool()>& p_check = [] { return true; })
{
    int end = kDeviceLossReleased;
    {
        PrivateXvfb server("96", "640x480x24");
        std::unique_ptr<XServerGoneAtRequest> proxy;
        if (!p_loss.m_kill) {
            proxy.reset(new XServerGoneAtRequest(server.name(), XServerCut{p_firstQueries, 0, p_loss.m_requests}));
        }
        X11Setup setup(p_loss.m_kill ? server.name() : proxy->name());
        if (server.name().empty() || !setup.startDisplayAndWindowAlone()) {
            _exit(kDeviceLossNoStart);
        }
        vek::IGraphicsDevice* device = p_makeDevice(setup);
        if (device == nullptr) {
            _exit(kDeviceLossNoStart);
        }
        const bool_t initialized = device->initialize(setup.m_window, vek::GraphicsDeviceSettings());
        vek::IDeviceDrawable* drawable = initialized ? device->createWindowDrawable(setup.m_window) : nullptr;
        if (drawable != nullptr) {
            device->setDrawableForRendering(drawable);
        }
        Display* connection = reinterpret_cast<Display*>(setup.m_display->getOSDisplay());
        std::thread killer;
        const auto begun = std::chrono::steady_clock::now();
        // A loss that never comes ends the run after 20 s.
        int afterTheLoss = 0;
        for (int frame = 0; initialized && afterTheLoss < kDeviceLossFramesAfter; ++frame) {
            if (std::chrono::steady_clock::now() - begun > std::chrono::seconds(20)) {
                end = kDeviceLossNotLost;
                break;
            }
            setup.m_display->handleEvents();
            const bool lostBefore = vek_isDisplayConnectionLost(connection);
            const bool_t prepared = device->prepareForRendering();
            const bool_t frameBegun = device->beginFrameRendering(vek::ColorRGBA<float>(0, 0, 0, 1), 1);
            if (frameBegun) {
                device->endFrameRendering(1);
            }
            if (lostBefore && (prepared || frameBegun) && end == kDeviceLossReleased) {
                std::fprintf(stderr, "frame %d was %s on a connection marked lost\n", frame,
                             frameBegun ? "begun" : "prepared");
                end = kDeviceLossFrameAfterTheLoss;
            }
            if (frame == 0 && p_loss.m_kill) {
                killer = std::thread([&server, &p_loss] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(p_loss.m_milliseconds));
                    server.stop();
                });
            }
            afterTheLoss += vek_isDisplayConnectionLost(connection) ? 1 : 0;
            // The program's frame pace.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (killer.joinable()) {
            killer.join();
        }
        if (drawable != nullptr) {
            drawable->release();
        }
        device->release();
        setup.m_window->release();
        setup.m_window = nullptr;
        setup.m_display->release();
        setup.m_display = nullptr;
        if (!p_check()) {
            end = kDeviceLossUnclean;
        }
        if (end != kDeviceLossReleased) {
            std::fprintf(stderr, "%s", setup.logText().c_str());
        }
    }
    _exit(end);
}

}  // namespace vek_test

#endif
