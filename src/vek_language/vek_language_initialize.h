// The language module's initialiser and deinitialiser.
#ifndef VEK_LANGUAGE_VEK_LANGUAGE_INITIALIZE_H
#define VEK_LANGUAGE_VEK_LANGUAGE_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the language module usable for p_appData: checks that the
// application and the module share the framework's major and minor version,
// makes p_appData the process-wide application data, initialises the common
// and core modules (storing the core initialiser first when none is),
// registers the allocators of the language classes by name and by (class
// GUID, "") and puts languageDeinitialize at the front of the module
// deinitialisers. 0 (logged) on failure, with nothing registered. Not called
// directly: a dependent module stores it as the language initialiser and
// runs the application data's language step.
bool_t languageInitialize(ApplicationData* p_appData);

// The registrations stay; the application data releases them itself.
void languageDeinitialize();

}  // namespace vek

#endif
