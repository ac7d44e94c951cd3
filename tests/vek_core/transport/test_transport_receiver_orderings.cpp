// Every ordering of a few datagrams of one message, copies included, as a
// network may deliver them: from one run of the sender, and from two runs
// of a sender that restarted on the same socket (both number the message
// 0). Each shape is one message of two to four chunks in the order its
// sender builds them; the stamps are distinct, coarse (two datagrams a
// tick) or all equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_core/transport/vek_test_transport.h"
#include "vek_test_owned.h"

namespace test_transport_receiver_orderings {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint32_t kChunk = 2870;

struct Shape {
    const char* m_name;
    size_t m_bodySize;
    size_t m_payloadSize;
};

const Shape kShapes[] = {
    {"body of two", 2 * kChunk - 5, 0},
    {"body of three", 3 * kChunk - 7, 0},
    {"body of two and a payload", 2 * kChunk - 3, 100},
    {"body and payload of two", 2 * kChunk - 3, kChunk + 9},
};

enum class Stamps { Distinct, Coarse, Equal };

const char* stampsName(Stamps p_stamps)
{
    return p_stamps == Stamps::Distinct ? "distinct" : p_stamps == Stamps::Coarse ? "coarse" : "equal";
}

// The later run starts on a later tick.
uint64_t stampOf(Stamps p_stamps, size_t p_run, size_t p_index)
{
    const uint64_t base = 1000 * (p_run + 1);
    switch (p_stamps) {
        case Stamps::Distinct:
            return base + p_index;
        case Stamps::Coarse:
            return base + p_index / 2;
        case Stamps::Equal:
            break;
    }
    return 1000;
}

// One message 0 of each run, other bytes each, its datagrams in the order
// the sender built them.
struct Runs {
    std::vector<Packet> m_datagrams[2];
    ReceivedMessage m_messages[2];
};

Runs makeRuns(const Shape& p_shape, Stamps p_stamps)
{
    Runs runs;
    MemorySocketPair sockets;
    for (size_t run = 0; run < 2; ++run) {
        Owned<Transport> sender(new Transport());
        EXPECT_EQ(sender->initialize(sockets.m_a), 1);
        const uint32_t seed = static_cast<uint32_t>(run + 1);
        const Packet body = patternBytes(p_shape.m_bodySize, seed);
        const Packet payload = patternBytes(p_shape.m_payloadSize, seed + 1000);
        EXPECT_EQ(sender->sendMessage(1, static_cast<uint32_t>(body.size()), body.data(), payload.size(),
                                      payload.data(), 1),
                  1);
        runs.m_datagrams[run] = sockets.m_aToB.takeDatagrams();
        for (size_t index = 0; index < runs.m_datagrams[run].size(); ++index) {
            setHeaderField(runs.m_datagrams[run][index], 9, 8, stampOf(p_stamps, run, index));
            resealHeader(runs.m_datagrams[run][index]);
        }
        runs.m_messages[run] = {1, body, payload};
    }
    return runs;
}

// Per chunk of a message handed out, the run whose bytes it holds ('a',
// 'b', or '?' for neither).
std::string chunkRuns(const Runs& p_runs, const std::vector<Packet>& p_places, const ReceivedMessage& p_message)
{
    std::string runs;
    for (const Packet& datagram : p_places) {
        const DatagramInfo info = datagramInfo(datagram);
        const bool body = info.m_section == VEK_MESSAGE_SECTION_BODY;
        const size_t offset = size_t(info.m_datagramID) * kChunk;
        const Packet& ours = body ? p_message.m_body : p_message.m_payload;
        char run = '?';
        for (size_t index = 0; index < 2; ++index) {
            const Packet& theirs = body ? p_runs.m_messages[index].m_body : p_runs.m_messages[index].m_payload;
            if (ours.size() == theirs.size() &&
                std::equal(ours.begin() + offset, ours.begin() + offset + info.m_dataSize, theirs.begin() + offset)) {
                run = static_cast<char>('a' + index);
            }
        }
        runs += run;
    }
    return runs;
}

// A message handed out, and the number of datagrams delivered up to it.
struct Delivery {
    size_t m_arrivals;
    ReceivedMessage m_message;
};

// A fresh receiver reads the datagrams one by one.
std::vector<Delivery> deliver(const std::vector<const Packet*>& p_sequence)
{
    MemorySocketPair sockets;
    Owned<Transport> receiver(new Transport());
    EXPECT_EQ(receiver->initialize(sockets.m_b), 1);
    std::vector<Delivery> deliveries;
    for (size_t index = 0; index < p_sequence.size(); ++index) {
        const Packet& datagram = *p_sequence[index];
        sockets.m_aToB.put(Packet(datagram.begin(), datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE));
        sockets.m_aToB.put(Packet(datagram.begin() + VEK_MESSAGE_DATAGRAM_HEADER_SIZE, datagram.end()));
        for (;;) {
            DataMessage* message = nullptr;
            EXPECT_EQ(receiver->receiveMessage(message), 1);
            if (message == nullptr) {
                break;
            }
            deliveries.push_back({index + 1, copyMessage(message)});
            message->release();
        }
    }
    return deliveries;
}

// Calls p_visit with every sequence of p_minimum to p_maximum letters out
// of p_alphabet, repeats allowed.
template <typename Visit>
void forEachSequence(const std::vector<const Packet*>& p_alphabet, size_t p_minimum, size_t p_maximum,
                     const Visit& p_visit)
{
    for (size_t length = p_minimum; length <= p_maximum; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            std::vector<const Packet*> sequence;
            for (size_t digit : digits) {
                sequence.push_back(p_alphabet[digit]);
            }
            p_visit(sequence);
            size_t place = 0;
            while (place < length && ++digits[place] == p_alphabet.size()) {
                digits[place++] = 0;
            }
            if (place == length) {
                break;
            }
        }
    }
}

