// Matching a transport request with a proposal (the FEC types, their order,
// the datagram sizes) and trimming a request to agreed features.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_common/transport/vek_test_negotiation_records.h"
#include "vek_common/transport/vek_transport_features.h"
#include "vek_common/transport/vek_transport_proposal.h"
#include "vek_common/transport/vek_transport_request.h"
#include "vek_common/values/vek_requirement_level.h"

namespace test_transport_negotiation {

namespace {

using namespace vek;
using vek_test::fecTypesOf;
using vek_test::fieldsOf;

typedef std::vector<FecTypeEnum> Types;

const FecTypeEnum RAID5 = VEK_FEC_TYPE_RAID5;
const FecTypeEnum RS = VEK_FEC_TYPE_REED_SOLOMON;

// The cast lets a case use numbers that have no named level, such as 40 or 255, beside the named
// ones.
RequirementLevelEnum level(uint32_t p_value) { return static_cast<RequirementLevelEnum>(p_value); }

// Features that a match must either leave alone or add to.
TransportFeatures heldFeatures(const Types& p_types)
{
    TransportFeatures features;
    for (FecTypeEnum type : p_types) {
        features.m_fecTypes.pushBack(type);
    }
    // No request in these tests asks for 1111 or 2222, so finding them after a match shows that
    // the sizes were not written.
    features.m_sendDatagramSize = 1111;
    features.m_recvDatagramSize = 2222;
    return features;
}

}  // namespace

// A type is agreed when both sides support it. The match fails when one side insists on a type
// that the other has at NONE, or when the request's m_fec is set and no type is agreed. Agreed
// types are ordered by the priority number of the request alone; whether a level is mandatory or
// optional does not move it.
TEST(TransportNegotiation, FecTypesAgreedAndOrdered)
{
    struct Case {
        const char* m_label;
        uint32_t m_requestRaid5;
        uint32_t m_requestReedSolomon;
        bool_t m_requestFec;
        uint32_t m_proposalRaid5;
        uint32_t m_proposalReedSolomon;
        Types m_held;    // in the features before the match
        bool m_matches;
        Types m_agreed;  // the set afterwards (m_held when the match fails)
    };
    // Order traced: RAID-5 at OPTIONAL_3 and Reed-Solomon at MANDATORY_1 compare as 3 and 1, so
    // Reed-Solomon goes first. A level without a number compares as 0 and so comes before
    // OPTIONAL_1. Numbers compare as numbers, which puts 15 before 16, and equal ones leave RAID-5
    // in front.
    const Case cases[] = {
        {"mandatory meets NONE", VEK_REQUIREMENT_MANDATORY_2, 0, 0, 0, 0, {}, false, {}},
        {"optional meets NONE", VEK_REQUIREMENT_OPTIONAL_2, 0, 0, 0, 0, {}, true, {}},
        {"NONE meets MANDATORY", 0, 0, 0, VEK_REQUIREMENT_MANDATORY, 0, {}, false, {}},
        {"NONE meets OPTIONAL", 0, 0, 0, VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL, {}, true, {}},
        {"lower priority number first", VEK_REQUIREMENT_OPTIONAL_3, VEK_REQUIREMENT_MANDATORY_1, 0,
         VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL, {}, true, {RS, RAID5}},
        {"RAID-5 first on a tie", VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL, 0, VEK_REQUIREMENT_OPTIONAL,
         VEK_REQUIREMENT_OPTIONAL, {}, true, {RAID5, RS}},
        {"RAID-5 first on a numbered tie", VEK_REQUIREMENT_MANDATORY_7, VEK_REQUIREMENT_OPTIONAL_7, 0,
         VEK_REQUIREMENT_MANDATORY, VEK_REQUIREMENT_OPTIONAL, {}, true, {RAID5, RS}},
        {"unnumbered before numbered", VEK_REQUIREMENT_OPTIONAL_1, VEK_REQUIREMENT_MANDATORY, 0,
         VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL, {}, true, {RS, RAID5}},
        {"priority 16 last", VEK_REQUIREMENT_MANDATORY_16, VEK_REQUIREMENT_OPTIONAL_15, 0, VEK_REQUIREMENT_OPTIONAL,
         VEK_REQUIREMENT_OPTIONAL, {}, true, {RS, RAID5}},
        {"FEC required, nothing asked", 0, 0, 1, VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL, {}, false, {}},
        {"FEC required, nothing offered", VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL_4, 1, 0, 0, {}, false,
         {}},
        {"FEC required, one agreed", VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL_4, 1, 0,
         VEK_REQUIREMENT_OPTIONAL, {}, true, {RS}},
        // The first type agreed does not reach the set when the second fails.
        {"second type fails", VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_MANDATORY_16, 0, VEK_REQUIREMENT_OPTIONAL, 0,
         {RS}, false, {RS}},
        {"second type insisted on", VEK_REQUIREMENT_OPTIONAL, 0, 0, VEK_REQUIREMENT_OPTIONAL,
         VEK_REQUIREMENT_MANDATORY, {}, false, {}},
        // Values past the tables, as a binary record may hold: a request's
        // counts as optional at priority 0, a proposal's as supported.
        {"request value 40", 40, VEK_REQUIREMENT_OPTIONAL_1, 0, VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL,
         {}, true, {RAID5, RS}},
        {"request value 255 meets NONE", 255, 0, 0, 0, 0, {}, true, {}},
        {"proposal value 7 supports", VEK_REQUIREMENT_MANDATORY_3, VEK_REQUIREMENT_OPTIONAL_2, 0, 7, 200, {}, true,
         {RS, RAID5}},
        {"proposal value 7 does not insist", 0, 0, 0, 7, 255, {}, true, {}},
        // The set is not emptied: types held keep their place.
        {"held types stay in front", VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL, 0, VEK_REQUIREMENT_OPTIONAL,
         VEK_REQUIREMENT_OPTIONAL, {RS}, true, {RS, RAID5}},
        {"failed match keeps held types", VEK_REQUIREMENT_MANDATORY, 0, 0, 0, 0, {RS, RAID5}, false, {RS, RAID5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_label);
        TransportRequest request;
        request.m_fecRaid5 = level(c.m_requestRaid5);
        request.m_fecReedSolomon = level(c.m_requestReedSolomon);
        request.m_fec = c.m_requestFec;
        // Both sizes are set, so the request's own sizes are the ones agreed and the proposal's
        // can stay as constructed.
        request.m_sendDatagramSize = 1400;
        request.m_recvDatagramSize = 1500;
        TransportProposal proposal;
        proposal.m_fecRaid5 = level(c.m_proposalRaid5);
        proposal.m_fecReedSolomon = level(c.m_proposalReedSolomon);
        TransportFeatures features = heldFeatures(c.m_held);

        EXPECT_EQ(proposal.matchWithRequest(request, features, 0), c.m_matches ? 1 : 0);
        // A failed match must leave the set exactly as it was. In "second type fails" RAID-5 is
        // agreed first, yet the set still holds only Reed-Solomon.
        EXPECT_EQ(fecTypesOf(features), c.m_agreed);
        // The sizes follow the same rule as the set: written on success, untouched on failure.
        // With 0 as the last argument the features are those of the requester, so send stays send.
        EXPECT_EQ(features.m_sendDatagramSize, c.m_matches ? 1400u : 1111u);
        EXPECT_EQ(features.m_recvDatagramSize, c.m_matches ? 1500u : 2222u);
    }
}

// Priorities order only the types that one match adds; they do not reorder what an earlier match
// left in the set.
TEST(TransportNegotiation, MatchingTwiceKeepsTheFirstTypesInFront)
{
    TransportRequest first;
    first.m_fecReedSolomon = VEK_REQUIREMENT_OPTIONAL_5;
    TransportRequest second;
    second.m_fecRaid5 = VEK_REQUIREMENT_OPTIONAL;
    second.m_fecReedSolomon = VEK_REQUIREMENT_OPTIONAL_9;
    TransportProposal proposal;
    proposal.m_fecRaid5 = VEK_REQUIREMENT_OPTIONAL;
    proposal.m_fecReedSolomon = VEK_REQUIREMENT_OPTIONAL;
    TransportFeatures features;
    ASSERT_EQ(proposal.matchWithRequest(first, features, 0), 1);
    ASSERT_EQ(proposal.matchWithRequest(second, features, 0), 1);
    // The first match puts in Reed-Solomon alone. The second prefers RAID-5 (0 against 9), but
    // Reed-Solomon is already held, so it keeps its place, is not added again, and RAID-5 goes
    // behind it.
    EXPECT_EQ(fecTypesOf(features), (Types{RS, RAID5}));
    // With the set emptied, the same second request gives its own order. Features that are used
    // again need this reset if the new request's preference is to count.
    features.reset();
    ASSERT_EQ(proposal.matchWithRequest(second, features, 0), 1);
    EXPECT_EQ(fecTypesOf(features), (Types{RAID5, RS}));
}

// A size that the request sets is taken as it is. When it is 0, the size comes from the opposite
// direction of the proposal, limited to the request's range: the requester's send size from the
// proposer's receive size, and the other way round.
TEST(TransportNegotiation, DatagramSizes)
{
    struct Case {
        const char* m_label;
        uint32_t m_send, m_sendMin, m_sendMax;  // request
        uint32_t m_recv, m_recvMin, m_recvMax;  // request
        // Named from the proposer's end, so m_proposalRecv feeds m_agreedSend and m_proposalSend
        // feeds m_agreedRecv.
        uint32_t m_proposalSend, m_proposalRecv;
        uint32_t m_agreedSend, m_agreedRecv;  // the requester's end
    };
    // The maximum is applied before the minimum, so the minimum wins in a reversed range: with
    // 3000 to 2000, an offer of 100 stays 100 and is raised to 3000, while 0xFFFFFFFF is cut to
    // 2000 and then raised to 3000. A range of 0 to 0 is a real limit, not a missing one, so an
    // offer of 2920 becomes 0. Own sizes are not checked against the range: 1200 stands beside 1
    // to 2.
    const Case cases[] = {
        {"above the send range", 0, 1000, 2000, 1300, 0, 0, 9000, 3000, 2000, 1300},
        {"below the send range", 0, 1000, 2000, 1300, 0, 0, 9000, 500, 1000, 1300},
        {"inside the send range", 0, 1000, 2000, 1300, 0, 0, 9000, 1500, 1500, 1300},
        {"reversed send range", 0, 3000, 2000, 1300, 0, 0, 9000, 100, 3000, 1300},
        {"reversed send range, large", 0, 3000, 2000, 1300, 0, 0, 9000, 0xFFFFFFFFu, 3000, 1300},
        {"above the receive range", 1200, 0, 0, 0, 600, 1400, 5000, 9000, 1200, 1400},
        {"below the receive range", 1200, 0, 0, 0, 600, 1400, 100, 9000, 1200, 600},
        {"inside the receive range", 1200, 0, 0, 0, 600, 1400, 1000, 9000, 1200, 1000},
        {"reversed receive range", 1200, 0, 0, 0, 1400, 600, 1000, 9000, 1200, 1400},
        {"own sizes win over ranges", 1200, 1, 2, 1300, 3, 4, 5000, 6000, 1200, 1300},
        {"everything 0", 0, 0, 0, 0, 0, 0, 2920, 2920, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_label);
        TransportRequest request;
        request.m_sendDatagramSize = c.m_send;
        request.m_sendMinDatagramSize = c.m_sendMin;
        request.m_sendMaxDatagramSize = c.m_sendMax;
        request.m_recvDatagramSize = c.m_recv;
        request.m_recvMinDatagramSize = c.m_recvMin;
        request.m_recvMaxDatagramSize = c.m_recvMax;
        TransportProposal proposal;
        proposal.m_sendDatagramSize = c.m_proposalSend;
        proposal.m_recvDatagramSize = c.m_proposalRecv;

        TransportFeatures requester;
        // The FEC levels stay as constructed on both sides, so the match succeeds whatever the
        // sizes are; no size makes it fail.
        ASSERT_EQ(proposal.matchWithRequest(request, requester, 0), 1);
        EXPECT_EQ(requester.m_sendDatagramSize, c.m_agreedSend);
        EXPECT_EQ(requester.m_recvDatagramSize, c.m_agreedRecv);
        // The proposer's end: the same two sizes, exchanged.
        TransportFeatures proposer;
        // The last argument 1 asks for the proposer's view. In the first case the requester sends
        // 2000 and receives 1300, so the proposer sends 1300 and receives 2000.
        ASSERT_EQ(proposal.matchWithRequest(request, proposer, 1), 1);
        EXPECT_EQ(proposer.m_sendDatagramSize, c.m_agreedRecv);
        EXPECT_EQ(proposer.m_recvDatagramSize, c.m_agreedSend);
    }
}

// Restricting keeps the request's level for each type in the agreed set and turns the others to
// NONE. It fails only when the request's m_fec is set and the set is empty.
TEST(TransportNegotiation, RestrictToFeatures)
{
    TransportRequest request;
    request.m_version = 7;
    request.m_fecRaid5 = VEK_REQUIREMENT_MANDATORY_3;
    request.m_fecReedSolomon = VEK_REQUIREMENT_OPTIONAL;
    // Six different sizes, so that a field copied into the wrong place shows in the list.
    request.m_sendDatagramSize = 1;
    request.m_recvDatagramSize = 2;
    request.m_sendMinDatagramSize = 3;
    request.m_sendMaxDatagramSize = 4;
    request.m_recvMinDatagramSize = 5;
    request.m_recvMaxDatagramSize = 6;
    // Copied after all other fields are set, so the two requests differ in the RAID-5 level alone.
    TransportRequest withoutRaid5 = request;
    withoutRaid5.m_fecRaid5 = VEK_REQUIREMENT_NONE;

    // What p_out holds before: a trimmed request must not keep any of it,
    // except after a failure.
    TransportRequest before;
    before.m_version = 99;
    before.m_fecRaid5 = VEK_REQUIREMENT_MANDATORY_16;
    before.m_fecReedSolomon = VEK_REQUIREMENT_MANDATORY_16;
    // The failing case has m_fec 1 in its source, so the 0 expected in its list shows that this
    // field was not copied.
    before.m_fec = 0;
    before.m_sendDatagramSize = 90;
    before.m_recvDatagramSize = 91;
    before.m_sendMinDatagramSize = 92;
    before.m_sendMaxDatagramSize = 93;
    before.m_recvMinDatagramSize = 94;
    before.m_recvMaxDatagramSize = 95;

    struct Case {
        const char* m_label;
        const TransportRequest* m_request;
        bool_t m_fec;
        Types m_agreed;
        bool m_restricted;
        // In the order of fieldsOf: version, RAID-5 level, Reed-Solomon level, m_fec, then the six
        // sizes. MANDATORY_3 shows as 8 and OPTIONAL as 1.
        std::vector<uint32_t> m_out;
    };
    // The failing case ends half written: the version 7 and the cleared levels are already in
    // p_out, while m_fec and the sizes are still the old ones. A caller must not use p_out after a
    // return of 0.
    const Case cases[] = {
        {"nothing agreed, no FEC needed", &request, 0, {}, true, {7, 0, 0, 0, 1, 2, 3, 4, 5, 6}},
        {"nothing agreed, FEC needed", &request, 1, {}, false, {7, 0, 0, 0, 90, 91, 92, 93, 94, 95}},
        {"RAID-5 agreed", &request, 1, {RAID5}, true, {7, 8, 0, 1, 1, 2, 3, 4, 5, 6}},
        {"both agreed", &request, 0, {RS, RAID5}, true, {7, 8, 1, 0, 1, 2, 3, 4, 5, 6}},
        {"Reed-Solomon agreed", &request, 1, {RS}, true, {7, 0, 1, 1, 1, 2, 3, 4, 5, 6}},
        // A type agreed that the request did not ask for still counts.
        {"only an unasked type agreed", &withoutRaid5, 1, {RAID5}, true, {7, 0, 0, 1, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_label);
        TransportRequest source = *c.m_request;
        source.m_fec = c.m_fec;
        // These features hold the sizes 1111 and 2222, yet the lists expect the request's 1 and 2:
        // only the agreed types are taken from the features.
        TransportFeatures features = heldFeatures(c.m_agreed);
        TransportRequest out = before;
        EXPECT_EQ(source.restrictToFeatures(features, out), c.m_restricted ? 1 : 0);
        EXPECT_EQ(fieldsOf(out), c.m_out);
    }

    // Into itself.
    TransportRequest self = request;
    // Source and output are one object here, so restrictToFeatures must not clear p_out before it
    // has read its own fields. RAID-5 drops from 8 to 0, and the rest must survive.
    ASSERT_EQ(self.restrictToFeatures(heldFeatures({RS}), self), 1);
    EXPECT_EQ(fieldsOf(self), (std::vector<uint32_t>{7, 0, 1, 0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace test_transport_negotiation
