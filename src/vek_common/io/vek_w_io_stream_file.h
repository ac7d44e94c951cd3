// The public wrapper of IIOStreamFile.
#ifndef VEK_COMMON_IO_VEK_W_IO_STREAM_FILE_H
#define VEK_COMMON_IO_VEK_W_IO_STREAM_FILE_H

#include "vek_common/io/vek_i_io_stream_file.h"
#include "vek_common/io/vek_w_io_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Both this class and WIOStream declare state steps; each set works on the private part of its own
// level, here the file part.
class WIOStreamFile : public WIOStream, public virtual IIOStreamFile {
    VEK_WRAPPER_CLASS(WIOStreamFile, IIOStreamFile, IOStreamFile)

    VEK_I_IO_STREAM_FILE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
