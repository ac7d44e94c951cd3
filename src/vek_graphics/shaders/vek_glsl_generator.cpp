/*
 * Turns a graph of recorded material nodes into one GLSL expression, and maps engine enum values
 * to GLSL names. The solver starts at one node, looks its recorded text up in the output map and
 * recurses into the inputs, joining their expressions with the node's operator. The result passes
 * back up as a string, and an empty string means that nothing could be produced. A depth count and
 * an expansion budget travel down the recursion, and the budget is shared by all branches of one
 * solve. The scalar form checks its input first and then uses the same solver.
 */
#include "vek_graphics/shaders/vek_glsl_generator.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"

namespace vek {

namespace {

class GLSLGeneratorPart : public StepsClassPart<GLSLGenerator, GLSLGeneratorReserved> {
public:
    using StepsClassPart<GLSLGenerator, GLSLGeneratorReserved>::StepsClassPart;
};

// Indexed by VertexAttributeFormatEnum.
const char* const kGLSLGeneratorAttributeNames[] = {
    "Position",  "Normal",    "Tangent",   "Bitangent",  "Color1",    "Color2",    "TexCoord1",
    "TexCoord2", "TexCoord3", "TexCoord4", "BoneWeight", "BoneIndex", "BoneTotal",
};

// Every code not listed (64-bit integers, double matrices, rectangles, boxes,
// references) has no GLSL type here.
const char* glslGeneratorTypeName(uint32_t p_type)
{
    // Colours share the vector type of their component count, so an RGB float colour and a
    // three-float vector both become vec3. The fallback is ordinary text, not null, so a caller
    // can build a String from any result.
    switch (p_type) {
        case VEK_VARIABLE_BOOL:
            return "bool";
        case VEK_VARIABLE_INT32:
            return "int";
        case VEK_VARIABLE_UINT32:
            return "uint";
        case VEK_VARIABLE_FLOAT:
            return "float";
        case VEK_VARIABLE_DOUBLE:
            return "double";
        case VEK_VARIABLE_VECTOR2_UINT32:
            return "uvec2";
        case VEK_VARIABLE_VECTOR2_INT32:
            return "ivec2";
        case VEK_VARIABLE_VECTOR2_FLOAT:
            return "vec2";
        case VEK_VARIABLE_VECTOR2_DOUBLE:
            return "dvec2";
        case VEK_VARIABLE_VECTOR3_UINT32:
            return "uvec3";
        case VEK_VARIABLE_VECTOR3_INT32:
            return "ivec3";
        case VEK_VARIABLE_VECTOR3_FLOAT:
        case VEK_VARIABLE_COLOR_RGB_FLOAT:
            return "vec3";
        case VEK_VARIABLE_VECTOR3_DOUBLE:
        case VEK_VARIABLE_COLOR_RGB_DOUBLE:
            return "dvec3";
        case VEK_VARIABLE_VECTOR4_UINT32:
            return "uvec4";
        case VEK_VARIABLE_VECTOR4_INT32:
            return "ivec4";
        case VEK_VARIABLE_VECTOR4_FLOAT:
        case VEK_VARIABLE_COLOR_RGBA_FLOAT:
            return "vec4";
        case VEK_VARIABLE_VECTOR4_DOUBLE:
        case VEK_VARIABLE_COLOR_RGBA_DOUBLE:
            return "dvec4";
        case VEK_VARIABLE_MATRIX3x3_FLOAT:
            return "mat3";
        case VEK_VARIABLE_MATRIX4x4_FLOAT:
            return "mat4";
        default:
            return "unknown";
    }
}

// Codes 1 to 5 select the text placed between two joined inputs. Null tells the solver that the
// code has no separator, which it logs while joining.
const char* glslGeneratorSeparator(uint32_t p_operator)
{
    switch (p_operator) {
        case 1:
            return ", ";
        case 2:
            return " + ";
        case 3:
            return " - ";
        case 4:
            return " * ";
        case 5:
            return " / ";
        default:
            return nullptr;
    }
}

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(GLSLGenerator, GraphicsShaderGenerator, GLSLGeneratorPart, GLSLGeneratorReserved,
                          getGLSLGeneratorReserved, VEK_GLSL_GENERATOR_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_CLEAR(GLSLGenerator, GraphicsShaderGenerator)

void GLSLGenerator::init_Backwards()
{
}

void GLSLGenerator::release_Backwards()
{
}

String GLSLGenerator::getVertexAttributeName(VertexAttributeFormatEnum p_semantic)
{
    const uint32_t index = static_cast<uint32_t>(p_semantic);
    // The bound comes from the table itself. A negative enum value becomes a large unsigned index
    // and also ends at the fallback.
    if (index < sizeof(kGLSLGeneratorAttributeNames) / sizeof(kGLSLGeneratorAttributeNames[0])) {
        return String(kGLSLGeneratorAttributeNames[index]);
    }
    return String("unknown");
}

String GLSLGenerator::getVariableTypeName(VariableTypeEnum p_type)
{
    return String(glslGeneratorTypeName(static_cast<uint32_t>(p_type)));
}

// Expands depth first. A node with the text "vec4", operator 1 and inputs that expand to "a" and
// "b" gives "vec4(a, b)"; with no text and operator 2 the same inputs give "(a + b)". A node
// reached along two paths is expanded twice, since no result is cached.
String GLSLGenerator::solveMaterialNodeOutputs(MaterialNodeOutputMap& p_outputs, IMaterialNode* p_node,
                                               bool_t p_decodeColor, uint32_t p_inputIndex, uint32_t p_depth,
                                               MaterialNodeExpansionBudget& p_budget)
{
    // Ends the recursion when the graph contains a cycle. It comes before the lookup, so a node
    // cut off here costs no budget.
    if (p_depth >= VEK_GLSL_MAX_NODE_DEPTH) {
        return String();
    }
    MaterialNodeOutputMap::iterator found = p_outputs.find(p_node);
    if (found == p_outputs.end()) {
        return String();
    }
    // Depth alone does not bound the work: if each node feeds both inputs of the next, the
    // expansions double per level. The flag in the budget limits the warning to one per budget,
    // however many branches run dry.
    if (p_budget.m_remaining == 0) {
        if (!p_budget.m_warned) {
            p_budget.m_warned = 1;
            VEK_LOG_WARN("Material node expansion budget of %u spent: further expansions are empty",
                         VEK_GLSL_NODE_EXPANSION_BUDGET);
        }
        return String();
    }
    --p_budget.m_remaining;

    const MaterialNodeOutput* output = found->m_second;
    // Input index 0 stands for the whole value. Single channels use the plain text even when
    // decoding is requested.
    const bool_t decode = p_decodeColor && p_inputIndex == 0 && !output->m_decodeColorText.isEmpty();
    String result(decode ? output->m_decodeColorText : output->m_text);

    // Index 1 selects r and index 4 selects a, so text T at index 2 becomes "(T).g". The
    // parentheses make the swizzle apply to the whole text. Returning here skips the joining of
    // inputs.
    if (p_inputIndex >= 1 && p_inputIndex <= 4 && !result.isEmpty() && p_node != nullptr &&
        p_node->getClassGUID() == VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
        return String::format("(%s).%c", result.getData(), "rgba"[p_inputIndex - 1]);
    }
    if (output->m_operator == VEK_GLSL_JOIN_NONE || output->m_inputs == nullptr) {
        return result;
    }

    const char* separator = glslGeneratorSeparator(output->m_operator);
    String joined;
    uint32_t parts = 0;
    size_t i = 0;
    const IListOfObjects* inputs = output->m_inputs;
    for (IListOfObjects::const_iterator input = inputs->begin(); input != inputs->end(); ++input, ++i) {
        // An input without a recorded index is read as a whole value. The loop header advances i,
        // so indices stay paired with their inputs even when an empty expansion is skipped.
        const uint32_t inputIndex = i < output->m_inputIndices.getSize() ? output->m_inputIndices.m_data[i] : 0;
        // An object that is not a material node becomes null here, and the lookup in the recursive
        // call then decides the result.
        IMaterialNode* inputNode = dynamic_cast<IMaterialNode*>(*input);
        const String expansion =
            solveMaterialNodeOutputs(p_outputs, inputNode, p_decodeColor, inputIndex, p_depth + 1, p_budget);
        if (expansion.isEmpty()) {
            continue;
        }
        // Separators go in front of later non-empty parts, so skipped inputs leave no stray one:
        // "a", empty and "c" with operator 1 join as "a, c".
        if (parts > 0) {
            if (separator != nullptr) {
                joined.pushBackUTF8String(separator);
            } else {
                VEK_LOG_WARN("Unsupported operator:%d", static_cast<int32_t>(output->m_operator));
            }
        }
        joined.pushBackUTF8SubString(expansion.getData(), expansion.getLength());
        ++parts;
    }
    if (parts > 1 || !result.isEmpty()) {
        result.pushBackAsciiCharacter('(');
        result.pushBackUTF8SubString(joined.getData(), joined.getLength());
        result.pushBackAsciiCharacter(')');
    }
    return result;
}

String GLSLGenerator::solveMaterialNodeOutputs(MaterialNodeOutputMap& p_outputs, IMaterialNode* p_node,
                                               bool_t p_decodeColor, uint32_t p_inputIndex, uint32_t p_depth)
{
    // The budget lives for this one call. To bound several solves together, pass one budget to the
    // other overload.
    MaterialNodeExpansionBudget budget;
    return solveMaterialNodeOutputs(p_outputs, p_node, p_decodeColor, p_inputIndex, p_depth, budget);
}

String GLSLGenerator::solveScalarMaterialNodeInput(MaterialNodeOutputMap& p_outputs,
                                                   const ObjectInputGUIDReference& p_input,
                                                   MaterialNodeExpansionBudget& p_budget)
{
    // The scalar check runs before the solver, so a rejected input uses no budget.
    if (!vekGLSLIsScalarMaterialNodeInput(p_input, 0)) {
        return String();
    }
    IMaterialNode* node = dynamic_cast<IMaterialNode*>(p_input.getObject());
    // Starts at depth 0 without colour decoding, and keeps the channel that the input selects.
    return solveMaterialNodeOutputs(p_outputs, node, 0, p_input.getInputIndex(), 0, p_budget);
}

String GLSLGenerator::solveScalarMaterialNodeInput(MaterialNodeOutputMap& p_outputs,
                                                   const ObjectInputGUIDReference& p_input)
{
    MaterialNodeExpansionBudget budget;
    return solveScalarMaterialNodeInput(p_outputs, p_input, budget);
}

}  // namespace vek
