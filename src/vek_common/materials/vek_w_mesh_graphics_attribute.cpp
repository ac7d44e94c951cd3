/*
 * Defines the members of WMeshGraphicsAttribute by macro. Each operation in the interface's list
 * becomes a forwarder through m_interfaceMeshGraphicsAttribute, and the state, copy and
 * serialization steps reach the implementation through getMeshGraphicsAttributeReserved() on the
 * same pointer.
 */
#include "vek_common/materials/vek_w_mesh_graphics_attribute.h"

namespace vek {

// The second argument must match the direct base in the class declaration, here
// WMaterialGraphicsAttribute. The last one is the pointer member's name without its m_ prefix.
VEK_DEFINE_WRAPPER_CLASS(WMeshGraphicsAttribute, WMaterialGraphicsAttribute, IMeshGraphicsAttribute,
                         MeshGraphicsAttribute, interfaceMeshGraphicsAttribute)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WMeshGraphicsAttribute, IMeshGraphicsAttribute, m_interfaceMeshGraphicsAttribute,    \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_MESH_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMeshGraphicsAttribute,
                               m_interfaceMeshGraphicsAttribute->getMeshGraphicsAttributeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WMeshGraphicsAttribute,
                             m_interfaceMeshGraphicsAttribute->getMeshGraphicsAttributeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WMeshGraphicsAttribute,
                                       m_interfaceMeshGraphicsAttribute->getMeshGraphicsAttributeReserved())

}  // namespace vek
