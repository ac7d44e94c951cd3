// The process-wide application data of a benchmark that creates project
// objects (scenes, elements, aspects): the core and the project module
// started, only errors logged.
#ifndef VEK_BENCH_PROJECT_SETUP_H
#define VEK_BENCH_PROJECT_SETUP_H

#include <cstdio>
#include <cstdlib>

#include "vek_bench_core_setup.h"
#include "vek_project/vek_project_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpProject()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    setUpCore();
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_projectInitialize = &vek::projectInitialize;
    if (data->projectInitialize() != 1) {
        std::fprintf(stderr, "project initialisation failed\n");
        std::exit(1);
    }
}

}  // namespace vek_bench

#endif
