// The public wrappers of the eight value nodes, one class per kind of
// VEK_VALUE_MATERIAL_NODE_KINDS: WScalarMaterialNode, WVector2MaterialNode,
// WVector3MaterialNode, WVector4MaterialNode, WMatrix3x3MaterialNode,
// WMatrix4x4MaterialNode, WColorRGBMaterialNode and WColorRGBAMaterialNode.
// Each holds its implementation in m_interfaceValueMaterialNode.
#ifndef VEK_COMMON_MATERIALS_VEK_W_VALUE_MATERIAL_NODES_H
#define VEK_COMMON_MATERIALS_VEK_W_VALUE_MATERIAL_NODES_H

#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/materials/vek_w_material_node.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_wrapper_members.h"

// In a value node wrapper's body: one forwarder of the kind's interface.
#define VEK_W_VALUE_MATERIAL_NODE_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                         \
    VEK_INLINE_WRAPPER_FORWARDER(ValueNodeInterface, m_interfaceValueMaterialNode, p_ret, p_name, p_params, \
                                 p_args, p_qual)

#define VEK_W_VALUE_MATERIAL_NODE_CLASS(p_type, p_name, p_slot, p_guid)                                    \
    class W##p_name##MaterialNode : public WMaterialNode, public virtual I##p_name##MaterialNode {          \
        VEK_WRAPPER_CLASS(W##p_name##MaterialNode, I##p_name##MaterialNode, ValueMaterialNode)             \
                                                                                                           \
        typedef I##p_name##MaterialNode ValueNodeInterface;                                                \
                                                                                                           \
        VEK_I_VALUE_MATERIAL_NODE_OPERATIONS(VEK_W_VALUE_MATERIAL_NODE_FORWARD)                            \
                                                                                                           \
        VEK_WRAPPER_STATE_STEPS                                                                            \
        VEK_WRAPPER_COPY_STEP(W##p_name##MaterialNode)                                                     \
        VEK_WRAPPER_SERIALIZATION_STEPS                                                                    \
    };

namespace vek {

VEK_VALUE_MATERIAL_NODE_KINDS(VEK_W_VALUE_MATERIAL_NODE_CLASS)

}  // namespace vek

#undef VEK_W_VALUE_MATERIAL_NODE_CLASS
#undef VEK_W_VALUE_MATERIAL_NODE_FORWARD

#endif
