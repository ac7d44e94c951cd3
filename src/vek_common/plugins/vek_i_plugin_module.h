// One plugin library bound to the framework: initLibrary looks its entry
// points up, every other operation calls one of them.
#ifndef VEK_COMMON_PLUGINS_VEK_I_PLUGIN_MODULE_H
#define VEK_COMMON_PLUGINS_VEK_I_PLUGIN_MODULE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IPluginModule, in order (vek_operation_lists.h).
#define VEK_I_PLUGIN_MODULE_OPERATIONS(X)                                                                    \
    /* The entry's text (empty for NULL). */                                                                 \
    X(bool_t, getName, (String& p_name), (p_name), )                                                         \
    X(uint64_t, getVersion, (), (), )                                                                        \
    X(bool_t, getLongName, (String& p_name), (p_name), )                                                     \
    /* The entry's GUID text, read up to the first character that does not                                   \
       fit: the bytes read so far are stored, the others keep their value.                                   \
       NULL text gives the zero GUID. */                                                                     \
    X(bool_t, getGUID, (GUID_t& p_guid), (p_guid), )                                                         \
    X(bool_t, getDescription, (String& p_description), (p_description), )                                    \
    X(bool_t, getNamespace, (String& p_namespace), (p_namespace), )                                          \
    /* Appends the non-empty pieces of the entry's text between "," (one                                     \
       blank after a comma is dropped); the list is not emptied first. */                                    \
    X(bool_t, getDependenciesComponentModules, (List<String>& p_modules), (p_modules), )                     \
    /* The same pieces, each read as getGUID reads (from the zero GUID). */                                  \
    X(bool_t, getDependenciesPluginModules, (List<GUID_t>& p_modules), (p_modules), )                        \
    /* The plugin's answer. */                                                                               \
    X(bool_t, initialize, (ApplicationData* p_data), (p_data), )                                             \
    X(bool_t, deinitialize, (), (), )                                                                        \
    X(bool_t, isExtensionSupported, (const String& p_extension, uint32_t p_value), (p_extension, p_value), ) \
    X(void*, getProcAddress, (const String& p_name), (p_name), )                                             \
    /* The plugin's "enumPublicObjects" procedure; null without it. */                                       \
    X(void*, enumPublicObjects, (void* p_argument), (p_argument), )                                          \
    X(void*, getLibraryHandle, (), (), )                                                                     \
    /* Binds a loaded library: all twelve entry points must be there, and                                    \
       "enumPublicObjects" when the library supports "enum_public_objects".                                  \
       On success the module owns the handle (destroying it closes the                                       \
       library); on failure it holds nothing and the caller still owns it. */                                \
    X(bool_t, initLibrary, (void* p_library), (p_library), )                                                 \
                                                                                                             \
    X(PluginModuleReserved*, getPluginModuleReserved, (), (), )

namespace vek {

class ApplicationData;

VEK_DECLARE_PRIVATE_PART(PluginModuleReserved, PluginModule, StatePartSteps)

// Nothing is cached: each question goes to the library. On a module that is
// not bound every entry operation returns false, 0 or null and logs nothing.
class IPluginModule : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PLUGIN_MODULE_CLASS_GUID; }

    using IObject::getGUID;

    VEK_I_PLUGIN_MODULE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IPluginModule* vek_createObject<vek::IPluginModule>()
{
    return vek_createCoreObjectFromSlot<vek::IPluginModule>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_PLUGIN_MODULE, "PluginModule");
}

#endif
