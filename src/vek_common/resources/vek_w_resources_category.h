// The public wrapper of IResourcesCategory.
#ifndef VEK_COMMON_RESOURCES_VEK_W_RESOURCES_CATEGORY_H
#define VEK_COMMON_RESOURCES_VEK_W_RESOURCES_CATEGORY_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/resources/vek_i_resources_category.h"

namespace vek {

// Expands the same operation list as IResourcesCategory, here as overrides, so the two
// declarations cannot drift apart. A changed signature in the list reaches the interface, this
// class and the forwarders together.
class WResourcesCategory : public WObject, public virtual IResourcesCategory {
    VEK_WRAPPER_CLASS(WResourcesCategory, IResourcesCategory, ResourcesCategory)

    VEK_I_RESOURCES_CATEGORY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WResourcesCategory)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
