// The bytes the process's heap has handed out and not yet taken back, to
// count what a step frees: under AddressSanitizer its allocator's count,
// otherwise glibc's.
#ifndef VEK_TEST_HEAP_BYTES_H
#define VEK_TEST_HEAP_BYTES_H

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

}  // namespace vek_test

#endif
