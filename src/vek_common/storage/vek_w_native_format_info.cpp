/*
 * Defines the native-format layer over WDataFormatInfo. The operation list of INativeFormatInfo is
 * expanded into forwarders to m_interfaceNativeFormatInfo, and the state, copy and serialization
 * steps are all given getNativeFormatInfoReserved() of that pointer as the object to work on.
 */
#include "vek_common/storage/vek_w_native_format_info.h"

namespace vek {

// The base named here is WDataFormatInfo, as in the class declaration; classes derived from this
// wrapper build on both layers.
VEK_DEFINE_WRAPPER_CLASS(WNativeFormatInfo, WDataFormatInfo, INativeFormatInfo, NativeFormatInfo,
                         interfaceNativeFormatInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                         \
    VEK_DEFINE_WRAPPER_FORWARDER(WNativeFormatInfo, INativeFormatInfo, m_interfaceNativeFormatInfo, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_NATIVE_FORMAT_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WNativeFormatInfo, m_interfaceNativeFormatInfo->getNativeFormatInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WNativeFormatInfo, m_interfaceNativeFormatInfo->getNativeFormatInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WNativeFormatInfo, m_interfaceNativeFormatInfo->getNativeFormatInfoReserved())

}  // namespace vek
