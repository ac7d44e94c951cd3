// The operator and function nodes: defaults, clear, inputs handed around,
// copies, GUID replacement, every encoding, and the order and pass of their
// fields.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_material_node_references.h"
#include "vek_graphics/materials/vek_test_field_order_serializer.h"
#include "vek_graphics/materials/vek_test_material_nodes_setup.h"
#include "vek_test_saved_text.h"

namespace test_computing_material_nodes {

using namespace vek;
using namespace vek_test;

// Checks the operator and function material nodes by building them, handing inputs around and
// comparing what comes back from copies, saved data and lists of written fields. The input list of
// threeInputs goes through nearly all tests and is compared with kThreeInputs, so the two must
// change together. Tests of shared behaviour loop over kinds(), while saving and field order are
// tested per class. GUIDs come from guidOf, where byte k is p_seed + k: guidOf(0x10) holds 0x10,
// 0x11 and so on, which keeps the seeds used here distinct and makes a swapped byte visible.
GUID_t guidOf(uint8_t p_seed)
{
    GUID_t guid{};
    for (uint8_t index = 0; index < sizeof(GUID_t); ++index) {
        reinterpret_cast<uint8_t*>(&guid)[index] = static_cast<uint8_t>(p_seed + index);
    }
    return guid;
}

// Three inputs: two GUIDs and a zero one.
MaterialNodeInputs threeInputs()
{
    // The input indices 0, 2 and 4 differ from the list positions 0, 1 and 2, so code that
    // confuses the two is caught. No input has an object bound yet; tests that need one bind it
    // afterwards.
    MaterialNodeInputs inputs;
    inputs.pushBack(ObjectInputGUIDReference(nullptr, guidOf(0x10), 0));
    inputs.pushBack(ObjectInputGUIDReference(nullptr, GUID_t{}, 2));
    inputs.pushBack(ObjectInputGUIDReference(nullptr, guidOf(0x30), 4));
    return inputs;
}

// Compares GUID, input index and order, and requires that no input has an object bound. It
// therefore suits copied or loaded lists, but not a node whose inputs a test has just bound.
void expectInputs(const MaterialNodeInputs& p_inputs, const std::vector<std::pair<GUID_t, uint32_t>>& p_expected)
{
    // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
    // indexing past a shorter list, but the caller carries on, so a test that indexes the list
    // afterwards needs its own size check.
    ASSERT_EQ(p_expected.size(), p_inputs.getSize());
    for (size_t index = 0; index < p_expected.size(); ++index) {
        SCOPED_TRACE(index);
        const ObjectInputGUIDReference& input = p_inputs.m_data[index];
        EXPECT_EQ(p_expected[index].first, input.getGUID());
        EXPECT_EQ(p_expected[index].second, input.getInputIndex());
        EXPECT_EQ(nullptr, input.getObject());
    }
}

// Built by calling guidOf before the tests run; that works because guidOf depends on no other
// global.
const std::vector<std::pair<GUID_t, uint32_t>> kThreeInputs = {
    {guidOf(0x10), 0}, {GUID_t{}, 2}, {guidOf(0x30), 4}};

// Both kinds through the steps they share.
struct KindCase {
    // Used only in SCOPED_TRACE, to tell which kind failed.
    const char* m_className;
    // Returns the node as IObject, the type the tests use to clone, copy and release either kind.
    // The caller has to release it.
    std::function<IObject*()> m_create;
    std::function<const MaterialNodeInputs&(IObject*)> m_inputs;
    // Gives access to the node's own list, so a test can bind objects in place. Going through
    // m_setInputs instead would drop the objects.
    std::function<MaterialNodeInputs&(IObject*)> m_mutableInputs;
    std::function<void(IObject*, const MaterialNodeInputs&)> m_setInputs;
};

std::vector<KindCase> kinds()
{
    // The accessor lambdas spell out their reference return types. Without them a lambda would
    // return a copy, and the std::function would hand out a reference to a temporary that is
    // already gone.
    return {
        {"OperatorMaterialNode", [] { return static_cast<IObject*>(vek_createObject<IOperatorMaterialNode>()); },
         [](IObject* p_node) -> const MaterialNodeInputs& {
             return dynamic_cast<IOperatorMaterialNode*>(p_node)->getInputs();
         },
         [](IObject* p_node) -> MaterialNodeInputs& {
             return dynamic_cast<IOperatorMaterialNode*>(p_node)->getMutableInputs();
         },
         [](IObject* p_node, const MaterialNodeInputs& p_inputs) {
             dynamic_cast<IOperatorMaterialNode*>(p_node)->setInputs(p_inputs);
         }},
        {"FunctionMaterialNode", [] { return static_cast<IObject*>(vek_createObject<IFunctionMaterialNode>()); },
         [](IObject* p_node) -> const MaterialNodeInputs& {
             return dynamic_cast<IFunctionMaterialNode*>(p_node)->getInputs();
         },
         [](IObject* p_node) -> MaterialNodeInputs& {
             return dynamic_cast<IFunctionMaterialNode*>(p_node)->getMutableInputs();
         },
         [](IObject* p_node, const MaterialNodeInputs& p_inputs) {
             dynamic_cast<IFunctionMaterialNode*>(p_node)->setInputs(p_inputs);
         }},
    };
}

TEST(ComputingMaterialNodes, DefaultsAndClear)
{
    MaterialNodesSetup setup;
    IOperatorMaterialNode* operatorNode = vek_createObject<IOperatorMaterialNode>();
    ASSERT_NE(nullptr, operatorNode);
    EXPECT_EQ(VEK_MATERIAL_OPERATOR_ADDITION, operatorNode->getOperator());
    EXPECT_EQ(0u, operatorNode->getInputs().getSize());
    // Division differs from the default addition, so the check after clear() can only pass if
    // clear() really resets the operator.
    operatorNode->setOperator(VEK_MATERIAL_OPERATOR_DIVISION);
    operatorNode->setInputs(threeInputs());
    operatorNode->clear();
    EXPECT_EQ(VEK_MATERIAL_OPERATOR_ADDITION, operatorNode->getOperator());
    EXPECT_EQ(0u, operatorNode->getInputs().getSize());
    operatorNode->release();

    IFunctionMaterialNode* functionNode = vek_createObject<IFunctionMaterialNode>();
    ASSERT_NE(nullptr, functionNode);
    EXPECT_EQ("", vek_materialNodeText(functionNode->getFunctionName()));
    functionNode->setFunctionName(String("mix"));
    functionNode->setInputs(threeInputs());
    functionNode->clear();
    EXPECT_EQ("", vek_materialNodeText(functionNode->getFunctionName()));
    EXPECT_EQ(0u, functionNode->getInputs().getSize());
    functionNode->release();
}

// setInputs copies GUIDs and indices without the objects, and a node handed
// its own list keeps it.
TEST(ComputingMaterialNodes, SetInputs)
{
    MaterialNodesSetup setup;
    for (const KindCase& item : kinds()) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        CountingMaterialNode* target = new CountingMaterialNode();
        MaterialNodeInputs inputs = threeInputs();
        // Only the caller's list has an object bound. After setInputs the node's first input must
        // have none, while the caller's list still points at target.
        inputs.m_data[0].setObjectAndOutput(target, guidOf(0x10), 0);
        item.m_setInputs(node, inputs);
        expectInputs(item.m_inputs(node), kThreeInputs);
        EXPECT_EQ(target, inputs.m_data[0].getObject());

        // Binds an object inside the node's list before the list is handed back to its owner. A
        // setInputs that emptied its list before copying would lose all three inputs, and one that
        // treated this as an ordinary copy would lose the object.
        item.m_mutableInputs(node).m_data[2].setObjectAndOutput(target, guidOf(0x30), 4);
        item.m_setInputs(node, item.m_inputs(node));
        ASSERT_EQ(3u, item.m_inputs(node).getSize());
        EXPECT_EQ(target, item.m_inputs(node).m_data[2].getObject());

        // Replacing the list with an empty one must also give up the node's reference to target,
        // which the previous step left in place.
        item.m_setInputs(node, MaterialNodeInputs());
        EXPECT_EQ(0u, item.m_inputs(node).getSize());
        inputs.clear();
        node->release();
        // Giving up the last input reference does not destroy target. It still exists here and
        // goes only with the explicit release() that follows.
        EXPECT_EQ(1, CountingMaterialNode::s_alive);
        target->release();
        EXPECT_EQ(0, CountingMaterialNode::s_alive);
    }
}

