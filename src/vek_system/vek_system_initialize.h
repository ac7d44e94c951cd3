// The system module's initialiser and deinitialiser.
#ifndef VEK_SYSTEM_VEK_SYSTEM_INITIALIZE_H
#define VEK_SYSTEM_VEK_SYSTEM_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;
class ISystemDisplay;
class String;

// Makes the system module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common, core,
// picture and sample modules (storing their initialisers first when none is),
// registers the module's classes, takes the character-type locale from the
// environment when it is "C", makes Xlib thread-safe, creates the FreeType
// library object (going on when that fails), loads the Wayland libraries
// when present, installs the X error handler that records and logs errors
// (vek_system/x11/vek_x11_error_record.h), puts systemDeinitialize at the
// front of the module deinitialisers and fills the system table. 0
// (logged) on failure; a missing system table ends the process. Not called
// directly: the application data's module chain runs it once
// (ApplicationData::systemInitialize).
bool_t systemInitialize(ApplicationData* p_appData);

// Destroys the FreeType library object and unloads the Wayland libraries
// (their handles and pointers become null); the table keeps its entries.
void systemDeinitialize();

// The system table's first entry: creates and starts the Wayland display
// (class "WaylandSystemDisplay"), else, unless p_shared is set and
// VEK_VIRTUAL_WAYLAND is "1" (then null), the X11 display (class
// "X11SystemDisplay", which must be registered: an assertion otherwise).
// Null when it does not start. The caller owns the display. Each fallback
// is logged with the name, "default" for the empty name.
ISystemDisplay* extern_startSystemDisplay(const String& p_name, bool_t p_shared);

}  // namespace vek

#endif
