// The process's one application data object: log settings and the log file,
// the application directories, the registries, the module initialisation
// chain and the module factory tables.
#ifndef VEK_COMMON_APP_VEK_APPLICATION_DATA_H
#define VEK_COMMON_APP_VEK_APPLICATION_DATA_H

#include "vek_common/app/vek_factory_table.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdio>

namespace vek {

class ApplicationData;
class IObject;
class IDataFormatInfo;
class IPluginModulesHandler;
class IListOfObjects;

// Registry callbacks. The class GUID of a key is not passed to the callback.
typedef size_t (*compressData_FUNC)(const void* p_data, size_t p_size, Array<uint8_t>& p_out, bool_t p_shrink);
typedef size_t (*decompressData_FUNC)(const void* p_data, size_t p_size, void* p_out, size_t p_outSize);
typedef IObject* (*importFromData_FUNC)(VariableTypeEnum p_type, const Array<uint8_t>& p_data, const String& p_format,
                                        IDataFormatInfo* p_formatInfo);
typedef bool_t (*exportToData_FUNC)(IObject* p_object, Array<uint8_t>& p_out, const String& p_format,
                                    const IDataFormatInfo* p_formatInfo);
typedef IObject* (*importFromFile_FUNC)(VariableTypeEnum p_type, const String& p_path, const String& p_format,
                                        IDataFormatInfo* p_formatInfo);
typedef bool_t (*exportToFile_FUNC)(IObject* p_object, const String& p_path, const String& p_format,
                                    const IDataFormatInfo* p_formatInfo);

// A create function: one new object with reference count 0, owned by the caller.
typedef IObject* (*ObjectAllocatorFunction)();
// The same for a value type that is not an object.
typedef void* (*UnknownVariableAllocatorFunction)();

typedef bool_t (*ModuleInitializeFunction)(ApplicationData* p_appData);
typedef void (*ModuleDeinitializeFunction)();

// Module states.
enum : int32_t {
    VEK_MODULE_NOT_INITIALIZED = 0,
    VEK_MODULE_INITIALIZED = 1,
    VEK_MODULE_FAILED = 2,
};

// Built and set up on the start-up thread (construction, vek_setApplicationData,
// the directories, the module chain); afterwards any thread may log and create
// objects. Locks:
// - m_logMutex (not recursive): the log settings and state, m_logFile. Nothing
//   called while it is held may log.
// - m_unknownVariableAllocatorsLock, m_objectAllocatorsLock, m_callbacksLock
//   (also guarding m_fileExtensionSerializers): registrations take the write
//   side, lookups the read side. Where two are held at once the order is
//   m_callbacksLock, then m_objectAllocatorsLock.
// - each factory table's own lock.
// Flags, version, directories, module states and initialisers and the
// deinitialiser list are written at start-up and in deinitialize only.
class ApplicationData {
public:
    ApplicationData(bool_t p_creationFlag, bool_t p_useApplicationDirectory);
    // Frees the registries and the tables. Module deinitialisers are not
    // called: that is deinitialize's work, which the owner calls first.
    virtual ~ApplicationData();
    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;

    // Log settings and the log file (each under m_logMutex unless stated).
    virtual LogLevelEnum getLogLevel();
    virtual void setLogLevel(LogLevelEnum p_level);
    virtual void getLogDirectory(String& p_directory);
    // The next openLogFile and pruning use it; an open file stays where it is.
    virtual void setLogDirectory(const String& p_directory);
    virtual bool_t isLogPruningEnabled();
    virtual void setLogPruningEnabled(bool_t p_enabled);
    virtual uint32_t getMaxLogFiles();
    virtual void setMaxLogFiles(uint32_t p_count);
    virtual void pruneLogFiles();
    // Opens (or reopens) <log directory><file stem>.log; a relative log
    // directory is taken under the resources directory. The caller holds
    // m_logMutex. Falls back to the standard output when the file cannot be
    // opened.
    virtual void openLogFile(const String& p_baseName, const String& p_fileStem);
    // The log directory as set followed by the stem, without ".log".
    virtual void getLogFilePath(String& p_path);
    // True unless the log goes to the standard output (also while no file is open).
    virtual bool_t isLoggingToFile();
    // Writes and flushes the text; forces the file to disk at most every 250 ms.
    virtual void writeToLogFile(const String& p_text);

