// The public wrapper of IMaterialNode, the base of the node wrappers.
#ifndef VEK_COMMON_MATERIALS_VEK_W_MATERIAL_NODE_H
#define VEK_COMMON_MATERIALS_VEK_W_MATERIAL_NODE_H

#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WMaterialNode : public WObject, public virtual IMaterialNode {
    VEK_WRAPPER_CLASS(WMaterialNode, IMaterialNode, MaterialNode)

    VEK_I_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
