// The OpenAL module's initialiser and deinitialiser.
#ifndef VEK_LIB_OPENAL_VEK_LIB_OPENAL_INITIALIZE_H
#define VEK_LIB_OPENAL_VEK_LIB_OPENAL_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the OpenAL module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common, core,
// sample and audio modules (storing their initialisers first when none is
// stored), opens "libopenal.so" in the application's libraries directory,
// resolves its entry points and puts openALDeinitialize at the front of the
// module deinitialisers. 0 (logged) on failure, leaving the library closed
// unless it was open before. Run once through the application data's module
// chain (ApplicationData::libOpenALInitialize).
bool_t libOpenALInitialize(ApplicationData* p_appData);

// The module's deinitialiser: deinitializes the OpenAL devices still
// initialized (a warning each), then closes the library; without
// process-wide application data it warns and leaves the library open.
void openALDeinitialize();

}  // namespace vek

#endif
