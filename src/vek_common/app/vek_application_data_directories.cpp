// The application directories: executable, application, libraries,
// resources, plug-ins, user data and log.
#include "vek_common/app/vek_application_data.h"

#include "vek_common/os/vek_process.h"

#include <string>

namespace {

vek::ApplicationDirectoryServices g_directoryServices = {vek_getUserConfigurationDirectory,
                                                         vek_createDirectoryIfMissing};

// A fresh account may lack its configuration home (~/.config): its last
// level is made, owner only, so the levels below it can be.
void createConfigurationRoot(const vek::String& p_root)
{
    std::string root(p_root.getData());
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    const size_t slash = root.rfind('/');
    if (slash == std::string::npos || slash + 1 >= root.size()) {
        return;
    }
    const vek::String parent(root.substr(0, slash + 1).c_str());
    const vek::String level((root.substr(slash + 1) + "/").c_str());
    g_directoryServices.m_createDirectoryIfMissing(parent, level, vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
}

// root + relative for the user data directory, or for the log directory below
// it. The relative levels are created below root with the permission.
vek::String buildDataDirectory(const vek::String& p_applicationDirectory, bool_t p_useApplicationDirectory,
                               const vek::String& p_baseDirectory, const vek::String& p_makerName,
                               const vek::String& p_applicationName, vek::DirectoryPermissionTypeEnum p_permission,
                               bool_t p_logDirectory)
{
    vek::String root;
    vek::String relative;
    bool_t configurationRoot = 0;
    if (p_useApplicationDirectory && p_baseDirectory.isEmpty()) {
        root = p_applicationDirectory;
        if (p_logDirectory) {
            relative = "log/";
        }
    } else {
        if (!p_baseDirectory.isEmpty()) {
            root = p_baseDirectory;
            root.convertBackslashesToSlashes();
        } else {
            // Without a known home directory root stays empty: the levels
            // below are then taken against the working directory.
            configurationRoot = g_directoryServices.m_getUserConfigurationDirectory(root);
        }
        if (!p_makerName.isEmpty()) {
            relative += p_makerName;
            relative += "/";
        }
        if (!p_applicationName.isEmpty()) {
            relative += p_applicationName;
        } else {
            vek::String processName;
            vek_getCurrentProcessName(processName);
            relative += processName;
        }
        relative += "/";
        if (p_logDirectory) {
            relative += "log/";
        }
    }
    if (!relative.isEmpty()) {
        if (configurationRoot) {
            createConfigurationRoot(root);
        }
        g_directoryServices.m_createDirectoryIfMissing(root, relative, p_permission);
    }
    root += relative;
    return root;
}

}  // namespace

vek::ApplicationDirectoryServices& vek_getApplicationDirectoryServices()
{
    return g_directoryServices;
}

namespace vek {

void ApplicationData::initializeDirectories()
{
    // A failed look-up reports itself; the copies are made all the same.
    vek_getCurrentProcessDirectory(m_executableDirectory);
    m_applicationDirectory = m_executableDirectory;
    m_librariesDirectory = m_executableDirectory;
    m_resourcesDirectory = m_executableDirectory;
    m_pluginsDirectory = m_executableDirectory;
}

void ApplicationData::initializeUserDataDirectory(const String& p_baseDirectory, const String& p_makerName,
                                                  const String& p_applicationName,
                                                  DirectoryPermissionTypeEnum p_permission)
{
    m_userDataDirectory = buildDataDirectory(m_applicationDirectory, m_useApplicationDirectory, p_baseDirectory,
                                             p_makerName, p_applicationName, p_permission, 0);
}

void ApplicationData::initializeLogDirectory(const String& p_baseDirectory, const String& p_makerName,
                                             const String& p_applicationName, DirectoryPermissionTypeEnum p_permission)
{
    String directory = buildDataDirectory(m_applicationDirectory, m_useApplicationDirectory, p_baseDirectory,
                                          p_makerName, p_applicationName, p_permission, 1);
    m_logMutex.lock();
    m_logDirectory = directory;
    m_logMutex.unlock();
}

}  // namespace vek
