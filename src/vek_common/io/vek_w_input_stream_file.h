// The public wrapper of IInputStreamFile.
#ifndef VEK_COMMON_IO_VEK_W_INPUT_STREAM_FILE_H
#define VEK_COMMON_IO_VEK_W_INPUT_STREAM_FILE_H

#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/io/vek_w_input_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares state steps of its own because the file variant has a private part to act on, while its
// base WInputStream declares none.
class WInputStreamFile : public WInputStream, public virtual IInputStreamFile {
    VEK_WRAPPER_CLASS(WInputStreamFile, IInputStreamFile, InputStreamFile)

    VEK_I_INPUT_STREAM_FILE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
