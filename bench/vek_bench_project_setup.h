// The process-wide application data of a benchmark that creates project
// objects (scenes, elements, aspects): the core and the project module
// started, only errors logged.
#ifndef VEK_BENCH_PROJECT_SETUP_H
#define VEK_BENCH_PROJECT_SETUP_H

#include "vek_bench_core_setup.h"
#include "vek_project/vek_project_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpProject()
{
    static bool s_done = false;
    startModuleAfterCore(s_done, &vek::ApplicationData::m_projectInitialize, &vek::projectInitialize,
                         &vek::ApplicationData::projectInitialize, "project");
}

}  // namespace vek_bench

#endif
