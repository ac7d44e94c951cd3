// The built test plugins and a folder to load them from, for the plugin
// tests. The including file defines VEK_TEST_PLUGIN_DIRECTORY (the plugins'
// folder relative to the test program).
#ifndef VEK_TEST_PLUGIN_FOLDER_H
#define VEK_TEST_PLUGIN_FOLDER_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <ftw.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "vek_test_built_files.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

// The built test plugin of a variant ("complete", "enum" ...).
inline std::string builtPlugin(const std::string& p_variant)
{
    static const std::string s_directory = getBuiltFile(VEK_TEST_PLUGIN_DIRECTORY);
    return s_directory + "/vek_test_plugin_" + p_variant + ".so";
}

// Whether no directory from the root down to p_path is writable by group or
// others: loaded plugins need such a chain.
inline bool isSafeDirectoryChain(const std::string& p_path)
{
    std::string path = p_path;
    while (!path.empty()) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            return false;
        }
        size_t slash = path.find_last_of('/');
        path = slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
    }
    return true;
}

// A folder only its owner can write, in the build tree or else in the home
// directory (the test runs may live in a folder only root can enter), removed
// afterwards. Plugins are copied into it with the mode Debian gives
// libraries.
class PluginFolder {
public:
    PluginFolder()
    {
        std::string parent = getProgramDirectory();
        if (!isSafeDirectoryChain(parent)) {
            const char* home = std::getenv("HOME");
            parent = home != nullptr && isSafeDirectoryChain(home) ? home : "";
        }
        if (parent.empty()) {
            return;
        }
        m_directory.reset(new TemporaryDirectory("vek-plugins", parent));
        if (m_directory->made()) {
            char* resolved = realpath(m_directory->path().c_str(), nullptr);
            m_path = resolved != nullptr ? resolved : "";
            std::free(resolved);
        }
    }
    bool isReady() const { return !m_path.empty(); }
    const std::string& getPath() const { return m_path; }
    std::string operator/(const std::string& p_name) const { return m_path + "/" + p_name; }

    // Copies a built variant to p_name (relative to the folder).
    std::string copy(const std::string& p_variant, const std::string& p_name, mode_t p_mode = 0644) const
    {
        std::string path = *this / p_name;
        std::ifstream source(builtPlugin(p_variant), std::ios::binary);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << source.rdbuf();
        chmod(path.c_str(), p_mode);
        return path;
    }
    std::string makeDirectory(const std::string& p_name, mode_t p_mode = 0755) const
    {
        std::string path = *this / p_name;
        mkdir(path.c_str(), 0700);
        chmod(path.c_str(), p_mode);
        return path;
    }

    // The names of the folder's entries in the order the system lists them.
    std::vector<std::string> listing(const std::string& p_name = std::string()) const
    {
        std::vector<std::string> names;
        DIR* directory = opendir((p_name.empty() ? m_path : *this / p_name).c_str());
        if (directory == nullptr) {
            return names;
        }
        while (struct dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(directory);
        return names;
    }

private:
    std::unique_ptr<TemporaryDirectory> m_directory;
    std::string m_path;
};

#define VEK_REQUIRE_PLUGIN_FOLDER(p_folder)                                                                      \
    do {                                                                                                         \
        if (!(p_folder).isReady()) {                                                                             \
            GTEST_SKIP() << "neither the build tree nor HOME lies in directories only their owners can write"; \
        }                                                                                                        \
    } while (0)

// Whether the library is loaded in the process.
inline bool isLoaded(const std::string& p_path)
{
    void* handle = dlopen(p_path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

}  // namespace vek_test

#endif
