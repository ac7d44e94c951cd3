// An object that raises registered change signals when state an observer
// reads from it may have changed: its setters, and its mutable getters that
// hand out a reference to that state.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_CHANGE_SIGNAL_SOURCE_H
#define VEK_COMMON_COLLECTIONS_VEK_I_CHANGE_SIGNAL_SOURCE_H

namespace vek {

class ObjectChangeSignal;

class IChangeSignalSource {
public:
    // Registers a signal with one reference of the object (a null or already
    // registered signal is ignored), or withdraws it and gives that reference
    // up (an unknown signal is ignored).
    virtual void addChangeSignal(ObjectChangeSignal* p_signal) = 0;
    virtual void removeChangeSignal(ObjectChangeSignal* p_signal) = 0;

protected:
    ~IChangeSignalSource() {}
};

}  // namespace vek

#endif
