// The X11 display next to plain Xlib on the benchmarks' X server
// (VEK_BENCH_X_DISPLAY, else DISPLAY): handleEvents with nothing queued and with 1,000 pointer
// motions for one window, against an XPending/XNextEvent drain of the same
// events; isKeyDown against XQueryKeymap.
#include "vek_bench_picture_setup.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_system/vek_system_initialize.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Times the event loop and key query of the vek X11 display beside the same work in plain Xlib.
// bench opens the connections and windows once and all benchmarks share them; each checks m_ready
// first and is skipped if the set-up failed. For the motion benchmarks a third connection sends
// the events while the clock is stopped, so the timed part is only the draining. kMotions is both
// the number queued per iteration and the factor that turns iterations into events per second.
const int kMotions = 1000;

// The connections and windows that the benchmarks share. m_ready is set as the last step of bench,
// so when it is true all the other members are usable.
struct X11Bench {
    Display* m_peer = nullptr;       // sends the events
    Display* m_plain = nullptr;      // the plain Xlib receiver
    ::Window m_plainWindow = 0;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    bool m_ready = false;
};

X11Bench& bench()
{
    static X11Bench s_bench;
    // Marks the attempt, not its success: after a failure the later calls return the same unready
    // object at once instead of trying again and repeating the message.
    static bool s_done = false;
    if (s_done) {
        return s_bench;
    }
    s_done = true;
    const char* name = std::getenv("VEK_BENCH_X_DISPLAY");
    // A variable that is set but empty counts as not set, so the fallback to DISPLAY still
    // applies.
    if (name == nullptr || name[0] == '\0') {
        name = std::getenv("DISPLAY");
    }
    if (name == nullptr || name[0] == '\0') {
        std::fprintf(stderr, "No X display: set VEK_BENCH_X_DISPLAY; the X11 benchmarks are skipped\n");
        return s_bench;
    }
    vek_bench::setUpPicture();
    vek::ApplicationData* data = vek_getApplicationData();
    // The entry function has to be in place before systemInitialize is called on the application
    // data in the next step.
    data->m_systemInitialize = &vek::systemInitialize;
    if (!data->systemInitialize()) {
        std::fprintf(stderr, "System module initialisation failed\n");
        return s_bench;
    }
    s_bench.m_peer = XOpenDisplay(name);
    s_bench.m_plain = XOpenDisplay(name);
    s_bench.m_display = dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
    // The null tests come first, so start is called only on a display that was really created.
    // dynamic_cast gives null for a null object as well as for one of another type.
    if (s_bench.m_peer == nullptr || s_bench.m_plain == nullptr || s_bench.m_display == nullptr ||
        !s_bench.m_display->start(vek::String(name), 0)) {
        std::fprintf(stderr, "Unable to open X display %s; the X11 benchmarks are skipped\n", name);
        return s_bench;
    }
    s_bench.m_window = s_bench.m_display->createWindow();
    s_bench.m_window->setRect(vek::Rect<double>(0, 0, 64, 64), 0);
    if (!s_bench.m_window->start()) {
        std::fprintf(stderr, "Unable to start a window; the X11 benchmarks are skipped\n");
        return s_bench;
    }
    s_bench.m_plainWindow = XCreateSimpleWindow(s_bench.m_plain, DefaultRootWindow(s_bench.m_plain), 0, 0, 64, 64,
                                                0, 0, 0);
    // XSendEvent with a mask delivers to clients that have selected that event on the window.
    // Without this selection the plain receiver would get none of the motions. The window need not
    // be mapped for that.
    XSelectInput(s_bench.m_plain, s_bench.m_plainWindow, PointerMotionMask);
    // The motions come over another connection, and the server keeps no order between connections.
    // Waiting here makes sure the window and its selection exist before anything is sent to it.
    XSync(s_bench.m_plain, False);
    // Takes events that starting the window may have queued, so they do not fall into the first
    // measurement.
    s_bench.m_display->handleEvents();
    s_bench.m_ready = true;
    return s_bench;
}

