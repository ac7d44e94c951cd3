// The public wrapper of IOutputStreamMemory.
#ifndef VEK_COMMON_IO_VEK_W_OUTPUT_STREAM_MEMORY_H
#define VEK_COMMON_IO_VEK_W_OUTPUT_STREAM_MEMORY_H

#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/io/vek_w_output_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Extends WOutputStream with the memory operations; the state steps declared here serve the memory
// variant's private part, as the base class has none to inherit.
class WOutputStreamMemory : public WOutputStream, public virtual IOutputStreamMemory {
    VEK_WRAPPER_CLASS(WOutputStreamMemory, IOutputStreamMemory, OutputStreamMemory)

    VEK_I_OUTPUT_STREAM_MEMORY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
