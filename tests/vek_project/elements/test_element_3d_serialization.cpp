// The 3D element's stored fields in the four encodings: round trips, the
// order and form of the keys, absent and out-of-range values, and the copy.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_element_3d_serialization {

using namespace vek;
using namespace vek_test;

// Brings up the core with the project module for one test. The death tests pass false for
// p_logToFile and build this object inside the statement that is expected to exit.
class Element3DFileSetup {
public:
    explicit Element3DFileSetup(bool p_logToFile = true) : m_core(false, p_logToFile)
    {
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
    }

private:
    CoreSetup m_core;
};

template <typename T>
class Element3DSerializationTest : public testing::Test {
protected:
    Element3DFileSetup m_setup;
};

typedef testing::Types<float, double> Element3DStoredTypes;
TYPED_TEST_SUITE(Element3DSerializationTest, Element3DStoredTypes);

// The encodings that the full round trip goes through; the tests that edit or search the stored
// text use XML and JSON, or XML alone.
const char* const kElement3DEncodings[] = {"raw", "vbf", "xml", "json"};

// Every stored member away from its default.
template <typename T>
Element3D<T>* newFilledElement3D()
{
    // Returned with reference count 0, so the caller owns it and hands it to an Owned holder.
    // Values are chosen to differ from what a new element holds: parentTransform is 0 because its
    // default is 1, and clearDepthBuffer is 1 because its default is 0. A member that is lost on
    // the way then shows as a difference.
    Element3D<T>* element = new Element3D<T>();
    element->setName(String("lamp"));
    Transform3D<T>& transform = element->getMutableTransform();
    transform.position = Vector3<T>(1, 2, 3);
    transform.rotation = Vector3<T>(0, 90, 0);
    transform.scale = Vector3<T>(2, 2, 2);
    // One changed entry is enough to make a base matrix that was dropped or reset compare unequal.
    transform.baseMatrix.v[12] = 5;
    element->setParentTransform(0);
    element->setClearDepthBuffer(1);
    // No animation is set, so this leaves just the name to be stored. The time is set afterwards
    // because selecting an action puts the time of an ElementAnimationState back to 0, which would
    // lose the 125.5.
    element->selectAnimationAction(String("Walk"));
    element->setAnimationTime(125.5);
    element->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
    element->setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
    element->setPlayBackwards(1);
    ElementLight3D light;
    light.type = VEK_LIGHT_TYPE_SPOT;
    light.color = ColorRGB<float>(1, 0, 0);
    light.intensity = 3.5f;
    light.range = 40.0f;
    light.innerConeAngle = 10.0f;
    light.outerConeAngle = 30.0f;
    light.castShadows = 1;
    light.shadowExtent = 25.0f;
    light.shadowBias = 0.005f;
    element->setLight(&light);
    ElementCamera3D camera;
    camera.verticalFov = 60.0f;
    camera.nearPlane = 0.5f;
    camera.farPlane = 500.0f;
    element->setCamera(&camera);
    element->setRigNode(VEK_RIG_NODE_JOINT);
    element->setHumanoidJoint(VEK_HUMANOID_JOINT_LEFT_HAND);
    // A GUID is made on first asking; the stored one is then compared.
    element->getGUID();
    return element;
}

// Either both lights are absent or both are present. The ASSERT leaves this helper when they
// disagree, so the fields below are never read through a null pointer; the calling test goes on
// with its other checks.
void expectSameLight(const ElementLight3D* p_expected, const ElementLight3D* p_actual)
{
    ASSERT_EQ(p_expected == nullptr, p_actual == nullptr);
    if (p_expected == nullptr) {
        return;
    }
    // The fields are compared exactly, without a tolerance. A value such as the shadow bias 0.005f
    // has no exact binary form, so a text encoding must write enough digits to give back the same
    // float.
    EXPECT_EQ(p_expected->type, p_actual->type);
    EXPECT_EQ(p_expected->color, p_actual->color);
    EXPECT_EQ(p_expected->intensity, p_actual->intensity);
    EXPECT_EQ(p_expected->range, p_actual->range);
    EXPECT_EQ(p_expected->innerConeAngle, p_actual->innerConeAngle);
    EXPECT_EQ(p_expected->outerConeAngle, p_actual->outerConeAngle);
    EXPECT_EQ(p_expected->castShadows, p_actual->castShadows);
    EXPECT_EQ(p_expected->shadowExtent, p_actual->shadowExtent);
    EXPECT_EQ(p_expected->shadowBias, p_actual->shadowBias);
}

