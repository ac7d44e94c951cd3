/*
 * Copies, reads and writes what the user of a codec asks for. It shares the member visit with the
 * proposal and differs in the requirement converter it passes, since a request's requirements also
 * carry a priority.
 */
#include "vek_common/frames/vek_frame_codec_request.h"

#include "vek_common/frames/vek_frame_codec_terms.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/transport/vek_requirement_converters.h"

namespace vek {

// Every member, the base's count excepted.
FrameCodecRequest::FrameCodecRequest(const FrameCodecRequest& p_source) = default;
FrameCodecRequest& FrameCodecRequest::operator=(const FrameCodecRequest& p_source) = default;

// The strings go in reverse order, then the base.
FrameCodecRequest::~FrameCodecRequest() {}

// The copy takes every requirement and group flag, so changing the clone's requirements leaves
// this request as it was.
RefCountedData* FrameCodecRequest::clone() const { return new FrameCodecRequest(*this); }

const String& FrameCodecRequest::getClassNameStatic()
{
    static const String s_name("FrameCodecRequest");
    return s_name;
}

bool_t FrameCodecRequest::readSerialized(IDeserializer* p_deserializer)
{
    FrameCodecTermReader reader(p_deserializer);
    // The visitor holds the stream and the visit supplies the members, so a failed read surfaces
    // here as the visit's false.
    return vek_visitFrameCodecTerms(*this, reader, vek_convertRequestRequirementEnum);
}

bool_t FrameCodecRequest::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t FrameCodecRequest::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                bool_t& p_flag)
{
    // Made anew for each run, since p_firstRun is fixed when the writer is built.
    FrameCodecTermWriter writer(p_serializer, p_firstRun, p_header, p_flag);
    return vek_visitFrameCodecTerms(*this, writer, vek_convertRequestRequirementEnum);
}

}  // namespace vek
