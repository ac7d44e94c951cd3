// The public wrapper of IIOStreamMemory.
#ifndef VEK_COMMON_IO_VEK_W_IO_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_W_IO_STREAM_MEMORY_H

#include "vek_common/io/vek_i_io_stream_memory.h"
#include "vek_common/io/vek_w_io_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The state steps here hide or override those of WIOStream and act on the memory part, which the
// base's steps do not reach.
class WIOStreamMemory : public WIOStream, public virtual IIOStreamMemory {
    VEK_WRAPPER_CLASS(WIOStreamMemory, IIOStreamMemory, IOStreamMemory)

    VEK_I_IO_STREAM_MEMORY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
