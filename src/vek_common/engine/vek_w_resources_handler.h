// The public wrapper of IResourcesHandler.
#ifndef VEK_COMMON_ENGINE_VEK_W_RESOURCES_HANDLER_H
#define VEK_COMMON_ENGINE_VEK_W_RESOURCES_HANDLER_H

#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares, the
// redeclared identity ones included.
class WResourcesHandler : public WObject, public virtual IResourcesHandler {
    VEK_WRAPPER_CLASS(WResourcesHandler, IResourcesHandler, ResourcesHandler)

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_RESOURCES_HANDLER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
