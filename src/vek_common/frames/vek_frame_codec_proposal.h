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
    FrameCodecProposal();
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
    FrameCodecRatingEnum m_rating;  // the codec's own speed
    uint64_t m_adapterID;           // the adapter that runs the codec
    ProposalRequirementEnum m_planesModelSingle;
    ProposalRequirementEnum m_planesModel420;
    ProposalRequirementEnum m_planesModel410;
    ProposalRequirementEnum m_planesModel411;
    ProposalRequirementEnum m_planesModel422;
    ProposalRequirementEnum m_planesModel444;
    bool_t m_planesModelYUV;  // the codec needs some YUV planes model
    bool_t m_planesModel;     // the codec needs some planes model
    ProposalRequirementEnum m_colorSpaceRGB;
    ProposalRequirementEnum m_colorSpaceBT601;
    ProposalRequirementEnum m_colorSpaceBT601FullRange;
    ProposalRequirementEnum m_colorSpaceBT709;
    ProposalRequirementEnum m_colorSpaceBT709FullRange;
    bool_t m_colorSpaceYUV;
    bool_t m_colorSpace;
    ProposalRequirementEnum m_codecProfileBaseline;
    ProposalRequirementEnum m_codecProfileMain;
    ProposalRequirementEnum m_codecProfileHigh;
    bool_t m_codecProfile;
    ProposalRequirementEnum m_variableQuality;
    ProposalRequirementEnum m_video;
    ProposalRequirementEnum m_lossless;
    ProposalRequirementEnum m_packedBlocks;
    ProposalRequirementEnum m_multiSlice;
    ProposalRequirementEnum m_compressionRle;
    ProposalRequirementEnum m_compressionLz4;
    ProposalRequirementEnum m_compressionZip;
    bool_t m_compression;
};

}  // namespace vek

#endif
