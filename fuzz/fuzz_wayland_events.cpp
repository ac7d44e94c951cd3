// The Wayland display, a layout manager of it and a window on the test
// compositor, driven by the input: outputs announced and withdrawn, their
// geometry, mode, scale and done events, the optional globals offered and
// withdrawn, xdg configure events of any size with states arrays of any
// length (a trailing part shorter than one value too) and close events,
// each pass pumped through handleEvents. The compositor serves every
// input; a fresh display, layout manager and window serve each one and are
// gone when it ends, with the outputs and optional globals it offered.
//
// Byte 0: bit 0 makes the window, bits 1 to 3 offer the optional globals
// from the start. Then operations, an opcode byte each and its arguments
// (integers little-endian; a missing byte reads as 0). After each pass
// the listed monitors are those the complete outputs announced, the
// manager heard of the pass once exactly when an output changed, and the
// window's state, rectangle and buffer follow its last configure.
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_display_layout_manager.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_outputs.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;

#define VEK_FUZZ_WAYLAND_OPERATIONS(X) \
    X(AddOutput)                       \
    X(RemoveOutput)                    \
    X(OutputGeometry)                  \
    X(OutputMode)                      \
    X(OutputScale)                     \
    X(OutputDone)                      \
    X(ToggleGlobal)                    \
    X(Configure)                       \
    X(Close)                           \
    X(Pump)

#define VEK_FUZZ_WAYLAND_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_WAYLAND_OPERATIONS(VEK_FUZZ_WAYLAND_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_WAYLAND_OPERATION_ENUM

constexpr uint8_t kOutputLabels = 4;
// A pass at least this often: the events of one pass stay inside the client
// library's input buffer (4 KB), so that the pass reads them all.
constexpr int kOperationsPerPass = 32;
constexpr uint8_t kLongestStates = 16;
// The pool of a window buffer is an int32.
constexpr uint64_t kLargestBufferSize = 0x7FFFFFFF;

// The optional globals the input offers, withdraws and offers again.
const char* const kOptionalGlobals[] = {"zwp_relative_pointer_manager_v1", "zwp_pointer_constraints_v1",
                                        "zwp_text_input_manager_v3"};
constexpr uint8_t kOptionalGlobalCount = sizeof(kOptionalGlobals) / sizeof(kOptionalGlobals[0]);

// What the display should know of an output: its events count once the
// display bound it (in the pass after its announcement).
struct ModelOutput {
    bool m_bound = false;
    vek::WaylandMonitor m_record;
};

int g_layoutCalls = 0;
int g_closeCalls = 0;

void countLayoutCall(vek::IDisplayLayoutManager*)
{
    ++g_layoutCalls;
}

void countCloseCall(vek::IWindow*)
{
    ++g_closeCalls;
}

std::string outputGlobal(uint8_t p_label)
{
    return "wl_output#" + std::to_string(p_label);
}

