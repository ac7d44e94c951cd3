// Path helpers on strings.
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

namespace {

// The last backslash, or else the last "/"; -1 without either.
ptrdiff_t findLastSeparator(const vek::String& p_path)
{
    const char* data = p_path.getData();
    size_t length = p_path.getLength();
    const void* found = memrchr(data, '\\', length);
    if (found == nullptr) {
        // Reached only without any backslash, so in "a\b/c" the separator is the one at index 1
        // and the later slash counts as part of the name.
        found = memrchr(data, '/', length);
    }
    return found != nullptr ? static_cast<const char*>(found) - data : -1;
}

}  // namespace

// The result keeps its separator: "a/b/c" gives "a/b/". A path without a separator gives an empty
// string.
vek::String vek_getDirectoryFromPath(const vek::String& p_path)
{
    ptrdiff_t separator = findLastSeparator(p_path);
    if (separator < 0) {
        return vek::String();
    }
    return vek::String(p_path.getData(), static_cast<size_t>(separator) + 1);
}

vek::String vek_getFileNameFromPath(const vek::String& p_path, vek::String* p_directory)
{
    ptrdiff_t separator = findLastSeparator(p_path);
    if (separator < 0) {
        // The whole path is the name here, and p_directory is left as it was; callers that reuse
        // that string must clear it first.
        return p_path;
    }
    size_t start = static_cast<size_t>(separator) + 1;
    vek::String name;
    // The name is copied out before p_directory is written, which matters when p_directory and
    // p_path are the same string.
    name.assign(p_path.getData() + start, p_path.getLength() - start);
    if (p_directory != nullptr) {
        p_directory->assign(p_path.getData(), start);
    }
    return name;
}

// For "a/b/c" the directory "a/b/" is cut to "a/b", which then splits into the name "b" and the
// parent "a/". With "a/c" the name is "a" and p_parent is not written.
vek::String vek_getLastDirectoryNameFromPath(const vek::String& p_path, vek::String* p_parent)
{
    vek::String directory = vek_getDirectoryFromPath(p_path);
    if (directory.isEmpty()) {
        return vek::String();
    }
    // The directory without its own trailing separator.
    directory.deleteRange(directory.getLength() - 1, 1);
    return vek_getFileNameFromPath(directory, p_parent);
}

// Adds each enclosing directory, outermost first, without a trailing separator: "a/b/c" adds
// "a/b", then puts "a" in front of it. Entries already in the list stay behind the new ones.
void vek_getDirectoryHierarchy(const vek::String& p_path, vek::List<vek::String>& p_directories)
{
    vek::String current(p_path);
    vek::String parent;
    while (findLastSeparator(current) >= 0) {
        // The call below leaves parent alone when no separator remains. A stale "a/" would then be
        // joined to the name again and the loop would not end.
        parent.clear();
        vek::String name = vek_getLastDirectoryNameFromPath(current, &parent);
        p_directories.pushFront(parent + name);
        if (parent.isEmpty()) {
            break;
        }
        // The parent is a strict prefix of the current path, so this ends.
        current = parent;
    }
}

// Only a leading "/" counts; a leading backslash or a drive letter does not.
bool_t vek_isAbsolutePath(const vek::String& p_path)
{
    return p_path.getLength() != 0 && p_path.getData()[0] == '/';
}
