// The project value records in the four encodings: round trips of default
// and changed records, absent members, the documents as pugixml and
// RapidJSON read them, and the aspect variable's typed value.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/project/vek_animation_keys.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/project/vek_grid_stage_block.h"
#include "vek_common/project/vek_item_attribute.h"
#include "vek_common/project/vek_item_boundary.h"
#include "vek_common/project/vek_mesh_records.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_project_record_encodings {

using namespace vek;

namespace {

// Copies by iterator range, so the length comes from the vector and a zero byte does not cut the
// text short. bytes() is the way back, for documents the tests have edited as text.
std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

std::vector<uint8_t> bytes(const std::string& p_text) { return std::vector<uint8_t>(p_text.begin(), p_text.end()); }

// Everything a record writes, as the recording serializer keeps it: equal
// texts mean equal records.
template <typename R>
std::vector<std::string> recorded(const R& p_record)
{
    // The record writes itself into this recorder instead of into an encoding, so two records can
    // be compared member by member without an equality operator. A failed write is reported by the
    // EXPECT below, and the calls recorded up to then are still returned.
    vek_test::ArrayRecordingSerializer recorder(true);
    bool_t flag = 0;
    EXPECT_TRUE(p_record.writeSerialized(&recorder, 0, flag));
    return recorder.m_calls;
}

// p_changed written in p_encoding and read over a default record, and the
// default record read over a changed one.
template <typename R>
void checkRoundTrips(const R& p_changed, const std::string& p_encoding)
{
    // Names the record class in failure messages; together with the caller's trace of the encoding
    // this tells which of the many combinations failed.
    SCOPED_TRACE(R::getClassNameStatic().getData());
    const R fresh;
    // If the changed record equalled a default one, the reads below would pass even with a reader
    // that stores nothing, so this stops the check first.
    ASSERT_NE(recorded(fresh), recorded(p_changed));
    R read;
    ASSERT_TRUE(vek_test::read(p_encoding, vek_test::write(p_encoding, p_changed), read));
    EXPECT_EQ(recorded(p_changed), recorded(read));
    // The opposite direction: the target starts out changed, and each changed member has to return
    // to its default. A default value that was left out of the document, or skipped by the reader,
    // would show up here and not in the read over a default record.
    R overwritten(p_changed);
    ASSERT_TRUE(vek_test::read(p_encoding, vek_test::write(p_encoding, fresh), overwritten));
    EXPECT_EQ(recorded(fresh), recorded(overwritten));
}

// The size is 10.5 by 20, then come four flags, two placements and eight numbers from marginLeft
// (0.25) to maxHeight (1e9). Those eight all differ, so two swapped members cannot cancel out. The
// fractions and 1e9 are exact in float, which lets both instances be compared with the same
// literals. Other tests search for "BOTTOM" and 0.25 in the written text, so a change here has to
// be carried over there.
template <typename T>
ItemBoundary<T> changedBoundary()
{
    return ItemBoundary<T>(RectSize<T>(T(10.5), 20), 1, 0, 1, 1, 2, 1, T(0.25), 2, 3, 4, 5, 600, 7, T(1e9));
}

// A block whose edges can be told apart: the tens of an id give the member and the units the edge,
// so 63 can only be highRigidBodyId of edge 3. The parser test and the absent-member test expect
// these numbers.
template <typename T>
GridStageBlock<T> changedBlock()
{
    GridStageBlock<T> block;
    block.floor = 1;
    block.floorHeight = T(-1.5);
    block.floorSpeed = 2;
    block.floorCollisionId = 3;
    block.floorRigidBodyId = 0;
    block.ceil = 1;
    block.ceilHeight = T(4.5);
    block.ceilSpeed = T(0.5);
    // The largest 32-bit value: a path through a signed integer would turn it into -1, and one
    // through float would round it to 4294967296.
    block.ceilCollisionId = 0xFFFFFFFFu;
    block.ceilRigidBodyId = 6;
    for (uint32_t index = 0; index < 4; ++index) {
        GridStageEdge<T>& edge = block.edges[index];
        edge.middle = index & 1;
        edge.middleCollisionId = 10 + index;
        edge.middleRigidBodyId = 20 + index;
        edge.low = 1;
        edge.lowHeight = T(index) + T(0.5);
        edge.lowCollisionId = 30 + index;
        edge.lowRigidBodyId = 40 + index;
        // The comparison keeps the flag at 0 or 1. A plain index & 2 gives 2 for edges 2 and 3,
        // and the raw serializer writes a boolean of 2 as 0x00.
        edge.high = (index & 2) != 0;
        edge.highHeight = T(100) * T(index);
        edge.highCollisionId = 50 + index;
        edge.highRigidBodyId = 60 + index;
        // Set on the last edge alone, so a reader that repeats or shifts edges puts the flag in
        // the wrong place.
        edge.switchOn = index == 3;
        edge.enabled = 1;
    }
    return block;
}

// ItemAttribute has no element type parameter, so one set of values serves both typed instances.
// ItemAttributeAbsentMembers removes the text colour by its exact written line, which ties the
// components 1, 0.5, 0.25, 1 to the string in that test.
ItemAttribute changedAttribute()
{
    ItemAttribute attribute;
    attribute.setTextColor(ColorRGBA<float>(1, 0.5f, 0.25f, 1));
    attribute.getTextFont().family = "Serif";
    attribute.getTextFont().size = 9.5f;
    attribute.getTextFont().italic = 1;
    attribute.setBackgroundColor(ColorRGBA<float>(0, 0, 1, 0.5f));
    attribute.setBackgroundImageGUID(GUID_t{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}});
    attribute.setBackgroundSubImageID(3);
    attribute.setBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE);
    attribute.setIconColor(ColorRGBA<float>(0.75f, 0, 0, 1));
    // Aggregate initialization sets the first byte to 9 and the remaining bytes to zero, which
    // makes a GUID that differs from the background's in each byte.
    attribute.setIconImageGUID(GUID_t{{9}});
    attribute.setIconSubImageID(0);
    attribute.setIconType(VEK_ITEM_BACKGROUND_TYPE_IMAGE);
    return attribute;
}

