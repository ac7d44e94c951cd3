// The public wrapper of IInputStreamMemory.
#ifndef VEK_COMMON_IO_VEK_W_INPUT_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_W_INPUT_STREAM_MEMORY_H

#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_w_input_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Adds the memory operations to those WInputStream forwards; the state steps appear at this level
// because the base has none, and they work on the memory variant's part.
class WInputStreamMemory : public WInputStream, public virtual IInputStreamMemory {
    VEK_WRAPPER_CLASS(WInputStreamMemory, IInputStreamMemory, InputStreamMemory)

    VEK_I_INPUT_STREAM_MEMORY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
