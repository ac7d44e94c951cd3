// The public wrapper of IIOStream, the base of the file, memory and join
// input/output stream wrappers.
#ifndef VEK_COMMON_IO_VEK_W_IO_STREAM_H
#define VEK_COMMON_IO_VEK_W_IO_STREAM_H

#include "vek_common/io/vek_i_io_stream.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WIOStream : public WObject, public virtual IIOStream {
    VEK_WRAPPER_CLASS(WIOStream, IIOStream, IOStream)

    VEK_I_IO_STREAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
