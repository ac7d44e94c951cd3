// The public wrapper of IBinaryWriter.
#ifndef VEK_COMMON_IO_VEK_W_BINARY_WRITER_H
#define VEK_COMMON_IO_VEK_W_BINARY_WRITER_H

#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/io/vek_w_writer.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// WWriter already forwards getData, setData and getWriterReserved; this level adds the
// IBinaryWriter list, with state and copy steps that act on the binary writer's own private part.
class WBinaryWriter : public WWriter, public virtual IBinaryWriter {
    VEK_WRAPPER_CLASS(WBinaryWriter, IBinaryWriter, BinaryWriter)

    VEK_I_BINARY_WRITER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
