#include "vek_picture/frames/vek_frame_decoder.h"

#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"

namespace vek {

VEK_DEFINE_CLASS_WITH_PART(FrameDecoder, WObject, FrameDecoderReserved, getFrameDecoderReserved,
                           VEK_FRAME_DECODER_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_STATELESS_CLASS_STEPS(FrameDecoder, WObject::copy_This(p_src))

const String& FrameDecoder::getCodecImplementation() const
{
    return vek_picture_getEmptyString();
}

uint64_t FrameDecoder::getCodecVersion() const
{
    return 0;
}

const String& FrameDecoder::getCodecName() const
{
    return vek_picture_getEmptyString();
}

void FrameDecoder::collectCodecRequests(List<FrameCodecRequest*>&)
{
}

bool_t FrameDecoder::setCodecInfo(const FrameCodecInfo&)
{
    return 0;
}

bool_t FrameDecoder::isAvailable() const
{
    return 0;
}

FrameCodecInfo* FrameDecoder::getCodecInfo()
{
    return nullptr;
}

IFrameDecoderContext* FrameDecoder::createContext()
{
    return nullptr;
}

}  // namespace vek
