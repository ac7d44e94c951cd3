// The receiving side: datagrams read from the socket across any number of
// calls and filed into the messages being rebuilt, keyed by message number.
//
// Nothing from the wire is trusted: a header counts only when its checksum
// matches and it keeps every limit of the datagram format (data size,
// datagram number, the sizes of the message already under its number, the
// message size limit); a chunk counts only when its checksum matches and it
// was not received before; a datagram of a message handed out already (a
// repeat, TransportFinishedMessages), or of an earlier run of its sender
// than the message handed out under its number, does not count.
//
// A message is rebuilt from one run of its sender only. A sender that
// restarts on the same socket numbers from 0 again, and stamps its datagrams
// later than those of its earlier run (the monotonic clock moved on); within
// a run it builds the chunks of a section in order, and payload chunk k after
// body chunk k. A datagram stamped later than every chunk of its unfinished
// message that was built before one of them (or is of other sizes), or a
// chunk received already that comes with other data, is of a later run: the
// message starts again from it, but only once it counts (its limits under
// the current receive size, whatever chunk size the message held was made
// with, the finished window, then its data checksum, the chunk read into the
// scratch buffer first), so a bad datagram never drops a message. One stamped
// earlier than all of them that was built after one of them is of an
// earlier run and is dropped. A copy of a datagram carries its timestamp and
// data and stays a repeat, also when it meets a message of another run under
// its number.
//
// Finding the next header after a datagram that does not count:
// - On a socket that keeps datagram boundaries, every header is read from
//   the start of a datagram. A datagram that ends inside its header (a
//   runt), whose length is not 50 bytes + its data size, or whose header
//   is refused, is dropped whole (skipDatagram), and the next datagram is
//   read from its start: a bad datagram costs only itself.
// - On a byte stream the next header is read from the bytes that follow. A
//   refused header whose data size fits one chunk is dropped with its data,
//   read into the scratch buffer so that the next header is found where it
//   starts; after a header failing its checksum (or with a data size out of
//   range) nothing tells where its data ends.
#include "vek_common/base/vek_log.h"
#include "vek_core/transport/vek_transport.h"

#include <cstring>

