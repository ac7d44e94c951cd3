// The frame codec negotiation records, declared for the headers that only
// pass them on.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_RECORDS_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_RECORDS_H

namespace vek {

class FrameCodecRequest;
class FrameCodecProposal;
class FrameCodecInfo;

}  // namespace vek

#endif
