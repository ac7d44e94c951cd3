#include "vek_common/materials/vek_w_material_node.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WMaterialNode, WObject, IMaterialNode, MaterialNode, interfaceMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WMaterialNode, IMaterialNode, m_interfaceMaterialNode, p_ret, p_name, p_params,      \
                                 p_args, p_qual)
VEK_I_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMaterialNode, m_interfaceMaterialNode->getMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WMaterialNode, m_interfaceMaterialNode->getMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WMaterialNode, m_interfaceMaterialNode->getMaterialNodeReserved())

}  // namespace vek
