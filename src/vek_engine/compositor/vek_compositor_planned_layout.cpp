// The layout pass over the canvas's layout plan: the elements' children
// are taken from the plan, in walk order, while each planned child list
// and draw order is as planned; anything else is walked as without a plan
// (vek_compositor_element_update.cpp). The element's own layout is the
// same either way.
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_engine/compositor/vek_compositor_engine.h"

namespace vek {

namespace {

// How many nodes ahead of the walk an element's memory is asked for, and
// how much of it: the object and the private parts allocated after it;
// of a quiet element's sibling links, the lines they span.
constexpr uint32_t kPrefetchNodesAhead = 4;
constexpr size_t kPlannedPrefetchBytes = 4096;
constexpr size_t kPlannedCacheLineBytes = 64;
// Four references in a row, counted from the one m_links points at, which is the reference
// getHConstraintPrev returns.
constexpr size_t kPlannedLinkBytes = 4 * sizeof(ObjectGUIDReference);

// Asked for ahead of the walk: a node the pass is about to keep quiet
// (p_keeping: it may) has only its sibling links read, if any; another
// node its whole object.
template <typename T>
void prefetchPlannedNode(CompositorLayoutPlan<T>& p_plan, uint32_t p_node, bool_t p_keeping)
{
    // The walk asks for a node four places ahead, so near the end of the plan the number runs past
    // the last node and nothing is asked for.
    if (p_node >= p_plan.m_nodes.getSize()) {
        return;
    }
    const CompositorPlanNode<T>& node = p_plan.m_nodes.getData()[p_node];
    const char* start = node.m_memory;
    if (start == nullptr) {
        return;
    }
    // This only guesses, from what the node already stores, that the element will be left as it
    // is. The element itself is not called and nothing is written, so a wrong guess costs cache
    // misses and never changes a layout.
    if (p_keeping && node.m_links != nullptr && !node.m_handedOut && node.m_checkedCount == p_plan.walkCount() &&
        p_plan.holds(node.m_flagsPass)) {
        const CompositorPlanLayout<T>& layout = p_plan.m_layouts.getData()[p_node];
        if (layout.m_keepable && p_plan.holds(layout.m_pass)) {
            // A quiet layout that reads no sibling links touches nothing of the element's memory,
            // so nothing is asked for at all.
            if (layout.m_readsLinks) {
                __builtin_prefetch(node.m_element);
                for (size_t offset = 0; offset < kPlannedLinkBytes; offset += kPlannedCacheLineBytes) {
                    __builtin_prefetch(node.m_links + offset);
                }
                // The links need not begin on a cache line, so the loop can miss the last line
                // they touch. A span of 128 bytes starting 32 bytes into a line covers three
                // lines: the loop asks for two, at offsets 0 and 64, and byte 127 brings in the
                // third.
                __builtin_prefetch(node.m_links + kPlannedLinkBytes - 1);
            }
            return;
        }
    }
    // 4096 bytes in steps of 64 make 64 requests a node. They are hints that cannot fault, so the
    // range may run past the end of a smaller object.
    for (size_t offset = 0; offset < kPlannedPrefetchBytes; offset += kPlannedCacheLineBytes) {
        __builtin_prefetch(start + offset);
    }
}

// Everything not set here starts at zero, and pass number 0 means "never asked", so no answer of a
// new node can be taken as kept. A null element still gets a node, which keeps one node for each
// draw order entry. The caller fills in m_parentNode and m_end.
template <typename T>
CompositorPlanNode<T> plannedNodeOf(IElement2D<T>* p_element)
{
    CompositorPlanNode<T> node{};
    node.m_element = p_element;
    if (p_element != nullptr) {
        node.m_reserved = p_element->getElementReserved();
        node.m_reserved2D = p_element->getElement2DReserved();
        node.m_classGUID = p_element->getClassGUID();
    }
    // The interface pointer may point into the middle of the object; the cast to void gives the
    // start of the whole object, from which the prefetch counts its bytes.
    node.m_memory =
        p_element != nullptr ? static_cast<const char*>(dynamic_cast<const void*>(p_element)) : nullptr;
    node.m_leaf = CompositorPlanLeaf::NONE;
    node.m_previousNode = UINT32_MAX;
    return node;
}

}  // namespace

// Each coordinate type has its own plan and kept records, but m_planWalking is shared: while a
// float pass walks its plan, a double pass started inside it gets none.
template <>
CompositorLayoutPlan<float>& CompositorEngine::layoutPlan<float>()
{
    return m_floatPlan;
}

template <>
CompositorLayoutPlan<double>& CompositorEngine::layoutPlan<double>()
{
    return m_doublePlan;
}

void CompositorEngine::dropLayoutPlans()
{
    m_floatPlan.clear();
    m_doublePlan.clear();
    // The waiting counts are zeroed too, so the next pass may build a plan at once. retire, in
    // contrast, sets the wait that a short-lived plan has earned.
    m_floatPlan.m_passesWithout = m_floatPlan.m_backoff = 0;
    m_doublePlan.m_passesWithout = m_doublePlan.m_backoff = 0;
}

template <>
CompositorKeptRecords<float>& CompositorEngine::keptRecords<float>()
{
    return m_floatRecords;
}

template <>
CompositorKeptRecords<double>& CompositorEngine::keptRecords<double>()
{
    return m_doubleRecords;
}

// Returns 1 when the pass walks the plan; m_planWalking then stays set until endPlannedPass clears
// it, and each call in between returns 0. That also keeps a nested pass from rebuilding the plan
// under the one walking it.
template <typename T>
bool_t CompositorEngine::beginPlannedPass(IElement2D<T>* p_root)
{
    if (!m_planLayout || m_planWalking) {
        return 0;
    }
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    if (!plan.isInStep(p_root)) {
        // A plan already retired by endPlannedPass has a null root, so it is not retired a second
        // time here, which would lengthen the wait again.
        if (plan.m_root != nullptr) {
            plan.retire();
        }
        // With a wait of 2, this call and the next return 0 and the third builds. Plans that keep
        // failing within their first pass wait 1, 2, 4 and so on, up to 64 passes.
        if (plan.m_passesWithout > 0) {
            --plan.m_passesWithout;
            return 0;
        }
        buildLayoutPlan<T>(p_root);
    }
    m_planWalking = 1;
    // Begun after the build, so that walk signals raised while building fall before the count this
    // pass is measured against. A fresh plan has no quiet pass behind it, so its first pass keeps
    // no answers from an earlier one.
    plan.beginWalk(m_keepWalkAnswers);
    return 1;
}

template <typename T>
void CompositorEngine::endPlannedPass()
{
    m_planWalking = 0;
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    plan.endWalk();
    // Counted before retire reads it: a plan gone stale in its first pass has 1 here and lengthens
    // the wait, while one gone stale in its second has 2 and resets it, so the next pass builds
    // again at once.
    ++plan.m_passes;
    if (plan.m_stale) {
        plan.retire();
    } else {
        ++m_plannedPasses;
    }
}

template <typename T>
void CompositorEngine::buildLayoutPlan(IElement2D<T>* p_root)
{
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    // The old plan is cleared first because this is where elements take back the run-time states
    // lent to them, which lie in the array resized below.
    plan.clear();
    plan.m_nodes.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    plan.m_drawEntries.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    plan.m_listEntries.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    m_planPath.clear();
    // The root is node 0 and gets no walk source, so askAnswer refuses to keep its answers and its
    // state is not lent.
    plan.m_nodes.pushBack(plannedNodeOf<T>(p_root));
    plan.m_nodes.getData()[0].m_parentNode = kNotPlanned;
    planChildren<T>(plan, 0, p_root);
    plan.m_nodes.getData()[0].m_end = static_cast<uint32_t>(plan.m_nodes.getSize());
    // Sized only now that no more nodes are added, so index n here and in m_states belongs to node
    // n. Zeroed layouts carry pass 0, so none of them counts as kept before its element has been
    // laid out.
    plan.m_layouts.resize(plan.m_nodes.getSize());
    std::memset(static_cast<void*>(plan.m_layouts.getData()), 0,
                sizeof(CompositorPlanLayout<T>) * plan.m_layouts.getSize());
    // The planned elements keep their run-time state in the plan, unless
    // reached through a wrapper (it would miss the calls).
    plan.m_states.resize(plan.m_nodes.getSize());
    // Zero also clears m_lent, so lentState gives null for each node whose element has not
    // borrowed its slot.
    std::memset(static_cast<void*>(plan.m_states.getData()), 0,
                sizeof(Element2DRunTimeState<T>) * plan.m_states.getSize());
    for (size_t index = 1; index < plan.m_nodes.getSize(); ++index) {
        const CompositorPlanNode<T>& node = plan.m_nodes.getData()[index];
        if (node.m_walkSource != nullptr && node.m_reserved2D != nullptr) {
            node.m_reserved2D->lendRunTimeState(plan.m_states.getData() + index, node.m_element);
        }
    }
    plan.m_root = p_root;
    // Incremented before use, so that the first build is 1: 0 stands for no build, both here and
    // in the kept records.
    plan.m_build = ++m_planBuilds;
    // Taken after the lists are registered, so that changes signalled during the build do not put
    // the new plan out of step before its first pass.
    plan.takeChangeCount();
    m_planListEntries.clear();
}

// Plans the children of one node depth first. A node's list entries and draw entries are each
// appended in one run before any child is visited, so a begin and a count describe them and
// matches can compare the draw order with a single memcmp.
template <typename T>
void CompositorEngine::planChildren(CompositorLayoutPlan<T>& p_plan, uint32_t p_node, IElement2D<T>* p_element)
{
    IListOfObjects* list = p_element->getNodes();
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    const uint64_t drawCount = order != nullptr ? order->getSize() : 0;
    IObject* const* drawEntries = order != nullptr ? const_cast<IArrayOfObjects*>(order)->getData() : nullptr;
    // The children are planned only when the list holds every element of
    // the draw order: the list's signal then covers their lifetime.
    if (drawCount > 0) {
        m_planListEntries.clear();
        if (list != nullptr) {
            for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
                m_planListEntries.pushBack(*it);
            }
        }
        // Only 2D elements must be in the list; null and other entries pass. Failing here, before
        // anything is held or appended, leaves a node with no list and no entries, and the pass
        // walks its children without the plan.
        for (uint64_t index = 0; index < drawCount; ++index) {
            IObject* entry = drawEntries[index];
            if (entry != nullptr && castToElement2D<T>(entry) != nullptr && !m_planListEntries.contains(entry)) {
                p_plan.m_nodes.getData()[p_node].m_leaf = CompositorPlanLeaf::UNPLANNED;
                return;
            }
        }
    }
    CompositorPlanNode<T>& node = p_plan.m_nodes.getData()[p_node];
    node.m_list = list;
    node.m_listBegin = static_cast<uint32_t>(p_plan.m_listEntries.getSize());
    if (list != nullptr) {
        // The plan's reference keeps the list alive, and its signal tells when the list may have
        // let go of an element to which the nodes hold bare pointers.
        p_plan.holdList(list);
        for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
            IElement2D<T>* child = castToElement2D<T>(*it);
            // The node number is filled in by linkListEntryNodes once the children have their
            // nodes.
            p_plan.m_listEntries.pushBack(CompositorPlanListEntry<T>{
                child, child != nullptr ? child->getElement2DReserved() : nullptr, kNotPlanned});
        }
    }
    node.m_listCount = static_cast<uint32_t>(p_plan.m_listEntries.getSize()) - node.m_listBegin;
    node.m_drawBegin = static_cast<uint32_t>(p_plan.m_drawEntries.getSize());
    node.m_drawCount = static_cast<uint32_t>(drawCount);
    // The nodes grow below: the node is not reached through a reference.
    const uint32_t drawBegin = node.m_drawBegin;
    if (drawCount > 0) {
        p_plan.m_drawEntries.pushBack(drawEntries, static_cast<size_t>(drawCount));
    }
    // The elements from the root down to this one. A child found among them would contain itself,
    // and planning it would never end.
    m_planPath.pushBack(p_element);
    for (uint64_t index = 0; index < drawCount; ++index) {
        // Read again through the array on each turn: the recursion below appends to m_drawEntries
        // and m_nodes and may move their storage, so only indexes stay valid across it.
        IElement2D<T>* child = castToElement2D<T>(p_plan.m_drawEntries.getData()[drawBegin + index]);
        const uint32_t childNode = static_cast<uint32_t>(p_plan.m_nodes.getSize());
        p_plan.m_nodes.pushBack(plannedNodeOf<T>(child));
        p_plan.m_nodes.getData()[childNode].m_parentNode = p_node;
        // The element raises the plan's walk signal, unless it is another
        // object's inner part (its wrapper would miss the calls kept).
        IObject* entry = p_plan.m_drawEntries.getData()[drawBegin + index];
        IWalkChangeSignalSource* source = child != nullptr ? m_walkSourceCasts.cast(entry) : nullptr;
        if (source != nullptr && entry->getTopLevelInterface() == entry) {
            source->addWalkChangeSignal(p_plan.walkSignal());
            p_plan.m_nodes.getData()[childNode].m_walkSource = source;
            p_plan.m_nodes.getData()[childNode].m_links =
                reinterpret_cast<const char*>(&child->getHConstraintPrev());
        }
        if (child != nullptr) {
            // A shortcut's target is shown instead of its own children
            // while it can be followed.
            const bool_t kind = castByClassGUID<IInstanceElement2D, T>(child) != nullptr ||
                                castByClassGUID<IMultiAspectElement2D, T>(child) != nullptr ||
                                castByClassGUID<IContainerViewElement2D, T>(child) != nullptr ||
                                child->getClassGUID() == IItemElement2D<T>::getClassGUIDStatic() ||
                                (!child->getShortcutDepartureTargetParentKeyword().isEmpty() &&
                                 !child->getShortcutDepartureTargetName().isEmpty());
            bool_t onPath = 0;
            for (size_t step = 0; step < m_planPath.getSize(); ++step) {
                onPath = onPath || m_planPath.getData()[step] == child;
            }
            // A hidden element's children are not planned: their draw
            // order is left as the pass leaves it, not unfolded.
            IListOfObjects* childList = child->getNodes();
            // A hidden element with children becomes an unplanned leaf. While it stays hidden the
            // walk skips it and the plan lasts; once it is shown, updatePlannedShown marks the
            // plan stale, and a later build can take its children in.
            const bool_t hiddenParent = child->isHidden(0) && childList != nullptr && !childList->isEmpty();
            if (kind) {
                p_plan.m_nodes.getData()[childNode].m_leaf = CompositorPlanLeaf::KIND;
            } else if (onPath || hiddenParent) {
                p_plan.m_nodes.getData()[childNode].m_leaf = CompositorPlanLeaf::UNPLANNED;
            } else {
                planChildren<T>(p_plan, childNode, child);
            }
        }
        // Set once the whole subtree is in. For a root with children A and B, where A has a child
        // C, the nodes are root 0, A 1, C 2, B 3 and the ends 4, 3, 3, 4, so going from A to its
        // end lands on B.
        p_plan.m_nodes.getData()[childNode].m_end = static_cast<uint32_t>(p_plan.m_nodes.getSize());
    }
    m_planPath.resize(m_planPath.getSize() - 1);
    // Has to follow the loop, since it steps from child to child by their m_end.
    linkListEntryNodes<T>(p_plan, p_node);
}

