// What the user of a frame codec asks for: for each planes model, colour
// space, profile, feature and compression not wanted (NONE), wanted if
// available (OPTIONAL...) or required (MANDATORY...), at a priority of 0 to
// 16, and the group flags that demand at least one agreed member.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_REQUEST_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_REQUEST_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/frames/vek_frame_codec_records.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Serialized under the members' names without "m_", in member order; the
// strings as attributes, the requirements as one byte (their names in text
// encodings). A default request has empty strings, every requirement NONE
// and every flag false.
class FrameCodecRequest : public RefCountedData {
public:
    FrameCodecRequest() = default;
    FrameCodecRequest(const FrameCodecRequest& p_source);
    FrameCodecRequest& operator=(const FrameCodecRequest& p_source);
    ~FrameCodecRequest() override;

    RefCountedData* clone() const override;

    // Member by member; false at the first failing read, the members read
    // before it keep their new values. A requirement the stream lacks reads
    // as NONE.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    // One run for binary encodings; two for text ones, the strings in the
    // first; the header run declares the members.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);
    // Trims this request to what p_info agreed, into p_out: p_out takes this
    // request's codec name (no other string, no rating), this request's
    // requirement for each value p_info holds and NONE for the others, the
    // group flags, and each feature requirement whose flag p_info sets.
    // False when a group flag asks for a member p_info lacks (p_out keeps
    // what was written before).
    virtual bool_t restrictToCodecInfo(const FrameCodecInfo& p_info, FrameCodecRequest& p_out) const;

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // "FrameCodecRequest".
    static const String& getClassNameStatic();

    String m_codecName;  // matching needs equal names
    String m_codecImplementation;
    String m_codecOptions;
    String m_hardwareDeviceName;
    FrameCodecRatingEnum m_rating = VEK_FRAME_CODEC_RATING_NONE;  // not matched
    RequestRequirementEnum m_planesModelSingle = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_planesModel420 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_planesModel410 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_planesModel411 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_planesModel422 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_planesModel444 = VEK_REQUIREMENT_NONE;
    bool_t m_planesModelYUV = 0;  // some YUV planes model must be agreed
    bool_t m_planesModel = 0;  // some planes model must be agreed
    RequestRequirementEnum m_colorSpaceRGB = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_colorSpaceBT601 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_colorSpaceBT601FullRange = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_colorSpaceBT709 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_colorSpaceBT709FullRange = VEK_REQUIREMENT_NONE;
    bool_t m_colorSpaceYUV = 0;  // some YUV colour space must be agreed
    bool_t m_colorSpace = 0;  // some colour space must be agreed
    RequestRequirementEnum m_codecProfileBaseline = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_codecProfileMain = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_codecProfileHigh = VEK_REQUIREMENT_NONE;
    bool_t m_codecProfile = 0;  // some profile must be agreed
    RequestRequirementEnum m_variableQuality = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_video = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_lossless = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_packedBlocks = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_multiSlice = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_compressionRle = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_compressionLz4 = VEK_REQUIREMENT_NONE;
    RequestRequirementEnum m_compressionZip = VEK_REQUIREMENT_NONE;
    bool_t m_compression = 0;  // some compression must be agreed
};

}  // namespace vek

#endif
