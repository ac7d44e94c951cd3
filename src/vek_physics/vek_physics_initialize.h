// The physics module's initialiser and deinitialiser.
#ifndef VEK_PHYSICS_VEK_PHYSICS_INITIALIZE_H
#define VEK_PHYSICS_VEK_PHYSICS_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the physics module usable for p_appData: checks that the
// application and the module share the framework's major and minor version,
// makes p_appData the process-wide application data, initialises the
// common, core, project and geometry modules (storing each one's
// initialiser first when none is), registers the module's classes by name
// and by (class GUID, type name) and puts physicsDeinitialize at the front
// of the module deinitialisers. 0 (logged) on failure. Not called directly:
// the application data's module chain runs it once
// (ApplicationData::physicsInitialize).
bool_t physicsInitialize(ApplicationData* p_appData);

// The module holds no state: the application data releases what it
// registered.
void physicsDeinitialize();

}  // namespace vek

#endif
