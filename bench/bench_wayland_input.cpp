// The Wayland display's input pass on the tests' compositor: handleEvents
// over 1,000 pointer motions and 200 key taps queued for a window that has
// the pointer and the keyboard focus and a "us" keymap, beside a plain
// libwayland-client and xkbcommon client of the same compositor handling
// the same events on a connection of its own. Each run queues the events
// untimed, then times the passes that handle them all.
#include "vek_bench_wayland_seat_peer.h"
#include "vek_bench_wayland_window.h"
#include "vek_system/wayland/vek_test_wayland_seat.h"

#include <benchmark/benchmark.h>

#include <wayland-server-core.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using vek_test::TestCompositor;

const uint32_t kWidth = 640;
const uint32_t kHeight = 480;
const uint32_t kMotions = 1000;
const uint32_t kTaps = 200;
const uint64_t kEvents = kMotions + 2 * kTaps;
// Far more passes than the events need: a lost event ends the run.
const uint64_t kMaxPasses = 100000;

// The Linux input codes of the letters, row after row.
const uint32_t kLetters[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                             33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};

// The compositor's objects of one client's seat.
struct SeatTarget {
    wl_resource* m_pointer = nullptr;
    wl_resource* m_keyboard = nullptr;
    wl_resource* m_surface = nullptr;
};

struct InputBench {
    // The locale the display's compose state is made from.
    std::unique_ptr<vek_test::ScopedEnvironmentVariable> m_lcAll;
    std::unique_ptr<vek_test::ScopedEnvironmentVariable> m_lcCtype;
    std::unique_ptr<vek_test::ScopedEnvironmentVariable> m_lang;
    vek_bench::WaylandWindowBench m_wayland;
    // Disconnects before the compositor goes.
    vek_bench::WaylandSeatPeer m_peer;
    SeatTarget m_displaySeat;
    SeatTarget m_peerSeat;
    bool m_ready = false;
};

// What the window's callbacks were called for.
uint64_t s_displayHandled = 0;

void countPointerMove(vek::IWindow*, uint32_t, uint32_t, uint32_t, int32_t, int32_t)
{
    ++s_displayHandled;
}

void countKey(vek::IWindow*, uint32_t, vek::SystemKeyEnum)
{
    ++s_displayHandled;
}

// The first object of the interface that p_client owns (p_owned) or that
// another client owns; null when there is none.
wl_resource* objectOf(TestCompositor& p_compositor, const char* p_interface, wl_client* p_client, bool p_owned)
{
    for (size_t index = 0;; ++index) {
        wl_resource* object = p_compositor.object(p_interface, index);
        if (object == nullptr || (wl_resource_get_client(object) == p_client) == p_owned) {
            return object;
        }
    }
}

SeatTarget seatOf(TestCompositor& p_compositor, wl_client* p_client, bool p_owned)
{
    SeatTarget seat;
    seat.m_pointer = objectOf(p_compositor, "wl_pointer", p_client, p_owned);
    seat.m_keyboard = objectOf(p_compositor, "wl_keyboard", p_client, p_owned);
    seat.m_surface = objectOf(p_compositor, "wl_surface", p_client, p_owned);
    return seat;
}

// The pointer on the seat's surface, the keymap in p_keymap (with its NUL),
// and the keyboard focus.
void focus(TestCompositor& p_compositor, const SeatTarget& p_seat, int p_keymap, uint32_t p_keymapSize)
{
    p_compositor.run([&] {
        wl_resource_post_event(p_seat.m_pointer, vek_test::kPointerEnter, 5u, p_seat.m_surface,
                               wl_fixed_from_double(10.5), wl_fixed_from_double(20.25));
        wl_resource_post_event(p_seat.m_keyboard, vek_test::kKeyboardKeymap, 1u, p_keymap, p_keymapSize);
        wl_array keys;
        wl_array_init(&keys);
        wl_resource_post_event(p_seat.m_keyboard, vek_test::kKeyboardEnter, 3u, p_seat.m_surface, &keys);
        wl_array_release(&keys);
    });
}

// Five motions, then a letter's press and release, 200 times; returns once
// they are written to the client.
void queueInput(TestCompositor& p_compositor, const SeatTarget& p_seat)
{
    p_compositor.run([&] {
        uint32_t time = 0;
        for (uint32_t tap = 0; tap < kTaps; ++tap) {
            for (uint32_t motion = 0; motion < kMotions / kTaps; ++motion, ++time) {
                wl_resource_post_event(p_seat.m_pointer, vek_test::kPointerMotion, time,
                                       wl_fixed_from_double(10.5 + time % 600),
                                       wl_fixed_from_double(20.25 + time % 400));
            }
            const uint32_t code = kLetters[tap % (sizeof(kLetters) / sizeof(kLetters[0]))];
            wl_resource_post_event(p_seat.m_keyboard, vek_test::kKeyboardKey, 8u, time, code, 1u);
            wl_resource_post_event(p_seat.m_keyboard, vek_test::kKeyboardKey, 8u, time, code, 0u);
        }
    });
    p_compositor.sync();
}

