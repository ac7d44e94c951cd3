// The public wrapper of IDynamicResource.
#ifndef VEK_COMMON_RESOURCES_VEK_W_DYNAMIC_RESOURCE_H
#define VEK_COMMON_RESOURCES_VEK_W_DYNAMIC_RESOURCE_H

#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// Overrides only the IDynamicResource list and takes the IResource operations from WResource. An
// operation added to the list is declared here and forwarded in the source file by the same entry.
class WDynamicResource : public WResource, public virtual IDynamicResource {
    VEK_WRAPPER_CLASS(WDynamicResource, IDynamicResource, DynamicResource)

    VEK_I_DYNAMIC_RESOURCE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WDynamicResource)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
