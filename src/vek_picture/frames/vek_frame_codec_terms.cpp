/*
 * Answers from one constant table, indexed by codec kind, what the JPEG and QOI codecs are called,
 * which version they carry and what they can negotiate. Requests and proposals are filled by the
 * same template, so a decoder and an encoder of one kind state identical terms and differ only in
 * the adapter ID. The implementation names sit in a second table, which has to keep the same
 * order.
 */
#include "vek_picture/frames/vek_frame_codec_terms.h"

#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/values/vek_requirement_level.h"

namespace vek {

namespace {

// The terms in which the two codecs differ; both also offer a single plane,
// RGB, packed blocks and several slices, at rating FAST.
struct CodecTerms {
    uint64_t m_version;
    // Kept as a plain pointer to a literal; fillTerms builds a new String from it for every
    // record.
    const char* m_codecName;
    RequirementLevelEnum m_planesModel420;
    RequirementLevelEnum m_variableQuality;
    RequirementLevelEnum m_lossless;
    RequirementLevelEnum m_compressionLz4;
    RequirementLevelEnum m_compressionZip;
};

// Rows are picked by enum value, so they must stay in the order of FrameCodecKindEnum: kind 0
// gives the "jpeg" row, kind 1 the "qoi" row.
const CodecTerms kCodecTerms[VEK_FRAME_CODEC_KIND_COUNT] = {
    {vek_makeVersion(2, 30, 0), "jpeg", VEK_REQUIREMENT_MANDATORY, VEK_REQUIREMENT_MANDATORY, VEK_REQUIREMENT_NONE,
     VEK_REQUIREMENT_NONE, VEK_REQUIREMENT_NONE},
    {vek_makeVersion(2025, 1, 11), "qoi", VEK_REQUIREMENT_NONE, VEK_REQUIREMENT_NONE, VEK_REQUIREMENT_MANDATORY,
     VEK_REQUIREMENT_OPTIONAL, VEK_REQUIREMENT_OPTIONAL},
};

const CodecTerms& termsOf(FrameCodecKindEnum p_codec)
{
    VEK_ASSERT(p_codec < VEK_FRAME_CODEC_KIND_COUNT);
    return kCodecTerms[p_codec];
}

// Requests and proposals share the field names and requirement levels.
template <typename R>
void fillTerms(FrameCodecKindEnum p_codec, R& p_record)
{
    const CodecTerms& terms = termsOf(p_codec);
    p_record.m_codecName = String(terms.m_codecName);
    p_record.m_rating = VEK_FRAME_CODEC_RATING_FAST;
    p_record.m_planesModelSingle = VEK_REQUIREMENT_MANDATORY;
    p_record.m_planesModel420 = terms.m_planesModel420;
    p_record.m_colorSpaceRGB = VEK_REQUIREMENT_MANDATORY;
    p_record.m_variableQuality = terms.m_variableQuality;
    p_record.m_lossless = terms.m_lossless;
    p_record.m_packedBlocks = VEK_REQUIREMENT_OPTIONAL;
    p_record.m_multiSlice = VEK_REQUIREMENT_OPTIONAL;
    p_record.m_compressionLz4 = terms.m_compressionLz4;
    p_record.m_compressionZip = terms.m_compressionZip;
}

}  // namespace

const String& vek_getFrameCodecImplementation(FrameCodecKindEnum p_codec)
{
    static const String s_names[VEK_FRAME_CODEC_KIND_COUNT] = {String("stb_image"), String("qoi")};
    // Called only for its range assertion, ahead of the indexing below; the returned terms are
    // dropped.
    termsOf(p_codec);
    return s_names[p_codec];
}

uint64_t vek_getFrameCodecVersion(FrameCodecKindEnum p_codec)
{
    return termsOf(p_codec).m_version;
}

void vek_fillFrameCodecRequest(FrameCodecKindEnum p_codec, FrameCodecRequest& p_request)
{
    fillTerms(p_codec, p_request);
}

void vek_fillFrameCodecProposal(FrameCodecKindEnum p_codec, uint64_t p_adapterID, FrameCodecProposal& p_proposal)
{
    fillTerms(p_codec, p_proposal);
    // Set separately because fillTerms writes only fields that both record types have.
    p_proposal.m_adapterID = p_adapterID;
}

const String& vek_picture_getEmptyString()
{
    // Built on the first call, so callers running during static initialisation of other sources
    // still get a constructed String.
    static const String s_empty;
    return s_empty;
}

}  // namespace vek
