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
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class ApplicationData;
class PluginModuleReserved;

// Nothing is cached: each question goes to the library. On a module that is
// not bound every entry operation returns false, 0 or null and logs nothing.
class IPluginModule : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PLUGIN_MODULE_CLASS_GUID; }

    using IObject::getGUID;

    // The entry's text (empty for NULL).
    virtual bool_t getName(String& p_name) = 0;
    virtual uint64_t getVersion() = 0;
    virtual bool_t getLongName(String& p_name) = 0;
    // The entry's GUID text, read up to the first character that does not
    // fit: the bytes read so far are stored, the others keep their value.
    // NULL text gives the zero GUID.
    virtual bool_t getGUID(GUID_t& p_guid) = 0;
    virtual bool_t getDescription(String& p_description) = 0;
    virtual bool_t getNamespace(String& p_namespace) = 0;
    // Appends the non-empty pieces of the entry's text between "," (one
    // blank after a comma is dropped); the list is not emptied first.
    virtual bool_t getDependenciesComponentModules(List<String>& p_modules) = 0;
    // The same pieces, each read as getGUID reads (from the zero GUID).
    virtual bool_t getDependenciesPluginModules(List<GUID_t>& p_modules) = 0;
    // The plugin's answer.
    virtual bool_t initialize(ApplicationData* p_data) = 0;
    virtual bool_t deinitialize() = 0;
    virtual bool_t isExtensionSupported(const String& p_extension, uint32_t p_value) = 0;
    virtual void* getProcAddress(const String& p_name) = 0;
    // The plugin's "enumPublicObjects" procedure; null without it.
    virtual void* enumPublicObjects(void* p_argument) = 0;
    virtual void* getLibraryHandle() = 0;
    // Binds a loaded library: all twelve entry points must be there, and
    // "enumPublicObjects" when the library supports "enum_public_objects".
    // On success the module owns the handle (destroying it closes the
    // library); on failure it holds nothing and the caller still owns it.
    virtual bool_t initLibrary(void* p_library) = 0;

    virtual PluginModuleReserved* getPluginModuleReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IPluginModule* vek_createObject<vek::IPluginModule>()
{
    return vek_createCoreObjectFromSlot<vek::IPluginModule>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_PLUGIN_MODULE, "PluginModule");
}

#endif
