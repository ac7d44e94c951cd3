// The public wrappers of the computing nodes: IOperatorMaterialNode and
// IFunctionMaterialNode.
#ifndef VEK_COMMON_MATERIALS_VEK_W_COMPUTING_MATERIAL_NODES_H
#define VEK_COMMON_MATERIALS_VEK_W_COMPUTING_MATERIAL_NODES_H

#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_w_material_node.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WOperatorMaterialNode : public WMaterialNode, public virtual IOperatorMaterialNode {
    VEK_WRAPPER_CLASS(WOperatorMaterialNode, IOperatorMaterialNode, OperatorMaterialNode)

    VEK_I_OPERATOR_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WOperatorMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

class WFunctionMaterialNode : public WMaterialNode, public virtual IFunctionMaterialNode {
    VEK_WRAPPER_CLASS(WFunctionMaterialNode, IFunctionMaterialNode, FunctionMaterialNode)

    VEK_I_FUNCTION_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WFunctionMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
