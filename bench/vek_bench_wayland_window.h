// The Wayland display and a started window of it on the tests' compositor,
// which runs in this process on a thread of its own, and the check that
// opens each Wayland benchmark. A short check starts no compositor: each
// benchmark then runs its loop empty, labelled so.
#ifndef VEK_BENCH_WAYLAND_WINDOW_H
#define VEK_BENCH_WAYLAND_WINDOW_H

#include "vek_bench_picture_setup.h"
#include "vek_bench_short_run.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace vek_bench {

struct WaylandWindowBench {
    // The window and the display go before the compositor.
    ~WaylandWindowBench()
    {
        if (m_window != nullptr) {
            m_window->release();
        }
        if (m_display != nullptr) {
            m_display->release();
        }
    }

    std::unique_ptr<vek_test::ScopedEnvironmentVariable> m_noX11;
    std::unique_ptr<vek_test::TestCompositor> m_compositor;
    vek::WaylandSystemDisplay* m_display = nullptr;
    vek::WaylandWindow* m_window = nullptr;
};

// A display without the X11 fallback (its pass would run too) and a started
// window of p_width x p_height, its first pass made; false, with the reason
// printed, when the compositor, display or window cannot be had.
inline bool startWaylandWindow(WaylandWindowBench& p_bench, uint32_t p_width, uint32_t p_height)
{
    setUpPicture();
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_systemInitialize = &vek::systemInitialize;
    if (!data->systemInitialize()) {
        std::fprintf(stderr, "System module initialisation failed\n");
        return false;
    }
    p_bench.m_noX11.reset(new vek_test::ScopedEnvironmentVariable("DISPLAY", std::nullopt));
    p_bench.m_compositor.reset(
        new vek_test::TestCompositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}}));
    p_bench.m_display =
        dynamic_cast<vek::WaylandSystemDisplay*>(vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
    if (p_bench.m_display == nullptr || !p_bench.m_display->start(vek::String(), 0)) {
        std::fprintf(stderr, "Unable to start the Wayland display on the test compositor\n");
        return false;
    }
    p_bench.m_window = dynamic_cast<vek::WaylandWindow*>(p_bench.m_display->createWindow());
    vek_test::configureOnFirstCommit(*p_bench.m_compositor, int32_t(p_width), int32_t(p_height));
    if (p_bench.m_window == nullptr || !p_bench.m_window->start()) {
        std::fprintf(stderr, "Unable to start a Wayland window on the test compositor\n");
        return false;
    }
    p_bench.m_compositor->setRequestHook({});
    if (p_bench.m_window->m_bufferWidth != int32_t(p_width) || p_bench.m_window->m_bufferHeight != int32_t(p_height)) {
        std::fprintf(stderr, "The window's buffer is %dx%d\n", p_bench.m_window->m_bufferWidth,
                     p_bench.m_window->m_bufferHeight);
        return false;
    }
    p_bench.m_display->handleEvents();
    return true;
}

// False after an empty loop in a short check, or with the reason when the
// benchmark's set-up (p_ready) failed.
inline bool isWaylandBenchReady(benchmark::State& p_state, bool p_ready)
{
    if (isShortRun()) {
        for (auto _ : p_state) {
        }
        p_state.SetLabel("short check: no compositor");
        return false;
    }
    if (!p_ready) {
        p_state.SkipWithError("no Wayland display on the test compositor");
        return false;
    }
    return true;
}

}  // namespace vek_bench

#endif
