// The sending side: queues per stream, and iterations that send at most one
// body and one payload datagram of each stream's front message.
#include "vek_common/base/vek_log.h"
#include "vek_core/transport/vek_transport.h"

namespace vek {

namespace {

// Anything other than the body value reads as "payload", so the result serves to label headers and
// log lines and not to check a section value.
const char* senderSectionName(uint8_t p_section)
{
    return p_section == VEK_MESSAGE_SECTION_BODY ? "body" : "payload";
}

// Done means that both sections' counters have reached the counts fixed in sendMessage. Byte
// offsets play no part, and a message whose counts are both 0 is done before anything is sent.
bool_t isSenderMessageDone(const DataMessage* p_message)
{
    return p_message->m_bodySectionsDone == p_message->m_bodySectionCount &&
           p_message->m_payloadSectionsDone == p_message->m_payloadSectionCount;
}

}  // namespace

// Queues one message at the back of its stream and, with p_flush, sends everything queued in all
// streams before returning. A 0 from the flush does not withdraw the message: whatever was not
// fully sent stays queued for a later iteration, so calling again with the same data would queue
// it twice.
bool_t Transport::sendMessage(uint32_t p_messageStreamID, uint32_t p_bodySize, const void* p_body,
                              uint64_t p_payloadSize, const void* p_payload, bool_t p_flush)
{
    VEK_ASSERT(m_socket != NULL);
    m_mutex.lock();
    // The chunk size below is an unsigned difference: a datagram size equal to the header would
    // give chunks of 0 bytes, and a smaller one would wrap to a huge value.
    if (m_features.m_sendDatagramSize <= VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
        VEK_LOG_WARN("Unable to queue message: datagram size %u does not exceed the %d-byte header",
                     m_features.m_sendDatagramSize, VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
        m_mutex.unlock();
        return 0;
    }
    VEK_LOG_TRACE("Send message in stream %u (bodySize:%u, payloadSize:%llu)", p_messageStreamID, p_bodySize,
                  static_cast<unsigned long long>(p_payloadSize));
    SenderMessageStream* stream = nullptr;
    auto found = m_senderStreams.find(p_messageStreamID);
    if (found != m_senderStreams.end()) {
        stream = found->m_second;
        VEK_ASSERT(stream != NULL);
    } else {
        // The stream is created on its first message. Sending its last message does not remove it
        // from the map, so later messages with the same ID find it again.
        stream = new SenderMessageStream();
        m_senderStreams.insert(p_messageStreamID, stream);
    }
    DataMessage* message = new DataMessage();
    message->setMessageStreamID(p_messageStreamID);
    message->setBody(p_bodySize, p_body);
    message->setPayload(p_payloadSize, p_payload);
    const uint32_t chunkSize = m_features.m_sendDatagramSize - VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
    message->m_bodySectionCount = static_cast<uint32_t>(vek_getDatagramCount(p_bodySize, chunkSize));
    message->m_payloadSectionCount = static_cast<uint32_t>(vek_getDatagramCount(p_payloadSize, chunkSize));
    message->m_messageID = fetchAdd(m_nextMessageID.m_value, 1u);
    // Locks are taken in the order transport, then stream, as in iterateSender. The stream's lock
    // is given back before the flush, which locks each stream itself.
    stream->m_mutex.lock();
    stream->m_queue.pushBack(message);
    stream->m_mutex.unlock();
    const bool_t result = p_flush ? flushSender() : 1;
    m_mutex.unlock();
    return result;
}

// A stream whose datagram could not be sent keeps its message as it was:
// the next iteration sends the same datagram again.
bool_t Transport::iterateSender()
{
    m_mutex.lock();
    if (m_socket == nullptr) {
        VEK_LOG_WARN("Unable to send queued messages: no socket attached");
        m_mutex.unlock();
        return 0;
    }
    // The features can be changed in place; a size the datagrams cannot keep
    // sends nothing.
    if (m_features.m_sendDatagramSize <= VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
        VEK_LOG_WARN("Unable to send queued messages: datagram size %u does not exceed the %d-byte header",
                     m_features.m_sendDatagramSize, VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
        m_mutex.unlock();
        return 0;
    }
    for (auto it = m_senderStreams.begin(); it != m_senderStreams.end(); ++it) {
        SenderMessageStream* stream = it->m_second;
        VEK_ASSERT(stream != NULL);
        stream->m_mutex.lock();
        if (stream->m_queue.isEmpty()) {
            stream->m_mutex.unlock();
            continue;
        }
        DataMessage* message = stream->m_queue.front();
        if (!isSenderMessageDone(message)) {
            // The body goes first, and a failure there skips the payload. If the body datagram
            // went out and the payload failed, the body's counter has already moved, so the next
            // call goes on with the following body datagram and the same payload datagram.
            if ((message->m_bodySectionsDone < message->m_bodySectionCount &&
                 !sendDatagram(message, VEK_MESSAGE_SECTION_BODY)) ||
                (message->m_payloadSectionsDone < message->m_payloadSectionCount &&
                 !sendDatagram(message, VEK_MESSAGE_SECTION_PAYLOAD))) {
                stream->m_mutex.unlock();
                m_mutex.unlock();
                return 0;
            }
        }
        // Checked again because the sends above may have finished the message. Popping comes
        // before the release, so the queue never holds a message that has been given up.
        if (isSenderMessageDone(message)) {
            stream->m_queue.popFront();
            message->release();
        }
        stream->m_mutex.unlock();
    }
    m_mutex.unlock();
    return 1;
}

// Repeats iterations until no message is queued or one iteration fails. The transport's mutex
// stays locked throughout, so another thread's sendMessage waits until the flush ends.
bool_t Transport::flushSender()
{
    m_mutex.lock();
    if (m_socket == nullptr) {
        VEK_LOG_WARN("Unable to flush queued messages: no socket attached");
        m_mutex.unlock();
        return 0;
    }
    for (;;) {
        // The mutex is recursive.
        if (!hasQueuedMessages()) {
            m_mutex.unlock();
            return 1;
        }
        if (!iterateSender()) {
            VEK_LOG_DEBUG("Call iterateSender returned FALSE, quit flush operation");
            m_mutex.unlock();
            return 0;
        }
    }
}

// The section's counters move on only once header and data were both
// accepted.
bool_t Transport::sendDatagram(DataMessage* p_message, uint8_t p_section)
{
    const bool_t body = p_section == VEK_MESSAGE_SECTION_BODY;
    const uint32_t chunkSize = m_features.m_sendDatagramSize - VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
    // References into the message, so the additions at the end store the progress that a later
    // call resumes from.
    uint32_t& built = body ? p_message->m_bodySectionsDone : p_message->m_payloadSectionsDone;
    uint64_t& offset = body ? p_message->m_bodyBytesDone : p_message->m_payloadBytesDone;
    const uint64_t sectionSize = body ? p_message->m_bodySize : p_message->m_payloadSize;
    const unsigned char* section = body ? p_message->m_body : p_message->m_payload;
    // The last chunk is cut at the section's end: with chunks of 1000 and a section of 2500 bytes,
    // offset 2000 gives end 2500 and 500 bytes of data.
    const uint64_t end = sectionSize < offset + chunkSize ? sectionSize : offset + chunkSize;
    const uint32_t dataSize = static_cast<uint32_t>(end - offset);

    TransportDatagramHeader header;
    vek_clearDatagramHeader(header);
    header.m_datagramID = built;
    header.m_timestamp = m_transportReserved->m_clock();
    header.m_messageStreamID = p_message->m_messageStreamID;
    header.m_bodySize = p_message->m_bodySize;
    header.m_payloadSize = p_message->m_payloadSize;
    header.m_messageID = p_message->m_messageID;
    header.m_messageSection = p_section;
    header.m_dataChecksum = vek_computeDatagramDataChecksum(section + offset, dataSize);
    header.m_dataSize = dataSize;
    if (!vek_writeDatagramHeader(m_writer, m_headerData, header, senderSectionName(p_section))) {
        return 0;
    }
    if (!m_socket->send(m_headerData.getData(), VEK_MESSAGE_DATAGRAM_HEADER_SIZE, 0)) {
        VEK_LOG_DEBUG("Unable to send bytes for %s:header data of size: %d", senderSectionName(p_section),
                      VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
        return 0;
    }
    if (!m_socket->send(section + offset, dataSize, 0)) {
        VEK_LOG_DEBUG("Unable to send bytes for %s:data of size: %d", senderSectionName(p_section),
                      static_cast<int>(dataSize));
        return 0;
    }
    built += 1;
    // Moves by a whole chunk even after a short one, so in that example the offset ends at 3000,
    // past the section. The section counters decide when to stop.
    offset += chunkSize;
    return 1;
}

}  // namespace vek
