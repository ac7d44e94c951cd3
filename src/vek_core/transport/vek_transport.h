// Transport: messages (a stream number, a body and a payload) as checksummed
// datagrams over a socket its owner attaches, sent by polling iterateSender
// and rebuilt by polling receiveMessage.
#ifndef VEK_CORE_TRANSPORT_VEK_TRANSPORT_H
#define VEK_CORE_TRANSPORT_VEK_TRANSPORT_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/transport/vek_data_message.h"
#include "vek_common/transport/vek_i_transport.h"
#include "vek_common/transport/vek_socket.h"
#include "vek_common/transport/vek_transport_features.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/transport/vek_sender_message_stream.h"
#include "vek_core/transport/vek_transport_datagram.h"
#include "vek_core/transport/vek_transport_finished_messages.h"

#include <cstdint>

namespace vek {

class Transport;

// What the receiver dropped, counted since the transport was made.
struct TransportReceiveCounters {
    uint64_t m_badHeaderChecksums;  // headers failing their checksum
    uint64_t m_refusedHeaders;      // headers breaking a limit (sizes, ID, data size)
    uint64_t m_badDataChecksums;    // chunks failing their checksum
    uint64_t m_repeatedChunks;      // chunks already received
    uint64_t m_oversizedMessages;   // headers of messages above the size limit
    uint64_t m_evictedMessages;     // unfinished messages evicted for a new one (or a new sender)
    uint64_t m_misSizedDatagrams;   // datagrams not 50 bytes + their data size long (datagram sockets)
    uint64_t m_repeatedMessages;    // datagrams of a message handed out already (or of an earlier run)
    uint64_t m_restartedMessages;   // unfinished messages dropped for a later run of their sender
    uint64_t m_staleDatagrams;      // datagrams of an earlier run than the chunks of their message
};

// The private part, with the receiver's limits and the sender's clock. The
// settings stay as they are through clearing and copying.
class TransportCoreReserved final : public CopyableObjectPartReserved<Transport, TransportReserved> {
public:
    explicit TransportCoreReserved(Transport* p_object);

    // Largest body + payload of one incoming message.
    uint64_t m_maxMessageBytes;
    // Most messages rebuilt at the same time.
    uint32_t m_maxUnfinishedMessages;
    // Most bytes held by the messages being rebuilt.
    uint64_t m_maxHeldBytes;
    // The timestamp of each datagram built (monotonic nanoseconds).
    uint64_t (*m_clock)();
    TransportReceiveCounters m_counters;
};

constexpr uint64_t VEK_TRANSPORT_DEFAULT_MAX_MESSAGE_BYTES = 64ull << 20;
constexpr uint32_t VEK_TRANSPORT_DEFAULT_MAX_UNFINISHED_MESSAGES = 1024;
constexpr uint64_t VEK_TRANSPORT_DEFAULT_MAX_HELD_BYTES = 256ull << 20;

// A message being rebuilt: one bit per datagram of each section received,
// its sender, the timestamps of the datagrams counted and the lowest and
// highest datagram numbers counted in each section.
class ReceivingDataMessage final : public DataMessage {
public:
    ReceivingDataMessage();
    ~ReceivingDataMessage() override;

    bool_t isReceived(uint8_t p_section, uint32_t p_datagramID) const;
    void markReceived(uint8_t p_section, uint32_t p_datagramID);
    // Sized for the section counts (bits cleared).
    void allocateReceivedBits();

    uint64_t* m_receivedBits;  // body bits first, then payload bits
    uint64_t m_sender;         // the socket's sender of its first datagram
    // Earliest and latest timestamps of the datagrams counted.
    uint64_t m_firstTimestamp;
    uint64_t m_lastTimestamp;
    // Body first, then payload; set once the section has a chunk counted.
    uint32_t m_lowestIDs[2];
    uint32_t m_highestIDs[2];
    // The chunk size its section counts and offsets were made with: a later
    // change of the receive size does not move its chunks.
    uint32_t m_chunkSize;
};

// Ownership: one reference to the socket; every stream (and through it the
// queued messages); one reference to every message being rebuilt.
//
// On a socket that keeps datagram boundaries (UdpSocket) every datagram is
// read on its own: one that is refused, or whose length is not 50 bytes +
// its data size, is dropped whole and the next header is read from the
// start of the next datagram. On a byte stream the next bytes are read as
// the next header. Messages handed out are remembered per sender and
// stream (TransportFinishedMessages), so that a repeated datagram does not
// deliver its message again.
//
// Clearing releases the socket and resets the features, the message counter
// and the receiver's phase; the queues and the messages being rebuilt stay.
// Attaching a socket forgets the messages handed out.
// Copying takes only the Object part; a clone has no socket, no message and
// the default features.
class Transport : public Object, public virtual ITransport {
public:
    Transport();
    ~Transport() override;

