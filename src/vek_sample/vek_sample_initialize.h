// The sample module's initialiser and deinitialiser.
#ifndef VEK_SAMPLE_VEK_SAMPLE_INITIALIZE_H
#define VEK_SAMPLE_VEK_SAMPLE_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the sample module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common and
// the core module (storing the core initialiser first when none is) and puts
// sampleDeinitialize at the front of the module deinitialisers. 0 (logged)
// on failure. Not called directly: the application data's module chain runs
// it once (ApplicationData::sampleInitialize).
bool_t sampleInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations stay; the application data
// releases them itself.
void sampleDeinitialize();

}  // namespace vek

#endif
