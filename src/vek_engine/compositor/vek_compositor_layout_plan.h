// The compositor's flat copy of a canvas's element tree in walk order: what
// the layout pass would otherwise find again in every element's child list
// and draw order each frame. Built by the engine, kept while every planned
// child list stays unchanged (one change signal registered with all of
// them) and each planned draw order hands out the entries planned. Beside
// it, the answers the planned elements gave a pass (hidden, effective
// flags, no shortcut) and what their layouts read, kept while their walk
// signals stay quiet.
#ifndef VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_LAYOUT_PLAN_H
#define VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_LAYOUT_PLAN_H

#include <cstdint>
#include <cstring>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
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
    // The start of the element's object, asked for ahead of the walk, and
    // its sibling links (null: not a source of the plan's walk signal).
    const char* m_memory;
    const char* m_links;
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
    // The element as the source of the walk signals the plan's walk signal
    // is registered with; null when it raises none for the plan (the root,
    // a wrapped element, another kind of object).
    IWalkChangeSignalSource* m_walkSource;
    // The plan's passes that last asked the element whether it is hidden
    // and that inherited its effective flags under the planned parent (0:
    // none), and the hidden answer.
    uint32_t m_hiddenPass;
    uint32_t m_flagsPass;
    bool_t m_hidden;
    // At walk signal count m_checkedCount: the element had handed out its
    // walked state, and it had no shortcut (a departure keyword empty).
    bool_t m_handedOut;
    bool_t m_noShortcut;
    uint64_t m_checkedCount;
    // The element's clipping, content-rectangle and effective hiding flags
    // as read in pass m_flagsPass.
    bool_t m_clips;
    bool_t m_relevantForContent;
    bool_t m_effectiveHiddenApplied;
    // The plan's pass that last found the element's child list and draw
    // order as planned (0: none), and the draw order it handed out then
    // (null: none).
    uint32_t m_orderPass;
    const IArrayOfObjects* m_order;
    // The node of the previous sibling the last planned linking gave the
    // element (UINT32_MAX: none or not planned).
    uint32_t m_previousNode;
};

// What a planned element's last layout read beside its own state and the
// parent's results, and what it gave the pass: while the element's walk
// signals stay quiet, a layout reading the same again leaves the results
// written in the element as they are.
template <typename T>
struct CompositorPlanLayout {
    // The plan's pass that laid the element out (0: none).
    uint32_t m_pass;
    // The layout read nothing else: a plain element, or a rect or a line
    // (m_cropRecord: its crop record, read again each pass), without image
    // fitting, measured content or docking.
    bool_t m_keepable;
    bool_t m_cropRecord;
    // The crop record was the size record when the layout ended (it raises
    // the walk signals when set or handed out).
    bool_t m_cropSame;
    uint8_t m_xAnchor;
    uint8_t m_yAnchor;
    uint8_t m_widthAnchor;
    uint8_t m_heightAnchor;
    T m_scale;
    double m_contentScale;
    Rect<T> m_parentRect;
    Rect<T> m_previous;
    Rect<T> m_next;
    Rect<T> m_crop;
    Rect<T> m_childRect;
    RectSize<T> m_deviceSize;
    // The solved rectangle the layout left, and whether the horizontal and
    // the vertical previous sibling links named nothing then (the layout's
    // look-ups write them, and the element's setters and mutable getters
    // raise the walk signals).
    Rect<T> m_solved;
    bool_t m_previousLinksEmpty[2];
    // The constraint siblings the anchors read (kSiblingPreviousX and
    // the others below), and whether a quiet layout reads the sibling
    // links: to the next sibling, or to the previous one when they named
    // something.
    uint8_t m_siblings;
    bool_t m_readsLinks;
};

// The constraint siblings a layout's anchors read, by axis.
constexpr uint8_t kSiblingPreviousX = 1;
constexpr uint8_t kSiblingPreviousY = 2;
constexpr uint8_t kSiblingNextX = 4;
constexpr uint8_t kSiblingNextY = 8;

