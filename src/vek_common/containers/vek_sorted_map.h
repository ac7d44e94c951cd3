// Ordered map on a height-balanced (AVL) search tree.
#ifndef VEK_COMMON_CONTAINERS_VEK_SORTED_MAP_H
#define VEK_COMMON_CONTAINERS_VEK_SORTED_MAP_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_object_key_types.h"

#include <new>
#include <type_traits>

namespace vek {

// -1 when a orders before b, +1 when b orders before a, else 0: by the key
// type's operator<, pointers by address. A key type with a three-way order
// of its own overloads this in its namespace, found when the map is compiled.
template <typename K>
int32_t sortedMapKeyOrder(const K& p_a, const K& p_b)
{
    if constexpr (std::is_pointer_v<K>) {
        const uintptr_t a = reinterpret_cast<uintptr_t>(p_a);
        const uintptr_t b = reinterpret_cast<uintptr_t>(p_b);
        return a < b ? -1 : (b < a ? 1 : 0);
    } else {
        if (p_a < p_b) {
            return -1;
        }
        return (p_b < p_a) ? 1 : 0;
    }
}

// Unique keys kept in the order of an owned comparator. Nodes carry no parent
// links; insertion keeps the links it passed on a stack, removal recurses from
// the root, and both hand the growth / shrink of each subtree back up.
template <typename K, typename V>
class SortedMap final : public RefCountedData {
public:
    // Orders the keys of a map.
    class Comparator {
    public:
        // Other names: less
        virtual bool_t isLess(const K& p_a, const K& p_b) const = 0;
        // A new comparator of the same class, made with operator new.
        virtual Comparator* clone() const = 0;
    };

    // Orders keys by the key type's own operator<, pointers by address
    // (never by what they point to).
    class ClassVariableTypeComparator final : public Comparator {
    public:
        bool_t isLess(const K& p_a, const K& p_b) const override
        {
            if constexpr (std::is_pointer_v<K>) {
                return reinterpret_cast<uintptr_t>(p_a) < reinterpret_cast<uintptr_t>(p_b) ? 1 : 0;
            } else {
                return (p_a < p_b) ? 1 : 0;
            }
        }
        Comparator* clone() const override { return new ClassVariableTypeComparator(); }
    };

    // Other names: m_first and m_second (the node's entry as a Pair).
    struct Node {
        K m_key;
        V m_value;
        Node* m_left;
        Node* m_right;
        int32_t m_balance;  // height of the right subtree minus height of the left one
    };

    // A position: the map, the ordinal of the current entry (the map's size
    // past the end) and the path from the root down to the current node, the
    // current node last. Positions compare by map and ordinal only; copying
    // one copies its path. Any change to the map makes its positions stale.
    class iterator {
    public:
        struct NodeMarker {
            Node* m_node;      // Other names: m_treeNode
            bool_t m_visited;  // 1 when the current node lies in this node's right subtree
        };

        SortedMap* m_map;
        uint32_t m_index;         // Other names: m_position
        List<NodeMarker> m_path;  // Other names: m_markers

        iterator() : m_map(nullptr), m_index(0) {}
        iterator(const iterator& p_other) : m_map(p_other.m_map), m_index(p_other.m_index), m_path(p_other.m_path) {}
        iterator& operator=(const iterator& p_other)
        {
            m_map = p_other.m_map;
            m_index = p_other.m_index;
            m_path.copy(p_other.m_path);
            return *this;
        }

        // Stepping past the end changes nothing.
        iterator& operator++()
        {
            if (stepForward(m_path)) {
                ++m_index;
            }
            return *this;
        }
        iterator operator++(int)
        {
            iterator previous(*this);
            ++*this;
            return previous;
        }

        Node& operator*() const { return *m_path.back().m_node; }
        Node* operator->() const { return m_path.back().m_node; }
        bool operator==(const iterator& p_other) const { return m_map == p_other.m_map && m_index == p_other.m_index; }
        bool operator!=(const iterator& p_other) const { return !(*this == p_other); }

    private:
        friend class SortedMap;
        iterator(SortedMap* p_map, uint32_t p_index) : m_map(p_map), m_index(p_index) {}
    };

    class const_iterator {
    public:
        struct NodeMarker {
            const Node* m_node;  // Other names: m_treeNode
            bool_t m_visited;    // 1 when the current node lies in this node's right subtree
        };

        const SortedMap* m_map;
        uint32_t m_index;         // Other names: m_position
        List<NodeMarker> m_path;  // Other names: m_markers

