// The process-wide application data of a benchmark that creates picture
// objects: the picture module started after the core.
#ifndef VEK_BENCH_PICTURE_SETUP_H
#define VEK_BENCH_PICTURE_SETUP_H

#include <cstdio>
#include <cstdlib>

#include "vek_bench_core_setup.h"
#include "vek_picture/vek_picture_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpPicture()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    setUpCore();
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_pictureInitialize = &vek::pictureInitialize;
    if (data->pictureInitialize() != 1) {
        std::fprintf(stderr, "picture initialisation failed\n");
        std::exit(1);
    }
}

}  // namespace vek_bench

#endif
