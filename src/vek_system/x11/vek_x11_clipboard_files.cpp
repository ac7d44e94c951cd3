// File lists on the CLIPBOARD: published under "text/uri-list" and
// "x-special/gnome-copied-files" by the window itself (it stays the live
// owner), read from another owner with every copied directory expanded.
#include "vek_system/x11/vek_x11_clipboard_files.h"

#include "vek_common/base/vek_log.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_clipboard_uris.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vek {

namespace {

const char* const kUriListTarget = "text/uri-list";
const char* const kGnomeCopiedFilesTarget = "x-special/gnome-copied-files";

// One directory being walked, with the ones above it.
struct ClipboardTreeLevel {
    dev_t m_device;
    ino_t m_inode;
    const ClipboardTreeLevel* m_parent;
};

bool_t isOnClipboardTreePath(const ClipboardTreeLevel* p_level, const struct stat& p_status)
{
    for (; p_level != nullptr; p_level = p_level->m_parent) {
        if (p_level->m_device == p_status.st_dev && p_level->m_inode == p_status.st_ino) {
            return 1;
        }
    }
    return 0;
}

bool_t appendClipboardFileTree(List<ClipboardFileDescriptor>& p_files, const String& p_absolutePath,
                               const String& p_relativePath, const ClipboardTreeLevel* p_parent)
{
    struct stat status;
    if (stat(p_absolutePath.getData(), &status) != 0) {
        VEK_LOG_WARN("Unable to inspect clipboard file path:%s errno=%d", p_absolutePath.getData(), errno);
        return 0;
    }
    const bool_t directory = S_ISDIR(status.st_mode) ? 1 : 0;
    ClipboardFileDescriptor descriptor;
    descriptor.m_relativePath = p_relativePath;
    descriptor.m_sourcePath = p_absolutePath;
    descriptor.m_directory = directory;
    descriptor.m_size = directory ? 0 : static_cast<uint64_t>(status.st_size);
    p_files.pushBack(descriptor);
    if (!directory) {
        return 1;
    }
    // A link back to a directory above would make the walk endless.
    if (isOnClipboardTreePath(p_parent, status)) {
        VEK_LOG_WARN("Clipboard directory already on the walked path, not entered again path:%s",
                     p_absolutePath.getData());
        return 1;
    }
    DIR* folder = opendir(p_absolutePath.getData());
    if (folder == nullptr) {
        VEK_LOG_WARN("Unable to enumerate clipboard directory path:%s errno=%d", p_absolutePath.getData(), errno);
        return 0;
    }
    const ClipboardTreeLevel level = {status.st_dev, status.st_ino, p_parent};
    // Not ensureTrailingSlash: a backslash is a name byte here.
    String directoryPath(p_absolutePath);
    if (directoryPath.isEmpty() || directoryPath.getData()[directoryPath.getLength() - 1] != '/') {
        directoryPath.pushBackAsciiCharacter('/');
    }
    for (struct dirent* entry = readdir(folder); entry != nullptr; entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const String name(entry->d_name);
        String childPath(directoryPath);
        childPath += name;
        String childRelativePath(p_relativePath);
        if (!childRelativePath.isEmpty()) {
            childRelativePath.pushBackAsciiCharacter('/');
        }
        childRelativePath += name;
        if (!appendClipboardFileTree(p_files, childPath, childRelativePath, &level)) {
            closedir(folder);
            return 0;
        }
    }
    closedir(folder);
    return 1;
}

bool_t appendClipboardTreeOfUri(void* p_files, const String& p_absolutePath, const String& p_relativeRoot)
{
    return appendClipboardFileTreePosix(*static_cast<List<ClipboardFileDescriptor>*>(p_files), p_absolutePath,
                                        p_relativeRoot);
}

// Stores a copy of p_data under p_format, replacing the bytes stored there.
void setClipboardCustomFormatData(HashMap<String, Array<unsigned char>*>& p_map, const String& p_format,
                                  const Array<unsigned char>& p_data)
{
    HashMap<String, Array<unsigned char>*>::iterator it = p_map.find(p_format);
    if (it == p_map.end()) {
        p_map.insert(p_format, new Array<unsigned char>(p_data));
        return;
    }
    VEK_ASSERT(it->m_second != NULL);
    *it->m_second = p_data;
}

void appendFileListTarget(Array<unsigned long>& p_targets, Display* p_display, const char* p_name)
{
    p_targets.pushBack(static_cast<unsigned long>(vek_clipboardAtom(p_display, p_name)));
}

}  // namespace

bool_t appendClipboardFileTreePosix(List<ClipboardFileDescriptor>& p_files, const String& p_absolutePath,
                                    const String& p_relativePath)
{
    return appendClipboardFileTree(p_files, p_absolutePath, p_relativePath, nullptr);
}

