// The clipboard change monitor: a cheap owner check at most every 250 ms,
// and, while the same foreign client owns the clipboard, a content snapshot
// at most every 3 s compared with the previous one.
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

#include <cstring>

namespace vek {

namespace {

constexpr uint64_t kClipboardPollNanoseconds = 250000000ull;
constexpr uint64_t kClipboardSnapshotNanoseconds = 3000000000ull;

typedef HashMap<String, Array<unsigned char>*> ClipboardSnapshot;

const char* const kSnapshotTextTargets[] = {"UTF8_STRING", "STRING"};
const char* const kSnapshotImageTargets[] = {
#define VEK_SNAPSHOT_IMAGE_TARGET(p_target, p_format) p_target,
    VEK_X11_CLIPBOARD_IMAGE_TARGETS(VEK_SNAPSHOT_IMAGE_TARGET)
#undef VEK_SNAPSHOT_IMAGE_TARGET
};
const char* const kSnapshotFileTargets[] = {"x-special/gnome-copied-files", "text/uri-list"};

template <size_t N>
bool_t isNameOfKind(const String& p_name, const char* const (&p_kind)[N])
{
    for (const char* name : p_kind) {
        if (std::strcmp(name, p_name.getData()) == 0) {
            return 1;
        }
    }
    return 0;
}

// Reads the target into the snapshot; false when nothing came.
bool_t takeTarget(const X11Window* p_window, Atom p_target, const String& p_name, ClipboardSnapshot& p_snapshot)
{
    Array<unsigned char>* bytes = new Array<unsigned char>();
    if (!p_window->getTargetDataFromClipboard(p_target, *bytes)) {
        delete bytes;
        return 0;
    }
    Array<unsigned char>** existing = nullptr;
    if (!p_snapshot.insert(p_name, bytes, &existing)) {
        // A name offered twice keeps its first bytes.
        delete bytes;
    }
    return 1;
}

// The first readable target of the kind, in the owner's order.
template <size_t N>
void takeFirstOfKind(const X11Window* p_window, const Array<unsigned long>& p_targets, const Array<String>& p_names,
                     const char* const (&p_kind)[N], ClipboardSnapshot& p_snapshot)
{
    for (size_t i = 0; i < p_targets.getSize(); ++i) {
        if (isNameOfKind(p_names.m_data[i], p_kind) &&
            takeTarget(p_window, p_targets.m_data[i], p_names.m_data[i], p_snapshot)) {
            return;
        }
    }
}

void takeSnapshot(const X11Window* p_window, ClipboardSnapshot& p_snapshot)
{
    Array<unsigned long> targets;
    p_window->enumTargetsAvailableFromClipboard(targets);
    Array<String> names;
    for (size_t i = 0; i < targets.getSize(); ++i) {
        names.pushBack(vek_clipboardAtomName(p_window->m_display, targets.m_data[i]));
    }
    takeFirstOfKind(p_window, targets, names, kSnapshotTextTargets, p_snapshot);
    takeFirstOfKind(p_window, targets, names, kSnapshotImageTargets, p_snapshot);
    takeFirstOfKind(p_window, targets, names, kSnapshotFileTargets, p_snapshot);
    for (size_t i = 0; i < targets.getSize(); ++i) {
        if (!vek_isStandardClipboardTargetName(names.m_data[i].getData())) {
            takeTarget(p_window, targets.m_data[i], names.m_data[i], p_snapshot);
        }
    }
}

bool_t isSameSnapshot(const ClipboardSnapshot& p_old, const ClipboardSnapshot& p_new)
{
    if (p_old.getSize() != p_new.getSize()) {
        return 0;
    }
    for (ClipboardSnapshot::const_iterator it = p_old.begin(); it != p_old.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        ClipboardSnapshot::const_iterator it2 = p_new.find(it->m_first);
        if (it2 == p_new.end()) {
            return 0;
        }
        VEK_ASSERT(it2->m_second != NULL);
        const size_t size = it->m_second->getSize();
        if (it2->m_second->getSize() != size ||
            (size != 0 && std::memcmp(it->m_second->m_data, it2->m_second->m_data, size) != 0)) {
            return 0;
        }
    }
    return 1;
}

void notifyClipboardChanged(X11Window* p_window)
{
    if (p_window->m_clipboardChangedCallback != nullptr) {
        p_window->m_clipboardChangedCallback(p_window->m_topLevelWindow != nullptr ? p_window->m_topLevelWindow
                                                                                   : p_window->getTopLevelWindow());
    }
}

}  // namespace

void X11Window::handleClipboardMonitor(X11Window* p_window)
{
    VEK_ASSERT(p_window != NULL);
    if (!p_window->m_clipboardMonitored) {
        return;
    }
    const uint64_t now = vek_getX11ClipboardTime();
    if (now - p_window->m_lastClipboardPollTime < kClipboardPollNanoseconds) {
        return;
    }
    Display* display = p_window->m_display;
    const ::Window owner = XGetSelectionOwner(display, vek_clipboardAtom(display, "CLIPBOARD"));
    if (owner == p_window->m_window) {
        // Our own publishing is no change.
    } else if (owner != p_window->m_lastClipboardOwner) {
        notifyClipboardChanged(p_window);
        p_window->m_lastClipboardOwner = owner;
    } else if (now - p_window->m_lastClipboardSnapshotTime >= kClipboardSnapshotNanoseconds) {
        ClipboardSnapshot snapshot;
        takeSnapshot(p_window, snapshot);
        if (!isSameSnapshot(p_window->m_clipboardSnapshot, snapshot)) {
            notifyClipboardChanged(p_window);
        }
        for (ClipboardSnapshot::iterator it = p_window->m_clipboardSnapshot.begin();
             it != p_window->m_clipboardSnapshot.end(); ++it) {
            delete it->m_second;
        }
        p_window->m_clipboardSnapshot.swap(snapshot);
        p_window->m_lastClipboardSnapshotTime = vek_getX11ClipboardTime();
    }
    p_window->m_lastClipboardPollTime = vek_getX11ClipboardTime();
}

}  // namespace vek
