// The messages a receiving transport has handed out, remembered per sender
// and stream so that a repeated datagram of one of them (UDP may deliver a
// datagram twice) does not start the message again.
//
// Each (sender, stream) has a window of the VEK_TRANSPORT_FINISHED_WINDOW
// message numbers ending at the highest number handed out in it (32-bit
// serial arithmetic, so the window follows the numbers through their
// wrap). A finished message is kept in slot (number mod the window size)
// with the latest timestamp of its datagrams. A datagram counts as a repeat
// when its number lies in its window, the slot holds that number, and it is
// stamped no later than that: a copy of a datagram carries the timestamp it
// was built with, and so does a late datagram of an earlier run of the
// peer, while a peer that restarted stamps its messages later (its
// monotonic clock has moved on), so its new messages are heard even under
// numbers it used before, and its earlier runs' are not heard after them.
//
// A message further than the window below the highest number is not known
// (it is never taken for a repeat). When it is handed out and its datagrams
// are not older than the latest one of the window, the peer restarted its
// numbering (at 0, say): the window starts afresh at its number. An older
// one is a straggler from long ago and leaves the window as it is. A new
// sender (another address or port) has windows of its own.
//
// At most VEK_TRANSPORT_FINISHED_WINDOWS windows are kept; a new one
// replaces the one used longest ago.
#ifndef VEK_CORE_TRANSPORT_VEK_TRANSPORT_FINISHED_MESSAGES_H
#define VEK_CORE_TRANSPORT_VEK_TRANSPORT_FINISHED_MESSAGES_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

// Message numbers per window (a power of two).
constexpr uint32_t VEK_TRANSPORT_FINISHED_WINDOW = 1024;
// Windows kept, one per (sender, stream).
constexpr uint32_t VEK_TRANSPORT_FINISHED_WINDOWS = 64;

class TransportFinishedMessages {
public:
    TransportFinishedMessages();
    ~TransportFinishedMessages();
    TransportFinishedMessages(const TransportFinishedMessages&) = delete;
    TransportFinishedMessages& operator=(const TransportFinishedMessages&) = delete;

    // Whether a datagram with these header fields belongs to a message
    // handed out already, or to an earlier run of its sender than the one
    // handed out under its number.
    bool_t isFinished(uint64_t p_sender, uint32_t p_streamID, uint32_t p_messageID, uint64_t p_timestamp);
    // Remembers a message handed out, with the earliest and latest
    // timestamps of its datagrams.
    void markFinished(uint64_t p_sender, uint32_t p_streamID, uint32_t p_messageID, uint64_t p_firstTimestamp,
                      uint64_t p_lastTimestamp);
    // Forgets everything.
    void clear();
    uint32_t getWindowCount() const;

private:
    struct Entry {
        uint64_t m_lastTimestamp;
        uint32_t m_messageID;
        uint32_t m_used;
    };
    struct Window {
        uint64_t m_sender;
        uint32_t m_streamID;
        // The highest message number handed out in the window.
        uint32_t m_highest;
        // The latest timestamp of the messages remembered.
        uint64_t m_latestTimestamp;
        uint64_t m_lastUse;
        Entry* m_entries;
    };

    Window* findWindow(uint64_t p_sender, uint32_t p_streamID);

    Window m_windows[VEK_TRANSPORT_FINISHED_WINDOWS];
    uint32_t m_windowCount;
    uint64_t m_useCount;
};

}  // namespace vek

#endif
