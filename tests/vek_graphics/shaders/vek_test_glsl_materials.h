// Materials built for the shader conversion: nodes by GUID byte, stage
// inputs, a layout with chosen keys, a uniform-buffer descriptor, a device
// material with texture slots, and the conversion with the Vulkan device's
// settings.
#ifndef VEK_TEST_GLSL_MATERIALS_H
#define VEK_TEST_GLSL_MATERIALS_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_pattern_texture_2d_material_nodes.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_graphics/shaders/vek_test_glsl_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

// The two shader texts of one conversion.
struct GLSLShaderPair {
    // Stays false until convert() stores the generator's answer, so check it before relying on the
    // two texts.
    bool m_converted = false;
    std::string m_vertex;
    std::string m_fragment;
};

// Owns one material and one device material and offers short calls to fill them. Nodes are named
// by a GUID byte, and inputs and stages refer to them by that byte. Build first and call convert()
// last, since it binds those references and runs the generator.
class GLSLMaterial {
public:
    GLSLMaterial()
        : m_material(vek_createObject<vek::IMaterial>()), m_deviceMaterial(vek_createObject<vek::IDeviceMaterial>())
    {
    }
    ~GLSLMaterial()
    {
        // convert() hands m_material to the device material, so the device material goes first.
        m_deviceMaterial->release();
        m_material->release();
    }
    // A copy would hold the same two raw pointers, and both destructors would release them.
    GLSLMaterial(const GLSLMaterial&) = delete;
    GLSLMaterial& operator=(const GLSLMaterial&) = delete;

    template <typename I>
    I* node(uint8_t p_byte)
    {
        // The byte is the node's handle from here on: pass it to joined(), reference() or a stage
        // setter to connect the node.
        return addMaterialNode<I>(m_material, p_byte);
    }

    template <typename T>
    vek::IValueMaterialNode<T>* value(uint8_t p_byte, const T& p_value,
                                      vek::MaterialInputTypeEnum p_type = vek::VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE,
                                      uint32_t p_index = 0)
    {
        vek::IValueMaterialNode<T>* valueNode = node<vek::IValueMaterialNode<T>>(p_byte);
        vek::MaterialInput<T>& input = valueNode->getMutableValue();
        input.staticValue = p_value;
        input.inputType = p_type;
        // Has a meaning for inputs that aren't static: the cases pass a layout key for a vertex
        // attribute and a position in the descriptor list for a uniform.
        input.inputIndex = p_index;
        return valueNode;
    }

    // An operator (2-5) or, with a name, a function node over the listed
    // inputs: pairs of GUID byte and input index.
    void joined(uint8_t p_byte, uint32_t p_operator, std::initializer_list<std::pair<uint8_t, uint32_t>> p_inputs,
                const char* p_function = nullptr)
    {
        // Both node kinds keep their inputs in the same container type, so one loop below can fill
        // either.
        vek::MaterialNodeInputs* inputs;
        if (p_function != nullptr) {
            vek::IFunctionMaterialNode* function = node<vek::IFunctionMaterialNode>(p_byte);
            function->setFunctionName(vek::String(p_function));
            inputs = &function->getMutableInputs();
        } else {
            vek::IOperatorMaterialNode* operation = node<vek::IOperatorMaterialNode>(p_byte);
            operation->setOperator(static_cast<vek::MaterialOperatorEnum>(p_operator));
            inputs = &operation->getMutableInputs();
        }
        for (const std::pair<uint8_t, uint32_t>& input : p_inputs) {
            vek::ObjectInputGUIDReference reference;
            // The object pointer stays null and just the GUID is stored; convert() binds it later
            // through relocateMaterialNodes(). The order of p_inputs is the order of the operands.
            reference.setObjectAndOutput(nullptr, materialGUID(input.first), input.second);
            inputs->pushBack(reference);
        }
    }

    // An image texture node reading texture slot p_attributeSlot of the
    // drawn element, given device slot p_deviceSlot (none when negative).
    vek::IImageTexture2DMaterialNode* image(uint8_t p_byte, uint32_t p_attributeSlot, int64_t p_deviceSlot,
                                           bool p_srgb = false)
    {
        vek::IImageTexture2DMaterialNode* imageNode = node<vek::IImageTexture2DMaterialNode>(p_byte);
        imageNode->getMutableTexture().attributeSlot = p_attributeSlot;
        imageNode->setColorEncoding(p_srgb ? vek::VEK_COLOR_ENCODING_SRGB : vek::VEK_COLOR_ENCODING_LINEAR);
        // The signed 64-bit parameter leaves room for every 32-bit slot as well as a negative
        // "none".
        if (p_deviceSlot >= 0) {
            // The key pairs a null texture with the attribute slot, the same slot set on the node
            // above. image(4, 2, 7) maps attribute slot 2 to device slot 7.
            m_deviceMaterial->getMutableImageTextureIndices()->insert(
                vek::DeviceMaterialTextureSource(nullptr, p_attributeSlot), static_cast<uint32_t>(p_deviceSlot));
        }
        return imageNode;
    }

    // The attribute under key p_location (the input location).
    void attribute(uint32_t p_location, vek::VertexAttributeFormatEnum p_format, vek::VariableTypeEnum p_type)
    {
        // The location serves both as the map key and as a field of the attribute, so the two
        // agree.
        m_material->getMutableVertexAttributesLayout(0)->getMutableVertexAttributes().set(
            p_location, vek::VertexAttributeInfo(p_location, p_format, p_type, 1, 0, 0));
    }

