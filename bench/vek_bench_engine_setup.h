// The process-wide application data of a benchmark that runs the engines:
// the engine module started after the core.
#ifndef VEK_BENCH_ENGINE_SETUP_H
#define VEK_BENCH_ENGINE_SETUP_H

#include <cstdio>
#include <cstdlib>

#include "vek_bench_core_setup.h"
#include "vek_engine/vek_engine_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpEngine()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    setUpCore();
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_engineInitialize = &vek::engineInitialize;
    if (data->engineInitialize() != 1) {
        std::fprintf(stderr, "engine initialisation failed\n");
        std::exit(1);
    }
}

}  // namespace vek_bench

#endif