    // Directories (start-up thread, no lock).
    virtual void initializeDirectories();
    virtual void initializeUserDataDirectory(const String& p_baseDirectory, const String& p_makerName,
                                             const String& p_applicationName, DirectoryPermissionTypeEnum p_permission);
    virtual void initializeLogDirectory(const String& p_baseDirectory, const String& p_makerName,
                                        const String& p_applicationName, DirectoryPermissionTypeEnum p_permission);

    // The module chain. Before an entry is called, the caller stores the
    // module's initialiser in its field when that is still null (the prepare
    // step). Each entry runs the initialiser at most once and answers from the
    // state afterwards. The common module needs no prepare step: its entry
    // stores vek::commonInitialize itself when the field is null (it is
    // defined with that initialiser, in the module root).
    bool_t commonInitialize();
    bool_t coreInitialize();
    bool_t geometryInitialize();
    bool_t pictureInitialize();
    bool_t sampleInitialize();
    bool_t systemInitialize();
    bool_t projectInitialize();
    bool_t engineInitialize();
    bool_t audioInitialize();
    bool_t graphicsInitialize();
    bool_t physicsInitialize();
    bool_t libVulkanInitialize();
    bool_t libOpenGLInitialize();
    bool_t libShadercInitialize();
    bool_t libOpenALInitialize();
    bool_t libOggVorbisInitialize();
    bool_t languageInitialize();

    // Runs the module deinitialisers front to back, empties the allocator and
    // callback registries (not the extension registry), resets the module
    // states and initialisers, releases the plugin-modules handler and
    // closes the log file. The factory tables are left to the module
    // deinitialisers.
    void deinitialize();

    // Plugin modules, through the handler made by the first call (these two
    // are defined with the plugin interfaces, vek_common/plugins/). Loads
    // each directory in list order, then initialises every module in the
    // handler's list. False when no handler can be made (core not
    // initialised) or at the first directory that cannot be listed: the
    // later ones are not loaded and no module is initialised.
    bool_t pluginModulesInitialize(const List<String>& p_directories);
    // The handler's modules; null without a handler or before a module was
    // accepted. With p_addRef the caller receives a reference of its own.
    IListOfObjects* getPluginModules(bool_t p_addRef);

    // Deletes the oldest log files of this application beyond m_maxLogFiles.
    // The caller holds m_logMutex.
    void removeOldLogFiles();

    bool_t m_creationFlag;
    bool_t m_useApplicationDirectory;
    uint64_t m_frameworkVersion;

    // Log settings and state, guarded by m_logMutex. The log sink reads m_logLevel
    // without the mutex.
    int32_t m_logLevel;
    String m_logDirectory;
    bool_t m_logPruningEnabled;
    uint32_t m_maxLogFiles;
    String m_lastLogMessage;
    String m_lastLogTime;
    uint32_t m_logRepeatCount;
    String m_logFileBaseName;
    String m_logFilePath;
    bool_t m_logFileOpened;
    Mutex m_logMutex;
    uint64_t m_lastFsyncTime;
    bool_t m_logFileLocked;

    // Each with a final '/'.
    String m_executableDirectory;
    String m_applicationDirectory;
    String m_librariesDirectory;
    String m_pluginsDirectory;
    String m_resourcesDirectory;
    String m_userDataDirectory;

    HashMap<String, UnknownVariableAllocatorFunction> m_unknownVariableAllocators;
    RWLock m_unknownVariableAllocatorsLock;
    HashMap<String, ObjectAllocatorFunction> m_objectAllocatorsByName;
    HashMap<Pair<GUID_t, String>, ObjectAllocatorFunction> m_objectAllocatorsByGUIDAndTypeName;
    RWLock m_objectAllocatorsLock;
    // Callback lists hold the newest callback first; the lists belong to the
    // application data.
    HashMap<String, List<compressData_FUNC>*> m_compressDataCallbacks;
    HashMap<String, List<decompressData_FUNC>*> m_decompressDataCallbacks;
    HashMap<Pair<GUID_t, String>, List<importFromData_FUNC>*> m_importFromDataCallbacks;
    HashMap<Pair<GUID_t, String>, List<exportToData_FUNC>*> m_exportToDataCallbacks;
    HashMap<Pair<GUID_t, String>, List<importFromFile_FUNC>*> m_importFromFileCallbacks;
    HashMap<Pair<GUID_t, String>, List<exportToFile_FUNC>*> m_exportToFileCallbacks;
    RWLock m_callbacksLock;
    // Serializer name by file extension; guarded by m_callbacksLock.
    HashMap<String, String> m_fileExtensionSerializers;
    // Taken by no operation.
    RWLock m_fileExtensionSerializersLock;

