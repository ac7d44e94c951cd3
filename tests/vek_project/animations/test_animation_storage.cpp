// The stored form of animations, actions and nodes: round trips in the four
// encodings, the fields' places in the text documents as pugixml and
// RapidJSON read them, "actions" entries that are no actions, and streams
// that lack items or claim too many.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_project/animations/vek_test_animations.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/vek_test_absent_items.h"

namespace test_animation_storage {

using namespace vek;
using namespace vek_test;

// Saves animations, actions and nodes in a chosen encoding, loads them back and compares the two,
// once with float and once with double numbers. The objects come from the shared builders, and the
// comparison goes down from animation to action to node. Other tests read the XML and JSON with
// foreign parsers, mix wrong objects into the stored actions, or alter the stored form before
// loading it. The encoding given to loadedAs must be the one the text was saved with, so tests
// that cover all of them loop over this list.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

template <typename T>
class AnimationStorageTest : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so the objects a test holds in local
    // variables are gone before the setup is.
    AnimationSetup m_setup;
};

typedef testing::Types<float, double> StorageTypes;
TYPED_TEST_SUITE(AnimationStorageTest, StorageTypes);

TYPED_TEST(AnimationStorageTest, AnimationsComeBackFromEveryEncoding)
{
    typedef TypeParam T;
    Owned<Animation<T>> animation(newWalkShootAnimation<T>());
    Owned<Animation<T>> bare(new Animation<T>());
    bare->setDuration(12.5);
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Animation<T>> read(loadedAs<Animation<T>>(savedText(animation.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        expectSameAnimation<T>(animation.get(), read.get());
        Owned<Animation<T>> bareRead(loadedAs<Animation<T>>(savedText(bare.get(), encoding), encoding));
        ASSERT_NE(nullptr, bareRead.get());
        EXPECT_EQ(12.5, bareRead->getDuration());
        // Having no actions must come back as a null map, not as an empty one.
        EXPECT_EQ(nullptr, bareRead->getActions());
        // A node alone, and an action without nodes.
        Owned<AnimationNode<T>> node(newAnimationNode<T>("head", GUID_t{}, 3));
        // Base 3 gives the position values (3, -3, 0), (4, -3, 0.5) and (5, -3, 1). Float holds
        // these exactly, so plain equality works even after a trip through text.
        Owned<AnimationNode<T>> nodeRead(loadedAs<AnimationNode<T>>(savedText(node.get(), encoding), encoding));
        ASSERT_NE(nullptr, nodeRead.get());
        expectSameNode<T>(node.get(), nodeRead.get());
        Owned<AnimationAction<T>> action(newAnimationAction<T>("Idle", 3, 0));
        Owned<AnimationAction<T>> actionRead(
            loadedAs<AnimationAction<T>>(savedText(action.get(), encoding), encoding));
        ASSERT_NE(nullptr, actionRead.get());
        expectSameAction<T>(action.get(), actionRead.get());
    }
}

// Names come in document order, so comparing the list checks order as well as presence. A null
// node gives an empty list, and a text child would add an empty name.
std::vector<std::string> childNames(pugi::xml_node p_node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_node.children()) {
        names.push_back(child.name());
    }
    return names;
}

// The durations and names are attributes; the actions a list, the nodes an
// array; a node's seven fields are children in order.
TYPED_TEST(AnimationStorageTest, TheTextDocumentsPlaceTheFields)
{
    typedef TypeParam T;
    Owned<Animation<T>> animation(newWalkShootAnimation<T>());
    pugi::xml_document xml;
    // load_string parses a private copy, so the temporary text may go away after this statement.
    ASSERT_TRUE(xml.load_string(savedText(animation.get(), "xml").c_str()));
    pugi::xml_node object = xml.child("fileObject");
    EXPECT_STREQ("1500", object.attribute("duration").value());
    EXPECT_EQ(std::vector<std::string>({"actions"}), childNames(object));
    EXPECT_STREQ("ListOfObjects", object.child("actions").attribute("className").value());
    // Looked up by name, so the check does not depend on where the map stores "Walk".
    pugi::xml_node walk = object.child("actions").child("objects").find_child_by_attribute("name", "Walk");
    // A missing node in pugixml is a null handle that answers lookups with empty strings; stopping
    // here gives a clearer failure than the checks below would.
    ASSERT_TRUE(walk);
    EXPECT_STREQ("1000", walk.attribute("duration").value());
    EXPECT_STREQ("ArrayOfObjects", walk.child("nodes").attribute("className").value());
    pugi::xml_node node = walk.child("nodes").child("objects").first_child();
    const std::vector<std::string> nodeFields = {"nodeRef",   "nodeName",  "positionKeys", "rotationKeys",
                                                 "scaleKeys", "positionInterpolation", "rotationInterpolation"};
    EXPECT_EQ(nodeFields, childNames(node));
    // The first node's target GUID starts with byte 0xa0 and has no object behind it, so the
    // reference must be stored from the GUID alone.
    EXPECT_FALSE(std::string(node.child("nodeRef").attribute("guidRef").value()).empty());
    EXPECT_EQ(3u, childNames(node.child("positionKeys")).size());

    rapidjson::Document json;
    ASSERT_FALSE(json.Parse(rapidJsonText(savedText(animation.get(), "json")).c_str()).HasParseError());
    const rapidjson::Value& top = json["fileObject"];
    EXPECT_EQ(1500.0, top["duration"].GetDouble());
    // Either action would do here, since "Walk" has two nodes and "Shoot" one, so the first node
    // below exists in both.
    const rapidjson::Value& first = top["actions"]["objects"][0];
    ASSERT_TRUE(first.IsObject());
    std::vector<std::string> members;
    const rapidjson::Value& jsonNode = first["nodes"]["objects"][0];
    // RapidJSON keeps members in the order of the text, which makes the field order testable.
    for (auto it = jsonNode.MemberBegin(); it != jsonNode.MemberEnd(); ++it) {
        members.push_back(it->name.GetString());
    }
    // Guards the iterator arithmetic below: with fewer than seven members, end() - 7 would point
    // before the beginning.
    ASSERT_LE(nodeFields.size(), members.size());
    // Compares the last seven members, so others may stand in front of the node's own fields. With
    // nine members, those at index 2 to 8 are compared.
    EXPECT_EQ(nodeFields, std::vector<std::string>(members.end() - nodeFields.size(), members.end()));
}

// Stored entries that are no actions of the animation's number type are
// dropped with a warning each; null entries are skipped.
TYPED_TEST(AnimationStorageTest, ActionsThatAreNoActionsAreDropped)
{
    typedef TypeParam T;
    // The number type that T is not: double for float, float for double. An action of that type is
    // a real action, but of the wrong class for this animation.
    typedef typename std::conditional<sizeof(T) == 4, double, float>::type Other;
    Owned<Animation<T>> animation(new Animation<T>());
    addAction<T>(animation.get(), newAnimationAction<T>("Walk", 10, 1));
    IHashMapOfObjects<String>* actions = animation->getMutableActions(0);
    actions->pushBack(String("Null"), nullptr, nullptr);
    AnimationNode<T>* node = newAnimationNode<T>("stray", GUID_t{});
    actions->pushBack(String("Node"), node, nullptr);
    // The map took its own reference in pushBack, so giving up the builder's leaves the map as the
    // one holder.
    node->release();
    AnimationAction<Other>* wide = newAnimationAction<Other>("Wide", 5, 0);
    actions->pushBack(String("Wide"), wide, nullptr);
    wide->release();
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        // Saved before the capture starts, and the capture is new in each turn, so the warnings
        // counted belong to one load.
        const std::string saved = savedText(animation.get(), encoding);
        LogCapture capture;
        Owned<Animation<T>> read(loadedAs<Animation<T>>(saved, encoding));
        ASSERT_NE(nullptr, read.get());
        ASSERT_NE(nullptr, read->getActions());
        // Four entries were stored: "Walk", "Null", "Node" and "Wide". "Walk" is the one that
        // remains.
        EXPECT_EQ(1u, read->getActions()->getCount());
        EXPECT_TRUE(read->getActions()->contains(String("Walk")));
        size_t warnings = 0;
        for (const LoggedLine& line : loggedLines()) {
            warnings += line.m_message.find("not an action of this animation: dropped") != std::string::npos ? 1 : 0;
        }
        // One warning for "Node" and one for "Wide"; the null entry is skipped silently.
        EXPECT_EQ(2u, warnings);
    }
}