// Names come back in document order, so comparing the vectors checks the order of writing as well
// as the set of names.
std::vector<std::string> attributeNames(const pugi::xml_node& p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute attribute : p_node.attributes()) {
        names.push_back(attribute.name());
    }
    return names;
}

// A text node would count as a child with an empty name. With parse_default pugixml drops text
// that is whitespace only, so the indentation between elements adds no entries.
std::vector<std::string> childNames(const pugi::xml_node& p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    return names;
}

using vek_test::memberNames;

class ProjectRecordEncodingsTest : public testing::Test {
protected:
    ProjectRecordEncodingsTest() : m_setup(true) {}

    // Lives as long as the fixture, thus longer than the locals of a test body, and gives access
    // to the log text that AspectVariableValueTypes searches.
    vek_test::CoreSetup m_setup;
};

// Adds nothing but the type parameter that typed tests need. Because the base members are then
// reached through a template, a typed test body would have to write this->m_setup.
template <typename T>
class ProjectRecordEncodingsTyped : public ProjectRecordEncodingsTest {};
// The list needs a name of its own: written directly in the macro call, the comma between float
// and double would split it into two macro arguments.
typedef testing::Types<float, double> ElementTypes;
TYPED_TEST_SUITE(ProjectRecordEncodingsTyped, ElementTypes);

}  // namespace

