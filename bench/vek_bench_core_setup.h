// The process-wide application data of a benchmark that creates core
// objects: the core module started, only errors logged (and nowhere).
#ifndef VEK_BENCH_CORE_SETUP_H
#define VEK_BENCH_CORE_SETUP_H

#include <cstdio>
#include <cstdlib>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpCore()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    vek::ApplicationData* data = new vek::ApplicationData(1, 0);
    data->setLogDirectory(vek::String("/dev/null/"));
    vek_setApplicationData(data);
    vek_setLogLevel(vek::LOG_LEVEL_ERROR);
    data->m_commonInitialize = &vek::commonInitialize;
    data->m_coreInitialize = &vek::coreInitialize;
    if (data->coreInitialize() != 1) {
        std::fprintf(stderr, "core initialisation failed\n");
        std::exit(1);
    }
}

// Starts a module after the core once per process (p_done): its
// initialiser p_initialize goes into p_field and p_start runs it; a failed
// start ends the process with "<p_module> initialisation failed".
template <class Initialize>
void startModuleAfterCore(bool& p_done, Initialize vek::ApplicationData::*p_field, Initialize p_initialize,
                          bool_t (vek::ApplicationData::*p_start)(), const char* p_module)
{
    if (p_done) {
        return;
    }
    p_done = true;
    setUpCore();
    vek::ApplicationData* data = vek_getApplicationData();
    data->*p_field = p_initialize;
    if ((data->*p_start)() != 1) {
        std::fprintf(stderr, "%s initialisation failed\n", p_module);
        std::exit(1);
    }
}

}  // namespace vek_bench

#endif
