// The public wrapper of IInputStream, the base of the file and memory input
// stream wrappers.
#ifndef VEK_COMMON_IO_VEK_W_INPUT_STREAM_H
#define VEK_COMMON_IO_VEK_W_INPUT_STREAM_H

#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WInputStream : public WObject, public virtual IInputStream {
    VEK_WRAPPER_CLASS(WInputStream, IInputStream, InputStream)

    VEK_I_INPUT_STREAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
