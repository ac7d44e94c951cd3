// Integers changed only by atomic read-modify-write operations.
#ifndef VEK_COMMON_BASE_VEK_ATOMIC_H
#define VEK_COMMON_BASE_VEK_ATOMIC_H

#include "vek_common/base/vek_types.h"

namespace vek {

// An integer in a heap cell of its own (from the C library's malloc). It is a
// member of its owner and is neither copied nor shared.
template <typename T>
class Atomic {
public:
    Atomic();
    explicit Atomic(T p_value);
    ~Atomic();

    Atomic(const Atomic&) = delete;
    Atomic& operator=(const Atomic&) = delete;

    // Plain load of the cell.
    T load() const { return __atomic_load_n(m_value, __ATOMIC_SEQ_CST); }

    T* m_value;
    void (*m_freeFunction)(void*);
};

extern template class Atomic<uint32_t>;
extern template class Atomic<uint64_t>;

// Sequentially consistent read-modify-write operations on a value's address.
#define VEK_DECLARE_ATOMIC_OPERATIONS(T)                                                                 \
    inline T increment(T* p_value) { return __atomic_add_fetch(p_value, 1, __ATOMIC_SEQ_CST); }          \
    inline T decrement(T* p_value) { return __atomic_sub_fetch(p_value, 1, __ATOMIC_SEQ_CST); }          \
    inline T add(T* p_value, T p_operand) { return __atomic_add_fetch(p_value, p_operand, __ATOMIC_SEQ_CST); } \
    inline T subtract(T* p_value, T p_operand) { return __atomic_sub_fetch(p_value, p_operand, __ATOMIC_SEQ_CST); } \
    inline T fetchAdd(T* p_value, T p_operand) { return __atomic_fetch_add(p_value, p_operand, __ATOMIC_SEQ_CST); } \
    inline T fetchSubtract(T* p_value, T p_operand) { return __atomic_fetch_sub(p_value, p_operand, __ATOMIC_SEQ_CST); } \
    inline T exchange(T* p_value, T p_operand) { return __atomic_exchange_n(p_value, p_operand, __ATOMIC_SEQ_CST); }

VEK_DECLARE_ATOMIC_OPERATIONS(uint32_t)
VEK_DECLARE_ATOMIC_OPERATIONS(int32_t)
VEK_DECLARE_ATOMIC_OPERATIONS(uint64_t)
VEK_DECLARE_ATOMIC_OPERATIONS(int64_t)

#undef VEK_DECLARE_ATOMIC_OPERATIONS

}  // namespace vek

#endif
