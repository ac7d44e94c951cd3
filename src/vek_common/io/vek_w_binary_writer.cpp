/*
 * Implements WBinaryWriter: the IBinaryWriter operation list is expanded into forwarders through
 * m_interfaceBinaryWriter, while the operations of IWriter stay with the base, WWriter.
 */
#include "vek_common/io/vek_w_binary_writer.h"

namespace vek {

// The base and interface named here have to agree with the class declaration.
VEK_DEFINE_WRAPPER_CLASS(WBinaryWriter, WWriter, IBinaryWriter, BinaryWriter, interfaceBinaryWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WBinaryWriter, IBinaryWriter, m_interfaceBinaryWriter, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_BINARY_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WBinaryWriter, m_interfaceBinaryWriter->getBinaryWriterReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WBinaryWriter, m_interfaceBinaryWriter->getBinaryWriterReserved())

}  // namespace vek
