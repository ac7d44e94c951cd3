// In-memory sockets for the transport tests: a wire of packets (one per
// send) between two ends, with faults chosen per call: failing sends,
// dropped, repeated or corrupted packets, receives split to chosen sizes or
// failing, and the packets open to reordering.
#ifndef VEK_TEST_MEMORY_SOCKET_H
#define VEK_TEST_MEMORY_SOCKET_H

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "vek_common/transport/vek_socket.h"

namespace vek_test {

using Packet = std::vector<uint8_t>;

// The packets sent one way, oldest first; the receiving end reads them as
// one byte stream.
struct MemoryWire {
    std::deque<Packet> m_packets;
    // Bytes of the front packet already read.
    size_t m_frontOffset = 0;

    bool empty() const { return m_packets.empty(); }
    size_t byteCount() const
    {
        size_t count = 0;
        for (const Packet& packet : m_packets) {
            count += packet.size();
        }
        return count - m_frontOffset;
    }
    // Every unread byte, in order.
    Packet bytes() const
    {
        Packet all;
        for (const Packet& packet : m_packets) {
            all.insert(all.end(), packet.begin(), packet.end());
        }
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(m_frontOffset));
        return all;
    }
    // Datagrams as the transport sends them: a header packet and a data
    // packet each, joined. Nothing must have been read yet.
    std::vector<Packet> takeDatagrams()
    {
        std::vector<Packet> datagrams;
        while (m_packets.size() >= 2) {
            Packet datagram = m_packets.front();
            m_packets.pop_front();
            datagram.insert(datagram.end(), m_packets.front().begin(), m_packets.front().end());
            m_packets.pop_front();
            datagrams.push_back(std::move(datagram));
        }
        return datagrams;
    }
    // Empty packets are not kept: they carry nothing.
    void put(const Packet& p_packet)
    {
        if (!p_packet.empty()) {
            m_packets.push_back(p_packet);
        }
    }
    void put(const std::vector<Packet>& p_packets)
    {
        for (const Packet& packet : p_packets) {
            put(packet);
        }
    }
};

// One end: sends onto m_out, receives from m_in. Made with new (count 0);
// the test releases its own reference when done.
class MemorySocket final : public vek::Socket {
public:
    MemorySocket(MemoryWire* p_in, MemoryWire* p_out) : m_in(p_in), m_out(p_out) {}

    bool_t receive(void* p_destination, uint64_t p_size, uint64_t& p_received, uint32_t) override
    {
        const uint64_t call = m_receiveCalls++;
        p_received = 0;
        if (m_failReceives.count(call) != 0) {
            // Like a datagram socket, the packet being read is lost.
            if (!m_in->empty()) {
                m_in->m_packets.pop_front();
                m_in->m_frontOffset = 0;
            }
            return 0;
        }
        if (m_datagramMode) {
            return receiveDatagram(p_destination, p_size, p_received);
        }
        uint64_t wanted = p_size;
        if (!m_receiveSizes.empty()) {
            const uint64_t limit = m_receiveSizes[call % m_receiveSizes.size()];
            wanted = limit < wanted ? limit : wanted;
        }
        unsigned char* destination = static_cast<unsigned char*>(p_destination);
        while (wanted > 0 && !m_in->empty()) {
            Packet& front = m_in->m_packets.front();
            const size_t available = front.size() - m_in->m_frontOffset;
            const size_t count = available < wanted ? available : static_cast<size_t>(wanted);
            memcpy(destination + p_received, front.data() + m_in->m_frontOffset, count);
            p_received += count;
            wanted -= count;
            m_in->m_frontOffset += count;
            if (m_in->m_frontOffset == front.size()) {
                m_in->m_packets.pop_front();
                m_in->m_frontOffset = 0;
            }
        }
        return 1;
    }

    // One whole packet per call; one larger than asked for is dropped and
    // reported as 0 bytes.
    bool_t receiveDatagram(void* p_destination, uint64_t p_size, uint64_t& p_received)
    {
        if (m_in->empty()) {
            return 1;
        }
        Packet packet = m_in->m_packets.front();
        m_in->m_packets.pop_front();
        m_in->m_frontOffset = 0;
        if (packet.size() <= p_size) {
            memcpy(p_destination, packet.data(), packet.size());
            p_received = packet.size();
        }
        return 1;
    }

    bool_t send(const void* p_source, uint64_t p_size, uint32_t) override
    {
        const uint64_t call = m_sendCalls++;
        if (m_failSends.count(call) != 0) {
            return 0;
        }
        const uint8_t* source = static_cast<const uint8_t*>(p_source);
        Packet packet(source, source + p_size);
        m_sentPackets.push_back(packet);
        if (m_dropSends.count(call) != 0) {
            return 1;
        }
        auto corrupt = m_corruptSends.find(call);
        if (corrupt != m_corruptSends.end() && corrupt->second.first < packet.size()) {
            packet[corrupt->second.first] ^= corrupt->second.second;
        }
        m_out->put(packet);
        if (m_repeatSends.count(call) != 0) {
            m_out->put(packet);
        }
        return 1;
    }

    bool_t usesSmallDatagrams() const override { return m_small; }

    bool_t passThrough() override
    {
        ++m_passThroughCalls;
        return m_passThroughResult;
    }

    MemoryWire* m_in;
    MemoryWire* m_out;
    bool_t m_small = 0;
    // Receives take whole packets (see receiveDatagram).
    bool_t m_datagramMode = 0;
    bool_t m_passThroughResult = 1;
    uint32_t m_passThroughCalls = 0;
    // Calls are counted from 0 on each end.
    uint64_t m_sendCalls = 0;
    uint64_t m_receiveCalls = 0;
    // send: false and nothing sent.
    std::set<uint64_t> m_failSends;
    // send: true, nothing arrives.
    std::set<uint64_t> m_dropSends;
    // send: the packet arrives twice.
    std::set<uint64_t> m_repeatSends;
    // send: byte (first) of the packet XOR-ed with (second).
    std::map<uint64_t, std::pair<size_t, uint8_t>> m_corruptSends;
    // receive: false, and the rest of the packet being read is lost.
    std::set<uint64_t> m_failReceives;
    // receive: at most this many bytes on call n (cycled; 0: nothing now).
    std::vector<uint64_t> m_receiveSizes;
    // Every packet accepted by send, as sent.
    std::vector<Packet> m_sentPackets;
};

// Two ends joined by two wires; also usable one-way (a sends, b receives).
struct MemorySocketPair {
    MemoryWire m_aToB;
    MemoryWire m_bToA;
    MemorySocket* m_a;
    MemorySocket* m_b;

    MemorySocketPair() : m_a(new MemorySocket(&m_bToA, &m_aToB)), m_b(new MemorySocket(&m_aToB, &m_bToA)) {}
    ~MemorySocketPair()
    {
        m_a->release();
        m_b->release();
    }
    MemorySocketPair(const MemorySocketPair&) = delete;
    MemorySocketPair& operator=(const MemorySocketPair&) = delete;
};

}  // namespace vek_test

#endif
