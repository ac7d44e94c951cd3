// The picture module's initialiser and deinitialiser.
#ifndef VEK_PICTURE_VEK_PICTURE_INITIALIZE_H
#define VEK_PICTURE_VEK_PICTURE_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the picture module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common and
// the core module (storing the core initialiser first when none is),
// registers the module's classes, binds the extensions "rmg" and "vmg" to
// the serializers "raw" and "vbf" and puts pictureDeinitialize at the front
// of the module deinitialisers. 0 (logged) on failure; a missing picture
// function table ends the process. Not called directly: the application
// data's module chain runs it once (ApplicationData::pictureInitialize).
bool_t pictureInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations stay; the application data
// releases them itself.
void pictureDeinitialize();

}  // namespace vek

#endif
