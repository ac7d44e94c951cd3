// The XML and JSON forms of projects and 2D scenes as outside parsers
// (pugixml, RapidJSON) read them: which fields are attributes, which are
// elements, and in what order.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_project/scenes/vek_project.h"
#include "vek_project/scenes/vek_scene_2d.h"
#include "vek_project/scenes/vek_scene_stage_2d.h"
#include "vek_project/scenes/vek_test_project_setup.h"
#include "vek_test_owned.h"

namespace test_scene_text_forms {

using namespace vek;
using namespace vek_test;

// These serve both as input to vek_parseGUID and as the expected output, so they must be spelled
// exactly as the writer spells GUIDs, in lower case with hyphens.
const char* const kGraph = "0a0a0a0a-0000-4000-8000-00000000000a";
const char* const kNode = "01010101-0000-4000-8000-000000000001";

// The names of the direct children in document order. Text between the elements would appear as an
// empty name, since pugixml gives text nodes none, so an exact comparison also notices stray text;
// blanks alone are dropped by the default parsing.
std::vector<std::string> childNames(const pugi::xml_node& p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    return names;
}

// The value must be an object, as RapidJSON asserts on other kinds. Members come in the order of
// the text, which lets the tests check the order of writing.
std::vector<std::string> memberNames(const rapidjson::Value& p_value)
{
    std::vector<std::string> names;
    for (auto it = p_value.MemberBegin(); it != p_value.MemberEnd(); ++it) {
        names.push_back(it->name.GetString());
    }
    return names;
}

// A project "forms" with an empty scene-level list, a pack and one node
// position.
Project* newProject()
{
    Project* project = new Project();
    project->setName(String("forms"));
    // Called only to make the list: an empty list is still written as an element, which the XML
    // test expects first among the children.
    project->getMutableSceneLevels(0);
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    project->setResources(pack);
    pack->release();
    GUID_t graph{};
    GUID_t node{};
    vek_parseGUID(graph, kGraph);
    vek_parseGUID(node, kNode);
    HashMap<GUID_t, Vector2<float>> nodes;
    // Both numbers are exact in binary, so the XML test can compare their text, "1.5" and "-2",
    // without rounding getting in the way.
    nodes.insert(node, Vector2<float>(1.5f, -2.0f));
    // A map within a map: the graph's GUID leads to its nodes, and each node's GUID to a position.
    // In the stored form this is flattened to one item per node, with graph, node and position
    // side by side.
    project->getMutableGraphNodePositions().insert(graph, nodes);
    return project;
}

// A scene "forms" with a stage and gravity -9.81, and a space unless
// p_withoutSpace (the elements' flags are written as TRUE and FALSE, which
// no JSON parser takes).
Scene2D<float>* newScene(bool p_withoutSpace)
{
    Scene2D<float>* scene = new Scene2D<float>();
    scene->setName(String("forms"));
    if (!p_withoutSpace) {
        scene->getMutableSpace(0);
    }
    SceneStage2D<float>* stage = new SceneStage2D<float>();
    stage->setName(String("stage"));
    scene->getMutableStages(0)->pushBack(stage);
    stage->release();
    // Unlike the positions, -9.81 has no exact binary form. The tests compare it as a double, so
    // it must not pass through a float on the way, even in a scene of floats: that would give
    // about -9.8100004 and fail.
    scene->setGravityForce(-9.81);
    return scene;
}

class SceneTextForms : public testing::Test {
protected:
    ElementSetup m_setup;
};

TEST_F(SceneTextForms, ProjectXml)
{
    Owned<Project> project(newProject());
    const std::string xml = savedText(project.get(), "xml");
    pugi::xml_document document;
    // With parse_fragment pugixml also takes text at the top level and input without a root
    // element. The object is therefore looked up by name instead of being taken as the root.
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_STREQ("forms", object.attribute("name").value());
    // The list is compared whole, so a new, missing or moved element fails the test. The name is
    // not in it because it is an attribute.
    EXPECT_EQ((std::vector<std::string>{"sceneLevels", "resources", "graphNodePositions"}), childNames(object));
    pugi::xml_node item = object.child("graphNodePositions").child("item");
    ASSERT_TRUE(item) << xml;
    EXPECT_EQ((std::vector<std::string>{"graph", "node", "position"}), childNames(item));
    EXPECT_FALSE(item.child("graph").first_attribute());
    // Searched for and not compared, so that blanks or line breaks around the GUID in the
    // element's text do not matter.
    EXPECT_NE(std::string::npos, std::string(item.child("graph").child_value()).find(kGraph));
    EXPECT_NE(std::string::npos, std::string(item.child("node").child_value()).find(kNode));
    EXPECT_STREQ("1.5", item.child("position").attribute("x").value());
    EXPECT_STREQ("-2", item.child("position").attribute("y").value());
}

TEST_F(SceneTextForms, ProjectJson)
{
    Owned<Project> project(newProject());
    const std::string json = rapidJsonText(savedText(project.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& object = parsed["fileObject"];
    ASSERT_TRUE(object.IsObject()) << json;
    ASSERT_TRUE(object["name"].IsString());
    EXPECT_STREQ("forms", object["name"].GetString());
    const rapidjson::Value& positions = object["graphNodePositions"];
    ASSERT_TRUE(positions.IsArray()) << json;
    // Guards the indexing below, which RapidJSON only asserts on. One entry is expected, for the
    // single node of newProject.
    ASSERT_EQ(1u, positions.Size());
    EXPECT_EQ((std::vector<std::string>{"graph", "node", "position"}), memberNames(positions[0]));
    EXPECT_STREQ(kGraph, positions[0]["graph"].GetString());
    EXPECT_STREQ(kNode, positions[0]["node"].GetString());
    EXPECT_FLOAT_EQ(1.5f, positions[0]["position"]["x"].GetFloat());
    EXPECT_FLOAT_EQ(-2.0f, positions[0]["position"]["y"].GetFloat());
}

TEST_F(SceneTextForms, Scene2DXml)
{
    Owned<Scene2D<float>> scene(newScene(false));
    const std::string xml = savedText(scene.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_STREQ("forms", object.attribute("name").value());
    EXPECT_FALSE(object.attribute("gravityForce"));
    EXPECT_EQ((std::vector<std::string>{"space", "stages", "gravityForce"}), childNames(object));
    // newScene gives the space no name, so this one is what a space made on demand carries by
    // itself.
    EXPECT_STREQ("space", object.child("space").attribute("name").value());
    // std::stod skips leading blanks and stops after the number, so the layout of the element's
    // text plays no part.
    EXPECT_DOUBLE_EQ(-9.81, std::stod(object.child("gravityForce").child_value()));
}

TEST_F(SceneTextForms, Scene2DJson)
{
    Owned<Scene2D<float>> scene(newScene(true));
    const std::string json = rapidJsonText(savedText(scene.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& object = parsed["fileObject"];
    const std::vector<std::string> members = memberNames(object);
    // Without at least two members, end() - 2 below would point before the start of the vector.
    ASSERT_LE(2u, members.size()) << json;
    // Only the last two members are pinned down; the fields written ahead of them may change
    // without breaking this test.
    EXPECT_EQ((std::vector<std::string>{"stages", "gravityForce"}),
              std::vector<std::string>(members.end() - 2, members.end()));
    ASSERT_TRUE(object["gravityForce"].IsNumber()) << json;
    EXPECT_DOUBLE_EQ(-9.81, object["gravityForce"].GetDouble());
}

}  // namespace test_scene_text_forms
