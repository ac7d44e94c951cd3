#include "vek_system/pulseaudio/vek_pulse_monitor_source.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/threads/vek_threading.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include <cstring>

namespace {

// The search's results; the finished flag is read and written under the
// mutex.
struct MonitorSourceSearch {
    vek::Mutex m_mutex;
    bool_t m_finished = 0;
    vek::String m_name;
    uint32_t m_rate = 0;
};

MonitorSourceSearch& monitorSourceSearch()
{
    static MonitorSourceSearch s_search;
    return s_search;
}

void finishMonitorSourceSearch()
{
    MonitorSourceSearch& search = monitorSourceSearch();
    search.m_mutex.lock();
    search.m_finished = 1;
    search.m_mutex.unlock();
}

bool_t isMonitorSourceSearchFinished()
{
    MonitorSourceSearch& search = monitorSourceSearch();
    search.m_mutex.lock();
    const bool_t finished = search.m_finished;
    search.m_mutex.unlock();
    return finished;
}

void onMonitorSourceInfo(pa_context*, const pa_source_info* p_info, int p_eol, void*)
{
    if (p_eol > 0) {
        finishMonitorSourceSearch();
        return;
    }
    if (p_info == nullptr || p_info->name == nullptr || !vek::vek_isMonitorSourceName(p_info->name)) {
        return;
    }
    MonitorSourceSearch& search = monitorSourceSearch();
    search.m_name = vek::String(p_info->name);
    search.m_rate = p_info->sample_spec.rate;
    finishMonitorSourceSearch();
}

void onMonitorSourceContextState(pa_context* p_context, void*)
{
    const pa_context_state_t state = pa_context_get_state(p_context);
    if (state == PA_CONTEXT_READY) {
        pa_operation* operation = pa_context_get_source_info_list(p_context, &onMonitorSourceInfo, nullptr);
        if (operation != nullptr) {
            pa_operation_unref(operation);
        } else {
            finishMonitorSourceSearch();
        }
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        finishMonitorSourceSearch();
    }
}

}  // namespace

// The state callback is set before the connection, so that a context that
// fails while connecting still finishes the search; a connection refused at
// once, or a main-loop error, ends it too.
vek::String getMonitorSource()
{
    MonitorSourceSearch& search = monitorSourceSearch();
    search.m_mutex.lock();
    search.m_finished = 0;
    search.m_mutex.unlock();
    search.m_name = vek::String();
    search.m_rate = 0;

    pa_mainloop* mainLoop = pa_mainloop_new();
    pa_context* context = mainLoop != nullptr ? pa_context_new(pa_mainloop_get_api(mainLoop), "MonitorSourceFinder")
                                              : nullptr;
    if (context == nullptr) {
        VEK_LOG_WARN("Unable to create PulseAudio context");
        if (mainLoop != nullptr) {
            pa_mainloop_free(mainLoop);
        }
        return vek::String();
    }
    pa_context_set_state_callback(context, &onMonitorSourceContextState, nullptr);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        while (!isMonitorSourceSearchFinished()) {
            if (pa_mainloop_iterate(mainLoop, 1, nullptr) < 0) {
                break;
            }
        }
    }
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(mainLoop);
    return vek::String(search.m_name);
}

namespace vek {

uint32_t vek_getMonitorSourceRate()
{
    return monitorSourceSearch().m_rate;
}

bool_t vek_isMonitorSourceName(const char* p_name)
{
    const char* dot = std::strrchr(p_name, '.');
    return dot != nullptr && std::strcmp(dot + 1, "monitor") == 0 ? 1 : 0;
}

}  // namespace vek
