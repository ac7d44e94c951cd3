// The stored form of the multi-aspect elements in the four encodings, read
// back by outside parsers and after edits, and their copies.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <iterator>
#include <string>
#include <vector>

#include "vek_project/aspects/vek_test_aspect_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_multi_aspect_storage {

using namespace vek;
using namespace vek_test;

// Each loop passes one of these names to both savedText and loadedAs, so a text is read back by
// the encoding that wrote it.
const char* const kStorageEncodings[] = {"raw", "vbf", "xml", "json"};

// Children lamp (1) and bulb (2) holding deep (3); descriptors rank (the
// lamp's index), size (the bulb's) and scratch (the deep one's,
// temporary); aspects Normal|Normal|Normal (lamp and bulb; 11, 12, 13),
// Pressed|Normal|Normal (lamp; 21) and Released|Hover|Big (bulb; 32);
// Pressed selected.
template <class E>
struct StoredElement {
    typedef typename MultiAspectKind<E>::Child Child;

    // Descriptors go in before the aspects, and the selection is made last. Only the selected
    // aspect pushes its values into the layers, so lamp ends up with index 21.
    StoredElement() : m_element(new E())
    {
        Child* lamp = addChildOf<Child>(m_element.get(), "lamp", 1);
        Child* bulb = addChildOf<Child>(m_element.get(), "bulb", 2);
        // This one hangs below bulb rather than the root, so the scratch path and the lookups by
        // name have to reach the second level.
        addChildOf<Child>(bulb, "deep", 3);
        for (VariableDescriptor* descriptor :
             {newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}),
              newDescriptor("size", VEK_VARIABLE_UINT32, {"nodes[bulb].index"}),
              newDescriptor("scratch", VEK_VARIABLE_UINT32, {"nodes[deep].index"}, 1)}) {
            m_element->addVariableDescriptor(descriptor);
            // Gives up the creator's hold. The element keeps the descriptor, which later lookups
            // through getVariableDescriptors rely on.
            descriptor->release();
        }
        const struct {
            const char* m_action;
            const char* m_state;
            const char* m_feature;
            std::vector<IElement*> m_layers;
            // A name left out here gets no value in that aspect. Pressed has only rank, so
            // selecting it moves lamp and leaves the indices of bulb and deep as they were.
            std::vector<std::pair<const char*, uint32_t>> m_values;
        } aspects[] = {{"Normal", "Normal", "Normal", {lamp, bulb}, {{"rank", 11}, {"size", 12}, {"scratch", 13}}},
                       {"Pressed", "Normal", "Normal", {lamp}, {{"rank", 21}}},
                       {"Released", "Hover", "Big", {bulb}, {{"size", 32}}}};
        for (const auto& row : aspects) {
            Owned<ElementAspect> aspect(newAspect(row.m_action, row.m_state, row.m_feature));
            aspect->getGUID();
            for (IElement* layer : row.m_layers) {
                // A layer is recorded by the child's GUID, not its pointer. addChildOf has already
                // made that GUID.
                aspect->addElementLayer(layer->getGUID());
            }
            // The aspect joins the element before its values are set, because it refuses a name
            // without a descriptor and the descriptors belong to the element.
            EXPECT_EQ(1, m_element->pushBackAspect(aspect.get()));
            for (const auto& value : row.m_values) {
                EXPECT_EQ(1, aspect->setAspectVariableValue(String(value.first), value.second));
            }
        }
        // State and feature still have their default "Normal", so changing the action alone
        // completes the key Pressed|Normal|Normal. Released|Hover|Big could not be reached by this
        // one call.
        EXPECT_EQ(1, m_element->setSelectedAspectAction(String("Pressed")));
        // The result is dropped on purpose: asking makes the GUID, so it exists before the first
        // save and can be compared after loading.
        m_element->getGUID();
    }

    Owned<E> m_element;
};

template <class E>
class MultiAspectStorageTest : public testing::Test {
protected:
    // As a fixture member it is built before the test body and destroyed after it, so the module
    // is up for as long as the stored, loaded and cloned elements live.
    ElementSetup m_setup;
};

TYPED_TEST_SUITE(MultiAspectStorageTest, MultiAspectKinds);

