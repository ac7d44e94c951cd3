/*
 * Defines the members of WDataFormatInfo through macros: the class basics, forwarders expanded
 * from the interface's operation list, then the state, copy and serialization steps. Forwarders
 * and steps work through m_interfaceDataFormatInfo, the steps by way of its
 * getDataFormatInfoReserved().
 */
#include "vek_common/storage/vek_w_data_format_info.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDataFormatInfo, WObject, IDataFormatInfo, DataFormatInfo, interfaceDataFormatInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                   \
    VEK_DEFINE_WRAPPER_FORWARDER(WDataFormatInfo, IDataFormatInfo, m_interfaceDataFormatInfo, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_DATA_FORMAT_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDataFormatInfo, m_interfaceDataFormatInfo->getDataFormatInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WDataFormatInfo, m_interfaceDataFormatInfo->getDataFormatInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WDataFormatInfo, m_interfaceDataFormatInfo->getDataFormatInfoReserved())

}  // namespace vek
