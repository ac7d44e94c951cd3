// The 2D element's stored fields: round trips in the four encodings through
// memory and files, the text forms (order, names, numbers), absent fields
// and malformed link GUIDs.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_test_element_2d_state.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_element_2d_serialization {

using namespace vek;
using namespace vek_test;

class Element2DSerializationTest : public testing::Test {
protected:
    AttributeSetup m_setup;
};

const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The keys of the 2D class level in stored order, without "animation"
// (written only with an animation by the state's writer).
const char* const kKeys[] = {"transform",       "boundary",           "offsetRect",          "stretchToBoundary",
                             "fitToResourceWidth", "fitToResourceHeight", "clipContent",      "parentTransform",
                             "integerPixels",   "displayScalingWidth", "displayScalingHeight", "hConstraintPrev",
                             "vConstraintPrev", "hConstraintNext",    "vConstraintNext",     "selectedAnimationAction",
                             "animationTime",   "animationStatus",    "animationCycle",      "playBackwards",
                             "solvedRect"};

// The text with the part between p_open and the next p_close replaced.
std::string replacedBetween(const std::string& p_text, const std::string& p_open, const std::string& p_close,
                            const std::string& p_by)
{
    const size_t begin = p_text.find(p_open);
    EXPECT_NE(std::string::npos, begin) << p_open;
    if (begin == std::string::npos) {
        return p_text;
    }
    const size_t from = begin + p_open.size();
    const size_t end = p_text.find(p_close, from);
    EXPECT_NE(std::string::npos, end) << p_close;
    return p_text.substr(0, from) + p_by + p_text.substr(end);
}

// The text without the line that holds p_part.
std::string withoutLineOf(const std::string& p_text, const std::string& p_part)
{
    const size_t at = p_text.find(p_part);
    EXPECT_NE(std::string::npos, at) << p_part;
    if (at == std::string::npos) {
        return p_text;
    }
    const size_t begin = p_text.rfind('\n', at) + 1;
    const size_t end = p_text.find('\n', at);
    return p_text.substr(0, begin) + p_text.substr(end + 1);
}

template <typename T>
void roundTripEveryEncoding()
{
    Owned<Element2D<T>> element(new Element2D<T>());
    changeEveryMember(element.get());
    Owned<Element2D<T>> sibling(new Element2D<T>());
    element->getMutableHConstraintNext().setObject(sibling.get(), guidOf(7));
    element->getMutableHConstraintNext().setGUIDSet(0);
    element->setFitToResourceHeight(static_cast<FitToResourceEnum>(0x101));
    element->setAnimationStatus(static_cast<AnimationStatusEnum>(9));

    const vek_test::TemporaryDirectory folder("vek_element_2d");
    ASSERT_TRUE(folder.made());
    const char* directory = folder.path().c_str();
    for (const char* encoding : kEncodings) {
        for (bool throughFile : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (throughFile ? " file" : " memory"));
            IObject* loaded = nullptr;
            if (throughFile) {
                const std::string path = std::string(directory) + "/element." + encoding[0] + "2d";
                ASSERT_EQ(1, vek_saveToFile(element.get(), String(path.c_str()), String(""), 0, String("")));
                loaded = vek_loadFromFile(String(path.c_str()), String(""), String(""));
                unlink(path.c_str());
            } else {
                loaded = loadedAs<IObject>(savedText(element.get(), encoding), encoding);
            }
            Owned<IObject> owner(loaded);
            Element2D<T>* read = dynamic_cast<Element2D<T>*>(loaded);
            ASSERT_NE(nullptr, read);
            expectSameStoredMembers(element.get(), read);
            EXPECT_EQ(1u, read->getFitToResourceHeight());
            EXPECT_EQ(9u, read->getAnimationStatus());
            // Not stored: the values of a new element.
            EXPECT_EQ(1, read->getUpdateFlag());
            EXPECT_EQ(1, read->isGraphicsUpdateNeeded());
            EXPECT_EQ(0, read->isTransformUpdated());
            Element2DReserved<T>* part = read->getElement2DReserved();
            EXPECT_TRUE(part->getSolvedMatrix() == Matrix3x3<T>());
            EXPECT_TRUE(part->getSolvedParentRect() == Rect<T>());
            EXPECT_TRUE(part->getSolvedOrigin() == Vector2<T>());
            EXPECT_TRUE(part->getContentRect() == Rect<T>());
            EXPECT_EQ(T(1), part->getSolvedDisplayScaling());
            EXPECT_EQ(nullptr, part->getPreviousElement());
        }
    }
}

