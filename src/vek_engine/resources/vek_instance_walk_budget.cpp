/*
 * Keeps a per-thread element limit that nested scopes replace and put back, and gives each pass a
 * budget copied from it at opening.
 */
#include "vek_engine/resources/vek_instance_walk_budget.h"

#include "vek_common/base/vek_log.h"

namespace vek {

namespace {

uint32_t& getWalkLimit()
{
    static thread_local uint32_t s_limit = VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS;
    return s_limit;
}

}  // namespace

InstanceWalkLimit::InstanceWalkLimit(uint32_t p_elements) : m_outer(getWalkLimit())
{
    getWalkLimit() = p_elements;
}

InstanceWalkLimit::~InstanceWalkLimit()
{
    getWalkLimit() = m_outer;
}

void InstanceWalkBudget::open()
{
    // Copied once, so a scope entered later affects only budgets opened after it.
    m_limit = getWalkLimit();
    m_left = m_limit;
    m_spent = 0;
}

bool_t InstanceWalkBudget::enterTemplate()
{
    if (m_left > 0) {
        return 1;
    }
    // Keeps the warning to one per open, however many templates are refused.
    if (!m_spent) {
        m_spent = 1;
        VEK_LOG_WARN("Instance walks stop here: one pass walks at most %u elements of templates' content through "
                     "instances",
                     m_limit);
    }
    return 0;
}

}  // namespace vek