        const_iterator() : m_map(nullptr), m_index(0) {}
        const_iterator(const const_iterator& p_other)
            : m_map(p_other.m_map), m_index(p_other.m_index), m_path(p_other.m_path)
        {
        }
        const_iterator& operator=(const const_iterator& p_other)
        {
            m_map = p_other.m_map;
            m_index = p_other.m_index;
            m_path.copy(p_other.m_path);
            return *this;
        }

        // Stepping past the end changes nothing.
        const_iterator& operator++()
        {
            if (stepForward(m_path)) {
                ++m_index;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator previous(*this);
            ++*this;
            return previous;
        }

        const Node& operator*() const { return *m_path.back().m_node; }
        const Node* operator->() const { return m_path.back().m_node; }
        bool operator==(const const_iterator& p_other) const
        {
            return m_map == p_other.m_map && m_index == p_other.m_index;
        }
        bool operator!=(const const_iterator& p_other) const { return !(*this == p_other); }

    private:
        friend class SortedMap;
        const_iterator(const SortedMap* p_map, uint32_t p_index) : m_map(p_map), m_index(p_index) {}
    };

    SortedMap() : m_root(nullptr), m_size(0), m_comparator(nullptr), m_allocator(vek_getDefaultAllocator())
    {
        void* block = vek_allocateWithAllocator(m_allocator, sizeof(ClassVariableTypeComparator));
        m_comparator = new (block) ClassVariableTypeComparator();
    }

    // The map owns its nodes and comparator block; a member-wise copy would free them twice.
    SortedMap(const SortedMap&) = delete;
    SortedMap& operator=(const SortedMap&) = delete;

    ~SortedMap() override
    {
        if (m_comparator != nullptr) {
            // The comparator holds nothing to destroy; only its block goes back.
            vek_freeWithAllocator(m_allocator, m_comparator);
        }
        destroyNodes(m_root);
    }

    // Other names: count, getCount
    virtual uint32_t getSize() const { return m_size; }

    virtual bool_t isEmpty() const { return m_size == 0 ? 1 : 0; }

    // Adds the key or replaces its value. Other names: insert
    // A refused node allocation leaves the map as it was.
    virtual void set(const K& p_key, const V& p_value)
    {
        V* value = insertKey(p_key);
        if (value != nullptr) {
            *value = p_value;
        }
    }

    // A copy of the key's value; a default value when the key is absent.
    // Other names: findValue, find
    virtual V get(const K& p_key) const
    {
        const Node* node = findNode(p_key);
        return node != nullptr ? V(node->m_value) : V();
    }

    virtual bool_t contains(const K& p_key) const { return findNode(p_key) != nullptr ? 1 : 0; }

    // Other names: erase
    virtual void remove(const K& p_key) { removeNode(&m_root, p_key); }

    virtual void clear()
    {
        destroyNodes(m_root);
        m_root = nullptr;
        m_size = 0;
    }

    // Calls the function for every entry in ascending key order; it gets copies.
    virtual void forEach(void (*p_function)(K, V)) const { walk(m_root, p_function); }

    // -1 when a orders before b, +1 when b orders before a, else 0.
    // Other names: compareKeys
    virtual int32_t compare(const K& p_a, const K& p_b) const
    {
        // The comparator is the one the constructor made and never changes:
        // its order, in one three-way step.
        return sortedMapKeyOrder(p_a, p_b);
    }

    // Later node allocations and frees use this allocator, including the
    // release of blocks taken through the previous one.
    virtual void setAllocator(Allocator* p_allocator) { m_allocator = p_allocator; }

    virtual iterator begin()
    {
        iterator position(this, 0);
        if (m_root != nullptr) {
            descendLeft(position.m_path, m_root);
        }
        return position;
    }

    virtual iterator end() { return iterator(this, m_size); }

    virtual const_iterator begin() const
    {
        const_iterator position(this, 0);
        if (m_root != nullptr) {
            descendLeft(position.m_path, static_cast<const Node*>(m_root));
        }
        return position;
    }

    virtual const_iterator end() const { return const_iterator(this, m_size); }

private:
    // Appends the node and its chain of left children: the last marker then
    // names the smallest key of the subtree.
    template <typename Marker, typename NodePointer>
    static void descendLeft(List<Marker>& p_path, NodePointer p_node)
    {
        p_path.pushBack(Marker{p_node, 0});
        while (p_node->m_left != nullptr) {
            p_node = p_node->m_left;
            p_path.pushBack(Marker{p_node, 0});
        }
    }

