// The geometry module's initialiser and deinitialiser.
#ifndef VEK_GEOMETRY_VEK_GEOMETRY_INITIALIZE_H
#define VEK_GEOMETRY_VEK_GEOMETRY_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the geometry module usable for p_appData: checks that the
// application and the module share the framework's major and minor version,
// makes p_appData the process-wide application data, initialises the common
// and core modules (storing the core initialiser first when none is),
// registers the module's classes by name and by (class GUID, type name)
// (the collision detector for float, then for double) and
// puts geometryDeinitialize at the front of the module deinitialisers.
// 0 (logged) on failure. Not called directly: the application data's module
// chain runs it once (ApplicationData::geometryInitialize).
bool_t geometryInitialize(ApplicationData* p_appData);

// The module holds no state: the application data releases what it
// registered.
void geometryDeinitialize();

}  // namespace vek

#endif
