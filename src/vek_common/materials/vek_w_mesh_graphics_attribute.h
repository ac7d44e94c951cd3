// The public wrapper of IMeshGraphicsAttribute.
#ifndef VEK_COMMON_MATERIALS_VEK_W_MESH_GRAPHICS_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_W_MESH_GRAPHICS_ATTRIBUTE_H

#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_w_material_graphics_attribute.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Adds the mesh attribute operations to WMaterialGraphicsAttribute. The operations are declared
// from the interface's own list, the same list that the source file expands into forwarders, so
// declarations and definitions cannot drift apart.
class WMeshGraphicsAttribute : public WMaterialGraphicsAttribute, public virtual IMeshGraphicsAttribute {
    VEK_WRAPPER_CLASS(WMeshGraphicsAttribute, IMeshGraphicsAttribute, MeshGraphicsAttribute)

    VEK_I_MESH_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WMeshGraphicsAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
