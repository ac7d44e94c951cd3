#include "vek_core/transport/vek_transport.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/guids/vek_class_guids_core.h"

#include <cstring>

namespace vek {

TransportCoreReserved::TransportCoreReserved(Transport* p_object)
    : CopyableObjectPartReserved(p_object),
      m_maxMessageBytes(VEK_TRANSPORT_DEFAULT_MAX_MESSAGE_BYTES),
      m_maxUnfinishedMessages(VEK_TRANSPORT_DEFAULT_MAX_UNFINISHED_MESSAGES),
      m_maxHeldBytes(VEK_TRANSPORT_DEFAULT_MAX_HELD_BYTES),
      m_clock(&vek_getMonotonicTimeNanoseconds),
      m_counters()
{
}

ReceivingDataMessage::ReceivingDataMessage()
    : DataMessage(),
      m_receivedBits(nullptr),
      m_sender(0),
      m_firstTimestamp(0),
      m_lastTimestamp(0),
      m_lowestIDs(),
      m_highestIDs(),
      m_chunkSize(0)
{
}

ReceivingDataMessage::~ReceivingDataMessage()
{
    if (m_receivedBits != nullptr) {
        vek_freeMemory(m_receivedBits);
        m_receivedBits = nullptr;
    }
}

void ReceivingDataMessage::allocateReceivedBits()
{
    const uint64_t bits = static_cast<uint64_t>(m_bodySectionCount) + m_payloadSectionCount;
    const size_t words = static_cast<size_t>((bits + 63) / 64);
    if (words == 0) {
        return;
    }
    m_receivedBits = static_cast<uint64_t*>(vek_allocateMemoryOrAbort(words * sizeof(uint64_t)));
    memset(m_receivedBits, 0, words * sizeof(uint64_t));
}

bool_t ReceivingDataMessage::isReceived(uint8_t p_section, uint32_t p_datagramID) const
{
    const uint64_t bit = (p_section == VEK_MESSAGE_SECTION_BODY ? 0 : m_bodySectionCount) + uint64_t(p_datagramID);
    return (m_receivedBits[bit / 64] >> (bit % 64)) & 1u ? 1 : 0;
}

void ReceivingDataMessage::markReceived(uint8_t p_section, uint32_t p_datagramID)
{
    const uint64_t bit = (p_section == VEK_MESSAGE_SECTION_BODY ? 0 : m_bodySectionCount) + uint64_t(p_datagramID);
    m_receivedBits[bit / 64] |= uint64_t(1) << (bit % 64);
}

Transport::Transport()
    : Object(),
      m_socket(nullptr),
      m_features(),
      m_senderStreams(),
      m_mutex(),
      m_writer(),
      m_nextMessageID(0),
      m_headerData(),
      m_currentMessage(nullptr),
      m_headerBuffer(),
      m_receivePosition(nullptr),
      m_bytesLeft(0),
      m_receivedHeader(),
      m_receivingMessages(),
      m_reader(),
      m_discardingChunk(0),
      m_scratchBuffer(),
      m_replacement(Replacement::NONE),
      m_headerChunkSize(0),
      m_heldBytes(0),
      m_datagramSender(0),
      m_finishedMessages(),
      m_transportReserved(nullptr)
{
    // Held by the transport alone: the writer's reference never frees it.
    m_headerData.addRef();
    m_transportReserved = new TransportCoreReserved(this);
    init_Backwards();
}

Transport::~Transport()
{
    release_Backwards();
    m_transportReserved->destroy();
    m_transportReserved = nullptr;
    m_writer.reset();
    m_reader.reset();
    for (auto it = m_senderStreams.begin(); it != m_senderStreams.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        delete it->m_second;
    }
    m_senderStreams.clear();
    for (auto it = m_receivingMessages.begin(); it != m_receivingMessages.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        it->m_second->release();
    }
    m_receivingMessages.clear();
}

VEK_DEFINE_OBJECT_IDENTITY(Transport, Object, ITransport, VEK_TRANSPORT_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Transport, Object)
VEK_DEFINE_OBJECT_COPYING(Transport)

void Transport::init_Backwards()
{
    m_socket = nullptr;
    *m_nextMessageID.m_value = 0;
    resetReceiverPhase();
}

void Transport::release_Backwards()
{
    if (m_socket != nullptr) {
        m_socket->release();
        m_socket = nullptr;
    }
    m_features.reset();
}

// Nothing of the transport itself is copied.
void Transport::copy_Backwards(const Transport* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
}

void Transport::resetReceiverPhase()
{
    m_currentMessage = nullptr;
    m_receivePosition = nullptr;
    m_bytesLeft = 0;
    m_discardingChunk = 0;
    m_replacement = Replacement::NONE;
    m_datagramSender = 0;
    vek_clearDatagramHeader(m_receivedHeader);
}

bool_t Transport::initialize(Socket* p_socket)
{
    VEK_ASSERT(p_socket != NULL);
    if (m_socket != nullptr) {
        VEK_LOG_WARN("Already initialized with a socket");
        return 0;
    }
    m_socket = static_cast<Socket*>(p_socket->addRef());
    // Numbers handed out over another socket say nothing of this one.
    m_finishedMessages.clear();
    const uint32_t size = m_socket->usesSmallDatagrams() ? 1460u : 2920u;
    m_features.m_sendDatagramSize = size;
    m_features.m_recvDatagramSize = size;
    return 1;
}

bool_t Transport::passToSocket()
{
    if (m_socket == nullptr) {
        return 0;
    }
    return m_socket->passThrough();
}

const TransportFeatures& Transport::getFeatures() const
{
    return m_features;
}

TransportFeatures& Transport::getFeatures()
{
    return m_features;
}

bool_t Transport::setFeatures(const TransportFeatures& p_features)
{
    if (p_features.m_sendDatagramSize <= VEK_MESSAGE_DATAGRAM_HEADER_SIZE ||
        p_features.m_recvDatagramSize <= VEK_MESSAGE_DATAGRAM_HEADER_SIZE) {
        VEK_LOG_WARN("Unable to set transport features: datagram sizes %u/%u must exceed the %d-byte header",
                     p_features.m_sendDatagramSize, p_features.m_recvDatagramSize, VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
        return 0;
    }
    if (p_features.m_sendDatagramSize != m_features.m_sendDatagramSize && hasQueuedMessages()) {
        VEK_LOG_WARN("Unable to set transport features: the send datagram size cannot change while messages are queued");
        return 0;
    }
    if (&p_features == &m_features) {
        return 1;
    }
    m_features.m_fecTypes.clear();
    for (auto it = p_features.m_fecTypes.begin(); it != p_features.m_fecTypes.end(); ++it) {
        m_features.m_fecTypes.pushBack(*it);
    }
    m_features.m_sendDatagramSize = p_features.m_sendDatagramSize;
    m_features.m_recvDatagramSize = p_features.m_recvDatagramSize;
    return 1;
}

bool_t Transport::hasQueuedMessages()
{
    m_mutex.lock();
    bool_t queued = 0;
    for (auto it = m_senderStreams.begin(); it != m_senderStreams.end() && !queued; ++it) {
        SenderMessageStream* stream = it->m_second;
        VEK_ASSERT(stream != NULL);
        stream->m_mutex.lock();
        queued = stream->m_queue.isEmpty() ? 0 : 1;
        stream->m_mutex.unlock();
    }
    m_mutex.unlock();
    return queued;
}

TransportReserved* Transport::getTransportReserved()
{
    return m_transportReserved;
}

}  // namespace vek
