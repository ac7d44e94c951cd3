#include "vek_picture/frames/vek_frame_decoder_context.h"

namespace vek {

namespace {

class FrameDecoderContextPart : public StepsClassPart<FrameDecoderContext, FrameDecoderContextReserved> {
public:
    using StepsClassPart<FrameDecoderContext, FrameDecoderContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(FrameDecoderContext, WObject, FrameDecoderContextPart, FrameDecoderContextReserved,
                          getFrameDecoderContextReserved, VEK_FRAME_DECODER_CONTEXT_CLASS_GUID,
                          WObject::initObjectInterface())

void FrameDecoderContext::init_Backwards()
{
}

void FrameDecoderContext::release_Backwards()
{
}

bool_t FrameDecoderContext::setDecoder(IFrameDecoder*)
{
    return 0;
}

bool_t FrameDecoderContext::resetDecoder()
{
    return 0;
}

IUnpackedFrameData* FrameDecoderContext::decode(IPackedFrameData*)
{
    return nullptr;
}

IFrameDecoder* FrameDecoderContext::getDecoder() const
{
    return nullptr;
}

}  // namespace vek