// The compositor serves every input: between two inputs it offers only the
// globals the display needs and has no client.
class Session {
public:
    Session(vek_test::TestCompositor& p_compositor, uint8_t p_flags) : m_compositor(p_compositor)
    {
        for (uint8_t global = 0; global < kOptionalGlobalCount; ++global) {
            m_offered[global] = (p_flags >> (global + 1) & 1) != 0;
            if (m_offered[global]) {
                m_compositor.addGlobal({kOptionalGlobals[global]});
            }
        }
        m_display = dynamic_cast<vek::WaylandSystemDisplay*>(
            vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
        check(m_display != nullptr);
        check(m_display->start(vek::String(), 0) == 1);
        m_manager = m_display->createDisplayLayoutManager();
        check(m_manager != nullptr && m_manager->start() == 1);
        m_manager->setDisplayLayoutChangedCallback(&countLayoutCall);
        if ((p_flags & 1) != 0) {
            m_window = dynamic_cast<vek::WaylandWindow*>(m_display->createWindow());
            check(m_window != nullptr);
            m_window->setRect(vek::Rect<double>(0, 0, 64, 48), 0);
            m_window->setCloseRequestCallback(&countCloseCall);
            vek_test::configureOnFirstCommit(m_compositor);
            check(m_window->start() == 1);
            m_compositor.setRequestHook({});
            m_width = static_cast<int64_t>(m_window->m_rect.width);
            m_height = static_cast<int64_t>(m_window->m_rect.height);
        }
        pump();
    }
    // The display's connection ends; the outputs and optional globals go.
    ~Session()
    {
        if (m_window != nullptr) {
            m_window->release();
        }
        m_manager->release();
        m_display->release();
        for (const std::pair<const uint8_t, ModelOutput>& output : m_outputs) {
            m_compositor.removeGlobal(outputGlobal(output.first));
        }
        for (uint8_t global = 0; global < kOptionalGlobalCount; ++global) {
            if (m_offered[global]) {
                m_compositor.removeGlobal(kOptionalGlobals[global]);
            }
        }
        check(m_compositor.waitForClients(0));
        m_compositor.clearLog();
    }

    void run(Reader& p_reader)
    {
        int sincePass = 0;
        while (!p_reader.atEnd()) {
            const uint8_t operation = p_reader.byte() % kOperationCount;
            if (operation == kPump || ++sincePass >= kOperationsPerPass) {
                pump();
                sincePass = 0;
            }
            if (operation != kPump) {
                apply(static_cast<Operation>(operation), p_reader);
            }
        }
        pump();
    }

private:
    void apply(Operation p_operation, Reader& p_reader)
    {
        switch (p_operation) {
        case kAddOutput: {
            const uint8_t label = p_reader.byte() % kOutputLabels;
            const uint32_t version = 2 + p_reader.byte() % 3;
            // A global withdrawn before the display bound it would make its
            // bind a protocol error.
            passIfUnbound(label);
            m_outputTraffic = true;
            m_outputs[label] = ModelOutput();
            m_announced.insert(label);
            m_compositor.addGlobal({outputGlobal(label).c_str(), version});
            break;
        }
        case kRemoveOutput: {
            const uint8_t label = p_reader.byte() % kOutputLabels;
            if (m_outputs.count(label) == 0) {
                break;
            }
            passIfUnbound(label);
            m_outputs.erase(label);
            m_outputTraffic = true;
            m_compositor.removeGlobal(outputGlobal(label));
            break;
        }
        case kOutputGeometry: {
            const uint8_t label = p_reader.byte() % kOutputLabels;
            const int32_t x = p_reader.i32();
            const int32_t y = p_reader.i32();
            const int32_t transform = p_reader.byte() % 8;
            m_compositor.sendGlobalEvent(outputGlobal(label), vek_test::kOutputGeometry, x, y, int32_t(300),
                                         int32_t(200), int32_t(0), "vek", "fuzz", transform);
            updateOutput(label, [&](vek::WaylandMonitor& p_record) {
                p_record.x = x;
                p_record.y = y;
                p_record.transform = transform;
            });
            break;
        }
        case kOutputMode: {
            const uint8_t label = p_reader.byte() % kOutputLabels;
            const uint32_t flags = p_reader.byte() % 4;
            const int32_t width = p_reader.i32();
            const int32_t height = p_reader.i32();
            const int32_t refresh = p_reader.i32();
            m_compositor.sendGlobalEvent(outputGlobal(label), vek_test::kOutputMode, flags, width, height, refresh);
            updateOutput(label, [&](vek::WaylandMonitor& p_record) {
                if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
                    p_record.width = width;
                    p_record.height = height;
                    p_record.refresh = refresh;
                }
            });
            break;
        }
        case kOutputScale: {
            const uint8_t label = p_reader.byte() % kOutputLabels;
            m_compositor.sendGlobalEvent(outputGlobal(label), vek_test::kOutputScale, p_reader.i32());
            updateOutput(label, [](vek::WaylandMonitor&) {});
            break;
        }
        case kOutputDone: {
            const uint8_t label = p_reader.byte() % kOutputLabels;
            m_compositor.sendGlobalEvent(outputGlobal(label), vek_test::kOutputDone);
            updateOutput(label, [](vek::WaylandMonitor& p_record) { p_record.done = 1; });
            break;
        }
        case kToggleGlobal: {
            const uint8_t global = p_reader.byte() % kOptionalGlobalCount;
            if (m_offered[global]) {
                if (m_pending.count(global) != 0) {
                    pump();
                }
                m_compositor.removeGlobal(kOptionalGlobals[global]);
            } else {
                m_compositor.addGlobal({kOptionalGlobals[global]});
                m_pending.insert(global);
            }
            m_offered[global] = !m_offered[global];
            break;
        }
        case kConfigure: {
            const int32_t width = p_reader.i32();
            const int32_t height = p_reader.i32();
            const std::vector<uint8_t> states = p_reader.bytes(p_reader.byte() % (kLongestStates + 1));
            const uint32_t serial = p_reader.u32();
            if (m_window == nullptr) {
                break;
            }
            vek_test::sendXdgConfigure(m_compositor, width, height, states, serial);
            m_maximized = false;
            m_fullScreen = false;
            for (size_t at = 0; at + 4 <= states.size(); at += 4) {
                uint32_t state = 0;
                std::memcpy(&state, states.data() + at, sizeof(state));
                m_maximized = m_maximized || state == XDG_TOPLEVEL_STATE_MAXIMIZED;
                m_fullScreen = m_fullScreen || state == XDG_TOPLEVEL_STATE_FULLSCREEN;
            }
            if (width >= 1 && height >= 1) {
                m_width = width;
                m_height = height;
            }
            m_serials.push_back(serial);
            break;
        }
        case kClose:
            if (m_window != nullptr) {
                m_compositor.sendEvent("xdg_toplevel", vek_test::kXdgToplevelClose);
                ++m_closes;
            }
            break;
        case kPump:
        case kOperationCount:
            break;
        }
    }