// Both clients focused on their surface with the keymap compiled.
bool focusBoth(InputBench& p_bench)
{
    TestCompositor& compositor = *p_bench.m_wayland.m_compositor;
    vek::WaylandSystemDisplay* display = p_bench.m_wayland.m_display;
    // The window's surface is the first one made.
    wl_client* displayClient = wl_resource_get_client(compositor.object("wl_surface"));
    p_bench.m_displaySeat = seatOf(compositor, displayClient, true);
    p_bench.m_peerSeat = seatOf(compositor, displayClient, false);
    const std::string text = vek_test::xkbKeymapText("us");
    const int keymap = vek_test::keymapFile(std::string(text.c_str(), text.size() + 1));
    if (text.empty() || keymap < 0 || p_bench.m_peerSeat.m_surface == nullptr ||
        p_bench.m_peerSeat.m_keyboard == nullptr) {
        std::fprintf(stderr, "No keymap or no seat objects on the test compositor\n");
        return false;
    }
    focus(compositor, p_bench.m_displaySeat, keymap, uint32_t(text.size() + 1));
    focus(compositor, p_bench.m_peerSeat, keymap, uint32_t(text.size() + 1));
    close(keymap);
    const bool answered = wl_display_roundtrip(display->m_display) >= 0 && p_bench.m_peer.roundTrip();
    if (!answered || display->m_xkbState == nullptr || p_bench.m_peer.m_xkbState == nullptr ||
        display->m_keyboardFocusWindow != p_bench.m_wayland.m_window ||
        display->m_pointerFocusWindow != p_bench.m_wayland.m_window) {
        std::fprintf(stderr, "The clients did not take the focus and the keymap\n");
        return false;
    }
    return true;
}

// The display and its window, the peer, and the focus of both, made once;
// nothing in a short check.
InputBench& bench()
{
    static InputBench s_bench;
    static bool s_done = false;
    if (s_done || vek_bench::isShortRun()) {
        return s_bench;
    }
    s_done = true;
    s_bench.m_lcAll.reset(new vek_test::ScopedEnvironmentVariable("LC_ALL", std::nullopt));
    s_bench.m_lcCtype.reset(new vek_test::ScopedEnvironmentVariable("LC_CTYPE", std::nullopt));
    s_bench.m_lang.reset(new vek_test::ScopedEnvironmentVariable("LANG", "en_US.UTF-8"));
    if (!vek_bench::startWaylandWindow(s_bench.m_wayland, kWidth, kHeight)) {
        return s_bench;
    }
    if (!s_bench.m_peer.connect()) {
        std::fprintf(stderr, "Unable to connect the plain client to the test compositor\n");
        return s_bench;
    }
    if (!focusBoth(s_bench)) {
        return s_bench;
    }
    vek::WaylandWindow* window = s_bench.m_wayland.m_window;
    window->setPointerMoveCallback(&countPointerMove);
    window->setKeyDownCallback(&countKey);
    window->setKeyUpCallback(&countKey);
    s_bench.m_ready = true;
    return s_bench;
}

void reportPerEvent(benchmark::State& p_state)
{
    p_state.counters["per_event"] = benchmark::Counter(
        double(kEvents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HandleEventsInput(benchmark::State& p_state)
{
    if (!vek_bench::isWaylandBenchReady(p_state, bench().m_ready)) {
        return;
    }
    InputBench& b = bench();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        queueInput(*b.m_wayland.m_compositor, b.m_displaySeat);
        s_displayHandled = 0;
        p_state.ResumeTiming();
        uint64_t passes = 0;
        while (s_displayHandled < kEvents && passes++ < kMaxPasses) {
            if (!b.m_wayland.m_display->handleEvents()) {
                break;
            }
        }
        if (s_displayHandled != kEvents) {
            p_state.SkipWithError("the display did not handle every event");
            break;
        }
    }
    reportPerEvent(p_state);
}
BENCHMARK(BM_HandleEventsInput);

// The same events through the plain client's listeners and the same cycle.
void BM_PlainInput(benchmark::State& p_state)
{
    if (!vek_bench::isWaylandBenchReady(p_state, bench().m_ready)) {
        return;
    }
    InputBench& b = bench();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        queueInput(*b.m_wayland.m_compositor, b.m_peerSeat);
        b.m_peer.m_handled = 0;
        p_state.ResumeTiming();
        uint64_t passes = 0;
        while (b.m_peer.m_handled < kEvents && passes++ < kMaxPasses) {
            if (!b.m_peer.pass()) {
                break;
            }
        }
        if (b.m_peer.m_handled != kEvents) {
            p_state.SkipWithError("the plain client did not handle every event");
            break;
        }
    }
    reportPerEvent(p_state);
}
BENCHMARK(BM_PlainInput);

}  // namespace
