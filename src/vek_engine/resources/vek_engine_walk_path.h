// The elements on the current walk's path: a shortcut or a template that
// leads back to an element already being walked is not followed, so that
// cycles in files end instead of exhausting the stack.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_WALK_PATH_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_WALK_PATH_H

#include "vek_common/containers/vek_array.h"

namespace vek {

// Whether p_element is on p_path.
inline bool_t vek_isOnEngineWalkPath(Array<const void*>& p_path, const void* p_element)
{
    const void* const* data = p_path.getData();
    for (size_t index = p_path.getSize(); index > 0; --index) {
        if (data[index - 1] == p_element) {
            return 1;
        }
    }
    return 0;
}

// Enters p_element on p_path for its lifetime, unless it is on it already
// (then isEntered is false and the path is unchanged).
class EngineWalkStep {
public:
    [[gnu::always_inline]] EngineWalkStep(Array<const void*>& p_path, const void* p_element)
        : m_path(p_path), m_entered(!vek_isOnEngineWalkPath(p_path, p_element))
    {
        if (m_entered) {
            p_path.pushBack(p_element);
        }
    }
    [[gnu::always_inline]] ~EngineWalkStep()
    {
        // The buffer is kept for the next step (the path grows only).
        if (m_entered) {
            m_path.setSizeWithinCapacity(m_path.getSize() - 1);
        }
    }
    EngineWalkStep(const EngineWalkStep&) = delete;
    EngineWalkStep& operator=(const EngineWalkStep&) = delete;

    bool_t isEntered() const { return m_entered; }

private:
    Array<const void*>& m_path;
    bool_t m_entered;
};

}  // namespace vek

#endif
