// The material graphics attribute of 3D meshes: a list of texture wraps,
// whether normals are generated, and the angle for normal generation.
#ifndef VEK_COMMON_MATERIALS_VEK_I_MESH_GRAPHICS_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_I_MESH_GRAPHICS_ATTRIBUTE_H

#include "vek_common/materials/vek_i_material_graphics_attribute.h"

// The operations of IMeshGraphicsAttribute after those of
// IMaterialGraphicsAttribute, in order.
#define VEK_I_MESH_GRAPHICS_ATTRIBUTE_OPERATIONS(X)                                                     \
    /* The list or null; never creates it. */                                                           \
    X(const IListOfObjects*, getTextureWraps, (), (), const)                                            \
    /* Creates an empty list when there is none; adds a reference when asked. */                        \
    X(IListOfObjects*, getMutableTextureWraps, (bool_t p_addReference), (p_addReference), )             \
    X(void, releaseTextureWraps, (), (), )                                                              \
    X(bool_t, isGenerateNormals, (), (), const)                                                         \
    X(void, setGenerateNormals, (bool_t p_generate), (p_generate), )                                    \
    X(float, getNormalsAngle, (), (), const)                                                            \
    X(void, setNormalsAngle, (float p_angle), (p_angle), )                                              \
    X(MeshGraphicsAttributeReserved*, getMeshGraphicsAttributeReserved, (), (), )

namespace vek {

class IListOfObjects;

VEK_DECLARE_PRIVATE_PART(MeshGraphicsAttributeReserved, MeshGraphicsAttribute, SerializablePartSteps)

// Other names met for the same operations:
//   getMeshGraphicsAttributeReserved    getReserved
class IMeshGraphicsAttribute : public virtual IMaterialGraphicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID; }

    VEK_I_MESH_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IMeshGraphicsAttribute* vek_createObject<vek::IMeshGraphicsAttribute>()
{
    return vek_createGraphicsObjectFromSlot<vek::IMeshGraphicsAttribute>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_MESH_GRAPHICS_ATTRIBUTE, "MeshGraphicsAttribute");
}

#endif
