// What a frame codec offers: for each planes model, colour space, profile,
// feature and compression not supported (NONE), supported (OPTIONAL) or
// always used (MANDATORY), the group flags it needs, and its adapter.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_PROPOSAL_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_PROPOSAL_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/frames/vek_frame_codec_records.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Serialized as the request, with "adapterID" (an attribute) after
// "rating". A default proposal has empty strings, every value NONE, every
// flag false and adapter 0.
class FrameCodecProposal : public RefCountedData {
public:
    FrameCodecProposal() = default;
    FrameCodecProposal(const FrameCodecProposal& p_source);
    FrameCodecProposal& operator=(const FrameCodecProposal& p_source);
    ~FrameCodecProposal() override;

    RefCountedData* clone() const override;

    // Member by member; false at the first failing read, the members read
    // before it keep their new values. A requirement the stream lacks reads
    // as NONE.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    // One run for binary encodings; two for text ones, the strings and the
    // adapter in the first; the header run declares the members.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);
    // Agrees this proposal with p_request into p_info: the agreed values of
    // each group in the request's priority order, and the agreed features.
    // False on different codec names (p_info untouched) or when the two
    // cannot agree (p_info keeps what was written before).
    virtual bool_t matchWithCodecRequest(const FrameCodecRequest& p_request, FrameCodecInfo& p_info) const;

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // "FrameCodecProposal".
    static const String& getClassNameStatic();

    String m_codecName;
    String m_codecImplementation;
    String m_codecOptions;
    String m_hardwareDeviceName;
    FrameCodecRatingEnum m_rating = VEK_FRAME_CODEC_RATING_NONE;  // the codec's own speed
    uint64_t m_adapterID = 0;  // the adapter that runs the codec
    ProposalRequirementEnum m_planesModelSingle = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_planesModel420 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_planesModel410 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_planesModel411 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_planesModel422 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_planesModel444 = VEK_REQUIREMENT_NONE;
    bool_t m_planesModelYUV = 0;  // the codec needs some YUV planes model
    bool_t m_planesModel = 0;  // the codec needs some planes model
    ProposalRequirementEnum m_colorSpaceRGB = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_colorSpaceBT601 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_colorSpaceBT601FullRange = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_colorSpaceBT709 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_colorSpaceBT709FullRange = VEK_REQUIREMENT_NONE;
    bool_t m_colorSpaceYUV = 0;
    bool_t m_colorSpace = 0;
    ProposalRequirementEnum m_codecProfileBaseline = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_codecProfileMain = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_codecProfileHigh = VEK_REQUIREMENT_NONE;
    bool_t m_codecProfile = 0;
    ProposalRequirementEnum m_variableQuality = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_video = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_lossless = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_packedBlocks = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_multiSlice = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_compressionRle = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_compressionLz4 = VEK_REQUIREMENT_NONE;
    ProposalRequirementEnum m_compressionZip = VEK_REQUIREMENT_NONE;
    bool_t m_compression = 0;
};

}  // namespace vek

#endif