template <typename T>
void CompositorEngine::linkListEntryNodes(CompositorLayoutPlan<T>& p_plan, uint32_t p_node)
{
    const CompositorPlanNode<T>& node = p_plan.m_nodes.getData()[p_node];
    CompositorPlanListEntry<T>* entries = p_plan.m_listEntries.getData() + node.m_listBegin;
    const CompositorPlanNode<T>* nodes = p_plan.m_nodes.getData();
    // Mostly the list and the draw order agree entry by entry; else the
    // children's nodes are looked up.
    bool_t aligned = 1;
    uint32_t childNode = p_node + 1;
    for (uint32_t index = 0; index < node.m_listCount; ++index) {
        // The count is tested first: once the draw order is used up, childNode is past this node's
        // children and may be past the last node.
        if (index < node.m_drawCount && nodes[childNode].m_element == entries[index].m_element) {
            entries[index].m_node = childNode;
            childNode = nodes[childNode].m_end;
        } else {
            // The entries linked so far need no undoing, as the slower way below writes each one
            // again.
            aligned = 0;
            break;
        }
    }
    if (aligned) {
        return;
    }
    m_planChildNodes.clear();
    childNode = p_node + 1;
    for (uint32_t index = 0; index < node.m_drawCount; ++index) {
        // Keyed by the start of the whole object; the look-up below also compares the interface
        // pointers before it accepts a node.
        if (nodes[childNode].m_element != nullptr) {
            // The first node of an element listed twice serves.
            m_planChildNodes.insert(dynamic_cast<const void*>(nodes[childNode].m_element), childNode);
        }
        childNode = nodes[childNode].m_end;
    }
    for (uint32_t index = 0; index < node.m_listCount; ++index) {
        entries[index].m_node = kNotPlanned;
        if (entries[index].m_element == nullptr) {
            continue;
        }
        HashMap<const void*, uint32_t>::iterator found =
            m_planChildNodes.find(dynamic_cast<const void*>(entries[index].m_element));
        if (found != m_planChildNodes.end() &&
            nodes[found->m_second].m_element == entries[index].m_element) {
            entries[index].m_node = found->m_second;
        }
    }
    m_planChildNodes.clear();
}

