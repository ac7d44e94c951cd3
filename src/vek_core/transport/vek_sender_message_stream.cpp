#include "vek_core/transport/vek_sender_message_stream.h"

#include "vek_common/base/vek_log.h"

namespace vek {

SenderMessageStream::SenderMessageStream() : m_queue(), m_mutex() {}

SenderMessageStream::~SenderMessageStream()
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)->release();
    }
    m_queue.clear();
}

}  // namespace vek
