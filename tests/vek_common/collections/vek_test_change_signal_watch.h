// A change signal registered with one object for a test: how often the
// object raised it since the last look.
#ifndef VEK_TEST_CHANGE_SIGNAL_WATCH_H
#define VEK_TEST_CHANGE_SIGNAL_WATCH_H

#include <gtest/gtest.h>

#include <cstdint>

#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/object/vek_i_object.h"

namespace vek_test {

class ChangeSignalWatch {
public:
    explicit ChangeSignalWatch(vek::IObject* p_object)
        : m_source(dynamic_cast<vek::IChangeSignalSource*>(p_object)), m_signal(new vek::ObjectChangeSignal())
    {
        EXPECT_NE(nullptr, m_source);
        if (m_source != nullptr) {
            m_source->addChangeSignal(m_signal);
        }
        m_seen = m_signal->m_changeCount;
    }
    ~ChangeSignalWatch()
    {
        withdraw();
        m_signal->release();
    }
    ChangeSignalWatch(const ChangeSignalWatch&) = delete;
    ChangeSignalWatch& operator=(const ChangeSignalWatch&) = delete;

    // The raises since the last call.
    uint64_t raises()
    {
        const uint64_t count = m_signal->m_changeCount - m_seen;
        m_seen = m_signal->m_changeCount;
        return count;
    }

    void withdraw()
    {
        if (m_source != nullptr) {
            m_source->removeChangeSignal(m_signal);
            m_source = nullptr;
        }
    }

private:
    vek::IChangeSignalSource* m_source;
    vek::ObjectChangeSignal* m_signal;
    uint64_t m_seen;
};

}  // namespace vek_test

#endif
