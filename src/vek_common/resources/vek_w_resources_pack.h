// The public wrapper of IResourcesPack.
#ifndef VEK_COMMON_RESOURCES_VEK_W_RESOURCES_PACK_H
#define VEK_COMMON_RESOURCES_VEK_W_RESOURCES_PACK_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/resources/vek_i_resources_pack.h"

namespace vek {

// Overrides generated from the pack's operation list. A return type in that list cannot hold a
// bare comma, which would split the macro argument; the typedef GUIDToDigestMap avoids this for
// the digest table.
class WResourcesPack : public WObject, public virtual IResourcesPack {
    VEK_WRAPPER_CLASS(WResourcesPack, IResourcesPack, ResourcesPack)

    VEK_I_RESOURCES_PACK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WResourcesPack)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