    // Events reach an output the display bound, and change its record.
    template <class F>
    void updateOutput(uint8_t p_label, F p_update)
    {
        std::map<uint8_t, ModelOutput>::iterator it = m_outputs.find(p_label);
        if (it != m_outputs.end() && it->second.m_bound) {
            p_update(it->second.m_record);
            m_outputTraffic = true;
        }
    }

    void passIfUnbound(uint8_t p_label)
    {
        if (m_announced.count(p_label) != 0) {
            pump();
        }
    }

    // What the compositor sent (written to the connection before each
    // operation returned), through one pass; then a round trip, in which the
    // compositor handles the binds of the pass (it sends nothing more), and
    // the checks.
    void pump()
    {
        g_layoutCalls = 0;
        check(m_display->handleEvents() == 1);
        check(g_layoutCalls == (m_outputTraffic ? 1 : 0));
        check(VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_display->m_display) >= 0);
        m_outputTraffic = false;
        for (uint8_t label : m_announced) {
            if (m_outputs.count(label) != 0) {
                m_outputs[label].m_bound = true;
            }
        }
        m_announced.clear();
        m_pending.clear();
        checkMonitors();
        checkWindow();
    }

    // One display per complete output, numbered from 1, each with its
    // output's numbers (its sides swapped by a quarter turn); the primary
    // one at (0, 0) when there is one.
    void checkMonitors()
    {
        vek::HashMap<vek::String, vek::MonitorDisplay> displays;
        vek::String primary("kept");
        check(m_display->getActiveMonitorDisplays(displays, primary) == 1);
        std::multiset<std::vector<int32_t>> expected;
        for (const std::pair<const uint8_t, ModelOutput>& output : m_outputs) {
            const vek::WaylandMonitor& record = output.second.m_record;
            if (record.done) {
                // A quarter turn stands the mode on its side.
                const bool turned = (record.transform & 1) != 0;
                expected.insert({record.x, record.y, turned ? record.height : record.width,
                                 turned ? record.width : record.height, record.refresh});
            }
        }
        check(displays.getSize() == expected.size());
        std::multiset<std::vector<int32_t>> listed;
        bool atOrigin = false;
        for (uint64_t number = 1; number <= displays.getSize(); ++number) {
            const vek::String name = vek::String::format("DISPLAY%u", static_cast<uint32_t>(number));
            vek::HashMap<vek::String, vek::MonitorDisplay>::iterator it = displays.find(name);
            check(it != displays.end());
            const vek::MonitorDisplay& display = it->m_second;
            check(display.m_active && !display.m_hdr && display.m_refreshRate.d == 1000);
            listed.insert({display.m_rect.x, display.m_rect.y, display.m_rect.width, display.m_rect.height,
                           display.m_refreshRate.n});
            atOrigin = atOrigin || (display.m_rect.x == 0 && display.m_rect.y == 0);
        }
        check(listed == expected);
        if (atOrigin) {
            vek::HashMap<vek::String, vek::MonitorDisplay>::iterator it = displays.find(primary);
            check(it != displays.end() && it->m_second.m_rect.x == 0 && it->m_second.m_rect.y == 0);
        } else {
            check(primary == "kept");
        }
    }

    // The last configure's states and size, a buffer of that size when it
    // fits an int32 pool, every serial acknowledged, every close heard.
    void checkWindow()
    {
        if (m_window == nullptr) {
            return;
        }
        check(m_window->isStarted());
        check(bool(m_window->m_maximized) == m_maximized && bool(m_window->m_fullScreen) == m_fullScreen);
        check(m_window->m_rect.width == m_width && m_window->m_rect.height == m_height);
        const bool fits = uint64_t(m_width) * 4 * uint64_t(m_height) <= kLargestBufferSize;
        if (fits) {
            check(m_window->m_buffer != nullptr && m_window->m_bufferData != nullptr);
            check(m_window->m_bufferWidth == m_width && m_window->m_bufferHeight == m_height);
        } else {
            check(m_window->m_buffer == nullptr && m_window->m_bufferData == nullptr);
        }
        check(g_closeCalls == m_closes);
        if (!m_serials.empty()) {
            const std::vector<std::string> log = m_compositor.log();
            size_t found = 0;
            for (const std::string& line : log) {
                if (found < m_serials.size() &&
                    line == "xdg_surface.ack_configure " + std::to_string(m_serials[found])) {
                    ++found;
                }
            }
            check(found == m_serials.size());
        }
    }

    vek_test::TestCompositor& m_compositor;
    vek::WaylandSystemDisplay* m_display = nullptr;
    vek::IDisplayLayoutManager* m_manager = nullptr;
    vek::WaylandWindow* m_window = nullptr;
    std::map<uint8_t, ModelOutput> m_outputs;
    std::set<uint8_t> m_announced;  // announced since the last pass
    std::set<uint8_t> m_pending;    // optional globals offered since the last pass
    bool m_offered[kOptionalGlobalCount] = {};
    bool m_outputTraffic = false;
    bool m_maximized = false;
    bool m_fullScreen = false;
    int64_t m_width = 0;
    int64_t m_height = 0;
    int m_closes = 0;
    std::vector<uint32_t> m_serials;  // acknowledged in order after the log's earlier lines
};

// Quiet logging, the system module, no X11 beside the display, and a
// cursor theme path without themes (the built-in cursors load at once).
struct WaylandFuzzSetup : vek_fuzz::QuietCore {
    WaylandFuzzSetup() : m_noX11("DISPLAY", std::nullopt), m_noThemes("XCURSOR_PATH", std::string("/nonexistent"))
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        check(data->systemInitialize() == 1);
        check(vek::vek_isWaylandLibraryLoaded(vek::VEK_WAYLAND_LIBRARY_CLIENT));
    }
    vek_test::ScopedEnvironmentVariable m_noX11;
    vek_test::ScopedEnvironmentVariable m_noThemes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static WaylandFuzzSetup s_setup;
    static vek_test::TestCompositor s_compositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}});
    Reader reader(p_data, p_size);
    g_closeCalls = 0;
    Session session(s_compositor, reader.byte());
    session.run(reader);
    return 0;
}
