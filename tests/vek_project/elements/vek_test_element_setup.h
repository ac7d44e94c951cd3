// What the element tests share: the core and project modules started, new
// elements, a small tree, and the names along a child list or draw order.
#ifndef VEK_TEST_ELEMENT_SETUP_H
#define VEK_TEST_ELEMENT_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace vek_test {

class ElementSetup {
public:
    explicit ElementSetup(bool p_logToFile = true) : m_core(false, p_logToFile)
    {
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

// A new element (count 0, owned by the caller).
inline vek::Element* newElement(const char* p_name, uint32_t p_index = 0, int32_t p_rank = 0)
{
    vek::Element* element = new vek::Element();
    element->setName(vek::String(p_name));
    element->setIndex(p_index);
    element->setDrawOrderRank(p_rank);
    return element;
}

// Adds a new element as the last child of p_parent; the parent holds it.
inline vek::Element* addChild(vek::IElement* p_parent, const char* p_name, uint32_t p_index = 0,
                              int32_t p_rank = 0)
{
    vek::Element* child = newElement(p_name, p_index, p_rank);
    EXPECT_EQ(1, p_parent->pushBack(child));
    child->release();
    return child;
}

// root
//   a (rank 1)
//     a1
//   b (rank 0)
//   c (rank 1, index 2)
struct ElementTree {
    ElementTree()
        : m_root(newElement("root")),
          m_a(addChild(m_root.get(), "a", 0, 1)),
          m_b(addChild(m_root.get(), "b", 0, 0)),
          m_c(addChild(m_root.get(), "c", 2, 1)),
          m_a1(addChild(m_a, "a1"))
    {
    }

    Owned<vek::Element> m_root;
    vek::Element* m_a;
    vek::Element* m_b;
    vek::Element* m_c;
    vek::Element* m_a1;
};

inline std::string elementName(vek::IObject* p_object)
{
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_object);
    return element != nullptr ? element->getName().getData() : std::string("?");
}

// The names of the children in list order.
inline std::vector<std::string> childNames(vek::IElement* p_element)
{
    std::vector<std::string> names;
    vek::IListOfObjects* nodes = p_element->getNodes();
    if (nodes != nullptr) {
        for (vek::IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            names.push_back(elementName(*it));
        }
    }
    return names;
}


// Counts the instances alive, so that a test can see a tree freed whole.
class LiveElement : public vek::Element {
public:
    LiveElement() { ++s_alive; }
    ~LiveElement() override { --s_alive; }
    static inline int s_alive = 0;
};

// An element whose attribute collections a test sets (the plain element
// has no setter of its own for them).
class ElementWithCollections : public vek::Element {
public:
    // Takes over the three collections (null allowed).
    void setCollections(vek::IArrayOfObjects* p_graphics, vek::IArrayOfObjects* p_physics,
                        vek::IArrayOfObjects* p_audio)
    {
        clearGraphicsAttributes();
        clearPhysicsAttributes();
        clearAudioAttributes();
        m_graphicsAttributes = p_graphics;
        m_physicsAttributes = p_physics;
        m_audioAttributes = p_audio;
    }
};

// A collection holding p_object (the collection takes it over).
inline vek::IArrayOfObjects* newCollectionOf(vek::IObject* p_object)
{
    vek::IArrayOfObjects* collection = vek_createObject<vek::IArrayOfObjects>();
    EXPECT_NE(nullptr, collection);
    collection->pushBack(p_object);
    p_object->release();
    return collection;
}

// A resource whose thumbnail refers to p_texture, named p_name.
inline vek::IResource* newResourceReferring(const char* p_name, const GUID_t& p_texture)
{
    vek::IResource* resource = vek_createObject<vek::IResource>();
    EXPECT_NE(nullptr, resource);
    resource->setName(vek::String(p_name));
    vek::ResourceID thumbnail(p_texture, vek::VEK_SUB_DATA_ID_NONE);
    resource->getMutableThumbnailResourceIDs().insert(vek::String("small"), thumbnail);
    return resource;
}

// Puts p_resource into the category p_category of the element's pack.
inline void addToEmbeddedPack(vek::IElement* p_element, const char* p_category, vek::IResource* p_resource)
{
    vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
    ASSERT_NE(nullptr, category);
    category->setName(vek::String(p_category));
    EXPECT_EQ(1, category->pushBackResource(p_resource));
    p_resource->release();
    EXPECT_EQ(1, p_element->getMutableEmbeddedResourcesPack(0)->insertCategory(category));
    category->release();
}

// Sets every stored field of the element itself (not its children,
// collections or pack) to a value unlike its default.
inline void changeOwnFields(vek::IElement* p_element)
{
    p_element->setName(vek::String("changed"));
    p_element->setIndex(7);
    p_element->setEnabled(0);
    p_element->setVisible(0);
    p_element->setAudible(0);
    p_element->setCollision(0);
    p_element->setClientPage(1);
    p_element->setHidden(1);
    p_element->setOverlayed(1);
    p_element->setHLoop(1);
    p_element->setVLoop(1);
    p_element->setGraphicsFeedbackPath(vek::String("parent.feedback"));
    p_element->setGraphicsFeedbackParentCount(2);
    p_element->setDrawOrderRank(-3);
    p_element->setShortcutArrivalKeyword(vek::String("arrival"));
    p_element->setShortcutDeparture(vek::String("departure"), vek::String("target"), 4);
    p_element->setParentToResize(5);
    p_element->setSignalEventToParent(6);
    p_element->setRelevantForContentRect(1);
}

typedef std::vector<std::pair<std::string, std::string>> ElementFields;

// The element's own stored fields as (key, value) text, in stored order,
// so that two elements compare field by field.
inline ElementFields ownFields(vek::IElement* p_element)
{
    auto flag = [](bool_t p_value) { return std::string(p_value ? "1" : "0"); };
    return {{"name", p_element->getName().getData()},
            {"index", std::to_string(p_element->getIndex())},
            {"enabled", flag(p_element->isEnabled())},
            {"visible", flag(p_element->isVisible(1))},
            {"audible", flag(p_element->isAudible())},
            {"collision", flag(p_element->hasCollision())},
            {"clientPage", flag(p_element->isClientPage())},
            {"hidden", flag(p_element->isHidden(1))},
            {"overlayed", flag(p_element->isOverlayed())},
            {"hLoop", flag(p_element->getHLoop())},
            {"vLoop", flag(p_element->getVLoop())},
            {"graphicsFeedbackPath", p_element->getGraphicsFeedbackPath().getData()},
            {"graphicsFeedbackParentCount", std::to_string(p_element->getGraphicsFeedbackParentCount())},
            {"drawOrderRank", std::to_string(p_element->getDrawOrderRank())},
            {"shortcutArrivalKeyword", p_element->getShortcutArrivalKeyword().getData()},
            {"shortcutDepartureTargetParentKeyword", p_element->getShortcutDepartureTargetParentKeyword().getData()},
            {"shortcutDepartureTargetName", p_element->getShortcutDepartureTargetName().getData()},
            {"shortcutDepartureTargetIndex", std::to_string(p_element->getShortcutDepartureTargetIndex())},
            {"parentToResize", std::to_string(p_element->getParentToResize())},
            {"signalEventToParent", std::to_string(p_element->getSignalEventToParent())},
            {"relevantForContentRect", flag(p_element->isRelevantForContentRect())}};
}

// The fields of a new element.
inline const ElementFields& defaultFields()
{
    static const ElementFields s_fields = {{"name", "Unnamed"},
                                           {"index", "0"},
                                           {"enabled", "1"},
                                           {"visible", "1"},
                                           {"audible", "1"},
                                           {"collision", "1"},
                                           {"clientPage", "0"},
                                           {"hidden", "0"},
                                           {"overlayed", "0"},
                                           {"hLoop", "0"},
                                           {"vLoop", "0"},
                                           {"graphicsFeedbackPath", ""},
                                           {"graphicsFeedbackParentCount", "0"},
                                           {"drawOrderRank", "0"},
                                           {"shortcutArrivalKeyword", ""},
                                           {"shortcutDepartureTargetParentKeyword", ""},
                                           {"shortcutDepartureTargetName", ""},
                                           {"shortcutDepartureTargetIndex", "0"},
                                           {"parentToResize", "0"},
                                           {"signalEventToParent", "0"},
                                           {"relevantForContentRect", "0"}};
    return s_fields;
}

// The names of the elements in the flattened draw order.
inline std::vector<std::string> drawOrderNames(vek::IElement* p_element)
{
    std::vector<std::string> names;
    const vek::IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    if (order != nullptr) {
        for (uint64_t index = 0; index < order->getSize(); ++index) {
            names.push_back(elementName(order->get(static_cast<uint32_t>(index))));
        }
    }
    return names;
}

// A tree whose root has every stored field changed, three collections (an
// element each) and a pack with a resource; its draw order differs from
// its child order: second, third, first.
struct StoredTree {
    StoredTree() : m_root(new ElementWithCollections())
    {
        changeOwnFields(m_root.get());
        m_root->setCollections(newCollectionOf(newElement("graphicsEntry")),
                               newCollectionOf(newElement("physicsEntry")),
                               newCollectionOf(newElement("audioEntry")));
        GUID_t texture;
        vek_generateGUID(texture);
        addToEmbeddedPack(m_root.get(), "Textures", newResourceReferring("packed", texture));
        vek::Element* first = addChild(m_root.get(), "first", 1, 2);
        first->setVisible(0);
        addChild(first, "grandchild", 3);
        addChild(m_root.get(), "second", 0, -1);
        addChild(m_root.get(), "third", 0, 0)->setDrawOrderFront(2);
        first->setDrawOrderFront(2);
        m_root->getGUID();
    }

