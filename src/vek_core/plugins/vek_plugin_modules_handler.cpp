#include "vek_core/plugins/vek_plugin_modules_handler.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/os/vek_owner_only_path.h"
#include "vek_common/plugins/vek_i_plugin_module.h"

namespace vek {

namespace {

// Whether the text after the last "." of the path is exactly "so".
bool_t hasPluginExtension(const String& p_path)
{
    size_t dot = 0;
    if (!p_path.findCharacter('.', 1, 0, dot)) {
        return 0;
    }
    const char* extension = p_path.getData() + dot + 1;
    return p_path.getLength() - dot - 1 == 2 && extension[0] == 's' && extension[1] == 'o';
}

}  // namespace

PluginModulesHandler::PluginModulesHandler()
    : Object(), m_pluginModules(nullptr), m_pluginModulesHandlerReserved(nullptr), m_keptLibraries()
{
    m_pluginModulesHandlerReserved = new PluginModulesHandlerCoreReserved(this);
    init_Backwards();
}

PluginModulesHandler::~PluginModulesHandler()
{
    release_Backwards();
    m_pluginModulesHandlerReserved->destroy();
    m_pluginModulesHandlerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(PluginModulesHandler, Object, IPluginModulesHandler,
                           VEK_PLUGIN_MODULES_HANDLER_CLASS_GUID)

bool_t PluginModulesHandler::loadFromDirectory(const String& p_directory)
{
    String path;
    if (vek_isAbsolutePath(p_directory)) {
        path = p_directory;
    } else {
        vek_getPluginsDirectory(path);
        path += p_directory;
    }
    while (path.replaceCharacter('\\', '/', 0, 0)) {
    }
    List<FileDescription> files;
    if (!vek_getFilesInDirectory(path, files, 0)) {
        VEK_LOG_WARN("Unable to get files in directory: %s", path.getData());
        return 0;
    }
    for (List<FileDescription>::iterator it = files.begin(); it != files.end(); ++it) {
        if (hasPluginExtension(it->m_path)) {
            loadPluginModule(it->m_path);
        }
    }
    return 1;
}

// Code loaded from where others can write could be anybody's: such a file is
// refused before the loader sees it.
bool_t PluginModulesHandler::loadPluginModule(const String& p_path)
{
    VEK_LOG_INFO("Loading plugin module: %s", p_path.getData());
    String offender;
    switch (vek_checkOwnerOnlyPath(p_path, offender)) {
    case VEK_OWNER_ONLY_PATH:
        break;
    case VEK_OWNER_ONLY_PATH_WRITABLE_BY_OTHERS:
        VEK_LOG_WARN("%s is writable by group or others. Skip plugin module: %s", offender.getData(),
                     p_path.getData());
        return 0;
    default:
        VEK_LOG_WARN("Unable to examine %s. Skip plugin module: %s", offender.getData(), p_path.getData());
        return 0;
    }
    void* library = vek_loadLibrary(p_path, 1, 0, 0, 0);
    if (library == nullptr) {
        VEK_LOG_WARN("Unable to load library. Skip plugin module: %s", p_path.getData());
        return 0;
    }
    IPluginModule* pluginModule = vek_createObject<IPluginModule>();
    VEK_ASSERT(pluginModule != NULL);
    if (!pluginModule->initLibrary(library)) {
        VEK_LOG_WARN("Unable to init plugin module from library. Skip plugin module: %s", p_path.getData());
        vek_freeLibrary(library);
        pluginModule->release();
        return 0;
    }
    if (m_pluginModules == nullptr) {
        m_pluginModules = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_pluginModules != NULL);
    }
    m_pluginModules->pushBack(pluginModule);
    pluginModule->release();
    return 1;
}

// Every module in the list is asked again, also those a previous call
// initialised.
void PluginModulesHandler::initializePluginModules(ApplicationData* p_data)
{
    if (m_pluginModules == nullptr) {
        VEK_LOG_INFO("No plugin modules to initialize");
        return;
    }
    List<IObject*> failedModules;
    for (IListOfObjects::iterator it = m_pluginModules->begin(); it != m_pluginModules->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        VEK_ASSERT((*it)->findClassGUID(IPluginModule::getClassGUIDStatic()));
        IPluginModule* pluginModule = dynamic_cast<IPluginModule*>(*it);
        VEK_ASSERT(pluginModule != NULL);
        keepLibraryLoaded(pluginModule->getLibraryHandle());
        if (!pluginModule->initialize(p_data)) {
            String name;
            pluginModule->getName(name);
            VEK_LOG_WARN("Unable to initialize plugin module:%s. Remove from the list", name.getData());
            failedModules.pushBack(*it);
        }
    }
    for (List<IObject*>::iterator itr = failedModules.begin(); itr != failedModules.end(); ++itr) {
        VEK_ASSERT(*itr != NULL);
        VEK_ASSERT((*itr)->findClassGUID(IPluginModule::getClassGUIDStatic()));
        IListOfObjects::iterator position = m_pluginModules->find(*itr);
        m_pluginModules->remove(position);
    }
}

IListOfObjects* PluginModulesHandler::getPluginModules(bool_t p_addRef)
{
    if (p_addRef && m_pluginModules != nullptr) {
        m_pluginModules->addRef();
    }
    return m_pluginModules;
}

PluginModulesHandlerReserved* PluginModulesHandler::getPluginModulesHandlerReserved()
{
    return m_pluginModulesHandlerReserved;
}

void PluginModulesHandler::init_Backwards()
{
    m_pluginModules = nullptr;
}

// The modules go first (closing their own references), then the libraries
// kept loaded for what their initialise entries registered.
void PluginModulesHandler::release_Backwards()
{
    if (m_pluginModules != nullptr) {
        m_pluginModules->release();
        m_pluginModules = nullptr;
    }
    for (List<void*>::iterator it = m_keptLibraries.begin(); it != m_keptLibraries.end(); ++it) {
        vek_freeLibrary(*it);
    }
    m_keptLibraries.clear();
}

void PluginModulesHandler::keepLibraryLoaded(void* p_library)
{
    if (p_library == nullptr) {
        return;
    }
    for (List<void*>::iterator it = m_keptLibraries.begin(); it != m_keptLibraries.end(); ++it) {
        if (*it == p_library) {
            return;
        }
    }
    void* kept = vek_retainLibrary(p_library);
    if (kept != nullptr) {
        m_keptLibraries.pushBack(kept);
    }
}

}  // namespace vek
