/*
 * Implements WWriter by forwarding getData, setData and getWriterReserved through
 * m_interfaceWriter; the state and copy steps reach the private part with that last operation.
 */
#include "vek_common/io/vek_w_writer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WWriter, WObject, IWriter, Writer, interfaceWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                   \
    VEK_DEFINE_WRAPPER_FORWARDER(WWriter, IWriter, m_interfaceWriter, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WWriter, m_interfaceWriter->getWriterReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WWriter, m_interfaceWriter->getWriterReserved())

}  // namespace vek
