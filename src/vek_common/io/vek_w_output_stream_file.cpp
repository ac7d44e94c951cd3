/*
 * Implements WOutputStreamFile: forwards the IOutputStreamFile operation list through
 * m_interfaceOutputStreamFile and ties the state steps to the part from
 * getOutputStreamFileReserved; the general output operations are forwarded by WOutputStream.
 */
#include "vek_common/io/vek_w_output_stream_file.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WOutputStreamFile, WOutputStream, IOutputStreamFile, OutputStreamFile,
                         interfaceOutputStreamFile)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WOutputStreamFile, IOutputStreamFile, m_interfaceOutputStreamFile, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_OUTPUT_STREAM_FILE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WOutputStreamFile, m_interfaceOutputStreamFile->getOutputStreamFileReserved())

}  // namespace vek