namespace vek {

namespace {

uint64_t receivingMessageBytes(const DataMessage* p_message)
{
    return uint64_t(p_message->m_bodySize) + p_message->m_payloadSize;
}

// Whether the message holds the datagram's chunk or one its sender builds
// after it.
bool_t holdsChunkBuiltAfter(const ReceivingDataMessage* p_message, const TransportDatagramHeader& p_header)
{
    const uint32_t id = p_header.m_datagramID;
    if (p_header.m_messageSection == VEK_MESSAGE_SECTION_BODY) {
        return (p_message->m_bodySectionsDone != 0 && p_message->m_highestIDs[0] >= id) ||
                       (p_message->m_payloadSectionsDone != 0 && p_message->m_highestIDs[1] >= id)
                   ? 1
                   : 0;
    }
    return p_message->m_payloadSectionsDone != 0 && p_message->m_highestIDs[1] >= id ? 1 : 0;
}

// Whether the message holds the datagram's chunk or one its sender builds
// before it.
bool_t holdsChunkBuiltBefore(const ReceivingDataMessage* p_message, const TransportDatagramHeader& p_header)
{
    const uint32_t id = p_header.m_datagramID;
    const bool_t bodyBefore = p_message->m_bodySectionsDone != 0 && p_message->m_lowestIDs[0] <= id ? 1 : 0;
    if (p_header.m_messageSection == VEK_MESSAGE_SECTION_BODY) {
        return bodyBefore;
    }
    return bodyBefore || (p_message->m_payloadSectionsDone != 0 && p_message->m_lowestIDs[1] <= id) ? 1 : 0;
}

}  // namespace

bool_t Transport::receiveMessage(DataMessage*& p_message)
{
    p_message = nullptr;
    VEK_ASSERT(m_socket != NULL);
    if (m_features.m_recvDatagramSize <= VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
        VEK_LOG_WARN("Unable to receive: datagram size %u does not exceed the %d-byte header",
                     m_features.m_recvDatagramSize, VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
        return 0;
    }
    const uint32_t chunkSize = m_features.m_recvDatagramSize - VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
    if (m_scratchBuffer.getSize() < chunkSize) {
        // A chunk being dropped keeps its place in the grown buffer.
        const size_t discarded = m_discardingChunk ? size_t(m_receivePosition - m_scratchBuffer.getData()) : 0;
        m_scratchBuffer.resize(chunkSize);
        if (m_discardingChunk) {
            m_receivePosition = m_scratchBuffer.getData() + discarded;
        }
    }
    const bool_t datagrams = m_socket->keepsDatagrams();
    for (;;) {
        const bool_t inChunk = m_currentMessage != nullptr || m_discardingChunk;
        if (m_currentMessage != nullptr && m_bytesLeft == 0) {
            unsigned char* section = m_receivedHeader.m_messageSection == VEK_MESSAGE_SECTION_BODY
                                         ? m_currentMessage->m_body
                                         : m_currentMessage->m_payload;
            m_receivePosition = section + uint64_t(m_receivedHeader.m_datagramID) * m_currentMessage->m_chunkSize;
            m_bytesLeft = m_receivedHeader.m_dataSize;
        } else if (!inChunk && m_bytesLeft == 0) {
            // A header starts a datagram: nothing of an earlier one is read
            // as its bytes.
            if (datagrams && m_socket->getDatagramBytesLeft() != 0) {
                m_socket->skipDatagram();
            }
            m_receivePosition = m_headerBuffer;
            m_bytesLeft = VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
        }
        uint64_t bytesReceived = 0;
        if (!receiveBytes(bytesReceived)) {
            if (!inChunk) {
                VEK_LOG_DEBUG("Unable to receive bytes for message data of size: %d", static_cast<int>(m_bytesLeft));
            } else if (m_receivedHeader.m_messageSection == VEK_MESSAGE_SECTION_BODY) {
                VEK_LOG_DEBUG("Unable to receive bytes for body:data of size: %d",
                              static_cast<int>(m_receivedHeader.m_dataSize));
            } else {
                VEK_LOG_DEBUG("Unable to receive bytes for payload:data of size: %d",
                              static_cast<int>(m_receivedHeader.m_dataSize));
            }
            if (m_currentMessage != nullptr) {
                dropReceivingMessage(m_receivedHeader.m_messageID);
            }
            if (datagrams) {
                m_socket->skipDatagram();
            }
            resetReceiverPhase();
            return 0;
        }
        if (bytesReceived == 0) {
            return 1;
        }
        VEK_ASSERT(bytesReceived <= m_bytesLeft);
        m_receivePosition += bytesReceived;
        m_bytesLeft -= bytesReceived;
        if (m_bytesLeft != 0) {
            if (datagrams && m_socket->getDatagramBytesLeft() == 0) {
                // The datagram ended inside its header (or chunk): it is
                // dropped, and a header starts at the next one.
                m_transportReserved->m_counters.m_misSizedDatagrams += 1;
                VEK_LOG_DEBUG("Dropped a datagram that ended %llu bytes short of its %s",
                              static_cast<unsigned long long>(m_bytesLeft), inChunk ? "data" : "header");
                m_currentMessage = nullptr;
                m_discardingChunk = 0;
                m_replacement = Replacement::NONE;
                m_receivePosition = nullptr;
                m_bytesLeft = 0;
            }
            continue;
        }
        m_receivePosition = nullptr;
        if (inChunk) {
            if (finishChunk(p_message)) {
                return 1;
            }
        } else if (!finishHeader(datagrams)) {
            return 0;
        }
    }
}

bool_t Transport::receiveBytes(uint64_t& p_received)
{
    p_received = 0;
    return m_socket->receive(m_receivePosition, m_bytesLeft, p_received, 0);
}

// False only when the header cannot be read; a header that does not count
// leaves the receiver reading the next header or the scratch chunk.
bool_t Transport::finishHeader(bool_t p_datagrams)
{
    TransportCoreReserved* part = m_transportReserved;
    m_datagramSender = m_socket->getDatagramSender();
    if (!vek_isDatagramHeaderChecksumValid(m_headerBuffer)) {
        part->m_counters.m_badHeaderChecksums += 1;
        VEK_LOG_DEBUG("Dropped a datagram header whose checksum does not match");
        vek_clearDatagramHeader(m_receivedHeader);
        dropDatagram(p_datagrams, 0);
        return 1;
    }
    if (!vek_readDatagramHeader(m_reader, m_headerBuffer, m_receivedHeader)) {
        vek_clearDatagramHeader(m_receivedHeader);
        dropDatagram(p_datagrams, 0);
        return 0;
    }
    const TransportDatagramHeader& header = m_receivedHeader;
    if (p_datagrams && m_socket->getDatagramBytesLeft() != header.m_dataSize) {
        part->m_counters.m_misSizedDatagrams += 1;
        VEK_LOG_DEBUG("Dropped datagram %u of message %u: %llu data bytes where its header says %u",
                      header.m_datagramID, header.m_messageID,
                      static_cast<unsigned long long>(m_socket->getDatagramBytesLeft()), header.m_dataSize);
        dropDatagram(p_datagrams, 0);
        return 1;
    }
    const uint32_t chunkSize = m_features.m_recvDatagramSize - VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
    if (header.m_dataSize == 0 || header.m_dataSize > chunkSize) {
        part->m_counters.m_refusedHeaders += 1;
        VEK_LOG_DEBUG("Dropped a datagram header of message %u: data size %u outside 1 to %u", header.m_messageID,
                      header.m_dataSize, chunkSize);
        dropDatagram(p_datagrams, 0);
        return 1;
    }
    // A datagram that would start its message again replaces the message
    // held only once it counts: its limits, the finished window and its
    // data checksum are checked first.
    Replacement replacement = Replacement::NONE;
    bool_t stale = 0;
    ReceivingDataMessage* existing = nullptr;
    auto found = m_receivingMessages.find(header.m_messageID);
    if (found != m_receivingMessages.end()) {
        existing = found->m_second;
        VEK_ASSERT(existing != NULL);
        bool_t later = 0;
        if (existing->m_sender != m_datagramSender) {
            // The number was an earlier sender's (a peer that restarted on
            // a new socket): its unfinished message will not complete.
            replacement = Replacement::EARLIER_SENDER;
        } else if (isFromAnotherRun(existing, later)) {
            replacement = later ? Replacement::EARLIER_RUN : Replacement::NONE;
            stale = later ? 0 : 1;
        }
    }
    // A chunk of the message held is cut to the chunk size the message was
    // made with; a datagram of another run or sender to the current one.
    const bool_t sameRun = existing != nullptr && replacement == Replacement::NONE && !stale;
    bool_t limitsPass =
        sameRun ? checkHeaderLimits(existing->m_chunkSize, existing) : checkHeaderLimits(chunkSize, nullptr);
    if (limitsPass && sameRun && existing->isReceived(header.m_messageSection, header.m_datagramID)) {
        const unsigned char* held = (header.m_messageSection == VEK_MESSAGE_SECTION_BODY ? existing->m_body
                                                                                          : existing->m_payload) +
                                    uint64_t(header.m_datagramID) * existing->m_chunkSize;
        if (vek_computeDatagramDataChecksum(held, header.m_dataSize) == header.m_dataChecksum) {
            part->m_counters.m_repeatedChunks += 1;
            VEK_LOG_DEBUG("Dropped datagram %u of message %u: received already", header.m_datagramID,
                          header.m_messageID);
            dropDatagram(p_datagrams, 1);
            return 1;
        }
        // Other data than the chunk held: a later run's, cut to the current
        // chunk size like any other.
        replacement = Replacement::EARLIER_RUN;
        limitsPass = checkHeaderLimits(chunkSize, nullptr);
    }
    if (!limitsPass) {
        part->m_counters.m_refusedHeaders += 1;
        VEK_LOG_DEBUG("Dropped datagram %u of message %u: it breaks the limits of its message", header.m_datagramID,
                      header.m_messageID);
        dropDatagram(p_datagrams, 1);
        return 1;
    }
    if (stale) {
        part->m_counters.m_staleDatagrams += 1;
        VEK_LOG_DEBUG("Dropped datagram %u of message %u: it is of an earlier run of its sender",
                      header.m_datagramID, header.m_messageID);
        dropDatagram(p_datagrams, 1);
        return 1;
    }
    const bool_t fresh = existing == nullptr || replacement != Replacement::NONE;
    // A forged payload size near 2^64 would wrap the sum: it is checked alone first.
    const uint64_t limit =
        part->m_maxMessageBytes < part->m_maxHeldBytes ? part->m_maxMessageBytes : part->m_maxHeldBytes;
    const bool_t fits = header.m_payloadSize <= limit && header.m_bodySize <= limit - header.m_payloadSize;
    if (fresh && !fits) {
        part->m_counters.m_oversizedMessages += 1;
        VEK_LOG_DEBUG("Dropped datagram %u of message %u: %u + %llu bytes exceed the message limit",
                      header.m_datagramID, header.m_messageID, header.m_bodySize,
                      static_cast<unsigned long long>(header.m_payloadSize));
        dropDatagram(p_datagrams, 1);
        return 1;
    }
    // A copy of a message handed out neither starts it again nor joins a
    // message of another run held under its number; a datagram of an
    // earlier run comes too late once a later run's message is out.
    if (m_finishedMessages.isFinished(m_datagramSender, header.m_messageStreamID, header.m_messageID,
                                      header.m_timestamp)) {
        part->m_counters.m_repeatedMessages += 1;
        VEK_LOG_DEBUG("Dropped datagram %u of message %u: its message was handed out already", header.m_datagramID,
                      header.m_messageID);
        dropDatagram(p_datagrams, 1);
        return 1;
    }
    if (replacement != Replacement::NONE) {
        m_replacement = replacement;
        m_headerChunkSize = chunkSize;
        startDiscarding();
        return 1;
    }
    if (existing == nullptr) {
        existing = addReceivingMessage(chunkSize);
    }
    m_currentMessage = existing;
    m_bytesLeft = 0;
    return 1;
}

// Only the timestamps and numbers are compared, so this costs next to nothing
// on every datagram.
bool_t Transport::isFromAnotherRun(const ReceivingDataMessage* p_message, bool_t& p_later) const
{
    const TransportDatagramHeader& header = m_receivedHeader;
    if (p_message->m_bodySectionsDone + p_message->m_payloadSectionsDone == 0) {
        return 0;
    }
    if (header.m_timestamp > p_message->m_lastTimestamp) {
        const bool_t sameSizes = p_message->m_bodySize == header.m_bodySize &&
                                 p_message->m_payloadSize == header.m_payloadSize &&
                                 p_message->m_messageStreamID == header.m_messageStreamID;
        if (sameSizes && !holdsChunkBuiltAfter(p_message, header)) {
            return 0;
        }
        p_later = 1;
        return 1;
    }
    p_later = 0;
    return header.m_timestamp < p_message->m_firstTimestamp && holdsChunkBuiltBefore(p_message, header) ? 1 : 0;
}

// The payload size is checked before any sum with it, so nothing wraps.
bool_t Transport::checkHeaderLimits(uint32_t p_chunkSize, const ReceivingDataMessage* p_existing) const
{
    const TransportDatagramHeader& header = m_receivedHeader;
    if (p_existing != nullptr &&
        (p_existing->m_bodySize != header.m_bodySize || p_existing->m_payloadSize != header.m_payloadSize ||
         p_existing->m_messageStreamID != header.m_messageStreamID)) {
        return 0;
    }
    const uint64_t sectionSize =
        header.m_messageSection == VEK_MESSAGE_SECTION_BODY ? uint64_t(header.m_bodySize) : header.m_payloadSize;
    const uint32_t expected = vek_getDatagramDataSize(sectionSize, p_chunkSize, header.m_datagramID);
    return expected != 0 && expected == header.m_dataSize;
}

void Transport::startDiscarding()
{
    m_discardingChunk = 1;
    m_receivePosition = m_scratchBuffer.getData();
    m_bytesLeft = m_receivedHeader.m_dataSize;
}

void Transport::dropDatagram(bool_t p_datagrams, bool_t p_dataTrusted)
{
    if (p_datagrams) {
        m_socket->skipDatagram();
        m_receivePosition = nullptr;
        m_bytesLeft = 0;
    } else if (p_dataTrusted) {
        startDiscarding();
    }
}

// True with p_message set when the chunk completed its message.
bool_t Transport::finishChunk(DataMessage*& p_message)
{
    const TransportDatagramHeader& header = m_receivedHeader;
    ReceivingDataMessage* message = m_currentMessage;
    m_currentMessage = nullptr;
    const unsigned char* chunk = m_scratchBuffer.getData();
    if (m_discardingChunk) {
        m_discardingChunk = 0;
        if (m_replacement == Replacement::NONE) {
            return 0;
        }
    } else {
        chunk = (header.m_messageSection == VEK_MESSAGE_SECTION_BODY ? message->m_body : message->m_payload) +
                uint64_t(header.m_datagramID) * message->m_chunkSize;
    }
    if (vek_computeDatagramDataChecksum(chunk, header.m_dataSize) != header.m_dataChecksum) {
        m_replacement = Replacement::NONE;
        m_transportReserved->m_counters.m_badDataChecksums += 1;
        VEK_LOG_DEBUG("Dropped datagram %u of message %u: its data checksum does not match", header.m_datagramID,
                      header.m_messageID);
        return 0;
    }
    if (m_replacement != Replacement::NONE) {
        message = replaceReceivingMessage(m_headerChunkSize);
    }
    return fileChunk(message, p_message);
}

ReceivingDataMessage* Transport::replaceReceivingMessage(uint32_t p_chunkSize)
{
    const TransportDatagramHeader& header = m_receivedHeader;
    TransportReceiveCounters& counters = m_transportReserved->m_counters;
    const Replacement replacement = m_replacement;
    m_replacement = Replacement::NONE;
    if (replacement == Replacement::EARLIER_SENDER) {
        counters.m_evictedMessages += 1;
        VEK_LOG_DEBUG("Dropped unfinished message %u of an earlier sender", header.m_messageID);
    } else {
        counters.m_restartedMessages += 1;
        VEK_LOG_DEBUG("Dropped unfinished message %u: datagram %u is of a later run of its sender", header.m_messageID,
                      header.m_datagramID);
    }
    dropReceivingMessage(header.m_messageID);
    // The header was checked against this chunk size: the chunk lies inside
    // the section the new message counts with it.
    ReceivingDataMessage* message = addReceivingMessage(p_chunkSize);
    unsigned char* section = header.m_messageSection == VEK_MESSAGE_SECTION_BODY ? message->m_body : message->m_payload;
    memcpy(section + uint64_t(header.m_datagramID) * message->m_chunkSize, m_scratchBuffer.getData(),
           header.m_dataSize);
    return message;
}

bool_t Transport::fileChunk(ReceivingDataMessage* p_message, DataMessage*& p_complete)
{
    const TransportDatagramHeader& header = m_receivedHeader;
    ReceivingDataMessage* const message = p_message;
    const bool_t body = header.m_messageSection == VEK_MESSAGE_SECTION_BODY;
    if (message->m_bodySectionsDone + message->m_payloadSectionsDone == 0) {
        message->m_firstTimestamp = header.m_timestamp;
        message->m_lastTimestamp = header.m_timestamp;
    } else if (header.m_timestamp < message->m_firstTimestamp) {
        message->m_firstTimestamp = header.m_timestamp;
    } else if (header.m_timestamp > message->m_lastTimestamp) {
        message->m_lastTimestamp = header.m_timestamp;
    }
    message->markReceived(header.m_messageSection, header.m_datagramID);
    uint32_t& done = body ? message->m_bodySectionsDone : message->m_payloadSectionsDone;
    const uint32_t section = body ? 0 : 1;
    if (done == 0 || header.m_datagramID < message->m_lowestIDs[section]) {
        message->m_lowestIDs[section] = header.m_datagramID;
    }
    if (done == 0 || header.m_datagramID > message->m_highestIDs[section]) {
        message->m_highestIDs[section] = header.m_datagramID;
    }
    done += 1;
    if (message->m_bodySectionsDone != message->m_bodySectionCount ||
        message->m_payloadSectionsDone != message->m_payloadSectionCount) {
        return 0;
    }
    m_receivingMessages.remove(header.m_messageID);
    m_heldBytes -= receivingMessageBytes(message);
    m_finishedMessages.markFinished(message->m_sender, message->m_messageStreamID, header.m_messageID,
                                    message->m_firstTimestamp, message->m_lastTimestamp);
    VEK_LOG_TRACE("Received message in stream %u (bodySize:%u, payloadSize:%llu)", message->m_messageStreamID,
                  message->m_bodySize, static_cast<unsigned long long>(message->m_payloadSize));
    p_complete = message;
    return 1;
}

// A new message under the number of the header read, made room for.
ReceivingDataMessage* Transport::addReceivingMessage(uint32_t p_chunkSize)
{
    const TransportDatagramHeader& header = m_receivedHeader;
    const uint64_t bytes = uint64_t(header.m_bodySize) + header.m_payloadSize;
    evictForNewMessage(bytes);
    ReceivingDataMessage* message = makeReceivingMessage(p_chunkSize);
    message->m_sender = m_datagramSender;
    m_receivingMessages.insert(header.m_messageID, message);
    m_heldBytes += bytes;
    return message;
}

ReceivingDataMessage* Transport::makeReceivingMessage(uint32_t p_chunkSize)
{
    const TransportDatagramHeader& header = m_receivedHeader;
    ReceivingDataMessage* message = new ReceivingDataMessage();
    message->setMessageStreamID(header.m_messageStreamID);
    message->setBody(header.m_bodySize, nullptr);
    message->setPayload(header.m_payloadSize, nullptr);
    message->m_bodySectionCount = static_cast<uint32_t>(vek_getDatagramCount(header.m_bodySize, p_chunkSize));
    message->m_payloadSectionCount = static_cast<uint32_t>(vek_getDatagramCount(header.m_payloadSize, p_chunkSize));
    message->m_chunkSize = p_chunkSize;
    message->allocateReceivedBits();
    return message;
}

// Oldest first, until one more message of p_messageBytes fits both limits.
void Transport::evictForNewMessage(uint64_t p_messageBytes)
{
    const TransportCoreReserved* part = m_transportReserved;
    while (!m_receivingMessages.isEmpty() && (m_receivingMessages.getSize() >= part->m_maxUnfinishedMessages ||
                                              m_heldBytes + p_messageBytes > part->m_maxHeldBytes)) {
        auto oldest = m_receivingMessages.begin();
        const uint32_t messageID = oldest->m_first;
        VEK_LOG_WARN("Evicted unfinished message %u (%llu bytes) to make room for message %u", messageID,
                     static_cast<unsigned long long>(receivingMessageBytes(oldest->m_second)), m_receivedHeader.m_messageID);
        m_transportReserved->m_counters.m_evictedMessages += 1;
        dropReceivingMessage(messageID);
    }
}

void Transport::dropReceivingMessage(uint32_t p_messageID)
{
    auto found = m_receivingMessages.find(p_messageID);
    if (found == m_receivingMessages.end()) {
        return;
    }
    ReceivingDataMessage* message = found->m_second;
    VEK_ASSERT(message != NULL);
    m_receivingMessages.remove(found);
    if (message == m_currentMessage) {
        m_currentMessage = nullptr;
    }
    m_heldBytes -= receivingMessageBytes(message);
    message->release();
}

}  // namespace vek
