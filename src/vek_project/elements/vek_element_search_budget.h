// What one search of an element tree (findElementsByNameAndIndexRange)
// looks at in instances' unfolded aspects.
//
// Content that many instances share is searched once for each instance
// that shows it, so templates that show instances of one another multiply
// the search: L templates each showing K instances of the next make K^L.
// The outermost search on a thread opens a budget of elements and the
// searches below it share it; every unfolded aspect entered takes its
// elements from it. Past the budget the search enters no further unfolded
// aspect (what it found stays in the list), with one warning.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_SEARCH_BUDGET_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_SEARCH_BUDGET_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class IObject;

// The elements of unfolded aspects one search looks at: far above what a
// scene's instances show.
inline constexpr uint32_t VEK_MAX_SEARCHED_ASPECT_ELEMENTS = 65536;

// A scope of the search budget: the outermost on the thread opens it.
class ElementSearchScope {
public:
    ElementSearchScope();
    ~ElementSearchScope();
    ElementSearchScope(const ElementSearchScope&) = delete;
    ElementSearchScope& operator=(const ElementSearchScope&) = delete;

    // Takes p_aspect and the elements below it from the open budget; false
    // (nothing taken, the budget spent, logged the first time) when they
    // are more than is left.
    bool_t takeAspect(IObject* p_aspect);
};

// p_root and the nodes below it (children, theirs, ...), counted up to
// p_most + 1.
uint64_t vek_countTreeNodes(IObject* p_root, uint64_t p_most);

}  // namespace vek

#endif