template <typename T>
void CompositorEngine::updatePlannedShown(ICanvasReserved<T>* p_canvasReserved, IElement2D<T>* p_element,
                                          uint32_t p_node, const Rect<T>& p_childRect, const RectSize<T>& p_deviceSize)
{
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    const CompositorPlanLeaf leaf = plan.m_nodes.getData()[p_node].m_leaf;
    // Both kinds of leaf have their children walked without the plan in this pass. Only an
    // unplanned one marks the plan stale; the rest of the pass still uses it, and endPlannedPass
    // then retires it.
    if (leaf != CompositorPlanLeaf::NONE) {
        if (leaf == CompositorPlanLeaf::UNPLANNED) {
            plan.m_stale = 1;
        }
        updateShownElements<T>(p_canvasReserved, p_element, p_childRect, p_deviceSize, 0, 0);
        return;
    }
    // Without a departure keyword the element follows no shortcut.
    CompositorPlanNode<T>& node = plan.m_nodes.getData()[p_node];
    // m_noShortcut is only as fresh as the node's last check, so it is read only after the answer
    // is found to be kept.
    if (!keepsAnswer<T>(plan, node, node.m_flagsPass) || !node.m_noShortcut) {
        IElement2D<T>* target = castToElement2D<T>(p_element->findByShortcut());
        // A nonzero result means the target has been dealt with in place of the element's own
        // children, which are then not walked.
        if (updateShortcutTarget<T>(p_canvasReserved, p_element, target, p_childRect, p_deviceSize, 0, 0)) {
            return;
        }
    } else {
        ++m_keptAnswers;
    }
    // The child list and the draw order found as planned still are while
    // the walk signals stay quiet (a rebuilt or handed-out draw order
    // raises them).
    CompositorPlanNode<T>& ordered = plan.m_nodes.getData()[p_node];
    // Both signals are needed: isUnchanged watches the planned child lists, the kept answer
    // watches the elements.
    if (plan.isUnchanged() && keepsAnswer<T>(plan, ordered, ordered.m_orderPass)) {
        ++m_keptAnswers;
        // Stamped with this pass because the next one accepts only answers from the pass right
        // before it. Found in pass 7 and kept in 8, the order must carry 8 to be kept again in 9.
        ordered.m_orderPass = plan.pass();
        if (ordered.m_order != nullptr) {
            updatePlannedChildren<T>(p_canvasReserved, p_node, p_element, p_element, ordered.m_order, p_childRect,
                                     1);
        }
        return;
    }
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    if (order == nullptr) {
        CompositorPlanNode<T>& unordered = plan.m_nodes.getData()[p_node];
        unordered.m_order = nullptr;
        // Having no draw order is kept as an answer only if the plan expected no entries and the
        // element raises walk signals; otherwise 0 makes the next pass ask again.
        unordered.m_orderPass = unordered.m_drawCount == 0 && unordered.m_walkSource != nullptr ? plan.pass() : 0;
        return;
    }
    updatePlannedChildren<T>(p_canvasReserved, p_node, p_element, p_element, order, p_childRect, 0);
}

