// The frame codec request, proposal and info read from arbitrary bytes in
// each encoding, stored as the member "value". A record read whole is
// written again in the same encoding, and that stream reads back into an
// equal record (but for strings the encoding cannot keep, see isKeptString).
//
// Byte 0: bits 0-1 the encoding (raw, vbf, xml, json), bits 2-3 the record
// (request, proposal, info, info). The rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_value_records.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/frames/vek_test_frame_codec_terms.h"

namespace {

using vek_fuzz::check;

// The members after the strings, each kind in member order.
std::vector<uint64_t> membersOf(const vek::FrameCodecRequest& p_request)
{
    const std::vector<uint32_t> terms = vek_test::termsOf(p_request);
    return std::vector<uint64_t>(terms.begin(), terms.end());
}

std::vector<uint64_t> membersOf(const vek::FrameCodecProposal& p_proposal)
{
    const std::vector<uint32_t> terms = vek_test::termsOf(p_proposal);
    std::vector<uint64_t> members(terms.begin(), terms.end());
    members.push_back(p_proposal.m_adapterID);
    return members;
}

std::vector<uint64_t> membersOf(const vek::FrameCodecInfo& p_info)
{
    const vek::FrameCodecInfo& i = p_info;
    std::vector<uint64_t> members = {i.m_rating, i.m_adapterID, i.m_variableQuality, i.m_video, i.m_lossless,
                                     i.m_packedBlocks, i.m_multiSlice};
    for (const std::vector<uint32_t>& set :
         {vek_test::valuesOf(i.m_planesModels), vek_test::valuesOf(i.m_colorSpaces),
          vek_test::valuesOf(i.m_codecProfiles), vek_test::valuesOf(i.m_compressions)}) {
        members.push_back(set.size());
        members.insert(members.end(), set.begin(), set.end());
    }
    return members;
}

template <typename Record>
bool sameRecords(const Record& p_a, const Record& p_b, uint8_t p_encoding)
{
    const vek::String Record::*strings[] = {&Record::m_codecName, &Record::m_codecImplementation,
                                            &Record::m_codecOptions, &Record::m_hardwareDeviceName};
    for (const vek::String Record::*text : strings) {
        if (vek_fuzz::isKeptString(p_a.*text, p_encoding) && p_a.*text != p_b.*text) {
            return false;
        }
    }
    return membersOf(p_a) == membersOf(p_b);
}

template <typename Record>
void readWriteAndReread(uint8_t p_encoding, const uint8_t* p_data, size_t p_size)
{
    Record record;
    if (!vek_fuzz::readValueRecord(p_encoding, p_data, p_size, record)) {
        return;
    }
    const std::vector<uint8_t> written = vek_fuzz::writeValueRecord(p_encoding, record);
    Record reread;
    check(vek_fuzz::readValueRecord(p_encoding, written.data(), written.size(), reread));
    check(sameRecords(record, reread, p_encoding));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    if (p_size == 0) {
        return 0;
    }
    const uint8_t choice = p_data[0];
    const uint8_t encoding = choice & 3;
    switch ((choice >> 2) & 3) {
        case 0:
            readWriteAndReread<vek::FrameCodecRequest>(encoding, p_data + 1, p_size - 1);
            break;
        case 1:
            readWriteAndReread<vek::FrameCodecProposal>(encoding, p_data + 1, p_size - 1);
            break;
        default:
            readWriteAndReread<vek::FrameCodecInfo>(encoding, p_data + 1, p_size - 1);
            break;
    }
    return 0;
}
