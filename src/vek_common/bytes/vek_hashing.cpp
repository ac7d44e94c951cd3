/*
 * Forwards to the xxHash library's one-call functions, hashing a whole buffer at once without
 * keeping any state.
 */
#include "vek_common/bytes/vek_hashing.h"

#include <xxhash.h>

uint32_t vek_xxHash32(const void* p_data, size_t p_size, uint32_t p_seed)
{
    return static_cast<uint32_t>(XXH32(p_data, p_size, p_seed));
}

uint64_t vek_xxHash64(const void* p_data, size_t p_size, uint64_t p_seed)
{
    return static_cast<uint64_t>(XXH64(p_data, p_size, p_seed));
}