// Follows the same rule as expectSameLight: presence must agree first, and two absent cameras
// count as equal.
void expectSameCamera(const ElementCamera3D* p_expected, const ElementCamera3D* p_actual)
{
    ASSERT_EQ(p_expected == nullptr, p_actual == nullptr);
    if (p_expected == nullptr) {
        return;
    }
    EXPECT_EQ(p_expected->verticalFov, p_actual->verticalFov);
    EXPECT_EQ(p_expected->nearPlane, p_actual->nearPlane);
    EXPECT_EQ(p_expected->farPlane, p_actual->farPlane);
}

// The members a copy and a stored form keep; clearDepthBuffer is compared
// by the callers (a copy drops it).
template <typename T>
void expectSameElement3DMembers(IElement3D<T>* p_expected, IElement3D<T>* p_actual)
{
    // The strings are compared by content, since the two elements hold their names separately.
    EXPECT_STREQ(p_expected->getName().getData(), p_actual->getName().getData());
    // getGUID() makes a GUID when there is none, so the expected element must have been asked
    // before it was copied or stored. If the GUID was lost on the way, the actual element makes a
    // new one here and the comparison fails.
    EXPECT_EQ(p_expected->getGUID(), p_actual->getGUID());
    // Takes in position, rotation, scale and the base matrix with a single exact comparison.
    EXPECT_EQ(p_expected->getTransform(), p_actual->getTransform());
    EXPECT_EQ(p_expected->isParentTransform(), p_actual->isParentTransform());
    EXPECT_STREQ(p_expected->getSelectedAnimationAction().getData(), p_actual->getSelectedAnimationAction().getData());
    EXPECT_EQ(p_expected->getAnimationTime(), p_actual->getAnimationTime());
    EXPECT_EQ(p_expected->getAnimationStatus(), p_actual->getAnimationStatus());
    EXPECT_EQ(p_expected->getAnimationCycle(), p_actual->getAnimationCycle());
    EXPECT_EQ(p_expected->isPlayBackwards(), p_actual->isPlayBackwards());
    expectSameLight(p_expected->getLight(), p_actual->getLight());
    expectSameCamera(p_expected->getCamera(), p_actual->getCamera());
    EXPECT_EQ(p_expected->getRigNode(), p_actual->getRigNode());
    EXPECT_EQ(p_expected->getHumanoidJoint(), p_actual->getHumanoidJoint());
}

// Memory and file, each encoding, a filled element and a plain one.
TYPED_TEST(Element3DSerializationTest, EveryStoredMemberSurvivesEachEncoding)
{
    // Two sources, four encodings and two routes give 16 loaded elements to compare. The plain
    // element checks that absent records and default values survive just as the filled ones do.
    Owned<Element3D<TypeParam>> filled(newFilledElement3D<TypeParam>());
    Owned<Element3D<TypeParam>> plain(new Element3D<TypeParam>());
    // The plain element gets its GUID before saving; otherwise the first one would be made during
    // the comparison and could not match the loaded element's.
    plain->getGUID();
    const vek_test::TemporaryDirectory folder("vek_element_3d");
    ASSERT_TRUE(folder.made());
    const char* directory = folder.path().c_str();
    const std::string path = folder.file("element.3d");
    for (Element3D<TypeParam>* source : {filled.get(), plain.get()}) {
        for (const char* encoding : kElement3DEncodings) {
            SCOPED_TRACE(encoding);
            Owned<Element3D<TypeParam>> fromMemory(loadedAs<Element3D<TypeParam>>(savedText(source, encoding), encoding));
            // The same path is written again for each source and encoding, so the file must be
            // loaded before the next turn of the loop replaces it.
            ASSERT_EQ(1, vek_saveToFile(source, String(path.c_str()), String(encoding), 0, String(directory)));
            Owned<IObject> fromFile(vek_loadFromFile(String(path.c_str()), String(encoding), String(directory)));
            // Both routes end in the same checks. The file route returns an IObject, so the class
            // is confirmed by the cast below before any member is compared.
            for (IObject* object : {static_cast<IObject*>(fromMemory.get()), fromFile.get()}) {
                Element3D<TypeParam>* loaded = dynamic_cast<Element3D<TypeParam>*>(object);
                ASSERT_NE(nullptr, loaded);
                expectSameElement3DMembers<TypeParam>(source, loaded);
                // Compared here because expectSameElement3DMembers leaves this flag to its
                // callers: a stored form keeps it, a copy does not.
                EXPECT_EQ(source->isClearDepthBuffer(), loaded->isClearDepthBuffer());
                // The filled element has the name of a selected action but no animation, and
                // reading must not create one from the name.
                EXPECT_EQ(nullptr, loaded->getAnimation());
            }
        }
    }
}

