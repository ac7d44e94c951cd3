#include "vek_common/plugins/vek_w_plugin_module.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPluginModule, WObject, IPluginModule, PluginModule, interfacePluginModule)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WPluginModule, IPluginModule, m_interfacePluginModule, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_PLUGIN_MODULE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPluginModule, m_interfacePluginModule->getPluginModuleReserved())

}  // namespace vek
