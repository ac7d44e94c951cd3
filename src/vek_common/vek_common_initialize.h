// The common module's initialiser and deinitialiser.
#ifndef VEK_COMMON_VEK_COMMON_INITIALIZE_H
#define VEK_COMMON_VEK_COMMON_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes p_appData the process's application data, records the calling thread
// as the main thread, registers the eighteen path-command classes by type
// name, registers the "lz4" and "zip" compression callbacks,
// ignores SIGPIPE and pushes commonDeinitialize at the front of the
// deinitialiser list. False, with a warning, for a null pointer. Reached
// through ApplicationData::commonInitialize, which stores it in
// m_commonInitialize when no other initialiser is stored and runs it once.
bool_t commonInitialize(ApplicationData* p_appData);

// Leaves every registration in place: the application data releases them.
void commonDeinitialize();

}  // namespace vek

// The first steps of a component module's initialiser, each refusal logged at
// WARN on p_module with the initialiser's own signature p_signature: refuses
// a null p_appData and a framework version whose major or minor part differs
// from this build's, makes p_appData the process-wide application data and
// starts the common module. 0 on a refusal. The messages name the module as p_moduleText when given
// (a module may log under another name than the one its messages show).
bool_t vek_startComponentModule(vek::ApplicationData* p_appData, const char* p_module, const char* p_signature,
                                const char* p_moduleText = nullptr);

#endif
