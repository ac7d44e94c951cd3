#include "vek_common/base/vek_atomic.h"

#include "vek_common/base/vek_system_assert.h"
#include <cstdlib>

namespace vek {

template <typename T>
Atomic<T>::Atomic()
    : Atomic(0)
{
}

template <typename T>
Atomic<T>::Atomic(T p_value)
    : m_value(static_cast<T*>(std::malloc(sizeof(T)))),
      m_freeFunction(std::free)
{
    // The one place that uses the C library's assertion: no cell, no counter.
    // It stays active in builds without assertions.
    if (m_value == nullptr) {
        VEK_SYSTEM_ASSERT_FAIL("m_value != __null");
    }
    *m_value = p_value;
}

template <typename T>
Atomic<T>::~Atomic()
{
    m_freeFunction(m_value);
}

template class Atomic<uint32_t>;
template class Atomic<uint64_t>;

}  // namespace vek
