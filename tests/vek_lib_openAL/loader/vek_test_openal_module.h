// Starts the OpenAL module for a test on the system's OpenAL Soft (the
// "libopenal.so" link beside the test program) under its null driver.
#ifndef VEK_TEST_OPENAL_MODULE_H
#define VEK_TEST_OPENAL_MODULE_H

#include <stdlib.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_test_built_files.h"

namespace vek_test {

// The module start's result (1 on success).
inline bool_t startOpenALOnNullDriver(CoreSetup& p_setup)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    p_setup->m_librariesDirectory = vek::String((getProgramDirectory() + "/").c_str());
    p_setup->m_libOpenALInitialize = &vek::libOpenALInitialize;
    return p_setup->libOpenALInitialize();
}

}  // namespace vek_test

#endif