TEST_F(Element2DSerializationTest, EveryStoredFieldComesBackInEachEncoding)
{
    roundTripEveryEncoding<float>();
    roundTripEveryEncoding<double>();
}

// Each stored field alone changed comes back alone: no field is read into
// another's member.
TEST_F(Element2DSerializationTest, EachFieldComesBackOnItsOwn)
{
    typedef void (*Change)(Element2D<double>*);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"transform", [](Element2D<double>* p_e) { p_e->getMutableTransform().position.x = 3; }},
        {"boundary", [](Element2D<double>* p_e) { p_e->getMutableBoundary().height = 9; }},
        {"offsetRect", [](Element2D<double>* p_e) { p_e->getMutableOffsetRect().y = -2; }},
        {"stretchToBoundary", [](Element2D<double>* p_e) { p_e->setStretchToBoundary(1); }},
        {"fitToResourceWidth", [](Element2D<double>* p_e) { p_e->setFitToResourceWidth(VEK_FIT_TO_RESOURCE_IMAGE); }},
        {"fitToResourceHeight", [](Element2D<double>* p_e) { p_e->setFitToResourceHeight(VEK_FIT_TO_RESOURCE_IMAGE); }},
        {"clipContent", [](Element2D<double>* p_e) { p_e->setClipContent(1); }},
        {"parentTransform", [](Element2D<double>* p_e) { p_e->setParentTransform(0); }},
        {"integerPixels", [](Element2D<double>* p_e) { p_e->setIntegerPixels(0); }},
        {"displayScalingWidth", [](Element2D<double>* p_e) { p_e->setDisplayScalingWidth(0); }},
        {"displayScalingHeight", [](Element2D<double>* p_e) { p_e->setDisplayScalingHeight(0); }},
        {"hConstraintPrev", [](Element2D<double>* p_e) { p_e->getMutableHConstraintPrev().setGUID(guidOf(1)); }},
        {"vConstraintPrev", [](Element2D<double>* p_e) { p_e->getMutableVConstraintPrev().setGUID(guidOf(2)); }},
        {"hConstraintNext", [](Element2D<double>* p_e) { p_e->getMutableHConstraintNext().setGUID(guidOf(3)); }},
        {"vConstraintNext", [](Element2D<double>* p_e) { p_e->getMutableVConstraintNext().setGUID(guidOf(4)); }},
        {"selectedAnimationAction", [](Element2D<double>* p_e) { p_e->selectAnimationAction(String("Jump")); }},
        {"animationTime", [](Element2D<double>* p_e) { p_e->setAnimationTime(0.25); }},
        {"animationStatus", [](Element2D<double>* p_e) { p_e->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY); }},
        {"animationCycle", [](Element2D<double>* p_e) { p_e->setAnimationCycle(VEK_ANIMATION_CYCLE_LOOP); }},
        {"playBackwards", [](Element2D<double>* p_e) { p_e->setPlayBackwards(1); }},
        {"solvedRect", [](Element2D<double>* p_e) { p_e->getElement2DReserved()->getMutableSolvedRect().x = 5; }},
    };
    for (const auto& [field, change] : changes) {
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(std::string(field) + " " + encoding);
            Owned<Element2D<double>> element(new Element2D<double>());
            change(element.get());
            Owned<Element2D<double>> read(loadedAs<Element2D<double>>(savedText(element.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get());
            expectSameStoredMembers(element.get(), read.get());
        }
    }
}