// Collects the map's keys, not the descriptors' own names. The two differ once a descriptor is
// renamed after filing, and the order is that of the map's iteration.
std::vector<std::string> descriptorNames(const VariableDescriptorMap& p_descriptors)
{
    std::vector<std::string> names;
    for (VariableDescriptorMap::const_iterator it = p_descriptors.begin(); it != p_descriptors.end(); ++it) {
        names.push_back(it->m_first.getData());
    }
    return names;
}

// Like descriptorNames, this gives the keys under which the aspects are filed, in the form
// action|state|feature. A later setAction does not show here.
std::vector<std::string> aspectKeys(IHashMapOfObjects<String>* p_aspects)
{
    std::vector<std::string> keys;
    for (IHashMapOfObjects<String>::iterator it = p_aspects->begin(); it != p_aspects->end(); ++it) {
        keys.push_back(it->m_first.getData());
    }
    return keys;
}

// Null means either that the key is absent or that the object filed there is no aspect. The
// pointer is borrowed from the map, which must not be null itself.
IElementAspect* aspectAt(IHashMapOfObjects<String>* p_aspects, const char* p_key)
{
    IHashMapOfObjects<String>::iterator it = p_aspects->find(String(p_key));
    return it != p_aspects->end() ? dynamic_cast<IElementAspect*>(it->m_second) : nullptr;
}

// The indices of lamp, bulb and deep after selecting each action in turn.
template <class E>
std::vector<uint32_t> indicesAfterSelecting(E* p_element, std::initializer_list<const char*> p_actions)
{
    IElement* lamp = p_element->findByNameAndIndex(String("lamp"), 0xFFFFFFFEu, 1);
    IElement* bulb = p_element->findByNameAndIndex(String("bulb"), 0xFFFFFFFEu, 1);
    IElement* deep = p_element->findByNameAndIndex(String("deep"), 0xFFFFFFFEu, 1);
    std::vector<uint32_t> indices;
    // An empty result makes the caller's comparison with six numbers fail, instead of a null child
    // being used below.
    if (lamp == nullptr || bulb == nullptr || deep == nullptr) {
        return indices;
    }
    // Clears what earlier selections pushed, so a 0 in the result means that no selection has
    // written that index. This happens once, before the first action, so values carry over from
    // one action to the next.
    for (IElement* element : {lamp, bulb, deep}) {
        element->setIndex(0);
    }
    for (const char* action : p_actions) {
        EXPECT_EQ(1, p_element->setSelectedAspectAction(String(action))) << action;
        for (IElement* element : {lamp, bulb, deep}) {
            indices.push_back(element->getIndex());
        }
    }
    return indices;
}

// Descriptors and aspects in order, the selection and the variables bound
// to the element's descriptors, but the temporary one, which is not stored.
TYPED_TEST(MultiAspectStorageTest, EveryEncodingKeepsDescriptorsAspectsAndSelection)
{
    StoredElement<TypeParam> stored;
    for (const char* encoding : kStorageEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> loaded(loadedAs<TypeParam>(savedText(stored.m_element.get(), encoding), encoding));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ(stored.m_element->getGUID(), loaded->getGUID());
        // The descriptor scratch is stored together with its temporary flag. What the stored form
        // leaves out is the aspect's variable of that name, as the check of the names in the
        // Normal aspect shows.
        EXPECT_EQ((std::vector<std::string>{"rank", "size", "scratch"}),
                  descriptorNames(loaded->getVariableDescriptors()));
        EXPECT_EQ(1, loaded->getVariableDescriptors().find(String("scratch"))->m_second->isTemporary());
        IHashMapOfObjects<String>* aspects = loaded->getAspects(0);
        ASSERT_NE(nullptr, aspects);
        EXPECT_EQ((std::vector<std::string>{"Normal|Normal|Normal", "Pressed|Normal|Normal", "Released|Hover|Big"}),
                  aspectKeys(aspects));
        // Comparing pointers shows that the selection resolved to the very aspect in the loaded
        // map and not to a second copy of it.
        EXPECT_EQ(aspectAt(aspects, "Pressed|Normal|Normal"), loaded->getSelectedAspect());
        EXPECT_STREQ("Pressed", loaded->getSelectedAspectAction().getData());
        IElementAspect* normal = aspectAt(aspects, "Normal|Normal|Normal");
        ASSERT_NE(nullptr, normal);
        EXPECT_EQ((std::vector<std::string>{"rank", "size"}), variableNames(normal));
        // The variable has to point at the descriptor in the loaded element's own map. An equal
        // descriptor held elsewhere would fail here.
        EXPECT_EQ(loaded->getVariableDescriptors().find(String("rank"))->m_second,
                  normal->getAspectVariables(0)->find(String("rank"))->m_second->getVariableDescriptor());
        // Normal writes 11 and 12, and deep stays 0 because its variable was not stored. Pressed
        // then writes only 21 to lamp, so bulb still shows the 12 from before.
        EXPECT_EQ((std::vector<uint32_t>{11, 12, 0, 21, 12, 0}),
                  indicesAfterSelecting(loaded.get(), {"Normal", "Pressed"}));
    }
    // The same selections on the source.
    const std::vector<uint32_t> source = indicesAfterSelecting(stored.m_element.get(), {"Normal", "Pressed"});
    // The source still holds the temporary variable, so Normal also writes 13 to deep, and that
    // value survives the change to Pressed.
    EXPECT_EQ((std::vector<uint32_t>{11, 12, 13, 21, 12, 13}), source);
}

