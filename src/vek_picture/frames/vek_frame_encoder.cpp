#include "vek_picture/frames/vek_frame_encoder.h"

#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"

namespace vek {

VEK_DEFINE_CLASS_WITH_PART(FrameEncoder, WObject, FrameEncoderReserved, getFrameEncoderReserved,
                           VEK_FRAME_ENCODER_CLASS_GUID, WObject::initObjectInterface())

void FrameEncoder::init_Backwards()
{
    m_adapterID = 0;
}

void FrameEncoder::release_Backwards()
{
}

// The adapter is not copied.
void FrameEncoder::copy_Backwards(const FrameEncoder* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
}

const String& FrameEncoder::getCodecImplementation() const
{
    return vek_picture_getEmptyString();
}

uint64_t FrameEncoder::getCodecVersion() const
{
    return 0;
}

const String& FrameEncoder::getCodecName() const
{
    return vek_picture_getEmptyString();
}

void FrameEncoder::collectCodecProposals(List<FrameCodecProposal*>&)
{
}

uint64_t FrameEncoder::getAdapterID() const
{
    return m_adapterID;
}

void FrameEncoder::setAdapterID(uint64_t p_adapterID)
{
    m_adapterID = p_adapterID;
}

bool_t FrameEncoder::setCodecInfo(const FrameCodecInfo&)
{
    return 0;
}

bool_t FrameEncoder::isAvailable() const
{
    return 0;
}

FrameCodecInfo* FrameEncoder::getCodecInfo()
{
    return nullptr;
}

IFrameEncoderContext* FrameEncoder::createContext()
{
    return nullptr;
}

}  // namespace vek
