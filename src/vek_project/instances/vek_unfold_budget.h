// What one pass of the scene update engines may unfold on this thread: the
// elements that molded instances copy out of their templates' content. The
// outermost UnfoldBudget on the thread opens a fresh budget; the ones made
// while it is held share it. An engine holds one for each pass; a call of
// setUnfoldedAspect outside any pass has a budget of its own.
//
// Once an unfolding would pass the budget, the budget is spent: that
// unfolding and every later one under it are refused (each instance keeps
// what it shows), with one warning.
#ifndef VEK_PROJECT_INSTANCES_VEK_UNFOLD_BUDGET_H
#define VEK_PROJECT_INSTANCES_VEK_UNFOLD_BUDGET_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class IObject;

// The elements a pass may unfold unless it asks for another budget.
inline constexpr uint32_t VEK_MAX_UNFOLDED_ELEMENTS_PER_PASS = 16384;

// A scope of the budget, held for a pass or for one unfolding.
class UnfoldBudget {
public:
    // p_elements: the budget when this scope opens it; a nested scope
    // shares the open one.
    explicit UnfoldBudget(uint32_t p_elements = VEK_MAX_UNFOLDED_ELEMENTS_PER_PASS);
    ~UnfoldBudget();
    UnfoldBudget(const UnfoldBudget&) = delete;
    UnfoldBudget& operator=(const UnfoldBudget&) = delete;

    bool_t isOutermost() const { return m_outermost; }
    // The elements still to be unfolded.
    uint32_t getLeft() const;

    // Takes p_content and the elements below it (its children, theirs, ...)
    // from the budget; false (nothing taken, the budget spent, logged the
    // first time) when they are more than is left.
    bool_t takeElementsOf(IObject* p_content);

private:
    bool_t m_outermost;
};

}  // namespace vek

#endif
