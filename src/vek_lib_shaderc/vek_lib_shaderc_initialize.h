// The shader compiler module's initialiser and deinitialiser.
#ifndef VEK_LIB_SHADERC_VEK_LIB_SHADERC_INITIALIZE_H
#define VEK_LIB_SHADERC_VEK_LIB_SHADERC_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the module usable for p_appData: checks that the application and the
// module share the framework's major and minor version, makes p_appData the
// process-wide application data, initialises the common, core and language
// modules (storing the core and language initialisers first when none is
// stored), registers "ShadercCompiler" and puts shadercDeinitialize at the
// front of the module deinitialisers. 0 (logged) on failure. Run once
// through the application data's module chain
// (ApplicationData::libShadercInitialize).
bool_t libShadercInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registration stays; the application data
// releases it itself.
void shadercDeinitialize();

}  // namespace vek

#endif
