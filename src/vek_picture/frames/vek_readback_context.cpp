#include "vek_picture/frames/vek_readback_context.h"

namespace vek {

namespace {

class ReadbackContextPart : public StepsClassPart<ReadbackContext, ReadbackContextReserved> {
public:
    using StepsClassPart<ReadbackContext, ReadbackContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(ReadbackContext, WObject, ReadbackContextPart, ReadbackContextReserved,
                          getReadbackContextReserved, VEK_READBACK_CONTEXT_CLASS_GUID, WObject::initObjectInterface())

void ReadbackContext::init_Backwards()
{
}

void ReadbackContext::release_Backwards()
{
}

void* ReadbackContext::readbackOperation1()
{
    return nullptr;
}

bool_t ReadbackContext::readbackOperation2()
{
    return 0;
}

}  // namespace vek