    VEK_OBJECT_IDENTITY(Transport)
    VEK_OBJECT_CLEARING(Transport)
    VEK_OBJECT_COPYING(Transport)

    // ITransport.
    bool_t initialize(Socket* p_socket) override;
    bool_t passToSocket() override;
    bool_t iterateSender() override;
    bool_t flushSender() override;
    bool_t sendMessage(uint32_t p_messageStreamID, uint32_t p_bodySize, const void* p_body, uint64_t p_payloadSize,
                       const void* p_payload, bool_t p_flush) override;
    bool_t sendMessageObject(uint32_t p_messageStreamID, IObject* p_object, uint64_t p_payloadSize,
                             const void* p_payload, bool_t p_flush) override;
    bool_t receiveMessage(DataMessage*& p_message) override;
    IObject* receiveMessageObject(DataMessage*& p_message, bool_t& p_failed) override;
    const TransportFeatures& getFeatures() const override;
    TransportFeatures& getFeatures() override;
    // Refused (WARN, false, features unchanged) for a datagram size of 50
    // or less, or a new send size while messages are queued.
    bool_t setFeatures(const TransportFeatures& p_features) override;
    TransportReserved* getTransportReserved() override;

    TransportCoreReserved* getTransportCoreReserved() { return m_transportReserved; }
    // Whether a stream still has a message queued (takes the lock).
    bool_t hasQueuedMessages();

protected:
    // Sending.
    Socket* m_socket;
    TransportFeatures m_features;
    HashMap<unsigned int, SenderMessageStream*> m_senderStreams;
    RecursiveMutex m_mutex;
    BytesStreamWriter m_writer;
    Atomic<unsigned int> m_nextMessageID;
    // The header of the datagram being sent, reused.
    Array<unsigned char> m_headerData;

    // Receiving.
    ReceivingDataMessage* m_currentMessage;
    unsigned char m_headerBuffer[VEK_MESSAGE_DATAGRAM_HEADER_SIZE];
    unsigned char* m_receivePosition;
    uint64_t m_bytesLeft;
    TransportDatagramHeader m_receivedHeader;
    HashMap<unsigned int, ReceivingDataMessage*> m_receivingMessages;
    BytesStreamReader m_reader;
    // A chunk read into m_scratchBuffer: one read only to keep the framing
    // (refused, repeated), or one that is to start its message again.
    bool_t m_discardingChunk;
    Array<unsigned char> m_scratchBuffer;
    // Whether the chunk in m_scratchBuffer starts its message again once its
    // data checksum matches, in place of the unfinished one under its number
    // that an earlier run of its sender, or an earlier sender, left.
    enum class Replacement : uint8_t { NONE, EARLIER_RUN, EARLIER_SENDER };
    Replacement m_replacement;
    // The chunk size when the header of the chunk being read was checked.
    uint32_t m_headerChunkSize;
    // Body and payload bytes of the messages in m_receivingMessages.
    uint64_t m_heldBytes;
    // The socket's sender of the datagram whose header was read last.
    uint64_t m_datagramSender;
    TransportFinishedMessages m_finishedMessages;

private:
    // Sending one datagram of p_section of the front message.
    bool_t sendDatagram(DataMessage* p_message, uint8_t p_section);
    // The receiver's steps.
    bool_t receiveBytes(uint64_t& p_received);
    bool_t finishHeader(bool_t p_datagrams);
    bool_t finishChunk(DataMessage*& p_message);
    // The chunk in the scratch buffer, its checksum matching, replaces the
    // unfinished message under its number; the new message, or null.
    ReceivingDataMessage* replaceReceivingMessage(uint32_t p_chunkSize);
    // Files a chunk whose data matches its checksum; true when it completed
    // its message.
    bool_t fileChunk(ReceivingDataMessage* p_message, DataMessage*& p_complete);
    void startDiscarding();
    // Drops the datagram whose header was read: the rest of it on a
    // datagram socket, else its data when that may be read (p_dataTrusted).
    void dropDatagram(bool_t p_datagrams, bool_t p_dataTrusted);
    bool_t checkHeaderLimits(uint32_t p_chunkSize, const ReceivingDataMessage* p_existing) const;
    // Whether the datagram whose header was read is stamped so that it
    // cannot come from the run of the sender whose chunks p_message holds;
    // p_later tells whether its run is the later one.
    bool_t isFromAnotherRun(const ReceivingDataMessage* p_message, bool_t& p_later) const;
    ReceivingDataMessage* makeReceivingMessage(uint32_t p_chunkSize);
    ReceivingDataMessage* addReceivingMessage(uint32_t p_chunkSize);
    void evictForNewMessage(uint64_t p_messageBytes);
    void dropReceivingMessage(uint32_t p_messageID);
    void resetReceiverPhase();

    TransportCoreReserved* m_transportReserved;
};

}  // namespace vek

#endif
