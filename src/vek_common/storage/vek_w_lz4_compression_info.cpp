/*
 * Defines the LZ4 layer of the compression wrappers. Operations from the ILz4CompressionInfo list
 * are forwarded to m_interfaceLz4CompressionInfo, a pointer apart from the one WDataFormatInfo
 * uses for its own operations. The state, copy and serialization steps go through
 * getLz4CompressionInfoReserved() on that same pointer.
 */
#include "vek_common/storage/vek_w_lz4_compression_info.h"

namespace vek {

// WCompressionInfo, not WObject, is named as the base, as in the class declaration.
VEK_DEFINE_WRAPPER_CLASS(WLz4CompressionInfo, WCompressionInfo, ILz4CompressionInfo, Lz4CompressionInfo,
                         interfaceLz4CompressionInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WLz4CompressionInfo, ILz4CompressionInfo, m_interfaceLz4CompressionInfo, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_LZ4_COMPRESSION_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WLz4CompressionInfo, m_interfaceLz4CompressionInfo->getLz4CompressionInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WLz4CompressionInfo, m_interfaceLz4CompressionInfo->getLz4CompressionInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WLz4CompressionInfo,
                                       m_interfaceLz4CompressionInfo->getLz4CompressionInfoReserved())

}  // namespace vek
