// The GLSL generator over the shader generator base: the GLSL names of
// vertex attributes and variable types, and the solving of recorded material
// node outputs into expressions. It keeps no state between calls.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_GENERATOR_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_GENERATOR_H

#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_graphics/device/vek_graphics_shader_generator.h"
#include "vek_graphics/shaders/vek_glsl_material_node_output.h"

#include <cstdint>

namespace vek {

class GLSLGenerator : public GraphicsShaderGenerator, public virtual IGLSLGenerator {
public:
    GLSLGenerator();
    ~GLSLGenerator() override;
    GLSLGenerator(const GLSLGenerator&) = delete;
    GLSLGenerator& operator=(const GLSLGenerator&) = delete;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_GLSL_GENERATOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    String getVertexAttributeName(VertexAttributeFormatEnum p_semantic) override;
    // Other names: getShaderTypeName.
    String getVariableTypeName(VariableTypeEnum p_type) override;
    // Appends the vertex and the fragment shader of p_material. False, with
    // a warning and nothing appended, without a device material or material.
    bool_t convertDeviceMaterialToShaders(IDeviceMaterial* p_material, String& p_vertexShader,
                                          String& p_fragmentShader) override;

    // The expression of p_node: its recorded text (the colour-decoding text
    // when p_decodeColor is set at input index 0), one channel of an image
    // texture at input indices 1-4, and its inputs joined by its operator.
    // Empty for a node without output, at depth 64, and once p_budget is
    // spent. The form without a budget gives each call a budget of its own.
    String solveMaterialNodeOutputs(MaterialNodeOutputMap& p_outputs, IMaterialNode* p_node, bool_t p_decodeColor,
                                    uint32_t p_inputIndex, uint32_t p_depth, MaterialNodeExpansionBudget& p_budget);
    String solveMaterialNodeOutputs(MaterialNodeOutputMap& p_outputs, IMaterialNode* p_node, bool_t p_decodeColor,
                                    uint32_t p_inputIndex, uint32_t p_depth);
    // The expression of an input that denotes a single float, else empty.
    String solveScalarMaterialNodeInput(MaterialNodeOutputMap& p_outputs, const ObjectInputGUIDReference& p_input,
                                        MaterialNodeExpansionBudget& p_budget);
    String solveScalarMaterialNodeInput(MaterialNodeOutputMap& p_outputs, const ObjectInputGUIDReference& p_input);

private:
    GLSLGeneratorReserved* m_reservedGLSLGenerator;
};

}  // namespace vek

#endif
