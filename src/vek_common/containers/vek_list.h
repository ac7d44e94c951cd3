// Doubly linked list of value copies, one node per element.
#ifndef VEK_COMMON_CONTAINERS_VEK_LIST_H
#define VEK_COMMON_CONTAINERS_VEK_LIST_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"

#include <new>

namespace vek {

// The list keeps no count: m_first is the first node, m_last the last node
// while there are two or more elements (null with one or none), so the last
// node is always m_last, or m_first when m_last is null.
template <typename T>
class List final : public RefCountedData {
public:
    struct Node {
        T m_value;
        Node* m_prev;  // Other names: m_previous
        Node* m_next;

        explicit Node(const T& p_value) : m_value(p_value), m_prev(nullptr), m_next(nullptr) {}
    };

    // A position: {list, current node (null past the end), node before it}.
    class iterator {
    public:
        List* m_list;
        Node* m_node;
        Node* m_prev;  // Other names: m_previous

        iterator() : m_list(nullptr), m_node(nullptr), m_prev(nullptr) {}
        iterator(List* p_list, Node* p_node, Node* p_prev) : m_list(p_list), m_node(p_node), m_prev(p_prev) {}

        iterator& operator++()
        {
            if (m_node != nullptr) {
                m_prev = m_node;
                m_node = m_node->m_next;
            }
            return *this;
        }
        iterator operator++(int)
        {
            iterator previous = *this;
            ++*this;
            return previous;
        }
        iterator& operator--()
        {
            if (m_prev != nullptr) {
                m_node = m_prev;
                m_prev = m_prev->m_prev;
            }
            return *this;
        }
        iterator operator--(int)
        {
            iterator previous = *this;
            --*this;
            return previous;
        }
        T& operator*() const { return m_node->m_value; }
        T* operator->() const { return &m_node->m_value; }
        bool operator==(const iterator& p_other) const
        {
            return m_list == p_other.m_list && m_node == p_other.m_node && m_prev == p_other.m_prev;
        }
        bool operator!=(const iterator& p_other) const { return !(*this == p_other); }
    };

    class const_iterator {
    public:
        const List* m_list;
        const Node* m_node;
        const Node* m_prev;

        const_iterator() : m_list(nullptr), m_node(nullptr), m_prev(nullptr) {}
        const_iterator(const List* p_list, const Node* p_node, const Node* p_prev)
            : m_list(p_list), m_node(p_node), m_prev(p_prev)
        {
        }

        const_iterator& operator++()
        {
            if (m_node != nullptr) {
                m_prev = m_node;
                m_node = m_node->m_next;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator previous = *this;
            ++*this;
            return previous;
        }
        const_iterator& operator--()
        {
            if (m_prev != nullptr) {
                m_node = m_prev;
                m_prev = m_prev->m_prev;
            }
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator previous = *this;
            --*this;
            return previous;
        }
        const T& operator*() const { return m_node->m_value; }
        const T* operator->() const { return &m_node->m_value; }
        bool operator==(const const_iterator& p_other) const
        {
            return m_list == p_other.m_list && m_node == p_other.m_node && m_prev == p_other.m_prev;
        }
        bool operator!=(const const_iterator& p_other) const { return !(*this == p_other); }
    };

    List() : m_first(nullptr), m_last(nullptr), m_allocator(vek_getDefaultAllocator()) {}

    // A copy is a new empty list (default allocator) filled by copy().
    List(const List& p_source) : RefCountedData(), m_first(nullptr), m_last(nullptr), m_allocator(vek_getDefaultAllocator())
    {
        copy(p_source);
    }

    List& operator=(const List& p_source)
    {
        copy(p_source);
        return *this;
    }

    ~List() override { clear(); }

    virtual void setAllocator(Allocator* p_allocator) { m_allocator = p_allocator; }

    virtual iterator begin() { return iterator(this, m_first, nullptr); }
    virtual const_iterator begin() const { return const_iterator(this, m_first, nullptr); }
    virtual iterator end() { return iterator(this, nullptr, lastNode()); }
    virtual const_iterator end() const { return const_iterator(this, nullptr, lastNode()); }

    virtual bool_t isEmpty() const { return m_first == nullptr; }

    // Walks the list: the count is not stored. Other names: count
    virtual uint64_t getSize() const
    {
        uint64_t count = 0;
        for (const_iterator it = begin(); it != end(); ++it) {
            ++count;
        }
        return count;
    }

    // On an empty list each accessor hands out its own default value.
    virtual T& front()
    {
        if (m_first == nullptr) {
            static T s_default{};
            return s_default;
        }
        return m_first->m_value;
    }
    virtual const T& front() const
    {
        if (m_first == nullptr) {
            static T s_default{};
            return s_default;
        }
        return m_first->m_value;
    }
    virtual T& back()
    {
        if (m_first == nullptr) {
            static T s_default{};
            return s_default;
        }
        return lastNode()->m_value;
    }
    virtual const T& back() const
    {
        if (m_first == nullptr) {
            static T s_default{};
            return s_default;
        }
        return lastNode()->m_value;
    }

    virtual void pushFront(const T& p_value)
    {
        Node* node = makeNode(p_value);
        if (m_first != nullptr) {
            node->m_next = m_first;
            m_first->m_prev = node;
            if (m_last == nullptr) {
                m_last = m_first;
            }
        }
        m_first = node;
    }

