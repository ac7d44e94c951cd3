// Framework blocks carved one after another from chunks of 16 KB, a chunk
// per thread at a time: blocks taken in turn lie in turn in memory, so a
// walk that reads them in that order reads them as one run. Each is a
// framework allocator block: vek_freeMemory and vek_reallocateMemory take
// it like any other, from any thread. A chunk goes back to the heap when
// its last block is freed and its thread has moved on to another chunk (or
// ended); space freed inside a chunk is not reused before then, so a live
// block keeps at most one chunk.
#ifndef VEK_COMMON_BASE_VEK_SEQUENTIAL_BLOCKS_H
#define VEK_COMMON_BASE_VEK_SEQUENTIAL_BLOCKS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

// Bit 0 of a framework block's header word marks a carved block (the size
// kept there is a multiple of 8).
constexpr uint64_t VEK_SEQUENTIAL_BLOCK_FLAG = 1;

// A block of at least p_size bytes; a size that does not fit a chunk
// comfortably comes from the framework allocator. Aborts when out of
// memory, as operator new does; null for 0 bytes.
void* vek_allocateSequentialBlock(size_t p_size);
// Whether p_block (a framework block) was carved from a chunk.
bool_t vek_isSequentialBlock(const void* p_block);
// The framework allocator's way back for a carved block.
void vek_freeSequentialBlock(void* p_block);
// The chunks alive in the process (for tests).
size_t vek_getSequentialChunkCount();

#endif
