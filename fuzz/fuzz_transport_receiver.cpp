// The transport's receiver on arbitrary bytes, delivered through the
// in-memory socket (a byte stream) at arbitrary split points, and
// receiveMessageObject on arbitrary message bodies. The receiver on the UDP
// socket, which keeps datagram boundaries, is fuzz_transport_udp.cpp's.
//
// Byte 0: bits 0-1 the mode (0 the rest is the byte stream as it is; 1 the
// rest is cut into datagrams whose headers get a valid checksum, so that the
// checks behind it are reached; 2 the rest is one message body for
// receiveMessageObject; 3 the rest is a transport request, a transport
// proposal or an agent description in one encoding), bit 2 a socket that
// hands out whole packets.
// Byte 1: bits 0-1 the receiving datagram size (2920, 1460, 120, 51); in
// mode 3 bits 2-3 the encoding (raw, vbf, xml, json), bits 4-5 the record;
// bits 6-7 a second receiving datagram size.
// Byte 2: bits 0-3 the count n of split sizes that follow, one byte each
// (0: nothing this call), used in turn for the receives; bits 4-7 a count m
// of calls: after every m calls the receiving size changes between the two
// (0: it stays), up or down, while messages are being rebuilt.
//
// Whatever the bytes, the receiver ends, stays inside its buffers, and
// hands out only messages within its limits; an object comes only with its
// message, a failure with neither.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_value_records.h"
#include "fuzz_reader.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/transport/vek_transport_proposal.h"
#include "vek_common/transport/vek_transport_request.h"
#include "vek_core/transport/vek_test_memory_socket.h"
#include "vek_core/transport/vek_transport.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;
using vek_test::MemorySocketPair;
using vek_test::Packet;

constexpr uint64_t kMaxMessageBytes = 1u << 20;
constexpr uint32_t kDatagramSizes[] = {2920, 1460, 120, 51};

vek::Transport* newReceiver(MemorySocketPair& p_sockets, uint32_t p_datagramSize)
{
    vek::Transport* receiver = new vek::Transport();
    check(receiver->initialize(p_sockets.m_b) == 1);
    vek::TransportFeatures features;
    features.m_sendDatagramSize = p_datagramSize;
    features.m_recvDatagramSize = p_datagramSize;
    check(receiver->setFeatures(features) == 1);
    vek::TransportCoreReserved* part = receiver->getTransportCoreReserved();
    part->m_maxMessageBytes = kMaxMessageBytes;
    part->m_maxUnfinishedMessages = 64;
    part->m_maxHeldBytes = 8 * kMaxMessageBytes;
    return receiver;
}

// The rest as datagrams: 46 bytes give header bytes 4 to 49, then the data
// (as many bytes as dataSize asks, or what is left). Bit 0 of reserved2
// asks for the data checksum to be made right as well.
std::vector<Packet> cutIntoDatagrams(const Packet& p_rest)
{
    std::vector<Packet> packets;
    size_t at = 0;
    while (p_rest.size() - at >= VEK_MESSAGE_DATAGRAM_HEADER_SIZE - 4) {
        Packet header(4, 0);
        header.insert(header.end(), p_rest.begin() + at, p_rest.begin() + at + VEK_MESSAGE_DATAGRAM_HEADER_SIZE - 4);
        at += VEK_MESSAGE_DATAGRAM_HEADER_SIZE - 4;
        uint32_t dataSize = 0;
        memcpy(&dataSize, header.data() + 46, 4);
        const size_t take = dataSize < p_rest.size() - at ? dataSize : p_rest.size() - at;
        const Packet data(p_rest.begin() + at, p_rest.begin() + at + take);
        at += take;
        if (header[40] & 1) {
            const uint32_t checksum = vek::vek_computeDatagramDataChecksum(data.data(), data.size());
            memcpy(header.data() + 42, &checksum, 4);
        }
        const uint32_t checksum = vek::vek_computeDatagramHeaderChecksum(header.data());
        memcpy(header.data(), &checksum, 4);
        packets.push_back(header);
        if (!data.empty()) {
            packets.push_back(data);
        }
    }
    return packets;
}

// Every p_period calls (0: never) the receiving size changes to the other
// of p_sizes. Calls that hand out nothing end it only once the wire is empty.
void drainReceiver(vek::Transport* p_receiver, const vek_test::MemoryWire& p_wire, uint64_t p_maxCalls,
                   uint32_t p_period, const uint32_t (&p_sizes)[2])
{
    uint32_t idle = 0;
    for (uint64_t call = 0; call < p_maxCalls && idle < 4; ++call) {
        if (p_period != 0 && call != 0 && call % p_period == 0) {
            vek::TransportFeatures features = p_receiver->getFeatures();
            features.m_recvDatagramSize = p_sizes[(call / p_period) % 2];
            check(p_receiver->setFeatures(features) == 1);
        }
        vek::DataMessage* message = nullptr;
        const bool_t ok = p_receiver->receiveMessage(message);
        if (message != nullptr) {
            check(ok == 1);
            check(uint64_t(message->getBodySize()) + message->getPayloadSize() <= kMaxMessageBytes);
            check((message->getBody() == nullptr) == (message->getBodySize() == 0));
            check((message->getPayload() == nullptr) == (message->getPayloadSize() == 0));
            message->release();
            idle = 0;
        } else if (ok && p_wire.empty()) {
            ++idle;
        }
    }
}

