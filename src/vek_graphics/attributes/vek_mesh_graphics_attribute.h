// The mesh graphics attribute: a material graphics attribute with a list of
// texture wraps and the normal-generation settings. Stored fields after the
// material attribute's: "textureWraps" (value pass), "generateNormals" and
// "normalsAngle" (attribute pass).
#ifndef VEK_GRAPHICS_ATTRIBUTES_VEK_MESH_GRAPHICS_ATTRIBUTE_H
#define VEK_GRAPHICS_ATTRIBUTES_VEK_MESH_GRAPHICS_ATTRIBUTE_H

#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_graphics/attributes/vek_material_graphics_attribute.h"

namespace vek {

class MeshGraphicsAttribute : public MaterialGraphicsAttribute, public virtual IMeshGraphicsAttribute {
public:
    MeshGraphicsAttribute();
    ~MeshGraphicsAttribute() override;
    MeshGraphicsAttribute(const MeshGraphicsAttribute&) = delete;
    MeshGraphicsAttribute& operator=(const MeshGraphicsAttribute&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(MeshGraphicsAttribute)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_MESH_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IListOfObjects* m_textureWraps;
    bool_t m_generateNormals;
    float m_normalsAngle;
    MeshGraphicsAttributeReserved* m_reservedMeshGraphicsAttribute;
};

}  // namespace vek

#endif
