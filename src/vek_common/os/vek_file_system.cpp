#include "vek_common/os/vek_file_system.h"

#include "vek_common/base/vek_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

// A String may hold NUL bytes; the C library would see a shorter path.
bool_t isUsablePath(const vek::String& p_path)
{
    return std::strlen(p_path.getData()) == p_path.getLength();
}

bool_t statPath(const vek::String& p_path, struct stat& p_status)
{
    return isUsablePath(p_path) && stat(p_path.getData(), &p_status) == 0;
}

// The directories being listed, innermost first: a listing does not enter a
// directory that encloses it (a link back up would never end).
struct OpenDirectory {
    dev_t m_device;
    ino_t m_inode;
    const OpenDirectory* m_parent;
};

bool_t isBeingListed(const OpenDirectory* p_chain, const struct stat& p_status)
{
    for (const OpenDirectory* directory = p_chain; directory != nullptr; directory = directory->m_parent) {
        if (directory->m_device == p_status.st_dev && directory->m_inode == p_status.st_ino) {
            return 1;
        }
    }
    return 0;
}

// Directories entered so far by one listing; links can make their number
// grow exponentially with the depth.
struct ListingBudget {
    uint32_t m_entered;
    bool_t m_exhausted;
};

bool_t listDirectory(const vek::String& p_directory, vek::List<vek::FileDescription>& p_files, bool_t p_recursive,
                     const OpenDirectory* p_enclosing, ListingBudget& p_budget)
{
    if (p_budget.m_entered >= VEK_MAX_LISTED_DIRECTORIES) {
        p_budget.m_exhausted = 1;
        return 0;
    }
    ++p_budget.m_entered;
    vek::String directory(p_directory);
    if (directory.getData()[directory.getLength() - 1] != '/') {
        directory.pushBackAsciiCharacter('/');
    }
    DIR* stream = opendir(directory.getData());
    if (stream == nullptr) {
        return 0;
    }
    struct stat own;
    if (fstat(dirfd(stream), &own) != 0) {
        closedir(stream);
        return 0;
    }
    OpenDirectory current = {own.st_dev, own.st_ino, p_enclosing};

    // The names are read first and the directory closed before descending, so
    // deep trees do not hold one open directory per level.
    vek::List<vek::String> names;
    bool_t readToEnd = 0;
    for (;;) {
        errno = 0;
        struct dirent* entry = readdir(stream);
        if (entry == nullptr) {
            readToEnd = errno == 0;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        names.pushBack(vek::String(name));
    }
    closedir(stream);

    for (const vek::String& name : names) {
        vek::String path(directory);
        path += name;
        struct stat status;
        if (stat(path.getData(), &status) != 0) {
            continue;
        }
        bool_t isDirectory = S_ISDIR(status.st_mode) ? 1 : 0;
        if (p_recursive && isDirectory) {
            if (isBeingListed(&current, status)) {
                continue;
            }
            if (!listDirectory(path, p_files, 1, &current, p_budget)) {
                return 0;
            }
            continue;
        }
        vek::FileDescription description;
        description.m_path = path;
        description.m_isDirectory = isDirectory;
        description.m_size = static_cast<int64_t>(status.st_size);
        description.m_statusChangeTime = static_cast<int64_t>(status.st_ctim.tv_sec);
        description.m_accessTime = static_cast<int64_t>(status.st_atim.tv_sec);
        description.m_modificationTime = static_cast<int64_t>(status.st_mtim.tv_sec);
        p_files.pushBack(description);
    }
    return readToEnd;
}

mode_t getDirectoryMode(vek::DirectoryPermissionTypeEnum p_permission)
{
    switch (p_permission) {
    case vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY: return 0700;
    case vek::VEK_DIRECTORY_PERMISSION_OTHERS_READ: return 0755;
    case vek::VEK_DIRECTORY_PERMISSION_EVERYONE: return 0777;
    case vek::VEK_DIRECTORY_PERMISSION_EVERYONE_STICKY: return 01777;
    }
    return 0;
}

}  // namespace

