// The public wrapper of IWriter.
#ifndef VEK_COMMON_IO_VEK_W_WRITER_H
#define VEK_COMMON_IO_VEK_W_WRITER_H

#include "vek_common/io/vek_i_writer.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Base of the binary and text writer wrappers, which inherit its forwarding of the array
// operations and add lists and private parts of their own.
class WWriter : public WObject, public virtual IWriter {
    VEK_WRAPPER_CLASS(WWriter, IWriter, Writer)

    VEK_I_WRITER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
