// Binding stage and node references to the nodes of the material's map:
// which references are bound, which stay as they were, graphs whose paths
// multiply, cycles, and a long chain read from a file.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_core/resources/vek_test_resources.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_test_owned.h"

namespace test_material_relocation {

using namespace vek;
using namespace vek_test;

// Checks which references relocateMaterialNodes binds by comparing the object a reference holds
// with the node stored in the material's map under the expected GUID. Each test builds a material
// from the fixture or by hand, relocates it, and then reads stages and node inputs; some also read
// reference counts to see who holds a node. GUIDs are derived from small bytes or indices, so a
// test can name a node before it exists. The lookup below gives null for a GUID the map lacks, and
// adds no reference to the node it returns.
IObject* nodeOf(IMaterial* p_material, uint8_t p_byte)
{
    IHashMapOfObjects<GUID_t>::iterator it = p_material->getMutableNodes(0)->find(materialGUID(p_byte));
    return it == p_material->getMutableNodes(0)->end() ? nullptr : it->m_second;
}

// The byte must name a function or an operator node: for other kinds the second cast gives null,
// which is then dereferenced. The result refers to the node's own list, so pushing to it changes
// the node.
MaterialNodeInputs& inputsOf(IMaterial* p_material, uint8_t p_byte)
{
    IObject* node = nodeOf(p_material, p_byte);
    if (IFunctionMaterialNode* function = dynamic_cast<IFunctionMaterialNode*>(node)) {
        return function->getMutableInputs();
    }
    return dynamic_cast<IOperatorMaterialNode*>(node)->getMutableInputs();
}

// The search goes on one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

// Every level of the base colour chain, the other enabled stages and the
// nine lighting references are bound to the map's nodes; the lighting
// stage's own input, the emissive mask and the shader-program node's
// inputs are not; the image node is listed.
TEST(MaterialRelocationTest, FixtureBindsEveryReachableReference)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    material->relocateMaterialNodes();
    IMaterial* m = material.get();
    EXPECT_EQ(m->getBaseColorStage()->getInput().getObject(), nodeOf(m, 1));
    // Binding fills in the object and must leave the input index as it was.
    EXPECT_EQ(m->getBaseColorStage()->getInput().getInputIndex(), 1u);
    // Follows the chain one level at a time: node 1 feeds from node 20, and node 20 from node 21.
    EXPECT_EQ(inputsOf(m, 1).getData()[0].getObject(), nodeOf(m, 20));
    EXPECT_EQ(inputsOf(m, 20).getData()[0].getObject(), nodeOf(m, 21));
    EXPECT_EQ(m->getDisplacementStage()->getInput().getObject(), nodeOf(m, 2));
    EXPECT_EQ(m->getOpacityStage()->getInput().getObject(), nodeOf(m, 3));
    EXPECT_EQ(m->getEmissiveStage()->getInput().getObject(), nodeOf(m, 4));
    EXPECT_EQ(m->getLightingStage()->getInput().getObject(), nullptr);
    EXPECT_EQ(m->getEmissiveStage()->getMask().getObject(), nullptr);
    // The order of this array matters: entry i is expected to be bound to node 10 + i, so the
    // first goes to node 10 and the ninth to node 18.
    std::array<ObjectInputGUIDReference*, 9> references = lightingReferences(m->getMutableLightingStage(0));
    for (uint8_t index = 0; index < 9; ++index) {
        EXPECT_EQ(references[index]->getObject(), nodeOf(m, static_cast<uint8_t>(10 + index))) << int(index);
        EXPECT_EQ(references[index]->getInputIndex(), 1u);
    }
    // Node 13 was itself bound above, through lighting reference 3, yet relocation does not go on
    // into its inputs.
    IShaderProgramTexture2DMaterialNode* program = dynamic_cast<IShaderProgramTexture2DMaterialNode*>(nodeOf(m, 13));
    EXPECT_EQ(program->getMutableInputs().getData()[0].getObject(), nullptr);
    const IListOfObjects* images = m->getMaterialNodesWithTextures();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->getCount(), 1u);
    EXPECT_EQ(images->front(), nodeOf(m, 10));
    EXPECT_EQ(nodeOf(m, 10)->getReferenceCount(), 2u);  // the lighting reference and the list
}

