/*
 * Defines the out-of-line members of WMeshVertexAttributes by expanding the operation lists its
 * header declares from, so that declarations and bodies stay in step.
 */
#include "vek_common/scenes/vek_w_mesh_vertex_attributes.h"

namespace vek {

// The class, interface and name stem must be those given to VEK_WRAPPER_CLASS in the header; the
// base and the interface name are added here, where the definitions are made.
VEK_DEFINE_WRAPPER_CLASS(WMeshVertexAttributes, WObject, IMeshVertexAttributes, MeshVertexAttributes,
                         interfaceMeshVertexAttributes)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WMeshVertexAttributes, IMeshVertexAttributes, m_interfaceMeshVertexAttributes, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMeshVertexAttributes,
                               m_interfaceMeshVertexAttributes->getMeshVertexAttributesReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WMeshVertexAttributes, m_interfaceMeshVertexAttributes->getMeshVertexAttributesReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WMeshVertexAttributes,
                                       m_interfaceMeshVertexAttributes->getMeshVertexAttributesReserved())

}  // namespace vek
