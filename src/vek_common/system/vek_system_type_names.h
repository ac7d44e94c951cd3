// Type names of the system module's public records and of its base classes,
// which the serializers use as structure names and the classes return as
// their class names. The classes only need to be declared here.
#ifndef VEK_COMMON_SYSTEM_VEK_SYSTEM_TYPE_NAMES_H
#define VEK_COMMON_SYSTEM_VEK_SYSTEM_TYPE_NAMES_H

#include "vek_common/text/vek_string.h"

namespace vek {
class MonitorAdapter;
class MonitorDevice;
class MonitorMode;
class MonitorDisplay;
class DisplayLayout;
class ClipboardFileDescriptor;
class AudioCapture;
class ClipboardManager;
class DisplayLayoutManager;
class ScreenData;
class PointerCursorData;
class ScreenCapture;
class SystemDisplay;
class Window;
}  // namespace vek

// The argument only selects the overload; each name is built once.
const vek::String& vek_getVariableTypeName(const vek::MonitorAdapter*);
const vek::String& vek_getVariableTypeName(const vek::MonitorDevice*);
const vek::String& vek_getVariableTypeName(const vek::MonitorMode*);
const vek::String& vek_getVariableTypeName(const vek::MonitorDisplay*);
const vek::String& vek_getVariableTypeName(const vek::DisplayLayout*);
const vek::String& vek_getVariableTypeName(const vek::ClipboardFileDescriptor*);
const vek::String& vek_getVariableTypeName(const vek::AudioCapture*);
const vek::String& vek_getVariableTypeName(const vek::ClipboardManager*);
const vek::String& vek_getVariableTypeName(const vek::DisplayLayoutManager*);
const vek::String& vek_getVariableTypeName(const vek::ScreenData*);
const vek::String& vek_getVariableTypeName(const vek::PointerCursorData*);
const vek::String& vek_getVariableTypeName(const vek::ScreenCapture*);
const vek::String& vek_getVariableTypeName(const vek::SystemDisplay*);
const vek::String& vek_getVariableTypeName(const vek::Window*);

#endif
