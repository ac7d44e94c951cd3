// The public wrapper of IMeshVertexAttributes.
#ifndef VEK_COMMON_SCENES_VEK_W_MESH_VERTEX_ATTRIBUTES_H
#define VEK_COMMON_SCENES_VEK_W_MESH_VERTEX_ATTRIBUTES_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_mesh_vertex_attributes.h"

namespace vek {

// Forwards every operation IMeshVertexAttributes declares, the redeclared ones included; the
// other object operations are WObject's.
class WMeshVertexAttributes : public WObject, public virtual IMeshVertexAttributes {
    VEK_WRAPPER_CLASS(WMeshVertexAttributes, IMeshVertexAttributes, MeshVertexAttributes)

public:
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WMeshVertexAttributes)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
