/*
 * Limits the work of one nested search and counts tree nodes for that limit. A per-thread state
 * holds the number of open scopes, the elements left and whether the budget is spent. The
 * outermost scope resets it, inner scopes only raise the depth, and takeAspect charges the size of
 * a subtree against it. takeAspect needs an open scope, since otherwise it works with whatever the
 * last search left behind.
 */
#include "vek_project/elements/vek_element_search_budget.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

namespace {

struct SearchState {
    uint32_t m_scopes;
    uint32_t m_left;
    bool_t m_spent;
};

SearchState& getSearchState()
{
    static thread_local SearchState s_state{};
    return s_state;
}

}  // namespace

ElementSearchScope::ElementSearchScope()
{
    SearchState& state = getSearchState();
    if (state.m_scopes == 0) {
        state = SearchState{0, VEK_MAX_SEARCHED_ASPECT_ELEMENTS, 0};
    }
    ++state.m_scopes;
}

ElementSearchScope::~ElementSearchScope()
{
    --getSearchState().m_scopes;
}

bool_t ElementSearchScope::takeAspect(IObject* p_aspect)
{
    SearchState& state = getSearchState();
    // Once spent, even a smaller aspect that would still fit is refused, until the next outermost
    // scope.
    if (state.m_spent) {
        return 0;
    }
    const uint64_t count = vek_countTreeNodes(p_aspect, state.m_left);
    if (count > state.m_left) {
        VEK_LOG_WARN("Search stops here: one search looks at most at %u elements of instances' unfolded aspects",
                     VEK_MAX_SEARCHED_ASPECT_ELEMENTS);
        state.m_spent = 1;
        return 0;
    }
    state.m_left -= static_cast<uint32_t>(count);
    return 1;
}

uint64_t vek_countTreeNodes(IObject* p_root, uint64_t p_most)
{
    if (p_root == nullptr) {
        return 0;
    }
    Array<IObject*> pending;
    pending.pushBack(p_root);
    uint64_t count = 0;
    // Counting stops one past the limit: with p_most 3 and ten nodes the result is 4, enough to
    // show that the tree is too large.
    while (!pending.isEmpty() && count <= p_most) {
        IObject* node = pending.popBack();
        ++count;
        ITreeNodeListOfObjects* tree = dynamic_cast<ITreeNodeListOfObjects*>(node);
        IListOfObjects* children = tree != nullptr ? tree->getNodes() : nullptr;
        if (children == nullptr) {
            continue;
        }
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            if (*it != nullptr) {
                pending.pushBack(*it);
            }
        }
    }
    return count;
}

}  // namespace vek
