// The codec negotiation records, declared for the headers that only pass
// them on (the codec interfaces, the records among themselves).
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_RECORDS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_RECORDS_H

namespace vek {

class AudioCodecRequest;
class AudioCodecProposal;
class AudioCodecInfo;

}  // namespace vek

#endif
