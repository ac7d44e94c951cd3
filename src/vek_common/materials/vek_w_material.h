// The public wrapper of IMaterial. The resource operations are forwarded by
// WResource.
#ifndef VEK_COMMON_MATERIALS_VEK_W_MATERIAL_H
#define VEK_COMMON_MATERIALS_VEK_W_MATERIAL_H

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

class WMaterial : public WResource, public virtual IMaterial {
    VEK_WRAPPER_CLASS(WMaterial, IMaterial, Material)

    VEK_I_MATERIAL_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WMaterial)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