// Bound inputs hold one reference each, copies name the nodes by GUID only,
// and the holder gives its references up when it goes.
TEST(ComputingMaterialNodes, CopiesAndReferenceCounts)
{
    MaterialNodesSetup setup;
    for (const KindCase& item : kinds()) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        CountingMaterialNode* first = new CountingMaterialNode();
        CountingMaterialNode* second = new CountingMaterialNode();
        item.m_setInputs(node, threeInputs());
        item.m_mutableInputs(node).m_data[0].setObjectAndOutput(first, guidOf(0x10), 0);
        item.m_mutableInputs(node).m_data[2].setObjectAndOutput(second, guidOf(0x30), 4);
        // A new node starts at count 0, so the count of 1 comes from the bound input alone.
        EXPECT_EQ(1u, first->getReferenceCount());

        IObject* clone = node->clone();
        IObject* copy = item.m_create();
        copy->copyFromSameClass(node);
        expectInputs(item.m_inputs(clone), kThreeInputs);
        expectInputs(item.m_inputs(copy), kThreeInputs);
        EXPECT_EQ(first, item.m_inputs(node).m_data[0].getObject());
        EXPECT_EQ(second, item.m_inputs(node).m_data[2].getObject());
        // Neither the clone nor the copy adds a reference. Had either taken the objects along, the
        // count would be 2 or 3.
        EXPECT_EQ(1u, first->getReferenceCount());
        clone->release();
        copy->release();

        // Rebinding a slot must release the old object and add a reference to the new one: first
        // goes from 1 to 0, and second, now bound in slots 0 and 2, from 1 to 2.
        item.m_mutableInputs(node).m_data[0].setObjectAndOutput(second, guidOf(0x30), 1);
        EXPECT_EQ(0u, first->getReferenceCount());
        EXPECT_EQ(2u, second->getReferenceCount());
        // Destroying the node drops both of its references to second, taking the count from 2 to 0
        // and leaving the object to the test.
        node->release();
        EXPECT_EQ(0u, second->getReferenceCount());
        first->release();
        second->release();
        // The counter is static and shared by both kinds, so each pass has to end at 0 or the next
        // one starts with a wrong count.
        EXPECT_EQ(0, CountingMaterialNode::s_alive);
    }
}

