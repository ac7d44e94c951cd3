// The 3D scene kinds' writers: the order of their fields and the split
// between the two calls of the text encodings, seen through a recording
// serializer, and the XML and JSON forms as outside parsers (pugixml,
// RapidJSON) read them.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/vek_test_value_serializer.h"
#include "vek_project/scenes/vek_test_scene_3d_setup.h"
#include "vek_test_owned.h"

namespace test_scene_3d_text_forms {

using namespace vek;
using namespace vek_test;

// Notes null objects too.
class Scene3DRecordingSerializer : public ArrayRecordingSerializer {
public:
    // p_binary chooses the form that the object under test writes for: true is the binary form,
    // false the text form, so one class serves both halves of the tests below.
    explicit Scene3DRecordingSerializer(bool p_binary) : ArrayRecordingSerializer(p_binary) {}

    // The note holds the call's name alone and not the member's, so null members can be told apart
    // only by how many there are and where they stand.
    bool_t writeNullSingleObject() override { return note("writeNullSingleObject"); }
};

// Checks that calls starting with p_prefixes stand in p_calls in this
// order; returns the index of each.
std::vector<size_t> expectInOrder(const std::vector<std::string>& p_calls, const std::vector<std::string>& p_prefixes)
{
    // Holds one index for each prefix, in the order of p_prefixes, so a caller can look up the
    // call behind its n-th prefix. A prefix that is not found adds p_calls.size().
    std::vector<size_t> found;
    size_t next = 0;
    for (const std::string& prefix : p_prefixes) {
        // Calls that do not match are skipped, so extra calls between two prefixes go unnoticed
        // here. compare() looks at no more than prefix.size() characters, and a call shorter than
        // the prefix does not match.
        while (next < p_calls.size() && p_calls[next].compare(0, prefix.size(), prefix) != 0) {
            ++next;
        }
        // A failure here does not end the test. Once a prefix is missing, next stays at the end
        // and every later prefix is reported as missing too, so the first message is the one to
        // read.
        EXPECT_LT(next, p_calls.size()) << "missing in order: " << prefix;
        found.push_back(next);
        if (next < p_calls.size()) {
            // Steps past the match, so a prefix listed four times, as writeNullSingleObject is for
            // the scene, needs four separate calls.
            ++next;
        }
    }
    return found;
}

// Counts matching calls wherever they stand. It complements expectInOrder, which would accept a
// field that is written twice.
size_t countOf(const std::vector<std::string>& p_calls, const std::string& p_prefix)
{
    size_t count = 0;
    for (const std::string& call : p_calls) {
        count += call.compare(0, p_prefix.size(), p_prefix) == 0 ? 1 : 0;
    }
    return count;
}

// A scene "forms" with null members, gravity 9.8 and two entries.
Scene3D<float>* newFormsScene()
{
    // The caller owns the returned scene; the test below hands it to an Owned.
    Scene3D<float>* scene = new Scene3D<float>();
    scene->setName(String("forms"));
    scene->setGravityForce(9.8);
    // The test expects no writeSingleFloatVariable call although this value is set, so the
    // distance must not turn up as a float field of the scene.
    scene->setFogEndDistance(31.0f);
    Array<SceneSequenceEntry> sequence;
    sequence.pushBack(sequenceEntry(kLevelTargets[0], kLevelOwner, "open", 2, 1, 3));
    sequence.pushBack(sequenceEntry(kLevelTargets[1], kLevelOwner, "rise", 0, 0, 1));
    // The setter takes the whole array at once, so both entries are gathered before this call.
    scene->getScene3DReserved()->setSequence(sequence);
    return scene;
}

// Gives the eight prefixes of one entry: begin, three strings, three doubles and end. For index 0
// the second one starts with "writeSingleStringVariable sequence.0.target=". The clip and the
// doubles stop at the equals sign because their values are not passed in, so only their presence
// and order are checked.
std::vector<std::string> entryCalls(int p_index, const char* p_target)
{
    const std::string item = "sequence." + std::to_string(p_index) + ".";
    return {"beginWriteSingleVariableItem " + std::to_string(p_index),
            "writeSingleStringVariable " + item + "target=" + p_target + " attr",
            "writeSingleStringVariable " + item + "owner=" + kLevelOwner + " attr",
            "writeSingleStringVariable " + item + "clip=",
            "writeSingleDoubleVariable " + item + "start=",
            "writeSingleDoubleVariable " + item + "in=",
            "writeSingleDoubleVariable " + item + "out=",
            "endWriteSingleVariableItem"};
}

class Scene3DTextForms : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so the setup exists before the body runs and
    // outlives every object the body owns.
    ElementSetup m_setup;
};

