// The application data's plugin-module operations: the handler and its
// module list.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/plugins/vek_i_plugin_modules_handler.h"

namespace vek {

bool_t ApplicationData::pluginModulesInitialize(const List<String>& p_directories)
{
    if (m_pluginModulesHandler == nullptr) {
        m_pluginModulesHandler = vek_createObject<IPluginModulesHandler>();
        if (m_pluginModulesHandler == nullptr) {
            VEK_LOG_WARN("Unable to create PluginModulesHandler. Maybe core module is not initialized yet");
            return 0;
        }
    }
    for (List<String>::const_iterator it = p_directories.begin(); it != p_directories.end(); ++it) {
        if (!m_pluginModulesHandler->loadFromDirectory(*it)) {
            return 0;
        }
    }
    m_pluginModulesHandler->initializePluginModules(this);
    return 1;
}

IListOfObjects* ApplicationData::getPluginModules(bool_t p_addRef)
{
    return m_pluginModulesHandler != nullptr ? m_pluginModulesHandler->getPluginModules(p_addRef) : nullptr;
}

void ApplicationData::releasePluginModulesHandler()
{
    if (m_pluginModulesHandler != nullptr) {
        m_pluginModulesHandler->release();
        m_pluginModulesHandler = nullptr;
    }
}

}  // namespace vek
