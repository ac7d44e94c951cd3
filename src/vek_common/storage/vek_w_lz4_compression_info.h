// The public wrapper of ILz4CompressionInfo.
#ifndef VEK_COMMON_STORAGE_VEK_W_LZ4_COMPRESSION_INFO_H
#define VEK_COMMON_STORAGE_VEK_W_LZ4_COMPRESSION_INFO_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/storage/vek_w_compression_info.h"

namespace vek {

// Declares the LZ4 wrapper on top of WCompressionInfo, so the general compression and data-format
// operations are inherited and just the ILz4CompressionInfo list is expanded here. It also
// declares its own state, copy and serialization steps.
class WLz4CompressionInfo : public WCompressionInfo, public virtual ILz4CompressionInfo {
    VEK_WRAPPER_CLASS(WLz4CompressionInfo, ILz4CompressionInfo, Lz4CompressionInfo)

    VEK_I_LZ4_COMPRESSION_INFO_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WLz4CompressionInfo)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
