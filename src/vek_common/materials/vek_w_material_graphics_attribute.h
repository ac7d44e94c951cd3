// The public wrapper of IMaterialGraphicsAttribute, the base of the drawing
// and mesh attribute wrappers.
#ifndef VEK_COMMON_MATERIALS_VEK_W_MATERIAL_GRAPHICS_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_W_MATERIAL_GRAPHICS_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WMaterialGraphicsAttribute : public WGraphicsAttribute, public virtual IMaterialGraphicsAttribute {
    VEK_WRAPPER_CLASS(WMaterialGraphicsAttribute, IMaterialGraphicsAttribute, MaterialGraphicsAttribute)

    VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WMaterialGraphicsAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
