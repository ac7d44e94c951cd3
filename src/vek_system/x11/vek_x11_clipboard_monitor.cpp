// The clipboard change monitor: a cheap owner check at most every 250 ms,
// and, while the same foreign client owns the clipboard, a content snapshot
// at most every 3 s compared with the previous one.
#include "vek_common/base/vek_log.h"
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

// What one snapshot may still read: the owner's targets are read until the
// time budget or the target cap is used up, or until one read times out (an
// owner that does not answer one read is not asked for more).
struct SnapshotReads {
    const X11Window* m_window;
    uint64_t m_deadline;
    uint32_t m_left;
    const char* m_stopped;  // why no more is read, or null
};

void stopSnapshot(SnapshotReads& p_reads, const char* p_reason)
{
    p_reads.m_stopped = p_reason;
    VEK_LOG_WARN("Clipboard change snapshot stopped after %u reads: %s",
                 p_reads.m_window->m_clipboardReadLimits.m_snapshotMaxTargets - p_reads.m_left, p_reason);
}

bool_t canReadMore(SnapshotReads& p_reads)
{
    if (p_reads.m_stopped != nullptr) {
        return 0;
    }
    if (p_reads.m_left == 0) {
        stopSnapshot(p_reads, "its most targets were read");
        return 0;
    }
    if (vek_getMonotonicTimeNanoseconds() >= p_reads.m_deadline) {
        stopSnapshot(p_reads, "its time was used up");
        return 0;
    }
    return 1;
}

// Reads the target into the snapshot; false when nothing came.
bool_t takeTarget(SnapshotReads& p_reads, Atom p_target, const String& p_name, ClipboardSnapshot& p_snapshot)
{
    if (!canReadMore(p_reads)) {
        return 0;
    }
    --p_reads.m_left;
    Array<unsigned char>* bytes = new Array<unsigned char>();
    const X11ClipboardReadEnum result = p_reads.m_window->readTargetFromClipboard(p_target, *bytes, p_reads.m_deadline);
    if (result != VEK_X11_CLIPBOARD_READ_DONE) {
        delete bytes;
        if (result == VEK_X11_CLIPBOARD_READ_TIMED_OUT) {
            stopSnapshot(p_reads, "the owner did not answer in time");
        }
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
void takeFirstOfKind(SnapshotReads& p_reads, const Array<unsigned long>& p_targets, const Array<String>& p_names,
                     const char* const (&p_kind)[N], ClipboardSnapshot& p_snapshot)
{
    for (size_t i = 0; i < p_names.getSize() && p_reads.m_stopped == nullptr; ++i) {
        if (isNameOfKind(p_names.m_data[i], p_kind) &&
            takeTarget(p_reads, p_targets.m_data[i], p_names.m_data[i], p_snapshot)) {
            return;
        }
    }
}

// What was read before the snapshot stopped is what is compared.
void takeSnapshot(const X11Window* p_window, ClipboardSnapshot& p_snapshot)
{
    const X11ClipboardReadLimits& limits = p_window->m_clipboardReadLimits;
    SnapshotReads reads = {p_window, vek_getMonotonicTimeNanoseconds() + limits.m_snapshotBudgetNanoseconds,
                           limits.m_snapshotMaxTargets, nullptr};
    Array<unsigned long> targets;
    p_window->enumTargetsAvailableFromClipboard(targets);
    // The names of a long list are asked for within the budget too.
    Array<String> names;
    for (size_t i = 0; i < targets.getSize() && canReadMore(reads); ++i) {
        names.pushBack(vek_clipboardAtomName(p_window->m_display, targets.m_data[i]));
    }
    takeFirstOfKind(reads, targets, names, kSnapshotTextTargets, p_snapshot);
    takeFirstOfKind(reads, targets, names, kSnapshotImageTargets, p_snapshot);
    takeFirstOfKind(reads, targets, names, kSnapshotFileTargets, p_snapshot);
    for (size_t i = 0; i < names.getSize() && reads.m_stopped == nullptr; ++i) {
        if (!vek_isStandardClipboardTargetName(names.m_data[i].getData())) {
            takeTarget(reads, targets.m_data[i], names.m_data[i], p_snapshot);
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
