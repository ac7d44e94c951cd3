// Creation of objects and values from the allocator registries, and copies of
// the application directories.
//
// Every object returned is new, has reference count 0 and belongs to the
// caller. An unknown name or key gives null without a log line; without
// application data each function logs a warning and returns null or 0.
#ifndef VEK_COMMON_OBJECT_VEK_OBJECT_CREATION_H
#define VEK_COMMON_OBJECT_VEK_OBJECT_CREATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class IObject;
}

// By the class name the class reports ("Canvas{double}"); case matters.
vek::IObject* vek_createObjectFromName(const vek::String& p_className);
// By class GUID and type name (empty for plain classes, the element type such
// as "float" for template instances).
vek::IObject* vek_createObjectFromGUIDAndTypeName(const GUID_t& p_classGUID, const vek::String& p_typeName);
// A value of the type registered under that name ("Path2DCommand{float}").
void* vek_createUnknownVariableFromName(const vek::String& p_className);
// Whether some type is registered under that name for creation from it; 0
// without application data (no log line).
bool_t vek_isUnknownVariableTypeRegistered(const vek::String& p_className);

// Copies of the directories; 1, or 0 (p_directory unchanged) without
// application data. No lock: the directories are set at start-up.
bool_t vek_getExecutableDirectory(vek::String& p_directory);
bool_t vek_getApplicationDirectory(vek::String& p_directory);
bool_t vek_getLibrariesDirectory(vek::String& p_directory);
bool_t vek_getPluginsDirectory(vek::String& p_directory);
bool_t vek_getResourcesDirectory(vek::String& p_directory);
bool_t vek_getUserDataDirectory(vek::String& p_directory);

#endif
