// The public wrapper of ICompressionInfo.
#ifndef VEK_COMMON_STORAGE_VEK_W_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_W_COMPRESSION_INFO_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_w_data_format_info.h"

namespace vek {

// Adds the ICompressionInfo operations to WDataFormatInfo and is the common base of the LZ4 and
// zip wrappers. The overrides are declared by expanding the interface's operation list, so they
// follow that list without being named here.
class WCompressionInfo : public WDataFormatInfo, public virtual ICompressionInfo {
    VEK_WRAPPER_CLASS(WCompressionInfo, ICompressionInfo, CompressionInfo)

    VEK_I_COMPRESSION_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WCompressionInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