// Queues kMotions synthetic motions for p_window on its receiving connection.
void sendMotions(Display* p_peer, ::Window p_window, Display* p_receiver)
{
    XEvent event = {};
    event.xmotion.type = MotionNotify;
    event.xmotion.window = p_window;
    event.xmotion.x = 5;
    event.xmotion.y = 6;
    for (int i = 0; i < kMotions; ++i) {
        XSendEvent(p_peer, p_window, False, PointerMotionMask, &event);
    }
    // The order of the two calls matters. The first returns when the server has handled all the
    // sends; the second makes a round trip on the receiving connection, and the events, being
    // ahead of its reply, are read into Xlib's queue on the way. False keeps them there instead of
    // discarding them.
    XSync(p_peer, False);
    XSync(p_receiver, False);
}

uint64_t g_moves = 0;

void onMove(vek::IWindow*, uint32_t, uint32_t, uint32_t, int32_t, int32_t)
{
    ++g_moves;
}

void BM_HandleEventsEmpty(benchmark::State& p_state)
{
    X11Bench& x = bench();
    if (!x.m_ready) {
        p_state.SkipWithError("no X display");
        return;
    }
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(x.m_display->handleEvents());
    }
}
BENCHMARK(BM_HandleEventsEmpty);

void BM_XlibDrainEmpty(benchmark::State& p_state)
{
    X11Bench& x = bench();
    if (!x.m_ready) {
        p_state.SkipWithError("no X display");
        return;
    }
    for (auto _ : p_state) {
        XEvent event;
        // XPending flushes the output and looks for new input when its queue is empty, so this
        // check is the whole cost when nothing has arrived.
        while (XPending(x.m_plain) > 0) {
            XNextEvent(x.m_plain, &event);
        }
    }
}
BENCHMARK(BM_XlibDrainEmpty);

void BM_HandleEvents1000Motions(benchmark::State& p_state)
{
    X11Bench& x = bench();
    if (!x.m_ready) {
        p_state.SkipWithError("no X display");
        return;
    }
    x.m_window->setPointerMoveCallback(&onMove);
    // The display's own connection, needed so that sendMotions fills the queue that handleEvents
    // is about to empty.
    Display* receiver = reinterpret_cast<Display*>(x.m_display->getOSDisplay());
    const ::Window window = static_cast<::Window>(x.m_window->getOSWindow());
    for (auto _ : p_state) {
        p_state.PauseTiming();
        sendMotions(x.m_peer, window, receiver);
        p_state.ResumeTiming();
        x.m_display->handleEvents();
    }
    p_state.SetItemsProcessed(p_state.iterations() * kMotions);
}
BENCHMARK(BM_HandleEvents1000Motions);

void BM_XlibDrain1000Motions(benchmark::State& p_state)
{
    X11Bench& x = bench();
    if (!x.m_ready) {
        p_state.SkipWithError("no X display");
        return;
    }
    for (auto _ : p_state) {
        p_state.PauseTiming();
        sendMotions(x.m_peer, x.m_plainWindow, x.m_plain);
        p_state.ResumeTiming();
        // The drain ends when XPending reports nothing more. As sendMotions has already brought
        // the events into the queue, no time goes into waiting for them.
        XEvent event;
        while (XPending(x.m_plain) > 0) {
            XNextEvent(x.m_plain, &event);
            benchmark::DoNotOptimize(event.xmotion.x);
        }
    }
    p_state.SetItemsProcessed(p_state.iterations() * kMotions);
}
BENCHMARK(BM_XlibDrain1000Motions);

void BM_IsKeyDown(benchmark::State& p_state)
{
    X11Bench& x = bench();
    if (!x.m_ready) {
        p_state.SkipWithError("no X display");
        return;
    }
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(x.m_display->isKeyDown(vek::VEK_SYSTEM_KEY_A));
    }
}
BENCHMARK(BM_IsKeyDown);

void BM_XQueryKeymap(benchmark::State& p_state)
{
    X11Bench& x = bench();
    if (!x.m_ready) {
        p_state.SkipWithError("no X display");
        return;
    }
    for (auto _ : p_state) {
        char keys[32];
        // Asks the server and waits for the reply. The 32 bytes hold one bit for each of 256 key
        // codes; byte 4, for codes 32 to 39, is read only to keep the result in use.
        XQueryKeymap(x.m_plain, keys);
        benchmark::DoNotOptimize(keys[4]);
    }
}
BENCHMARK(BM_XQueryKeymap);

}  // namespace
