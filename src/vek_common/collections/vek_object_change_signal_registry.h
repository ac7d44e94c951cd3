// The change signals registered with one object container.
#ifndef VEK_COMMON_COLLECTIONS_VEK_OBJECT_CHANGE_SIGNAL_REGISTRY_H
#define VEK_COMMON_COLLECTIONS_VEK_OBJECT_CHANGE_SIGNAL_REGISTRY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

extern template class Array<ObjectChangeSignal*>;

// Signals in registration order, each at most once and never null; the
// registry holds one reference on each and gives them up when it goes. The
// array is owned and fitted to the power of two above the count (2 for one
// signal, 4 for two or three, 8 for four to seven). Used by one thread at a
// time, like its container.
class ObjectChangeSignalRegistry {
public:
    ObjectChangeSignalRegistry() {}
    ~ObjectChangeSignalRegistry();

    ObjectChangeSignalRegistry(const ObjectChangeSignalRegistry&) = delete;
    ObjectChangeSignalRegistry& operator=(const ObjectChangeSignalRegistry&) = delete;

    // Registers the signal with a reference of the registry; a null or an
    // already registered signal changes nothing.
    void add(ObjectChangeSignal* p_signal);

    // Withdraws the signal, keeping the others' order, then gives up the
    // registry's reference (which destroys a signal its observer has given
    // up already). A signal that is not registered changes nothing.
    void remove(ObjectChangeSignal* p_signal);

    // Raises every signal, first registered first.
    void raise()
    {
        ObjectChangeSignal** signals = m_signals.getData();
        const size_t count = m_signals.getSize();
        for (size_t index = 0; index < count; ++index) {
            signals[index]->raise();
        }
    }

    const Array<ObjectChangeSignal*>& getSignals() const { return m_signals; }

private:
    Array<ObjectChangeSignal*> m_signals;
};

// A registry made on the first registration, for objects that many are and
// few observers watch: one pointer until then.
class LazyObjectChangeSignalRegistry {
public:
    LazyObjectChangeSignalRegistry() : m_registry(nullptr) {}
    ~LazyObjectChangeSignalRegistry() { delete m_registry; }

    LazyObjectChangeSignalRegistry(const LazyObjectChangeSignalRegistry&) = delete;
    LazyObjectChangeSignalRegistry& operator=(const LazyObjectChangeSignalRegistry&) = delete;

    void add(ObjectChangeSignal* p_signal)
    {
        if (p_signal == nullptr) {
            return;
        }
        if (m_registry == nullptr) {
            m_registry = new ObjectChangeSignalRegistry();
        }
        m_registry->add(p_signal);
    }
    void remove(ObjectChangeSignal* p_signal)
    {
        if (m_registry != nullptr) {
            m_registry->remove(p_signal);
        }
    }
    void raise()
    {
        if (m_registry != nullptr) {
            m_registry->raise();
        }
    }

private:
    ObjectChangeSignalRegistry* m_registry;
};

}  // namespace vek

#endif
