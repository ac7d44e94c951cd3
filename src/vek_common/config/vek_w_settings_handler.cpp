/*
 * Defines WSettingsHandler by expanding ISettingsHandler's operation list into forwarders to
 * m_interfaceSettingsHandler.
 */
#include "vek_common/config/vek_w_settings_handler.h"

namespace vek {

// The addSetting overloads share one name, so p_params alone tells their forwarders apart, and
// p_args must list the same parameters in the same order.
VEK_DEFINE_WRAPPER_CLASS(WSettingsHandler, WObject, ISettingsHandler, SettingsHandler, interfaceSettingsHandler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WSettingsHandler, ISettingsHandler, m_interfaceSettingsHandler, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_SETTINGS_HANDLER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSettingsHandler, m_interfaceSettingsHandler->getSettingsHandlerReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WSettingsHandler, m_interfaceSettingsHandler->getSettingsHandlerReserved())

}  // namespace vek
