#include "vek_picture/frames/vek_frame_encoder_context.h"

namespace vek {

namespace {

class FrameEncoderContextPart : public StepsClassPart<FrameEncoderContext, FrameEncoderContextReserved> {
public:
    using StepsClassPart<FrameEncoderContext, FrameEncoderContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(FrameEncoderContext, WObject, FrameEncoderContextPart, FrameEncoderContextReserved,
                          getFrameEncoderContextReserved, VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID,
                          WObject::initObjectInterface())

void FrameEncoderContext::init_Backwards()
{
}

void FrameEncoderContext::release_Backwards()
{
}

bool_t FrameEncoderContext::setEncoder(IFrameEncoder*)
{
    return 0;
}

bool_t FrameEncoderContext::resetEncoder()
{
    return 0;
}

IPackedFrameData* FrameEncoderContext::encode(IUnpackedFrameData*)
{
    return nullptr;
}

IFrameEncoder* FrameEncoderContext::getEncoder() const
{
    return nullptr;
}

uint32_t FrameEncoderContext::getQuality() const
{
    return 0;
}

bool_t FrameEncoderContext::setQuality(uint8_t)
{
    return 0;
}

}  // namespace vek
