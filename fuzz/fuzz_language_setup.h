// The language module started on a quiet core, for the language parser
// targets.
#ifndef VEK_FUZZ_LANGUAGE_SETUP_H
#define VEK_FUZZ_LANGUAGE_SETUP_H

#include "fuzz_basics.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_language/vek_language_initialize.h"

namespace vek_fuzz {

struct QuietLanguage : QuietCore {
    QuietLanguage()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_languageInitialize = &vek::languageInitialize;
        check(data->languageInitialize() == 1);
    }
};

}  // namespace vek_fuzz

#endif
