// An object that raises registered walk signals when state a transform
// walk reads from it may have changed: its transform and flags, its
// children and their draw order, its shortcut, its animation and, for an
// instance, the template content it shows. Its setters and the mutable
// getters that hand out that state raise them; the run-time state the walks
// write raises them only when a value changes.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_WALK_CHANGE_SIGNAL_SOURCE_H
#define VEK_COMMON_COLLECTIONS_VEK_I_WALK_CHANGE_SIGNAL_SOURCE_H

#include <cstddef>

namespace vek {

class ObjectChangeSignal;

// A piece of the object's state a walk reads or writes that the object has
// handed out for writing: its bytes may change later without a signal.
struct HandedOutWalkState {
    const void* m_data = nullptr;
    size_t m_size = 0;
    // The piece is the object's flags (what decides whether it is hidden).
    bool m_flags = false;
};

class IWalkChangeSignalSource {
public:
    // As IChangeSignalSource's add and remove, for the walk signals.
    virtual void addWalkChangeSignal(ObjectChangeSignal* p_signal) = 0;
    virtual void removeWalkChangeSignal(ObjectChangeSignal* p_signal) = 0;
    // The handed-out pieces, at most p_capacity of them, in p_states; the
    // number written.
    virtual size_t getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity) = 0;

protected:
    ~IWalkChangeSignalSource() {}
};

}  // namespace vek

#endif