bool_t buildClipboardFileListFromUriData(const Array<unsigned char>& p_data, bool_t p_gnomeFormat,
                                         List<ClipboardFileDescriptor>& p_files)
{
    p_files.clear();
    VEK_LOG_INFO("X11 clipboard parse: format=%s payloadSize=%llu",
                 p_gnomeFormat ? kGnomeCopiedFilesTarget : kUriListTarget,
                 static_cast<unsigned long long>(p_data.getSize()));
    if (!vek_readClipboardUriPaths(p_data, p_gnomeFormat, &appendClipboardTreeOfUri, &p_files)) {
        return 0;
    }
    VEK_LOG_INFO("X11 clipboard parse: descriptors=%u", static_cast<uint32_t>(p_files.getSize()));
    return p_files.isEmpty() ? 0 : 1;
}

void X11Window::clearStoredClipboardPayloads(X11Window* p_window)
{
    VEK_ASSERT(p_window != NULL);
    p_window->m_clipboardStringFormat.clear();
    p_window->m_clipboardStringData.clear();
    p_window->m_clipboardImageFormat.clear();
    p_window->m_clipboardImageData.clear();
    HashMap<String, Array<unsigned char>*>& custom = p_window->m_clipboardCustomData;
    for (HashMap<String, Array<unsigned char>*>::iterator it = custom.begin(); it != custom.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        delete it->m_second;
    }
    custom.clear();
    ++p_window->m_clipboardPayloadGeneration;
}

bool_t X11Window::isFileListAvailableFromClipboard() const
{
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned long> wanted;
    appendFileListTarget(wanted, m_display, kGnomeCopiedFilesTarget);
    appendFileListTarget(wanted, m_display, kUriListTarget);
    const bool_t available = isTargetAvailableFromClipboard(wanted);
    VEK_LOG_INFO("X11 clipboard detect: fileListAvailable=%s", available ? "TRUE" : "FALSE");
    return available;
}

// The file-manager format first; a failed parse of it leaves the uri list
// to start from an empty list.
bool_t X11Window::getFileListFromClipboard(List<ClipboardFileDescriptor>& p_files) const
{
    p_files.clear();
    if (!isFileListAvailableFromClipboard()) {
        return 0;
    }
    Array<unsigned char> data;
    if (getCustomDataFromClipboard(String(kGnomeCopiedFilesTarget), data)) {
        VEK_LOG_INFO("X11 clipboard read: found x-special/gnome-copied-files bytes=%llu",
                     static_cast<unsigned long long>(data.getSize()));
        if (buildClipboardFileListFromUriData(data, 1, p_files)) {
            return 1;
        }
    }
    data.clear();
    if (getCustomDataFromClipboard(String(kUriListTarget), data)) {
        VEK_LOG_INFO("X11 clipboard read: found text/uri-list bytes=%llu",
                     static_cast<unsigned long long>(data.getSize()));
        if (buildClipboardFileListFromUriData(data, 0, p_files)) {
            return 1;
        }
    }
    VEK_LOG_WARN("X11 clipboard read: unable to build file list from advertised formats");
    return 0;
}

// Only the top-level local items are published; the payloads the window
// published before are dropped once there is something to publish.
bool_t X11Window::setFileListToClipboard(const List<ClipboardFileDescriptor>& p_files)
{
    if (p_files.isEmpty()) {
        VEK_LOG_WARN("Cannot set an empty file list to the X11 clipboard");
        return 0;
    }
    Array<unsigned char> uriList;
    Array<unsigned char> gnomeCopiedFiles;
    if (!buildClipboardUriPayloadsFromFiles(p_files, uriList, gnomeCopiedFiles)) {
        VEK_LOG_WARN("Unable to build clipboard URI payload from file list");
        return 0;
    }
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned long> targets;
    appendFileListTarget(targets, m_display, kUriListTarget);
    appendFileListTarget(targets, m_display, kGnomeCopiedFilesTarget);
    clearStoredClipboardPayloads(this);
    setClipboardCustomFormatData(m_clipboardCustomData, String(kUriListTarget), uriList);
    setClipboardCustomFormatData(m_clipboardCustomData, String(kGnomeCopiedFilesTarget), gnomeCopiedFiles);
    ++m_clipboardPayloadGeneration;
    if (!setTargetDataToClipboard(targets, uriList)) {
        VEK_LOG_WARN("Unable to set file list to the X11 clipboard");
        return 0;
    }
    VEK_LOG_INFO("X11 clipboard publish: advertisedTargets=2 primaryPayload='text/uri-list'");
    return 1;
}

}  // namespace vek
