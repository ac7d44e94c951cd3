// The public wrapper of IPluginModulesHandler.
#ifndef VEK_COMMON_PLUGINS_VEK_W_PLUGIN_MODULES_HANDLER_H
#define VEK_COMMON_PLUGINS_VEK_W_PLUGIN_MODULES_HANDLER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/plugins/vek_i_plugin_modules_handler.h"

namespace vek {

class WPluginModulesHandler : public WObject, public virtual IPluginModulesHandler {
    VEK_WRAPPER_CLASS(WPluginModulesHandler, IPluginModulesHandler, PluginModulesHandler)

    VEK_I_PLUGIN_MODULES_HANDLER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
