// What one transform pass of a geometry engine (2D or 3D) walks of
// templates' content through instances that share it.
//
// A shared template's content is walked once for every instance that shows
// it, so templates that show instances of one another multiply the walk: L
// templates each showing K instances of the next make K^L visits. A pass
// walks at most a budget of such elements; once it is used up, the pass
// walks no further instance's template (the instances themselves and
// everything outside templates are still walked), with one warning.
#ifndef VEK_ENGINE_RESOURCES_VEK_INSTANCE_WALK_BUDGET_H
#define VEK_ENGINE_RESOURCES_VEK_INSTANCE_WALK_BUDGET_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

// The template elements a pass walks through instances unless a limit
// scope says otherwise: far above a game level (a few thousand).
inline constexpr uint32_t VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS = 65536;

// While held, the passes opened on this thread walk p_elements instead of
// VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS (the innermost scope counts).
class InstanceWalkLimit {
public:
    explicit InstanceWalkLimit(uint32_t p_elements);
    ~InstanceWalkLimit();
    InstanceWalkLimit(const InstanceWalkLimit&) = delete;
    InstanceWalkLimit& operator=(const InstanceWalkLimit&) = delete;

private:
    uint32_t m_outer;
};

// The budget of one pass.
class InstanceWalkBudget {
public:
    InstanceWalkBudget() : m_limit(0), m_left(0), m_spent(0) {}

    // A fresh budget of the thread's limit.
    void open();
    // Whether an instance's template may be walked; false once the budget
    // is used up (logged the first time in the pass).
    bool_t enterTemplate();
    // One template element walked.
    void takeElement()
    {
        if (m_left > 0) {
            --m_left;
        }
    }
    // p_count template elements walked at once (as many takeElement calls).
    void takeElements(uint32_t p_count) { m_left = m_left > p_count ? m_left - p_count : 0; }
    uint32_t getLeft() const { return m_left; }

private:
    uint32_t m_limit;
    uint32_t m_left;
    bool_t m_spent;
};

}  // namespace vek

#endif
