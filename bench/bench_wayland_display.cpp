// The Wayland display on the tests' compositor, which runs in this process
// on a thread of its own: an empty handleEvents pass beside a plain
// libwayland prepare-read / poll / cancel cycle on the same connection, and
// drawImage of a 640 x 480 BGRA image into a window's buffer beside a
// memcpy of the same pixels into the buffer's mapping. A short check starts
// no compositor: each benchmark then runs its loop empty, labelled so.
#include "vek_bench_wayland_window.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"

#include <benchmark/benchmark.h>

#include <wayland-client-core.h>

#include <poll.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const uint32_t kWidth = 640;
const uint32_t kHeight = 480;

struct WaylandBench {
    // The image goes before the window.
    ~WaylandBench()
    {
        if (m_image != nullptr) {
            m_image->release();
        }
    }

    vek_bench::WaylandWindowBench m_wayland;
    vek::IImage* m_image = nullptr;
    std::vector<uint8_t> m_pixels;  // the image's rows, tightly packed
    bool m_ready = false;
};

// The display and a window of 640 x 480 with an image of its size, made
// once; nothing in a short check.
WaylandBench& bench()
{
    static WaylandBench s_bench;
    static bool s_done = false;
    if (s_done || vek_bench::isShortRun()) {
        return s_bench;
    }
    s_done = true;
    if (!vek_bench::startWaylandWindow(s_bench.m_wayland, kWidth, kHeight)) {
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
    s_bench.m_ready = true;
    return s_bench;
}

bool ready(benchmark::State& p_state)
{
    return vek_bench::isWaylandBenchReady(p_state, bench().m_ready);
}

void BM_HandleEventsEmpty(benchmark::State& p_state)
{
    if (!ready(p_state)) {
        return;
    }
    vek::WaylandSystemDisplay* display = bench().m_wayland.m_display;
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
    wl_display* display = bench().m_wayland.m_display->m_display;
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
        benchmark::DoNotOptimize(b.m_wayland.m_window->drawImage(b.m_image));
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
        std::memcpy(b.m_wayland.m_window->m_bufferData, b.m_pixels.data(), b.m_pixels.size());
        benchmark::ClobberMemory();
    }
    p_state.SetBytesProcessed(p_state.iterations() * int64_t(kWidth) * 4 * kHeight);
}
BENCHMARK(BM_MemcpyIntoMapping640x480);

}  // namespace
