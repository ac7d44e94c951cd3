#include "vek_common/picture/vek_w_jpeg_format_info.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WJpegFormatInfo, WNativeFormatInfo, IJpegFormatInfo, JpegFormatInfo, interfaceJpegFormatInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WJpegFormatInfo, IJpegFormatInfo, m_interfaceJpegFormatInfo, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_JPEG_FORMAT_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WJpegFormatInfo, m_interfaceJpegFormatInfo->getJpegFormatInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WJpegFormatInfo, m_interfaceJpegFormatInfo->getJpegFormatInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WJpegFormatInfo, m_interfaceJpegFormatInfo->getJpegFormatInfoReserved())

}  // namespace vek
