// xxHash digests (XXH32 and XXH64).
#ifndef VEK_COMMON_BYTES_VEK_HASHING_H
#define VEK_COMMON_BYTES_VEK_HASHING_H

#include "vek_common/base/vek_types.h"

// Digests can be compared only when made with the same seed and the same width.
uint32_t vek_xxHash32(const void* p_data, size_t p_size, uint32_t p_seed);
uint64_t vek_xxHash64(const void* p_data, size_t p_size, uint64_t p_seed);

#endif