void receiveObject(MemorySocketPair& p_sockets, vek::Transport* p_receiver, const Packet& p_body)
{
    vek::Transport* sender = new vek::Transport();
    check(sender->initialize(p_sockets.m_a) == 1);
    check(sender->setFeatures(p_receiver->getFeatures()) == 1);
    check(sender->sendMessage(1, static_cast<uint32_t>(p_body.size()), p_body.data(), 3, "abc", 1) == 1);
    sender->release();
    for (int call = 0; call < 64 && !p_sockets.m_aToB.empty(); ++call) {
        vek::DataMessage* message = nullptr;
        bool_t failed = 0;
        vek::IObject* object = p_receiver->receiveMessageObject(message, failed);
        if (object != nullptr) {
            check(message != nullptr && failed == 0);
            object->release();
        }
        if (failed) {
            check(object == nullptr && message == nullptr);
        }
        if (message != nullptr) {
            check(message->getPayloadSize() == 3);
            message->release();
        }
    }
}

// A negotiation record stored as the member "value".
template <typename Record>
void readNegotiationRecord(uint8_t p_encoding, const Packet& p_rest)
{
    vek::IDeserializer* deserializer = vek_fuzz::newDeserializer(p_encoding);
    Record record;
    bool_t exists = 0;
    if (deserializer->begin(p_rest.data(), p_rest.size()) &&
        deserializer->beginReadSingleVariable(vek_fuzz::valueName(), exists) && exists &&
        record.readSerialized(deserializer)) {
        deserializer->endReadSingleVariable();
    }
    deserializer->end();
    deserializer->release();
}

void readRecord(uint8_t p_choice, const Packet& p_rest)
{
    const uint8_t encoding = (p_choice >> 2) & 3;
    switch ((p_choice >> 4) & 3) {
        case 0:
            readNegotiationRecord<vek::TransportRequest>(encoding, p_rest);
            break;
        case 1:
            readNegotiationRecord<vek::TransportProposal>(encoding, p_rest);
            break;
        default: {
            static const vek::String s_formats[] = {vek::String("raw"), vek::String("vbf"), vek::String("xml"),
                                                    vek::String("json")};
            vek::Array<unsigned char> bytes;
            bytes.resize(p_rest.size());
            if (!p_rest.empty()) {
                memcpy(bytes.getData(), p_rest.data(), p_rest.size());
            }
            vek::IObject* object = vek_loadFromData(bytes, s_formats[encoding], vek::String());
            if (object != nullptr) {
                object->release();
            }
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    Reader reader(p_data, p_size);
    const uint8_t mode = reader.byte();
    const uint8_t choice = reader.byte();
    const uint32_t datagramSize = kDatagramSizes[choice & 3];
    const uint32_t receiveSizes[2] = {datagramSize, kDatagramSizes[(choice >> 6) & 3]};
    const uint8_t counts = reader.byte();
    std::vector<uint64_t> splits;
    for (uint8_t count = counts & 15; count > 0; --count) {
        splits.push_back(reader.byte());
    }
    const size_t restStart = p_size < 3 + splits.size() ? p_size : 3 + splits.size();
    const Packet rest(p_data + restStart, p_data + p_size);

    MemorySocketPair sockets;
    sockets.m_b->m_datagramMode = (mode & 4) != 0 ? 1 : 0;
    sockets.m_b->m_receiveSizes = splits;
    vek::Transport* receiver = newReceiver(sockets, datagramSize);
    switch (mode & 3) {
        case 0:
            sockets.m_aToB.put(rest);
            break;
        case 1:
            sockets.m_aToB.put(cutIntoDatagrams(rest));
            break;
        case 2:
            sockets.m_b->m_receiveSizes.clear();
            sockets.m_b->m_datagramMode = 0;
            receiveObject(sockets, receiver, rest);
            break;
        default:
            readRecord(choice, rest);
            break;
    }
    // Every call takes at least one byte unless a split size of 0 or the
    // packet socket says "nothing now".
    drainReceiver(receiver, sockets.m_aToB, (rest.size() + 2) * (splits.size() + 2) + 16, counts >> 4, receiveSizes);
    receiver->release();
    return 0;
}