// References that relocation leaves as they were.
TEST(MaterialRelocationTest, DisabledStagesZeroAndUnknownGUIDsStayUnbound)
{
    MaterialSetup setup;
    // The change is a plain function pointer, so the lambdas in the table can't capture anything.
    struct Case {
        const char* m_name;
        void (*m_change)(IMaterial*);
    };
    const Case cases[] = {
        {"disabled stage", [](IMaterial* m) { m->getMutableBaseColorStage(0)->setEnabled(0); }},
        {"zero GUID", [](IMaterial* m) { m->getMutableBaseColorStage(0)->getMutableInput().setGUID(GUID_t{}); }},
        {"unknown GUID",
         [](IMaterial* m) { m->getMutableBaseColorStage(0)->getMutableInput().setGUID(materialGUID(99)); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        Owned<IMaterial> material(newFixtureMaterial());
        // The change has to come before relocation, while the reference is still unbound.
        test.m_change(material.get());
        material->relocateMaterialNodes();
        EXPECT_EQ(material->getBaseColorStage()->getInput().getObject(), nullptr);
        // With the way in through the base colour stage cut, node 1 is not reached, so its own
        // input stays unbound as well.
        EXPECT_EQ(inputsOf(material.get(), 1).getData()[0].getObject(), nullptr);
        // The opacity stage serves as the control: one unbound stage does not stop the others from
        // being bound.
        EXPECT_EQ(material->getOpacityStage()->getInput().getObject(), nodeOf(material.get(), 3));
    }
    // A disabled lighting stage binds none of its references.
    Owned<IMaterial> material(newFixtureMaterial());
    material->getMutableLightingStage(0)->setEnabled(0);
    material->relocateMaterialNodes();
    EXPECT_EQ(material->getLightingStage()->getAmbient().getObject(), nullptr);
    EXPECT_EQ(material->getLightingStage()->getAmbientOcclusion().getObject(), nullptr);
}

// 64 diamonds in a chain (each top node feeds two nodes that both feed the
// next top) have 2^64 paths; each node's inputs are bound once.
TEST(MaterialRelocationTest, ChainedDiamondsAreBoundQuickly)
{
    MaterialSetup setup;
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    const int kDiamonds = 64;
    IMaterialStage* stage = material->getMutableBaseColorStage(0);
    stage->setEnabled(1);
    // Built with explicit GUIDs: top i is {1, i}, its sides {2, i} and {3, i}.
    auto guidOfNode = [](uint8_t p_kind, int p_level) {
        // Kind and level take one byte each, so no two nodes share a GUID. The highest level is
        // 64, which fits in a byte.
        GUID_t guid{};
        guid.m_bytes[0] = p_kind;
        guid.m_bytes[1] = static_cast<uint8_t>(p_level);
        return guid;
    };
    IHashMapOfObjects<GUID_t>* nodes = material->getMutableNodes(0);
    auto addNode = [nodes](const GUID_t& p_guid) {
        IOperatorMaterialNode* node = vek_createObject<IOperatorMaterialNode>();
        setObjectGUID(node, p_guid);
        nodes->pushBack(p_guid, node, nullptr);
        // The map holds the node from here on, so the creator's reference is given up. The
        // returned pointer is borrowed and stays usable while the node is in the map.
        node->release();
        return node;
    };
    auto addInput = [](IOperatorMaterialNode* p_node, const GUID_t& p_guid) {
        ObjectInputGUIDReference input;
        input.setObjectAndOutput(nullptr, p_guid, 0);
        p_node->getMutableInputs().pushBack(input);
    };
    // Runs one level past the last diamond, where only the closing top is added: 64 levels of
    // three nodes and one more make 193.
    for (int level = 0; level <= kDiamonds; ++level) {
        IOperatorMaterialNode* top = addNode(guidOfNode(1, level));
        if (level == kDiamonds) {
            break;
        }
        IOperatorMaterialNode* left = addNode(guidOfNode(2, level));
        IOperatorMaterialNode* right = addNode(guidOfNode(3, level));
        addInput(top, guidOfNode(2, level));
        addInput(top, guidOfNode(3, level));
        // The next top does not exist yet. The input only names it by GUID, and relocation looks
        // it up once the whole graph is in the map.
        addInput(left, guidOfNode(1, level + 1));
        addInput(right, guidOfNode(1, level + 1));
    }
    stage->getMutableInput().setObjectAndOutput(nullptr, guidOfNode(1, 0), 0);
    // The steady clock is not moved by changes to the system time, so the limit measures the
    // relocation alone.
    const auto start = std::chrono::steady_clock::now();
    material->relocateMaterialNodes();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    for (int level = 0; level < kDiamonds; ++level) {
        IObject* next = nodes->find(guidOfNode(1, level + 1))->m_second;
        for (uint8_t side = 2; side <= 3; ++side) {
            IOperatorMaterialNode* node =
                dynamic_cast<IOperatorMaterialNode*>(nodes->find(guidOfNode(side, level))->m_second);
            EXPECT_EQ(node->getMutableInputs().getData()[0].getObject(), next) << level;
        }
        // The two sides' inputs and nothing else hold the next top.
        EXPECT_EQ(next->getReferenceCount(), 2u) << level;
    }
}

// A node that feeds itself, directly or through another: the reference
// that closes the cycle stays unbound with one warning, the others are
// bound, and releasing the material frees every node.
TEST(MaterialRelocationTest, CyclesAreCutAtTheReferenceThatClosesThem)
{
    struct Case {
        const char* m_name;
        uint8_t m_second;  // 0: the node feeds itself
    };
    const Case cases[] = {{"self", 0}, {"two nodes", 2}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        MaterialSetup setup;
        Owned<IMaterial> material(vek_createObject<IMaterial>());
        IOperatorMaterialNode* first = addMaterialNode<IOperatorMaterialNode>(material.get(), 1);
        // Stands for the node whose input closes the cycle. It stays equal to first in the "self"
        // case and becomes node 2 in the other.
        IOperatorMaterialNode* last = first;
        if (test.m_second != 0) {
            last = addMaterialNode<IOperatorMaterialNode>(material.get(), test.m_second);
            addNodeInput(first->getMutableInputs(), test.m_second);
        }
        // This is the closing reference: 1 to 1 in the first case, and 2 back to 1 after 1 to 2 in
        // the second.
        addNodeInput(last->getMutableInputs(), 1);
        IMaterialStage* stage = material->getMutableBaseColorStage(0);
        stage->setEnabled(1);
        stage->getMutableInput().setObjectAndOutput(nullptr, materialGUID(1), 0);
        material->relocateMaterialNodes();
        EXPECT_EQ(countOf(setup.logText(), "cycle"), 1u) << setup.logText();
        // Relocating again must not bind the cut reference after all. The log is read before this
        // call, so the single warning is expected of one pass.
        material->relocateMaterialNodes();
        EXPECT_EQ(stage->getInput().getObject(), first);
        EXPECT_EQ(last->getMutableInputs().getData()[0].getObject(), nullptr);
        // The cut reference loses only its object; the GUID still says which node it meant.
        EXPECT_EQ(last->getMutableInputs().getData()[0].getGUID(), materialGUID(1));
        if (last != first) {
            EXPECT_EQ(first->getMutableInputs().getData()[0].getObject(), last);
        }
        // These references keep the nodes alive after the material is gone, so that their counts
        // can be read. In the "self" case both calls go to the same node.
        first->addRef();
        last->addRef();
        material.reset(nullptr);
        // The count is one lower than the number of holders. Two addRef calls on the same node
        // therefore leave 1 and a single one leaves 0; a higher number would mean that a binding
        // still holds the node.
        EXPECT_EQ(first->getReferenceCount(), last == first ? 1u : 0u);
        first->release();
        if (last != first) {
            EXPECT_EQ(last->getReferenceCount(), 0u);
            last->release();
        }
    }
}

// A chain of 100,000 function nodes stored in vbf and read back relocates
// without running out of stack.
TEST(MaterialRelocationTest, LongChainFromFileIsBound)
{
    MaterialSetup setup;
    const uint32_t kLength = 100000;
    auto guidOfLink = [](uint32_t p_index) {
        GUID_t guid{};
        // The fixed 7 keeps link 0 from having the all-zero GUID. The index follows with its
        // lowest byte first, so link 99,999 (0x01869F) gets the bytes 9F, 86 and 01.
        guid.m_bytes[0] = 7;
        guid.m_bytes[1] = static_cast<uint8_t>(p_index);
        guid.m_bytes[2] = static_cast<uint8_t>(p_index >> 8);
        guid.m_bytes[3] = static_cast<uint8_t>(p_index >> 16);
        return guid;
    };
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    IHashMapOfObjects<GUID_t>* nodes = material->getMutableNodes(0);
    for (uint32_t index = 0; index < kLength; ++index) {
        IFunctionMaterialNode* node = vek_createObject<IFunctionMaterialNode>();
        setObjectGUID(node, guidOfLink(index));
        // The last link gets no input, which ends the chain.
        if (index + 1 < kLength) {
            ObjectInputGUIDReference input;
            input.setObjectAndOutput(nullptr, guidOfLink(index + 1), 0);
            node->getMutableInputs().pushBack(input);
        }
        nodes->pushBack(guidOfLink(index), node, nullptr);
        node->release();
    }
    IMaterialStage* stage = material->getMutableEmissiveStage(0);
    stage->setEnabled(1);
    stage->getMutableInput().setObjectAndOutput(nullptr, guidOfLink(0), 0);
    Owned<IObject> loaded(roundTrip(material.get(), "vbf"));
    IMaterial* read = dynamic_cast<IMaterial*>(loaded.get());
    ASSERT_NE(read, nullptr);
    // All links must have survived the file before relocation is tried, since the lookups below
    // use their results unchecked.
    ASSERT_EQ(read->getNodes()->getCount(), kLength);
    read->relocateMaterialNodes();
    IHashMapOfObjects<GUID_t>* readNodes = read->getMutableNodes(0);
    // Link 99,998 is the last one with an input, so finding it bound shows that the walk got to
    // the far end of the chain.
    IFunctionMaterialNode* before = dynamic_cast<IFunctionMaterialNode*>(readNodes->find(guidOfLink(kLength - 2))->m_second);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getMutableInputs().getData()[0].getObject(), readNodes->find(guidOfLink(kLength - 1))->m_second);
}

// A copy's references bind to the copy's own nodes.
TEST(MaterialRelocationTest, CopyBindsToItsOwnNodes)
{
    MaterialSetup setup;
    Owned<IMaterial> source(newFixtureMaterial());
    source->relocateMaterialNodes();
    Owned<IMaterial> copy(dynamic_cast<IMaterial*>(source->clone()));
    ASSERT_EQ(copy->getNodes()->getCount(), std::size(kFixtureNodeBytes));
    // The source was already relocated, but the clone starts with unbound references and needs a
    // relocation of its own.
    EXPECT_EQ(copy->getBaseColorStage()->getInput().getObject(), nullptr);
    EXPECT_EQ(inputsOf(copy.get(), 1).getData()[0].getObject(), nullptr);
    copy->relocateMaterialNodes();
    // Shows first that the two materials share no node. Without that, the checks below could not
    // tell a binding to the copy's node from one to the source's.
    for (uint8_t byte : kFixtureNodeBytes) {
        EXPECT_NE(nodeOf(copy.get(), byte), nodeOf(source.get(), byte)) << int(byte);
    }
    EXPECT_EQ(copy->getBaseColorStage()->getInput().getObject(), nodeOf(copy.get(), 1));
    EXPECT_EQ(inputsOf(copy.get(), 20).getData()[0].getObject(), nodeOf(copy.get(), 21));
    // The list of image nodes belongs to each material too, so the copy's must name the copy's
    // node 10.
    EXPECT_EQ(copy->getMaterialNodesWithTextures()->front(), nodeOf(copy.get(), 10));
}

}  // namespace test_material_relocation
