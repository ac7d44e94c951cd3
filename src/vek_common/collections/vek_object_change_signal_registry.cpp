/*
 * Registered signals are kept in one array, found again by a linear scan for the same pointer; add
 * takes one reference per stored signal, and either remove or the destructor gives it back.
 */
#include "vek_common/collections/vek_object_change_signal_registry.h"

namespace vek {

template class Array<ObjectChangeSignal*>;

ObjectChangeSignalRegistry::~ObjectChangeSignalRegistry()
{
    ObjectChangeSignal** signals = m_signals.getData();
    const size_t count = m_signals.getSize();
    for (size_t index = 0; index < count; ++index) {
        signals[index]->release();
    }
}

void ObjectChangeSignalRegistry::add(ObjectChangeSignal* p_signal)
{
    if (p_signal == nullptr) {
        return;
    }
    ObjectChangeSignal** signals = m_signals.getData();
    const size_t count = m_signals.getSize();
    for (size_t index = 0; index < count; ++index) {
        if (signals[index] == p_signal) {
            return;
        }
    }
    // Reached only when the scan found no equal pointer, so a second add of a signal takes no
    // second reference.
    m_signals.pushBack(p_signal);
    // The reference is taken only once the signal stands in the array.
    if (m_signals.getSize() == count + 1) {
        p_signal->addRef();
    }
}

void ObjectChangeSignalRegistry::remove(ObjectChangeSignal* p_signal)
{
    ObjectChangeSignal** signals = m_signals.getData();
    const size_t count = m_signals.getSize();
    for (size_t index = 0; index < count; ++index) {
        if (signals[index] == p_signal) {
            // The entry leaves the array before the release, which may destroy the signal; when
            // erase reports failure, the reference stays with the entry.
            if (m_signals.erase(index, 1, 0)) {
                p_signal->release();
            }
            return;
        }
    }
}

}  // namespace vek
