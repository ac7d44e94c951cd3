// The public wrapper of IOutputStreamFile.
#ifndef VEK_COMMON_IO_VEK_W_OUTPUT_STREAM_FILE_H
#define VEK_COMMON_IO_VEK_W_OUTPUT_STREAM_FILE_H

#include "vek_common/io/vek_i_output_stream_file.h"
#include "vek_common/io/vek_w_output_stream.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The general output operations come from WOutputStream; that base declares no state steps, so
// this level brings its own for the file part.
class WOutputStreamFile : public WOutputStream, public virtual IOutputStreamFile {
    VEK_WRAPPER_CLASS(WOutputStreamFile, IOutputStreamFile, OutputStreamFile)

    VEK_I_OUTPUT_STREAM_FILE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
