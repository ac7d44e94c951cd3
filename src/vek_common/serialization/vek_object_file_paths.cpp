/*
 * Turns the path and directory given to the object file functions into one path, and finds the
 * extension that selects a format when none is named.
 */
#include "vek_common/serialization/vek_object_file_paths.h"

#include "vek_common/os/vek_process.h"

vek::String vek_getObjectFileBaseDirectory(const vek::String& p_directory)
{
    if (!p_directory.isEmpty()) {
        return p_directory;
    }
    vek::String directory;
    vek_getCurrentWorkingDirectory(directory);
    return directory;
}

vek::String vek_resolveObjectFilePath(const vek::String& p_path, const vek::String& p_directory)
{
    vek::String resolved;
    if (p_path.getLength() > 0 && p_path.getData()[0] == '/') {
        resolved = p_path;
    } else {
        resolved = vek_getObjectFileBaseDirectory(p_directory);
        // Joined as plain text, so a given directory must bring its own final '/': "data/" and
        // "a.xml" make "data/a.xml".
        resolved += p_path;
    }
    resolved.convertBackslashesToSlashes();
    return resolved;
}

vek::String vek_getObjectFileExtension(const vek::String& p_path)
{
    size_t position = 0;
    if (!p_path.findCharacter('.', 1, 0, position)) {
        return vek::String();
    }
    return vek::String(p_path.getData() + position + 1, p_path.getLength() - position - 1);
}
