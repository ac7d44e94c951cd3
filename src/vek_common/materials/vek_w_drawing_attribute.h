// The public wrapper of IDrawingAttribute. Its steps run the five shared
// steps of the part; the display scaling that the part also holds is reached
// through getDrawingAttributeReserved.
#ifndef VEK_COMMON_MATERIALS_VEK_W_DRAWING_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_W_DRAWING_ATTRIBUTE_H

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_w_material_graphics_attribute.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WDrawingAttribute : public WMaterialGraphicsAttribute, public virtual IDrawingAttribute {
    VEK_WRAPPER_CLASS(WDrawingAttribute, IDrawingAttribute, DrawingAttribute)

    VEK_I_DRAWING_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WDrawingAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
