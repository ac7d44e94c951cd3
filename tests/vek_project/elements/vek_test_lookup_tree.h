// What the lookup and member-path tests share: the core module started (it
// makes the elements' tree nodes and lists), elements that count the living
// ones, and trees built by name and index.
#ifndef VEK_TEST_LOOKUP_TREE_H
#define VEK_TEST_LOOKUP_TREE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element.h"

namespace vek_test_lookup {

// An element that counts how many of its kind are alive.
class LookupElement : public vek::Element {
public:
    LookupElement() { ++s_alive; }
    ~LookupElement() override { --s_alive; }
    static int s_alive;
};

inline int LookupElement::s_alive = 0;

// A new element of count 0, owned by the caller.
inline LookupElement* makeLookupElement(const char* p_name, uint32_t p_index)
{
    LookupElement* element = new LookupElement();
    element->setName(vek::String(p_name));
    element->setIndex(p_index);
    return element;
}

// Adds p_child last to p_parent, which then holds it alone.
template <typename T>
T* adoptLookupChild(vek::ITreeNodeListOfObjects* p_parent, T* p_child)
{
    p_parent->pushBack(p_child);
    p_child->release();
    return p_child;
}

// A new child of p_parent, which holds it.
inline LookupElement* addLookupChild(vek::IElement* p_parent, const char* p_name, uint32_t p_index)
{
    return adoptLookupChild(p_parent, makeLookupElement(p_name, p_index));
}

// "name/index" of an element, or "null".
inline std::string lookupLabel(vek::IObject* p_object)
{
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_object);
    if (element == nullptr) {
        return "null";
    }
    return std::string(element->getName().getData()) + "/" + std::to_string(element->getIndex());
}

// The labels of a list's entries in order; empty for a null list.
inline std::vector<std::string> lookupLabels(vek::IListOfObjects* p_list)
{
    std::vector<std::string> labels;
    if (p_list != nullptr) {
        for (vek::IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
            labels.push_back(lookupLabel(*it));
        }
    }
    return labels;
}

// The core module started, with the log in a temporary directory (or on the
// standard output in death tests); every counted element is gone at the end.
class LookupSetup {
public:
    explicit LookupSetup(bool p_logToFile = true) : m_core(true, p_logToFile) { LookupElement::s_alive = 0; }
    ~LookupSetup() { EXPECT_EQ(0, LookupElement::s_alive); }

private:
    vek_test::CoreSetup m_core;
};

}  // namespace vek_test_lookup

#endif