// An absent position key closes up; a stored mode of 1.5 reads as
// LINEAR; a count of 2^32 keys fails the load.
TYPED_TEST(AnimationStorageTest, ShortOddAndOverclaimingNodes)
{
    typedef TypeParam T;
    Owned<AnimationNode<T>> node(newAnimationNode<T>("arm", GUID_t{}));
    AbsentSecondItemDeserializer keys("positionKeys");
    ASSERT_EQ(1, node->readSerialized(&keys));
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(keys.m_unexpected.empty()) << keys.m_unexpected.front();
    // Of the items 0, 1 and 2 the middle one is absent. Item 2 moves to index 1, leaving no
    // default key in the gap.
    ASSERT_EQ(2u, node->getPositionKeys().getSize());
    EXPECT_EQ(AbsentSecondItemDeserializer::itemValue(0, "time"), node->getPositionKeys().m_data[0].time);
    EXPECT_EQ(AbsentSecondItemDeserializer::itemValue(2, "time"), node->getPositionKeys().m_data[1].time);
    EXPECT_EQ(T(AbsentSecondItemDeserializer::itemValue(2, "z")), node->getPositionKeys().m_data[1].value.z);
    // The node was built with two rotation keys and the name "arm". Reading must replace the old
    // content, so fields the stream lacks end up empty.
    EXPECT_EQ(0u, node->getRotationKeys().getSize());
    EXPECT_TRUE(node->getNodeName().isEmpty());

    Owned<AnimationNode<T>> stored(newAnimationNode<T>("arm", GUID_t{}));
    std::string xml = savedText(stored.get(), "xml");
    // An entry of an interpolation table as XML: x is the key's time, y its mode. This one is the
    // SMOOTH rotation key at 0.
    const std::string smooth = "x=\"0\" y=\"2\"";
    const size_t at = xml.find(smooth);
    ASSERT_NE(std::string::npos, at) << xml;
    xml.replace(at, smooth.size(), "x=\"0\" y=\"1.5\"");
    Owned<AnimationNode<T>> odd(loadedAs<AnimationNode<T>>(xml, "xml"));
    ASSERT_NE(nullptr, odd.get());
    // Track 0 is rotation and track 1 position. The STEP entry at 10 was not edited and must
    // survive beside the odd one.
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_LINEAR, odd->getInterpolation(0, 0.0));
    EXPECT_EQ(VEK_ANIMATION_INTERPOLATION_STEP, odd->getInterpolation(1, 10.0));

    // Raw: the scale track's count stands before its one key's time (5.0).
    const std::string raw = savedText(stored.get(), "raw");
    // The eight bytes of 5.0 as they lie in memory. The length is passed explicitly because the
    // bytes include zeros, which would end a C string.
    const std::string time(reinterpret_cast<const char*>(&stored->getScaleKeys().m_data[0].time), sizeof(double));
    const size_t key = raw.find(time);
    ASSERT_NE(std::string::npos, key);
    // Confirms that the byte before the time is the count 1 before it is overwritten; if the raw
    // layout changes, the test stops here.
    ASSERT_EQ('\x01', raw[key - 1]);
    // Asked for as IObject, the base of these classes, so a null result means a failed load and
    // not a mismatch of type.
    Owned<IObject> huge(loadedAs<IObject>(withHugeCount(raw, key - 1), "raw"));
    EXPECT_EQ(nullptr, huge.get());
}

}  // namespace test_animation_storage
