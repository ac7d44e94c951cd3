/*
 * Implements WBinaryReader: each entry of the IBinaryReader operation list becomes a forwarder
 * through m_interfaceBinaryReader, and the state and copy steps reach the private part through the
 * same pointer.
 */
#include "vek_common/io/vek_w_binary_reader.h"

namespace vek {

// The second argument repeats the base class in the header.
VEK_DEFINE_WRAPPER_CLASS(WBinaryReader, WReader, IBinaryReader, BinaryReader, interfaceBinaryReader)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WBinaryReader, IBinaryReader, m_interfaceBinaryReader, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_BINARY_READER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WBinaryReader, m_interfaceBinaryReader->getBinaryReaderReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WBinaryReader, m_interfaceBinaryReader->getBinaryReaderReserved())

}  // namespace vek
