// The tests on material inputs: whether an input denotes a single float,
// its expression, and the names of uniform-buffer inputs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/shaders/vek_test_glsl_setup.h"

namespace test_glsl_inputs {

using namespace vek;
using namespace vek_test;

// Tests three helpers that turn a material input, meaning a node plus an output index, into GLSL
// text. The scalar test walks the inputs stored on the nodes themselves, while solving an
// expression expands the outputs recorded in m_outputs, so a test that needs both must describe
// the same graph twice. Uniform names need no nodes, only a descriptor list and a block. The
// fixture adds helpers that build operator nodes, including shared and cyclic graphs, on which the
// walk has to end by its limits.
class GLSLInputs : public GLSLSetup {
protected:
    // Makes an operator node and wires its inputs, each a pair of node and output index. An empty
    // list is allowed and serves nodes whose inputs can only be set later.
    IOperatorMaterialNode* makeOperator(uint32_t p_operator,
                                        std::initializer_list<std::pair<IObject*, uint32_t>> p_inputs)
    {
        IOperatorMaterialNode* node = dynamic_cast<IOperatorMaterialNode*>(makeNode(GLSLNodeKind::Operator));
        node->setOperator(static_cast<MaterialOperatorEnum>(p_operator));
        setInputs(node, p_inputs);
        return node;
    }

    // Copies of a reference keep only its GUID (the array copies its items
    // when it grows): the objects are set once the inputs are in place.
    static void setInputs(IOperatorMaterialNode* p_node, std::initializer_list<std::pair<IObject*, uint32_t>> p_inputs)
    {
        MaterialNodeInputs& inputs = p_node->getMutableInputs();
        // Clearing first makes a call replace the inputs rather than extend them, so a node can be
        // wired again.
        inputs.clear();
        // One empty slot for each input, which keeps the index in the second loop within the
        // array.
        for (size_t i = 0; i < p_inputs.size(); ++i) {
            inputs.pushBack(ObjectInputGUIDReference());
        }
        size_t i = 0;
        for (const std::pair<IObject*, uint32_t>& input : p_inputs) {
            inputs.m_data[i++].setObjectAndOutput(input.first, GUID_t(), input.second);
        }
    }

