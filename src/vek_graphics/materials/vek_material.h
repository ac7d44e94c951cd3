// The material resource: five stages, the node map keyed by node GUID, a
// vertex-attributes layout, a uniform-buffer descriptor, the alpha mode, the
// shading model and the discard threshold. Stored after the resource members
// as the stages, the three plain values, "nodes" (a list of the map's
// nodes), then the layout and the descriptor.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_H
#define VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_H

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// The material holds one reference on every member object; the image
// texture node list is derived by relocation and never copied or stored.
class Material : public WResource, public virtual IMaterial {
public:
    Material();
    ~Material() override;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(Material)
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute pass of the text encodings, in which the
    // material writes none of its own fields.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_MATERIAL_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    bool_t writeNodes(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers);
    bool_t readNodes(IDeserializer* p_deserializer);
    void rekeyNodes();

    IDisplacementMaterialStage* m_displacementStage;
    IBaseColorMaterialStage* m_baseColorStage;
    ILightingMaterialStage* m_lightingStage;
    IOpacityMaterialStage* m_opacityStage;
    IEmissiveMaterialStage* m_emissiveStage;
    float m_discardAlphaThreshold;
    AlphaModeEnum m_alphaMode;
    ShadingModelEnum m_shadingModel;
    IHashMapOfObjects<GUID_t>* m_nodes;
    IVertexAttributesLayout* m_vertexAttributesLayout;
    IUniformBufferDescriptor* m_uniformBufferDescriptor;
    IListOfObjects* m_materialNodesWithTextures;
    MaterialReserved* m_reservedMaterial;
};

}  // namespace vek

#endif
