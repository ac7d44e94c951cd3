#include "vek_common/session/vek_session_cleanup.h"

#include "vek_common/text/vek_string.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSessionDirectoryParent[] = "/tmp";
constexpr char kSessionDirectoryPrefix[] = "/tmp/vek-vsession-";
constexpr size_t kSessionDirectoryPrefixLength = sizeof(kSessionDirectoryPrefix) - 1;
constexpr size_t kSessionDirectorySuffixLength = 6;
constexpr int kMaximumPasses = 16;

bool_t isAsciiLetterOrDigit(char p_character)
{
    return (p_character >= 'a' && p_character <= 'z') || (p_character >= 'A' && p_character <= 'Z') ||
           (p_character >= '0' && p_character <= '9');
}

bool_t isVirtualSessionPath(const char* p_path, size_t p_length)
{
    if (p_length != kSessionDirectoryPrefixLength + kSessionDirectorySuffixLength ||
        std::memcmp(p_path, kSessionDirectoryPrefix, kSessionDirectoryPrefixLength) != 0) {
        return 0;
    }
    for (size_t index = kSessionDirectoryPrefixLength; index < p_length; ++index) {
        if (!isAsciiLetterOrDigit(p_path[index])) {
            return 0;
        }
    }
    return 1;
}

// One pass over the entries; p_removedAny tells whether anything went.
bool_t removeEntries(DIR* p_reader, bool_t& p_removedAny)
{
    int directory = dirfd(p_reader);
    bool_t complete = 1;
    for (;;) {
        errno = 0;
        struct dirent* entry = readdir(p_reader);
        if (entry == nullptr) {
            if (errno != 0) {
                complete = 0;
            }
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat status;
        if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                complete = 0;
            }
            continue;
        }
        int removeFlags = 0;
        if (S_ISDIR(status.st_mode)) {
            int child = openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                complete = 0;
                continue;
            }
            bool_t emptied = vek_removeDirectoryContents(child);
            close(child);
            if (!emptied) {
                complete = 0;
                continue;
            }
            removeFlags = AT_REMOVEDIR;
        }
        if (unlinkat(directory, name, removeFlags) == 0) {
            p_removedAny = 1;
        } else if (errno != ENOENT) {
            complete = 0;
        }
    }
    return complete;
}

}  // namespace

bool_t vek_removeDirectoryContents(int p_directory)
{
    if (p_directory < 0) {
        return 0;
    }
    // A fresh open of the same directory: its read position is our own.
    int readerDescriptor = openat(p_directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readerDescriptor < 0) {
        return 0;
    }
    DIR* reader = fdopendir(readerDescriptor);
    if (reader == nullptr) {
        close(readerDescriptor);
        return 0;
    }
    // Entries removed while reading may hide others from the same pass; a
    // pass that removes something is followed by another one. Content that
    // keeps appearing ends the work after a bounded number of passes.
    bool_t complete = 1;
    bool_t removedAny = 1;
    for (int pass = 0; pass < kMaximumPasses && complete && removedAny; ++pass) {
        removedAny = 0;
        rewinddir(reader);
        complete = removeEntries(reader, removedAny);
    }
    if (removedAny) {
        complete = 0;
    }
    closedir(reader);
    return complete;
}

bool_t vek_removeVirtualSessionDirectory(const vek::String& p_path)
{
    if (!isVirtualSessionPath(p_path.getData(), p_path.getLength())) {
        return 0;
    }
    int parent = open(kSessionDirectoryParent, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        return errno == ENOENT;
    }
    const char* name = p_path.getData() + sizeof(kSessionDirectoryParent);
    int directory = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0) {
        bool_t missing = errno == ENOENT;
        close(parent);
        return missing;
    }
    bool_t emptied = vek_removeDirectoryContents(directory);
    close(directory);
    bool_t gone = 0;
    if (emptied) {
        gone = unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    close(parent);
    return gone;
}
