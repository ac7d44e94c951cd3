// The computing nodes: an operator node combines its inputs with one
// arithmetic operator, a function node passes them to a shader function
// named by a string. Neither checks its inputs or their count.
#ifndef VEK_COMMON_MATERIALS_VEK_I_COMPUTING_MATERIAL_NODES_H
#define VEK_COMMON_MATERIALS_VEK_I_COMPUTING_MATERIAL_NODES_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/materials/vek_material_node_references.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IOperatorMaterialNode and IFunctionMaterialNode after
// IMaterialNode's, in order (vek_operation_lists.h). Setters store their
// argument unchecked; setInputs copies the list (objects null) and keeps
// the inputs when handed its own list.
#define VEK_I_OPERATOR_MATERIAL_NODE_OPERATIONS(X)                                       \
    X(MaterialOperatorEnum, getOperator, (), (), const)                                  \
    X(void, setOperator, (MaterialOperatorEnum p_operator), (p_operator), )              \
    X(const MaterialNodeInputs&, getInputs, (), (), const)                               \
    X(MaterialNodeInputs&, getMutableInputs, (), (), )                                   \
    X(void, setInputs, (const MaterialNodeInputs& p_inputs), (p_inputs), )               \
    X(OperatorMaterialNodeReserved*, getOperatorMaterialNodeReserved, (), (), )

#define VEK_I_FUNCTION_MATERIAL_NODE_OPERATIONS(X)                                       \
    X(const String&, getFunctionName, (), (), const)                                     \
    X(void, setFunctionName, (const String& p_functionName), (p_functionName), )         \
    X(const MaterialNodeInputs&, getInputs, (), (), const)                               \
    X(MaterialNodeInputs&, getMutableInputs, (), (), )                                   \
    X(void, setInputs, (const MaterialNodeInputs& p_inputs), (p_inputs), )               \
    X(FunctionMaterialNodeReserved*, getFunctionMaterialNodeReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(OperatorMaterialNodeReserved, OperatorMaterialNode, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(FunctionMaterialNodeReserved, FunctionMaterialNode, SerializablePartSteps)

class IOperatorMaterialNode : public virtual IMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_OPERATOR_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IFunctionMaterialNode : public virtual IMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_FUNCTION_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IOperatorMaterialNode* vek_createObject<vek::IOperatorMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IOperatorMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_OPERATOR_MATERIAL_NODE, "OperatorMaterialNode");
}

template <>
inline vek::IFunctionMaterialNode* vek_createObject<vek::IFunctionMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IFunctionMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_FUNCTION_MATERIAL_NODE, "FunctionMaterialNode");
}

#endif
