/*
 * Implements WInputStreamFile: forwards the IInputStreamFile operation list through
 * m_interfaceInputStreamFile and ties the state steps to the file stream's private part; the
 * general input operations are forwarded by WInputStream.
 */
#include "vek_common/io/vek_w_input_stream_file.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WInputStreamFile, WInputStream, IInputStreamFile, InputStreamFile, interfaceInputStreamFile)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WInputStreamFile, IInputStreamFile, m_interfaceInputStreamFile, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_INPUT_STREAM_FILE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WInputStreamFile, m_interfaceInputStreamFile->getInputStreamFileReserved())

}  // namespace vek
