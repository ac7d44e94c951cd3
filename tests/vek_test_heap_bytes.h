// The bytes the process's heap has handed out and not yet taken back, to
// count what a step frees: under AddressSanitizer its allocator's count,
// otherwise glibc's.
#ifndef VEK_TEST_HEAP_BYTES_H
#define VEK_TEST_HEAP_BYTES_H

#include <algorithm>
#include <cstddef>

#include "vek_test_address_sanitizer.h"

#ifdef VEK_TEST_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace vek_test {

inline size_t heapBytesInUse()
{
#ifdef VEK_TEST_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The same with the blocks glibc maps on their own (large arrays); under
// AddressSanitizer its count holds them already.
inline size_t heapAndMappedBytesInUse()
{
#ifdef VEK_TEST_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The most heap and mapped bytes in use, of those its looks saw, above the
// bytes in use when it was made.
class HeapGrowth {
public:
    HeapGrowth() : m_before(heapAndMappedBytesInUse()), m_most(m_before) {}

    void look() { m_most = std::max(m_most, heapAndMappedBytesInUse()); }
    size_t most() const { return m_most - m_before; }

private:
    size_t m_before;
    size_t m_most;
};

}  // namespace vek_test

#endif
