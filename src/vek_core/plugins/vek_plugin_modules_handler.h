// PluginModulesHandler: the plugin modules of the directories it was asked
// to load, in one list of objects.
#ifndef VEK_CORE_PLUGINS_VEK_PLUGIN_MODULES_HANDLER_H
#define VEK_CORE_PLUGINS_VEK_PLUGIN_MODULES_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/plugins/vek_i_plugin_modules_handler.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class PluginModulesHandler;

// init_This: no list yet; release_This releases the list (destroying the
// modules) and then closes the libraries kept loaded.
class PluginModulesHandlerCoreReserved final
    : public StateObjectPartReserved<PluginModulesHandler, PluginModulesHandlerReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Holds one reference to m_pluginModules (made with the first accepted
// module), the list one to each module. m_keptLibraries holds one extra
// reference to each library whose initialise entry ran.
class PluginModulesHandler : public Object, public virtual IPluginModulesHandler {
public:
    PluginModulesHandler();
    ~PluginModulesHandler() override;

    VEK_OBJECT_IDENTITY(PluginModulesHandler)

    // IPluginModulesHandler.
    bool_t loadFromDirectory(const String& p_directory) override;
    void initializePluginModules(ApplicationData* p_data) override;
    IListOfObjects* getPluginModules(bool_t p_addRef) override;
    PluginModulesHandlerReserved* getPluginModulesHandlerReserved() override;

    void init_Backwards();
    void release_Backwards();

protected:
    IListOfObjects* m_pluginModules;
    PluginModulesHandlerReserved* m_pluginModulesHandlerReserved;
    List<void*> m_keptLibraries;

private:
    // Loads and binds one library file, appending its module; false (logged)
    // when it is skipped.
    bool_t loadPluginModule(const String& p_path);
    // Takes a reference of its own to the library, once per library.
    void keepLibraryLoaded(void* p_library);
};

}  // namespace vek

#endif