// The sequence as "a:b0 b:p0 ...", by run, section and number.
std::string describe(const Runs& p_runs, const std::vector<const Packet*>& p_sequence)
{
    std::string text;
    for (const Packet* datagram : p_sequence) {
        const bool first = datagram >= p_runs.m_datagrams[0].data() &&
                           datagram < p_runs.m_datagrams[0].data() + p_runs.m_datagrams[0].size();
        const DatagramInfo info = datagramInfo(*datagram);
        text += std::string(first ? "a:" : "b:") + (info.m_section == VEK_MESSAGE_SECTION_BODY ? "b" : "p") +
                std::to_string(info.m_datagramID) + " ";
    }
    return text;
}

// Where a chunk of the earlier run in a mixed message came from: the cases
// docs/limits.md names (transport datagrams, what a restart on the same
// socket can still mix), in the order it names them; None is none of them.
enum class MixCase { Held, BuiltBefore, BodyAfterLowerPayloads, AfterBothRuns, None };

const char* const kMixCaseNames[] = {"held", "built_before", "body_after_lower_payloads", "after_both_runs"};

// The place of a datagram of p_run in the order its sender built them, or
// p_runs' size when it is of the other run.
size_t placeIn(const Runs& p_runs, size_t p_run, const Packet* p_datagram)
{
    const std::vector<Packet>& datagrams = p_runs.m_datagrams[p_run];
    return p_datagram >= datagrams.data() && p_datagram < datagrams.data() + datagrams.size()
               ? static_cast<size_t>(p_datagram - datagrams.data())
               : datagrams.size();
}