// Inputs whose GUID is a key get the mapped GUID; zero GUIDs are never
// looked up; the node's own GUID follows the object base; collection leaves
// the inputs out.
TEST(ComputingMaterialNodes, GUIDReplacementAndCollection)
{
    MaterialNodesSetup setup;
    for (const KindCase& item : kinds()) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        item.m_setInputs(node, threeInputs());
        CountingMaterialNode* bound = new CountingMaterialNode();
        // With an object bound here, the test can show that replacement changes only the GUID and
        // keeps the input index and the object.
        item.m_mutableInputs(node).m_data[2].setObjectAndOutput(bound, guidOf(0x30), 4);
        const GUID_t own = node->getGUID();

        HashMap<GUID_t, GUID_t> replacements;
        replacements.insert(guidOf(0x30), guidOf(0x70));
        // This entry is a trap: a lookup made for the second input would find it and turn its zero
        // GUID into guidOf(0x50).
        replacements.insert(GUID_t{}, guidOf(0x50));
        replacements.insert(own, guidOf(0x90));
        node->replaceGUIDsWhereAvailable(1, replacements);
        const MaterialNodeInputs& inputs = item.m_inputs(node);
        ASSERT_EQ(3u, inputs.getSize());
        EXPECT_EQ(guidOf(0x10), inputs.m_data[0].getGUID());
        EXPECT_EQ(GUID_t{}, inputs.m_data[1].getGUID());
        EXPECT_EQ(guidOf(0x70), inputs.m_data[2].getGUID());
        EXPECT_EQ(4u, inputs.m_data[2].getInputIndex());
        EXPECT_EQ(bound, inputs.m_data[2].getObject());
        EXPECT_EQ(guidOf(0x90), node->getGUID());

        List<GUID_t> collected;
        node->collectGUIDsWhereAvailable(1, collected);
        // One entry is expected although the node has three inputs, two of them with nonzero
        // GUIDs.
        EXPECT_EQ(1u, collected.getSize());
        node->release();
        bound->release();
    }
}

