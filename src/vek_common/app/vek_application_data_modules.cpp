// The module initialisation chain and the final deinitialisation.
#include "vek_common/app/vek_application_data.h"

namespace {

// Frees every callback list of a registry, then empties it. A null list is
// a violated precondition of the caller (its signature and condition text).
template <typename Registry>
void releaseCallbackLists(Registry& p_registry, const char* p_signature, const char* p_condition)
{
    // Only the list behind m_second is deleted inside the loop. The entry itself stays alive until
    // clear(), so reading m_next afterwards is valid.
    for (auto* entry = p_registry.m_first; entry != nullptr; entry = entry->m_next) {
        if (entry->m_second == nullptr) {
            vek_assertionFailed("common", p_signature, p_condition);
        }
        delete entry->m_second;
    }
    // The entries still hold pointers to the deleted lists, so they must go before anything looks
    // them up again.
    p_registry.clear();
}

}  // namespace

namespace vek {

// Runs an initialiser at most once per outcome: success and failure are both remembered in p_state
// and answered from there until deinitialize resets it. The state belongs to the caller's module
// and is passed by reference so that it can be updated here.
bool_t ApplicationData::runModuleInitializer(int32_t& p_state, ModuleInitializeFunction p_initialize,
                                             const char* p_signature, const char* p_notPreparedMessage)
{
    // This leaves p_state unchanged, so a call made too early does not count as a failure and a
    // later call, once the function is set, can still succeed.
    if (p_initialize == nullptr) {
        vek_log("common", 0, LOG_LEVEL_WARN, p_signature, "%s", p_notPreparedMessage);
        return 0;
    }
    // A failed module is not tried again, which spares repeated attempts and repeated error
    // reports.
    if (p_state == VEK_MODULE_FAILED) {
        return 0;
    }
    if (p_state == VEK_MODULE_INITIALIZED) {
        return 1;
    }
    // The initialiser reports its own reasons for failing.
    if (p_initialize(this)) {
        // The state changes only after the initialiser has returned. While it runs the module
        // still counts as not initialised, so an initialiser that asked for its own module would
        // be entered again.
        p_state = VEK_MODULE_INITIALIZED;
        return 1;
    }
    p_state = VEK_MODULE_FAILED;
    return 0;
}

// This and the wrappers below pair one module's state with its function. __PRETTY_FUNCTION__ is
// expanded here and not in the helper, so the warning names the module method that was called.
bool_t ApplicationData::coreInitialize()
{
    return runModuleInitializer(m_coreState, m_coreInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:core before prepare call");
}

bool_t ApplicationData::geometryInitialize()
{
    return runModuleInitializer(m_geometryState, m_geometryInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:geometry before prepare call");
}

bool_t ApplicationData::pictureInitialize()
{
    return runModuleInitializer(m_pictureState, m_pictureInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:picture before prepare call");
}

bool_t ApplicationData::sampleInitialize()
{
    return runModuleInitializer(m_sampleState, m_sampleInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:sample before prepare call");
}

bool_t ApplicationData::systemInitialize()
{
    return runModuleInitializer(m_systemState, m_systemInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:system before prepare call");
}

bool_t ApplicationData::projectInitialize()
{
    return runModuleInitializer(m_projectState, m_projectInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:project before prepare call");
}

bool_t ApplicationData::engineInitialize()
{
    return runModuleInitializer(m_engineState, m_engineInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:engine before prepare call");
}

bool_t ApplicationData::audioInitialize()
{
    return runModuleInitializer(m_audioState, m_audioInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:audio before prepare call");
}

bool_t ApplicationData::graphicsInitialize()
{
    return runModuleInitializer(m_graphicsState, m_graphicsInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:graphics before prepare call");
}

bool_t ApplicationData::physicsInitialize()
{
    return runModuleInitializer(m_physicsState, m_physicsInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:physics before prepare call");
}

// The library modules follow the same rules as the others: each has its own state, so a failure of
// one does not by itself mark another as failed.
bool_t ApplicationData::libVulkanInitialize()
{
    return runModuleInitializer(m_libVulkanState, m_libVulkanInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize lib module:vulkan before prepare call");
}

bool_t ApplicationData::libOpenGLInitialize()
{
    return runModuleInitializer(m_libOpenGLState, m_libOpenGLInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize lib module:OpenGL before prepare call");
}

bool_t ApplicationData::libShadercInitialize()
{
    return runModuleInitializer(m_libShadercState, m_libShadercInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize lib module:Shaderc before prepare call");
}

bool_t ApplicationData::libOpenALInitialize()
{
    return runModuleInitializer(m_libOpenALState, m_libOpenALInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize lib module:OpenAL before prepare call");
}

bool_t ApplicationData::libOggVorbisInitialize()
{
    return runModuleInitializer(m_libOggVorbisState, m_libOggVorbisInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize lib module:OggVorbis before prepare call");
}

bool_t ApplicationData::languageInitialize()
{
    return runModuleInitializer(m_languageState, m_languageInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:language before prepare call");
}

// Stops the modules, then empties the registries, then forgets functions and states, and closes
// the log last so that the earlier steps can still write to it.
void ApplicationData::deinitialize()
{
    // Each initialiser pushed its deinitialiser at the front: the module
    // initialised last stops first.
    for (List<ModuleDeinitializeFunction>::iterator it = m_deinitializeFunctions.begin();
         it != m_deinitializeFunctions.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)();
    }

    // The registries are emptied only after the deinitialisers have run, so those can still find
    // their entries in them.
    m_unknownVariableAllocators.clear();
    m_objectAllocatorsByName.clear();
    m_objectAllocatorsByGUIDAndTypeName.clear();
    // The callback registries own their lists through pointers, so clear() alone would leak them;
    // the allocator registries above are just cleared.
    releaseCallbackLists(m_compressDataCallbacks, __PRETTY_FUNCTION__, "it->m_second != NULL");
    releaseCallbackLists(m_decompressDataCallbacks, __PRETTY_FUNCTION__, "it->m_second != NULL");
    releaseCallbackLists(m_importFromDataCallbacks, __PRETTY_FUNCTION__, "it1->m_second != NULL");
    releaseCallbackLists(m_exportToDataCallbacks, __PRETTY_FUNCTION__, "it1->m_second != NULL");
    releaseCallbackLists(m_importFromFileCallbacks, __PRETTY_FUNCTION__, "it1->m_second != NULL");
    releaseCallbackLists(m_exportToFileCallbacks, __PRETTY_FUNCTION__, "it1->m_second != NULL");

    // Emptied so that a second deinitialize does not call the same functions again.
    m_deinitializeFunctions.clear();

    // With its function null, a module method warns and returns 0 until the function is set again.
    m_commonInitialize = nullptr;
    m_coreInitialize = nullptr;
    m_geometryInitialize = nullptr;
    m_pictureInitialize = nullptr;
    m_sampleInitialize = nullptr;
    m_systemInitialize = nullptr;
    m_projectInitialize = nullptr;
    m_engineInitialize = nullptr;
    m_audioInitialize = nullptr;
    m_graphicsInitialize = nullptr;
    m_physicsInitialize = nullptr;
    m_libVulkanInitialize = nullptr;
    m_libOpenGLInitialize = nullptr;
    m_libShadercInitialize = nullptr;
    m_libOpenALInitialize = nullptr;
    m_libOggVorbisInitialize = nullptr;
    m_languageInitialize = nullptr;

    // Resetting the states also forgets failures, so a module that failed before gets a new
    // attempt once its function is set. If a state stayed initialised, the module method would
    // return 1 without running anything.
    m_commonState = VEK_MODULE_NOT_INITIALIZED;
    m_coreState = VEK_MODULE_NOT_INITIALIZED;
    m_geometryState = VEK_MODULE_NOT_INITIALIZED;
    m_pictureState = VEK_MODULE_NOT_INITIALIZED;
    m_sampleState = VEK_MODULE_NOT_INITIALIZED;
    m_systemState = VEK_MODULE_NOT_INITIALIZED;
    m_projectState = VEK_MODULE_NOT_INITIALIZED;
    m_engineState = VEK_MODULE_NOT_INITIALIZED;
    m_audioState = VEK_MODULE_NOT_INITIALIZED;
    m_graphicsState = VEK_MODULE_NOT_INITIALIZED;
    m_physicsState = VEK_MODULE_NOT_INITIALIZED;
    m_libVulkanState = VEK_MODULE_NOT_INITIALIZED;
    m_libOpenGLState = VEK_MODULE_NOT_INITIALIZED;
    m_libShadercState = VEK_MODULE_NOT_INITIALIZED;
    m_libOpenALState = VEK_MODULE_NOT_INITIALIZED;
    m_libOggVorbisState = VEK_MODULE_NOT_INITIALIZED;
    m_languageState = VEK_MODULE_NOT_INITIALIZED;

    // The plug-in handler is released after the module deinitialisers have run and while the log
    // file is still open.
    releasePluginModulesHandler();

    // Other threads may still log: the file is closed under the log mutex.
    m_logMutex.lock();
    // closeLogFile does not lock by itself. It leaves m_logFile null, so a thread that logs
    // afterwards finds no stream and its text is dropped.
    closeLogFile();
    m_logMutex.unlock();
}

}  // namespace vek