// The records are filled once and then sent through checkRoundTrips in each encoding. An ASSERT
// that fails inside the helper returns from the helper only, so the records after it are still
// checked.
TYPED_TEST(ProjectRecordEncodingsTyped, RecordsRoundTrip)
{
    typedef TypeParam T;
    AnimationPositionKey<T> position;
    position.time = 0.1;  // double precision in both instances
    position.value = Vector3<T>(1, T(-2.5), 3);
    AnimationRotationKey<T> rotation;
    rotation.time = -7.25;
    // 0.7071 has no exact binary form, so the text encodings have to carry enough digits for the
    // recorded values to agree after reading.
    rotation.value = Vector4<T>(0, 0, T(0.7071), T(0.7071));
    AnimationScaleKey<T> scale;
    scale.value = Vector3<T>(2, 2, T(0.5));
    BoneWeight<T> weight;
    weight.weight = T(0.375);
    weight.pointIndex = 0xFFFFFFFFu;
    MeshTriangle3D<T> triangle;
    triangle.indices[0] = 4;
    // With the top bit set the index does not fit a signed 32-bit integer. indices[1] keeps its
    // default, so changed and default members are mixed in one array.
    triangle.indices[2] = 0x80000000u;
    triangle.polygonIndex = 12;
    MeshQuad3D<T> quad;
    quad.indices[1] = 1;
    quad.indices[3] = 3;
    quad.polygonIndex = 1;
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        checkRoundTrips(changedBoundary<T>(), encoding);
        checkRoundTrips(position, encoding);
        checkRoundTrips(rotation, encoding);
        checkRoundTrips(scale, encoding);
        checkRoundTrips(weight, encoding);
        checkRoundTrips(triangle, encoding);
        checkRoundTrips(quad, encoding);
        checkRoundTrips(changedBlock<T>(), encoding);
        // One instance is enough, since the record is the same for float and double.
        if (std::is_same_v<T, float>) {
            checkRoundTrips(changedAttribute(), encoding);
        }
        // The key time keeps double precision in the float instance too.
        AnimationPositionKey<T> readPosition;
        ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, position), readPosition));
        // The comparison is exact on purpose: 0.1 that went through a float comes back as about
        // 0.1000000015 and fails it.
        EXPECT_EQ(0.1, readPosition.time);
    }
}

