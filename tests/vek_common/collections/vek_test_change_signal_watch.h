// A change signal registered with one object for a test: how often the
// object raised it since the last look. ChangeSignalWatch watches the
// signals of IChangeSignalSource, WalkChangeSignalWatch the walk signals.
#ifndef VEK_TEST_CHANGE_SIGNAL_WATCH_H
#define VEK_TEST_CHANGE_SIGNAL_WATCH_H

#include <gtest/gtest.h>

#include <cstdint>

#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/object/vek_i_object.h"

namespace vek_test {

// Add and Remove are member pointers fixed at compile time, so one body serves interfaces whose
// registration methods have different names.
template <class Source, void (Source::*Add)(vek::ObjectChangeSignal*), void (Source::*Remove)(vek::ObjectChangeSignal*)>
class BasicChangeSignalWatch {
public:
    explicit BasicChangeSignalWatch(vek::IObject* p_object)
        : m_source(dynamic_cast<Source*>(p_object)), m_signal(new vek::ObjectChangeSignal())
    {
        // This check does not stop the test, so an object without the interface leaves a null
        // source that the later steps have to skip.
        EXPECT_NE(nullptr, m_source);
        if (m_source != nullptr) {
            (m_source->*Add)(m_signal);
        }
        // Read after registering, so a raise made during registration is not counted.
        m_seen = m_signal->m_changeCount;
    }
    ~BasicChangeSignalWatch()
    {
        // The source must drop the signal before the watch gives up its own reference.
        withdraw();
        m_signal->release();
    }
    // A copy would withdraw and release the same signal a second time.
    BasicChangeSignalWatch(const BasicChangeSignalWatch&) = delete;
    BasicChangeSignalWatch& operator=(const BasicChangeSignalWatch&) = delete;

    // The raises since the last call.
    uint64_t raises()
    {
        // With 1 seen and three raises since, the counter is at 4 and the result is 3; asking
        // again gives 0.
        const uint64_t count = m_signal->m_changeCount - m_seen;
        m_seen = m_signal->m_changeCount;
        return count;
    }

    // Call this before the watched object is destroyed if the watch outlives it. Clearing the
    // source makes further calls, and the one in the destructor, do nothing.
    void withdraw()
    {
        if (m_source != nullptr) {
            (m_source->*Remove)(m_signal);
            m_source = nullptr;
        }
    }

private:
    // Not owned; null when the object lacks the interface or after withdraw.
    Source* m_source;
    vek::ObjectChangeSignal* m_signal;
    uint64_t m_seen;
};

using ChangeSignalWatch = BasicChangeSignalWatch<vek::IChangeSignalSource, &vek::IChangeSignalSource::addChangeSignal,
                                                 &vek::IChangeSignalSource::removeChangeSignal>;
using WalkChangeSignalWatch =
    BasicChangeSignalWatch<vek::IWalkChangeSignalSource, &vek::IWalkChangeSignalSource::addWalkChangeSignal,
                           &vek::IWalkChangeSignalSource::removeWalkChangeSignal>;

}  // namespace vek_test

#endif