    // The reference is returned as a temporary, which C++17 builds directly in its destination.
    // Going through a named copy would matter here, because a copy loses the object and keeps the
    // GUID, which is empty.
    static ObjectInputGUIDReference ref(IObject* p_node, uint32_t p_index)
    {
        return ObjectInputGUIDReference(p_node, GUID_t(), p_index);
    }
};

TEST_F(GLSLInputs, WhichInputsDenoteASingleFloat)
{
    IMaterialNode* scalar = makeNode(GLSLNodeKind::Scalar);
    IMaterialNode* vector = makeNode(GLSLNodeKind::Vector3);
    IMaterialNode* texture = makeNode(GLSLNodeKind::ImageTexture);
    IOperatorMaterialNode* product = makeOperator(4, {{scalar, 0}, {scalar, 0}});
    // Mixes the accepted kinds: an operator made of scalars, channel 3 of a texture and a plain
    // scalar. One operand that is not a single float is enough to refuse the whole sum, as
    // withVector shows.
    IOperatorMaterialNode* nested = makeOperator(2, {{product, 0}, {texture, 3}, {scalar, 0}});
    IOperatorMaterialNode* withVector = makeOperator(2, {{scalar, 0}, {vector, 0}});
    IOperatorMaterialNode* list = makeOperator(1, {{scalar, 0}, {scalar, 0}});
    IOperatorMaterialNode* single = makeOperator(2, {{scalar, 0}});
    IOperatorMaterialNode* unknown = makeOperator(6, {{scalar, 0}, {scalar, 0}});
    // The node must exist before it can be its own input, hence the empty list first and the
    // wiring on the next line.
    IOperatorMaterialNode* cycle = makeOperator(3, {});
    setInputs(cycle, {{cycle, 0}, {cycle, 0}});

    // A scalar node counts at output 0 alone, an image texture at its channels 1 to 4, and an
    // operator at output 0 if it is a supported arithmetic one with at least two operands that all
    // count. The argument list (1) and the unknown operator (6) fail although their inputs are
    // scalars.
    const struct {
        const char* m_name;
        ObjectInputGUIDReference m_input;
        bool m_scalar;
    } cases[] = {
        {"nothing", ref(nullptr, 0), false},
        {"scalar", ref(scalar, 0), true},
        {"scalar at 1", ref(scalar, 1), false},
        {"vector", ref(vector, 0), false},
        {"texture at 0", ref(texture, 0), false},
        {"texture at 1", ref(texture, 1), true},
        {"texture at 4", ref(texture, 4), true},
        {"texture at 5", ref(texture, 5), false},
        {"product of scalars", ref(product, 0), true},
        {"product at 1", ref(product, 1), false},
        {"sum of a product, a channel and a scalar", ref(nested, 0), true},
        {"sum with a vector", ref(withVector, 0), false},
        {"argument list", ref(list, 0), false},
        {"one operand", ref(single, 0), false},
        {"unknown operator", ref(unknown, 0), false},
        {"cycle", ref(cycle, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vekGLSLIsScalarMaterialNodeInput(c.m_input, 0) != 0, c.m_scalar) << c.m_name;
    }
    // The second argument is the depth already reached. At 64 even a plain scalar is refused,
    // while 63 is the last depth that is still examined.
    EXPECT_FALSE(vekGLSLIsScalarMaterialNodeInput(ref(scalar, 0), 64));
    EXPECT_TRUE(vekGLSLIsScalarMaterialNodeInput(ref(scalar, 0), 63));
    // The node holds itself: its inputs go first, so that it can be released.
    cycle->getMutableInputs().clear();
}

TEST_F(GLSLInputs, TheScalarTestOfASharedGraphEndsFast)
{
    // Each level multiplies the next by itself: 2^levels visits.
    auto squares = [this](int p_levels) {
        // Both operands are the same node, so the graph grows by one node per level while the
        // number of paths through it doubles.
        IObject* next = makeNode(GLSLNodeKind::Scalar);
        for (int i = 0; i < p_levels; ++i) {
            next = makeOperator(4, {{next, 0}, {next, 0}});
        }
        return ObjectInputGUIDReference(next, GUID_t(), 0);
    };
    // Eight levels take 1 + 2 + ... + 256 = 511 visits, far below the budget of 65536, so the
    // answer is true and nothing is logged.
    EXPECT_TRUE(vekGLSLIsScalarMaterialNodeInput(squares(8), 0));
    EXPECT_EQ(m_graphics.countInLog("visit budget"), 0u);
    const auto start = std::chrono::steady_clock::now();
    // Sixty levels stay under the depth limit of 64, so it is the visit budget that ends this
    // walk. Spending it gives false, although every leaf is a scalar.
    EXPECT_FALSE(vekGLSLIsScalarMaterialNodeInput(squares(60), 0));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ(m_graphics.countInLog("Material node visit budget of 65536 spent"), 1u);
}

TEST_F(GLSLInputs, ScalarInputsSolveOthersAreEmpty)
{
    IMaterialNode* scalar = makeNode(GLSLNodeKind::Scalar);
    IMaterialNode* vector = makeNode(GLSLNodeKind::Vector3);
    IMaterialNode* texture = makeNode(GLSLNodeKind::ImageTexture);
    record(scalar, "0.5", 0);
    record(vector, "vec3(1.0, 2.0, 3.0)", 0);
    // The last argument is the text for decoded colour. A channel is taken from the plain text, so
    // "t(true)" must not appear in the results below.
    record(texture, "t(false)", 0, {}, {}, "t(true)");
    // The operator and its inputs are given twice: on the node for the scalar test, and in the
    // record for the expansion. They have to agree, here 4 with scalar output 0 and texture output
    // 2.
    IOperatorMaterialNode* product = makeOperator(4, {{scalar, 0}, {texture, 2}});
    record(product, "", 4, {scalar, texture}, {0, 2});

    const struct {
        ObjectInputGUIDReference m_input;
        const char* m_expected;
    } cases[] = {
        {ref(scalar, 0), "0.5"},
        {ref(texture, 2), "(t(false)).g"},
        {ref(product, 0), "(0.5 * (t(false)).g)"},
        {ref(texture, 0), ""},
        {ref(vector, 0), ""},
        {ref(nullptr, 0), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(m_generator->solveScalarMaterialNodeInput(m_outputs, c.m_input).getData()),
                  c.m_expected);
    }
}

TEST_F(GLSLInputs, UniformInputsAreNamedBlockDotVariable)
{
    // Set before the calls, since the last checks count a line in the log.
    m_graphics->setLogLevel(LOG_LEVEL_TRACE);
    IUniformBufferDescriptor* block = vek_createObject<IUniformBufferDescriptor>();
    ASSERT_NE(block, nullptr);
    block->setName(String("material"));
    VariableDescriptor color;
    color.setName(String("baseColor"));
    VariableDescriptor roughness;
    roughness.setName(String("roughness"));
    Array<VariableDescriptor*> descriptors;
    descriptors.pushBack(&color);
    // The null entry keeps its place, so index 2 still means roughness.
    descriptors.pushBack(nullptr);
    descriptors.pushBack(&roughness);

    // Index 3 is the first beyond the list, and 0xffffffffu would turn into -1 if it were handled
    // as a signed number. Both must fail without touching the output, as must a missing list or
    // block.
    const struct {
        uint32_t m_index;
        const Array<VariableDescriptor*>* m_descriptors;
        IUniformBufferDescriptor* m_block;
        const char* m_expected;  // null: false, the output unchanged
    } cases[] = {
        {0, &descriptors, block, "material.baseColor"},
        {2, &descriptors, block, "material.roughness"},
        {1, &descriptors, block, nullptr},
        {3, &descriptors, block, nullptr},
        {0xffffffffu, &descriptors, block, nullptr},
        {0, nullptr, block, nullptr},
        {0, &descriptors, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_index);
        // A fresh marker text for each row shows whether a failed call wrote to its output.
        String out("unchanged");
        const bool_t named = vekGLSLResolveUniformInput(c.m_index, c.m_descriptors, c.m_block, "baseColor", out);
        EXPECT_EQ(named != 0, c.m_expected != nullptr);
        EXPECT_EQ(std::string(out.getData()), c.m_expected != nullptr ? c.m_expected : "unchanged");
    }
    EXPECT_EQ(m_graphics.countInLog("baseColor: Skip null uniform descriptor[1]"), 1u);
    // The shorter text also matches once, so the null entry at index 1 is the one case that logs a
    // skip; the other failing rows do not.
    EXPECT_EQ(m_graphics.countInLog("Skip null uniform descriptor"), 1u);
    block->release();
}

}  // namespace test_glsl_inputs