// The five fields are entries of their own after the element's, written
// once; the aspects' keys are attributes of their items.
TYPED_TEST(MultiAspectStorageTest, TextEncodingsHoldTheFieldsLastAsEntries)
{
    StoredElement<TypeParam> stored;
    // The order matters: both text forms are compared with this list element by element.
    const std::vector<std::string> fields = {"variableDescriptors", "aspects", "selectedAspectFeature",
                                             "selectedAspectState", "selectedAspectAction"};
    const std::string xml = savedText(stored.m_element.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    pugi::xml_node object = document.child("fileObject");
    std::vector<std::string> children;
    for (pugi::xml_node child : object.children()) {
        children.push_back(child.name());
    }
    // Guards the iterator arithmetic below, since end() - 5 is valid only with at least five
    // entries.
    ASSERT_GE(children.size(), fields.size());
    EXPECT_EQ(fields, std::vector<std::string>(children.end() - 5, children.end())) << xml;
    for (const std::string& field : fields) {
        // pugixml gives an empty handle for an absent attribute, and that handle converts to
        // false.
        EXPECT_FALSE(object.attribute(field.c_str())) << field;
        EXPECT_EQ(1u, std::distance(object.children(field.c_str()).begin(), object.children(field.c_str()).end()));
    }
    // A string entry keeps its quotes and the blanks around them as part of the XML text, while
    // the attributes of the items below hold the bare value.
    EXPECT_STREQ(" \"Pressed\" ", object.child("selectedAspectAction").text().get());
    pugi::xml_node items = object.child("aspects").child("objects");
    std::vector<std::string> actions;
    for (pugi::xml_node item : items.children("item")) {
        EXPECT_STREQ("ElementAspect", item.attribute("className").value());
        actions.push_back(item.attribute("action").value());
    }
    EXPECT_EQ((std::vector<std::string>{"Normal", "Pressed", "Released"}), actions);

    const std::string json = rapidJsonText(savedText(stored.m_element.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    // rapidjson keeps the members in the order of the text, so their position can be checked here
    // as with the XML children.
    std::vector<std::string> members;
    for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        members.push_back(it->name.GetString());
    }
    ASSERT_GE(members.size(), fields.size());
    EXPECT_EQ(fields, std::vector<std::string>(members.end() - 5, members.end())) << json;
    // The count of three includes the temporary descriptor. Descriptors form a plain array,
    // whereas the aspects sit one level deeper under "objects".
    EXPECT_EQ(3u, top["variableDescriptors"].Size());
    EXPECT_STREQ("VariableDescriptor", top["variableDescriptors"][0]["struct"].GetString());
    EXPECT_EQ(3u, top["aspects"]["objects"].Size());
    EXPECT_STREQ("Hover", top["aspects"]["objects"][2]["state"].GetString());
}

// Changes the first occurrence only. If p_from is not found, the test is marked as failed and the
// text comes back unchanged.
std::string replaced(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    const size_t at = p_text.find(p_from);
    EXPECT_NE(std::string::npos, at) << p_from;
    return at == std::string::npos ? p_text : p_text.replace(at, p_from.size(), p_to);
}

TYPED_TEST(MultiAspectStorageTest, ReadingResolvesOrEmptiesTheSelection)
{
    StoredElement<TypeParam> stored;
    const std::string json = savedText(stored.m_element.get(), "json");
    {
        // Keys naming no aspect: all three empty, none selected; a setter
        // repairs the other two.
        Owned<TypeParam> loaded(loadedAs<TypeParam>(
            replaced(json, "\"selectedAspectAction\":\"Pressed\"", "\"selectedAspectAction\":\"Missing\""), "json"));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ(nullptr, loaded->getSelectedAspect());
        EXPECT_STREQ("", loaded->getSelectedAspectFeature().getData());
        EXPECT_STREQ("", loaded->getSelectedAspectState().getData());
        EXPECT_STREQ("", loaded->getSelectedAspectAction().getData());
        // The call first fills the empty feature and action with "Normal", but no aspect is filed
        // under Normal|Hover|Normal. It therefore returns 0 and the state stays empty.
        EXPECT_EQ(0, loaded->setSelectedAspectState(String("Hover")));
        EXPECT_STREQ("Normal", loaded->getSelectedAspectFeature().getData());
        EXPECT_STREQ("Normal", loaded->getSelectedAspectAction().getData());
        EXPECT_STREQ("", loaded->getSelectedAspectState().getData());
        // With the other two keys already repaired, this state completes Normal|Normal|Normal, so
        // an aspect is selected again.
        EXPECT_EQ(1, loaded->setSelectedAspectState(String("Normal")));
        EXPECT_EQ(aspectAt(loaded->getAspects(0), "Normal|Normal|Normal"), loaded->getSelectedAspect());
    }
    {
        // Without the three keys the defaults select Normal|Normal|Normal.
        std::string text = json;
        for (const char* key : {"\"selectedAspectFeature\":\"Normal\", ", "\"selectedAspectState\":\"Normal\", "}) {
            text = replaced(text, key, "");
        }
        // This key is the last member and has no comma after it to remove. The cut therefore
        // starts at the comma before it, and the end of the text is written anew.
        const size_t last = text.find("\"selectedAspectAction\"");
        ASSERT_NE(std::string::npos, last);
        text = text.substr(0, text.rfind(',', last)) + "\n}";
        Owned<TypeParam> loaded(loadedAs<TypeParam>(text, "json"));
        ASSERT_NE(nullptr, loaded.get()) << text;
        EXPECT_EQ(aspectAt(loaded->getAspects(0), "Normal|Normal|Normal"), loaded->getSelectedAspect());
    }
    {
        // An object of another class in the list stays out.
        Owned<TypeParam> loaded(loadedAs<TypeParam>(
            replaced(json, "\"className\":\"ElementAspect\", \"classGUID\":\"1d98fc6a-966d-4ebe-b13a-6881ab81893a\"",
                     "\"className\":\"Element\", \"classGUID\":\"4c6f09e9-49c1-4876-b18f-a4925847008a\""),
            "json"));
        ASSERT_NE(nullptr, loaded.get());
        // Only the first item was changed, and that is the Normal aspect, so the two after it
        // still load in their order.
        EXPECT_EQ((std::vector<std::string>{"Pressed|Normal|Normal", "Released|Hover|Big"}),
                  aspectKeys(loaded->getAspects(0)));
    }
}

// Descriptors and aspects renamed after they were filed are stored twice
// under one name or key: the first one read stays.
TYPED_TEST(MultiAspectStorageTest, TheFirstOfTwinDescriptorsAndAspectsStays)
{
    StoredElement<TypeParam> stored;
    const VariableDescriptorMap& descriptors = stored.m_element->getVariableDescriptors();
    // The map still files it under "size", so the element keeps three descriptors and writes the
    // names rank, rank and scratch.
    descriptors.find(String("size"))->m_second->setName(String("rank"));
    IElementAspect* pressed = aspectAt(stored.m_element->getAspects(0), "Pressed|Normal|Normal");
    pressed->setAction(String("Normal"));
    for (const char* encoding : kStorageEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> loaded(loadedAs<TypeParam>(savedText(stored.m_element.get(), encoding), encoding));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ((std::vector<std::string>{"rank", "scratch"}), descriptorNames(loaded->getVariableDescriptors()));
        VariableDescriptor* rank = loaded->getVariableDescriptors().find(String("rank"))->m_second;
        // The path tells the twins apart: the renamed descriptor leads to bulb, so lamp proves
        // that the first one was kept.
        EXPECT_STREQ("nodes[lamp].index", rank->getPropagationPaths().front().getData());
        IHashMapOfObjects<String>* aspects = loaded->getAspects(0);
        EXPECT_EQ((std::vector<std::string>{"Normal|Normal|Normal", "Released|Hover|Big"}), aspectKeys(aspects));
        // The original Normal aspect has two layers and the renamed Pressed one has only lamp, so
        // a count of 2 identifies the survivor.
        EXPECT_EQ(2u, aspectAt(aspects, "Normal|Normal|Normal")->getElementLayers().getSize());
    }
}

// Nothing held: an empty descriptor array, a null aspect object, and on
// reading no maps and three empty keys.
TYPED_TEST(MultiAspectStorageTest, AnEmptyElementReadsBackEmpty)
{
    Owned<TypeParam> element(new TypeParam());
    const std::string xml = savedText(element.get(), "xml");
    EXPECT_NE(std::string::npos, xml.find("<variableDescriptors />")) << xml;
    for (const char* encoding : kStorageEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> loaded(loadedAs<TypeParam>(savedText(element.get(), encoding), encoding));
        ASSERT_NE(nullptr, loaded.get());
        EXPECT_EQ(0u, loaded->getVariableDescriptors().getSize());
        EXPECT_EQ(nullptr, loaded->getAspects(0));
        // A new element's keys are "Normal", but without aspects they match nothing, so reading
        // empties them as it does for a missing action.
        EXPECT_STREQ("", loaded->getSelectedAspectFeature().getData());
        EXPECT_STREQ("", loaded->getSelectedAspectState().getData());
        EXPECT_STREQ("", loaded->getSelectedAspectAction().getData());
    }
}

// A clone has descriptors and aspects of its own, its variables bound to its
// own descriptors, the keys "Normal" and no selected aspect.
TYPED_TEST(MultiAspectStorageTest, AClonesSharesNothing)
{
    StoredElement<TypeParam> stored;
    // The clone comes back as IObject and is held by this owner. The typed pointer below is only
    // borrowed from it.
    Owned<IObject> object(stored.m_element->clone());
    TypeParam* clone = dynamic_cast<TypeParam*>(object.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(nullptr, clone->getSelectedAspect());
    // The source has Pressed selected, so this shows that the selection is not copied along with
    // the aspects.
    EXPECT_STREQ("Normal", clone->getSelectedAspectAction().getData());
    const VariableDescriptorMap& own = clone->getVariableDescriptors();
    const VariableDescriptorMap& source = stored.m_element->getVariableDescriptors();
    EXPECT_EQ(descriptorNames(source), descriptorNames(own));
    EXPECT_NE(source.find(String("rank"))->m_second, own.find(String("rank"))->m_second);
    EXPECT_EQ(aspectKeys(stored.m_element->getAspects(0)), aspectKeys(clone->getAspects(0)));
    IElementAspect* cloned = aspectAt(clone->getAspects(0), "Normal|Normal|Normal");
    EXPECT_NE(aspectAt(stored.m_element->getAspects(0), "Normal|Normal|Normal"), cloned);
    EXPECT_EQ(own.find(String("rank"))->m_second,
              cloned->getAspectVariables(0)->find(String("rank"))->m_second->getVariableDescriptor());
    // Pressed goes first, while nothing has been pushed yet, so bulb and deep read 0. Normal then
    // gives 11, 12 and 13: unlike a stored element, a clone keeps the temporary variable.
    EXPECT_EQ((std::vector<uint32_t>{21, 0, 0, 11, 12, 13}), indicesAfterSelecting(clone, {"Pressed", "Normal"}));
}

}  // namespace test_multi_aspect_storage
