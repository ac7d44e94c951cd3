#include "vek_common/vek_atomic.h"

#include <cassert>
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
        __assert_fail("m_value != __null", __FILE__, __LINE__, __PRETTY_FUNCTION__);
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
