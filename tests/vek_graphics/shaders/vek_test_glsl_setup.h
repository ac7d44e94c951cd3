// The graphics module started with a GLSL generator, a node-output map
// released after each test, and material nodes of the kinds the generator
// tells apart.
#ifndef VEK_TEST_GLSL_SETUP_H
#define VEK_TEST_GLSL_SETUP_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_graphics/shaders/vek_glsl_generator.h"

namespace vek_test {

// Builds material nodes, records hand-written outputs for them in a map, and lets the generator
// join those outputs into GLSL text. A test makes nodes with makeNode, stores their texts and
// inputs with record, and then calls solve, which reads the same map. Nodes, outputs and generator
// live as long as the fixture, so the node pointers a test holds stay usable until its end.
enum class GLSLNodeKind { Scalar, Vector3, ImageTexture, Operator };

class GLSLSetup : public ::testing::Test {
protected:
    // The factory hands out the interface while solve works on the concrete class, so the cast
    // gives null if another implementation is registered.
    GLSLSetup() : m_generator(dynamic_cast<vek::GLSLGenerator*>(vek_createObject<vek::IGLSLGenerator>()))
    {
        EXPECT_NE(m_generator, nullptr);
    }
    ~GLSLSetup() override
    {
        // Outputs go before the nodes, because the map is keyed by node pointers and the outputs
        // list nodes as inputs.
        vek::vekGLSLReleaseMaterialNodeOutputs(m_outputs);
        for (vek::IMaterialNode* node : m_nodes) {
            node->release();
        }
        m_generator->release();
    }

    vek::IMaterialNode* makeNode(GLSLNodeKind p_kind)
    {
        vek::IMaterialNode* node = nullptr;
        switch (p_kind) {
            case GLSLNodeKind::Scalar:
                node = vek_createObject<vek::IValueMaterialNode<float>>();
                break;
            case GLSLNodeKind::Vector3:
                node = vek_createObject<vek::IValueMaterialNode<vek::Vector3<float>>>();
                break;
            case GLSLNodeKind::ImageTexture:
                node = vek_createObject<vek::IImageTexture2DMaterialNode>();
                break;
            case GLSLNodeKind::Operator:
                node = vek_createObject<vek::IOperatorMaterialNode>();
                break;
        }
        EXPECT_NE(node, nullptr);
        // The fixture releases the node in its destructor, so a test must not release it itself.
        m_nodes.push_back(node);
        return node;
    }

    // Records p_node with a text, a join operator, input nodes and input
    // indices, as the conversion does.
    void record(vek::IMaterialNode* p_node, const char* p_text, uint32_t p_operator,
                std::initializer_list<vek::IMaterialNode*> p_inputs = {},
                std::initializer_list<uint32_t> p_indices = {}, const char* p_decodeText = "")
    {
        vek::MaterialNodeOutput* output = new vek::MaterialNodeOutput();
        output->m_inputs = vek_createObject<vek::IListOfObjects>();
        output->m_text = vek::String(p_text);
        output->m_decodeColorText = vek::String(p_decodeText);
        output->m_operator = p_operator;
        for (vek::IMaterialNode* input : p_inputs) {
            output->m_inputs->pushBack(input);
        }
        for (uint32_t index : p_indices) {
            output->m_inputIndices.pushBack(index);
        }
        // When insert answers false, the map has not taken the output, so the list and the output
        // are freed here.
        if (!m_outputs.insert(p_node, output)) {
            output->m_inputs->release();
            delete output;
        }
    }

    // A line of its own, so that the repeat folding of the log keeps the
    // next line.
    static void logMarker(const char* p_text) { vek_log("test", 0, 2, "marker", "%s", p_text); }

    std::string solve(vek::IMaterialNode* p_node, bool p_decodeColor = false, uint32_t p_inputIndex = 0)
    {
        // The std::string is built before the temporary result of the generator ends, so the
        // returned text does not point into it.
        return m_generator->solveMaterialNodeOutputs(m_outputs, p_node, p_decodeColor, p_inputIndex, 0).getData();
    }

    // Declared first, so graphics starts before the generator is created and ends after the
    // destructor body has released everything.
    GraphicsStarted m_graphics;
    vek::GLSLGenerator* m_generator;
    vek::MaterialNodeOutputMap m_outputs;
    std::vector<vek::IMaterialNode*> m_nodes;
};

}  // namespace vek_test

#endif
