/*
 * Defines the members of WCompressionInfo, forwarding the decompress size and the private-part
 * getter to m_interfaceCompressionInfo. The format name operations belong to IDataFormatInfo's own
 * list, which is not expanded here.
 */
#include "vek_common/storage/vek_w_compression_info.h"

namespace vek {

// The base argument is WDataFormatInfo, not WObject, following ICompressionInfo's derivation from
// IDataFormatInfo.
VEK_DEFINE_WRAPPER_CLASS(WCompressionInfo, WDataFormatInfo, ICompressionInfo, CompressionInfo, interfaceCompressionInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WCompressionInfo, ICompressionInfo, m_interfaceCompressionInfo, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_COMPRESSION_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WCompressionInfo, m_interfaceCompressionInfo->getCompressionInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WCompressionInfo, m_interfaceCompressionInfo->getCompressionInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WCompressionInfo, m_interfaceCompressionInfo->getCompressionInfoReserved())

}  // namespace vek
