// The process-wide application data of a benchmark that creates picture
// objects: the picture module started after the core.
#ifndef VEK_BENCH_PICTURE_SETUP_H
#define VEK_BENCH_PICTURE_SETUP_H

#include "vek_bench_core_setup.h"
#include "vek_picture/vek_picture_initialize.h"

namespace vek_bench {

// Once per process; a failed start ends it.
inline void setUpPicture()
{
    static bool s_done = false;
    startModuleAfterCore(s_done, &vek::ApplicationData::m_pictureInitialize, &vek::pictureInitialize,
                         &vek::ApplicationData::pictureInitialize, "picture");
}

}  // namespace vek_bench

#endif
