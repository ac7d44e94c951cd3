// How much memory the process can still hold, for large buffers whose size
// comes from outside: they are checked against it before they are
// allocated.
#ifndef VEK_COMMON_BASE_VEK_MEMORY_HEADROOM_H
#define VEK_COMMON_BASE_VEK_MEMORY_HEADROOM_H

#include <cstdint>

// The machine's memory and swap, and under an address-space or data-size
// limit what is left of it.
uint64_t vek_getMemoryHeadroom();

#endif
