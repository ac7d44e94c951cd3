// What every fuzz target shares: a broken expectation aborts (libFuzzer
// reports it), logging quiet enough to keep the runs fast, and the writing
// of an input to a file.
#ifndef VEK_FUZZ_BASICS_H
#define VEK_FUZZ_BASICS_H

#include <cstdio>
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

// Replaces the file at p_path with the bytes; false when it cannot.
inline bool writeFile(const char* p_path, const void* p_data, size_t p_size)
{
    FILE* file = std::fopen(p_path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = p_size == 0 || std::fwrite(p_data, 1, p_size, file) == p_size;
    return std::fclose(file) == 0 && written;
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
