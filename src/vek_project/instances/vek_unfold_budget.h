// What molded instances may copy out of their templates' content.
//
// A pass of the scene update engines on this thread: the outermost
// UnfoldBudget on the thread opens a fresh budget; the ones made while it is
// held share it.
//
// An unfolding outside any pass opens a tree budget when it is a top-level
// one (the instance lies in no molded copy); an unfolding inside a molded
// copy draws from the tree budget of the instance whose copy holds it. So
// one budget covers a top-level unfolding and every unfolding below it,
// however deep, whoever walks the tree. Each copy's instance holds the tree
// budget it took from and gives its elements back when the copy goes, so
// that unfolding again what changed does not use the budget up.
//
// Once an unfolding would pass a budget, that budget is spent: that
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
// The elements a top-level unfolding outside a pass and the unfoldings
// below it may unfold together.
inline constexpr uint32_t VEK_MAX_UNFOLDED_ELEMENTS_PER_TREE = VEK_MAX_UNFOLDED_ELEMENTS_PER_PASS;

// A scope of the pass budget.
class UnfoldBudget {
public:
    // p_elements: the budget when this scope opens it; a nested scope
    // shares the open one.
    explicit UnfoldBudget(uint32_t p_elements = VEK_MAX_UNFOLDED_ELEMENTS_PER_PASS);
    ~UnfoldBudget();
    UnfoldBudget(const UnfoldBudget&) = delete;
    UnfoldBudget& operator=(const UnfoldBudget&) = delete;

    // Whether a pass holds a scope on this thread.
    static bool_t isPassOpen();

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

// While held, the tree budgets opened on this thread hold p_elements
// instead of VEK_MAX_UNFOLDED_ELEMENTS_PER_TREE (the innermost scope
// counts).
class UnfoldTreeLimit {
public:
    explicit UnfoldTreeLimit(uint32_t p_elements);
    ~UnfoldTreeLimit();
    UnfoldTreeLimit(const UnfoldTreeLimit&) = delete;
    UnfoldTreeLimit& operator=(const UnfoldTreeLimit&) = delete;

private:
    uint32_t m_outer;
};

// The budget of one top-level unfolding outside a pass and of the
// unfoldings below it; counted, one thread at a time, as the instances
// that hold it are.
class UnfoldTreeBudget {
public:
    // A new budget of the thread's tree limit, with one reference for the
    // caller.
    static UnfoldTreeBudget* open();
    UnfoldTreeBudget(const UnfoldTreeBudget&) = delete;
    UnfoldTreeBudget& operator=(const UnfoldTreeBudget&) = delete;

    void addRef() { ++m_references; }
    void release();

    uint32_t getLeft() const { return m_spent ? 0 : m_left; }
    // Takes p_content and the elements below it, given back p_credit
    // elements first (those of the copy the new one replaces); p_taken
    // receives the count. False (nothing taken or given back, the budget
    // spent, logged the first time) when they are more than that leaves.
    bool_t takeElementsOf(IObject* p_content, uint32_t p_credit, uint32_t& p_taken);
    void giveBack(uint32_t p_elements);

private:
    explicit UnfoldTreeBudget(uint32_t p_elements);
    ~UnfoldTreeBudget() = default;

    uint32_t m_references;
    uint32_t m_limit;
    uint32_t m_left;
    bool_t m_spent;
};

// What one instance's molded copy took from a tree budget: the budget (one
// reference) and the elements. A copy unfolded in a pass holds none.
class UnfoldCharge {
public:
    UnfoldCharge() : m_budget(nullptr), m_elements(0) {}
    ~UnfoldCharge() { giveBack(); }
    UnfoldCharge(const UnfoldCharge&) = delete;
    UnfoldCharge& operator=(const UnfoldCharge&) = delete;

    UnfoldTreeBudget* getBudget() const { return m_budget; }
    uint32_t getElements() const { return m_elements; }
    // The budget, opened with nothing taken when there is none: the
    // unfoldings below a copy made in a pass share one too.
    UnfoldTreeBudget* getOrOpenBudget();
    // Holds p_budget, whose reference it takes over, charged p_elements.
    void hold(UnfoldTreeBudget* p_budget, uint32_t p_elements);
    // p_other's budget and elements; p_other holds none afterwards.
    void takeOver(UnfoldCharge& p_other);
    // The elements are accounted for elsewhere (credited to a new copy).
    void forgetElements() { m_elements = 0; }
    // Gives the elements back and lets the budget go.
    void giveBack();

private:
    UnfoldTreeBudget* m_budget;
    uint32_t m_elements;
};

}  // namespace vek

#endif
