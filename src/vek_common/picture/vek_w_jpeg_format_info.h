// The public wrapper of IJpegFormatInfo, on the native format description's
// wrapper.
#ifndef VEK_COMMON_PICTURE_VEK_W_JPEG_FORMAT_INFO_H
#define VEK_COMMON_PICTURE_VEK_W_JPEG_FORMAT_INFO_H

#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/storage/vek_w_native_format_info.h"

namespace vek {

class WJpegFormatInfo : public WNativeFormatInfo, public virtual IJpegFormatInfo {
    VEK_WRAPPER_CLASS(WJpegFormatInfo, IJpegFormatInfo, JpegFormatInfo)

    VEK_I_JPEG_FORMAT_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WJpegFormatInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
