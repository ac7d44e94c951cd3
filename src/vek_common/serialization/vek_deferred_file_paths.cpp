/*
 * Turns a path stored in a stream into an open descriptor for the file or for its parent
 * directory. Both openers work alike: openBaseDirectory normalizes the path and opens the base, a
 * beneath-resolving call starts from that descriptor, the base is closed again, and reportRefusal
 * logs the two errors that mean the path was refused. vek_isContainedRelativePath stands apart: it
 * judges the text alone and touches no file system.
 */
#include "vek_common/serialization/vek_deferred_file_paths.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_beneath_paths.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The directory of the stream, or -1 (errno set). The stored path with '/'
// separators in p_relative; a NUL byte in it names no file.
int openBaseDirectory(const vek::String& p_storedPath, const vek::String& p_baseDirectory, vek::String& p_relative)
{
    p_relative = p_storedPath;
    p_relative.convertBackslashesToSlashes();
    // strlen stops at the first NUL while getLength counts the whole string. Without this test a
    // stored "a", NUL, "b" would open the file "a".
    if (std::strlen(p_relative.getData()) != p_relative.getLength()) {
        errno = ENOENT;
        return -1;
    }
    // O_PATH is enough for a descriptor that only serves as a starting point, and needs no read
    // permission on the directory. An empty base means the working directory.
    return open(p_baseDirectory.isEmpty() ? "." : p_baseDirectory.getData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void reportRefusal(int p_error, const vek::String& p_storedPath, const vek::String& p_baseDirectory)
{
    if (p_error == EXDEV) {
        VEK_LOG_WARN("Deferred file path %s leaves the directory %s", p_storedPath.getData(),
                     p_baseDirectory.getData());
    } else if (p_error == ELOOP) {
        VEK_LOG_WARN("Deferred file path %s goes through a link that is not followed beneath the directory %s",
                     p_storedPath.getData(), p_baseDirectory.getData());
    }
}

}  // namespace

int vek_openDeferredFile(const vek::String& p_storedPath, const vek::String& p_baseDirectory)
{
    vek::String relative;
    const int base = openBaseDirectory(p_storedPath, p_baseDirectory, relative);
    if (base < 0) {
        return -1;
    }
    const int descriptor = vek_openBeneath(base, relative.getData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    // Saved before close, which may overwrite errno; reportRefusal needs the error of the open.
    const int error = errno;
    close(base);
    if (descriptor < 0) {
        reportRefusal(error, p_storedPath, p_baseDirectory);
    }
    return descriptor;
}

int vek_openDeferredFileDirectory(const vek::String& p_storedPath, const vek::String& p_baseDirectory,
                                  vek::String& p_name)
{
    vek::String relative;
    const int base = openBaseDirectory(p_storedPath, p_baseDirectory, relative);
    if (base < 0) {
        return -1;
    }
    const int directory = vek_openParentBeneath(base, relative.getData(), p_name);
    const int error = errno;
    close(base);
    if (directory < 0) {
        reportRefusal(error, p_storedPath, p_baseDirectory);
    }
    return directory;
}

bool_t vek_isContainedRelativePath(const vek::String& p_path)
{
    const char* text = p_path.getData();
    const size_t length = p_path.getLength();
    if (length == 0 || text[0] == '/' || text[0] == '\\' || std::memchr(text, '\0', length) != nullptr) {
        return 0;
    }
    size_t start = 0;
    // Runs to length inclusive, so the empty component after a trailing separator is visited too.
    // For "a/../b" the components start at 0, 2 and 5, and the second one, ending at 4, is
    // refused.
    while (start <= length) {
        size_t end = start;
        while (end < length && text[end] != '/' && text[end] != '\\') {
            ++end;
        }
        // Only a component of exactly two dots counts, so "..." and "a..b" pass. The length test
        // comes first and keeps both reads inside the text.
        if (end - start == 2 && text[start] == '.' && text[start + 1] == '.') {
            return 0;
        }
        start = end + 1;
    }
    return 1;
}