// Binary: one call; text: the name alone in the first, the members with
// the gravity (no attribute) and the entries (six attributes each) in the
// second. The header declares the five fields, the entry structure once
// per entry the serializer asks for.
TEST_F(Scene3DTextForms, TheSceneWritesItsMembersAfterTheNameInOrder)
{
    Owned<Scene3D<float>> scene(newFormsScene());
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Each form gets a new recorder, since calls pile up in m_calls and the counts below must
        // cover a single run.
        Scene3DRecordingSerializer recorder(binary);
        bool_t flag = 0;
        // The second argument selects what is written: 0 for the values, as here, and 1 for the
        // header, as further down.
        ASSERT_EQ(1, scene->writeSerialized(&recorder, 0, flag));
        // One list serves both forms, because the scene has only its name ahead of the members
        // either way. These 7 prefixes, 8 for each of the two entries and the closing call make 7
        // + 16 + 1 = 24.
        std::vector<std::string> expected = {"writeSingleStringVariable name=forms attr", "writeNullSingleObject",
                                             "writeNullSingleObject",  "writeNullSingleObject",
                                             "writeNullSingleObject",  "writeSingleDoubleVariable gravityForce=",
                                             "beginWriteMultipleVariables sequence 2 254"};
        for (const std::string& call : entryCalls(0, kLevelTargets[0])) {
            expected.push_back(call);
        }
        for (const std::string& call : entryCalls(1, kLevelTargets[1])) {
            expected.push_back(call);
        }
        // Comes last, so both entries must have begun and ended before the sequence closes.
        expected.push_back("endWriteMultipleVariables");
        const std::vector<size_t> at = expectInOrder(recorder.m_calls, expected);
        // In the text form the writer runs through the scene twice. A field written in both runs
        // would still satisfy the order check, so the counts have to rule it out.
        EXPECT_EQ(1u, countOf(recorder.m_calls, "writeSingleStringVariable name="));
        EXPECT_EQ(1u, countOf(recorder.m_calls, "writeSingleDoubleVariable gravityForce="));
        // Index 5 is the gravity: the name is 0 and the four nulls are 1 to 4. A prefix added
        // ahead of it in the list shifts this index.
        EXPECT_EQ(std::string::npos, recorder.m_calls[at[5]].find(" attr"));
        // Two entries with three strings each leave six calls, and 6 / 3 = 2.
        EXPECT_EQ(2u, countOf(recorder.m_calls, "writeSingleStringVariable sequence.") / 3);
        // Even in a Scene3D<float> the gravity and the numbers of the entries go out as doubles.
        EXPECT_EQ(0u, countOf(recorder.m_calls, "writeSingleFloatVariable"));
    }

    Scene3DRecordingSerializer header(true);
    bool_t flag = 0;
    ASSERT_EQ(1, scene->writeSerialized(&header, 1, flag));
    EXPECT_EQ(1, flag);
    // The fields of the structure stand between its begin and end, and the structure comes before
    // the sequence variable that refers to it by name.
    expectInOrder(header.m_calls, {"writeHeaderSingleVariable environmentParts 255 0",
                                   "writeHeaderSingleVariable space 255 0", "writeHeaderSingleVariable stages 255 0",
                                   "writeHeaderSingleDoubleVariable gravityForce",
                                   "beginWriteHeaderStructure SceneSequenceEntry",
                                   "writeHeaderSingleStringVariable target", "writeHeaderSingleStringVariable owner",
                                   "writeHeaderSingleStringVariable clip", "writeHeaderSingleDoubleVariable start",
                                   "writeHeaderSingleDoubleVariable in", "writeHeaderSingleDoubleVariable out",
                                   "endWriteHeaderStructure",
                                   "writeHeaderSingleVariable sequence 253 254 SceneSequenceEntry"});
    EXPECT_EQ(2u, countOf(header.m_calls, "beginWriteHeaderStructure SceneSequenceEntry"));
    // A scene without entries declares no structure, but its sequence variable is still declared
    // and still names the entry type.
    Owned<Scene3D<float>> empty(new Scene3D<float>());
    Scene3DRecordingSerializer emptyHeader(true);
    ASSERT_EQ(1, empty->writeSerialized(&emptyHeader, 1, flag));
    EXPECT_EQ(0u, countOf(emptyHeader.m_calls, "beginWriteHeaderStructure SceneSequenceEntry"));
    EXPECT_EQ(1u, countOf(emptyHeader.m_calls, "writeHeaderSingleVariable sequence 253 254 SceneSequenceEntry"));
}

