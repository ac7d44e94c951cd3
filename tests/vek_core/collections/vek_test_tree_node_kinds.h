// The two tree-node kinds side by side, for tests that run on both: a node
// class that counts its live instances (clones included), a wrapped node
// of each kind, the differences the tests need to know, and a fixture of
// counted nodes for any tree-node kind.
#ifndef VEK_TEST_TREE_NODE_KINDS_H
#define VEK_TEST_TREE_NODE_KINDS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"
#include "vek_core/collections/vek_test_element.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/collections/vek_tree_node_array_of_objects.h"
#include "vek_core/collections/vek_tree_node_list_of_objects.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

using namespace vek;

// A node of class C that counts the live instances of its kind; its clones
// are counted nodes too.
template <class C>
class CountedTreeNode : public C {
public:
    CountedTreeNode() { ++live(); }
    ~CountedTreeNode() override { --live(); }

    IObject* clone() override
    {
        CountedTreeNode* node = new CountedTreeNode();
        node->copy(this, 1);
        return node;
    }

    static int64_t& live()
    {
        static int64_t s_live = 0;
        return s_live;
    }
};

struct TreeArrayKind {
    typedef ITreeNodeArrayOfObjects Node;
    typedef TreeNodeArrayOfObjects Implementation;
    // A wrapper of a new node, its only owner.
    static Node* makeWrapper()
    {
        WTreeNodeArrayOfObjects* wrapper = new WTreeNodeArrayOfObjects();
        wrapper->initObjectInterface();
        return wrapper;
    }
    static constexpr const char* c_className = "TreeNodeArrayOfObjects";
    // Whether a shallow copy's children name the copy as their parent.
    static constexpr bool c_shallowCopyRelinks = false;

    static std::vector<IObject*> children(Node* p_node)
    {
        std::vector<IObject*> result;
        if (IArrayOfObjects* nodes = p_node->getNodes()) {
            result.assign(nodes->getData(), nodes->getData() + nodes->getSize());
        }
        return result;
    }
    // Puts any object among the children, past the node's own checks.
    static void addBehindTheBack(Node* p_node, IObject* p_object) { p_node->getNodes()->pushBack(p_object); }
};

struct TreeListKind {
    typedef ITreeNodeListOfObjects Node;
    typedef TreeNodeListOfObjects Implementation;
    // The list kind's wrapper is made only as the base of another class.
    static Node* makeWrapper() { return new TestElement(); }
    static constexpr const char* c_className = "TreeNodeListOfObjects";
    static constexpr bool c_shallowCopyRelinks = true;

    static std::vector<IObject*> children(Node* p_node)
    {
        std::vector<IObject*> result;
        if (IListOfObjects* nodes = p_node->getNodes()) {
            for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
                result.push_back(*it);
            }
        }
        return result;
    }
    static void addBehindTheBack(Node* p_node, IObject* p_object) { p_node->getNodes()->pushBack(p_object); }
};

// Counted nodes of a kind (its Node, Implementation and children), the core
// set up; every node made here must be gone at the end.
template <class Kind>
class TreeNodeFixture : public testing::Test {
protected:
    typedef typename Kind::Node Node;
    typedef CountedTreeNode<typename Kind::Implementation> Counted;

    TreeNodeFixture() : m_setup(true), m_liveBefore(Counted::live()) {}
    ~TreeNodeFixture() override { EXPECT_EQ(Counted::live(), m_liveBefore); }

    static Node* make() { return new Counted(); }
    int64_t live() const { return Counted::live() - m_liveBefore; }
    static std::vector<IObject*> children(Node* p_node) { return Kind::children(p_node); }

    // The node the child names as its parent; no reference is kept.
    static Node* parentOf(Node* p_child)
    {
        Node* parent = p_child->getParent(1);
        if (parent != nullptr) {
            parent->release();
        }
        return parent;
    }

    CoreSetup m_setup;
    int64_t m_liveBefore;
};

}  // namespace vek_test

#endif