// In the text encodings the fields follow the element's, in stored order,
// the enumerations by name where they have one.
TEST_F(Element2DSerializationTest, TextFormsHoldTheFieldsInOrderWithNames)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const bool xml = std::string(encoding) == "xml";
        const std::string text = savedText(element.get(), encoding);
        size_t previous = 0;
        for (const char* key : kKeys) {
            const std::string mark = xml ? std::string("<") + key : std::string("\"") + key + "\":";
            const size_t at = text.find(mark);
            ASSERT_NE(std::string::npos, at) << key;
            EXPECT_LT(previous, at) << key;
            // Written in one of the two passes only.
            EXPECT_EQ(std::string::npos, text.find(mark, at + 1)) << key;
            previous = at;
        }
        const std::vector<std::pair<const char*, const char*>> names = {{"fitToResourceWidth", "NONE"},
                                                                        {"fitToResourceHeight", "NONE"},
                                                                        {"animationStatus", "STOP"},
                                                                        {"animationCycle", "ONCE"}};
        for (const auto& [key, name] : names) {
            const std::string expected = xml ? std::string("<") + key + "> " + name + " </" + key + ">"
                                             : std::string("\"") + key + "\":\"" + name + "\"";
            EXPECT_NE(std::string::npos, text.find(expected)) << expected;
        }
    }

    // Values without a name are numbers; only the low byte is stored.
    element->setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
    element->setAnimationStatus(static_cast<AnimationStatusEnum>(9));
    element->setFitToResourceWidth(static_cast<FitToResourceEnum>(256));
    const std::string xml = savedText(element.get(), "xml");
    EXPECT_NE(std::string::npos, xml.find("<animationCycle> PINGPONG </animationCycle>"));
    EXPECT_NE(std::string::npos, xml.find("<animationStatus> 9 </animationStatus>"));
    EXPECT_NE(std::string::npos, xml.find("<fitToResourceWidth> NONE </fitToResourceWidth>"));
    const std::string json = savedText(element.get(), "json");
    EXPECT_NE(std::string::npos, json.find("\"animationStatus\":9,"));
}

