// The public wrapper of IMemoryStream.
#ifndef VEK_COMMON_IO_VEK_W_MEMORY_STREAM_H
#define VEK_COMMON_IO_VEK_W_MEMORY_STREAM_H

#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Separate from the input, output and input/output memory wrappers: it derives from WObject
// directly and forwards the whole IMemoryStream list itself.
class WMemoryStream : public WObject, public virtual IMemoryStream {
    VEK_WRAPPER_CLASS(WMemoryStream, IMemoryStream, MemoryStream)

    VEK_I_MEMORY_STREAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
