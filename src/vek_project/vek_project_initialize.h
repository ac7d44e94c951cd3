// The project module's initialiser and deinitialiser.
#ifndef VEK_PROJECT_VEK_PROJECT_INITIALIZE_H
#define VEK_PROJECT_VEK_PROJECT_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the project module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common, core,
// geometry and language modules in this order (storing each initialiser
// first when none is stored), registers the module's classes in slot order,
// binds the twenty document extensions ("rprj" ... "j3d") to the serializers
// "raw", "vbf", "xml" and "json", puts projectDeinitialize at the front of
// the module deinitialisers and fills the project factory table under one
// hold of its write lock. 0 (logged) on failure; a missing factory table
// ends the process. Not called directly: the application data's module chain
// runs it once (ApplicationData::projectInitialize).
bool_t projectInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations and the table stay; the
// application data releases them itself.
void projectDeinitialize();

}  // namespace vek

#endif
