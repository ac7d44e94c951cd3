// The GLSL form of one material node as a conversion records it, the map
// from nodes to those records, and the tests on material inputs that the
// conversion makes before solving.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_MATERIAL_NODE_OUTPUT_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_MATERIAL_NODE_OUTPUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_variable_descriptor.h"

#include <cstdint>

namespace vek {

// How the inputs of an output are joined: 0 not expanded, 1 ", ", 2 " + ",
// 3 " - ", 4 " * ", 5 " / ".
constexpr uint32_t VEK_GLSL_JOIN_NONE = 0;
constexpr uint32_t VEK_GLSL_JOIN_ARGUMENTS = 1;

// Levels below the first solve (or scalar test) that give nothing.
constexpr uint32_t VEK_GLSL_MAX_NODE_DEPTH = 64;

// Nothing is cached between expansions, so a node used twice per level
// would cost 2^64 expansions within the depth limit. One conversion shares
// one budget; once spent, expansions are empty and one warning is logged.
constexpr uint32_t VEK_GLSL_NODE_EXPANSION_BUDGET = 65536;

struct MaterialNodeExpansionBudget {
    uint32_t m_remaining = VEK_GLSL_NODE_EXPANSION_BUDGET;
    bool_t m_warned = 0;
};

class MaterialNodeOutput {
public:
    MaterialNodeOutput() = default;
    MaterialNodeOutput(const MaterialNodeOutput&) = delete;
    MaterialNodeOutput& operator=(const MaterialNodeOutput&) = delete;

    // The node's own expression, or the name placed before its joined inputs.
    String m_text;
    // Used in place of m_text when colour decoding is asked for.
    String m_decodeColorText;
    uint32_t m_operator = VEK_GLSL_JOIN_NONE;
    // The input nodes in order, one reference each; never null once recorded.
    IListOfObjects* m_inputs = nullptr;
    // Per input, the input index it is referenced by (0 whole value, 1-4 one
    // channel); missing entries count as 0.
    Array<uint32_t> m_inputIndices;
};

// One map per conversion; it does not own its records.
using MaterialNodeOutputMap = HashMap<IMaterialNode*, MaterialNodeOutput*>;

// Records p_node with the single text p_text. A node already recorded keeps
// its first output.
void vekGLSLPushMaterialNodeOutput(MaterialNodeOutputMap& p_outputs, IMaterialNode* p_node, const String& p_text);

// Releases every record's input list, frees the records and clears the map.
void vekGLSLReleaseMaterialNodeOutputs(MaterialNodeOutputMap& p_outputs);

// Whether p_input denotes a single float: a scalar node at index 0, one
// channel of an image texture, or an arithmetic operator node over at least
// two such inputs. The graph is walked without caching, so the walk has the
// expansion budget too: once spent, the answer is false with a warning.
bool_t vekGLSLIsScalarMaterialNodeInput(const ObjectInputGUIDReference& p_input, uint32_t p_depth);

// p_out = "<block name>.<variable name>" of descriptor p_index; false, p_out
// unchanged, when there is none (a null entry is traced with p_label).
bool_t vekGLSLResolveUniformInput(uint32_t p_index, const Array<VariableDescriptor*>* p_descriptors,
                                  const IUniformBufferDescriptor* p_uniformBufferDescriptor, const char* p_label,
                                  String& p_out);

}  // namespace vek

#endif
