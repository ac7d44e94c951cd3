// The process-wide application data of a benchmark that runs the engines:
// the engine module started after the core.
#ifndef VEK_BENCH_ENGINE_SETUP_H
#define VEK_BENCH_ENGINE_SETUP_H

#include "vek_bench_core_setup.h"
#include "vek_engine/vek_engine_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpEngine()
{
    static bool s_done = false;
    startModuleAfterCore(s_done, &vek::ApplicationData::m_engineInitialize, &vek::engineInitialize,
                         &vek::ApplicationData::engineInitialize, "engine");
}

}  // namespace vek_bench

#endif
