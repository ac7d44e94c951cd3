/*
 * Copies, reads and writes a codec's offer. Reading and writing both run the record through
 * vek_visitFrameCodecTerms, with a reader or a writer as the visitor, so one member list serves
 * both directions.
 */
#include "vek_common/frames/vek_frame_codec_proposal.h"

#include "vek_common/frames/vek_frame_codec_terms.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/transport/vek_requirement_converters.h"

namespace vek {

// Every member, the base's count excepted.
FrameCodecProposal::FrameCodecProposal(const FrameCodecProposal& p_source) = default;
// Member by member, so a new member is copied with no change here, unlike in FrameCodecInfo.
FrameCodecProposal& FrameCodecProposal::operator=(const FrameCodecProposal& p_source) = default;

// The strings go in reverse order, then the base.
FrameCodecProposal::~FrameCodecProposal() {}

// A derived class needs its own override, or its clone would be a plain FrameCodecProposal.
RefCountedData* FrameCodecProposal::clone() const { return new FrameCodecProposal(*this); }

const String& FrameCodecProposal::getClassNameStatic()
{
    static const String s_name("FrameCodecProposal");
    return s_name;
}

bool_t FrameCodecProposal::readSerialized(IDeserializer* p_deserializer)
{
    FrameCodecTermReader reader(p_deserializer);
    return vek_visitFrameCodecTerms(*this, reader, vek_convertProposalRequirementEnum);
}

bool_t FrameCodecProposal::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t FrameCodecProposal::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                bool_t& p_flag)
{
    FrameCodecTermWriter writer(p_serializer, p_firstRun, p_header, p_flag);
    // The converter must be the one readSerialized passes, or requirement names written as text
    // might not read back.
    return vek_visitFrameCodecTerms(*this, writer, vek_convertProposalRequirementEnum);
}

}  // namespace vek
