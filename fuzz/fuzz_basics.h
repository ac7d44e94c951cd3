// What every fuzz target shares: a broken expectation aborts (libFuzzer
// reports it), and logging quiet enough to keep the runs fast.
#ifndef VEK_FUZZ_BASICS_H
#define VEK_FUZZ_BASICS_H

#include <cstdlib>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_initialize.h"

namespace vek_fuzz {

inline void check(bool p_condition)
{
    if (!p_condition) {
        std::abort();
    }
}

// Quiet logging: only errors pass the level filter.
struct QuietLog {
    QuietLog()
    {
        vek::ApplicationData* data = new vek::ApplicationData(1, 0);
        data->setLogDirectory(vek::String("/dev/null/"));
        vek_setApplicationData(data);
        vek_setLogLevel(vek::LOG_LEVEL_ERROR);
    }
};

// Quiet logging and the core module initialised.
struct QuietCore : QuietLog {
    QuietCore()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_commonInitialize = &vek::commonInitialize;
        data->m_coreInitialize = &vek::coreInitialize;
        check(data->coreInitialize() == 1);
    }
};

}  // namespace vek_fuzz

#endif