// Whether an answer from p_askedPass may stand without asking the element. It needs an element
// that raises walk signals, a pass that still counts, and no walked state in outside hands, since
// a holder could write to that state later.
template <typename T>
bool_t CompositorEngine::askAnswer(CompositorLayoutPlan<T>& p_plan, CompositorPlanNode<T>& p_node,
                                   uint32_t p_askedPass)
{
    // holds fails for each node as soon as one walk signal is raised that the pass did not absorb
    // as its own write. The rest of the pass then asks again, and so does the next one, since this
    // pass was not quiet.
    if (!m_keepWalkAnswers || p_node.m_walkSource == nullptr || !p_plan.holds(p_askedPass)) {
        return 0;
    }
    // Handing state out raises the walk signals: once a quiet spell.
    if (p_node.m_checkedCount != p_plan.walkSignal()->m_changeCount) {
        HandedOutWalkState state;
        p_node.m_handedOut = p_node.m_walkSource->getHandedOutWalkState(&state, 1) != 0;
        // A shortcut needs both a parent keyword and a name, the same rule by which planChildren
        // picks out shortcut elements.
        p_node.m_noShortcut = p_node.m_element->getShortcutDepartureTargetParentKeyword().isEmpty() ||
                              p_node.m_element->getShortcutDepartureTargetName().isEmpty();
        // Read after the questions above, so a signal they raise themselves does not make the
        // check look outdated at once.
        p_node.m_checkedCount = p_plan.walkSignal()->m_changeCount;
    }
    return !p_node.m_handedOut;
}