// pugixml and RapidJSON read the text documents: attribute values as the
// element's attributes (XML) or its first members, then the elements.
TYPED_TEST(ProjectRecordEncodingsTyped, OutsideParsersReadTheDocuments)
{
    typedef TypeParam T;
    const std::vector<std::string> boundaryAttributes = {
        "fitColumnWidth", "fitRowHeight", "addContentWidth", "addContentHeight", "hPlacement",
        "vPlacement",     "marginLeft",   "marginRight",     "marginTop",        "marginBottom",
        "minWidth",       "maxWidth",     "minHeight",       "maxHeight"};
    // The sub-image ids have no element of their own in this list, although
    // ItemAttributeAbsentMembers gets the background's back as 3; they travel inside one of these
    // eight elements.
    const std::vector<std::string> attributeElements = {"textColor", "textFont", "backgroundColor",
                                                        "backgroundImageID", "backgroundType", "iconColor",
                                                        "iconImageID", "iconType"};
    const std::vector<std::string> blockAttributes = {"floor",      "floorHeight",     "floorSpeed",
                                                      "floorCollisionId", "floorRigidBodyId", "ceil",
                                                      "ceilHeight", "ceilSpeed",       "ceilCollisionId",
                                                      "ceilRigidBodyId"};
    const std::vector<std::string> edgeAttributes = {
        "middle",    "middleCollisionId", "middleRigidBodyId", "low",             "lowHeight",
        "lowCollisionId", "lowRigidBodyId", "high",            "highHeight",      "highCollisionId",
        "highRigidBodyId", "switchOn",     "enabled"};

    // ItemBoundary: fourteen attributes, the placements by name, "fixedSize" the one child.
    const std::string boundaryXml = text(vek_test::write("xml", changedBoundary<T>()));
    pugi::xml_document xml;
    // parse_fragment lets pugixml accept text at the top level and a document without a single
    // root element. load_string works on its own copy of the text.
    ASSERT_TRUE(xml.load_string(boundaryXml.c_str(), pugi::parse_default | pugi::parse_fragment)) << boundaryXml;
    pugi::xml_node value = xml.child("value");
    EXPECT_EQ(boundaryAttributes, attributeNames(value));
    EXPECT_STREQ("CENTER", value.attribute("hPlacement").value());
    EXPECT_STREQ("BOTTOM", value.attribute("vPlacement").value());
    EXPECT_EQ(std::vector<std::string>{"fixedSize"}, childNames(value));
    EXPECT_EQ(10.5, value.child("fixedSize").attribute("width").as_double());
    rapidjson::Document json;
    // parseStoredJson reports through fatal failures, which leave only the helper. Without this
    // wrapper the test would go on to index a document that was never parsed.
    ASSERT_NO_FATAL_FAILURE(vek_test::parseStoredJson(text(vek_test::write("json", changedBoundary<T>())), json));
    std::vector<std::string> expected = boundaryAttributes;
    expected.push_back("fixedSize");
    EXPECT_EQ(expected, memberNames(json["value"]));
    EXPECT_STREQ("CENTER", json["value"]["hPlacement"].GetString());
    EXPECT_EQ(20.0, json["value"]["fixedSize"]["height"].GetDouble());

    // ItemAttribute: nothing in the first pass, eight elements.
    const std::string attributeXml = text(vek_test::write("xml", changedAttribute()));
    // Loading again destroys the previous tree, so the node handle in value is invalid from here
    // until it is fetched anew on the next line.
    ASSERT_TRUE(xml.load_string(attributeXml.c_str(), pugi::parse_default | pugi::parse_fragment)) << attributeXml;
    value = xml.child("value");
    EXPECT_TRUE(attributeNames(value).empty());
    EXPECT_EQ(attributeElements, childNames(value));
    // The XML writer puts a space on both sides of an element's text and pugixml keeps them, so
    // they belong to the expected string. The JSON value below has no such padding.
    EXPECT_STREQ(" COLOR_IMAGE ", value.child("backgroundType").child_value());
    ASSERT_NO_FATAL_FAILURE(vek_test::parseStoredJson(text(vek_test::write("json", changedAttribute())), json));
    EXPECT_EQ(attributeElements, memberNames(json["value"]));
    EXPECT_STREQ("IMAGE", json["value"]["iconType"].GetString());

    // GridStageBlock: ten attributes, then "edges" with four items whose
    // members are attributes.
    const std::string blockXml = text(vek_test::write("xml", changedBlock<T>()));
    ASSERT_TRUE(xml.load_string(blockXml.c_str(), pugi::parse_default | pugi::parse_fragment)) << blockXml;
    value = xml.child("value");
    EXPECT_EQ(blockAttributes, attributeNames(value));
    EXPECT_EQ(std::vector<std::string>{"edges"}, childNames(value));
    std::vector<pugi::xml_node> items;
    for (pugi::xml_node item : value.child("edges").children()) {
        items.push_back(item);
        EXPECT_EQ(edgeAttributes, attributeNames(item));
        EXPECT_TRUE(childNames(item).empty());
    }
    // Has to be fatal, because the checks below index items 2 and 3. They expect 2 + 0.5 = 2.5 for
    // the height and 60 + 3 = 63 for the id.
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(2.5, items[2].attribute("lowHeight").as_double());
    EXPECT_EQ(63u, items[3].attribute("highRigidBodyId").as_uint());
    ASSERT_NO_FATAL_FAILURE(vek_test::parseStoredJson(text(vek_test::write("json", changedBlock<T>())), json));
    expected = blockAttributes;
    expected.push_back("edges");
    EXPECT_EQ(expected, memberNames(json["value"]));
    const rapidjson::Value& edges = json["value"]["edges"];
    ASSERT_TRUE(edges.IsArray());
    ASSERT_EQ(4u, edges.Size());
    for (rapidjson::SizeType index = 0; index < 4; ++index) {
        EXPECT_EQ(edgeAttributes, memberNames(edges[index]));
        EXPECT_EQ(40u + index, edges[index]["lowRigidBodyId"].GetUint());
    }
    EXPECT_TRUE(edges[3]["switchOn"].GetBool());
}

