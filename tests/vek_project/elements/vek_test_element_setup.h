// What the element tests share: the core and project modules started, new
// elements, a small tree, and the names along a child list or draw order.
#ifndef VEK_TEST_ELEMENT_SETUP_H
#define VEK_TEST_ELEMENT_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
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

}  // namespace vek_test

#endif
