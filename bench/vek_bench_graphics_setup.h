// The process-wide application data of a benchmark that draws through the
// graphics module: the graphics module started after the core.
#ifndef VEK_BENCH_GRAPHICS_SETUP_H
#define VEK_BENCH_GRAPHICS_SETUP_H

#include "vek_bench_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpGraphics()
{
    static bool s_done = false;
    startModuleAfterCore(s_done, &vek::ApplicationData::m_graphicsInitialize, &vek::graphicsInitialize,
                         &vek::ApplicationData::graphicsInitialize, "graphics");
}

}  // namespace vek_bench

#endif
