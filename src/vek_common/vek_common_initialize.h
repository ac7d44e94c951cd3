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
// deinitialiser list. False, with a warning, for a null pointer. Stored in
// ApplicationData::m_commonInitialize (the prepare step) and reached through
// ApplicationData::commonInitialize, which runs it once.
bool_t commonInitialize(ApplicationData* p_appData);

// Leaves every registration in place: the application data releases them.
void commonDeinitialize();

}  // namespace vek

#endif