// The constraint siblings of the anchors (the same codes serve both axes).
inline uint8_t vek_constraintSiblingsOf(uint8_t p_xAnchor, uint8_t p_yAnchor, uint8_t p_widthAnchor,
                                        uint8_t p_heightAnchor)
{
    const auto between = [](uint8_t p_anchor, int32_t p_low, int32_t p_high) {
        return p_anchor >= p_low && p_anchor <= p_high;
    };
    const auto previous = [&](uint8_t p_position, uint8_t p_size) {
        return between(p_position, VEK_POSITION_X_ANCHOR_PREV_LEFT,
                       VEK_POSITION_X_ANCHOR_PREV_LEFT_PLUS_WIDTH_PERCENT) ||
               between(p_size, VEK_SIZE_WIDTH_ANCHOR_PREV_LEFT, VEK_SIZE_WIDTH_ANCHOR_PREV_WIDTH_PERCENT);
    };
    const auto next = [&](uint8_t p_position, uint8_t p_size) {
        return between(p_position, VEK_POSITION_X_ANCHOR_NEXT_LEFT,
                       VEK_POSITION_X_ANCHOR_NEXT_LEFT_PLUS_WIDTH_PERCENT) ||
               between(p_size, VEK_SIZE_WIDTH_ANCHOR_NEXT_LEFT, VEK_SIZE_WIDTH_ANCHOR_NEXT_WIDTH_PERCENT);
    };
    return static_cast<uint8_t>((previous(p_xAnchor, p_widthAnchor) ? kSiblingPreviousX : 0) |
                                (previous(p_yAnchor, p_heightAnchor) ? kSiblingPreviousY : 0) |
                                (next(p_xAnchor, p_widthAnchor) ? kSiblingNextX : 0) |
                                (next(p_yAnchor, p_heightAnchor) ? kSiblingNextY : 0));
}

// Whether a quiet layout with constraint siblings p_siblings reads the
// sibling links, given whether its previous links named nothing.
inline bool_t vek_readsSiblingLinks(uint8_t p_siblings, const bool_t p_previousLinksEmpty[2])
{
    return (p_siblings & (kSiblingNextX | kSiblingNextY)) != 0 ||
           ((p_siblings & kSiblingPreviousX) != 0 && !p_previousLinksEmpty[0]) ||
           ((p_siblings & kSiblingPreviousY) != 0 && !p_previousLinksEmpty[1]);
}

