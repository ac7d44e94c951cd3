// The operator and function nodes: an operator ("operator", 16 bits in
// files) or a function name ("functionName") as a simple field, then the
// node input list "inputs" as a structured one. GUID replacement also
// rewrites the inputs; GUID collection stays the object base's.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_COMPUTING_MATERIAL_NODES_H
#define VEK_GRAPHICS_MATERIALS_VEK_COMPUTING_MATERIAL_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_material_node_references.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/materials/vek_material_node.h"

namespace vek {

// The members every class of the family declares besides its interface's
// operations.
#define VEK_COMPUTING_MATERIAL_NODE_MEMBERS(p_class) VEK_STORED_CLASS_MEMBERS(p_class) \
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

class OperatorMaterialNode final : public MaterialNode, public virtual IOperatorMaterialNode {
    VEK_COMPUTING_MATERIAL_NODE_MEMBERS(OperatorMaterialNode)
    VEK_I_OPERATOR_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    MaterialOperatorEnum m_operator;
    MaterialNodeInputs m_inputs;
    OperatorMaterialNodeReserved* m_reservedOperatorMaterialNode;
};

class FunctionMaterialNode final : public MaterialNode, public virtual IFunctionMaterialNode {
    VEK_COMPUTING_MATERIAL_NODE_MEMBERS(FunctionMaterialNode)
    VEK_I_FUNCTION_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    String m_functionName;
    MaterialNodeInputs m_inputs;
    FunctionMaterialNodeReserved* m_reservedFunctionMaterialNode;
};

#undef VEK_COMPUTING_MATERIAL_NODE_MEMBERS

}  // namespace vek

#endif