struct OperatorCase {
    int32_t m_operator;
    // Differs from m_operator only where the value does not fit in 16 signed bits: 65535 is
    // 0xFFFF, which reads back as -1.
    int32_t m_readBack;
    const char* m_xml;  // the XML attribute
};

TEST(ComputingMaterialNodes, OperatorInEveryEncoding)
{
    MaterialNodesSetup setup;
    // The two named operators appear in XML by name, whereas 0, 1 and 9 appear as plain numbers
    // and must still survive the round trip.
    const OperatorCase cases[] = {
        {VEK_MATERIAL_OPERATOR_SUBTRACTION, VEK_MATERIAL_OPERATOR_SUBTRACTION, "operator=\"SUBTRACTION\""},
        {VEK_MATERIAL_OPERATOR_DIVISION, VEK_MATERIAL_OPERATOR_DIVISION, "operator=\"DIVISION\""},
        {0, 0, "operator=\"0\""},
        {1, 1, "operator=\"1\""},
        {9, 9, "operator=\"9\""},
        // Files keep the low 16 bits, read back sign-extended.
        {65535, -1, "operator=\"-1\""},
    };
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        for (const OperatorCase& item : cases) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(item.m_operator));
            OperatorMaterialNode* node = new OperatorMaterialNode();
            node->setOperator(static_cast<MaterialOperatorEnum>(item.m_operator));
            node->setInputs(threeInputs());
            const GUID_t guid = node->getGUID();
            std::string saved;
            IObject* loaded = vek_materialNodeRoundTrip(node, encoding, saved);
            // The original is released before the loaded node is examined, so its GUID had to be
            // noted beforehand.
            node->release();
            ASSERT_NE(nullptr, loaded) << saved;
            // Only XML has its spelling checked; the other encodings are judged by the values read
            // back.
            if (std::strcmp(encoding, "xml") == 0) {
                EXPECT_NE(std::string::npos, saved.find(item.m_xml)) << saved;
            }
            IOperatorMaterialNode* read = dynamic_cast<IOperatorMaterialNode*>(loaded);
            ASSERT_NE(nullptr, read);
            EXPECT_EQ(guid, loaded->getGUID());
            EXPECT_EQ(item.m_readBack, static_cast<int32_t>(read->getOperator()));
            expectInputs(read->getInputs(), kThreeInputs);
            loaded->release();
        }
    }
}