    // Moves the path to the in-order successor of its current node; the path
    // ends empty after the greatest key. Returns 0 when it was empty already.
    template <typename Marker>
    static bool_t stepForward(List<Marker>& p_path)
    {
        if (p_path.isEmpty()) {
            return 0;
        }
        Marker& current = p_path.back();
        if (current.m_node->m_right != nullptr) {
            // The current node stays on the path as an ancestor already produced.
            current.m_visited = 1;
            descendLeft(p_path, current.m_node->m_right);
        } else {
            p_path.popBack();
            while (!p_path.isEmpty() && p_path.back().m_visited) {
                p_path.popBack();
            }
        }
        return 1;
    }

    const Node* findNode(const K& p_key) const
    {
        const Node* node = m_root;
        while (node != nullptr) {
            int32_t c = compare(p_key, node->m_key);
            if (c == 0) {
                return node;
            }
            // A branch rather than a select: the next node's key can be
            // fetched ahead on the predicted side.
            if (__builtin_expect(c < 0, 0)) {
                node = node->m_left;
            } else {
                node = node->m_right;
            }
        }
        return nullptr;
    }

    // Deeper than any balanced tree of 2^32 - 1 nodes (at most 45 levels).
    static constexpr uint32_t kInsertPathDepth = 64;

    // A new node with the key and a default value at the empty link; null,
    // with nothing changed, when the allocator refuses the block.
    Node* createNode(Node** p_link, const K& p_key)
    {
        void* block = vek_allocateWithAllocator(m_allocator, sizeof(Node));
        if (block == nullptr) {
            return nullptr;
        }
        Node* node;
        try {
            node = new (block) Node{p_key, V(), nullptr, nullptr, 0};
        } catch (...) {
            vek_freeWithAllocator(m_allocator, block);
            throw;
        }
        *p_link = node;
        ++m_size;
        return node;
    }

    // Finds or adds the key and returns the address of its value (null when a
    // new node was refused). The same steps as insertNode, without recursion:
    // the links passed on the way down are retraced up while the subtree below
    // grew.
    V* insertKey(const K& p_key)
    {
        Node** path[kInsertPathDepth];
        uint32_t depth = 0;
        Node** link = &m_root;
        while (*link != nullptr) {
            Node* node = *link;
            int32_t c = compare(p_key, node->m_key);
            if (c == 0) {
                return &node->m_value;
            }
            if (depth == kInsertPathDepth) {
                // Unreachable in a balanced tree; the recursive form has no bound.
                bool_t grew;
                return insertNode(&m_root, p_key, grew);
            }
            path[depth++] = link;
            link = c < 0 ? &node->m_left : &node->m_right;
        }
        Node* created = createNode(link, p_key);
        if (created == nullptr) {
            return nullptr;
        }
        while (depth != 0) {
            Node** parentLink = path[--depth];
            Node* parent = *parentLink;
            parent->m_balance += link == &parent->m_left ? -1 : 1;
            if (parent->m_balance < -1 || parent->m_balance > 1) {
                rebalance(parentLink);
            }
            if ((*parentLink)->m_balance == 0) {
                break;
            }
            link = parentLink;
        }
        return &created->m_value;
    }

    // Finds or adds the key below the link; reports whether the subtree got
    // taller and returns the address of the key's value (null when a new node
    // was refused).
    V* insertNode(Node** p_link, const K& p_key, bool_t& p_grew)
    {
        Node* node = *p_link;
        if (node == nullptr) {
            node = createNode(p_link, p_key);
            p_grew = node != nullptr ? 1 : 0;
            return node != nullptr ? &node->m_value : nullptr;
        }
        p_grew = 0;
        int32_t c = compare(p_key, node->m_key);
        if (c == 0) {
            return &node->m_value;
        }
        bool_t childGrew;
        V* value;
        int32_t d;
        if (c < 0) {
            value = insertNode(&node->m_left, p_key, childGrew);
            d = childGrew ? -1 : 0;
        } else {
            value = insertNode(&node->m_right, p_key, childGrew);
            d = childGrew ? 1 : 0;
        }
        if (d != 0) {
            node->m_balance += d;
            if (node->m_balance < -1 || node->m_balance > 1) {
                rebalance(p_link);
            }
            p_grew = (*p_link)->m_balance != 0 ? 1 : 0;
        }
        return value;
    }

