#include "vek_common/materials/vek_w_computing_material_nodes.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WOperatorMaterialNode, WMaterialNode, IOperatorMaterialNode, OperatorMaterialNode,
                         interfaceOperatorMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WOperatorMaterialNode, IOperatorMaterialNode, m_interfaceOperatorMaterialNode,       \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_OPERATOR_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WOperatorMaterialNode,
                               m_interfaceOperatorMaterialNode->getOperatorMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WOperatorMaterialNode, m_interfaceOperatorMaterialNode->getOperatorMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WOperatorMaterialNode,
                                       m_interfaceOperatorMaterialNode->getOperatorMaterialNodeReserved())

VEK_DEFINE_WRAPPER_CLASS(WFunctionMaterialNode, WMaterialNode, IFunctionMaterialNode, FunctionMaterialNode,
                         interfaceFunctionMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WFunctionMaterialNode, IFunctionMaterialNode, m_interfaceFunctionMaterialNode,       \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_FUNCTION_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WFunctionMaterialNode,
                               m_interfaceFunctionMaterialNode->getFunctionMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WFunctionMaterialNode, m_interfaceFunctionMaterialNode->getFunctionMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WFunctionMaterialNode,
                                       m_interfaceFunctionMaterialNode->getFunctionMaterialNodeReserved())

}  // namespace vek