// An entry of a planned child list as a 2D element (null for other
// entries) with its 2D private part.
template <typename T>
struct CompositorPlanListEntry {
    IElement2D<T>* m_element;
    Element2DReserved<T>* m_reserved2D;
    // The entry's node among the list owner's children (UINT32_MAX: none).
    uint32_t m_node;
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
        if (m_walkSignal != nullptr) {
            m_walkSignal->release();
        }
    }
    CompositorLayoutPlan(const CompositorLayoutPlan&) = delete;
    CompositorLayoutPlan& operator=(const CompositorLayoutPlan&) = delete;

    // No nodes; the lists given up with the signal withdrawn. The walk
    // signal is withdrawn from the planned elements while the lists are
    // unchanged (they hold the elements then); else an element that went
    // keeps it until it is destroyed, raising it to no effect.
    void clear()
    {
        if (isUnchanged()) {
            const CompositorPlanNode<T>* nodes = m_nodes.getData();
            for (size_t index = 0; index < m_nodes.getSize(); ++index) {
                if (nodes[index].m_walkSource != nullptr) {
                    nodes[index].m_walkSource->removeWalkChangeSignal(m_walkSignal);
                }
            }
        }
        // A state still lent is to a live element (destroyed or cleared,
        // it takes its state back): it takes it back now.
        Element2DRunTimeState<T>* states = m_states.getData();
        for (size_t index = 0; index < m_states.getSize(); ++index) {
            if (states[index].m_lent) {
                m_nodes.getData()[index].m_reserved2D->takeBackRunTimeState();
            }
        }
        m_states.clear();
        m_recordNodes.clear();
        m_quietPass = 0;
        m_overwritten.clear();
        IListOfObjects* const* lists = m_lists.getData();
        for (size_t index = 0; index < m_lists.getSize(); ++index) {
            lists[index]->getReserved()->removeChangeSignal(m_signal);
            lists[index]->release();
        }
        m_lists.clear();
        m_nodes.clear();
        m_layouts.clear();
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

    // The signal registered with the planned elements' walk signals, made
    // on first use and kept for the plan's life.
    ObjectChangeSignal* walkSignal()
    {
        if (m_walkSignal == nullptr) {
            m_walkSignal = new ObjectChangeSignal();
        }
        return m_walkSignal;
    }

    // A planned pass begins (p_keep: it may use the answers kept from the
    // pass before): it may when that pass walked this plan with the walk
    // signal quiet throughout and the signal stayed quiet since.
    void beginWalk(bool_t p_keep)
    {
        m_pass = m_pass == UINT32_MAX ? 1 : m_pass + 1;
        m_walkSeen = walkSignal()->m_changeCount;
        m_keptUsable = p_keep && m_quietPass != 0 && m_quietPass + 1 == m_pass && m_walkSeen == m_quietCount;
    }
    // The pass ended: it is the one the next may keep from when the walk
    // signal stayed quiet throughout and the plan in step.
    void endWalk()
    {
        const bool_t quiet = !m_stale && isWalkQuiet();
        m_quietPass = quiet ? m_pass : 0;
        m_quietCount = m_walkSeen;
    }
    // The walk signal's count now.
    uint64_t walkCount() { return walkSignal()->m_changeCount; }
    // The pass wrote p_element's results itself (a shortcut's state copied
    // to its target) since the walk signal's count was p_countBefore: what
    // that raised does not end the quiet spell, and the element's and its
    // children's layouts are not left as they are until it is laid out
    // again.
    void absorbOwnWrites(uint64_t p_countBefore, const void* p_element)
    {
        const uint64_t raised = walkCount() - p_countBefore;
        if (raised == 0) {
            return;
        }
        m_walkSeen += raised;
        if (!isOverwritten(p_element)) {
            m_overwritten.pushBack(p_element);
        }
    }
    bool_t isOverwritten(const void* p_element)
    {
        const void* const* entries = m_overwritten.getData();
        for (size_t index = 0; index < m_overwritten.getSize(); ++index) {
            if (entries[index] == p_element) {
                return 1;
            }
        }
        return 0;
    }
    // p_element was laid out: its results are its own again.
    void forgetOverwritten(const void* p_element)
    {
        for (size_t index = 0; index < m_overwritten.getSize(); ++index) {
            if (m_overwritten.getData()[index] == p_element) {
                m_overwritten.getData()[index] = m_overwritten.getData()[m_overwritten.getSize() - 1];
                m_overwritten.resize(m_overwritten.getSize() - 1);
                return;
            }
        }
    }
    bool_t hasOverwritten() const { return m_overwritten.getSize() != 0; }
    // The current (or last) pass's number.
    uint32_t pass() const { return m_pass; }
    // No walk signal raised since the pass began.
    bool_t isWalkQuiet() const { return m_walkSignal->m_changeCount == m_walkSeen; }
    // An answer asked in pass p_askedPass still holds: asked in this pass
    // or kept from the quiet one before, and nothing raised since.
    bool_t holds(uint32_t p_askedPass) const
    {
        return p_askedPass != 0 && (p_askedPass == m_pass || (m_keptUsable && p_askedPass == m_quietPass)) &&
               isWalkQuiet();
    }

    // What an answer of p_node asked in pass p_askedPass is found to be
    // without asking the element: it holds, and the node's handed-out
    // state was read at the walk signal's count now and had nothing out.
    [[gnu::always_inline]] bool_t keepsChecked(const CompositorPlanNode<T>& p_node, uint32_t p_askedPass) const
    {
        if (p_node.m_walkSource == nullptr || p_askedPass == 0) {
            return 0;
        }
        const uint64_t count = m_walkSignal->m_changeCount;
        return count == m_walkSeen && p_node.m_checkedCount == count && !p_node.m_handedOut &&
               (p_askedPass == m_pass || (m_keptUsable && p_askedPass == m_quietPass));
    }

    // Node p_node's run-time state when its element keeps it here (lent at
    // the build), else null: asked for at each use, the element may have
    // taken it back meanwhile.
    Element2DRunTimeState<T>* lentState(uint32_t p_node)
    {
        if (p_node >= m_states.getSize()) {
            return nullptr;
        }
        Element2DRunTimeState<T>* state = m_states.getData() + p_node;
        return state->m_lent ? state : nullptr;
    }

    Array<CompositorPlanNode<T>> m_nodes;
    // One per node (its size fixed while the plan stands: the elements
    // point into it), lent to the node's element when it keeps it here.
    Array<Element2DRunTimeState<T>> m_states;
    // The node of each record of the last outermost planned pass, in
    // record order (UINT32_MAX: a record of no node's element); empty when
    // it no longer matches the canvas's records.
    Array<uint32_t> m_recordNodes;
    // One per node, zero when the plan is built.
    Array<CompositorPlanLayout<T>> m_layouts;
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
    ObjectChangeSignal* m_walkSignal = nullptr;
    // The plan's passes (never 0 once one began), the walk signal's count
    // when the current one began, the last pass the next may keep answers
    // from (0: none) with its count, and whether the current one may.
    uint32_t m_pass = 0;
    uint64_t m_walkSeen = 0;
    uint32_t m_quietPass = 0;
    uint64_t m_quietCount = 0;
    bool_t m_keptUsable = 0;
    // The elements whose results the pass overwrote (see absorbOwnWrites).
    Array<const void*> m_overwritten;
};

}  // namespace vek

#endif
