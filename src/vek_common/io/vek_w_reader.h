// The public wrapper of IReader.
#ifndef VEK_COMMON_IO_VEK_W_READER_H
#define VEK_COMMON_IO_VEK_W_READER_H

#include "vek_common/io/vek_i_reader.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// WBinaryReader builds on this class, so an operation added to the IReader list is forwarded here
// once and inherited there.
class WReader : public WObject, public virtual IReader {
    VEK_WRAPPER_CLASS(WReader, IReader, Reader)

    VEK_I_READER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
