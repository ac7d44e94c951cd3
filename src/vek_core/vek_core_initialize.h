// The core module's initialiser and deinitialiser.
#ifndef VEK_CORE_VEK_CORE_INITIALIZE_H
#define VEK_CORE_VEK_CORE_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;
typedef bool_t (*ModuleInitializeFunction)(ApplicationData* p_appData);

// Makes the core module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common
// module (storing its initialiser first when none is), registers the core classes, binds the extensions "raw", "vbf",
// "xml" and "json" to the serializers of the same names, puts
// coreDeinitialize at the front of the module deinitialisers and fills the
// core factory table. 0 (logged) on failure; a missing factory table ends the
// process. Not called directly: the application data's module chain runs it
// once (ApplicationData::coreInitialize).
bool_t coreInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations and the table stay; the
// application data releases them itself.
void coreDeinitialize();

}  // namespace vek

// vek_startComponentModule, then the core step (storing coreInitialize first
// when none is stored), for the modules that stand on the core module; the
// refusals are logged as vek_startComponentModule's.
bool_t vek_startComponentModuleOnCore(vek::ApplicationData* p_appData, const char* p_module, const char* p_signature,
                                      const char* p_moduleText = nullptr);

// The chain step p_step of a dependency named p_dependency, with
// p_initialize stored in p_slot first when none is; a failure is logged at
// WARN on p_module with the initialiser's signature p_signature.
bool_t vek_initializeModuleDependency(vek::ApplicationData* p_appData, vek::ModuleInitializeFunction& p_slot,
                                      vek::ModuleInitializeFunction p_initialize,
                                      bool_t (vek::ApplicationData::*p_step)(), const char* p_dependency,
                                      const char* p_module, const char* p_signature);

#endif
