/*
 * Checks the change counter of a signal and the registry that raises many signals at once. The
 * registry holds one reference on each signal it lists, and the tests follow the reference counts
 * to show who frees a signal. A new signal has a count of 0 while its creator holds it, so the
 * creator's own release is the last one unless the registry still lists the signal.
 */
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace test_object_change_signal {

using namespace vek;

namespace change_signal_test {

std::vector<ObjectChangeSignal*> signalsOf(const ObjectChangeSignalRegistry& p_registry)
{
    const Array<ObjectChangeSignal*>& signals = p_registry.getSignals();
    // getData is called on a non-const array, hence the cast; the pointers are only read and
    // copied here.
    ObjectChangeSignal* const* data = const_cast<Array<ObjectChangeSignal*>&>(signals).getData();
    return std::vector<ObjectChangeSignal*>(data, data + signals.getSize());
}

}  // namespace change_signal_test

using namespace change_signal_test;

TEST(ObjectChangeSignalTest, CountsFromOneAndNeverReturnsToZero)
{
    ObjectChangeSignal signal;
    EXPECT_EQ(signal.m_changeCount, 1u);
    signal.raise();
    EXPECT_EQ(signal.m_changeCount, 2u);
    // The increment from the maximum would wrap to 0, so raise has to step on to 1.
    signal.m_changeCount = std::numeric_limits<uint64_t>::max();
    signal.raise();
    EXPECT_EQ(signal.m_changeCount, 1u);
    signal.m_changeCount = 41;
    ObjectChangeSignal* copy = signal.clone();
    EXPECT_EQ(copy->m_changeCount, 41u);
    EXPECT_EQ(copy->getReferenceCount(), 0u);
    copy->release();
}

TEST(ObjectChangeSignalTest, TheRegistryHoldsEachSignalOnceInItsOrder)
{
    ObjectChangeSignal* a = new ObjectChangeSignal();
    ObjectChangeSignal* b = new ObjectChangeSignal();
    ObjectChangeSignal* c = new ObjectChangeSignal();
    {
        ObjectChangeSignalRegistry registry;
        registry.add(a);
        registry.add(b);
        // Adding the same signal again must neither list it twice nor take a second reference, and
        // the null below is ignored.
        registry.add(a);
        registry.add(nullptr);
        registry.add(c);
        EXPECT_EQ(signalsOf(registry), (std::vector<ObjectChangeSignal*>{a, b, c}));
        EXPECT_EQ(a->getReferenceCount(), 1u);
        registry.raise();
        EXPECT_EQ(a->m_changeCount, 2u);
        EXPECT_EQ(c->m_changeCount, 2u);

        registry.remove(b);
        EXPECT_EQ(signalsOf(registry), (std::vector<ObjectChangeSignal*>{a, c}));
        EXPECT_EQ(b->getReferenceCount(), 0u);
        // Removing an absent signal must not release it: b is already at 0, so one more release
        // would end it while the test still uses it.
        registry.remove(b);
        registry.remove(nullptr);
        EXPECT_EQ(b->getReferenceCount(), 0u);
        registry.raise();
        // b keeps the 2 from the first raise because it was no longer listed for the second, while
        // c moves on to 3.
        EXPECT_EQ(b->m_changeCount, 2u);
        EXPECT_EQ(c->m_changeCount, 3u);
        // An observer that gives its signal up leaves it to the registry.
        c->release();
    }
    EXPECT_EQ(a->getReferenceCount(), 0u);
    a->release();
    b->release();
}

TEST(ObjectChangeSignalTest, TheRegistryIsFittedToAPowerOfTwo)
{
    std::vector<ObjectChangeSignal*> signals;
    for (int index = 0; index < 5; ++index) {
        signals.push_back(new ObjectChangeSignal());
    }
    ObjectChangeSignalRegistry registry;
    // The capacity is the next power of two above the size, never equal to it: sizes 1 to 5 give
    // 2, 4, 4, 8, 8, and the three signals left after two removals give 4.
    const size_t capacities[] = {2, 4, 4, 8, 8};
    for (size_t index = 0; index < signals.size(); ++index) {
        registry.add(signals[index]);
        EXPECT_EQ(registry.getSignals().getCapacity(), capacities[index]) << index;
    }
    registry.remove(signals[0]);
    registry.remove(signals[1]);
    EXPECT_EQ(registry.getSignals().getCapacity(), 4u);
    // Released by the registry once the observer has let go.
    for (ObjectChangeSignal* signal : signals) {
        // The two removed signals end here; the other three drop to a count of 0 and live until
        // the registry is destroyed.
        signal->release();
    }
}

}  // namespace test_object_change_signal
