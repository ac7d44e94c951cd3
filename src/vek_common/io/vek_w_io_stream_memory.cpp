/*
 * Implements WIOStreamMemory: forwards the IIOStreamMemory list through m_interfaceIOStreamMemory,
 * leaves the IIOStream operations to WIOStream, and points the state steps at the memory variant's
 * private part.
 */
#include "vek_common/io/vek_w_io_stream_memory.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WIOStreamMemory, WIOStream, IIOStreamMemory, IOStreamMemory, interfaceIOStreamMemory)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WIOStreamMemory, IIOStreamMemory, m_interfaceIOStreamMemory, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_IO_STREAM_MEMORY_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WIOStreamMemory, m_interfaceIOStreamMemory->getIOStreamMemoryReserved())

}  // namespace vek
