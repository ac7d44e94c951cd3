// PluginModule: one plugin library with its twelve entry points.
#ifndef VEK_CORE_PLUGINS_VEK_PLUGIN_MODULE_H
#define VEK_CORE_PLUGINS_VEK_PLUGIN_MODULE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/plugins/vek_i_plugin_module.h"
#include "vek_common/plugins/vek_plugin_entry_points.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class PluginModule;

// init_This clears the entry points and the handle; release_This closes the
// library held.
class PluginModuleCoreReserved final : public StateObjectPartReserved<PluginModule, PluginModuleReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Either bound (the twelve entries and m_library set, m_enumPublicObjects
// when the library offers it) or holding nothing. Copying and clearing reach
// only the Object part: a copy is not bound.
class PluginModule : public Object, public virtual IPluginModule {
public:
    PluginModule();
    ~PluginModule() override;

    VEK_OBJECT_IDENTITY(PluginModule)

    using Object::getGUID;

    // IPluginModule.
    bool_t getName(String& p_name) override;
    uint64_t getVersion() override;
    bool_t getLongName(String& p_name) override;
    bool_t getGUID(GUID_t& p_guid) override;
    bool_t getDescription(String& p_description) override;
    bool_t getNamespace(String& p_namespace) override;
    bool_t getDependenciesComponentModules(List<String>& p_modules) override;
    bool_t getDependenciesPluginModules(List<GUID_t>& p_modules) override;
    bool_t initialize(ApplicationData* p_data) override;
    bool_t deinitialize() override;
    bool_t isExtensionSupported(const String& p_extension, uint32_t p_value) override;
    void* getProcAddress(const String& p_name) override;
    void* enumPublicObjects(void* p_argument) override;
    void* getLibraryHandle() override;
    bool_t initLibrary(void* p_library) override;
    PluginModuleReserved* getPluginModuleReserved() override;

    void init_Backwards();
    void release_Backwards();

protected:
    PluginTextEntry m_getName;
    PluginVersionEntry m_getVersion;
    PluginTextEntry m_getLongName;
    PluginTextEntry m_getGUID;
    PluginTextEntry m_getDescription;
    PluginTextEntry m_getNamespace;
    PluginTextEntry m_getDependenciesComponentModules;
    PluginTextEntry m_getDependenciesPluginModules;
    PluginInitializeEntry m_initialize;
    PluginDeinitializeEntry m_deinitialize;
    PluginExtensionEntry m_isExtensionSupported;
    PluginProcAddressEntry m_getProcAddress;
    PluginEnumPublicObjectsProc m_enumPublicObjects;
    void* m_library;
    PluginModuleReserved* m_pluginModuleReserved;

private:
    // Clears the entry points and forgets the handle (without closing it).
    void clearEntries();
};

}  // namespace vek

#endif
