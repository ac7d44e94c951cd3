// The graphics module's initialiser and deinitialiser.
#ifndef VEK_GRAPHICS_VEK_GRAPHICS_INITIALIZE_H
#define VEK_GRAPHICS_VEK_GRAPHICS_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the graphics module usable for p_appData: checks that the
// application and the module share the framework's major and minor version,
// makes p_appData the process-wide application data, initialises the common,
// core, picture, project and system modules in this order (storing each
// initialiser first when none is stored), registers the module's classes in
// slot order (all but DeviceLight, which only the table creates), puts
// graphicsDeinitialize at the front of the module deinitialisers and fills
// the graphics function table under one hold of its write lock. 0 (logged)
// on failure; a missing function table ends the process. Not called
// directly: the application data's module chain runs it once
// (ApplicationData::graphicsInitialize).
bool_t graphicsInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations and the table stay; the
// application data releases them itself.
void graphicsDeinitialize();

}  // namespace vek

#endif