bool_t vek_pathExists(const vek::String& p_path)
{
    struct stat status;
    return statPath(p_path, status);
}

bool_t vek_fileExists(const vek::String& p_path)
{
    struct stat status;
    return statPath(p_path, status) && S_ISREG(status.st_mode);
}

bool_t vek_directoryExists(const vek::String& p_path)
{
    struct stat status;
    return statPath(p_path, status) && S_ISDIR(status.st_mode);
}

bool_t vek_getAbsoluteDirectoryPath(const vek::String& p_path, vek::String& p_absolutePath)
{
    if (p_path.isEmpty() || !isUsablePath(p_path)) {
        return 0;
    }
    char* resolved = realpath(p_path.getData(), nullptr);
    if (resolved == nullptr) {
        return 0;
    }
    struct stat status;
    bool_t isDirectory = stat(resolved, &status) == 0 && S_ISDIR(status.st_mode);
    if (isDirectory) {
        vek::String absolute(resolved);
        if (absolute.getData()[absolute.getLength() - 1] != '/') {
            absolute.pushBackAsciiCharacter('/');
        }
        p_absolutePath = absolute;
    }
    std::free(resolved);
    return isDirectory;
}

bool_t vek_getFilesInDirectory(const vek::String& p_directory, vek::List<vek::FileDescription>& p_files,
                               bool_t p_recursive)
{
    if (p_directory.isEmpty() || !isUsablePath(p_directory)) {
        return 0;
    }
    ListingBudget budget = {0, 0};
    if (!listDirectory(p_directory, p_files, p_recursive, nullptr, budget)) {
        if (budget.m_exhausted) {
            VEK_LOG_WARN("Unable to list %s, more than %u directories", p_directory.getData(),
                         VEK_MAX_LISTED_DIRECTORIES);
        }
        return 0;
    }
    return 1;
}

bool_t vek_createDirectoryIfMissing(const vek::String& p_base, const vek::String& p_relativePath,
                                    vek::DirectoryPermissionTypeEnum p_permission)
{
    mode_t mode = getDirectoryMode(p_permission);
    const char* relative = p_relativePath.getData();
    size_t length = p_relativePath.getLength();

    // One mkdir per separator (the prefix ends just before it); without any
    // separator the base alone.
    size_t separators = 0;
    for (size_t i = 0; i < length; ++i) {
        separators += (relative[i] == '/' || relative[i] == '\\') ? 1 : 0;
    }
    size_t prefixCount = separators == 0 ? 1 : separators;
    size_t position = 0;
    for (size_t prefix = 0; prefix < prefixCount; ++prefix) {
        size_t end = 0;
        if (separators != 0) {
            while (relative[position] != '/' && relative[position] != '\\') {
                ++position;
            }
            end = position++;
        }
        // Both separators name directories: a backslash becomes a '/'.
        vek::String path(p_base);
        size_t relativeStart = path.getLength();
        path.pushBackUTF8SubString(relative, end);
        char* text = path.getData();
        for (size_t i = relativeStart; i < path.getLength(); ++i) {
            if (text[i] == '\\') {
                text[i] = '/';
            }
        }
        int error = 0;
        if (!isUsablePath(path)) {
            error = EINVAL;
        } else if (mkdir(path.getData(), mode) != 0) {
            error = errno;
            // Something already there counts only when it is a directory.
            if (error == EEXIST && vek_directoryExists(path)) {
                error = 0;
            }
        }
        if (error != 0) {
            VEK_LOG_WARN("Unable to create directory:%s with error:%d", path.getData(), error);
            return 0;
        }
    }
    return 1;
}

bool_t vek_deleteFile(const vek::String& p_path)
{
    if (!isUsablePath(p_path) || std::remove(p_path.getData()) != 0) {
        VEK_LOG_WARN("Unable to delete file:%s", p_path.getData());
        return 0;
    }
    return 1;
}

void vek_getFileSystemRoots(vek::Array<vek::String>& p_roots)
{
    p_roots.clear();
    p_roots.pushBack(vek::String("/"));
}
