/*
 * Counts the elements that unfoldings copy and refuses those that would pass a limit. The pass
 * budget is per-thread state, reset when an outermost scope opens; a tree budget is a counted
 * object that the charges of molded copies refer to. Taking from either is all or nothing, and
 * after one refusal a tree budget stays spent even if elements come back. A charge pairs a tree
 * budget reference with the elements taken and gives up both together.
 */
#include "vek_project/instances/vek_unfold_budget.h"

#include "vek_common/base/vek_log.h"
#include "vek_project/elements/vek_element_search_budget.h"

namespace {

struct UnfoldState {
    uint32_t m_scopes;
    uint32_t m_limit;
    uint32_t m_left;
    bool_t m_spent;
};

UnfoldState& getState()
{
    static thread_local UnfoldState s_state{};
    return s_state;
}

uint32_t& getTreeLimit()
{
    static thread_local uint32_t s_limit = vek::VEK_MAX_UNFOLDED_ELEMENTS_PER_TREE;
    return s_limit;
}

}  // namespace

namespace vek {

UnfoldBudget::UnfoldBudget(uint32_t p_elements) : m_outermost(0)
{
    UnfoldState& state = getState();
    // Only the outermost scope resets the state: with a budget of 100 open, a nested scope asking
    // for 5 still shares the 100.
    if (state.m_scopes == 0) {
        state = UnfoldState{0, p_elements, p_elements, 0};
        m_outermost = 1;
    }
    ++state.m_scopes;
}

UnfoldBudget::~UnfoldBudget()
{
    --getState().m_scopes;
}

bool_t UnfoldBudget::isPassOpen()
{
    return getState().m_scopes > 0 ? 1 : 0;
}

uint32_t UnfoldBudget::getLeft() const
{
    const UnfoldState& state = getState();
    return state.m_spent ? 0 : state.m_left;
}

bool_t UnfoldBudget::takeElementsOf(IObject* p_content)
{
    UnfoldState& state = getState();
    if (state.m_spent) {
        return 0;
    }
    const uint64_t count = p_content != nullptr ? vek_countTreeNodes(p_content, state.m_left) : 0;
    if (count > state.m_left) {
        VEK_LOG_WARN("Unfolding stops here: one pass unfolds at most %u elements of templates' content",
                     state.m_limit);
        state.m_spent = 1;
        return 0;
    }
    state.m_left -= static_cast<uint32_t>(count);
    return 1;
}

UnfoldTreeLimit::UnfoldTreeLimit(uint32_t p_elements) : m_outer(getTreeLimit())
{
    getTreeLimit() = p_elements;
}

UnfoldTreeLimit::~UnfoldTreeLimit()
{
    getTreeLimit() = m_outer;
}

UnfoldTreeBudget::UnfoldTreeBudget(uint32_t p_elements)
    : m_references(1), m_limit(p_elements), m_left(p_elements), m_spent(0)
{
}

UnfoldTreeBudget* UnfoldTreeBudget::open()
{
    return new UnfoldTreeBudget(getTreeLimit());
}

void UnfoldTreeBudget::release()
{
    if (--m_references == 0) {
        delete this;
    }
}

bool_t UnfoldTreeBudget::takeElementsOf(IObject* p_content, uint32_t p_credit, uint32_t& p_taken)
{
    p_taken = 0;
    if (m_spent) {
        return 0;
    }
    // With a limit of 100, 10 left and a credit of 30, the room is 40: a copy of 35 leaves 5,
    // while one of 41 is refused and the 10 stay. The sum is 64-bit because two large 32-bit
    // values could overflow.
    const uint64_t room = static_cast<uint64_t>(m_left) + p_credit;
    const uint64_t count = p_content != nullptr ? vek_countTreeNodes(p_content, room) : 0;
    if (count > room) {
        VEK_LOG_WARN("Unfolding stops here: one unfolding with those below it unfolds at most %u elements of "
                     "templates' content",
                     m_limit);
        m_spent = 1;
        return 0;
    }
    const uint64_t left = room - count;
    m_left = left > m_limit ? m_limit : static_cast<uint32_t>(left);
    p_taken = static_cast<uint32_t>(count);
    return 1;
}

void UnfoldTreeBudget::giveBack(uint32_t p_elements)
{
    // Comparing with the free space avoids an overflow in the sum: with a limit of 100, 90 left
    // and 20 given back, the result is 100.
    m_left = p_elements > m_limit - m_left ? m_limit : m_left + p_elements;
}

UnfoldTreeBudget* UnfoldCharge::getOrOpenBudget()
{
    if (m_budget == nullptr) {
        m_budget = UnfoldTreeBudget::open();
    }
    return m_budget;
}

void UnfoldCharge::hold(UnfoldTreeBudget* p_budget, uint32_t p_elements)
{
    giveBack();
    m_budget = p_budget;
    m_elements = p_budget != nullptr ? p_elements : 0;
}

void UnfoldCharge::takeOver(UnfoldCharge& p_other)
{
    // Without this test, a takeover from itself would give the elements back and end without a
    // budget.
    if (&p_other == this) {
        return;
    }
    hold(p_other.m_budget, p_other.m_elements);
    p_other.m_budget = nullptr;
    p_other.m_elements = 0;
}

void UnfoldCharge::giveBack()
{
    if (m_budget == nullptr) {
        return;
    }
    UnfoldTreeBudget* budget = m_budget;
    // The budget pointer is cleared along with the elements, so a second call, such as the
    // destructor's, gives nothing back twice.
    m_budget = nullptr;
    budget->giveBack(m_elements);
    m_elements = 0;
    budget->release();
}

}  // namespace vek