// Absent members: placements and item types read as 0, everything else
// keeps its value; a placement without a name is written and read as a number.
TYPED_TEST(ProjectRecordEncodingsTyped, AbsentMembersAndUnnamedValues)
{
    typedef TypeParam T;
    ItemBoundary<T> boundary = changedBoundary<T>();
    // 5 has no placement name, so the number itself is expected: in quotes as an XML attribute,
    // without quotes in JSON, where the comma after it also rules out a longer number.
    boundary.hPlacement = 5;
    const std::string xml = text(vek_test::write("xml", boundary));
    EXPECT_NE(std::string::npos, xml.find("hPlacement=\"5\"")) << xml;
    EXPECT_NE(std::string::npos, text(vek_test::write("json", boundary)).find("\"hPlacement\":5,")) << xml;
    std::string trimmed = xml;
    // The leading space is removed along with the attribute, which leaves the rest of the tag well
    // formed. The find is asserted first because erase throws on npos.
    for (const char* attribute : {" vPlacement=\"BOTTOM\"", " marginLeft=\"0.25\""}) {
        ASSERT_NE(std::string::npos, trimmed.find(attribute)) << xml;
        trimmed.erase(trimmed.find(attribute), std::string(attribute).size());
    }
    ItemBoundary<T> read;
    // Both targets start with values that neither the default document nor the removed text would
    // explain: 0 afterwards means the placement was reset, 9 means the margin was left alone.
    read.vPlacement = VEK_VERTICAL_PLACEMENT_BOTTOM;
    read.marginLeft = 9;
    ASSERT_TRUE(vek_test::read("xml", bytes(trimmed), read)) << trimmed;
    EXPECT_EQ(0, read.vPlacement);
    EXPECT_EQ(T(9), read.marginLeft);
    EXPECT_EQ(5, read.hPlacement);
    EXPECT_EQ(T(1e9), read.maxHeight);

    GridStageBlock<T> block = changedBlock<T>();
    std::string blockXml = text(vek_test::write("xml", GridStageBlock<T>()));
    // Cuts from the line break before the opening tag to the end of the closing one; the 8 added
    // below is the length of "</edges>". The document comes from a default block while the target
    // is a changed one, so floor drops to 0 and the edges keep 2.5 and the switch.
    const size_t edgesAt = blockXml.find("\n    <edges>");
    ASSERT_NE(std::string::npos, edgesAt) << blockXml;
    blockXml.erase(edgesAt, blockXml.find("</edges>") + 8 - edgesAt);
    ASSERT_TRUE(vek_test::read("xml", bytes(blockXml), block)) << blockXml;
    EXPECT_EQ(0, block.floor);
    EXPECT_EQ(T(2.5), block.edges[2].lowHeight);
    EXPECT_EQ(1, block.edges[3].switchOn);
}

TEST_F(ProjectRecordEncodingsTest, ItemAttributeAbsentMembers)
{
    ItemAttribute attribute = changedAttribute();
    attribute.setBackgroundType(7);
    const std::string xml = text(vek_test::write("xml", attribute));
    EXPECT_NE(std::string::npos, xml.find("<backgroundType> 7 </backgroundType>")) << xml;
    std::string trimmed = xml;
    // Whole lines are removed, indentation and line break included, so the strings have to match
    // the writer's layout character by character.
    for (const char* line : {"    <backgroundType> 7 </backgroundType>\n",
                             "    <textColor r=\"1\" g=\"0.5\" b=\"0.25\" a=\"1\" />\n"}) {
        ASSERT_NE(std::string::npos, trimmed.find(line)) << xml;
        trimmed.erase(trimmed.find(line), std::string(line).size());
    }
    ItemAttribute read;
    read.setBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR);
    // Green is 1 here but 0.5 in the removed line, so the check below can tell a kept colour from
    // a stored one.
    read.setTextColor(ColorRGBA<float>(0, 1, 0, 1));
    ASSERT_TRUE(vek_test::read("xml", bytes(trimmed), read)) << trimmed;
    EXPECT_EQ(0, read.getBackgroundType());
    EXPECT_EQ(1.0f, read.getTextColor().g);
    EXPECT_EQ(VEK_ITEM_BACKGROUND_TYPE_IMAGE, read.getIconType());
    EXPECT_EQ(3u, read.getBackgroundSubImageID());
}

