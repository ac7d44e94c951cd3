/*
 * Opens relative paths so that their resolution stays under a directory the caller holds open.
 * vek_openBeneath asks the kernel through openat2 and turns to vek_openBeneathByWalk when that
 * call is unavailable, a finding s_openat2Missing keeps for the whole process.
 * vek_openParentBeneath builds on vek_openBeneath to find where a file is to be created or
 * replaced, following links in the last place itself. Results are descriptors the caller must
 * close, or -1 with errno, so cleanup either saves errno around close or sets it afterwards.
 */
#include "vek_common/os/vek_beneath_paths.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Set once openat2 turned out to be missing or forbidden.
std::atomic<bool> s_openat2Missing{false};

int openat2Beneath(int p_directory, const char* p_path, int p_flags)
{
    struct open_how how;
    // Zeroing also leaves how.mode at 0, which openat2 demands when the flags create nothing.
    std::memset(&how, 0, sizeof(how));
    how.flags = static_cast<uint64_t>(p_flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long result = 0;
    do {
        result = syscall(SYS_openat2, p_directory, p_path, &how, sizeof(how));
    } while (result < 0 && errno == EINTR);
    return static_cast<int>(result);
}

// After a failed open of p_name in p_directory: ELOOP when p_name is a link,
// the error as it was otherwise.
void reportLink(int p_directory, const char* p_name)
{
    // Saved first because fstatat may overwrite it. The error alone does not reveal a link: with
    // O_DIRECTORY and O_NOFOLLOW a link fails with ENOTDIR, just as a plain file does.
    const int error = errno;
    struct stat status;
    const bool isLink = fstatat(p_directory, p_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
    errno = isLink ? ELOOP : error;
}

void closeKeepingError(int p_descriptor)
{
    const int error = errno;
    close(p_descriptor);
    errno = error;
}

}  // namespace

int vek_openBeneath(int p_directory, const char* p_path, int p_flags)
{
    if (!s_openat2Missing.load(std::memory_order_relaxed)) {
        const int descriptor = openat2Beneath(p_directory, p_path, p_flags);
        // Other errors, such as ENOENT or EXDEV, are final answers about the path and must not
        // start the walk.
        if (descriptor >= 0 || (errno != ENOSYS && errno != EPERM)) {
            return descriptor;
        }
        // EPERM may also be the file's own answer: openat2 is missing only
        // when it refuses the directory itself as well.
        if (errno == EPERM) {
            const int probe = openat2Beneath(p_directory, ".", O_PATH | O_DIRECTORY);
            if (probe >= 0) {
                close(probe);
                errno = EPERM;
                return -1;
            }
            // A probe that fails in another way, such as EMFILE, does not show the call to be
            // missing, so the first EPERM is reported and the flag stays clear.
            if (errno != ENOSYS && errno != EPERM) {
                errno = EPERM;
                return -1;
            }
        }
        // Relaxed order is enough: the flag guards no other data, and threads racing here store
        // the same value.
        s_openat2Missing.store(true, std::memory_order_relaxed);
    }
    return vek_openBeneathByWalk(p_directory, p_path, p_flags);
}

int vek_openBeneathByWalk(int p_directory, const char* p_path, int p_flags)
{
    if (p_path[0] == '/') {
        errno = EXDEV;
        return -1;
    }
    if (p_path[0] == '\0') {
        errno = ENOENT;
        return -1;
    }
    // A descriptor of the walk's own, so the loop can close current at each step without closing
    // the caller's p_directory.
    int current = openat(p_directory, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (current < 0) {
        return -1;
    }
    char name[NAME_MAX + 1];
    const char* cursor = p_path;
    // For "a//b/" the first pass takes "a" and skips both slashes; the second takes "b", finds the
    // end after the slash, and so opens it as a directory.
    for (;;) {
        const char* end = cursor;
        while (*end != '\0' && *end != '/') {
            ++end;
        }
        const char* next = end;
        while (*next == '/') {
            ++next;
        }
        const bool last = *next == '\0';
        const size_t length = static_cast<size_t>(end - cursor);
        // Must precede the copy: name holds NAME_MAX bytes and the terminator.
        if (length > NAME_MAX) {
            close(current);
            errno = ENAMETOOLONG;
            return -1;
        }
        std::memcpy(name, cursor, length);
        name[length] = '\0';
        if (length == 2 && name[0] == '.' && name[1] == '.') {
            close(current);
            errno = EXDEV;
            return -1;
        }
        // A "." in the middle leaves current as it is; in the last place it is opened by name, so
        // "a/." opens a.
        const bool self = length == 1 && name[0] == '.';
        if (last) {
            // A final '/' asks for a directory.
            const int flags = p_flags | O_NOFOLLOW | O_CLOEXEC | (next != end ? O_DIRECTORY : 0);
            const int descriptor = openat(current, name, flags);
            if (descriptor < 0) {
                reportLink(current, name);
                closeKeepingError(current);
                return -1;
            }
            close(current);
            // With O_PATH, O_NOFOLLOW opens a link itself.
            struct stat status;
            if ((p_flags & O_PATH) != 0 && fstat(descriptor, &status) == 0 && S_ISLNK(status.st_mode)) {
                close(descriptor);
                errno = ELOOP;
                return -1;
            }
            return descriptor;
        }
        if (!self) {
            const int inner = openat(current, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) {
                reportLink(current, name);
                closeKeepingError(current);
                return -1;
            }
            close(current);
            current = inner;
        }
        cursor = next;
    }
}

int vek_openParentBeneath(int p_directory, const char* p_path, vek::String& p_name)
{
    // Links followed in a row, as the system allows.
    constexpr int kMaximumLinks = 40;
    vek::String path(p_path);
    // One pass for the given path and one after each of 40 links; a 41st link ends in ELOOP.
    for (int link = 0; link <= kMaximumLinks; ++link) {
        size_t slash = 0;
        const bool_t hasParent = path.findCharacter('/', 1, 0, slash);
        // For "a/b/c" the parent is "a/b" and the name "c". For "/c" the parent stays "/", so
        // vek_openBeneath refuses it as absolute.
        const vek::String parentPath = hasParent ? vek::String(path.getData(), slash == 0 ? 1 : slash)
                                                 : vek::String(".");
        const char* name = path.getData() + (hasParent ? slash + 1 : 0);
        if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            errno = EISDIR;
            return -1;
        }
        const int parent = vek_openBeneath(p_directory, parentPath.getData(), O_PATH | O_DIRECTORY);
        if (parent < 0) {
            return -1;
        }
        struct stat status;
        if (fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // ENOENT is a success here: the file may still be created, and its parent is returned
            // open.
            if (errno != ENOENT) {
                closeKeepingError(parent);
                return -1;
            }
            p_name = name;
            return parent;
        }
        if (!S_ISLNK(status.st_mode)) {
            p_name = name;
            return parent;
        }
        char target[PATH_MAX];
        const ssize_t length = readlinkat(parent, name, target, sizeof(target));
        closeKeepingError(parent);
        if (length < 0) {
            return -1;
        }
        // readlinkat cuts long text silently and adds no terminator, so a full buffer counts as
        // too long.
        if (static_cast<size_t>(length) >= sizeof(target)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        if (length == 0) {
            errno = ENOENT;
            return -1;
        }
        // Without this test, "/x" read from a link in "a/" would join to "a//x" and resolve
        // beneath the directory.
        if (target[0] == '/') {
            errno = EXDEV;
            return -1;
        }
        vek::String next;
        // The target replaces only the last name: "a/b" linking to "../c" becomes "a/../c", which
        // the next pass splits into "a/.." and "c".
        if (hasParent) {
            next.assign(path.getData(), slash + 1);
        }
        next += vek::String(target, static_cast<size_t>(length));
        path = next;
    }
    errno = ELOOP;
    return -1;
}