// p_text in base64, as vbf stores names.
std::string base64Of(const std::string& p_text)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < p_text.size(); i += 3) {
        const size_t count = std::min<size_t>(3, p_text.size() - i);
        uint32_t bits = 0;
        for (size_t k = 0; k < 3; ++k) {
            bits = (bits << 8) | (k < count ? static_cast<unsigned char>(p_text[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            out += k <= count ? kDigits[(bits >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// The vbf header declares the value types by the instance's type names.
TEST_F(Element2DSerializationTest, TheBinaryHeaderNamesTheInstancesValueTypes)
{
    Owned<Element2D<float>> single(new Element2D<float>());
    Owned<Element2D<double>> wide(new Element2D<double>());
    const std::string singleBytes = savedText(single.get(), "vbf");
    const std::string wideBytes = savedText(wide.get(), "vbf");
    for (const char* name : {"Transform2D", "ExtRect", "Rect"}) {
        SCOPED_TRACE(name);
        const std::string single = base64Of(std::string(name) + "{float}");
        const std::string wide = base64Of(std::string(name) + "{double}");
        EXPECT_NE(std::string::npos, singleBytes.find(single));
        EXPECT_EQ(std::string::npos, singleBytes.find(wide));
        EXPECT_NE(std::string::npos, wideBytes.find(wide));
        EXPECT_EQ(std::string::npos, wideBytes.find(single));
    }
    EXPECT_NE(std::string::npos, singleBytes.find(base64Of("ObjectGUIDReference")));
}

// Reading the enumerations of the text encodings: a name of the key's own
// table, else the text as a number; text that is neither fails the read.
TEST_F(Element2DSerializationTest, EnumerationTextsReadByNameOrNumber)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    const std::string xml = savedText(element.get(), "xml");
    struct Case {
        const char* m_key;
        const char* m_text;
        uint32_t m_value;
        bool m_fails;
    };
    const Case cases[] = {
        {"fitToResourceWidth", "IMAGE", 1, false}, {"fitToResourceHeight", "1", 1, false},
        {"animationStatus", "PAUSE", 2, false},    {"animationCycle", "2", 2, false},
        {"animationCycle", "0x1", 1, false},       {"animationStatus", "play", 0, true},
        {"fitToResourceHeight", "PLAY", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_key) + " " + c.m_text);
        const std::string open = std::string("<") + c.m_key + ">";
        const std::string close = std::string("</") + c.m_key + ">";
        const std::string text = replacedBetween(xml, open, close, std::string(" ") + c.m_text + " ");
        Owned<Element2D<float>> read(loadedAs<Element2D<float>>(text, "xml"));
        if (c.m_fails) {
            EXPECT_EQ(nullptr, read.get());
            continue;
        }
        ASSERT_NE(nullptr, read.get());
        const std::string key = c.m_key;
        const uint32_t value = key == "fitToResourceWidth"    ? uint32_t(read->getFitToResourceWidth())
                               : key == "fitToResourceHeight" ? uint32_t(read->getFitToResourceHeight())
                               : key == "animationStatus"     ? uint32_t(read->getAnimationStatus())
                                                              : uint32_t(read->getAnimationCycle());
        EXPECT_EQ(c.m_value, value);
    }
}

// A field the stream lacks leaves the member at the value of a new element.
TEST_F(Element2DSerializationTest, AbsentFieldsReadAsDefaults)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    changeEveryMember(element.get());
    const std::string xml = savedText(element.get(), "xml");

    Owned<Element2D<float>> withoutFit(
        loadedAs<Element2D<float>>(withoutLineOf(xml, "<fitToResourceWidth>"), "xml"));
    ASSERT_NE(nullptr, withoutFit.get());
    EXPECT_EQ(VEK_FIT_TO_RESOURCE_NONE, withoutFit->getFitToResourceWidth());
    EXPECT_EQ(7u, withoutFit->getFitToResourceHeight());

    // Only the element's own fields: a plain element's stream named as a 2D
    // element.
    Owned<Element> plain(new Element());
    std::string text = savedText(plain.get(), "xml");
    text = replacedBetween(text, "className=\"", "\"", "Element2D{float}");
    text = replacedBetween(text, "classGUID=\"", "\"", vek_convertGUIDToString(VEK_ELEMENT_2D_CLASS_GUID).getData());
    Owned<Element2D<float>> bare(loadedAs<Element2D<float>>(text, "xml"));
    ASSERT_NE(nullptr, bare.get());
    expectNewElementState(bare.get());
}

// A link GUID that is not a GUID fails the read; an empty one is no link.
TEST_F(Element2DSerializationTest, ALinkWithAMalformedGUIDFailsTheRead)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    element->getMutableVConstraintPrev().setGUID(guidOf(0x3c));
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const bool xml = std::string(encoding) == "xml";
        const std::string text = savedText(element.get(), encoding);
        const std::string open = xml ? "<vConstraintPrev guidRef=\"" : "\"vConstraintPrev\":{\"guidRef\":\"";
        Owned<Element2D<float>> good(loadedAs<Element2D<float>>(text, encoding));
        ASSERT_NE(nullptr, good.get());
        EXPECT_TRUE(good->getVConstraintPrev().getGUID() == guidOf(0x3c));
        Owned<Element2D<float>> empty(loadedAs<Element2D<float>>(replacedBetween(text, open, "\"", ""), encoding));
        ASSERT_NE(nullptr, empty.get());
        EXPECT_TRUE(empty->getVConstraintPrev().getGUID() == GUID_t{});
        Owned<IObject> bad(loadedAs<IObject>(replacedBetween(text, open, "\"", "not-a-guid"), encoding));
        EXPECT_EQ(nullptr, bad.get());
    }
}

}  // namespace test_element_2d_serialization