// The keys of the level, in their stored order.
const char* const kElement3DKeys[] = {
    "transform",          "parentTransform",     "clearDepthBuffer",    "selectedAnimationAction",
    "animationTime",      "animationStatus",     "animationCycle",      "playBackwards",
    "lightType",          "lightColor",          "lightIntensity",      "lightRange",
    "lightInnerConeAngle", "lightOuterConeAngle", "lightCastShadows",    "lightShadowExtent",
    "lightShadowBias",    "sceneCamera",         "cameraVerticalFov",   "cameraNearPlane",
    "cameraFarPlane",     "rigNode",             "humanoidJoint",
};

// The last entries of the stored object, as many as there are keys.
std::vector<std::string> lastElement3DEntries(const std::vector<std::string>& p_entries)
{
    // There are 23 keys, so of 30 entries the last 23, from index 7 on, are returned. Whatever is
    // stored ahead of this level's keys is thereby ignored.
    const size_t count = sizeof(kElement3DKeys) / sizeof(kElement3DKeys[0]);
    // With fewer entries than keys, end() - count would lie before the beginning. Returning the
    // entries as they are makes the caller's comparison fail and print what was found.
    if (p_entries.size() < count) {
        return p_entries;
    }
    return std::vector<std::string>(p_entries.end() - count, p_entries.end());
}

