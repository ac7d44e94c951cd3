/*
 * Implements WOutputStreamMemory: forwards the IOutputStreamMemory operation list through
 * m_interfaceOutputStreamMemory and ties the state steps to the part from
 * getOutputStreamMemoryReserved; what output streams have in common is forwarded by WOutputStream.
 */
#include "vek_common/io/vek_w_output_stream_memory.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WOutputStreamMemory, WOutputStream, IOutputStreamMemory, OutputStreamMemory,
                         interfaceOutputStreamMemory)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WOutputStreamMemory, IOutputStreamMemory, m_interfaceOutputStreamMemory, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_OUTPUT_STREAM_MEMORY_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WOutputStreamMemory, m_interfaceOutputStreamMemory->getOutputStreamMemoryReserved())

}  // namespace vek
