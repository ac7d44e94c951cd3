// The message transport on loopback UDP: one message is sent, the receiving
// transport drained until it is complete, and again; beside it a plain loop
// sends and receives the same bytes as 2,920-byte datagrams on bare
// sockets. 1 MiB messages (one payload) and 100-byte messages (one body).
// Counters: bytes per second, datagrams per second, and checksum_share, the
// part of the transport's time that XXH32 of the same bytes takes (data and
// header of every datagram, on both ends).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_data_message.h"
#include "vek_core/transport/vek_transport.h"
#include "vek_core/transport/vek_transport_datagram.h"
#include "vek_core/transport/vek_udp_socket.h"
#include "vek_bench_core_setup.h"

using namespace vek;

namespace {

// Measures how fast messages cross loopback UDP, through Transport and through bare sockets with
// the same bytes. transportMessages and plainDatagrams each run both ends on one thread, taking
// turns between sending and receiving until a message is complete, so only one message is under
// way at a time. A message that does not arrive within kMessageTimeout ends its benchmark with an
// error instead of hanging it. After the timed loop the transport side also measures the checksums
// alone, to show their share of the time.
constexpr uint32_t kDatagramSize = 2920;
// The header counts as part of the datagram, so both sides put at most 2,920 bytes into one, but
// the transport carries fewer message bytes in each.
constexpr uint32_t kChunkSize = kDatagramSize - VEK_MESSAGE_DATAGRAM_HEADER_SIZE;
// 16 MiB, many times the largest message, so that a burst of datagrams can wait in the socket. The
// system may grant less.
constexpr uint32_t kBufferBytes = 16u << 20;
constexpr uint64_t kLargeMessage = 1u << 20;
// Also the limit in transportMessages: a message up to this size travels as a body, a larger one
// as a payload.
constexpr uint64_t kSmallMessage = 100;
// A message not back by then lost a datagram.
constexpr auto kMessageTimeout = std::chrono::seconds(2);

std::vector<unsigned char> messageBytes(uint64_t p_size)
{
    std::vector<unsigned char> bytes(p_size);
    uint32_t state = 0x9e3779b9u;
    for (unsigned char& byte : bytes) {
        // The unsigned state wraps at 32 bits, and the fixed start value gives the same bytes in
        // each run. The top byte is taken because the low bits of such a generator repeat after
        // short periods.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

uint64_t datagramsOf(uint64_t p_size, uint32_t p_chunk)
{
    // Rounds up. 1 MiB in pieces of 2,920 is (1,048,576 + 2,919) / 2,920 = 360, 100 bytes give 1
    // and an empty message gives 0.
    return (p_size + p_chunk - 1) / p_chunk;
}

// Nanoseconds that XXH32 takes for one message's checksums on both ends:
// every chunk and every 50-byte header, twice.
double checksumNanoseconds(const std::vector<unsigned char>& p_bytes)
{
    unsigned char header[VEK_MESSAGE_DATAGRAM_HEADER_SIZE] = {};
    uint32_t sink = 0;
    uint64_t rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    auto now = start;
    do {
        for (uint64_t offset = 0; offset < p_bytes.size(); offset += kChunkSize) {
            // The last chunk is whatever remains, so a 100-byte message is one chunk of 100.
            const size_t size = static_cast<size_t>(std::min<uint64_t>(kChunkSize, p_bytes.size() - offset));
            for (int end = 0; end < 2; ++end) {
                sink += vek_computeDatagramDataChecksum(p_bytes.data() + offset, size);
                // Feeding the running sum into the header changes the input of each header
                // checksum, so the compiler cannot compute one and reuse it.
                header[4] = static_cast<unsigned char>(sink);
                sink += vek_computeDatagramHeaderChecksum(header);
            }
        }
        ++rounds;
        now = std::chrono::steady_clock::now();
    } while (now - start < std::chrono::milliseconds(50));
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::nano>(now - start).count() / double(rounds);
}

// Two UdpSockets connected to each other on 127.0.0.1.
struct SocketPair {
    SocketPair() : m_sender(new UdpSocket()), m_receiver(new UdpSocket()), m_ready(false)
    {
        // Port 0 lets the system choose a free port, so both sockets have to be bound before
        // either can be told the other's. The chain stops at the first failure, and m_ready then
        // stays false.
        m_ready = m_sender->bind(String("127.0.0.1"), 0) && m_receiver->bind(String("127.0.0.1"), 0) &&
                  m_sender->connect(String("127.0.0.1"), m_receiver->getLocalPort()) &&
                  m_receiver->connect(String("127.0.0.1"), m_sender->getLocalPort());
        m_receiver->setReceiveBufferSize(kBufferBytes);
        m_sender->setSendBufferSize(kBufferBytes);
    }
    // Gives up the references taken in the constructor. A SocketPair must not be copied, since
    // each copy would release the same two sockets.
    ~SocketPair()
    {
        m_sender->release();
        m_receiver->release();
    }
    UdpSocket* m_sender;
    UdpSocket* m_receiver;
    bool m_ready;
};

void transportMessages(benchmark::State& p_state, uint64_t p_size)
{
    vek_bench::setUpCore();
    const std::vector<unsigned char> bytes = messageBytes(p_size);
    const bool asPayload = p_size > kSmallMessage;
    SocketPair sockets;
    Transport* sender = new Transport();
    Transport* receiver = new Transport();
    if (!sockets.m_ready || !sender->initialize(sockets.m_sender) || !receiver->initialize(sockets.m_receiver)) {
        // There is no return here: after SkipWithError the benchmark loop runs zero times, and the
        // code behind it still releases the transports.
        p_state.SkipWithError("no loopback sockets");
    }
    for (auto _ : p_state) {
        // The same bytes go either as payload with an empty body or as body with an empty payload.
        bool_t queued = asPayload ? sender->sendMessage(1, 0, nullptr, p_size, bytes.data(), 0)
                                  : sender->sendMessage(1, static_cast<uint32_t>(p_size), bytes.data(), 0, nullptr, 0);
        if (!queued) {
            p_state.SkipWithError("message not queued");
            break;
        }
        DataMessage* message = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + kMessageTimeout;
        while (message == nullptr) {
            sender->iterateSender();
            // A false result is an error; true with message still null means that datagrams are
            // missing yet, and the loop gives the sender another turn.
            if (!receiver->receiveMessage(message)) {
                p_state.SkipWithError("receive failed");
                break;
            }
            // Tested only while the message is incomplete, so one that arrives just past the
            // deadline still counts.
            if (message == nullptr && std::chrono::steady_clock::now() > deadline) {
                p_state.SkipWithError("a datagram was lost");
                break;
            }
        }
        // Still null after the inner loop means that it ended with one of the errors above, so the
        // benchmark loop has to be left as well.
        if (message == nullptr) {
            break;
        }
        benchmark::DoNotOptimize(message->getPayload());
        message->release();
    }
    const double perMessage = checksumNanoseconds(bytes);
    const double iterations = double(p_state.iterations());
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * p_size));
    p_state.counters["datagrams_per_s"] =
        benchmark::Counter(iterations * double(datagramsOf(p_size, kChunkSize)), benchmark::Counter::kIsRate);
    // Seconds of checksums per iteration, over seconds per iteration.
    p_state.counters["checksum_share"] =
        benchmark::Counter(iterations * perMessage * 1e-9, benchmark::Counter::kIsRate);
    sender->release();
    receiver->release();
}

int plainSocket(uint16_t p_port, uint16_t& p_bound)
{
    // Non-blocking, because sender and receiver share one thread: recv has to return when the
    // queue is empty so that the next piece can be sent.
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(p_port);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    // With p_port 0 the system picks the port at bind, and this reads back which one it was.
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    p_bound = ntohs(address.sin_port);
    const int size = static_cast<int>(kBufferBytes);
    // The forced form may exceed the system's limit but needs a privilege. Without it the plain
    // option is used, which the system caps.
    if (setsockopt(descriptor, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof(size)) != 0) {
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    }
    return descriptor;
}

bool connectTo(int p_descriptor, uint16_t p_port)
{
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(p_port);
    return connect(p_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

void plainDatagrams(benchmark::State& p_state, uint64_t p_size)
{
    const std::vector<unsigned char> bytes = messageBytes(p_size);
    std::vector<unsigned char> received(p_size);
    uint16_t senderPort = 0;
    uint16_t receiverPort = 0;
    const int sender = plainSocket(0, senderPort);
    const int receiver = plainSocket(0, receiverPort);
    if (!connectTo(sender, receiverPort) || !connectTo(receiver, senderPort)) {
        p_state.SkipWithError("no loopback sockets");
    }
    for (auto _ : p_state) {
        uint64_t sent = 0;
        uint64_t arrived = 0;
        const auto deadline = std::chrono::steady_clock::now() + kMessageTimeout;
        bool lost = false;
        while (arrived < p_size) {
            if (sent < p_size) {
                const size_t size = static_cast<size_t>(std::min<uint64_t>(kDatagramSize, p_size - sent));
                // If the send fails, for example because the buffer is full, sent stays as it is
                // and the same piece is tried again in the next turn.
                if (send(sender, bytes.data() + sent, size, 0) == static_cast<ssize_t>(size)) {
                    sent += size;
                }
            }
            for (;;) {
                // Datagrams are placed one behind the other in order of arrival, and only their
                // sizes are added up. The loop empties the queue and ends when recv reports that
                // nothing is waiting.
                const ssize_t size = recv(receiver, received.data() + arrived, p_size - arrived, 0);
                if (size <= 0) {
                    break;
                }
                arrived += static_cast<uint64_t>(size);
            }
            // Nothing is sent twice, so after a loss arrived can never reach p_size and only the
            // deadline ends the loop.
            if (arrived < p_size && std::chrono::steady_clock::now() > deadline) {
                lost = true;
                break;
            }
        }
        if (lost) {
            p_state.SkipWithError("a datagram was lost");
            break;
        }
        benchmark::DoNotOptimize(received.data());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * p_size));
    p_state.counters["datagrams_per_s"] = benchmark::Counter(
        double(p_state.iterations()) * double(datagramsOf(p_size, kDatagramSize)), benchmark::Counter::kIsRate);
    close(sender);
    close(receiver);
}

void BM_Transport_1MiB(benchmark::State& p_state)
{
    transportMessages(p_state, kLargeMessage);
}

void BM_PlainDatagrams_1MiB(benchmark::State& p_state)
{
    plainDatagrams(p_state, kLargeMessage);
}

void BM_Transport_100B(benchmark::State& p_state)
{
    transportMessages(p_state, kSmallMessage);
}

void BM_PlainDatagrams_100B(benchmark::State& p_state)
{
    plainDatagrams(p_state, kSmallMessage);
}

}  // namespace

// UseRealTime bases the rates on wall-clock time. checksum_share relies on that, since
// checksumNanoseconds measures with a steady clock and not with CPU time.
BENCHMARK(BM_Transport_1MiB)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainDatagrams_1MiB)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Transport_100B)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainDatagrams_100B)->Unit(benchmark::kMicrosecond)->UseRealTime();