// The grid stage's four plain values go in the first text call as
// attributes; the grid (floor(sqrt(cells)) values a line), the blocks and
// the mesh in the second, after the attribute arrays.
TEST_F(Scene3DTextForms, TheGridStageWritesItsValuesFirstAndItsArraysAfterTheBase)
{
    struct Case {
        size_t m_cells;
        const char* m_grid;
    };
    // The number after the slash is the length of a line: the root of 16384 is exactly 128, that
    // of 10 lies between 3 and 4 and gives 3, and an empty grid gives 0. It follows the cell count
    // and not hBlocks, which is expected to be 128 in all three cases.
    const Case cases[] = {{16384, "writeMultipleUInt32Variables grid 16384/128"},
                          {10, "writeMultipleUInt32Variables grid 10/3"},
                          {0, "writeMultipleUInt32Variables grid 0/0"}};
    for (const Case& item : cases) {
        Owned<GridSceneStage3D<float>> stage(newLevelStage<float>());
        // Changes only the number of cells; the block counts and the three blocks of the level
        // stage stay as they were.
        stage->getMutableGrid().resize(item.m_cells);
        // The three releases turn these members into plain null calls, so the expected list needs
        // no calls from inside them.
        stage->releaseCollisionAttributes();
        stage->releaseRigidBodyAttributes();
        stage->releaseGraphicsAspect();
        for (bool binary : {true, false}) {
            SCOPED_TRACE(std::string(item.m_grid) + (binary ? " binary" : " text"));
            Scene3DRecordingSerializer recorder(binary);
            bool_t flag = 0;
            ASSERT_EQ(1, stage->writeSerialized(&recorder, 0, flag));
            // Binary: the base's members, then the stage's; text: the
            // simple values of both, then the members of both.
            const std::vector<std::string> values = {
                "writeSingleUInt32Variable hBlocks=128 attr", "writeSingleUInt32Variable vBlocks=128 attr",
                "writeSingleFloatVariable blockWidth=1 attr", "writeSingleFloatVariable blockDepth=1 attr"};
            const std::vector<std::string> baseMembers = {"writeNullSingleObject", "writeNullSingleObject",
                                                          "writeNullSingleObject"};
            std::vector<std::string> expected = {"writeSingleStringVariable name=grid attr"};
            // The loop goes over pointers to the two runs, which avoids copying them and lets the
            // form decide their order: base members first for binary, values first for text.
            for (const std::vector<std::string>* run : binary ? std::vector<const std::vector<std::string>*>{&baseMembers, &values}
                                                               : std::vector<const std::vector<std::string>*>{&values, &baseMembers}) {
                expected.insert(expected.end(), run->begin(), run->end());
            }
            // The blocks are sampled: item 1 is not listed and the scan passes over it. The null
            // at the end is the released graphics aspect, which follows the blocks.
            for (const char* call :
                 {item.m_grid, "beginWriteMultipleVariables blocks 3 254", "beginWriteSingleVariableItem 0",
                  "writeSingleBooleanVariable blocks.0.floor=1 attr", "beginWriteMultipleVariables blocks.0.edges 4 254",
                  "endWriteMultipleVariables", "beginWriteSingleVariableItem 2", "endWriteMultipleVariables",
                  "writeNullSingleObject"}) {
                expected.push_back(call);
            }
            expectInOrder(recorder.m_calls, expected);
            // As with the scene, the order check alone would miss a value or a grid written in
            // both text calls.
            EXPECT_EQ(1u, countOf(recorder.m_calls, "writeSingleUInt32Variable hBlocks="));
            EXPECT_EQ(1u, countOf(recorder.m_calls, "writeMultipleUInt32Variables grid"));
        }
    }
    // With double as the parameter the block sizes are declared as doubles and the block type is
    // named GridStageBlock{double}, where the float stage above writes floats.
    Owned<GridSceneStage3D<double>> bare(new GridSceneStage3D<double>());
    Scene3DRecordingSerializer header(true);
    bool_t flag = 0;
    ASSERT_EQ(1, bare->writeSerialized(&header, 1, flag));
    expectInOrder(header.m_calls,
                  {"writeHeaderSingleVariable collisionAttributes 255 0",
                   "writeHeaderSingleVariable rigidBodyAttributes 255 0", "writeHeaderSingleUInt32Variable hBlocks",
                   "writeHeaderSingleUInt32Variable vBlocks", "writeHeaderSingleDoubleVariable blockWidth",
                   "writeHeaderSingleDoubleVariable blockDepth", "writeHeaderMultipleUInt32Variables grid 0",
                   "writeHeaderSingleVariable blocks 253 254 GridStageBlock{double}",
                   "writeHeaderSingleVariable graphicsAspect 255 0"});
    // This stage has no blocks, so their structure is not declared although the blocks variable
    // is.
    EXPECT_EQ(0u, countOf(header.m_calls, "beginWriteHeaderStructure GridStageBlock"));
}

