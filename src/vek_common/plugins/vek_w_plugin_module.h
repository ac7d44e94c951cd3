// The public wrapper of IPluginModule.
#ifndef VEK_COMMON_PLUGINS_VEK_W_PLUGIN_MODULE_H
#define VEK_COMMON_PLUGINS_VEK_W_PLUGIN_MODULE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/plugins/vek_i_plugin_module.h"

namespace vek {

class WPluginModule : public WObject, public virtual IPluginModule {
    VEK_WRAPPER_CLASS(WPluginModule, IPluginModule, PluginModule)

    // IObject's getGUID beside the interface's own.
    using WObject::getGUID;

    VEK_I_PLUGIN_MODULE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