// The answer is wanted twice in a pass, for linking the siblings and for walking the draw order.
// While the walk stays quiet, the second question, and those of the next pass, are answered from
// the node.
template <typename T>
bool_t CompositorEngine::askHidden(CompositorLayoutPlan<T>& p_plan, uint32_t p_node)
{
    CompositorPlanNode<T>& node = p_plan.m_nodes.getData()[p_node];
    if (keepsAnswer<T>(p_plan, node, node.m_hiddenPass)) {
        ++m_keptAnswers;
        node.m_hiddenPass = p_plan.pass();
        return node.m_hidden;
    }
    node.m_hidden = node.m_element->isHidden(0);
    node.m_hiddenPass = p_plan.pass();
    return node.m_hidden;
}

// Checks the order unless the caller already knows it holds, links the shown siblings in list
// order, then lays the children out in draw order. The entries come from p_element, while the
// children are laid out under p_parent.
template <typename T>
void CompositorEngine::updatePlannedChildren(ICanvasReserved<T>* p_canvasReserved, uint32_t p_node,
                                             IElement2D<T>* p_element, IElement2D<T>* p_parent,
                                             const IArrayOfObjects* p_order, const Rect<T>& p_childRect,
                                             bool_t p_orderKept)
{
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    CompositorPlanNode<T>& node = plan.m_nodes.getData()[p_node];
    if (!p_orderKept) {
        // On a mismatch the whole order is walked without the plan, with the siblings linked
        // first, as they are on the planned way.
        if (!plan.matches(node, p_element->getNodes(), p_order)) {
            plan.m_stale = 1;
            linkSiblings<T>(p_element);
            updateDrawOrder<T>(p_canvasReserved, p_parent, p_order, p_childRect, 0, 0);
            return;
        }
        node.m_order = p_order;
        node.m_orderPass = node.m_walkSource != nullptr ? plan.pass() : 0;
    }
    // Each shown child gets the previous shown one in the list as its
    // previous sibling, before any of them is laid out; a planned child's
    // hidden answer is the one its node keeps.
    const CompositorPlanListEntry<T>* listEntries = plan.m_listEntries.getData() + node.m_listBegin;
    // For a list A, B, C with B hidden, A gets null and C gets A. B is passed over and keeps the
    // previous sibling it had.
    IElement2D<T>* previous = nullptr;
    uint32_t previousNode = kNotPlanned;
    for (uint32_t index = 0; index < node.m_listCount; ++index) {
        IElement2D<T>* child = listEntries[index].m_element;
        const uint32_t listedNode = listEntries[index].m_node;
        if (child != nullptr &&
            !(listedNode != kNotPlanned ? isPlannedHidden<T>(plan, listedNode) : child->isHidden(0))) {
            // An entry without a node has a number beyond the states, so lentState gives null and
            // the link goes through the element's private part. The state is asked for on each
            // turn because an element may take it back at any time.
            if (Element2DRunTimeState<T>* state = plan.lentState(listedNode)) {
                state->m_previousElement = previous;
                plan.m_nodes.getData()[listedNode].m_previousNode = previousNode;
            } else {
                listEntries[index].m_reserved2D->setPreviousElement(previous);
            }
            previous = child;
            previousNode = listedNode;
        }
    }
    // The pointer is held across the layouts below, which relies on the node array not being
    // rebuilt during the pass; m_planWalking makes a nested beginPlannedPass return before it
    // could build.
    const CompositorPlanNode<T>* nodes = plan.m_nodes.getData();
    const uint32_t drawCount = node.m_drawCount;
    uint32_t childNode = p_node + 1;
    for (uint32_t index = 0; index < drawCount; ++index) {
        // Asked before each child, since laying out the one before may have changed a list, and a
        // changed list no longer vouches for the elements in the nodes. If that shows at index 2
        // of 5, entries 2 to 4 are read from p_order instead.
        if (!plan.isUnchanged()) {
            // A planned list changed during the pass: the rest of the order
            // is walked as without a plan.
            plan.m_stale = 1;
            for (uint32_t rest = index; rest < drawCount; ++rest) {
                IElement2D<T>* child = castToElement2D<T>(p_order->get(rest));
                if (child != nullptr && !child->isHidden(0)) {
                    updateElementTransform<T>(p_canvasReserved, child, p_parent, p_childRect, 0, 0);
                }
            }
            return;
        }
        // Ahead in node order, not in sibling order: the node asked for may be a grandchild, which
        // the walk reaches sooner than the next sibling.
        prefetchPlannedNode<T>(plan, childNode + kPrefetchNodesAhead, m_keepWalkAnswers);
        IElement2D<T>* child = nodes[childNode].m_element;
        if (child != nullptr && !isPlannedHidden<T>(plan, childNode)) {
            updateElementTransform<T>(p_canvasReserved, child, p_parent, p_childRect, 0, 0, childNode);
        }
        // Steps over the child's whole subtree, whether it was laid out or skipped as hidden.
        childNode = nodes[childNode].m_end;
    }
}

