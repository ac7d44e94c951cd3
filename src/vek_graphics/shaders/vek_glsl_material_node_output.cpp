/*
 * Keeps the records that map a material node to its GLSL text, and answers two questions about
 * material inputs: whether one is a single float, and which uniform block member one names.
 * Records are allocated on push and stay alive until the release function frees them, so that call
 * has to end a conversion. The scalar test recurses through operator nodes, bounded by depth and
 * by a visit budget.
 */
#include "vek_graphics/shaders/vek_glsl_material_node_output.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_computing_material_nodes.h"

namespace vek {

void vekGLSLPushMaterialNodeOutput(MaterialNodeOutputMap& p_outputs, IMaterialNode* p_node, const String& p_text)
{
    MaterialNodeOutput* newOutput = new MaterialNodeOutput();
    newOutput->m_inputs = vek_createObject<IListOfObjects>();
    VEK_ASSERT(newOutput->m_inputs != NULL);
    newOutput->m_text = p_text;
    newOutput->m_operator = VEK_GLSL_JOIN_NONE;
    // A refused insert leaves the new record with no entry to be freed through later, so its list
    // reference and its memory are given up here.
    if (!p_outputs.insert(p_node, newOutput)) {
        newOutput->m_inputs->release();
        delete newOutput;
    }
}

void vekGLSLReleaseMaterialNodeOutputs(MaterialNodeOutputMap& p_outputs)
{
    for (MaterialNodeOutputMap::iterator entry = p_outputs.begin(); entry != p_outputs.end(); ++entry) {
        MaterialNodeOutput* output = entry->m_second;
        if (output->m_inputs != nullptr) {
            output->m_inputs->release();
        }
        delete output;
    }
    p_outputs.clear();
}

namespace {

// The scalar test of one input within the budget; a spent budget answers
// false, with one warning.
bool_t glslScalarInputTest(const ObjectInputGUIDReference& p_input, uint32_t p_depth,
                           MaterialNodeExpansionBudget& p_budget)
{
    IObject* node = p_input.getObject();
    if (node == nullptr || p_depth >= VEK_GLSL_MAX_NODE_DEPTH) {
        return 0;
    }
    if (p_budget.m_remaining == 0) {
        if (!p_budget.m_warned) {
            p_budget.m_warned = 1;
            VEK_LOG_WARN("Material node visit budget of %u spent: the input does not count as a single float",
                         VEK_GLSL_NODE_EXPANSION_BUDGET);
        }
        return 0;
    }
    // Charged per visit, not per node: a node reached along two paths costs two.
    --p_budget.m_remaining;
    const uint32_t inputIndex = p_input.getInputIndex();
    const GUID_t& classGUID = node->getClassGUID();
    if (classGUID == VEK_SCALAR_MATERIAL_NODE_CLASS_GUID) {
        return inputIndex == 0;
    }
    if (classGUID == VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
        return inputIndex >= 1 && inputIndex <= 4;
    }
    if (classGUID != VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID || inputIndex != 0) {
        return 0;
    }
    IOperatorMaterialNode* operatorNode = dynamic_cast<IOperatorMaterialNode*>(node);
    if (operatorNode == nullptr) {
        return 0;
    }
    // Cast to an unsigned number so that a value outside the enum simply fails the range check.
    const uint32_t code = static_cast<uint32_t>(operatorNode->getOperator());
    if (code < VEK_MATERIAL_OPERATOR_ADDITION || code > VEK_MATERIAL_OPERATOR_DIVISION) {
        return 0;
    }
    const MaterialNodeInputs& inputs = operatorNode->getInputs();
    if (inputs.getSize() < 2) {
        return 0;
    }
    // The first input that is not a single float ends the walk. A scalar node plus channel 2 of an
    // image passes; the same sum with the whole image at index 0 fails.
    for (size_t i = 0; i < inputs.getSize(); ++i) {
        if (!glslScalarInputTest(inputs.m_data[i], p_depth + 1, p_budget)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

bool_t vekGLSLIsScalarMaterialNodeInput(const ObjectInputGUIDReference& p_input, uint32_t p_depth)
{
    // The budget is local, so each call starts with the full count and may log its own warning.
    MaterialNodeExpansionBudget budget;
    return glslScalarInputTest(p_input, p_depth, budget);
}

bool_t vekGLSLResolveUniformInput(uint32_t p_index, const Array<VariableDescriptor*>* p_descriptors,
                                  const IUniformBufferDescriptor* p_uniformBufferDescriptor, const char* p_label,
                                  String& p_out)
{
    if (p_descriptors == nullptr || p_uniformBufferDescriptor == nullptr || p_index >= p_descriptors->getSize()) {
        return 0;
    }
    const VariableDescriptor* descriptor = p_descriptors->m_data[p_index];
    if (descriptor == nullptr) {
        VEK_LOG_TRACE("%s: Skip null uniform descriptor[%u]", p_label != nullptr ? p_label : "", p_index);
        return 0;
    }
    // Block "material" and variable "color" give "material.color".
    String name(p_uniformBufferDescriptor->getName());
    name.pushBackAsciiCharacter('.');
    name.pushBackUTF8String(descriptor->getName().getData());
    p_out = name;
    return 1;
}

}  // namespace vek
