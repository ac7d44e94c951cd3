/*
 * Defines the zip layer of the compression wrappers. Each operation list belongs to one layer: the
 * IZipCompressionInfo list is forwarded here through m_interfaceZipCompressionInfo, and the
 * data-format list in the source of WDataFormatInfo. State, copy and serialization steps use
 * getZipCompressionInfoReserved().
 */
#include "vek_common/storage/vek_w_zip_compression_info.h"

namespace vek {

// The base argument has to stay the class that the header derives from, WCompressionInfo.
VEK_DEFINE_WRAPPER_CLASS(WZipCompressionInfo, WCompressionInfo, IZipCompressionInfo, ZipCompressionInfo,
                         interfaceZipCompressionInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WZipCompressionInfo, IZipCompressionInfo, m_interfaceZipCompressionInfo, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_ZIP_COMPRESSION_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WZipCompressionInfo, m_interfaceZipCompressionInfo->getZipCompressionInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WZipCompressionInfo, m_interfaceZipCompressionInfo->getZipCompressionInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WZipCompressionInfo,
                                       m_interfaceZipCompressionInfo->getZipCompressionInfoReserved())

}  // namespace vek
