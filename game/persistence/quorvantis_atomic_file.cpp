#include "game/persistence/quorvantis_atomic_file.h"

#include "vek_common/guids/vek_guid.h"
#include "vek_common/os/vek_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quorvantis {

namespace {

AtomicFileSeams s_seams = getDefaultAtomicFileSeams();

// The directory of the path ("." when it has none).
vek::String directoryOf(const vek::String& p_path)
{
    const char* text = p_path.getData();
    size_t slash = p_path.getLength();
    while (slash > 0 && text[slash - 1] != '/') {
        --slash;
    }
    if (slash == 0) {
        return vek::String(".");
    }
    // Keep the root's own slash.
    return vek::String(text, slash > 1 ? slash - 1 : 1);
}

bool_t syncDirectoryOf(const vek::String& p_path)
{
    const int descriptor = open(directoryOf(p_path).getData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return 0;
    }
    const bool_t synced = s_seams.m_syncToDisk(descriptor) == 0 ? 1 : 0;
    close(descriptor);
    return synced;
}

}  // namespace

AtomicFileSeams getDefaultAtomicFileSeams()
{
    return AtomicFileSeams{&vek_generateGUID, &fsync};
}

AtomicFileSeams setAtomicFileSeams(const AtomicFileSeams& p_seams)
{
    const AtomicFileSeams previous = s_seams;
    s_seams = p_seams;
    return previous;
}

bool_t writeFileAtomically(const vek::String& p_path, const void* p_data, size_t p_length)
{
    if (p_path.isEmpty()) {
        return 0;
    }
    GUID_t guid;
    s_seams.m_generateGUID(guid);
    vek::String temporary = p_path;
    temporary += ".";
    temporary += vek_convertGUIDToString(guid);
    temporary += ".tmp";
    FILE* file = std::fopen(temporary.getData(), "wbx");
    if (file == nullptr) {
        return 0;
    }
    const size_t written = p_length != 0 ? std::fwrite(p_data, 1, p_length, file) : 0;
    // The bytes reach the disk before the rename can make them the target:
    // a power loss then leaves the old file or the whole new one.
    bool_t success = written == p_length && std::fflush(file) == 0 && s_seams.m_syncToDisk(fileno(file)) == 0;
    if (std::fclose(file) != 0) {
        success = 0;
    }
    if (success && std::rename(temporary.getData(), p_path.getData()) != 0) {
        success = 0;
    }
    if (!success) {
        vek_deleteFile(temporary);
        return 0;
    }
    // The rename itself lasts once the directory is on the disk.
    return syncDirectoryOf(p_path);
}

}  // namespace quorvantis
