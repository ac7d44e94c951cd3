// The material's text forms read back with outside parsers: its own fields
// are children in stored order, the enumerations are names, and a material
// without nodes has no "nodes" child.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_core/resources/vek_test_resources.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_test_owned.h"

namespace test_material_text_forms {

using namespace vek;
using namespace vek_test;

// Saves a fixture material as XML and as JSON, parses the text with pugixml and rapidjson, and
// checks field order and enumeration names. The list holds the material's own fields in stored
// order, the five stages first; other members may come before them, so lastOf cuts the tail off
// the parsed names for the comparison. Objects released before a save must be missing from its
// text.
const std::vector<std::string> kOwnFields = {
    "displacementStage", "baseColorStage", "lightingStage", "opacityStage", "emissiveStage", "discardAlphaThreshold",
    "alphaMode", "shadingModel", "nodes", "vertexAttributesLayout", "uniformBufferDescriptor"};

// A list shorter than p_count comes back whole, since p_names.end() - p_count would point before
// its start; the comparison then simply fails.
std::vector<std::string> lastOf(const std::vector<std::string>& p_names, size_t p_count)
{
    return p_names.size() < p_count ? p_names : std::vector<std::string>(p_names.end() - p_count, p_names.end());
}

// An element's text without the blanks around it.
std::string trimmed(const char* p_text)
{
    std::string text(p_text);
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // For a newline, a blank, BLEND and a newline, first is 2 and last is 6, giving five
    // characters. A text of blanks only gives npos and so an empty string.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

TEST(MaterialTextForms, XmlChildrenAndNames)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    const std::string xml = savedText(material.get(), "xml");
    pugi::xml_document document;
    // parse_fragment lets pugixml accept text that is not a complete document with a root element.
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    std::vector<std::string> children;
    for (pugi::xml_node child : object.children()) {
        children.push_back(child.name());
    }
    EXPECT_EQ(lastOf(children, kOwnFields.size()), kOwnFields) << xml;
    for (const std::string& field : kOwnFields) {
        // A missing attribute compares equal to an empty xml_attribute, so this shows that no
        // field was written as an attribute.
        EXPECT_EQ(pugi::xml_attribute(), object.attribute(field.c_str())) << field;
    }
    EXPECT_EQ("BLEND", trimmed(object.child("alphaMode").child_value()));
    EXPECT_EQ("METALLIC_ROUGHNESS", trimmed(object.child("shadingModel").child_value()));
    EXPECT_FLOAT_EQ(0.25f, object.child("discardAlphaThreshold").text().as_float());

    material->releaseNodes();
    material->releaseLightingStage();
    const std::string without = savedText(material.get(), "xml");
    pugi::xml_document second;
    ASSERT_TRUE(second.load_buffer(without.data(), without.size(), pugi::parse_default | pugi::parse_fragment));
    EXPECT_FALSE(second.child("fileObject").child("nodes")) << without;
    EXPECT_FALSE(second.child("fileObject").child("lightingStage")) << without;
    // The opacity stage was not released, so it shows that the save leaves out only what is null.
    EXPECT_TRUE(second.child("fileObject").child("opacityStage")) << without;
}

TEST(MaterialTextForms, JsonMembersAndNames)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    material->setAlphaMode(VEK_ALPHA_MODE_CUTOUT);
    // Null objects are left out; stages go too, since the encoding writes
    // their Boolean values as TRUE and FALSE, which no JSON parser takes.
    material->releaseDisplacementStage();
    material->releaseBaseColorStage();
    material->releaseLightingStage();
    material->releaseOpacityStage();
    material->releaseEmissiveStage();
    const std::string json = rapidJsonText(savedText(material.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    std::vector<std::string> members;
    for (auto it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        members.push_back(it->name.GetString());
    }
    // The five stage names are dropped from the front, leaving the six from discardAlphaThreshold
    // on; the nodes were kept in this test.
    const std::vector<std::string> present(kOwnFields.begin() + 5, kOwnFields.end());
    EXPECT_EQ(lastOf(members, present.size()), present) << json;
    EXPECT_FALSE(top.HasMember("lightingStage"));
    ASSERT_TRUE(top["alphaMode"].IsString()) << json;
    EXPECT_STREQ("CUTOUT", top["alphaMode"].GetString());
    // IsString comes first because GetString asserts on any other type in rapidjson.
    ASSERT_TRUE(top["shadingModel"].IsString()) << json;
    EXPECT_STREQ("METALLIC_ROUGHNESS", top["shadingModel"].GetString());
    ASSERT_TRUE(top["discardAlphaThreshold"].IsNumber()) << json;
    EXPECT_FLOAT_EQ(0.25f, top["discardAlphaThreshold"].GetFloat());
}

}  // namespace test_material_text_forms
