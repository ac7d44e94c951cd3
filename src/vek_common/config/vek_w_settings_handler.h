// The public wrapper of ISettingsHandler.
#ifndef VEK_COMMON_CONFIG_VEK_W_SETTINGS_HANDLER_H
#define VEK_COMMON_CONFIG_VEK_W_SETTINGS_HANDLER_H

#include "vek_common/config/vek_i_settings_handler.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Wraps a settings handler directly on WObject. One override is declared for each entry of the
// interface's list, every addSetting overload included, and the forwarders expand from that same
// list.
class WSettingsHandler : public WObject, public virtual ISettingsHandler {
    VEK_WRAPPER_CLASS(WSettingsHandler, ISettingsHandler, SettingsHandler)

    VEK_I_SETTINGS_HANDLER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
