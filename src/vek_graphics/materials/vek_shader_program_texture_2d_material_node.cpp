#include "vek_graphics/materials/vek_shader_program_texture_2d_material_node.h"

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

enum ShaderNodeFieldEnum : uint32_t {
    SHADER_NODE_FIELD_TEXTURE_SIZE,
    SHADER_NODE_FIELD_TEX_COORD_INDEX,
    SHADER_NODE_FIELD_TRANSFORM,
    SHADER_NODE_FIELD_EXTEND,
    SHADER_NODE_FIELD_INPUTS,
    SHADER_NODE_FIELD_SHADER_CODE,
    SHADER_NODE_FIELD_MAIN_FUNCTION,
    SHADER_NODE_FIELD_COUNT
};

const String& shaderNodeField(ShaderNodeFieldEnum p_field)
{
    static const String s_names[SHADER_NODE_FIELD_COUNT] = {
        String("textureSize"), String("texCoordIndex"), String("transform"),    String("extend"),
        String("inputs"),      String("shaderCode"),    String("mainFunction"),
    };
    return s_names[p_field];
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(ShaderProgramTexture2DMaterialNode, MaterialNode,
                                        ShaderProgramTexture2DMaterialNodeReserved,
                                        getShaderProgramTexture2DMaterialNodeReserved,
                                        VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(ShaderProgramTexture2DMaterialNode)
VEK_DEFINE_CLASS_WRITE(ShaderProgramTexture2DMaterialNode)

void ShaderProgramTexture2DMaterialNode::init_Backwards()
{
    m_textureSize = RectSize<float>(128.0f, 128.0f);
    m_texCoordIndex = 0xFFFFFFFEu;
    m_transform.init_This();
    m_extend = VEK_EXTEND_NONE;
}

// Releasing the inputs releases the nodes they are bound to.
void ShaderProgramTexture2DMaterialNode::release_Backwards()
{
    m_textureSize = RectSize<float>(0.0f, 0.0f);
    m_transform.release_This();
    m_inputs.clear();
    m_shaderCode = String();
    m_mainFunction = String();
}

void ShaderProgramTexture2DMaterialNode::copy_Backwards(const ShaderProgramTexture2DMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_textureSize = p_src->m_textureSize;
    m_texCoordIndex = p_src->m_texCoordIndex;
    m_transform = p_src->m_transform;
    m_extend = p_src->m_extend;
    setInputs(p_src->m_inputs);
    m_shaderCode = p_src->m_shaderCode;
    m_mainFunction = p_src->m_mainFunction;
}

bool_t ShaderProgramTexture2DMaterialNode::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!MaterialNode::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!vek_readNestedValueField(p_deserializer, shaderNodeField(SHADER_NODE_FIELD_TEXTURE_SIZE),
                                  m_textureSize) ||
        !p_deserializer->readSingleUInt32Variable(shaderNodeField(SHADER_NODE_FIELD_TEX_COORD_INDEX),
                                                  exists, m_texCoordIndex, nullptr) ||
        !vek_readNestedValueField(p_deserializer, shaderNodeField(SHADER_NODE_FIELD_TRANSFORM),
                                  m_transform)) {
        return 0;
    }
    int16_t extend = static_cast<int16_t>(m_extend);
    if (!p_deserializer->readSingleInt16Variable(shaderNodeField(SHADER_NODE_FIELD_EXTEND), exists,
                                                 extend, vek_convertExtendEnum)) {
        return 0;
    }
    m_extend = static_cast<ExtendEnum>(static_cast<int32_t>(extend));
    return vek_readMaterialNodeInputsField(p_deserializer, shaderNodeField(SHADER_NODE_FIELD_INPUTS),
                                           m_inputs) &&
           p_deserializer->readSingleStringVariable(shaderNodeField(SHADER_NODE_FIELD_SHADER_CODE),
                                                    exists, m_shaderCode, nullptr) &&
           p_deserializer->readSingleStringVariable(
               shaderNodeField(SHADER_NODE_FIELD_MAIN_FUNCTION), exists, m_mainFunction, nullptr);
}

