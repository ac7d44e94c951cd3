// The public wrapper of INativeFormatInfo, also the base of the native-format
// descriptions of other modules.
#ifndef VEK_COMMON_STORAGE_VEK_W_NATIVE_FORMAT_INFO_H
#define VEK_COMMON_STORAGE_VEK_W_NATIVE_FORMAT_INFO_H

#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/storage/vek_w_data_format_info.h"

namespace vek {

class WNativeFormatInfo : public WDataFormatInfo, public virtual INativeFormatInfo {
    VEK_WRAPPER_CLASS(WNativeFormatInfo, INativeFormatInfo, NativeFormatInfo)

    VEK_I_NATIVE_FORMAT_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WNativeFormatInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
