// The public wrapper of IOutputStream, the base of the file and memory
// output stream wrappers.
#ifndef VEK_COMMON_IO_VEK_W_OUTPUT_STREAM_H
#define VEK_COMMON_IO_VEK_W_OUTPUT_STREAM_H

#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WOutputStream : public WObject, public virtual IOutputStream {
    VEK_WRAPPER_CLASS(WOutputStream, IOutputStream, OutputStream)

    VEK_I_OUTPUT_STREAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
