// The text encodings of the nodes as outside parsers read them: simple
// fields as attributes (XML) or scalars (JSON), the operator by name when it
// has one, the value and the inputs as children.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/materials/vek_material_node_references.h"
#include "vek_graphics/materials/vek_test_material_nodes_setup.h"
#include "vek_test_saved_text.h"

namespace test_material_node_text_forms {

using namespace vek;
using namespace vek_test;

// Saves material nodes as XML and JSON and reads the text with pugixml and RapidJSON instead of
// the engine's loader. Each test creates a MaterialNodesSetup first, then builds a node, saves it,
// releases it and inspects the text, which no longer needs the node. Names of attributes, children
// and members are checked together with their order. The two operator tests share the helper
// below: it returns a node with three inputs, numbered 0 to 2, and the caller has to release it.
OperatorMaterialNode* newOperatorNode(int32_t p_operator)
{
    OperatorMaterialNode* node = new OperatorMaterialNode();
    node->setOperator(static_cast<MaterialOperatorEnum>(p_operator));
    MaterialNodeInputs inputs;
    for (uint32_t index = 0; index < 3; ++index) {
        GUID_t guid{};
        // Counting from 1 keeps the first input from having the all-zero GUID: the three GUIDs
        // start with 1, 2 and 3.
        reinterpret_cast<uint8_t*>(&guid)[0] = static_cast<uint8_t>(index + 1);
        inputs.pushBack(ObjectInputGUIDReference(nullptr, guid, index));
    }
    node->setInputs(inputs);
    return node;
}

// Pairs an operator value with its expected text. With a null text the test expects the decimal
// digits, so operator 1 must be written as "1".
struct OperatorTextCase {
    int32_t m_operator;
    const char* m_text;  // the name, or null when it is written as a number
};

TEST(MaterialNodeTextForms, OperatorNodeInXml)
{
    MaterialNodesSetup setup;
    for (const OperatorTextCase& item : {OperatorTextCase{VEK_MATERIAL_OPERATOR_PRODUCT, "PRODUCT"},
                                         OperatorTextCase{1, nullptr}}) {
        SCOPED_TRACE(item.m_operator);
        OperatorMaterialNode* node = newOperatorNode(item.m_operator);
        const std::string xml = savedText(node, "xml");
        node->release();
        pugi::xml_document document;
        // With parse_fragment, text without a root element still loads, so a missing object is
        // reported by the fileObject check below and not as a parse error.
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment))
            << xml;
        pugi::xml_node object = document.child("fileObject");
        ASSERT_TRUE(object) << xml;
        // The temporary string from to_string lives until the end of the whole comparison, so its
        // c_str stays valid there.
        EXPECT_STREQ(item.m_text != nullptr ? item.m_text : std::to_string(item.m_operator).c_str(),
                     object.attribute("operator").value());
        // The inputs are the only child, one item per input with two attributes.
        pugi::xml_node inputs = object.first_child();
        EXPECT_STREQ("inputs", inputs.name());
        // A default-constructed xml_node is pugixml's null handle; being equal to it means that no
        // sibling follows.
        EXPECT_EQ(pugi::xml_node(), inputs.next_sibling());
        uint32_t count = 0;
        for (pugi::xml_node input : inputs.children()) {
            std::vector<std::string> attributes;
            for (pugi::xml_attribute attribute : input.attributes()) {
                attributes.push_back(attribute.name());
            }
            EXPECT_EQ((std::vector<std::string>{"guidRef", "inputIndex"}), attributes);
            EXPECT_EQ(pugi::xml_node(), input.first_child());
            // The running count is also the expected index, so the items must keep the order in
            // which the inputs were pushed. A missing attribute would read as 0, which the name
            // comparison above catches.
            EXPECT_EQ(count, input.attribute("inputIndex").as_uint());
            ++count;
        }
        EXPECT_EQ(3u, count);
    }
}

TEST(MaterialNodeTextForms, OperatorNodeInJson)
{
    MaterialNodesSetup setup;
    OperatorMaterialNode* node = newOperatorNode(VEK_MATERIAL_OPERATOR_SUBTRACTION);
    const std::string json = rapidJsonText(savedText(node, "json"));
    node->release();
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    std::vector<std::string> members;
    // RapidJSON keeps members in the order of the text, so the comparison below checks their order
    // as well as their names.
    for (auto it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        members.push_back(it->name.GetString());
    }
    EXPECT_EQ((std::vector<std::string>{"className", "classGUID", "guid", "operator", "inputs"}), members);
    ASSERT_TRUE(top["operator"].IsString()) << json;
    EXPECT_STREQ("SUBTRACTION", top["operator"].GetString());
    ASSERT_TRUE(top["inputs"].IsArray()) << json;
    // An ASSERT, because the lines below read element 2 and need all three to exist.
    ASSERT_EQ(3u, top["inputs"].Size());
    EXPECT_EQ(2u, top["inputs"][2]["inputIndex"].GetUint());
    EXPECT_TRUE(top["inputs"][2]["guidRef"].IsString());
}

TEST(MaterialNodeTextForms, ValueAndFunctionNodes)
{
    MaterialNodesSetup setup;
    ColorRGBMaterialNode* color = new ColorRGBMaterialNode();
    color->getMutableValue().inputType = VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
    color->getMutableValue().inputIndex = 6;
    const std::string xml = savedText(color, "xml");
    const std::string json = rapidJsonText(savedText(color, "json"));
    color->release();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    // The value is a structure, so it has to be a child element; the null attribute handle shows
    // it was not flattened into the object's tag.
    EXPECT_EQ(pugi::xml_attribute(), object.attribute("value"));
    pugi::xml_node value = object.child("value");
    ASSERT_TRUE(value) << xml;
    EXPECT_EQ(pugi::xml_node(), value.next_sibling());

    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    ASSERT_TRUE(top["value"].IsObject()) << json;
    ASSERT_TRUE(top["value"]["inputType"].IsString()) << json;
    EXPECT_STREQ("UNIFORM_BUFFER", top["value"]["inputType"].GetString());
    EXPECT_EQ(6u, top["value"]["inputIndex"].GetUint());

    FunctionMaterialNode* function = new FunctionMaterialNode();
    const std::string functionXml = savedText(function, "xml");
    function->release();
    pugi::xml_document functionDocument;
    ASSERT_TRUE(functionDocument.load_buffer(functionXml.data(), functionXml.size(),
                                             pugi::parse_default | pugi::parse_fragment))
        << functionXml;
    pugi::xml_node functionObject = functionDocument.child("fileObject");
    // A missing attribute also gives "" from value(), so its existence is tested first; only then
    // does the empty string prove that an empty name is written.
    ASSERT_TRUE(functionObject.attribute("functionName")) << functionXml;
    EXPECT_STREQ("", functionObject.attribute("functionName").value());
}

}  // namespace test_material_node_text_forms
