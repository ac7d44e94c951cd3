/*
 * Defines the class members and the state, copy and serialization steps of all value node wrappers
 * by applying one macro to the list of kinds. The operation forwarders are absent here because the
 * header defines them inline in each class.
 */
#include "vek_common/materials/vek_w_value_material_nodes.h"

namespace vek {

// Takes four parameters because the kinds list supplies four, though only p_name is used. For
// Scalar, W##p_name##MaterialNode becomes WScalarMaterialNode, while the pointer name stays the
// same for every kind.
#define VEK_W_VALUE_MATERIAL_NODE_MEMBERS(p_type, p_name, p_slot, p_guid)                                         \
    VEK_DEFINE_WRAPPER_CLASS(W##p_name##MaterialNode, WMaterialNode, I##p_name##MaterialNode, ValueMaterialNode,  \
                             interface##p_name##MaterialNode)                                                     \
    VEK_DEFINE_WRAPPER_STATE_STEPS(W##p_name##MaterialNode,                                                       \
                                   m_interfaceValueMaterialNode->getValueMaterialNodeReserved())                  \
    VEK_DEFINE_WRAPPER_COPY_STEP(W##p_name##MaterialNode,                                                         \
                                 m_interfaceValueMaterialNode->getValueMaterialNodeReserved())                    \
    VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(W##p_name##MaterialNode,                                               \
                                           m_interfaceValueMaterialNode->getValueMaterialNodeReserved())
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_W_VALUE_MATERIAL_NODE_MEMBERS)
#undef VEK_W_VALUE_MATERIAL_NODE_MEMBERS

}  // namespace vek
