/*
 * Implements WInputStreamMemory: forwards the IInputStreamMemory operation list through
 * m_interfaceInputStreamMemory and ties the state steps to the part that
 * getInputStreamMemoryReserved returns; the operations common to input streams come from
 * WInputStream.
 */
#include "vek_common/io/vek_w_input_stream_memory.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WInputStreamMemory, WInputStream, IInputStreamMemory, InputStreamMemory,
                         interfaceInputStreamMemory)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WInputStreamMemory, IInputStreamMemory, m_interfaceInputStreamMemory, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_INPUT_STREAM_MEMORY_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WInputStreamMemory, m_interfaceInputStreamMemory->getInputStreamMemoryReserved())

}  // namespace vek