TEST(ComputingMaterialNodes, FunctionInEveryEncoding)
{
    MaterialNodesSetup setup;
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        // The inputs are checked after each name, so a name that upset the reading of the fields
        // behind it would show up there.
        for (const char* name : {"mix", ""}) {
            SCOPED_TRACE(std::string(encoding) + " '" + name + "'");
            FunctionMaterialNode* node = new FunctionMaterialNode();
            node->setFunctionName(String(name));
            node->setInputs(threeInputs());
            std::string saved;
            IObject* loaded = vek_materialNodeRoundTrip(node, encoding, saved);
            node->release();
            ASSERT_NE(nullptr, loaded) << saved;
            IFunctionMaterialNode* read = dynamic_cast<IFunctionMaterialNode*>(loaded);
            ASSERT_NE(nullptr, read);
            EXPECT_EQ(name, vek_materialNodeText(read->getFunctionName()));
            expectInputs(read->getInputs(), kThreeInputs);
            loaded->release();
        }
    }
}

// A stored operator node without "operator" reads operator 0, not the
// default; one without "inputs" reads no inputs.
TEST(ComputingMaterialNodes, AbsentFields)
{
    MaterialNodesSetup setup;
    OperatorMaterialNode* node = new OperatorMaterialNode();
    node->setOperator(VEK_MATERIAL_OPERATOR_PRODUCT);
    node->setInputs(threeInputs());
    std::string text = savedText(node, "xml");
    node->release();
    // The search text includes the leading space, so erasing it removes the whole attribute and
    // leaves the tag well formed.
    const size_t attribute = text.find(" operator=\"PRODUCT\"");
    ASSERT_NE(std::string::npos, attribute) << text;
    text.erase(attribute, std::strlen(" operator=\"PRODUCT\""));
    IObject* loaded = loadText(text, "xml");
    ASSERT_NE(nullptr, loaded) << text;
    EXPECT_EQ(0, static_cast<int32_t>(dynamic_cast<IOperatorMaterialNode*>(loaded)->getOperator()));
    // The inputs must still load in full, which shows that the missing attribute affects only the
    // operator.
    expectInputs(dynamic_cast<IOperatorMaterialNode*>(loaded)->getInputs(), kThreeInputs);
    loaded->release();

    const size_t begin = text.find("<inputs>");
    const size_t end = text.find("</inputs>");
    ASSERT_NE(std::string::npos, end) << text;
    // Erases from the opening tag through the closing one. With begin at 100 and end at 300, the
    // count is 300 + 9 - 100 = 209, covering positions 100 to 308. The operator attribute is
    // already gone, so this second load lacks both fields.
    text.erase(begin, end + std::strlen("</inputs>") - begin);
    loaded = loadText(text, "xml");
    ASSERT_NE(nullptr, loaded) << text;
    EXPECT_EQ(0u, dynamic_cast<IOperatorMaterialNode*>(loaded)->getInputs().getSize());
    loaded->release();
}