// The case by which the earlier run's datagram at p_at may join the message
// from what came before it alone: before any datagram of the later run, or
// with no chunk the later run brought built before it, or as a body chunk
// with only payload chunks below its number among those built before it.
MixCase joinCase(const Runs& p_runs, const std::vector<const Packet*>& p_sequence, size_t p_at)
{
    const size_t place = placeIn(p_runs, 0, p_sequence[p_at]);
    const DatagramInfo info = datagramInfo(*p_sequence[p_at]);
    bool laterRun = false;
    bool builtBefore = false;
    bool onlyLowerPayloads = info.m_section == VEK_MESSAGE_SECTION_BODY;
    for (size_t index = 0; index < p_at; ++index) {
        const size_t later = placeIn(p_runs, 1, p_sequence[index]);
        if (later == p_runs.m_datagrams[1].size()) {
            continue;
        }
        laterRun = true;
        if (later < place) {
            builtBefore = true;
            const DatagramInfo before = datagramInfo(*p_sequence[index]);
            onlyLowerPayloads = onlyLowerPayloads && before.m_section == VEK_MESSAGE_SECTION_PAYLOAD &&
                                before.m_datagramID < info.m_datagramID;
        }
    }
    if (!laterRun) {
        return MixCase::Held;
    }
    if (!builtBefore) {
        return MixCase::BuiltBefore;
    }
    return onlyLowerPayloads ? MixCase::BodyAfterLowerPayloads : MixCase::None;
}

// The first case that some datagram of the earlier run's chunk at p_place,
// delivered among the first p_arrivals, fits; after both runs: a datagram
// of the later run and one of the earlier run that fits a case came before.
MixCase chunkCase(const Runs& p_runs, const std::vector<const Packet*>& p_sequence, size_t p_arrivals,
                  size_t p_place)
{
    MixCase found = MixCase::None;
    for (size_t at = 0; at < p_arrivals; ++at) {
        if (p_sequence[at] != &p_runs.m_datagrams[0][p_place]) {
            continue;
        }
        MixCase here = joinCase(p_runs, p_sequence, at);
        for (size_t before = 0; before < at && here == MixCase::None; ++before) {
            if (placeIn(p_runs, 0, p_sequence[before]) != p_runs.m_datagrams[0].size() &&
                joinCase(p_runs, p_sequence, before) != MixCase::None) {
                here = MixCase::AfterBothRuns;
            }
        }
        found = std::min(found, here);
    }
    return found;
}

}  // namespace

// One run loses nothing: the message is handed out once, whole, with the
// datagram that brings its last missing chunk, whatever came before and
// however its datagrams are stamped.
TEST(TransportReceiverOrderingsTest, EveryOrderingOfOneRunHandsTheMessageOutOnce)
{
    CoreSetup setup(true);
    size_t orderings = 0;
    for (const Stamps stamps : {Stamps::Distinct, Stamps::Coarse, Stamps::Equal}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(shape.m_name) + ", stamps " + stampsName(stamps));
            const Runs runs = makeRuns(shape, stamps);
            std::vector<const Packet*> alphabet;
            for (const Packet& datagram : runs.m_datagrams[0]) {
                alphabet.push_back(&datagram);
            }
            forEachSequence(alphabet, 1, alphabet.size() + 1, [&](const std::vector<const Packet*>& p_sequence) {
                ++orderings;
                size_t complete = 0;
                std::vector<const Packet*> seen;
                for (size_t index = 0; index < p_sequence.size() && complete == 0; ++index) {
                    if (std::find(seen.begin(), seen.end(), p_sequence[index]) == seen.end()) {
                        seen.push_back(p_sequence[index]);
                    }
                    complete = seen.size() == alphabet.size() ? index + 1 : 0;
                }
                const std::vector<Delivery> deliveries = deliver(p_sequence);
                const size_t expected = complete != 0 ? 1 : 0;
                ASSERT_EQ(deliveries.size(), expected) << describe(runs, p_sequence);
                if (expected != 0) {
                    EXPECT_EQ(deliveries[0].m_arrivals, complete) << describe(runs, p_sequence);
                    EXPECT_EQ(chunkRuns(runs, runs.m_datagrams[0], deliveries[0].m_message),
                              std::string(alphabet.size(), 'a'))
                        << describe(runs, p_sequence);
                }
            });
        }
    }
    RecordProperty("orderings", static_cast<int>(orderings));
}

