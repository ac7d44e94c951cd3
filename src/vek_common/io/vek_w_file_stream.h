// The public wrapper of IFileStream.
#ifndef VEK_COMMON_IO_VEK_W_FILE_STREAM_H
#define VEK_COMMON_IO_VEK_W_FILE_STREAM_H

#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Derives straight from WObject, not from one of the input or output stream wrappers, so the whole
// IFileStream list is forwarded by this class itself.
class WFileStream : public WObject, public virtual IFileStream {
    VEK_WRAPPER_CLASS(WFileStream, IFileStream, FileStream)

    VEK_I_FILE_STREAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
