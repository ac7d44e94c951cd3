// The public wrapper of IResource, also the base of the resources of other
// modules.
#ifndef VEK_COMMON_RESOURCES_VEK_W_RESOURCE_H
#define VEK_COMMON_RESOURCES_VEK_W_RESOURCE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/resources/vek_i_resource.h"

namespace vek {

class WResource : public WObject, public virtual IResource {
    VEK_WRAPPER_CLASS(WResource, IResource, Resource)

    VEK_I_RESOURCE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WResource)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
