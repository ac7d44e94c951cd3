/*
 * Replaces a file in one step and loads a file whole. The writer fills a temporary file in the
 * target's directory, gives it the old permission bits, syncs and closes it, then renames it over
 * the target; a failure on the way removes the temporary. The reader goes through an IFileStream
 * and succeeds only if all the bytes arrive.
 */
#include "vek_common/io/vek_whole_file_io.h"

#include "vek_common/guids/vek_guid.h"
#include "vek_common/io/vek_i_file_stream.h"

#include <climits>

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool_t writeFileFully(int p_descriptor, const unsigned char* p_data, size_t p_size)
{
    // A write may take part of the data: if 4 of 10 bytes go out, the next call starts at byte 4
    // with 6 left.
    while (p_size > 0) {
        const ssize_t written = write(p_descriptor, p_data, p_size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        // No progress counts as failure, or the loop might never end.
        if (written == 0) {
            return 0;
        }
        p_data += written;
        p_size -= static_cast<size_t>(written);
    }
    return 1;
}

// A new, empty file named after the target in its directory.
int createTemporaryFileBeside(const char* p_target, vek::String& p_temporary)
{
    // For /a/b.txt the directory part is the 3 characters /a/ and the name is b.txt, so the result
    // is /a/.b.txt. followed by the GUID and .tmp.
    const char* slash = std::strrchr(p_target, '/');
    const int directoryLength = slash == nullptr ? 0 : static_cast<int>(slash + 1 - p_target);
    const char* name = slash == nullptr ? p_target : slash + 1;
    for (int attempt = 0; attempt < 16; ++attempt) {
        GUID_t random{};
        vek_generateGUID(random);
        p_temporary = vek::String::format("%.*s.%s.%s.tmp", directoryLength, p_target, name,
                                          vek_convertGUIDToString(random).getData());
        const int descriptor = open(p_temporary.getData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Another GUID helps only when the name is taken; other errors end the attempts.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

}  // namespace

bool_t vek_writeFileReplacing(const vek::String& p_path, const void* p_data, size_t p_size)
{
    const char* target = p_path.getData();
    const size_t length = p_path.getLength();
    // The strlen test rejects an embedded null character, which would cut the path short in the
    // system calls.
    if (target == nullptr || length == 0 || target[length - 1] == '/' || std::strlen(target) != length) {
        return 0;
    }
    struct stat targetStatus;
    const bool_t targetExists = stat(target, &targetStatus) == 0;
    // rename asks no write permission on the target itself, so a read-only file has to be refused
    // here.
    if (targetExists && (!S_ISREG(targetStatus.st_mode) || access(target, W_OK) != 0)) {
        return 0;
    }
    vek::String temporary;
    const int descriptor = createTemporaryFileBeside(target, temporary);
    if (descriptor < 0) {
        return 0;
    }
    bool_t success = writeFileFully(descriptor, static_cast<const unsigned char*>(p_data), p_size);
    if (success && targetExists) {
        success = fchmod(descriptor, targetStatus.st_mode & 07777) == 0;
    }
    // Synced before the rename, so that the target's name does not pass to data still waiting to
    // reach the disk.
    if (success) {
        success = fsync(descriptor) == 0;
    }
    if (close(descriptor) != 0) {
        success = 0;
    }
    if (success) {
        success = rename(temporary.getData(), target) == 0;
    }
    if (!success) {
        unlink(temporary.getData());
    }
    return success;
}

bool_t vek_readWholeFile(const vek::String& p_path, vek::Array<unsigned char>& p_data)
{
    vek::IFileStream* stream = vek_createObject<vek::IFileStream>();
    if (stream == nullptr) {
        return 0;
    }
    bool_t success = stream->open(p_path, 0, 0);
    if (success) {
        const uint64_t size = stream->getSize();
        // The order matters: the size is checked before the cast and resize, and read runs only
        // once the buffer exists. An empty file fails.
        success = size >= 1 && size <= INT_MAX && p_data.resize(static_cast<size_t>(size)) &&
                  stream->read(p_data.m_data, p_data.m_size) == p_data.m_size;
        stream->close();
    }
    stream->release();
    return success;
}