// Read back by outside parsers: every key is an entry of its own after the
// element's (none an attribute of the object), in the stored order, the
// enumerations by name.
TYPED_TEST(Element3DSerializationTest, TextEncodingsHoldTheKeysInOrderAsEntries)
{
    Owned<Element3D<TypeParam>> filled(newFilledElement3D<TypeParam>());
    const std::vector<std::string> keys(std::begin(kElement3DKeys), std::end(kElement3DKeys));
    // The stored class name carries the width, so the float run expects "Element3D{float}" and the
    // double run "Element3D{double}".
    const std::string className = std::string("Element3D{") + (sizeof(TypeParam) == 4 ? "float" : "double") + "}";

    const std::string xml = savedText(filled.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    // A node or attribute that pugixml does not find converts to false, which the checks for the
    // object and for misplaced attributes rely on.
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_EQ(className, object.attribute("className").value());
    EXPECT_STREQ("lamp", object.attribute("name").value());
    for (const std::string& key : keys) {
        EXPECT_FALSE(object.attribute(key.c_str())) << key;
    }
    std::vector<std::string> entries;
    // By default pugixml makes no nodes for text that is only whitespace, so the line breaks and
    // indentation between tags do not appear as entries with empty names.
    for (pugi::xml_node child : object.children()) {
        entries.push_back(child.name());
    }
    EXPECT_EQ(keys, lastElement3DEntries(entries)) << xml;
    const struct {
        const char* m_key;
        const char* m_text;
    } names[] = {{"lightType", "SPOT"},
                 {"animationStatus", "PLAY"},
                 {"animationCycle", "PINGPONG"},
                 {"rigNode", "JOINT"},
                 {"humanoidJoint", "LEFT_HAND"}};
    for (const auto& name : names) {
        // The XML text has a space on either side of the value and pugixml does not trim it, hence
        // " SPOT ". The JSON form of the same value is compared without spaces further down.
        EXPECT_EQ(std::string(" ") + name.m_text + " ", object.child(name.m_key).text().get()) << name.m_key;
    }
    // The colour is one entry with its components as attributes, unlike the scalar fields, whose
    // values are the text of their entry.
    EXPECT_STREQ("1", object.child("lightColor").attribute("r").value());

    const std::string json = rapidJsonText(savedText(filled.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    ASSERT_TRUE(parsed.IsObject() && parsed.HasMember("fileObject")) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    EXPECT_EQ(className, top["className"].GetString());
    std::vector<std::string> members;
    // RapidJSON walks the members in the order of the text, so this loop sees the stored order and
    // can be compared with the key list directly.
    for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        members.push_back(it->name.GetString());
    }
    EXPECT_EQ(keys, lastElement3DEntries(members)) << json;
    for (const auto& name : names) {
        // A number in place of the name would fail here, before GetString() is called on a value
        // that is not a string.
        ASSERT_TRUE(top[name.m_key].IsString()) << name.m_key;
        EXPECT_STREQ(name.m_text, top[name.m_key].GetString());
    }
    // Flags are JSON booleans, not 0 and 1.
    EXPECT_TRUE(top["lightCastShadows"].IsTrue());
    EXPECT_FLOAT_EQ(0.5f, top["cameraNearPlane"].GetFloat());
}

TYPED_TEST(Element3DSerializationTest, AMissingLightAndCameraAreStoredAsDefaults)
{
    // A new element has neither light nor camera, yet their fields are still written. lightType
    // NONE and sceneCamera FALSE mark them as absent, and the remaining fields carry the defaults
    // of the records.
    Owned<Element3D<TypeParam>> plain(new Element3D<TypeParam>());
    const std::string xml = savedText(plain.get(), "xml");
    // The patterns for the shadow bias and the near plane stop after 0.001 and 0.1 without the
    // closing tag, so further printed digits of the float are accepted.
    for (const char* field :
         {"<lightType> NONE </lightType>", "<lightColor r=\"1\" g=\"1\" b=\"1\" />",
          "<lightIntensity> 1 </lightIntensity>", "<lightOuterConeAngle> 45 </lightOuterConeAngle>",
          "<lightCastShadows> FALSE </lightCastShadows>", "<lightShadowExtent> 15 </lightShadowExtent>",
          "<lightShadowBias> 0.001", "<sceneCamera> FALSE </sceneCamera>",
          "<cameraVerticalFov> 45 </cameraVerticalFov>", "<cameraNearPlane> 0.1",
          "<cameraFarPlane> 2000 </cameraFarPlane>", "<rigNode> NONE </rigNode>",
          "<humanoidJoint> NONE </humanoidJoint>"}) {
        EXPECT_NE(std::string::npos, xml.find(field)) << field;
    }
}

// The text of p_text with the value of p_key replaced by p_value, or the
// whole field removed when p_value is null.
std::string withElement3DField(const std::string& p_text, const char* p_encoding, const char* p_key,
                               const char* p_value)
{
    // The searched text includes the closing bracket in XML and the quotes with the colon in JSON.
    // A key that is merely the beginning of a longer one is therefore not matched.
    const bool xml = std::string(p_encoding) == "xml";
    const std::string open = xml ? std::string("<") + p_key + ">" : std::string("\"") + p_key + "\":";
    const size_t begin = p_text.find(open);
    EXPECT_NE(std::string::npos, begin) << p_key;
    // An absent key is reported and the text returned unchanged, because substr() would throw for
    // a start of npos.
    if (begin == std::string::npos) {
        return p_text;
    }
    // In JSON the value runs up to the next comma or closing brace, so this works for single
    // values but not for a nested object such as lightColor. With value 7, "lightType":"SPOT",
    // becomes "lightType": 7 , and the text after it is kept.
    const size_t end = xml ? p_text.find(std::string("</") + p_key + ">", begin) : p_text.find_first_of(",}", begin);
    if (p_value == nullptr) {
        // Removing a field takes its end mark too: the whole closing tag in XML, the one delimiter
        // character found above in JSON.
        const size_t close = xml ? p_text.find('>', end) + 1 : end + 1;
        return p_text.substr(0, begin) + p_text.substr(close);
    }
    return p_text.substr(0, begin + open.size()) + " " + p_value + " " + p_text.substr(end);
}

// Each row edits the stored text of the filled element, then reads it back in
// XML and JSON.
TYPED_TEST(Element3DSerializationTest, ReadsEditedFieldsByTheRulesOfTheSetters)
{
    // The value is given once per encoding because a name needs quotes in JSON and none in XML. A
    // null value removes the field.
    struct Edit {
        const char* m_key;
        const char* m_xmlValue;
        const char* m_jsonValue;
    };
    // Rows where the light or status is untouched expect the filled element's own values, light
    // type 3 for SPOT and status 1 for PLAY. Out-of-range numbers are handled by field: light type
    // 7 gives no light, rig node 5 and joint 30 become NONE, but status 9 is kept. An unknown
    // name, in contrast, fails the whole read, and the later columns of such a row are not used.
    struct {
        const char* m_what;
        std::vector<Edit> m_edits;
        bool m_reads;
        uint32_t m_lightType;  // 0: no light
        bool m_camera;
        RigNodeEnum m_rigNode;
        HumanoidJointEnum m_joint;
        uint32_t m_status;
    } const cases[] = {
        {"light type 7", {{"lightType", "7", "7"}}, true, 0, true, VEK_RIG_NODE_JOINT, VEK_HUMANOID_JOINT_LEFT_HAND, 1},
        {"light type as number", {{"lightType", "2", "2"}}, true, 2, true, VEK_RIG_NODE_JOINT,
         VEK_HUMANOID_JOINT_LEFT_HAND, 1},
        {"light type 0", {{"lightType", "0", "0"}}, true, 0, true, VEK_RIG_NODE_JOINT, VEK_HUMANOID_JOINT_LEFT_HAND, 1},
        {"no camera flag", {{"sceneCamera", "FALSE", "FALSE"}}, true, 3, false, VEK_RIG_NODE_JOINT,
         VEK_HUMANOID_JOINT_LEFT_HAND, 1},
        {"rig node 5, joint 30", {{"rigNode", "5", "5"}, {"humanoidJoint", "30", "30"}}, true, 3, true,
         VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_NONE, 1},
        {"joint by name", {{"humanoidJoint", "HEAD", "\"HEAD\""}}, true, 3, true, VEK_RIG_NODE_JOINT,
         VEK_HUMANOID_JOINT_HEAD, 1},
        {"status kept as read", {{"animationStatus", "9", "9"}}, true, 3, true, VEK_RIG_NODE_JOINT,
         VEK_HUMANOID_JOINT_LEFT_HAND, 9},
        {"absent keys",
         {{"animationStatus", nullptr, nullptr},
          {"animationCycle", nullptr, nullptr},
          {"rigNode", nullptr, nullptr},
          {"humanoidJoint", nullptr, nullptr}},
         true, 3, true, VEK_RIG_NODE_NONE, VEK_HUMANOID_JOINT_NONE, 0},
        {"unknown light name", {{"lightType", "BEAM", "\"BEAM\""}}, false, 0, false, VEK_RIG_NODE_NONE,
         VEK_HUMANOID_JOINT_NONE, 0},
        {"unknown rig name", {{"rigNode", "BONE", "\"BONE\""}}, false, 0, false, VEK_RIG_NODE_NONE,
         VEK_HUMANOID_JOINT_NONE, 0},
    };
    Owned<Element3D<TypeParam>> filled(newFilledElement3D<TypeParam>());
    for (const char* encoding : {"xml", "json"}) {
        const std::string saved = savedText(filled.get(), encoding);
        for (const auto& entry : cases) {
            SCOPED_TRACE(std::string(encoding) + ": " + entry.m_what);
            // Each row starts again from the saved text, so the edits of one row do not reach the
            // next.
            std::string text = saved;
            for (const Edit& edit : entry.m_edits) {
                text = withElement3DField(text, encoding, edit.m_key,
                                          std::string(encoding) == "xml" ? edit.m_xmlValue : edit.m_jsonValue);
            }
            Owned<Element3D<TypeParam>> loaded(loadedAs<Element3D<TypeParam>>(text, encoding));
            if (!entry.m_reads) {
                EXPECT_EQ(nullptr, loaded.get());
                // A failed read returns no object at all, so there is nothing left to compare.
                continue;
            }
            ASSERT_NE(nullptr, loaded.get());
            if (entry.m_lightType == 0) {
                EXPECT_EQ(nullptr, loaded->getLight());
            } else {
                ASSERT_NE(nullptr, loaded->getLight());
                EXPECT_EQ(entry.m_lightType, loaded->getLight()->type);
                // The range is still 40 when only the type was edited, which shows that the other
                // light fields were read into the same record.
                EXPECT_EQ(filled->getLight()->range, loaded->getLight()->range);
            }
            EXPECT_EQ(entry.m_camera, loaded->getCamera() != nullptr);
            EXPECT_EQ(entry.m_rigNode, loaded->getRigNode());
            EXPECT_EQ(entry.m_joint, loaded->getHumanoidJoint());
            EXPECT_EQ(entry.m_status, static_cast<uint32_t>(loaded->getAnimationStatus()));
        }
    }
}

TYPED_TEST(Element3DSerializationTest, AbsentFlagsReadAsTheirDefaults)
{
    // The filled element holds the opposite of each default tested here: 0 for parentTransform, 1
    // for the depth flag and for playing backwards, and PINGPONG for the cycle. A default seen
    // after reading therefore cannot be a value that was stored.
    Owned<Element3D<TypeParam>> filled(newFilledElement3D<TypeParam>());
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        std::string text = savedText(filled.get(), encoding);
        for (const char* key : {"parentTransform", "clearDepthBuffer", "animationCycle", "playBackwards"}) {
            text = withElement3DField(text, encoding, key, nullptr);
        }
        Owned<Element3D<TypeParam>> loaded(loadedAs<Element3D<TypeParam>>(text, encoding));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ(1, loaded->isParentTransform());
        EXPECT_EQ(0, loaded->isClearDepthBuffer());
        EXPECT_EQ(VEK_ANIMATION_CYCLE_ONCE, loaded->getAnimationCycle());
        EXPECT_EQ(0, loaded->isPlayBackwards());
        // The transform stands next to the removed fields and must still be read from its own
        // entry.
        EXPECT_EQ(filled->getTransform(), loaded->getTransform());
    }
}

// A copy and a clone hold everything stored but clearDepthBuffer, in records
// of their own; a copy into a changed element clears it first.
TYPED_TEST(Element3DSerializationTest, CopiesKeepTheStoredMembersButTheDepthFlag)
{
    Owned<Element3D<TypeParam>> filled(newFilledElement3D<TypeParam>());
    Owned<Element3D<TypeParam>> clone(dynamic_cast<Element3D<TypeParam>*>(filled->clone()));
    ASSERT_NE(nullptr, clone.get());
    // A count of 0 means that the clone has one owner, the caller, as with an object fresh from
    // new.
    EXPECT_EQ(0u, clone->getReferenceCount());
    Owned<Element3D<TypeParam>> copy(new Element3D<TypeParam>());
    // The depth flag and the bone index are set before copying so that the 0 expected of both
    // afterwards proves the clearing; on a new element they would show nothing.
    copy->setClearDepthBuffer(1);
    copy->getElement3DReserved()->setBoneIndex(4);
    copy->copyFromSameClass(filled.get());
    for (Element3D<TypeParam>* duplicate : {clone.get(), copy.get()}) {
        expectSameElement3DMembers<TypeParam>(filled.get(), duplicate);
        EXPECT_EQ(0, duplicate->isClearDepthBuffer());
        // The values are equal but the addresses must differ. A shared record would let a change
        // or a release in one element reach the other.
        EXPECT_NE(filled->getLight(), duplicate->getLight());
        EXPECT_NE(filled->getCamera(), duplicate->getCamera());
        EXPECT_EQ(0, duplicate->getElement3DReserved()->getBoneIndex());
    }
    Owned<Element3D<TypeParam>> plain(new Element3D<TypeParam>());
    // Copying from an element without light and camera must give up the ones this copy got from
    // the filled element, not leave them in place.
    copy->copyFromSameClass(plain.get());
    EXPECT_EQ(nullptr, copy->getLight());
    EXPECT_EQ(nullptr, copy->getCamera());
    EXPECT_EQ(VEK_RIG_NODE_NONE, copy->getRigNode());
    // Copying from itself must end without trouble although a copy begins by clearing its
    // destination.
    copy->copyFromSameClass(copy.get());
    EXPECT_EQ(nullptr, copy->getLight());
}

// Copying from an ancestor or a descendant works on a snapshot taken before
// the element clears: the copy ends and holds the source's former state.
TYPED_TEST(Element3DSerializationTest, CopiesFromItsOwnTreeUseASnapshot)
{
    // Both directions use the chain root, child, grandchild. The destination clears its own nodes
    // while copying, and these include the source or lie inside it.
    for (bool fromAncestor : {true, false}) {
        SCOPED_TRACE(fromAncestor ? "from the parent" : "from the child");
        Owned<Element3D<TypeParam>> root(newFilledElement3D<TypeParam>());
        Element3D<TypeParam>* child = new Element3D<TypeParam>();
        child->setRigNode(VEK_RIG_NODE_ROOT);
        Element3D<TypeParam>* grandchild = new Element3D<TypeParam>();
        child->pushBack(grandchild);
        grandchild->release();
        root->pushBack(child);
        child->release();
        if (fromAncestor) {
            // Child becomes a second root: its one node is a copy of the former child, which holds
            // a copy of the grandchild. Reading from root during the change would meet the cleared
            // child instead, or keep finding the nodes just added.
            child->copyFromSameClass(root.get());
            EXPECT_EQ(VEK_RIG_NODE_JOINT, child->getRigNode());
            ASSERT_NE(nullptr, child->getNodes());
            ASSERT_EQ(1u, child->getNodes()->getCount());
            Element3D<TypeParam>* copiedChild = dynamic_cast<Element3D<TypeParam>*>(child->getNodes()->front());
            ASSERT_NE(nullptr, copiedChild);
            EXPECT_EQ(VEK_RIG_NODE_ROOT, copiedChild->getRigNode());
            ASSERT_NE(nullptr, copiedChild->getNodes());
            EXPECT_EQ(1u, copiedChild->getNodes()->getCount());
        } else {
            // Clearing root gives up its reference on child. This extra one keeps child alive for
            // the pointer comparison below, and the release() after it then frees child.
            child->addRef();
            root->copyFromSameClass(child);
            EXPECT_EQ(VEK_RIG_NODE_ROOT, root->getRigNode());
            EXPECT_EQ(nullptr, root->getLight());
            ASSERT_NE(nullptr, root->getNodes());
            EXPECT_EQ(1u, root->getNodes()->getCount());
            // The one node left is a copy of the grandchild, and child itself must not have stayed
            // in the list.
            EXPECT_NE(static_cast<IObject*>(child), root->getNodes()->front());
            child->release();
        }
    }
}

// The fixture has no setup because each statement builds its own core in the process that is
// expected to end. GoogleTest runs suites whose names end in DeathTest before the others.
template <typename T>
class Element3DDeathTest : public testing::Test {};

TYPED_TEST_SUITE(Element3DDeathTest, Element3DStoredTypes);

TYPED_TEST(Element3DDeathTest, ANullCopySourceEndsTheProcess)
{
    // GoogleTest matches the pattern against stderr, so dup2(2, 1) sends standard output there too
    // and a message printed on either stream is seen. The pattern allows the signature to be
    // spelled with or without vek:: and with or without a space before the star.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Element3DFileSetup setup(false);
            Element3D<TypeParam> element;
            element.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "project.*vek::Element3D<.*>::copy_Backwards\\(const (vek::)?Element3D<T> ?\\*\\).*assert\\(p_src != NULL\\)");
}

TYPED_TEST(Element3DDeathTest, APhysicsCollectionThatCannotBeMadeEndsTheProcess)
{
    // The application data is taken away after the element has been built, so the failure falls in
    // setPhysicsAttribute and not in the constructor. The process must end with code 1 and name
    // the failed condition.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Element3DFileSetup setup(false);
            Element3D<TypeParam> element;
            vek_setApplicationData(nullptr);
            element.setPhysicsAttribute(1, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_physicsAttributes != NULL\\)");
}

}  // namespace test_element_3d_serialization
