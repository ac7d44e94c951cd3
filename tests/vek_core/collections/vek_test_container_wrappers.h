// Wrappers of the keyed tree-node implementations for the tests: WObjects
// that forward the node's own operations to the node they hold.
#ifndef VEK_TEST_CONTAINER_WRAPPERS_H
#define VEK_TEST_CONTAINER_WRAPPERS_H

#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/object/vek_w_object.h"

namespace vek_test {

using namespace vek;

// A wrapper of a node of a hash-map tree: takes over the creator's
// reference of p_node and becomes its top-level interface.
template <typename K>
class TestTreeHashMapWrapper : public WObject, public ITreeNodeHashMapOfObjects<K> {
public:
    typedef ITreeNodeHashMapOfObjects<K> Node;

    explicit TestTreeHashMapWrapper(Node* p_node) : m_node(p_node)
    {
        m_interfaceObject = p_node;
        p_node->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const Node* p_src, bool_t p_deep) override { m_node->copy(p_src, p_deep); }
    bool_t pushFront(const K& p_key, Node* p_child) override { return m_node->pushFront(p_key, p_child); }
    bool_t pushBack(const K& p_key, Node* p_child) override { return m_node->pushBack(p_key, p_child); }
    Node* getNode(const K& p_key) override { return m_node->getNode(p_key); }
    Node* findNode(const GUID_t& p_guid, bool_t p_recursive) override { return m_node->findNode(p_guid, p_recursive); }
    Node* getParent(uint32_t p_level) override { return m_node->getParent(p_level); }
    void setParent(Node* p_parent) override { m_node->setParent(p_parent); }
    IHashMapOfObjects<K>* getNodes() override { return m_node->getNodes(); }
    void clearNodes() override { m_node->clearNodes(); }
    TreeNodeHashMapOfObjectsReserved<K>* getReserved() override { return m_node->getReserved(); }

private:
    Node* m_node;
};

// A wrapper of a node of a hash-multimap tree: takes over the creator's
// reference of p_node and becomes its top-level interface.
template <typename K>
class TestTreeHashMultiMapWrapper : public WObject, public ITreeNodeHashMultiMapOfObjects<K> {
public:
    typedef ITreeNodeHashMultiMapOfObjects<K> Node;

    explicit TestTreeHashMultiMapWrapper(Node* p_node) : m_node(p_node)
    {
        m_interfaceObject = p_node;
        p_node->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const Node* p_src, bool_t p_deep) override { m_node->copy(p_src, p_deep); }
    Array<IObject*>* pushFront(const K& p_key, Node* p_child) override { return m_node->pushFront(p_key, p_child); }
    Array<IObject*>* pushBack(const K& p_key, Node* p_child) override { return m_node->pushBack(p_key, p_child); }
    Array<IObject*>* getNodes(const K& p_key) override { return m_node->getNodes(p_key); }
    Node* getNode(const K& p_key, uint64_t p_index) override { return m_node->getNode(p_key, p_index); }
    Node* getParent(uint32_t p_level) override { return m_node->getParent(p_level); }
    void setParent(Node* p_parent) override { m_node->setParent(p_parent); }
    Node* findNode(const GUID_t& p_guid, bool_t p_recursive) override { return m_node->findNode(p_guid, p_recursive); }
    IHashMultiMapOfObjects<K>* getNodes() override { return m_node->getNodes(); }
    void clearNodes() override { m_node->clearNodes(); }
    TreeNodeHashMultiMapOfObjectsReserved<K>* getReserved() override { return m_node->getReserved(); }

private:
    Node* m_node;
};

// A wrapper of a node of a sorted-map tree: takes over the creator's
// reference of p_node and becomes its top-level interface.
template <typename K>
class TestTreeSortedMapWrapper : public WObject, public ITreeNodeSortedMapOfObjects<K> {
public:
    typedef ITreeNodeSortedMapOfObjects<K> Node;

    explicit TestTreeSortedMapWrapper(Node* p_node) : m_node(p_node)
    {
        m_interfaceObject = p_node;
        p_node->setTopLevelInterface(this);
    }

    using WObject::copy;
    using WObject::getReserved;

    void copy(const Node* p_src, bool_t p_deep) override { m_node->copy(p_src, p_deep); }
    bool_t insert(const K& p_key, Node* p_child) override { return m_node->insert(p_key, p_child); }
    Node* getNode(const K& p_key) override { return m_node->getNode(p_key); }
    Node* getParent(uint32_t p_level) override { return m_node->getParent(p_level); }
    void setParent(Node* p_parent) override { m_node->setParent(p_parent); }
    ISortedMapOfObjects<K>* getNodes() override { return m_node->getNodes(); }
    void clearNodes() override { m_node->clearNodes(); }
    TreeNodeSortedMapOfObjectsReserved<K>* getReserved() override { return m_node->getReserved(); }

private:
    Node* m_node;
};

}  // namespace vek_test

#endif
