// The public wrapper of IZipCompressionInfo.
#ifndef VEK_COMMON_STORAGE_VEK_W_ZIP_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_W_ZIP_COMPRESSION_INFO_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_common/storage/vek_w_compression_info.h"

namespace vek {

// Declares the zip wrapper as a sibling of the LZ4 one: both derive from WCompressionInfo and
// differ in the interface whose operation list they expand. An operation added to that list is
// declared here without an edit to this class.
class WZipCompressionInfo : public WCompressionInfo, public virtual IZipCompressionInfo {
    VEK_WRAPPER_CLASS(WZipCompressionInfo, IZipCompressionInfo, ZipCompressionInfo)

    VEK_I_ZIP_COMPRESSION_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WZipCompressionInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
