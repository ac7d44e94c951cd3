/*
 * Implements WFileStream by expanding the IFileStream operation list into forwarders through
 * m_interfaceFileStream, the pointer that also leads the state steps to the private part.
 */
#include "vek_common/io/vek_w_file_stream.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WFileStream, WObject, IFileStream, FileStream, interfaceFileStream)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WFileStream, IFileStream, m_interfaceFileStream, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_FILE_STREAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WFileStream, m_interfaceFileStream->getFileStreamReserved())

}  // namespace vek
