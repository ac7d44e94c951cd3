// The public wrapper of IDeviceMaterial; device back-ends derive their
// materials from it.
#ifndef VEK_COMMON_MATERIALS_VEK_W_DEVICE_MATERIAL_H
#define VEK_COMMON_MATERIALS_VEK_W_DEVICE_MATERIAL_H

#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WDeviceMaterial : public WObject, public virtual IDeviceMaterial {
    VEK_WRAPPER_CLASS(WDeviceMaterial, IDeviceMaterial, DeviceMaterial)

    VEK_I_DEVICE_MATERIAL_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
