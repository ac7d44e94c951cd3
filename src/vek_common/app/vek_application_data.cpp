#include "vek_common/app/vek_application_data.h"

#include "vek_common/app/vek_log_file_sink.h"
#include "vek_common/app/vek_version.h"

namespace {

// Set at start-up; read by every thread that logs.
vek::ApplicationData* g_applicationData = nullptr;

// Frees the callback lists a registry still holds and empties it.
template <typename Registry>
void deleteCallbackLists(Registry& p_registry)
{
    for (auto* entry = p_registry.m_first; entry != nullptr; entry = entry->m_next) {
        delete entry->m_second;
    }
    p_registry.clear();
}

}  // namespace

namespace vek {

ApplicationData::ApplicationData(bool_t p_creationFlag, bool_t p_useApplicationDirectory)
    : m_creationFlag(p_creationFlag),
      m_useApplicationDirectory(p_useApplicationDirectory),
      m_frameworkVersion(vek_getFrameworkVersion()),
      m_logLevel(LOG_LEVEL_DEBUG),
      m_logDirectory("log/"),
      m_logPruningEnabled(0),
      m_maxLogFiles(64),
      m_logRepeatCount(0),
      m_logFileOpened(0),
      m_lastFsyncTime(0),
      m_logFileLocked(0),
      m_commonState(VEK_MODULE_NOT_INITIALIZED),
      m_coreState(VEK_MODULE_NOT_INITIALIZED),
      m_geometryState(VEK_MODULE_NOT_INITIALIZED),
      m_pictureState(VEK_MODULE_NOT_INITIALIZED),
      m_sampleState(VEK_MODULE_NOT_INITIALIZED),
      m_systemState(VEK_MODULE_NOT_INITIALIZED),
      m_projectState(VEK_MODULE_NOT_INITIALIZED),
      m_engineState(VEK_MODULE_NOT_INITIALIZED),
      m_audioState(VEK_MODULE_NOT_INITIALIZED),
      m_graphicsState(VEK_MODULE_NOT_INITIALIZED),
      m_physicsState(VEK_MODULE_NOT_INITIALIZED),
      m_libVulkanState(VEK_MODULE_NOT_INITIALIZED),
      m_libOpenGLState(VEK_MODULE_NOT_INITIALIZED),
      m_libShadercState(VEK_MODULE_NOT_INITIALIZED),
      m_libOpenALState(VEK_MODULE_NOT_INITIALIZED),
      m_libOggVorbisState(VEK_MODULE_NOT_INITIALIZED),
      m_languageState(VEK_MODULE_NOT_INITIALIZED),
      m_core(new CoreFactoryTable()),
      m_audio(new AudioFactoryTable()),
      m_graphics(new GraphicsFactoryTable()),
      m_reservedTableA(new ReservedFactoryTableA()),
      m_reservedTableB(new ReservedFactoryTableB()),
      m_project(new ProjectFactoryTable()),
      m_picture(new PictureFactoryTable()),
      m_system(new SystemFactoryTable()),
      m_commonInitialize(nullptr),
      m_coreInitialize(nullptr),
      m_geometryInitialize(nullptr),
      m_pictureInitialize(nullptr),
      m_sampleInitialize(nullptr),
      m_systemInitialize(nullptr),
      m_projectInitialize(nullptr),
      m_engineInitialize(nullptr),
      m_audioInitialize(nullptr),
      m_graphicsInitialize(nullptr),
      m_physicsInitialize(nullptr),
      m_libVulkanInitialize(nullptr),
      m_libOpenGLInitialize(nullptr),
      m_libShadercInitialize(nullptr),
      m_libOpenALInitialize(nullptr),
      m_libOggVorbisInitialize(nullptr),
      m_languageInitialize(nullptr),
      m_logFile(nullptr),
      m_pluginModulesHandler(nullptr)
{
}

ApplicationData::~ApplicationData()
{
    delete m_core;
    delete m_audio;
    delete m_graphics;
    delete m_reservedTableA;
    delete m_reservedTableB;
    delete m_project;
    delete m_picture;
    delete m_system;
    // An object destroyed without deinitialize would leak these: the lists
    // belong to the registries, and the log file to this object.
    deleteCallbackLists(m_exportToFileCallbacks);
    deleteCallbackLists(m_importFromFileCallbacks);
    deleteCallbackLists(m_exportToDataCallbacks);
    deleteCallbackLists(m_importFromDataCallbacks);
    deleteCallbackLists(m_decompressDataCallbacks);
    deleteCallbackLists(m_compressDataCallbacks);
    m_logMutex.lock();
    closeLogFile();
    m_logMutex.unlock();
}

}  // namespace vek

vek::ApplicationData* vek_getApplicationData()
{
    return __atomic_load_n(&g_applicationData, __ATOMIC_ACQUIRE);
}

void vek_setApplicationData(vek::ApplicationData* p_data)
{
    vek::ApplicationData* current = vek_getApplicationData();
    if (current == p_data) {
        return;
    }
    // The new object is in place before the old one goes, so nothing logged
    // while it is destroyed reaches a half-destroyed object. The sink looks
    // the object up for every line: it stays installed while one is set and
    // goes after the last one (a line caught in between finds none and takes
    // the standard output).
    __atomic_store_n(&g_applicationData, p_data, __ATOMIC_RELEASE);
    vek_setLogSink(p_data != nullptr ? &vek_writeLogLineToApplicationData : nullptr);
    delete current;
}
