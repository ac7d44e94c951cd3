// The public wrapper of IBinaryReader.
#ifndef VEK_COMMON_IO_VEK_W_BINARY_READER_H
#define VEK_COMMON_IO_VEK_W_BINARY_READER_H

#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/io/vek_w_reader.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Takes the IReader operations from WReader, so just those of IBinaryReader's own list are
// declared here; an entry added to that list gains its override and its forwarder together.
class WBinaryReader : public WReader, public virtual IBinaryReader {
    VEK_WRAPPER_CLASS(WBinaryReader, IBinaryReader, BinaryReader)

    VEK_I_BINARY_READER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