    // Removes the key below the link; returns 1 when the subtree got lower.
    bool_t removeNode(Node** p_link, const K& p_key)
    {
        Node* node = *p_link;
        if (node == nullptr) {
            return 0;
        }
        int32_t c = compare(p_key, node->m_key);
        if (c < 0) {
            return removeNode(&node->m_left, p_key) ? childShrank(p_link, 1) : 0;
        }
        if (c > 0) {
            return removeNode(&node->m_right, p_key) ? childShrank(p_link, -1) : 0;
        }
        if (node->m_left == nullptr || node->m_right == nullptr) {
            *p_link = node->m_left == nullptr ? node->m_right : node->m_left;
            destroyNode(node);
            --m_size;
            return 1;
        }
        // Two children: the in-order predecessor's entry moves into this node
        // and the predecessor's own node goes.
        const Node* predecessor = node->m_left;
        while (predecessor->m_right != nullptr) {
            predecessor = predecessor->m_right;
        }
        node->m_key = predecessor->m_key;
        node->m_value = predecessor->m_value;
        return removeNode(&node->m_left, node->m_key) ? childShrank(p_link, 1) : 0;
    }

    // Applies a child's loss of height to the node at the link.
    static bool_t childShrank(Node** p_link, int32_t p_delta)
    {
        Node* node = *p_link;
        node->m_balance += p_delta;
        if (node->m_balance < -1 || node->m_balance > 1) {
            rebalance(p_link);
        }
        return (*p_link)->m_balance == 0 ? 1 : 0;
    }

    // Rotates the subtree at the link whose root has a balance of +2 or -2.
    static void rebalance(Node** p_link)
    {
        Node* n = *p_link;
        if (n->m_balance > 0) {
            Node* r = n->m_right;
            if (r->m_balance == -1) {
                Node* rl = r->m_left;
                int32_t b = rl->m_balance;
                r->m_left = rl->m_right;
                rl->m_right = r;
                n->m_right = rl->m_left;
                rl->m_left = n;
                *p_link = rl;
                rl->m_balance = 0;
                n->m_balance = b == 1 ? -1 : 0;
                r->m_balance = b == -1 ? 1 : 0;
            } else {
                n->m_right = r->m_left;
                r->m_left = n;
                *p_link = r;
                if (r->m_balance != 0) {
                    r->m_balance = 0;
                    n->m_balance = 0;
                } else {
                    r->m_balance = -1;
                    n->m_balance = 1;
                }
            }
        } else {
            Node* l = n->m_left;
            if (l->m_balance == 1) {
                Node* lr = l->m_right;
                int32_t b = lr->m_balance;
                l->m_right = lr->m_left;
                lr->m_left = l;
                n->m_left = lr->m_right;
                lr->m_right = n;
                *p_link = lr;
                lr->m_balance = 0;
                l->m_balance = b == 1 ? -1 : 0;
                n->m_balance = b == -1 ? 1 : 0;
            } else {
                n->m_left = l->m_right;
                l->m_right = n;
                *p_link = l;
                if (l->m_balance != 0) {
                    l->m_balance = 0;
                    n->m_balance = 0;
                } else {
                    l->m_balance = 1;
                    n->m_balance = -1;
                }
            }
        }
    }

    void destroyNode(Node* p_node)
    {
        p_node->~Node();
        vek_freeWithAllocator(m_allocator, p_node);
    }

    void destroyNodes(Node* p_node)
    {
        if (p_node == nullptr) {
            return;
        }
        destroyNodes(p_node->m_left);
        destroyNodes(p_node->m_right);
        destroyNode(p_node);
    }

    static void walk(const Node* p_node, void (*p_function)(K, V))
    {
        if (p_node == nullptr) {
            return;
        }
        walk(p_node->m_left, p_function);
        p_function(p_node->m_key, p_node->m_value);  // by-value parameters: the function sees copies
        walk(p_node->m_right, p_function);
    }

    Node* m_root;
    uint32_t m_size;  // Other names: m_count
    Comparator* m_comparator;
    Allocator* m_allocator;
};

// Instances compiled once, in the library (see vek_array.h), with the marker
// lists of their positions; those with String or WrappedString keys are
// declared beside those classes.
#define VEK_DECLARE_SORTED_MAP_INSTANCE(K, V)                            \
    extern template class SortedMap<K, V>;                               \
    extern template class List<SortedMap<K, V>::iterator::NodeMarker>; \
    extern template class List<SortedMap<K, V>::const_iterator::NodeMarker>;
#define VEK_DECLARE_OBJECT_SORTED_MAP_INSTANCE(K) VEK_DECLARE_SORTED_MAP_INSTANCE(K, IObject*)
VEK_OBJECT_MAP_KEY_TYPES(VEK_DECLARE_OBJECT_SORTED_MAP_INSTANCE)

}  // namespace vek

#endif
