// The engine module's initialiser and deinitialiser.
#ifndef VEK_ENGINE_VEK_ENGINE_INITIALIZE_H
#define VEK_ENGINE_VEK_ENGINE_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the engine module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common,
// core, project and graphics modules (storing each one's initialiser first
// when none is), registers the resources handler and the 3D geometry engine
// by name and by (class GUID, "") and puts engineDeinitialize at the front
// of the module deinitialisers. 0 (logged) on failure. Not called directly:
// the application data's module chain runs it once
// (ApplicationData::engineInitialize).
bool_t engineInitialize(ApplicationData* p_appData);

// The module holds no state: the application data releases what it
// registered.
void engineDeinitialize();

}  // namespace vek

#endif
