// The public wrapper of IVertexAttributesLayout.
#ifndef VEK_COMMON_RENDERING_VEK_W_VERTEX_ATTRIBUTES_LAYOUT_H
#define VEK_COMMON_RENDERING_VEK_W_VERTEX_ATTRIBUTES_LAYOUT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace vek {

// Has copy and serialization steps that WDeviceVertexBuffer lacks. The copy macro takes the class
// name as its argument, unlike the other two steps macros, so it has to be changed along with the
// class.
class WVertexAttributesLayout : public WObject, public virtual IVertexAttributesLayout {
    VEK_WRAPPER_CLASS(WVertexAttributesLayout, IVertexAttributesLayout, VertexAttributesLayout)

    VEK_I_VERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WVertexAttributesLayout)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
