// A sending and a receiving transport on an in-memory socket pair, with the
// core module started and a fixed clock, and the helpers the transport
// tests share: patterned bytes, header fields read from the wire, and
// messages drained from a receiver.
#ifndef VEK_TEST_TRANSPORT_H
#define VEK_TEST_TRANSPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/transport/vek_data_message.h"
#include "vek_core/transport/vek_transport.h"
#include "vek_core/transport/vek_test_memory_socket.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// The timestamp every datagram of the tests carries.
constexpr uint64_t kFixedTimestamp = 0x0102030405060708ull;
inline uint64_t fixedClock()
{
    return kFixedTimestamp;
}

// p_size bytes that differ from one position and seed to the next.
inline Packet patternBytes(size_t p_size, uint32_t p_seed)
{
    Packet bytes(p_size);
    uint32_t state = p_seed * 2654435761u + 12345u;
    for (size_t index = 0; index < p_size; ++index) {
        state = state * 1103515245u + 12345u;
        bytes[index] = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// A little-endian field of a datagram's bytes.
inline uint64_t headerField(const Packet& p_datagram, size_t p_offset, size_t p_width)
{
    uint64_t value = 0;
    for (size_t index = 0; index < p_width; ++index) {
        value |= uint64_t(p_datagram.at(p_offset + index)) << (8 * index);
    }
    return value;
}

inline void setHeaderField(Packet& p_datagram, size_t p_offset, size_t p_width, uint64_t p_value)
{
    for (size_t index = 0; index < p_width; ++index) {
        p_datagram.at(p_offset + index) = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

// Puts a valid headerChecksum into the datagram's header.
inline void resealHeader(Packet& p_datagram)
{
    setHeaderField(p_datagram, 0, 4, vek::vek_computeDatagramHeaderChecksum(p_datagram.data()));
}

// What one datagram's header says (offsets of the wire format).
struct DatagramInfo {
    uint32_t m_datagramID;
    uint32_t m_messageID;
    uint32_t m_streamID;
    uint8_t m_section;
    uint32_t m_dataSize;
};

inline DatagramInfo datagramInfo(const Packet& p_datagram)
{
    return {static_cast<uint32_t>(headerField(p_datagram, 5, 4)), static_cast<uint32_t>(headerField(p_datagram, 33, 4)),
            static_cast<uint32_t>(headerField(p_datagram, 17, 4)), static_cast<uint8_t>(headerField(p_datagram, 38, 1)),
            static_cast<uint32_t>(headerField(p_datagram, 46, 4))};
}

// A received message, copied out.
struct ReceivedMessage {
    uint32_t m_streamID;
    Packet m_body;
    Packet m_payload;
};

inline ReceivedMessage copyMessage(const vek::DataMessage* p_message)
{
    ReceivedMessage copy;
    copy.m_streamID = p_message->getMessageStreamID();
    if (p_message->getBodySize() != 0) {
        copy.m_body.assign(p_message->getBody(), p_message->getBody() + p_message->getBodySize());
    }
    if (p_message->getPayloadSize() != 0) {
        copy.m_payload.assign(p_message->getPayload(), p_message->getPayload() + p_message->getPayloadSize());
    }
    return copy;
}

// Calls receiveMessage until it hands out nothing more (at most p_calls
// times); every message handed out is copied and released. p_failures
// counts the calls that answered false.
inline std::vector<ReceivedMessage> drainMessages(vek::Transport* p_receiver, uint32_t p_calls = 10000,
                                                  uint32_t* p_failures = nullptr)
{
    std::vector<ReceivedMessage> messages;
    uint32_t idle = 0;
    for (uint32_t call = 0; call < p_calls && idle < 8; ++call) {
        vek::DataMessage* message = nullptr;
        const bool_t ok = p_receiver->receiveMessage(message);
        if (!ok && p_failures != nullptr) {
            ++*p_failures;
        }
        if (message != nullptr) {
            messages.push_back(copyMessage(message));
            message->release();
            idle = 0;
        } else if (ok) {
            ++idle;
        }
    }
    return messages;
}

// The first logged line holding p_text, or "".
inline std::string loggedLine(const CoreSetup& p_setup, const std::string& p_text)
{
    const std::string log = p_setup.logText();
    const size_t at = log.find(p_text);
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t start = log.rfind('\n', at);
    const size_t end = log.find('\n', at);
    return log.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? std::string::npos
                                                                                           : end - (start + 1));
}

// A sender on socket end a, a receiver on end b, both with the fixed clock.
struct TransportPair {
    CoreSetup m_setup;
    MemorySocketPair m_sockets;
    vek::Transport* m_sender;
    vek::Transport* m_receiver;

    TransportPair() : m_setup(true), m_sender(new vek::Transport()), m_receiver(new vek::Transport())
    {
        m_sender->getTransportCoreReserved()->m_clock = &fixedClock;
        m_receiver->getTransportCoreReserved()->m_clock = &fixedClock;
        EXPECT_EQ(m_sender->initialize(m_sockets.m_a), 1);
        EXPECT_EQ(m_receiver->initialize(m_sockets.m_b), 1);
    }
    ~TransportPair()
    {
        m_sender->release();
        m_receiver->release();
    }
    TransportPair(const TransportPair&) = delete;
    TransportPair& operator=(const TransportPair&) = delete;

    // Queues a message of patterned bytes.
    bool_t send(uint32_t p_stream, size_t p_bodySize, size_t p_payloadSize, uint32_t p_seed, bool_t p_flush = 1)
    {
        const Packet body = patternBytes(p_bodySize, p_seed);
        const Packet payload = patternBytes(p_payloadSize, p_seed + 1000);
        return m_sender->sendMessage(p_stream, static_cast<uint32_t>(p_bodySize), body.data(), p_payloadSize,
                                     payload.data(), p_flush);
    }
    const vek::TransportReceiveCounters& counters() const
    {
        return m_receiver->getTransportCoreReserved()->m_counters;
    }
};

}  // namespace vek_test

#endif
