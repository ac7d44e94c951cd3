// What the JPEG and QOI frame codec objects say about themselves: their
// library, its version, and the request and proposal they negotiate with.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_CODEC_TERMS_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_CODEC_TERMS_H

#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

enum FrameCodecKindEnum : uint32_t {
    VEK_FRAME_CODEC_KIND_JPEG,
    VEK_FRAME_CODEC_KIND_QOI,
    VEK_FRAME_CODEC_KIND_COUNT,
};

// "stb_image" or "qoi": a String that lives for the whole process.
const String& vek_getFrameCodecImplementation(FrameCodecKindEnum p_codec);
// The library's version, packed as major * 2^40 + minor * 2^16 + patch.
uint64_t vek_getFrameCodecVersion(FrameCodecKindEnum p_codec);

// The decoder's request: "codecName" "jpeg" or "qoi", rating FAST, the
// codec's planes models, RGB, features and compressions; every other field
// as the record's constructor left it.
void vek_fillFrameCodecRequest(FrameCodecKindEnum p_codec, FrameCodecRequest& p_request);
// The encoder's proposal: the same terms, for the adapter p_adapterID.
void vek_fillFrameCodecProposal(FrameCodecKindEnum p_codec, uint64_t p_adapterID, FrameCodecProposal& p_proposal);

// An empty String that lives for the whole process: the type name under
// which the module's classes are created by class GUID.
const String& vek_picture_getEmptyString();

}  // namespace vek

#endif
