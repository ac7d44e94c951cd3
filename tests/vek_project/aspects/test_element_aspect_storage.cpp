// The aspect's stored form in the four encodings: round trips, the keys as
// attributes and the two arrays as children in the text encodings, absent
// fields and items, and item types of another kind.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_project/aspects/vek_test_aspect_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_element_aspect_storage {

using namespace vek;
using namespace vek_test;

const char* const kAspectEncodings[] = {"raw", "vbf", "xml", "json"};

// One aspect with each case the storage has to handle: three named keys, a real layer next to a
// zero one, two variables that are stored and one that is not. Each test gets it built afresh, so
// a test may save or rebind it without touching the next.
class AspectStorageTest : public testing::Test {
protected:
    AspectStorageTest()
        : m_descriptors(new VariableDescriptorMap()),
          m_aspect(newAspect("Pressed", "Hover", "Big"))
    {
        // "speed" and "gain" are ordinary descriptors; the last argument 1 makes "scratch" the
        // temporary one.
        for (VariableDescriptor* descriptor :
             {newDescriptor("speed", VEK_VARIABLE_DOUBLE), newDescriptor("gain", VEK_VARIABLE_DOUBLE),
              newDescriptor("scratch", VEK_VARIABLE_DOUBLE, {}, 1)}) {
            // The map stores plain pointers, so the reference from newDescriptor stays open until
            // the destructor releases it entry by entry.
            m_descriptors->insert(descriptor->getName(), descriptor);
        }
        vek_generateGUID(m_layer);
        m_aspect->addElementLayer(m_layer);
        // A reference that names nothing still takes a slot: the loaded array must have two
        // entries, with this one second.
        m_aspect->addElementLayer(GUID_t{});
        m_aspect->getGUID();
        m_aspect->setVariableDescriptors(m_descriptors);
        EXPECT_TRUE(m_aspect->setAspectVariableValue(String("speed"), 2.5));
        EXPECT_TRUE(m_aspect->setAspectVariableValue(String("gain"), 0.5));
        // A temporary descriptor's variable is never stored.
        EXPECT_TRUE(m_aspect->setAspectVariableValue(String("scratch"), 9.0));
    }
    ~AspectStorageTest() override
    {
        // The aspect was given the map, so it goes before the descriptors and the map do. The map
        // itself comes last, because the loop still walks it to release the descriptors.
        m_aspect.reset(nullptr);
        for (VariableDescriptorMap::iterator it = m_descriptors->begin(); it != m_descriptors->end(); ++it) {
            it->m_second->release();
        }
        m_descriptors->release();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ElementSetup m_setup;
    VariableDescriptorMap* m_descriptors;
    GUID_t m_layer;
    Owned<ElementAspect> m_aspect;
};

// Keys, layers in order (the zero GUID as an empty text) and the stored
// variables come back; the variables have no descriptor until a map is
// handed over, which binds them.
TEST_F(AspectStorageTest, EveryEncodingKeepsKeysLayersAndVariables)
{
    for (const char* encoding : kAspectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<ElementAspect> loaded(loadedAs<ElementAspect>(savedText(m_aspect.get(), encoding), encoding));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ(m_aspect->getGUID(), loaded->getGUID());
        EXPECT_STREQ("Pressed", loaded->getAction().getData());
        EXPECT_STREQ("Hover", loaded->getState().getData());
        EXPECT_STREQ("Big", loaded->getFeature().getData());
        ASSERT_EQ(2u, loaded->getElementLayers().getSize());
        EXPECT_EQ(m_layer, loaded->getElementLayers().m_data[0].getGUID());
        EXPECT_EQ(GUID_t{}, loaded->getElementLayers().m_data[1].getGUID());
        // Three variables were set but two names come back: "scratch" is left out, and the two
        // others keep the order in which they were set.
        EXPECT_EQ((std::vector<std::string>{"speed", "gain"}), variableNames(loaded.get()));
        AspectVariableMap* variables = loaded->getAspectVariables(0);
        EXPECT_EQ(nullptr, variables->find(String("speed"))->m_second->getVariableDescriptor());
        EXPECT_EQ(2.5, aspectDouble(loaded.get(), "speed"));
        EXPECT_EQ(0.5, aspectDouble(loaded.get(), "gain"));
        // Stored again before binding, the variables stay.
        Owned<ElementAspect> again(loadedAs<ElementAspect>(savedText(loaded.get(), encoding), encoding));
        ASSERT_NE(nullptr, again.get());
        EXPECT_EQ((std::vector<std::string>{"speed", "gain"}), variableNames(again.get()));
        // Binding goes by name: the entry loaded as "speed" now points at the very descriptor
        // object in the fixture's map, not at an equal one.
        loaded->setVariableDescriptors(m_descriptors);
        EXPECT_EQ(m_descriptors->find(String("speed"))->m_second,
                  variables->find(String("speed"))->m_second->getVariableDescriptor());
        // The loaded aspect gives up the fixture's map before it is destroyed at the end of the
        // round.
        loaded->setVariableDescriptors(nullptr);
    }
}

// A new aspect: the keys "Normal" and two empty arrays.
TEST_F(AspectStorageTest, TextEncodingsHoldTheKeysAsAttributesAndTheArraysAsChildren)
{
    const std::string xml = savedText(m_aspect.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_STREQ("ElementAspect", object.attribute("className").value());
    EXPECT_STREQ("Big", object.attribute("feature").value());
    EXPECT_STREQ("Hover", object.attribute("state").value());
    EXPECT_STREQ("Pressed", object.attribute("action").value());
    std::vector<std::string> children;
    for (pugi::xml_node child : object.children()) {
        children.push_back(child.name());
    }
    // Comparing the whole list fixes the order of the children too, and fails on an additional
    // one.
    EXPECT_EQ((std::vector<std::string>{"elementLayers", "aspectVariables"}), children) << xml;
    EXPECT_STREQ("", object.child("elementLayers").last_child().attribute("guidRef").value());
    size_t variables = 0;
    for (pugi::xml_node item : object.child("aspectVariables").children("item")) {
        EXPECT_STREQ("AspectVariable", item.attribute("struct").value());
        ++variables;
    }
    EXPECT_EQ(2u, variables);

    Owned<ElementAspect> plain(new ElementAspect());
    const std::string json = rapidJsonText(savedText(plain.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    std::vector<std::string> members;
    for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        members.push_back(it->name.GetString());
    }
    // Members are met in the order of the text, so this pins the order in which the fields are
    // written. Both arrays appear although they are empty; an absent field would make the list
    // shorter.
    EXPECT_EQ((std::vector<std::string>{"className", "classGUID", "guid", "feature", "state", "action",
                                        "elementLayers", "aspectVariables"}),
              members)
        << json;
    EXPECT_STREQ("Normal", top["state"].GetString());
    EXPECT_EQ(0u, top["elementLayers"].Size());
    EXPECT_EQ(0u, top["aspectVariables"].Size());
}

// Swaps the first occurrence only: replaced("a,b,a", "a", "5") gives "5,b,a". If p_from is not
// there, the test is marked as failed and the text comes back as it was, so an edit that no longer
// fits the written form can't pass unnoticed.
std::string replaced(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    const size_t at = p_text.find(p_from);
    EXPECT_NE(std::string::npos, at) << p_from;
    return at == std::string::npos ? p_text : p_text.replace(at, p_from.size(), p_to);
}

// Edits of the JSON text, read back.
TEST_F(AspectStorageTest, ReadsAbsentFieldsAndItemsAndRefusesForeignItemTypes)
{
    const std::string json = savedText(m_aspect.get(), "json");
    // Has to match the written item character for character, spaces included, as it is used as a
    // search text.
    const std::string layer = "{\"guidRef\":\"" + std::string(vek_convertGUIDToString(m_layer).getData()) + "\"}";
    {
        // No state, no layers, no variables.
        std::string text = replaced(json, "\"state\":\"Hover\", ", "");
        const size_t field = text.find("\"elementLayers\"");
        ASSERT_NE(std::string::npos, field) << text;
        // Cuts at the last comma before the field and closes the object again, which drops both
        // arrays at once: the text ends after the value "Pressed" of the action, followed by a
        // line break and the brace.
        text = text.substr(0, text.rfind(',', field)) + "\n}";
        Owned<ElementAspect> loaded(loadedAs<ElementAspect>(text, "json"));
        ASSERT_NE(nullptr, loaded.get()) << text;
        EXPECT_STREQ("Normal", loaded->getState().getData());
        EXPECT_STREQ("Pressed", loaded->getAction().getData());
        EXPECT_EQ(0u, loaded->getElementLayers().getSize());
        // Without stored variables there is no map at all, not an empty one.
        EXPECT_EQ(nullptr, loaded->getAspectVariables(0));
    }
    {
        // An item that is no record is absent: the others close up.
        const std::string text = replaced(json, layer, "5, " + layer);
        Owned<ElementAspect> loaded(loadedAs<ElementAspect>(text, "json"));
        ASSERT_NE(nullptr, loaded.get()) << text;
        // The array read is 5, the layer, the zero entry; two remain and the layer moves to slot
        // 0, rather than leaving a gap there.
        ASSERT_EQ(2u, loaded->getElementLayers().getSize());
        EXPECT_EQ(m_layer, loaded->getElementLayers().m_data[0].getGUID());
    }
    {
        // An item without a type is skipped, and the next ones still read.
        const std::string xml = savedText(m_aspect.get(), "xml");
        const std::string text = replaced(xml, "<item struct=\"AspectVariable\"", "<item /><item struct=\"AspectVariable\"");
        Owned<ElementAspect> loaded(loadedAs<ElementAspect>(text, "xml"));
        ASSERT_NE(nullptr, loaded.get()) << text;
        EXPECT_EQ((std::vector<std::string>{"speed", "gain"}), variableNames(loaded.get()));
    }
    {
        // An item stored under a type registered for another kind of value.
        LogCapture capture;
        const std::string text =
            replaced(json, "{\"struct\":\"AspectVariable\"", "{\"struct\":\"MoveToPath2DCommand{float}\"");
        // One wrong item is enough: only the first of the two variables was edited, yet the whole
        // aspect is refused. The capture was set up before the load, so it holds the message
        // checked next.
        EXPECT_EQ(nullptr, loadedAs<ElementAspect>(text, "json"));
        EXPECT_TRUE(capture.contains("aspectVariables: the item type MoveToPath2DCommand{float} is not AspectVariable"));
    }
}

}  // namespace test_element_aspect_storage
