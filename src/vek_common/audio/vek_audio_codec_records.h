// The codec negotiation records the codec interfaces take and give, declared
// for the interfaces; their definitions come with the records themselves.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_RECORDS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_RECORDS_H

namespace vek {

class AudioCodecRequest;
class AudioCodecProposal;
class AudioCodecInfo;

}  // namespace vek

#endif