// These member templates are defined in a source file, so one that another source file calls has
// to be listed here to be linked, for both coordinate types.
#define VEK_INSTANTIATE_PLANNED_LAYOUT(T)                                                                            \
    template bool_t CompositorEngine::beginPlannedPass<T>(IElement2D<T>*);                                           \
    template void CompositorEngine::endPlannedPass<T>();                                                             \
    template void CompositorEngine::linkListEntryNodes<T>(CompositorLayoutPlan<T>&, uint32_t);                       \
    template void CompositorEngine::updatePlannedShown<T>(ICanvasReserved<T>*, IElement2D<T>*, uint32_t,             \
                                                          const Rect<T>&, const RectSize<T>&);                      \
    template void CompositorEngine::updatePlannedChildren<T>(ICanvasReserved<T>*, uint32_t, IElement2D<T>*,          \
                                                             IElement2D<T>*, const IArrayOfObjects*, const Rect<T>&,  \
                                                             bool_t);                                                 \
    template bool_t CompositorEngine::askAnswer<T>(CompositorLayoutPlan<T>&, CompositorPlanNode<T>&, uint32_t);     \
    template bool_t CompositorEngine::askHidden<T>(CompositorLayoutPlan<T>&, uint32_t);
VEK_INSTANTIATE_PLANNED_LAYOUT(float)
VEK_INSTANTIATE_PLANNED_LAYOUT(double)
#undef VEK_INSTANTIATE_PLANNED_LAYOUT

}  // namespace vek
