// A change counter that an observer registers with an object container and
// polls: the container raises it on each change of its content and the
// observer compares it with the value it saw last. No callback runs.
#ifndef VEK_COMMON_COLLECTIONS_VEK_OBJECT_CHANGE_SIGNAL_H
#define VEK_COMMON_COLLECTIONS_VEK_OBJECT_CHANGE_SIGNAL_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"

namespace vek {

// Reference-counted: the observer that makes one holds it with count 0, and
// every container it is registered with holds one more reference. A new
// signal holds 1, and a raised counter never returns to 0 (the largest value
// is followed by 1). The counter is changed without atomics: containers and
// observers read and raise it on the container's thread.
class ObjectChangeSignal final : public RefCountedData {
public:
    ObjectChangeSignal() : m_changeCount(1) {}
    ~ObjectChangeSignal() override {}

    // A new signal (count 0) with the same counter.
    ObjectChangeSignal* clone() const override
    {
        ObjectChangeSignal* signal = new ObjectChangeSignal();
        signal->m_changeCount = m_changeCount;
        return signal;
    }

    void raise() { m_changeCount = m_changeCount == UINT64_MAX ? 1 : m_changeCount + 1; }

    uint64_t m_changeCount;
};

}  // namespace vek

#endif