    // Position, normal and texture coordinate 1 at their usual locations.
    void meshLayout()
    {
        // Keys 0, 1 and 6 leave 2 and 3 free for the tangent frame and 7 to 9 for further texture
        // coordinates.
        attribute(0, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT);
        attribute(1, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, vek::VEK_VARIABLE_VECTOR3_FLOAT);
        attribute(6, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, vek::VEK_VARIABLE_VECTOR2_FLOAT);
    }

    void uniform(const char* p_name, vek::VariableTypeEnum p_type)
    {
        // The block's names are set again on each call, so the first uniform() is enough to set up
        // descriptor 0 and later calls change nothing but the list.
        vek::IUniformBufferDescriptor* descriptor = m_material->getMutableUniformBufferDescriptor(0);
        descriptor->setName(vek::String("material"));
        descriptor->setTypeName(vek::String("MaterialUBO"));
        // Null asks for an empty entry, not for a variable without a name.
        if (p_name == nullptr) {
            descriptor->appendDescriptor(nullptr);
            return;
        }
        vek::VariableDescriptor* variable =
            new vek::VariableDescriptor(p_type, static_cast<vek::VariableCategoryEnum>(2), 0);
        variable->setName(vek::String(p_name));
        descriptor->appendDescriptor(variable);
    }

    static void bind(vek::IMaterialStage* p_stage, uint8_t p_byte, uint32_t p_index)
    {
        // Setting the input alone would leave the stage switched off, so the two go together.
        p_stage->setEnabled(1);
        p_stage->getMutableInput().setObjectAndOutput(nullptr, materialGUID(p_byte), p_index);
    }

    void baseColor(uint8_t p_byte, uint32_t p_index = 0) { bind(m_material->getMutableBaseColorStage(0), p_byte, p_index); }
    void opacity(uint8_t p_byte, uint32_t p_index = 0) { bind(m_material->getMutableOpacityStage(0), p_byte, p_index); }
    void emissive(uint8_t p_byte, uint32_t p_index = 0) { bind(m_material->getMutableEmissiveStage(0), p_byte, p_index); }

    // The lighting stage, enabled; references are set on what it returns.
    vek::ILightingMaterialStage* lighting()
    {
        vek::ILightingMaterialStage* stage = m_material->getMutableLightingStage(0);
        stage->setEnabled(1);
        return stage;
    }

    // Sets the reference without enabling a stage; take p_reference from lighting(), which does
    // that.
    static void reference(vek::ObjectInputGUIDReference& p_reference, uint8_t p_byte, uint32_t p_index = 0)
    {
        p_reference.setObjectAndOutput(nullptr, materialGUID(p_byte), p_index);
    }

    // Binds the references and converts with the Vulkan device's settings
    // (or p_target for the dialect).
    GLSLShaderPair convert(vek::GLSLGenerator* p_generator, uint32_t p_target = 3)
    {
        // Must come before the conversion, because until now the references hold GUIDs without
        // objects.
        m_material->relocateMaterialNodes();
        m_deviceMaterial->setMaterial(m_material);
        // Three uniform and three storage bindings match bindings 0 to 2 and 3 to 5 of the layout
        // in GLSLPipelineDevice.
        p_generator->setUniformBindingsCount(3);
        p_generator->setStorageBindingsCount(3);
        p_generator->setShaderTarget(p_target);
        p_generator->setImageTextureMasksCount(1);
        p_generator->setLightVolumeTexturesCount(1);
        p_generator->setImageTexturesCount(m_imageTextureSlots);
        vek::String vertex;
        vek::String fragment;
        GLSLShaderPair pair;
        pair.m_converted = p_generator->convertDeviceMaterialToShaders(m_deviceMaterial, vertex, fragment) != 0;
        // Copied into the pair because the two vek strings end with this function.
        pair.m_vertex = vertex.getData();
        pair.m_fragment = fragment.getData();
        return pair;
    }

    // Public so that cases can set shading model and alpha mode directly. The destructor releases
    // both, so callers must not.
    vek::IMaterial* m_material;
    vek::IDeviceMaterial* m_deviceMaterial;
    // Read by convert(), so a change has to be made before that call.
    uint32_t m_imageTextureSlots = 8;
};

// The lines of p_text from the first line equal to p_first through the next
// line equal to p_last, joined with newlines; empty when p_first is absent.
inline std::string glslSection(const std::string& p_text, const std::string& p_first, const std::string& p_last)
{
    // Including the newline rules out lines that merely begin with p_first; the loop then skips
    // matches that start in the middle of a line. A last line without a newline is not found.
    size_t start = p_text.find(p_first + "\n");
    while (start != std::string::npos && start != 0 && p_text[start - 1] != '\n') {
        start = p_text.find(p_first + "\n", start + 1);
    }
    if (start == std::string::npos) {
        return std::string();
    }
    // The search may begin at the newline that ends the first line, so the section can be as short
    // as two lines.
    size_t end = p_text.find("\n" + p_last + "\n", start);
    // Without a closing line the rest of the text is returned.
    if (end == std::string::npos) {
        return p_text.substr(start);
    }
    // end is the newline before p_last, so 2 adds that newline and the one after. For "a\nb\nc\n"
    // from "a" to "c", start is 0 and end is 3, and 3 + 1 + 2 = 6 characters are taken.
    return p_text.substr(start, end + p_last.size() + 2 - start);
}

inline size_t glslCount(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    // Advances by one character, so overlapping matches count: "aa" occurs twice in "aaa".
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace vek_test

#endif