    // Module states: 0 not initialised, 1 initialised, 2 failed.
    int32_t m_commonState;
    int32_t m_coreState;
    int32_t m_geometryState;
    int32_t m_pictureState;
    int32_t m_sampleState;
    int32_t m_systemState;
    int32_t m_projectState;
    int32_t m_engineState;
    int32_t m_audioState;
    int32_t m_graphicsState;
    int32_t m_physicsState;
    int32_t m_libVulkanState;
    int32_t m_libOpenGLState;
    int32_t m_libShadercState;
    int32_t m_libOpenALState;
    int32_t m_libOggVorbisState;
    int32_t m_languageState;

    // Module deinitialisers; each module initialiser pushes its own at the front.
    List<ModuleDeinitializeFunction> m_deinitializeFunctions;

    CoreFactoryTable* m_core;
    AudioFactoryTable* m_audio;
    GraphicsFactoryTable* m_graphics;
    ReservedFactoryTableA* m_reservedTableA;
    ReservedFactoryTableB* m_reservedTableB;
    ProjectFactoryTable* m_project;
    PictureFactoryTable* m_picture;
    SystemFactoryTable* m_system;

    // Module initialisers, stored by the prepare step.
    ModuleInitializeFunction m_commonInitialize;
    ModuleInitializeFunction m_coreInitialize;
    ModuleInitializeFunction m_geometryInitialize;
    ModuleInitializeFunction m_pictureInitialize;
    ModuleInitializeFunction m_sampleInitialize;
    ModuleInitializeFunction m_systemInitialize;
    ModuleInitializeFunction m_projectInitialize;
    ModuleInitializeFunction m_engineInitialize;
    ModuleInitializeFunction m_audioInitialize;
    ModuleInitializeFunction m_graphicsInitialize;
    ModuleInitializeFunction m_physicsInitialize;
    ModuleInitializeFunction m_libVulkanInitialize;
    ModuleInitializeFunction m_libOpenGLInitialize;
    ModuleInitializeFunction m_libShadercInitialize;
    ModuleInitializeFunction m_libOpenALInitialize;
    ModuleInitializeFunction m_libOggVorbisInitialize;
    ModuleInitializeFunction m_languageInitialize;

    // The open log file, or the standard output after a failed open.
    FILE* m_logFile;
    IPluginModulesHandler* m_pluginModulesHandler;

private:
    // Releases the handler, which destroys the modules and closes their
    // libraries (defined with the plugin interfaces).
    void releasePluginModulesHandler();
    // One chain entry: the prepared initialiser runs at most once.
    bool_t runModuleInitializer(int32_t& p_state, ModuleInitializeFunction p_initialize, const char* p_signature,
                                const char* p_notPreparedMessage);
    // Flushes, unlocks and closes the log file (the standard output is only
    // flushed). The caller holds m_logMutex.
    void closeLogFile();
};

}  // namespace vek

// What the directory set-up of the application data calls to find the
// user's configuration root and to create directories. Tests replace them so
// that no system directory is ever written; the defaults are
// vek_getUserConfigurationDirectory and vek_createDirectoryIfMissing.
namespace vek {
struct ApplicationDirectoryServices {
    bool_t (*m_getUserConfigurationDirectory)(String& p_directory);
    bool_t (*m_createDirectoryIfMissing)(const String& p_base, const String& p_relativePath,
                                         DirectoryPermissionTypeEnum p_permission);
};
}  // namespace vek
vek::ApplicationDirectoryServices& vek_getApplicationDirectoryServices();

// The process's application data, or null while none exists.
vek::ApplicationData* vek_getApplicationData();
// Makes p_data the process's application data. A different object set before
// is destroyed (without being deinitialised); the same pointer changes nothing.
// While one is set, vek_log writes through its log sink
// (vek_writeLogLineToApplicationData); null removes the sink.
void vek_setApplicationData(vek::ApplicationData* p_data);

// The application data's log level; 4 without application data.
vek::LogLevelEnum vek_getLogLevel();
// Nothing happens without application data.
void vek_setLogLevel(vek::LogLevelEnum p_level);
// Cleared without application data.
void vek_getLogDirectory(vek::String& p_directory);
// Read when the log file is opened: a later change does not move the open file.
void vek_setLogDirectory(const vek::String& p_directory);

#endif
