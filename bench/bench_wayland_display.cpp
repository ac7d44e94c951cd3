// The Wayland display on the tests' compositor, which runs in this process
// on a thread of its own: an empty handleEvents pass beside a plain
// libwayland prepare-read / poll / cancel cycle on the same connection, and
// drawImage of a 640 x 480 BGRA image into a window's buffer beside a
// memcpy of the same pixels into the buffer's mapping. A short check starts
// no compositor: each benchmark then runs its loop empty, labelled so.
#include "vek_bench_picture_setup.h"
#include "vek_bench_short_run.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

#include <benchmark/benchmark.h>

#include <wayland-client-core.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

const uint32_t kWidth = 640;
const uint32_t kHeight = 480;

struct WaylandBench {
    // The window and the display go before the compositor.
    ~WaylandBench()
    {
        if (m_image != nullptr) {
            m_image->release();
        }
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
    vek::IImage* m_image = nullptr;
    std::vector<uint8_t> m_pixels;  // the image's rows, tightly packed
    bool m_ready = false;
};

// A display without the X11 fallback (its pass would run too) and a started
// window of 640 x 480 on a compositor made once; nothing in a short check.
WaylandBench& bench()
{
    static WaylandBench s_bench;
    static bool s_done = false;
    if (s_done || vek_bench::isShortRun()) {
        return s_bench;
    }
    s_done = true;
    vek_bench::setUpPicture();
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_systemInitialize = &vek::systemInitialize;
    if (!data->systemInitialize()) {
        std::fprintf(stderr, "System module initialisation failed\n");
        return s_bench;
    }
    // The module does not register the Wayland display yet.
    if (data->m_objectAllocatorsByName.find(vek::String("WaylandSystemDisplay")) ==
        data->m_objectAllocatorsByName.end()) {
        vek_addObjectAllocator<vek::WaylandSystemDisplay>();
    }
    s_bench.m_noX11.reset(new vek_test::ScopedEnvironmentVariable("DISPLAY", std::nullopt));
    s_bench.m_compositor.reset(
        new vek_test::TestCompositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}}));
    s_bench.m_display =
        dynamic_cast<vek::WaylandSystemDisplay*>(vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
    if (s_bench.m_display == nullptr || !s_bench.m_display->start(vek::String(), 0)) {
        std::fprintf(stderr, "Unable to start the Wayland display on the test compositor\n");
        return s_bench;
    }
    s_bench.m_window = dynamic_cast<vek::WaylandWindow*>(s_bench.m_display->createWindow());
    vek_test::configureOnFirstCommit(*s_bench.m_compositor, kWidth, kHeight);
    if (s_bench.m_window == nullptr || !s_bench.m_window->start()) {
        std::fprintf(stderr, "Unable to start a Wayland window on the test compositor\n");
        return s_bench;
    }
    s_bench.m_compositor->setRequestHook({});
    if (s_bench.m_window->m_bufferWidth != int32_t(kWidth) || s_bench.m_window->m_bufferHeight != int32_t(kHeight)) {
        std::fprintf(stderr, "The window's buffer is %dx%d\n", s_bench.m_window->m_bufferWidth,
                     s_bench.m_window->m_bufferHeight);
        return s_bench;
    }
    s_bench.m_image = vek_createObject<vek::IImage>();
    s_bench.m_image->init(kWidth, kHeight, 0, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::VEK_COLOR_SPACE_RGB,
                          static_cast<vek::PixelFormatEnum>(0), 0);
    uint8_t* rows = static_cast<uint8_t*>(const_cast<void*>(s_bench.m_image->getData()));
    s_bench.m_pixels.resize(size_t(kWidth) * 4 * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y) {
        uint8_t* row = rows + size_t(y) * s_bench.m_image->getPitch();
        for (uint32_t x = 0; x < kWidth * 4; ++x) {
            row[x] = static_cast<uint8_t>(x * 7 + y * 3);
        }
        std::memcpy(s_bench.m_pixels.data() + size_t(y) * kWidth * 4, row, size_t(kWidth) * 4);
    }
    s_bench.m_display->handleEvents();
    s_bench.m_ready = true;
    return s_bench;
}

// False after an empty loop in a short check, or with the reason when the
// compositor, display or window could not be had.
bool ready(benchmark::State& p_state)
{
    if (vek_bench::isShortRun()) {
        for (auto _ : p_state) {
        }
        p_state.SetLabel("short check: no compositor");
        return false;
    }
    if (!bench().m_ready) {
        p_state.SkipWithError("no Wayland display on the test compositor");
        return false;
    }
    return true;
}

void BM_HandleEventsEmpty(benchmark::State& p_state)
{
    if (!ready(p_state)) {
        return;
    }
    vek::WaylandSystemDisplay* display = bench().m_display;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(display->handleEvents());
    }
}
BENCHMARK(BM_HandleEventsEmpty);

// The cycle handleEvents makes of the connection, with libwayland called
// directly.
void BM_PlainPrepareReadPollCancel(benchmark::State& p_state)
{
    if (!ready(p_state)) {
        return;
    }
    wl_display* display = bench().m_display->m_display;
    for (auto _ : p_state) {
        while (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
        }
        wl_display_flush(display);
        pollfd entry = {wl_display_get_fd(display), POLLIN, 0};
        if (poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) != 0) {
            wl_display_read_events(display);
            wl_display_dispatch_pending(display);
        } else {
            wl_display_cancel_read(display);
        }
    }
}
BENCHMARK(BM_PlainPrepareReadPollCancel);

void BM_DrawImage640x480(benchmark::State& p_state)
{
    if (!ready(p_state)) {
        return;
    }
    WaylandBench& b = bench();
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(b.m_window->drawImage(b.m_image));
    }
    p_state.SetBytesProcessed(p_state.iterations() * int64_t(kWidth) * 4 * kHeight);
}
BENCHMARK(BM_DrawImage640x480);

void BM_MemcpyIntoMapping640x480(benchmark::State& p_state)
{
    if (!ready(p_state)) {
        return;
    }
    WaylandBench& b = bench();
    for (auto _ : p_state) {
        std::memcpy(b.m_window->m_bufferData, b.m_pixels.data(), b.m_pixels.size());
        benchmark::ClobberMemory();
    }
    p_state.SetBytesProcessed(p_state.iterations() * int64_t(kWidth) * 4 * kHeight);
}
BENCHMARK(BM_MemcpyIntoMapping640x480);

}  // namespace