// Two runs: a message handed out is one run's, or holds a chunk of the
// earlier run only where the later run's datagram of that chunk had not
// arrived yet (lost, or coming after its other datagrams), and only by one
// of the cases docs/limits.md names; a mixed message counts under the last
// case its chunks need. No run's message is handed out twice, and nothing
// is handed out after a message holding a chunk of the later run, also when
// every datagram of the earlier run comes again after the sequence.
TEST(TransportReceiverOrderingsTest, TwoRunsMixOnlyWhereTheLaterRunsChunkHasNotArrived)
{
    CoreSetup setup(true);
    size_t orderings = 0;
    size_t mixed = 0;
    size_t mixedByCase[4] = {0, 0, 0, 0};
    size_t lateCopies = 0;
    for (const Stamps stamps : {Stamps::Distinct, Stamps::Coarse}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(shape.m_name) + ", stamps " + stampsName(stamps));
            const Runs runs = makeRuns(shape, stamps);
            const std::vector<Packet>& places = runs.m_datagrams[0];
            std::vector<const Packet*> alphabet;
            for (size_t run = 0; run < 2; ++run) {
                for (const Packet& datagram : runs.m_datagrams[run]) {
                    alphabet.push_back(&datagram);
                }
            }
            forEachSequence(alphabet, 3, 4, [&](const std::vector<const Packet*>& p_sequence) {
                ++orderings;
                const std::vector<Delivery> deliveries = deliver(p_sequence);
                std::string whole;
                bool mixes = false;
                // The first message holding a chunk of the later run.
                size_t laterAt = deliveries.size();
                for (const Delivery& delivery : deliveries) {
                    const std::string chunks = chunkRuns(runs, places, delivery.m_message);
                    ASSERT_EQ(chunks.find('?'), std::string::npos) << describe(runs, p_sequence);
                    if (laterAt == deliveries.size() && chunks.find('b') != std::string::npos) {
                        laterAt = static_cast<size_t>(&delivery - deliveries.data());
                    }
                    if (chunks.find('a') == std::string::npos || chunks.find('b') == std::string::npos) {
                        whole += chunks[0];
                        continue;
                    }
                    mixes = true;
                    MixCase messageCase = MixCase::Held;
                    for (size_t index = 0; index < places.size(); ++index) {
                        if (chunks[index] != 'a') {
                            continue;
                        }
                        const Packet* later = &runs.m_datagrams[1][index];
                        EXPECT_EQ(std::find(p_sequence.begin(), p_sequence.begin() + delivery.m_arrivals, later),
                                  p_sequence.begin() + delivery.m_arrivals)
                            << describe(runs, p_sequence) << "mixed " << chunks;
                        messageCase = std::max(messageCase, chunkCase(runs, p_sequence, delivery.m_arrivals, index));
                    }
                    ASSERT_NE(messageCase, MixCase::None)
                        << describe(runs, p_sequence) << "mixed " << chunks << " in no case named";
                    ++mixedByCase[static_cast<size_t>(messageCase)];
                }
                EXPECT_NE(whole, "aa") << describe(runs, p_sequence);
                mixed += mixes ? 1 : 0;
                if (laterAt == deliveries.size()) {
                    return;
                }
                // Once the later run's message is out, nothing more comes, not
                // even with a late copy of every datagram of the earlier run.
                ++lateCopies;
                EXPECT_EQ(deliveries.size(), laterAt + 1)
                    << describe(runs, p_sequence) << "handed out after the later run's message";
                std::vector<const Packet*> late = p_sequence;
                for (const Packet& datagram : runs.m_datagrams[0]) {
                    late.push_back(&datagram);
                }
                EXPECT_EQ(deliver(late).size(), deliveries.size()) << describe(runs, late) << "a late copy handed out";
            });
        }
    }
    RecordProperty("orderings", static_cast<int>(orderings));
    RecordProperty("mixed", static_cast<int>(mixed));
    RecordProperty("late_copies", static_cast<int>(lateCopies));
    for (size_t index = 0; index < 4; ++index) {
        RecordProperty(std::string("mixed_") + kMixCaseNames[index], static_cast<int>(mixedByCase[index]));
    }
}

}  // namespace test_transport_receiver_orderings