    Owned<ElementWithCollections> m_root;
};

inline std::string entryName(vek::IArrayOfObjects* p_collection)
{
    if (p_collection == nullptr || p_collection->getSize() != 1) {
        return "(no single entry)";
    }
    return elementName(p_collection->get(0));
}

// Element against element, whole subtrees: fields, GUIDs, children and
// their draw order, the collections' entries, the pack's resource.
inline void expectSameTree(vek::IElement* p_expected, vek::IElement* p_actual)
{
    EXPECT_EQ(ownFields(p_expected), ownFields(p_actual));
    EXPECT_TRUE(p_expected->getGUID() == p_actual->getGUID());
    EXPECT_EQ(childNames(p_expected), childNames(p_actual));
    EXPECT_EQ(drawOrderNames(p_expected), drawOrderNames(p_actual));
    EXPECT_EQ(entryName(p_expected->getGraphicsAttributes()), entryName(p_actual->getGraphicsAttributes()));
    EXPECT_EQ(entryName(p_expected->getPhysicsAttributes()), entryName(p_actual->getPhysicsAttributes()));
    EXPECT_EQ(entryName(p_expected->getAudioAttributes()), entryName(p_actual->getAudioAttributes()));
    EXPECT_EQ(p_expected->getEmbeddedResourcesPack() == nullptr, p_actual->getEmbeddedResourcesPack() == nullptr);
    if (p_expected->getEmbeddedResourcesPack() != nullptr && p_actual->getEmbeddedResourcesPack() != nullptr) {
        vek::IResourcesCategory* category =
            p_actual->getEmbeddedResourcesPack()->findCategory(0, vek::String("Textures"));
        ASSERT_NE(nullptr, category);
        EXPECT_NE(nullptr, category->findResourceByName(0, vek::String("packed")));
    }
    vek::IListOfObjects* expected = p_expected->getNodes();
    vek::IListOfObjects* actual = p_actual->getNodes();
    if (expected == nullptr || actual == nullptr || expected->getCount() != actual->getCount()) {
        return;
    }
    vek::IListOfObjects::iterator it = expected->begin();
    for (vek::IListOfObjects::iterator at = actual->begin(); at != actual->end(); ++at, ++it) {
        vek::IElement* child = dynamic_cast<vek::IElement*>(*at);
        ASSERT_NE(nullptr, child);
        vek::ITreeNodeListOfObjects* parent = child->getParent(1);
        EXPECT_EQ(static_cast<vek::ITreeNodeListOfObjects*>(p_actual), parent);
        if (parent != nullptr) {
            parent->release();
        }
        expectSameTree(dynamic_cast<vek::IElement*>(*it), child);
    }
}

}  // namespace vek_test

#endif
