/*
 * Implements WReader by expanding the IReader operation list into forwarders through
 * m_interfaceReader; the state and copy steps act on the part returned by getReaderReserved.
 */
#include "vek_common/io/vek_w_reader.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WReader, WObject, IReader, Reader, interfaceReader)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                   \
    VEK_DEFINE_WRAPPER_FORWARDER(WReader, IReader, m_interfaceReader, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_READER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WReader, m_interfaceReader->getReaderReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WReader, m_interfaceReader->getReaderReserved())

}  // namespace vek
