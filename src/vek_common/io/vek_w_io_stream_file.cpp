/*
 * Implements WIOStreamFile: forwards just the IIOStreamFile list through m_interfaceIOStreamFile,
 * leaving the IIOStream operations to WIOStream, and points the state steps at the file variant's
 * private part.
 */
#include "vek_common/io/vek_w_io_stream_file.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WIOStreamFile, WIOStream, IIOStreamFile, IOStreamFile, interfaceIOStreamFile)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WIOStreamFile, IIOStreamFile, m_interfaceIOStreamFile, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_IO_STREAM_FILE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WIOStreamFile, m_interfaceIOStreamFile->getIOStreamFileReserved())

}  // namespace vek
