// The outgoing queue of one message stream of a transport.
#ifndef VEK_CORE_TRANSPORT_VEK_SENDER_MESSAGE_STREAM_H
#define VEK_CORE_TRANSPORT_VEK_SENDER_MESSAGE_STREAM_H

#include "vek_common/containers/vek_list.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/transport/vek_data_message.h"

namespace vek {

class SenderMessageStream {
public:
    SenderMessageStream();
    // Releases every message still queued.
    virtual ~SenderMessageStream();
    SenderMessageStream(const SenderMessageStream&) = delete;
    SenderMessageStream& operator=(const SenderMessageStream&) = delete;

    // Oldest first; one reference held on each.
    List<DataMessage*> m_queue;
    Mutex m_mutex;
};

}  // namespace vek

#endif