    virtual void popFront()
    {
        if (m_first == nullptr && m_last == nullptr) {
            VEK_LOG_WARN("Cannot pop further, the list is empty");
            return;
        }
        iterator position = begin();
        remove(position);
    }

    virtual void pushBack(const T& p_value)
    {
        Node* node = makeNode(p_value);
        if (m_first == nullptr) {
            m_first = node;
            return;
        }
        Node* last = lastNode();
        last->m_next = node;
        node->m_prev = last;
        m_last = node;
    }

    virtual void popBack()
    {
        iterator position = end();
        --position;
        if (m_first == nullptr && m_last == nullptr) {
            VEK_LOG_WARN("Cannot pop further, the list is empty");
            return;
        }
        remove(position);
    }

    // Adds a copy of the value before the position, or after it when p_after
    // is set; inserting at or after end() appends. Other names: insert
    virtual void insertAtPosition(const iterator& p_position, bool_t p_after, const T& p_value)
    {
        if (p_after) {
            iterator next = p_position;
            ++next;
            insertAtPosition(next, 0, p_value);
            return;
        }
        if (p_position == end()) {
            pushBack(p_value);
            return;
        }
        Node* node = makeNode(p_value);
        Node* successor = p_position.m_node;
        if (successor == m_first) {
            if (m_last == nullptr) {
                m_last = successor;
            }
            m_first = node;
        } else {
            node->m_prev = successor->m_prev;
            successor->m_prev->m_next = node;
        }
        node->m_next = successor;
        successor->m_prev = node;
    }

    // The position keeps naming the freed node: step a copy past it first
    // to go on walking.
    virtual void remove(iterator& p_position)
    {
        if (m_first == nullptr && m_last == nullptr) {
            return;
        }
        Node* node = p_position.m_node;
        if (node == nullptr) {
            VEK_LOG_WARN("Unable to remove NULL entry from the list");
            return;
        }
        if (node == m_first) {
            m_first = node->m_next;
        }
        if (node == m_last) {
            m_last = node->m_prev;
        }
        if (m_first == m_last) {
            m_last = nullptr;
        }
        if (node->m_prev != nullptr) {
            node->m_prev->m_next = node->m_next;
        }
        if (node->m_next != nullptr) {
            node->m_next->m_prev = node->m_prev;
        }
        freeNode(node);
    }

    // Removes p_first through p_last, both included. The walk also ends at
    // the past-the-end position, so a p_last that does not follow p_first
    // cannot make it run forever. Other names: removeRange
    virtual void remove(iterator& p_first, iterator& p_last)
    {
        iterator position = p_first;
        for (;;) {
            iterator next = position;
            ++next;
            if (position == p_last || position.m_node == nullptr) {
                remove(position);
                return;
            }
            remove(position);
            position = next;
        }
    }

    // Exchanges the nodes and allocators; reference counts stay.
    virtual void swap(List& p_other)
    {
        Node* first = m_first;
        Node* last = m_last;
        Allocator* allocator = m_allocator;
        m_first = p_other.m_first;
        m_last = p_other.m_last;
        m_allocator = p_other.m_allocator;
        p_other.m_first = first;
        p_other.m_last = last;
        p_other.m_allocator = allocator;
    }

    // Moves the first p_count nodes (all of them when there are fewer) to
    // the back of p_destination, in order, without copying their values;
    // the two lists must use the same allocator.
    void moveFrontNodesTo(List& p_destination, uint64_t p_count)
    {
        for (uint64_t moved = 0; moved < p_count && m_first != nullptr; ++moved) {
            Node* node = m_first;
            m_first = node->m_next;
            if (m_first != nullptr) {
                m_first->m_prev = nullptr;
            }
            if (m_first == m_last) {
                m_last = nullptr;
            }
            node->m_next = nullptr;
            node->m_prev = nullptr;
            if (p_destination.m_first == nullptr) {
                p_destination.m_first = node;
                continue;
            }
            Node* last = p_destination.lastNode();
            last->m_next = node;
            node->m_prev = last;
            p_destination.m_last = node;
        }
    }

    // Copies the source's values in order through this list's allocator.
    // Copying a list from itself keeps it as it is.
    virtual void copy(const List& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clear();
        for (const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
            pushBack(*it);
        }
    }

    virtual void clear()
    {
        Node* node = m_first;
        while (node != nullptr) {
            Node* next = node->m_next;
            freeNode(node);
            node = next;
        }
        m_first = nullptr;
        m_last = nullptr;
    }

    Node* m_first;  // Other names: m_head
    Node* m_last;   // Other names: m_tail
    Allocator* m_allocator;

private:
    Node* lastNode() const { return m_last != nullptr ? m_last : m_first; }

    Node* makeNode(const T& p_value)
    {
        void* memory = vek_allocateWithAllocator(m_allocator, sizeof(Node));
        return new (memory) Node(p_value);
    }

    void freeNode(Node* p_node)
    {
        p_node->~Node();
        vek_freeWithAllocator(m_allocator, p_node);
    }
};

// Instances compiled once, in the library (see vek_array.h).
#define VEK_LIST_INSTANCES(X) X(GUID_t)
#define VEK_DECLARE_LIST_INSTANCE(T) extern template class List<T>;
VEK_LIST_INSTANCES(VEK_DECLARE_LIST_INSTANCE)

}  // namespace vek

#endif
