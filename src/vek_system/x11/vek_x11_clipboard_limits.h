// What the X11 window spends on reading the CLIPBOARD of another owner: the
// waits for its answers, the bytes one read takes, and what one snapshot of
// the change monitor reads. X11Window::setClipboardReadLimits sets others.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_LIMITS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_LIMITS_H

#include <cstdint>

namespace vek {

// The wait for the target list (the whole of it is waited out).
inline constexpr uint64_t VEK_X11_CLIPBOARD_TARGETS_WAIT_NANOSECONDS = 25000000ull;
// The wait for the answer to a read, and then for each chunk of an INCR
// transfer: an owner silent for that long has stalled.
inline constexpr uint64_t VEK_X11_CLIPBOARD_READ_WAIT_NANOSECONDS = 500000000ull;
// The most bytes one read takes; a larger transfer is refused.
inline constexpr uint64_t VEK_X11_CLIPBOARD_MAX_READ_BYTES = 256ull * 1024 * 1024;
// One snapshot of the change monitor reads for at most this long, and at
// most this many targets.
inline constexpr uint64_t VEK_X11_CLIPBOARD_SNAPSHOT_BUDGET_NANOSECONDS = 1000000000ull;
inline constexpr uint32_t VEK_X11_CLIPBOARD_SNAPSHOT_MAX_TARGETS = 32;

struct X11ClipboardReadLimits {
    uint64_t m_targetsWaitNanoseconds = VEK_X11_CLIPBOARD_TARGETS_WAIT_NANOSECONDS;
    uint64_t m_readWaitNanoseconds = VEK_X11_CLIPBOARD_READ_WAIT_NANOSECONDS;
    uint64_t m_maxReadBytes = VEK_X11_CLIPBOARD_MAX_READ_BYTES;
    uint64_t m_snapshotBudgetNanoseconds = VEK_X11_CLIPBOARD_SNAPSHOT_BUDGET_NANOSECONDS;
    uint32_t m_snapshotMaxTargets = VEK_X11_CLIPBOARD_SNAPSHOT_MAX_TARGETS;
};

// How one read from another owner ended.
enum X11ClipboardReadEnum : uint32_t {
    VEK_X11_CLIPBOARD_READ_DONE = 0,
    // The owner answered that it has no such data (or sent none).
    VEK_X11_CLIPBOARD_READ_REFUSED = 1,
    // No answer, or no next chunk, within the wait or before the deadline.
    VEK_X11_CLIPBOARD_READ_TIMED_OUT = 2,
    // More than the most bytes one read takes.
    VEK_X11_CLIPBOARD_READ_TOO_LARGE = 3,
};

}  // namespace vek

#endif
