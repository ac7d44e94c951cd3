// The transport's receiver on the real UDP socket, on loopback: valid
// datagrams, cut by a sending transport, go from a plain socket at the
// peer's address to the receiving UdpSocket with bad datagrams, repeats and
// reorderings among them. Every valid message must arrive exactly once,
// whatever came before or between its datagrams: a bad datagram costs only
// itself, a repeated one never delivers its message again.
//
// Byte 0: bit 0 small datagrams (1460 bytes, else 2920) at both ends; bit 1
// the sender stamps datagrams with the monotonic clock (else a counting one).
// Then operations, one byte each (bits 0-2 the kind, bits 3-7 an argument
// a), some with bytes of their own:
//   0 queue a message on stream 1 + a % 3: body size (2 bytes) up to three
//     chunks, payload size (1 byte) x 23; its datagrams wait to be sent
//   1 send the next waiting valid datagram
//   2 a runt: the first 1 + a % 49 bytes of the next waiting datagram
//   3 the next waiting datagram with header byte (1 byte) % 50 XOR-ed with
//     (1 byte) | 1, not resealed
//   4 the header of the next waiting datagram announcing a data size (2
//     bytes), resealed, with (2 bytes) % 3001 bytes of data
//   5 noise of (2 bytes) % 3001 bytes (the input's next bytes, or a
//     pattern); with a & 1 a sealed header, with a & 2 a matching data
//     checksum as well (such noise is given message numbers and a stream no
//     valid message has, so it can complete only as a message of its own)
//   6 a repeat of datagram (1 byte) % count of those sent so far
//   7 the next waiting datagram swapped with the one 1 + a places later
// At the end the waiting datagrams are sent. At most 24 messages and 160
// datagrams before that.
//
// Each datagram is received before the next is sent, so the kernel's
// buffer never overflows; a datagram that does not reach the socket within
// 2 s (never seen on loopback) ends the input without the check.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/transport/vek_test_memory_socket.h"
#include "vek_core/transport/vek_test_raw_udp.h"
#include "vek_core/transport/vek_transport.h"
#include "vek_core/transport/vek_udp_socket.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;
using vek_test::MemorySocketPair;
using vek_test::Packet;
using vek_test::RawUdpSocket;

constexpr uint32_t kMaxMessages = 24;
constexpr uint32_t kMaxDatagrams = 160;
constexpr uint64_t kMaxMessageBytes = 64u << 10;
// Noise is kept apart from the valid messages (streams 1 to 3, numbers
// from 0).
constexpr uint32_t kNoiseStream = 0xB0B0B0B0u;
constexpr uint32_t kNoiseNumbers = 0x80000000u;

uint64_t s_countingTime = 0;
uint64_t countingClock()
{
    return ++s_countingTime;
}

