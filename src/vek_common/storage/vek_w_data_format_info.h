// The public wrapper of IDataFormatInfo.
#ifndef VEK_COMMON_STORAGE_VEK_W_DATA_FORMAT_INFO_H
#define VEK_COMMON_STORAGE_VEK_W_DATA_FORMAT_INFO_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_i_data_format_info.h"

namespace vek {

// Declares the wrapper layer for IDataFormatInfo directly over WObject; the compression and
// native-format wrappers derive from it. The interface is a virtual base, so all paths that
// inherit it virtually share one subobject.
class WDataFormatInfo : public WObject, public virtual IDataFormatInfo {
    VEK_WRAPPER_CLASS(WDataFormatInfo, IDataFormatInfo, DataFormatInfo)

    VEK_I_DATA_FORMAT_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WDataFormatInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
