/*
 * Answers whether a datagram belongs to a message already handed out, from a fixed table of
 * windows searched linearly by sender and stream. markFinished creates, moves or restarts a window
 * and fills one slot; isFinished only reads slots, yet both renew the window's place in the
 * replacement order through findWindow. Each window in use owns one zeroed block of entries, which
 * is reused on replacement and freed by clear or the destructor.
 */
#include "vek_core/transport/vek_transport_finished_messages.h"

#include "vek_common/base/vek_memory.h"

#include <cstring>

namespace vek {

// The slot is taken with a mask, which equals the remainder only for a power of two.
static_assert((VEK_TRANSPORT_FINISHED_WINDOW & (VEK_TRANSPORT_FINISHED_WINDOW - 1)) == 0,
              "the window size is a power of two");

namespace {

constexpr size_t kEntriesBytes = VEK_TRANSPORT_FINISHED_WINDOW * sizeof(uint64_t) * 2;

}  // namespace

TransportFinishedMessages::TransportFinishedMessages() : m_windows(), m_windowCount(0), m_useCount(0)
{
    // Checked inside a member because Entry is private; kEntriesBytes is computed without it and
    // sizes the allocation and every memset.
    static_assert(sizeof(Entry) * VEK_TRANSPORT_FINISHED_WINDOW == kEntriesBytes, "entries are 16 bytes");
}

TransportFinishedMessages::~TransportFinishedMessages()
{
    for (uint32_t index = 0; index < m_windowCount; ++index) {
        vek_freeMemory(m_windows[index].m_entries);
        m_windows[index].m_entries = nullptr;
    }
    m_windowCount = 0;
}

void TransportFinishedMessages::clear()
{
    for (uint32_t index = 0; index < m_windowCount; ++index) {
        vek_freeMemory(m_windows[index].m_entries);
        m_windows[index].m_entries = nullptr;
    }
    m_windowCount = 0;
    m_useCount = 0;
}

uint32_t TransportFinishedMessages::getWindowCount() const
{
    return m_windowCount;
}

TransportFinishedMessages::Window* TransportFinishedMessages::findWindow(uint64_t p_sender, uint32_t p_streamID)
{
    for (uint32_t index = 0; index < m_windowCount; ++index) {
        Window& window = m_windows[index];
        if (window.m_sender == p_sender && window.m_streamID == p_streamID) {
            // Each use gets a new, higher count, so the smallest m_lastUse marks the window idle
            // longest. A lookup from isFinished counts as a use too.
            window.m_lastUse = ++m_useCount;
            return &window;
        }
    }
    return nullptr;
}

bool_t TransportFinishedMessages::isFinished(uint64_t p_sender, uint32_t p_streamID, uint32_t p_messageID,
                                             uint64_t p_timestamp)
{
    const Window* window = findWindow(p_sender, p_streamID);
    if (window == nullptr) {
        return 0;
    }
    // Numbers above the highest one wrap to a distance of 2^31 or more.
    const uint32_t below = window->m_highest - p_messageID;
    // With highest 5, number 0xFFFFFFFE is 7 below and inside the window, while number 6 gives
    // 0xFFFFFFFF and is unknown.
    if (below >= VEK_TRANSPORT_FINISHED_WINDOW) {
        return 0;
    }
    // A copy of the message's datagram, or a datagram of an earlier run
    // than the message's: only a later run stamps later.
    const Entry& entry = window->m_entries[p_messageID & (VEK_TRANSPORT_FINISHED_WINDOW - 1)];
    // m_used tells an empty slot from message 0. The number is compared because slots are not
    // cleared when the window moves up: after a jump from 900 to 2000, the slot of 1500 still
    // holds 476.
    return entry.m_used != 0 && entry.m_messageID == p_messageID && p_timestamp <= entry.m_lastTimestamp ? 1 : 0;
}

void TransportFinishedMessages::markFinished(uint64_t p_sender, uint32_t p_streamID, uint32_t p_messageID,
                                             uint64_t p_firstTimestamp, uint64_t p_lastTimestamp)
{
    Window* window = findWindow(p_sender, p_streamID);
    if (window == nullptr) {
        if (m_windowCount < VEK_TRANSPORT_FINISHED_WINDOWS) {
            window = &m_windows[m_windowCount++];
            window->m_entries = static_cast<Entry*>(vek_allocateMemoryOrAbort(kEntriesBytes));
        } else {
            window = &m_windows[0];
            for (uint32_t index = 1; index < m_windowCount; ++index) {
                if (m_windows[index].m_lastUse < window->m_lastUse) {
                    window = &m_windows[index];
                }
            }
        }
        // Clears fresh memory as well as the entries of the sender being replaced.
        std::memset(window->m_entries, 0, kEntriesBytes);
        window->m_sender = p_sender;
        window->m_streamID = p_streamID;
        window->m_highest = p_messageID;
        window->m_latestTimestamp = p_lastTimestamp;
        window->m_lastUse = ++m_useCount;
    } else if (static_cast<int32_t>(p_messageID - window->m_highest) > 0) {
        window->m_highest = p_messageID;
    } else if (window->m_highest - p_messageID >= VEK_TRANSPORT_FINISHED_WINDOW) {
        if (p_firstTimestamp < window->m_latestTimestamp) {
            // A straggler from before the window.
            return;
        }
        // The numbering started afresh.
        std::memset(window->m_entries, 0, kEntriesBytes);
        window->m_highest = p_messageID;
        window->m_latestTimestamp = p_lastTimestamp;
    }
    if (p_lastTimestamp > window->m_latestTimestamp) {
        window->m_latestTimestamp = p_lastTimestamp;
    }
    // Takes over the slot from any number a multiple of 1024 away.
    Entry& entry = window->m_entries[p_messageID & (VEK_TRANSPORT_FINISHED_WINDOW - 1)];
    entry.m_messageID = p_messageID;
    entry.m_used = 1;
    entry.m_lastTimestamp = p_lastTimestamp;
}

}  // namespace vek