bool_t ShaderProgramTexture2DMaterialNode::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                                     bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!MaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const int16_t extend = static_cast<int16_t>(m_extend);
    const String& sizeType = vek_getVariableTypeName(static_cast<const RectSize<float>*>(nullptr));
    const String& transformType = vek_getVariableTypeName(static_cast<const MaterialInput<Matrix3x3<float>>*>(nullptr));
    if (p_header) {
        return vek_writeNestedValueField(p_serializer, shaderNodeField(SHADER_NODE_FIELD_TEXTURE_SIZE),
                                         sizeType, m_textureSize, p_firstPass, 1, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(
                   shaderNodeField(SHADER_NODE_FIELD_TEX_COORD_INDEX), m_texCoordIndex,
                   p_hasObjectMembers) &&
               vek_writeNestedValueField(p_serializer, shaderNodeField(SHADER_NODE_FIELD_TRANSFORM),
                                         transformType, m_transform, p_firstPass, 1, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleInt16Variable(shaderNodeField(SHADER_NODE_FIELD_EXTEND),
                                                            extend, p_hasObjectMembers) &&
               vek_writeMaterialNodeInputsField(p_serializer, shaderNodeField(SHADER_NODE_FIELD_INPUTS),
                                                m_inputs, p_firstPass, 1, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleStringVariable(
                   shaderNodeField(SHADER_NODE_FIELD_SHADER_CODE), m_shaderCode, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleStringVariable(
                   shaderNodeField(SHADER_NODE_FIELD_MAIN_FUNCTION), m_mainFunction,
                   p_hasObjectMembers);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return vek_writeNestedValueField(p_serializer, shaderNodeField(SHADER_NODE_FIELD_TEXTURE_SIZE),
                                     sizeType, m_textureSize, 0, 0, p_hasObjectMembers) &&
           p_serializer->writeSingleUInt32Variable(shaderNodeField(SHADER_NODE_FIELD_TEX_COORD_INDEX),
                                                   m_texCoordIndex, 0, 0, nullptr) &&
           vek_writeNestedValueField(p_serializer, shaderNodeField(SHADER_NODE_FIELD_TRANSFORM),
                                     transformType, m_transform, 0, 0, p_hasObjectMembers) &&
           p_serializer->writeSingleInt16Variable(shaderNodeField(SHADER_NODE_FIELD_EXTEND), extend, 0,
                                                  0, vek_convertExtendEnum) &&
           vek_writeMaterialNodeInputsField(p_serializer, shaderNodeField(SHADER_NODE_FIELD_INPUTS),
                                            m_inputs, 0, 0, p_hasObjectMembers) &&
           p_serializer->writeSingleStringVariable(shaderNodeField(SHADER_NODE_FIELD_SHADER_CODE),
                                                   m_shaderCode, 0, nullptr) &&
           p_serializer->writeSingleStringVariable(shaderNodeField(SHADER_NODE_FIELD_MAIN_FUNCTION),
                                                   m_mainFunction, 0, nullptr);
}

void ShaderProgramTexture2DMaterialNode::replaceGUIDsWhereAvailable(bool_t p_recursive,
                                                                    HashMap<GUID_t, GUID_t>& p_guids)
{
    MaterialNode::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    vek_replaceMaterialNodeInputGUIDs(m_inputs, p_guids);
}

const RectSize<float>& ShaderProgramTexture2DMaterialNode::getTextureSize() const
{
    return m_textureSize;
}

RectSize<float>& ShaderProgramTexture2DMaterialNode::getMutableTextureSize()
{
    return m_textureSize;
}

void ShaderProgramTexture2DMaterialNode::setTextureSize(const RectSize<float>& p_size)
{
    m_textureSize = p_size;
}

uint32_t ShaderProgramTexture2DMaterialNode::getTexCoordIndex() const
{
    return m_texCoordIndex;
}

void ShaderProgramTexture2DMaterialNode::setTexCoordIndex(uint32_t p_index)
{
    m_texCoordIndex = p_index;
}

const MaterialInput<Matrix3x3<float>>& ShaderProgramTexture2DMaterialNode::getTransform() const
{
    return m_transform;
}

MaterialInput<Matrix3x3<float>>& ShaderProgramTexture2DMaterialNode::getMutableTransform()
{
    return m_transform;
}

void ShaderProgramTexture2DMaterialNode::setTransform(const MaterialInput<Matrix3x3<float>>& p_transform)
{
    m_transform = p_transform;
}

ExtendEnum ShaderProgramTexture2DMaterialNode::getExtend() const
{
    return m_extend;
}

void ShaderProgramTexture2DMaterialNode::setExtend(ExtendEnum p_extend)
{
    m_extend = p_extend;
}

const String& ShaderProgramTexture2DMaterialNode::getShaderCode() const
{
    return m_shaderCode;
}

void ShaderProgramTexture2DMaterialNode::setShaderCode(const String& p_code)
{
    m_shaderCode = p_code;
}

const String& ShaderProgramTexture2DMaterialNode::getMainFunction() const
{
    return m_mainFunction;
}

void ShaderProgramTexture2DMaterialNode::setMainFunction(const String& p_name)
{
    m_mainFunction = p_name;
}

const Array<ObjectInputGUIDReference>& ShaderProgramTexture2DMaterialNode::getInputs() const
{
    return m_inputs;
}

Array<ObjectInputGUIDReference>& ShaderProgramTexture2DMaterialNode::getMutableInputs()
{
    return m_inputs;
}

void ShaderProgramTexture2DMaterialNode::setInputs(const Array<ObjectInputGUIDReference>& p_inputs)
{
    vek_assignMaterialNodeInputs(m_inputs, p_inputs);
}

}  // namespace vek