// The light volume writes nothing of its own in the first text call.
TEST_F(Scene3DTextForms, TheLightVolumeWritesItsMembersInTheSecondCall)
{
    Owned<LightVolumeSceneEnvironmentPart3D<float>> light(new LightVolumeSceneEnvironmentPart3D<float>());
    light->setName(String("light"));
    Scene3DRecordingSerializer recorder(false);
    bool_t flag = 0;
    ASSERT_EQ(1, light->writeSerialized(&recorder, 0, flag));
    // The matrix is written as a nested object between its own begin and end, after the null
    // members, and carries no value in the name's call.
    expectInOrder(recorder.m_calls, {"writeSingleStringVariable name=light attr", "writeNullSingleObject",
                                         "writeNullSingleObject", "beginWriteSingleVariable transformMatrix",
                                         "endWriteSingleVariable"});
    Scene3DRecordingSerializer header(true);
    ASSERT_EQ(1, light->writeSerialized(&header, 1, flag));
    // As with the sequence entries, the matrix structure is declared before the variable that uses
    // it.
    expectInOrder(header.m_calls,
                  {"writeHeaderSingleVariable textureAttribute 255 0", "beginWriteHeaderStructure Matrix4x4{float}",
                   "endWriteHeaderStructure", "writeHeaderSingleVariable transformMatrix 254 0 Matrix4x4{float}"});
}

// Names come in document order. pugixml counts text nodes as children too and gives them an empty
// name, so text directly inside the node would show up as an empty string.
std::vector<std::string> childNames3D(const pugi::xml_node& p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    return names;
}

// Keeps the order in which the attributes were written, which the entry check below relies on.
std::vector<std::string> attributeNames(const pugi::xml_node& p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute attribute : p_node.attributes()) {
        names.push_back(attribute.name());
    }
    return names;
}