// The caller owns the returned variable and has to release it. The name "speed" is also part of
// the warning that AspectVariableValueTypes looks for.
AspectVariable* newVariable(bool p_withValue)
{
    AspectVariable* variable = new AspectVariable();
    variable->setName(String("speed"));
    VariableDescriptor* descriptor = new VariableDescriptor(VEK_VARIABLE_INT32, VEK_VARIABLE_CATEGORY_SCALAR, 0);
    variable->setVariableDescriptor(descriptor);
    descriptor->release();  // the variable holds the last reference
    if (p_withValue) {
        VariableValue* value = new VariableValue(VEK_VARIABLE_INT32);
        value->setValueInt32(-42);
        EXPECT_TRUE(variable->setValue(value));
    }
    return variable;
}

TEST_F(ProjectRecordEncodingsTest, AspectVariableRoundTrips)
{
    AspectVariable* variable = newVariable(true);
    AspectVariable* empty = newVariable(false);
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        // The same object is read into twice, first with a value and then without one, so the
        // second read has something to drop.
        AspectVariable read;
        ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, *variable), read));
        EXPECT_STREQ("speed", read.getName().getData());
        ASSERT_NE(nullptr, read.getValue());
        EXPECT_EQ(VEK_VARIABLE_INT32, read.getValue()->getType());
        EXPECT_EQ(-42, read.getValue()->getValueInt32());
        // No stored value: the one read before is released and none is left.
        ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, *empty), read));
        EXPECT_EQ(nullptr, read.getValue());
    }
    variable->release();
    empty->release();
}

// A value stored under a name registered for another type fails the read
// with a warning; a name nobody registered reads as a VariableValue.
TEST_F(ProjectRecordEncodingsTest, AspectVariableValueTypes)
{
    AspectVariable* variable = newVariable(true);
    const std::string xml = text(vek_test::write("xml", *variable));
    const std::string typeName = "VariableValue";
    ASSERT_NE(std::string::npos, xml.find(typeName)) << xml;
    struct Case {
        const char* m_typeName;
        bool m_read;
    };
    for (const Case& c : {Case{"Path2DCommand{float}", false}, Case{"MoveToPath2DCommand{double}", false},
                          Case{"NoSuchRegisteredType", true}}) {
        SCOPED_TRACE(c.m_typeName);
        std::string changed = xml;
        // Swaps the first occurrence of the type name in the document and leaves the stored number
        // as it is. The ASSERT above guarantees that find succeeds here.
        changed.replace(changed.find(typeName), typeName.size(), c.m_typeName);
        AspectVariable read;
        EXPECT_EQ(c.m_read, vek_test::read("xml", bytes(changed), read) == 1) << changed;
        if (c.m_read) {
            ASSERT_NE(nullptr, read.getValue());
            EXPECT_EQ(-42, read.getValue()->getValueInt32());
        } else {
            // A refused type leaves no value behind. The warning carries the variable's name, so
            // the name has been read by the time the value's type is examined.
            EXPECT_EQ(nullptr, read.getValue());
            EXPECT_NE(std::string::npos,
                      m_setup.logText().find(std::string("Aspect variable speed: the value's type ") + c.m_typeName +
                                             " is not VariableValue, cannot read it"))
                << m_setup.logText();
        }
    }
    variable->release();
}

}  // namespace test_project_record_encodings
