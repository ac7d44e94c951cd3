// Wrappers of the array, list and tree-node implementations for the tests:
// WObjects that forward the container's own operations to the container
// they hold.
#ifndef VEK_TEST_CONTAINER_WRAPPERS_H
#define VEK_TEST_CONTAINER_WRAPPERS_H

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/object/vek_w_object.h"

namespace vek_test {

using namespace vek;

// Takes over the creator's reference of p_array and becomes its top-level
// interface.
class TestArrayWrapper : public WObject, public IArrayOfObjects {
public:
    explicit TestArrayWrapper(IArrayOfObjects* p_array) : m_array(p_array)
    {
        m_interfaceObject = p_array;
        p_array->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const IArrayOfObjects* p_src, bool_t p_deep) override { m_array->copy(p_src, p_deep); }
    void replace(uint32_t p_position, IObject* p_object) override { m_array->replace(p_position, p_object); }
    IObject* get(uint32_t p_index) const override { return m_array->get(p_index); }
    void pushBack(IObject* p_object) override { m_array->pushBack(p_object); }
    void popBack(IObject** p_out, uint64_t p_count) override { m_array->popBack(p_out, p_count); }
    IObject** getData() override { return m_array->getData(); }
    uint64_t getSize() const override { return m_array->getSize(); }
    uint64_t getCapacity() const override { return m_array->getCapacity(); }
    ArrayOfObjectsReserved* getReserved() override { return m_array->getReserved(); }

private:
    IArrayOfObjects* m_array;
};

class TestListWrapper : public WObject, public IListOfObjects {
public:
    explicit TestListWrapper(IListOfObjects* p_list) : m_list(p_list)
    {
        m_interfaceObject = p_list;
        p_list->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const IListOfObjects* p_src, bool_t p_deep) override { m_list->copy(p_src, p_deep); }
    iterator begin() override { return m_list->begin(); }
    const_iterator begin() const override { return constList()->begin(); }
    iterator end() override { return m_list->end(); }
    const_iterator end() const override { return constList()->end(); }
    bool_t isEmpty() const override { return m_list->isEmpty(); }
    uint64_t getCount() const override { return m_list->getCount(); }
    IObject* front() override { return m_list->front(); }
    IObject* front() const override { return constList()->front(); }
    IObject* back() override { return m_list->back(); }
    IObject* back() const override { return constList()->back(); }
    bool_t pushFront(IObject* p_value) override { return m_list->pushFront(p_value); }
    void popFront() override { m_list->popFront(); }
    bool_t pushBack(IObject* p_value) override { return m_list->pushBack(p_value); }
    void popBack() override { m_list->popBack(); }
    void insert(const iterator& p_position, bool_t p_after, IObject* p_value) override
    {
        m_list->insert(p_position, p_after, p_value);
    }
    void remove(iterator& p_position) override { m_list->remove(p_position); }
    void remove(iterator& p_first, iterator& p_last) override { m_list->remove(p_first, p_last); }
    void swap(IListOfObjects* p_other) override { m_list->swap(p_other); }
    iterator find(IObject* p_value) override { return m_list->find(p_value); }
    const_iterator find(IObject* p_value) const override { return constList()->find(p_value); }
    uint64_t countOf(IObject* p_value) const override { return m_list->countOf(p_value); }
    ListOfObjectsReserved* getReserved() override { return m_list->getReserved(); }

private:
    const IListOfObjects* constList() const { return m_list; }

    IListOfObjects* m_list;
};

// The wrapper is the node's top-level interface: its children name it as
// their parent.
class TestTreeArrayWrapper : public WObject, public ITreeNodeArrayOfObjects {
public:
    explicit TestTreeArrayWrapper(ITreeNodeArrayOfObjects* p_node) : m_node(p_node)
    {
        m_interfaceObject = p_node;
        p_node->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const ITreeNodeArrayOfObjects* p_src, bool_t p_deep) override { m_node->copy(p_src, p_deep); }
    bool_t pushBack(ITreeNodeArrayOfObjects* p_child) override { return m_node->pushBack(p_child); }
    ITreeNodeArrayOfObjects* getParent(uint32_t p_level) override { return m_node->getParent(p_level); }
    void setParent(ITreeNodeArrayOfObjects* p_parent) override { m_node->setParent(p_parent); }
    ITreeNodeArrayOfObjects* findNode(const GUID_t& p_guid, bool_t p_recursive) override
    {
        return m_node->findNode(p_guid, p_recursive);
    }
    IArrayOfObjects* getNodes() override { return m_node->getNodes(); }
    void clearNodes() override { m_node->clearNodes(); }
    TreeNodeArrayOfObjectsReserved* getReserved() override { return m_node->getReserved(); }

private:
    ITreeNodeArrayOfObjects* m_node;
};

class TestTreeListWrapper : public WObject, public ITreeNodeListOfObjects {
public:
    explicit TestTreeListWrapper(ITreeNodeListOfObjects* p_node) : m_node(p_node)
    {
        m_interfaceObject = p_node;
        p_node->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const ITreeNodeListOfObjects* p_src, bool_t p_deep) override { m_node->copy(p_src, p_deep); }
    bool_t pushFront(ITreeNodeListOfObjects* p_child) override { return m_node->pushFront(p_child); }
    bool_t pushBack(ITreeNodeListOfObjects* p_child) override { return m_node->pushBack(p_child); }
    bool_t remove(ITreeNodeListOfObjects* p_child) override { return m_node->remove(p_child); }
    ITreeNodeListOfObjects* getParent(uint32_t p_level) override { return m_node->getParent(p_level); }
    void setParent(ITreeNodeListOfObjects* p_parent) override { m_node->setParent(p_parent); }
    ITreeNodeListOfObjects* findParent(const GUID_t& p_guid) override { return m_node->findParent(p_guid); }
    ITreeNodeListOfObjects* findNode(const GUID_t& p_guid, bool_t p_recursive) override
    {
        return m_node->findNode(p_guid, p_recursive);
    }
    IListOfObjects* getNodes() override { return m_node->getNodes(); }
    void clearNodes() override { m_node->clearNodes(); }
    ITreeNodeListOfObjects* getRoot() override { return m_node->getRoot(); }
    TreeNodeListOfObjectsReserved* getReserved() override { return m_node->getReserved(); }

private:
    ITreeNodeListOfObjects* m_node;
};

}  // namespace vek_test

#endif