Packet pattern(size_t p_size, uint32_t p_seed)
{
    Packet bytes(p_size);
    uint8_t* out = bytes.data();
    uint32_t state = p_seed * 2654435761u + 1u;
    for (size_t index = 0; index < p_size; ++index) {
        state = state * 1103515245u + 12345u;
        out[index] = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

void setField(Packet& p_datagram, size_t p_offset, size_t p_width, uint64_t p_value)
{
    for (size_t index = 0; index < p_width; ++index) {
        p_datagram[p_offset + index] = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

void reseal(Packet& p_datagram)
{
    setField(p_datagram, 0, 4, vek::vek_computeDatagramHeaderChecksum(p_datagram.data()));
}

struct PlannedMessage {
    uint32_t m_stream;
    Packet m_body;
    Packet m_payload;
    bool m_arrived;
};

class UdpRun {
public:
    explicit UdpRun(bool p_small, bool p_realClock)
        : m_socket(new vek::UdpSocket(p_small ? 1 : 0)), m_receiver(new vek::Transport()),
          m_sender(new vek::Transport()), m_sent(0), m_lost(false)
    {
        check(m_peer.ok());
        check(m_socket->bind(vek::String("127.0.0.1"), 0) == 1);
        check(m_socket->connect(vek::String("127.0.0.1"), m_peer.m_port) == 1);
        check(m_receiver->initialize(m_socket) == 1);
        vek::TransportCoreReserved* part = m_receiver->getTransportCoreReserved();
        part->m_maxMessageBytes = kMaxMessageBytes;
        part->m_maxUnfinishedMessages = 1024;
        // Room for every message an input can start: nothing is evicted.
        part->m_maxHeldBytes = 2 * (kMaxDatagrams + kMaxMessages) * kMaxMessageBytes;
        if (!p_realClock) {
            m_sender->getTransportCoreReserved()->m_clock = &countingClock;
        }
        m_sockets.m_a->m_small = p_small ? 1 : 0;
        check(m_sender->initialize(m_sockets.m_a) == 1);
        check(m_sender->getFeatures().m_sendDatagramSize == m_receiver->getFeatures().m_recvDatagramSize);
    }
    ~UdpRun()
    {
        m_sender->release();
        m_receiver->release();
        m_socket->release();
    }
    UdpRun(const UdpRun&) = delete;
    UdpRun& operator=(const UdpRun&) = delete;

    uint32_t chunkSize() const { return m_sender->getFeatures().m_sendDatagramSize - VEK_MESSAGE_DATAGRAM_HEADER_SIZE; }

    void queue(uint32_t p_stream, size_t p_body, size_t p_payload)
    {
        PlannedMessage message{p_stream, pattern(p_body, static_cast<uint32_t>(m_plan.size())),
                               pattern(p_payload, static_cast<uint32_t>(m_plan.size()) + 1000), false};
        check(m_sender->sendMessage(p_stream, static_cast<uint32_t>(p_body), message.m_body.data(), p_payload,
                                    message.m_payload.data(), 1) == 1);
        for (const Packet& datagram : m_sockets.m_aToB.takeDatagrams()) {
            m_waiting.push_back(datagram);
        }
        m_plan.push_back(message);
    }

    bool hasWaiting() const { return !m_waiting.empty(); }
    const Packet& nextWaiting() const { return m_waiting.front(); }
    void sendWaiting()
    {
        const Packet datagram = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        send(datagram);
    }
    void swapWaiting(size_t p_distance)
    {
        if (m_waiting.size() > 1) {
            std::swap(m_waiting[0], m_waiting[1 + (p_distance - 1) % (m_waiting.size() - 1)]);
        }
    }
    size_t sentCount() const { return m_history.size(); }
    void repeat(size_t p_index) { send(Packet(m_history[p_index % m_history.size()])); }

    // Noise never passes as a valid message's datagram.
    void sendNoise(Packet p_noise, bool p_seal, bool p_dataChecksum)
    {
        if (p_noise.size() >= VEK_MESSAGE_DATAGRAM_HEADER_SIZE &&
            (p_seal || vek::vek_isDatagramHeaderChecksumValid(p_noise.data()))) {
            setField(p_noise, 17, 4, kNoiseStream);
            setField(p_noise, 33, 4, kNoiseNumbers | (p_noise[33] | uint32_t(p_noise[34]) << 8));
            if (p_dataChecksum) {
                setField(p_noise, 42, 4,
                         vek::vek_computeDatagramDataChecksum(p_noise.data() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE,
                                                              p_noise.size() - VEK_MESSAGE_DATAGRAM_HEADER_SIZE));
            }
            reseal(p_noise);
        }
        send(p_noise);
    }
    // A damaged copy of a valid datagram: it must not pass as one.
    void sendDamaged(const Packet& p_datagram)
    {
        if (p_datagram.size() >= VEK_MESSAGE_DATAGRAM_HEADER_SIZE &&
            vek::vek_isDatagramHeaderChecksumValid(p_datagram.data())) {
            return;
        }
        send(p_datagram);
    }

    void send(const Packet& p_datagram)
    {
        if (m_lost) {
            return;
        }
        check(m_peer.sendTo(m_socket->getLocalPort(), p_datagram));
        ++m_sent;
        m_history.push_back(p_datagram);
        receiveAll();
    }

    void finish()
    {
        while (hasWaiting() && !m_lost) {
            sendWaiting();
        }
        if (m_lost) {
            return;
        }
        for (const PlannedMessage& message : m_plan) {
            check(message.m_arrived);
        }
    }

private:
    // Until the socket took every datagram sent and nothing more completes.
    void receiveAll()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            vek::DataMessage* message = nullptr;
            check(m_receiver->receiveMessage(message) == 1);
            if (message != nullptr) {
                arrived(message);
                message->release();
                continue;
            }
            if (m_socket->getReceivedDatagrams() >= m_sent) {
                return;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                m_lost = true;
                return;
            }
            m_socket->waitForDatagram(100);
        }
    }

    // A valid message arrives once, as it was sent; noise only within the limits.
    void arrived(const vek::DataMessage* p_message)
    {
        check(uint64_t(p_message->getBodySize()) + p_message->getPayloadSize() <= kMaxMessageBytes);
        if (p_message->getMessageStreamID() == kNoiseStream) {
            return;
        }
        const Packet body(p_message->getBody(), p_message->getBody() + p_message->getBodySize());
        const Packet payload(p_message->getPayload(), p_message->getPayload() + p_message->getPayloadSize());
        for (PlannedMessage& planned : m_plan) {
            if (!planned.m_arrived && planned.m_stream == p_message->getMessageStreamID() && planned.m_body == body &&
                planned.m_payload == payload) {
                planned.m_arrived = true;
                return;
            }
        }
        // Not sent, or sent once and handed out twice.
        check(false);
    }

    RawUdpSocket m_peer;
    vek::UdpSocket* m_socket;
    vek::Transport* m_receiver;
    MemorySocketPair m_sockets;
    vek::Transport* m_sender;
    std::vector<Packet> m_waiting;
    std::vector<Packet> m_history;
    std::vector<PlannedMessage> m_plan;
    uint64_t m_sent;
    bool m_lost;
};

uint32_t readU16(Reader& p_reader)
{
    const uint32_t low = p_reader.byte();
    return low | uint32_t(p_reader.byte()) << 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    Reader reader(p_data, p_size);
    const uint8_t settings = reader.byte();
    UdpRun run((settings & 1) != 0, (settings & 2) != 0);
    const uint32_t chunk = run.chunkSize();
    uint32_t messages = 0;
    while (!reader.atEnd() && run.sentCount() < kMaxDatagrams) {
        const uint8_t op = reader.byte();
        const uint32_t argument = op >> 3;
        switch (op & 7) {
            case 0: {
                const size_t body = readU16(reader) % (3 * chunk + 1);
                const size_t payload = size_t(reader.byte()) * 23;
                if (messages < kMaxMessages) {
                    ++messages;
                    run.queue(1 + argument % 3, body == 0 && payload == 0 ? 1 : body, payload);
                }
                break;
            }
            case 1:
                if (run.hasWaiting()) {
                    run.sendWaiting();
                }
                break;
            case 2:
                if (run.hasWaiting()) {
                    const Packet& next = run.nextWaiting();
                    run.send(Packet(next.begin(), next.begin() + 1 + argument % 49));
                }
                break;
            case 3: {
                const uint8_t position = reader.byte() % VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
                const uint8_t mask = reader.byte() | 1;
                if (run.hasWaiting()) {
                    Packet damaged = run.nextWaiting();
                    damaged[position] ^= mask;
                    run.sendDamaged(damaged);
                }
                break;
            }
            case 4: {
                const uint32_t announced = readU16(reader);
                const size_t length = readU16(reader) % 3001;
                if (run.hasWaiting()) {
                    const Packet& next = run.nextWaiting();
                    Packet forged(next.begin(), next.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE);
                    setField(forged, 46, 4, announced);
                    reseal(forged);
                    const Packet filler = pattern(length, announced);
                    for (size_t index = 0; index < length; ++index) {
                        const size_t at = VEK_MESSAGE_DATAGRAM_HEADER_SIZE + index;
                        forged.push_back(at < next.size() ? next[at] : filler[index]);
                    }
                    run.send(forged);
                }
                break;
            }
            case 5: {
                const size_t length = readU16(reader) % 3001;
                Packet noise = reader.bytes(length < 64 ? length : 64);
                const Packet filler = pattern(length, static_cast<uint32_t>(length));
                noise.insert(noise.end(), filler.begin() + static_cast<std::ptrdiff_t>(noise.size()), filler.end());
                run.sendNoise(noise, (argument & 1) != 0, (argument & 2) != 0);
                break;
            }
            case 6: {
                const uint8_t index = reader.byte();
                if (run.sentCount() > 0) {
                    run.repeat(index);
                }
                break;
            }
            default:
                run.swapWaiting(1 + argument);
                break;
        }
    }
    run.finish();
    return 0;
}
