// The compositor's flat copy of a canvas's element tree in walk order: what
// the layout pass would otherwise find again in every element's child list
// and draw order each frame. Built by the engine, kept while every planned
// child list stays unchanged (one change signal registered with all of
// them) and each planned draw order hands out the entries planned.
#ifndef VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_LAYOUT_PLAN_H
#define VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_LAYOUT_PLAN_H

#include <cstdint>
#include <cstring>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_2d.h"

namespace vek {

// Why a node's children are not planned.
enum class CompositorPlanLeaf : uint8_t {
    // They are: the node's children follow it.
    NONE,
    // The element shows something else than its own children (an instance,
    // a multi-aspect element, a container view, a GUI item, a shortcut's
    // target): the pass walks it as ever.
    KIND,
    // Its children could not be planned when the plan was built (the
    // element hidden, on the walk's path, without a child list, or with
    // draw order entries its list does not hold).
    UNPLANNED,
};

// One entry of a draw order, in walk order.
template <typename T>
struct CompositorPlanNode {
    // The entry as a 2D element, or null; its private parts and class
    // (fixed for the object's life).
    IElement2D<T>* m_element;
    ElementReserved* m_reserved;
    Element2DReserved<T>* m_reserved2D;
    GUID_t m_classGUID;
    // The start of the element's object, asked for ahead of the walk.
    const char* m_memory;
    // One past the last node of this node's children and theirs, and the
    // node whose children this one is in (UINT32_MAX for the root).
    uint32_t m_end;
    uint32_t m_parentNode;
    // The entries of the element's draw order (m_drawEntries) and of its
    // child list (m_listEntries).
    uint32_t m_drawBegin;
    uint32_t m_drawCount;
    uint32_t m_listBegin;
    uint32_t m_listCount;
    // The child list the entries were read from (one reference held by the
    // plan), or null.
    IListOfObjects* m_list;
    CompositorPlanLeaf m_leaf;
};

// An entry of a planned child list as a 2D element (null for other
// entries) with its 2D private part.
template <typename T>
struct CompositorPlanListEntry {
    IElement2D<T>* m_element;
    Element2DReserved<T>* m_reserved2D;
};

template <typename T>
class CompositorLayoutPlan {
public:
    CompositorLayoutPlan() = default;
    ~CompositorLayoutPlan()
    {
        clear();
        if (m_signal != nullptr) {
            m_signal->release();
        }
    }
    CompositorLayoutPlan(const CompositorLayoutPlan&) = delete;
    CompositorLayoutPlan& operator=(const CompositorLayoutPlan&) = delete;

    // No nodes; the lists given up with the signal withdrawn.
    void clear()
    {
        IListOfObjects* const* lists = m_lists.getData();
        for (size_t index = 0; index < m_lists.getSize(); ++index) {
            lists[index]->getReserved()->removeChangeSignal(m_signal);
            lists[index]->release();
        }
        m_lists.clear();
        m_nodes.clear();
        m_drawEntries.clear();
        m_listEntries.clear();
        m_root = nullptr;
        m_build = 0;
        m_stale = 0;
        m_passes = 0;
    }

    // Given up after it went out of step; when it lasted one pass at
    // most, the next plans wait twice as many passes as the last (up to
    // 64).
    void retire()
    {
        constexpr uint32_t kLongestWait = 64;
        const uint32_t longer = m_backoff == 0 ? 1 : (2 * m_backoff < kLongestWait ? 2 * m_backoff : kLongestWait);
        m_backoff = m_passes > 1 ? 0 : longer;
        m_passesWithout = m_backoff;
        clear();
    }

    // The plan was built for p_root and no planned list has changed since.
    bool_t isInStep(const IElement2D<T>* p_root) const
    {
        return m_root != nullptr && m_root == p_root && !m_stale && isUnchanged();
    }

    // No planned list has changed since the plan was built.
    bool_t isUnchanged() const { return m_signal == nullptr || m_signal->m_changeCount == m_changeCount; }

    // p_node's children may be walked from the plan: its list is the one
    // planned and unchanged, and p_order holds the planned entries.
    bool_t matches(const CompositorPlanNode<T>& p_node, const IListOfObjects* p_list, const IArrayOfObjects* p_order)
    {
        if (p_node.m_leaf != CompositorPlanLeaf::NONE || p_node.m_list != p_list || !isUnchanged() ||
            p_order->getSize() != p_node.m_drawCount) {
            return 0;
        }
        IObject* const* entries = const_cast<IArrayOfObjects*>(p_order)->getData();
        return p_node.m_drawCount == 0 || std::memcmp(entries, m_drawEntries.getData() + p_node.m_drawBegin,
                                                      sizeof(IObject*) * p_node.m_drawCount) == 0;
    }

    // Registers p_list with the plan's signal and holds it.
    void holdList(IListOfObjects* p_list)
    {
        if (m_signal == nullptr) {
            m_signal = new ObjectChangeSignal();
        }
        p_list->addRef();
        p_list->getReserved()->addChangeSignal(m_signal);
        m_lists.pushBack(p_list);
    }

    // The signal's count as the plan's: taken once the plan is built.
    void takeChangeCount() { m_changeCount = m_signal != nullptr ? m_signal->m_changeCount : 0; }

    Array<CompositorPlanNode<T>> m_nodes;
    Array<IObject*> m_drawEntries;
    Array<CompositorPlanListEntry<T>> m_listEntries;
    // The canvas root the plan was built for (node 0), or null.
    const IElement2D<T>* m_root = nullptr;
    // Which build of the engine's plans this is (0: none).
    uint64_t m_build = 0;
    // A pass found the plan out of step with the tree: built anew next time.
    bool_t m_stale = 0;
    // The passes walked since the plan was built.
    uint32_t m_passes = 0;
    // Passes to run without a plan, after plans that did not last a pass:
    // a tree that changes every frame is walked as without one.
    uint32_t m_passesWithout = 0;
    uint32_t m_backoff = 0;

private:
    Array<IListOfObjects*> m_lists;
    ObjectChangeSignal* m_signal = nullptr;
    uint64_t m_changeCount = 0;
};

}  // namespace vek

#endif
