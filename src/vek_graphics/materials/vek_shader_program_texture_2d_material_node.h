// The shader-program texture node. Stored after the node base's fields as
// "textureSize" ("RectSize{float}"), "texCoordIndex", "transform",
// "extend" (16-bit, by name in the text encodings), "inputs" (node input
// list), "shaderCode" and "mainFunction"; every own field goes out in the
// second run of a text encoding.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_H
#define VEK_GRAPHICS_MATERIALS_VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_H

#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_material_node_references.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_graphics/materials/vek_material_node.h"

namespace vek {

class ShaderProgramTexture2DMaterialNode : public MaterialNode, public virtual IShaderProgramTexture2DMaterialNode {
public:
    ShaderProgramTexture2DMaterialNode();
    ~ShaderProgramTexture2DMaterialNode() override;
    ShaderProgramTexture2DMaterialNode(const ShaderProgramTexture2DMaterialNode&) = delete;
    ShaderProgramTexture2DMaterialNode& operator=(const ShaderProgramTexture2DMaterialNode&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ShaderProgramTexture2DMaterialNode)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);
    // The node base's, then every input whose non-zero GUID the map holds.
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    RectSize<float> m_textureSize;
    uint32_t m_texCoordIndex;
    MaterialInput<Matrix3x3<float>> m_transform;
    ExtendEnum m_extend;
    String m_shaderCode;
    String m_mainFunction;
    Array<ObjectInputGUIDReference> m_inputs;
    ShaderProgramTexture2DMaterialNodeReserved* m_reservedShaderProgramTexture2DMaterialNode;
};

}  // namespace vek

#endif