TEST_F(Scene3DTextForms, SceneXml)
{
    Owned<Scene3D<float>> scene(newLevelScene<float>());
    const std::string xml = savedText(scene.get(), "xml");
    pugi::xml_document document;
    // parse_fragment accepts input that is not a complete document with a single root. load_buffer
    // works on its own copy, so xml can still be printed when a later check fails.
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_STREQ("level", object.attribute("name").value());
    EXPECT_FALSE(object.attribute("gravityForce"));
    const std::vector<std::string> children = childNames3D(object);
    // Children that come from the base classes stand ahead of these, so only the last five are
    // compared.
    const std::vector<std::string> own(children.end() - 5, children.end());
    EXPECT_EQ((std::vector<std::string>{"environmentParts", "space", "stages", "gravityForce", "sequence"}), own);
    // Searches for the digits within the element's text, so white space around them does not
    // matter.
    EXPECT_NE(std::string::npos, std::string(object.child("gravityForce").child_value()).find("9.8"));
    pugi::xml_node entry = object.child("sequence").child("item");
    ASSERT_TRUE(entry) << xml;
    // Here the whole list is compared, so an extra attribute fails as well as a missing or
    // misplaced one.
    EXPECT_EQ((std::vector<std::string>{"target", "owner", "clip", "start", "in", "out"}), attributeNames(entry));
    EXPECT_FALSE(entry.first_child());
    EXPECT_STREQ(kLevelTargets[0], entry.attribute("target").value());
    EXPECT_STREQ("open", entry.attribute("clip").value());
    EXPECT_STREQ("2", entry.attribute("start").value());
    EXPECT_EQ(3, std::distance(object.child("sequence").children().begin(), object.child("sequence").children().end()));

    // An array of objects has one more level: the items stand under an objects element and not
    // directly under stages.
    pugi::xml_node stage = object.child("stages").child("objects").child("item");
    ASSERT_TRUE(stage) << xml;
    for (const char* name : {"hBlocks", "vBlocks", "blockWidth", "blockDepth"}) {
        EXPECT_TRUE(stage.attribute(name)) << name;
    }
    EXPECT_STREQ("128", stage.attribute("hBlocks").value());
    // Each is checked both ways: present as a child element and absent as an attribute.
    for (const char* name : {"grid", "blocks", "graphicsAspect"}) {
        EXPECT_TRUE(stage.child(name)) << name;
        EXPECT_FALSE(stage.attribute(name)) << name;
    }
    pugi::xml_node light = object.child("environmentParts").child("objects").child("item");
    ASSERT_TRUE(light.child("textureAttribute")) << xml;
    ASSERT_TRUE(light.child("transformMatrix")) << xml;
}

// Flags are written as TRUE and FALSE, which no JSON parser takes, so this
// scene has no space and its stage no mesh and no blocks.
TEST_F(Scene3DTextForms, SceneJson)
{
    Owned<Scene3D<float>> scene(newLevelScene<float>());
    scene->releaseSpace();
    firstGridStage(scene.get())->releaseGraphicsAspect();
    // Everything has to be taken out before the scene is saved on the next line. The empty array
    // still leaves a blocks member of size 0, which the last check looks for.
    firstGridStage(scene.get())->setBlocks(Array<GridStageBlock<float>>());
    const std::string json = rapidJsonText(savedText(scene.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& object = parsed["fileObject"];
    ASSERT_TRUE(object.IsObject()) << json;
    // GetDouble requires a number, so the kind is asserted before the value is read.
    ASSERT_TRUE(object["gravityForce"].IsNumber());
    // The comparison is exact: the text must carry enough digits to give back the same double,
    // which a detour through float would not.
    EXPECT_EQ(9.8, object["gravityForce"].GetDouble());
    const rapidjson::Value& sequence = object["sequence"];
    ASSERT_TRUE(sequence.IsArray()) << json;
    ASSERT_EQ(3u, sequence.Size());
    std::vector<std::string> names;
    // RapidJSON keeps members in the order of the text, so the names can be compared as a
    // sequence.
    for (auto it = sequence[0].MemberBegin(); it != sequence[0].MemberEnd(); ++it) {
        names.push_back(it->name.GetString());
    }
    EXPECT_EQ((std::vector<std::string>{"target", "owner", "clip", "start", "in", "out"}), names);
    EXPECT_STREQ(kLevelOwner, sequence[1]["owner"].GetString());
    // 10.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(10.25, sequence[1]["out"].GetDouble());
    const rapidjson::Value& stage = object["stages"]["objects"][0];
    ASSERT_TRUE(stage.IsObject()) << json;
    EXPECT_EQ(128u, stage["hBlocks"].GetUint());
    EXPECT_EQ(1.0, stage["blockDepth"].GetDouble());
    EXPECT_TRUE(stage["grid"].IsArray());
    EXPECT_EQ(0u, stage["blocks"].Size());
}

}  // namespace test_scene_3d_text_forms
