// A tree node of another module built on WTreeNodeListOfObjects, as the
// scene elements are: the node it aggregates holds the children, the class
// adds a value of its own and keeps it in nothing but itself.
#ifndef VEK_TEST_ELEMENT_H
#define VEK_TEST_ELEMENT_H

#include <cstdint>

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek_test {

using namespace vek;

class TestElement;

// The element's own private part: a pointer back to its owner.
class TestElementReserved {
public:
    explicit TestElementReserved(TestElement* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    TestElement* m_object;
};

// The node is attached before the element's own part exists, so the node's
// top-level interface, and the parent its children name, is the element.
// m_withoutNodes makes writeSerialized leave the children out.
class TestElement : public WTreeNodeListOfObjects {
public:
    TestElement() : WTreeNodeListOfObjects(), m_value(0), m_withoutNodes(0), m_elementReserved(nullptr)
    {
        initObjectInterface();
        m_elementReserved = new TestElementReserved(this);
    }
    ~TestElement() override { delete m_elementReserved; }

    void clear() override
    {
        m_value = 0;
        WTreeNodeListOfObjects::clear();
    }
    void copyFromSameClass(const IObject* p_src) override
    {
        clear();
        copy_Backwards(dynamic_cast<const TestElement*>(p_src), 1);
    }
    IObject* clone() override
    {
        TestElement* element = new TestElement();
        element->copyFromSameClass(this);
        return element;
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
        if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers, m_withoutNodes)) {
            return 0;
        }
        return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, m_withoutNodes)
                         : 1;
    }

    // The node's members from the source's node first, then the element's.
    void copy_Backwards(const TestElement* p_src, bool_t p_deep)
    {
        VEK_ASSERT(p_src != NULL);
        WTreeNodeListOfObjects::copy_Backwards(p_src, p_deep);
        m_value = p_src->m_value;
    }

    int32_t m_value;
    bool_t m_withoutNodes;
    TestElementReserved* m_elementReserved;
};

}  // namespace vek_test

#endif
