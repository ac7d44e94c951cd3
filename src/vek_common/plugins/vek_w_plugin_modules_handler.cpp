#include "vek_common/plugins/vek_w_plugin_modules_handler.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPluginModulesHandler, WObject, IPluginModulesHandler, PluginModulesHandler,
                         interfacePluginModulesHandler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WPluginModulesHandler, IPluginModulesHandler, m_interfacePluginModulesHandler, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PLUGIN_MODULES_HANDLER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPluginModulesHandler,
                               m_interfacePluginModulesHandler->getPluginModulesHandlerReserved())

}  // namespace vek