// The simple field goes in the single pass or a text encoding's first pass,
// the inputs after it or alone in the second pass; the declarations name the
// structure once.
TEST(ComputingMaterialNodes, FieldOrderAndPass)
{
    MaterialNodesSetup setup;
    OperatorMaterialNode* operatorNode = new OperatorMaterialNode();
    MaterialNodeInputs inputs;
    inputs.pushBack(ObjectInputGUIDReference(nullptr, guidOf(1), 3));
    inputs.pushBack(ObjectInputGUIDReference(nullptr, GUID_t{}, 0));
    operatorNode->setInputs(inputs);
    operatorNode->setOperator(VEK_MATERIAL_OPERATOR_PRODUCT);
    const std::string guid = "01020304-0506-0708-090a-0b0c0d0e0f10";
    // Ten entries for two inputs. The zero GUID is still written as a field, but without a value,
    // so an item has the same fields either way.
    const std::vector<std::string> items = {
        "array inputs=2 254", "item=0", "string guidRef=" + guid + " @", "uint32 inputIndex=3 @", "end item",
        "item=1", "string guidRef @", "uint32 inputIndex=0 @", "end item", "end array"};

    std::vector<std::string> binary = vek_writtenFields(operatorNode, 1, 0);
    // Guards the index arithmetic below: with ten items the operator sits at size - 11, which
    // would wrap around on a shorter list. Only the tail is compared, so fields written ahead of
    // the operator may change freely.
    ASSERT_GE(binary.size(), 1u + items.size());
    EXPECT_EQ("int16 operator=4 @", binary[binary.size() - items.size() - 1]);
    EXPECT_EQ(items, std::vector<std::string>(binary.end() - items.size(), binary.end()));

    std::vector<std::string> text = vek_writtenFields(operatorNode, 0, 0);
    ASSERT_GE(text.size(), 1u + items.size());
    // The second pass writes the inputs alone; the first ends with the operator.
    EXPECT_EQ("int16 operator=4 @", text[text.size() - items.size() - 1]);
    EXPECT_EQ(items, std::vector<std::string>(text.end() - items.size(), text.end()));

    // Although the list has two inputs, the structure appears once, with the GUID of the first
    // input in its guidRef line.
    const std::vector<std::string> declarations = {
        "header int16 operator", "structure ObjectInputGUIDReference", "header string guidRef=" + guid,
        "header uint32 inputIndex", "end structure", "declare inputs=253 254 ObjectInputGUIDReference"};
    std::vector<std::string> header = vek_writtenFields(operatorNode, 1, 1);
    ASSERT_GE(header.size(), declarations.size());
    EXPECT_EQ(declarations, std::vector<std::string>(header.end() - declarations.size(), header.end()));
    operatorNode->release();

    FunctionMaterialNode* functionNode = new FunctionMaterialNode();
    functionNode->setFunctionName(String("clamp"));
    std::vector<std::string> function = vek_writtenFields(functionNode, 1, 0);
    // An empty list still writes its array start and end, directly after the name.
    const std::vector<std::string> tail = {"string functionName=clamp @", "array inputs=0 254", "end array"};
    ASSERT_GE(function.size(), tail.size());
    EXPECT_EQ(tail, std::vector<std::string>(function.end() - tail.size(), function.end()));
    std::vector<std::string> emptyHeader = vek_writtenFields(functionNode, 1, 1);
    // With no inputs the closing declaration must still be there; only this last entry is checked.
    EXPECT_EQ("declare inputs=253 254 ObjectInputGUIDReference", emptyHeader.back());
    functionNode->release();
}

// Every cut of a saved node loads as a node or fails; nothing is read past
// the data.
TEST(ComputingMaterialNodes, CutFilesLoadOrFail)
{
    MaterialNodesSetup setup;
    OperatorMaterialNode* node = new OperatorMaterialNode();
    node->setInputs(threeInputs());
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Array<unsigned char> data;
        ASSERT_EQ(1, vek_saveToData(node, data, String(encoding), 0, String("/tmp/")));
        // Tries each length from 0 up to one byte short of the full data, so the empty file is
        // included and the complete one is not.
        for (size_t size = 0; size < data.getSize(); ++size) {
            Array<unsigned char> cut;
            cut.pushBack(data.m_data, size);
            IObject* loaded = vek_loadFromData(cut, String(encoding), String("/tmp/"));
            // Null is an accepted result here; the checks below apply only when a node comes back.
            if (loaded != nullptr) {
                IOperatorMaterialNode* read = dynamic_cast<IOperatorMaterialNode*>(loaded);
                // EXPECT rather than ASSERT, so the loop goes on and the loaded object is still
                // released after a failure.
                EXPECT_NE(nullptr, read) << size;
                if (read != nullptr) {
                    // Three inputs were saved, so a larger number would mean that a count was
                    // misread from the cut data.
                    EXPECT_LE(read->getInputs().getSize(), 3u);
                }
                loaded->release();
            }
        }
    }
    node->release();
}

}  // namespace test_computing_material_nodes
