#include "vek_common/system/vek_w_screen_data.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WScreenData, WObject, IScreenData, ScreenData, interfaceScreenData)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WScreenData, IScreenData, m_interfaceScreenData, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_SCREEN_DATA_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WScreenData, m_interfaceScreenData->getScreenDataReserved())

}  // namespace vek
