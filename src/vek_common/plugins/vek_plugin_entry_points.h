// The entry points a plugin library exports (with C linkage) and the types
// the framework calls them with. Texts are NUL-terminated UTF-8 that stays
// the library's; NULL stands for an empty text.
#ifndef VEK_COMMON_PLUGINS_VEK_PLUGIN_ENTRY_POINTS_H
#define VEK_COMMON_PLUGINS_VEK_PLUGIN_ENTRY_POINTS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class ApplicationData;

// vek_plugin_getName, vek_plugin_getLongName, vek_plugin_getDescription,
// vek_plugin_getNamespace; vek_plugin_getGUID (the GUID's text form);
// vek_plugin_getDependenciesComponentModules (module names joined by ",");
// vek_plugin_getDependenciesPluginModules (GUID texts joined by ",").
typedef const char* (*PluginTextEntry)();
// vek_plugin_getVersion: handed back unchanged.
typedef uint64_t (*PluginVersionEntry)();
// vek_plugin_initialize: false when the plugin failed.
typedef bool_t (*PluginInitializeEntry)(ApplicationData* p_data);
// vek_plugin_deinitialize.
typedef void (*PluginDeinitializeEntry)();
// vek_plugin_isExtensionSupported: an extension name and a value (0 from
// the framework).
typedef bool_t (*PluginExtensionEntry)(const char* p_extension, uint32_t p_value);
// vek_plugin_getProcAddress: one of the plugin's procedures by name, or NULL.
typedef void* (*PluginProcAddressEntry)(const char* p_name);
// "enumPublicObjects", asked of vek_plugin_getProcAddress when the plugin
// supports the extension "enum_public_objects". Argument and result pass
// through unchanged.
typedef void* (*PluginEnumPublicObjectsProc)(void* p_argument);

}  // namespace vek

#endif
