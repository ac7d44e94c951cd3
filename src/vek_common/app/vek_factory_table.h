// A module's factory table: fixed slots of create functions behind one lock.
#ifndef VEK_COMMON_APP_VEK_FACTORY_TABLE_H
#define VEK_COMMON_APP_VEK_FACTORY_TABLE_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

// Slots hold functions of different types (each returns its own interface);
// they are kept as this generic function type and converted back by the
// reader, which knows the slot's type.
typedef void (*FactoryFunction)();

// N slots, the table's lock, then M more slots.
template <uint32_t N, uint32_t M>
struct FactoryTableLayout {
    FactoryFunction m_entries[N];
    RWLock m_lock;
    FactoryFunction m_entriesAfterLock[M];

    FactoryFunction* getSlot(uint32_t p_index) { return p_index < N ? &m_entries[p_index] : &m_entriesAfterLock[p_index - N]; }
};

template <uint32_t N>
struct FactoryTableLayout<N, 0> {
    FactoryFunction m_entries[N];
    RWLock m_lock;

    FactoryFunction* getSlot(uint32_t p_index) { return &m_entries[p_index]; }
};

// Every slot is null until the module's initialiser fills the table under
// the write side of m_lock. Readers copy one slot under the read side and
// call the function after releasing it. Slot indexes count the slots after
// the lock on from N.
template <uint32_t N, uint32_t M = 0>
class FactoryTable final : public FactoryTableLayout<N, M> {
public:
    static constexpr uint32_t kSlotCount = N + M;

    FactoryTable()
    {
        for (uint32_t index = 0; index < kSlotCount; ++index) {
            *this->getSlot(index) = nullptr;
        }
    }
    FactoryTable(const FactoryTable&) = delete;
    FactoryTable& operator=(const FactoryTable&) = delete;

    // The caller holds the write side of m_lock.
    template <typename F>
    void setEntry(uint32_t p_index, F p_function)
    {
        VEK_ASSERT(p_index < kSlotCount);
        *this->getSlot(p_index) = reinterpret_cast<FactoryFunction>(p_function);
    }

    // Copies one slot under the read side of m_lock; null when it is empty.
    template <typename F>
    F getEntry(uint32_t p_index)
    {
        VEK_ASSERT(p_index < kSlotCount);
        this->m_lock.readLock();
        FactoryFunction function = *this->getSlot(p_index);
        this->m_lock.unlock();
        return reinterpret_cast<F>(function);
    }
};

// The eight tables of the application data, in field order.
typedef FactoryTable<125> CoreFactoryTable;
typedef FactoryTable<4> AudioFactoryTable;
typedef FactoryTable<71> GraphicsFactoryTable;
typedef FactoryTable<70, 7> ReservedFactoryTableA;
typedef FactoryTable<1> ReservedFactoryTableB;
typedef FactoryTable<118> ProjectFactoryTable;
typedef FactoryTable<2> PictureFactoryTable;
typedef FactoryTable<14, 1> SystemFactoryTable;

}  // namespace vek

#endif
